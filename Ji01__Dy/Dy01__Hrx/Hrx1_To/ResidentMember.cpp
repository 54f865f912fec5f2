// One pass over the resident store for the typed value family. It mirrors,
// step by step, validation (registry, record, block, the kind's type, the
// path walk), the member lookup, the owner and the member's resolution, and
// stamps the same blocks with the same touch: a block is stamped with the
// global tick, so stamping each once at the end leaves what the steps leave.
// A stamp goes into the memory the pass read, its address kept from that
// read: read again, the block may have let it go (a clear, an expiry) or
// moved meanwhile, and what the pass read stays in place until its thread's
// next quiet point (Hrx6_Ku.h, retired memory).
#include "ResidentMember.h"

#include <string.h>

#include "BoundedLookups.h"
#include "GateLock.h"
#include "Incarnations.h"
#include "KeptLanes.h"
#include "ResolveResident.h"
#include "StoreCells.h"
#include "TypeLevels.h"

using hrx2_tz::BlockElement;
using hrx2_tz::BlockElementIn;

namespace hrx1_to {

namespace {

constexpr u32 kRelativeSlots = 0xF000;  // topic-relative slot numbers from here

// Stamps collected while the chain is tested.
class Stamps {
 public:
  void Add(u8* memory, u32 touch) {
    if (count_ == kRoom) {
      full_ = true;
      return;
    }
    data_[count_] = memory;
    touch_[count_++] = (u8)touch;
  }
  bool Full() const { return full_; }
  void Commit() const {
    const u32 tick = __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED);
    for (u32 i = 0; i < count_; ++i) hrx2_tz::StampAt(data_[i], tick, touch_[i]);
  }

 private:
  static constexpr u32 kRoom = 24;
  u8* data_[kRoom];
  u8 touch_[kRoom];
  u32 count_ = 0;
  bool full_ = false;
};

// The lookups of one pass. The lane records of the last package asked for
// are kept: nothing changes the store during a pass. Across passes the
// thread's kept rows (KeptLanes.h) spare the registry walk. A close or an
// open of a package between two of its lookups would mix the package loaded
// with the package closed (a type's record gone, the catalogue asked
// instead) or opened again: the pass notes the incarnation each lookup met
// and declines when they differ (Incarnations.h).
class Pass {
 public:
  // `lane` is a lane number (0-7).
  [[gnu::always_inline]] JxKo__Ti_t* Lane(u32 package, u32 lane) {
    if (package != package_) [[unlikely]] {
      package_ = package;
      known_ = 0;
    }
    if (known_ & 1u << lane) return lanes_[lane];
    known_ |= 1u << lane;
    u32 incarnation;
    lanes_[lane] = hrx2_tz::KeptCollection(package, lane, changes_, &incarnation);
    if (Changeable(package)) Met(package, incarnation);
    return lanes_[lane];
  }

  // Whether two lookups of one package met two incarnations of it.
  bool Mixed() const { return mixed_; }

  // A type record that is stored and named: the full steps find it both as
  // "stored" and through the type fetch, which stamps its lane with touch.
  [[gnu::always_inline]] const JyKo__Ti_t* StoredType(u32 type) {
    u8* memory;
    const JyKo__Ti_t* record = TypeRecord(type, &memory);
    if (record) stamps.Add(memory, 1);
    return record;
  }

  // The same record looked up without the fetch, so without its stamp;
  // *memory is that of the type lane's records.
  [[gnu::always_inline]] const JyKo__Ti_t* TypeRecord(u32 type, u8** memory) {
    JxKo__Ti_t* lane = Lane(TxVx_Package(type), Tx_KyJy__Jy__Jx);
    if (!lane) return nullptr;
    const u8* record = (const u8*)BlockElementIn(&lane->JxKz_KuTi, TxVx_Index(type), memory);
    return record && TxKo_Named(record) ? (const JyKo__Ti_t*)record : nullptr;
  }
  [[gnu::always_inline]] const JyKo__Ti_t* TypeRecord(u32 type) {
    u8* memory;
    return TypeRecord(type, &memory);
  }

  // Descriptor p of a stored type's field group, reached as the walk's group
  // and member fetches and the descriptor fetch reach it (they test the same
  // bounds and stamp the same blocks). Null where any of them would fail or
  // the walk would end.
  [[gnu::always_inline]] const JyNo__Ti_t* Field(const JyKo__Ti_t* type, u32 p) {
    const u64 ref = type->Groups[0];
    const u32 collection = (u32)(ref >> 32);
    if (!collection) return nullptr;
    JxKo__Ti_t* lane = Lane(TxVx_Package(collection), Tx_KyJy__Jx__Jx);
    if (!lane) return nullptr;
    const JxKo__Ti_t* fields = (const JxKo__Ti_t*)BlockElement(&lane->JxKz_KuTi, TxVx_Index(collection));
    if (!fields || !TxKo_Named(fields)) return nullptr;
    u8 *groups, *items;
    const JxRe__Ti_t* group = (const JxRe__Ti_t*)BlockElementIn(&fields->JxRe_KuTi, (u32)ref, &groups);
    if (!group || p >= group->ItemCount) return nullptr;
    const JyNo__Ti_t* d = (const JyNo__Ti_t*)BlockElementIn(&fields->JxKz_KuTi, group->FirstItem + p, &items);
    if (!d) return nullptr;
    stamps.Add(groups, 0);
    stamps.Add(items, 0);
    return d;
  }

  Stamps stamps;

 private:
  // The first two packages that may change (Incarnations.h) each keep the
  // incarnation their first lookup met; a third is not kept track of: the
  // pass declines.
  void Met(u32 package, u32 incarnation) {
    if (incarnation & 1) {
      mixed_ = true;
    } else if (package == first_) {
      mixed_ |= incarnation != first_count_;
    } else if (package == second_) {
      mixed_ |= incarnation != second_count_;
    } else if (first_ == kNone) {
      first_ = package, first_count_ = incarnation;
    } else if (second_ == kNone) {
      second_ = package, second_count_ = incarnation;
    } else {
      mixed_ = true;
    }
  }

  const u64 changes_ = KuTi__Changes();  // read before any lookup of the pass
  u32 package_ = ~0u;
  u32 known_ = 0;  // bit n: lanes_[n] holds lane n of package_
  JxKo__Ti_t* lanes_[8] = {};
  static constexpr u32 kNone = ~0u;
  u32 first_ = kNone, first_count_ = 0, second_ = kNone, second_count_ = 0;
  bool mixed_ = false;
};

// The record field some kinds take their type from (the full steps' table).
bool TypeField(u32 kind, u32* offset) {
  switch (kind) {
    case Tx_TiJy__JxKz_k: *offset = offsetof(JxKo__Ti_t, ItemType); return true;
    case Tx_TiJy__JaKu_k: *offset = 696; return true;
    case Tx_TiJy__JaGwy_k: *offset = 700; return true;
    case Tx_TiJy__JaGwu_k: *offset = 704; return true;
    case Tx_TiJy__JuKro_k: *offset = 560; return true;
    default: return false;
  }
}

struct Found {
  JxKo__Ti_t* Lane;   // the reference's lane record (null for lane 0)
  u8* Records;        // the memory of the lane's records, as read
  u8* Record;         // the reference's record
  KuTi* Block;        // its sub-block, or null for sub-block 0
  const JyNo__Ti_t* Descriptor;
  const JyKo__Ti_t* Type;  // the type record the descriptor belongs to, null from the catalogue
  u32 Offset;
  bool RecordsStamped;  // the reference's record block is stamped with touch 1
};

// Validation up to the path walk: the reference's record and block, and the
// type its kind names, which must be the reference's. Lane 0 only for a
// working-stack slot below the topic's next free index.
[[gnu::always_inline]] inline bool Valid(Pass& pass, HriKx_v* ctx, const ToVy* r, Found* f) {
  const u32 k = r->Brz_NoVy.KiTo_q, lane = KiTo_KyJy(k), sub = KiTo_VeJy(k), kind = KiTo_TiJy(k);
  u32 named;
  f->Lane = nullptr;
  f->Block = nullptr;
  f->RecordsStamped = false;
  if (lane == 0) {
    if (kind != Tx_TiJy__JzSpy_k || !ctx || !ctx->TopicFrame) return false;
    const JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
    if (!registry || TxVx_Package(r->TxVx) >= registry->JxKz_KuTi.Most) return false;
    if (r->Ti >= kRelativeSlots || r->Ti >= ctx->TopicFrame->NextFree) return false;
    // The slot's type as Hrx2_Tz__JzSpy_Jy reads it; below the relative
    // numbers a slot index is its own place.
    named = ToVy_Type(ctx->Slots[r->Ti].Reference);
  } else {
    if (lane == Tx_KyJy__Jy__Jx && sub != 0) return false;
    const u32 g = TxVx_Index(r->TxVx);
    f->Lane = pass.Lane(TxVx_Package(r->TxVx), lane);
    if (!f->Lane) return false;
    KuTi* records = &f->Lane->JxKz_KuTi;
    f->Record = (u8*)BlockElementIn(records, g, &f->Records);
    if (!f->Record) return false;
    if (sub != 0) {
      if (!TxKo_Named(f->Record)) return false;
      f->Block = TxKo_KuTi(f->Record, sub);
      if (r->Ti >= KuTi_Most(f->Block)) return false;
    }
    u32 field;
    if (TypeField(kind, &field)) {
      if (KuTi_ElementSize(records) < field + 4) return false;
      memcpy(&named, f->Record + field, 4);
      pass.stamps.Add(f->Records, 1);
      f->RecordsStamped = true;
    } else {
      named = Hrx2_Tz__ToVy__JyFy_Table[kind];
    }
  }
  return named == r->Brz_NoVy.TiNy_wJy;
}

// The member lookup of a valid reference (with validation's path walk, which
// stamps what the lookup stamps) or of an immediate (whose packed type bits
// give the first index, and no walk). A type with no stored record gives the
// catalogue's whole-type descriptor; the walk then ends at once. `tail` adds
// the stamp of the member's own type record, which the walk takes after a
// path and a value access always.
[[gnu::always_inline]] inline bool Lookup(Pass& pass, u32 named, u32 k, bool immediate, bool tail, Found* f) {
  const JyKo__Ti_t* type = pass.TypeRecord(named);
  const JyNo__Ti_t* d;
  u32 offset;
  if (!type || !(type->Groups[0] >> 32)) {
    // Not stored, so not seeded: the catalogue's row alone. Stored without a
    // field group (a bare row): the member lookup fetches no record and asks
    // the catalogue as well; a path would have validation's walk fetch it.
    // A record whose group word is 0 is not seeded: the catalogue's row.
    if (type && !immediate && PathIndex(k, 0)) return false;
    d = type && type->Groups[0] ? TypeDescriptor(named) : CatalogueWhole(named);
    if (!d) d = TypeDescriptor(0);
    if (!d) return false;
    offset = 0;
    type = nullptr;
  } else {
    pass.StoredType(named);
    const u32 first = immediate ? (k >> 8) & 63 : PathIndex(k, 0);
    // Without a first index the walk does nothing and the lookup stops at
    // the type's own descriptor; a later index would take them apart.
    if (!immediate && !first && PathIndex(k, 1)) return false;
    d = pass.Field(type, first);
    if (!d) return false;
    offset = d->Offset;
    for (u32 level = 1; !immediate && level < 4; ++level) {
      const u32 p = PathIndex(k, level);
      if (!p) break;
      type = pass.StoredType(d->JyNy_wJy);
      if (!type) return false;
      d = pass.Field(type, p);
      if (!d) return false;
      offset += d->Offset;
    }
    if (first && !immediate) tail = true;
  }
  if (tail) pass.StoredType(d->JyNy_wJy);
  if (pass.stamps.Full()) return false;
  f->Descriptor = d;
  f->Type = type;
  f->Offset = offset;
  return true;
}

// The run's resolutions: a reference's key and what its pass found.
struct Kept {
  u32 TxVx, Type, Kind;
  u64 Changes;
  u32 Tick;
  const u8* Record;   // the record whose sub-block bounds the element, or null
  const KuTi* Block;  // that sub-block
  const u8* NamedAt;  // the record field the kind takes its type from, or null
  const JyNo__Ti_t* Descriptor;
  const JyKo__Ti_t* Type_;
  u32 Offset;
};
constexpr u32 kKept = 8;
// Last: the row the latest lookup met; a walk asks for the same reference
// many times in a row, so the search starts there (keys are unique).
struct Run {
  bool On;
  u32 N, Next, Last;
  Kept Rows[kKept];
};
[[gnu::tls_model("initial-exec")]] thread_local Run tRun;

// The kept record and block are read only while the change count they were
// found under holds.
const Kept* KeptIn(const ToVy* r) {
  const u64 changes = KuTi__Changes();
  const u32 tick = __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED);
  const u32 n = tRun.N;
  u32 i = tRun.Last < n ? tRun.Last : 0;
  for (u32 tried = 0; tried < n; ++tried, i = i + 1 == n ? 0 : i + 1) {
    const Kept& k = tRun.Rows[i];
    if (k.TxVx != r->TxVx || k.Type != r->Brz_NoVy.TiNy_wJy || k.Kind != r->Brz_NoVy.KiTo_q) continue;
    tRun.Last = i;
    if (k.Changes != changes || k.Tick != tick) return nullptr;
    if (k.Block && (!TxKo_Named(k.Record) || r->Ti >= KuTi_Most(k.Block))) return nullptr;
    if (k.NamedAt) {
      u32 named;
      memcpy(&named, k.NamedAt, 4);
      if (named != k.Type) return nullptr;
    }
    return &k;
  }
  return nullptr;
}

const Kept* KeptFor(const ToVy* r) {
  if (!tRun.On) [[likely]]
    return nullptr;
  return KeptIn(r);
}

void Keep(const ToVy* r, const Found& f, u64 changes, u32 tick) {
  const u32 kind = KiTo_TiJy(r->Brz_NoVy.KiTo_q);
  u32 field;
  Kept k{r->TxVx, r->Brz_NoVy.TiNy_wJy, r->Brz_NoVy.KiTo_q, changes, tick, f.Block ? f.Record : nullptr, f.Block,
         !f.Block && TypeField(kind, &field) ? f.Record + field : nullptr, f.Descriptor, f.Type, f.Offset};
  for (u32 i = 0; i < tRun.N; ++i) {
    Kept& o = tRun.Rows[i];
    if (o.TxVx == k.TxVx && o.Type == k.Type && o.Kind == k.Kind) {
      o = k;
      return;
    }
  }
  tRun.Rows[tRun.Next] = k;
  tRun.Next = (tRun.Next + 1) % kKept;
  if (tRun.N < kKept) tRun.N += 1;
}

// KeptTypeOf's body, inlined into the type lookup every pushed element asks.
[[gnu::always_inline]] inline bool KeptAnswer(const ToVy* r, JyNo__Ti_t** out, u32* offset, JyKo__Ti_t** record) {
  const u32 k = r->Brz_NoVy.KiTo_q;
  if (KiTo_TiJy(k) == Tx_TiJy__JzGre_k || KiTo_KyJy(k) == 0) return false;
  const Kept* kept = KeptFor(r);
  if (!kept) return false;
  if (out) *out = (JyNo__Ti_t*)kept->Descriptor;
  if (offset) *offset = kept->Offset;
  *record = (JyKo__Ti_t*)kept->Type_;
  return true;
}

// ResidentTypeOf: the pass reads the change count first.
bool TypeOfIn(HriKx_v* ctx, const ToVy* r, JyNo__Ti_t** out, u32* offset, JyKo__Ti_t** record) {
  Pass pass;
  Found f{};
  const u32 k = r->Brz_NoVy.KiTo_q;
  const bool immediate = KiTo_TiJy(k) == Tx_TiJy__JzGre_k;
  if (immediate) {
    if (!Lookup(pass, KiTo_JzGre_Jy(k), k, true, false, &f)) return false;
  } else {
    // Lane 0 names a working-stack slot, whose type is the context's.
    const bool keepable = KiTo_KyJy(k) != 0;
    // The count and tick the pass runs under, read before its lookups.
    const u64 changes = KuTi__Changes();
    const u32 tick = __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED);
    if (!Valid(pass, ctx, r, &f) || !Lookup(pass, r->Brz_NoVy.TiNy_wJy, k, false, false, &f)) return false;
    if (pass.Mixed()) return false;
    if (keepable && tRun.On) Keep(r, f, changes, tick);
  }
  if (pass.Mixed()) return false;
  pass.stamps.Commit();
  if (out) *out = (JyNo__Ti_t*)f.Descriptor;
  if (offset) *offset = f.Offset;
  *record = (JyKo__Ti_t*)f.Type;
  return true;
}

// ResidentPrepare past its lane test.
bool PrepareIn(const ToVy* reference, Use use, u32 touch, Target* t) {
  Pass pass;
  Found f;
  if (!Valid(pass, nullptr, reference, &f) ||
      !Lookup(pass, reference->Brz_NoVy.TiNy_wJy, reference->Brz_NoVy.KiTo_q, false, true, &f))
    return false;
  // A block stamped twice in one pass is stamped once: every stamp of a pass
  // writes the same tick.
  bool records_stamped = f.RecordsStamped;
  if (use != Use::Read) {
    // The owner: the record itself, its lane stamped with touch.
    if (!records_stamped) pass.stamps.Add(f.Records, 1);
    records_stamped = true;
    if (use == Use::ReadOwned && SyKi_l.MoDz &&
        __atomic_load_n(&((const YxToGate*)f.Record)->Guard, __ATOMIC_RELAXED))
      return false;  // the full steps log the holder
  }
  u8* member;
  if (!f.Block) {
    if (!records_stamped) pass.stamps.Add(f.Records, 1);
    member = f.Record + f.Offset;
  } else {
    // Another brain may be loading the block: its memory is read once, as
    // the load publishes it.
    u8* data = KuTi_Data(f.Block);
    if (!data) return false;
    pass.stamps.Add(data, touch);
    member = data + (u64)reference->Ti * KuTi_ElementSize(f.Block) + f.Offset;
  }
  if (pass.stamps.Full() || pass.Mixed()) return false;
  pass.stamps.Commit();
  t->Reference = reference;
  t->Descriptor = (JyNo__Ti_t*)f.Descriptor;
  t->Member = member;
  t->Immediate = false;
  return true;
}

}  // namespace

bool ResidentTypeOf(HriKx_v* ctx, const ToVy* r, JyNo__Ti_t** out, u32* offset, JyKo__Ti_t** record) {
  return TypeOfIn(ctx, r, out, offset, record);
}

bool KeptTypeOf(const ToVy* r, JyNo__Ti_t** out, u32* offset, JyKo__Ti_t** record) {
  return KeptAnswer(r, out, offset, record);
}

bool ResidentPrepare(const ToVy* reference, Use use, u32 touch, Target* t) {
  // Lane 0 (expanded by the full steps) and immediates are the full steps'.
  if (KiTo_KyJy(reference->Brz_NoVy.KiTo_q) == 0) return false;
  return PrepareIn(reference, use, touch, t);
}

}  // namespace hrx1_to

// Here beside the kept run, so that its answer is inlined, not called.
JyKo__Ti_t* ToVy__Te__JyKo_v(HriKx_v* ctx, const ToVy* r, JyNo__Ti_t** out, u32* offset) {
  using namespace hrx1_to;
  JyKo__Ti_t* record;
  if (r && (KeptAnswer(r, out, offset, &record) || ResidentTypeOf(ctx, r, out, offset, &record))) return record;
  return TypeOfFull(ctx, r, out, offset);
}

void Hrx1_To__TypeRun__Ya(void) {
  hrx1_to::tRun.On = true, hrx1_to::tRun.N = hrx1_to::tRun.Next = hrx1_to::tRun.Last = 0;
}
void Hrx1_To__TypeRun__Yi(void) {
  hrx1_to::tRun.On = false, hrx1_to::tRun.N = hrx1_to::tRun.Next = hrx1_to::tRun.Last = 0;
}
