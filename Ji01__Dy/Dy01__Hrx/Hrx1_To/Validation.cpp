// Reference validation and the member a reference designates. Validation
// tests every bound before anything is read through the reference, in the
// order the record store's layout demands: registry, package, record, block
// or group, then the kind's type id; the member path walk only loads.
#include "BoundedLookups.h"
#include "GateLock.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"
#include "Incarnations.h"
#include "ResidentMember.h"
#include "Resolution.h"
#include "TypeLevels.h"
#include "ValueAccess.h"

using namespace hrx1_to;

namespace {

// Read as the lookups without a gate read them (BoundedLookups.h).
JxKo__Ti_t* LaneRecord(TxKu__Header* h, u32 lane) {
  if (!h || KuTi_ElementSize(&h->Collections) < sizeof(JxKo__Ti_t)) return nullptr;
  return (JxKo__Ti_t*)hrx2_tz::BlockElement(&h->Collections, lane);
}

bool LaneZero(HriKx_v* ctx, const ToVy* r) {
  switch (KiTo_TiJy(r->Brz_NoVy.KiTo_q)) {
    case Tx_TiJy__JzSpy_k:
      return ctx && ctx->TopicFrame && r->Ti < ctx->TopicFrame->NextFree;
    case Tx_TiJy__JzNz_k:
      return ctx && ctx->Mind && r->Ti < ctx->Mind->Depth;
    case Tx_TiJy__JzKo_k: {
      const u32 t = r->Brz_NoVy.TiNy_wJy;
      return t == 0 || t == 434 || t == 677;
    }
    default:
      return false;
  }
}

// A record of lanes 1-6 and its block: looked up without a gate; a close
// that takes the records away meanwhile retires them (Hrz0_Yx.h, Grace).
bool RecordAndBlock(HriKx_v* ctx, const ToVy* r, TxKu__Header* h) {
  const u32 k = r->Brz_NoVy.KiTo_q, sub = KiTo_VeJy(k);
  bool valid = false;
  if (JxKo__Ti_t* l = LaneRecord(h, KiTo_KyJy(k)); l && TxVx_Index(r->TxVx) < KuTi_Most(&l->JxKz_KuTi)) {
    const KuTi* b = sub ? TxKu__ToVy__KuTi_p(ctx, k, r->TxVx, h) : nullptr;
    valid = sub == 0 || (b && r->Ti < KuTi_Most(b));
  }
  return valid;
}

// Lane 7's elements are the items of a type's group, reached through the
// fetches, which load what is missing: the type records are read as the
// full steps read them.
bool Lanes(HriKx_v* ctx, const ToVy* r) {
  const u32 k = r->Brz_NoVy.KiTo_q, lane = KiTo_KyJy(k), sub = KiTo_VeJy(k);
  TxKu__Header* h = TxKu_TxVx__TxKuKo_p(ctx, r->TxVx);
  if (lane != 7 || sub == 0) return RecordAndBlock(ctx, r, h);
  JxKo__Ti_t* l = LaneRecord(h, lane);
  if (!l) return false;
  KuTi* records = &l->JxKz_KuTi;
  const u32 g = TxVx_Index(r->TxVx);
  if (g >= records->Most) return false;
  const auto* type = (const JyKo__Ti_t*)KuTi__TiYy__Frz_p(ctx, records, r->TxVx, Tx_TiJy__JyKo_k, g, 0);
  if (!type) return false;
  const Hrx0_Ta__ElementRef v = type->Groups[sub - 1];
  const u32 collection = (u32)(v >> 32);
  JxKo__Ti_t* c = collection ? Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection)) : nullptr;
  if (!c || (u32)v >= c->JxRe_KuTi.Most) return false;
  const auto* group = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(ctx, collection, (u32)v, 1);
  return group && r->Ti < group->ItemCount;
}

// The path walk of validation: loads and stamps what the path names; an
// index beyond its level ends it.
void WalkPath(HriKx_v* ctx, const ToVy* r) {
  u32 t = r->Brz_NoVy.TiNy_wJy;
  for (u32 level = 0; level < 4; ++level) {
    const u32 m = PathIndex(r->Brz_NoVy.KiTo_q, level);
    if (!m) return;
    const JyNo__Ti_t* d = Member(ctx, FieldGroup(ctx, t, 0), m);
    if (!d) return;
    t = d->JyNy_wJy;
    if (!TypeStored(t) || !Jy_Te__JyKo_p(ctx, t, 0)) return;
  }
}


}  // namespace

i32 ToVy__VzGri_y(HriKx_v* ctx, const ToVy* r) {
  if (!r) return 0;
  const JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
  if (!registry || TxVx_Package(r->TxVx) >= registry->JxKz_KuTi.Most) return 0;
  const u32 k = r->Brz_NoVy.KiTo_q;
  if (KiTo_KyJy(k) == 0) {
    if (KiTo_TiJy(k) == Tx_TiJy__JzGre_k) return 1;
    if (!LaneZero(ctx, r)) return 0;
  } else if (!Lanes(ctx, r)) {
    return 0;
  }
  if (r->Brz_NoVy.TiNy_wJy != Hrx2_Tz__ToVy__JyFy_w(ctx, r)) return 0;
  if (PathIndex(k, 0)) WalkPath(ctx, r);
  return 1;
}

namespace hrx1_to {

// The member lookup of a reference already known to be valid (or an
// immediate): the type's record walked when it is in the store, the
// catalogue otherwise.
JyKo__Ti_t* MemberOf(HriKx_v* ctx, u32 type, u32 kind, JyNo__Ti_t** out, u32* offset) {
  const u32 named = KiTo_Type(kind, type);
  JyNo__Ti_t* d = nullptr;
  u32 o = 0;
  JyKo__Ti_t* record = nullptr;
  // Whether the type's record is in the store, and if not the catalogue's
  // answer: the records of the type's package may go with its close
  // meanwhile (retired, Hrz0_Yx.h, Grace).
  const bool seeded = TypeStoredAs(named) == Stored::kSeeded;
  JyNo__Ti_t* whole = seeded ? nullptr : TypeDescriptor(named);
  if (seeded) record = Hrx2_Tz__Va__NoVy__JyKo_v(ctx, type, kind, &d, &o);
  if (!record) {
    // Not in the store: the catalogue's whole-type descriptor, or the empty type's.
    d = seeded ? Hrx1_To__JyKo__JyNo_p(named) : whole;
    if (!d) d = Hrx1_To__JyKo__JyNo_p(0);
    o = 0;
  }
  if (out) *out = d;
  if (offset) *offset = o;
  return record;
}

}  // namespace hrx1_to

namespace hrx1_to {

// Validation and the member lookup meet one incarnation of the packages
// (Incarnations.h), or the reference answers as an invalid one.
JyKo__Ti_t* TypeOfFull(HriKx_v* ctx, const ToVy* r, JyNo__Ti_t** out, u32* offset) {
  if (r && KiTo_TiJy(r->Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k) return MemberOf(ctx, 0, r->Brz_NoVy.KiTo_q, out, offset);
  JyKo__Ti_t* record = nullptr;
  if (r && Again(r, [&] {
        if (!ToVy__VzGri_y(ctx, r)) return false;
        record = MemberOf(ctx, r->Brz_NoVy.TiNy_wJy, r->Brz_NoVy.KiTo_q, out, offset);
        return true;
      }))
    return record;
  return MemberOf(ctx, 0, Tx_TiJy__JzGre_k, out, offset);
}

}  // namespace hrx1_to

void* ToVy__VuVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 touch) {
  Target t;
  if (ResidentPrepare(reference, Use::Read, touch, &t)) return t.Member;
  ToVy expanded;
  const ToVy* r = Hrx2_Tz__Yy__ToVy_v(ctx, reference, &expanded);
  void* address = nullptr;
  const bool found = Again(r, [&] {
    if (!ToVy__VzGri_y(ctx, r)) return false;
    JyNo__Ti_t* d = nullptr;
    u32 offset = 0;
    MemberOf(ctx, r->Brz_NoVy.TiNy_wJy, r->Brz_NoVy.KiTo_q, &d, &offset);
    if (d && TypeStored(d->JyNy_wJy)) Jy_Te__JyKo_p(ctx, d->JyNy_wJy, 0);
    address = ToVy__GeVy__Frz_p(ctx, r, offset, touch);
    return address != nullptr;
  });
  return found ? address : nullptr;
}

namespace {

// The count of a valid reference's member, from its descriptor.
u32 Count(HriKx_v* ctx, const ToVy* r) {
  JyNo__Ti_t* d = nullptr;
  MemberOf(ctx, r->Brz_NoVy.TiNy_wJy, r->Brz_NoVy.KiTo_q, &d, nullptr);
  if (!d) return 0;
  switch (JyNo__Class(d->Bits)) {
    case JYNO_REFERENCE:
      return 4;
    case JYNO_ENUMERATION:
      if (d->Bits & JYNO_FLAG) return (u32)d->Field.Mask + 1;
      if (SyKi_l.MoDz) CodeTodo(ctx, kCodeTodo, "ToVy__Tu_My__VuBra_KweFo_wu", "Hrx1_To__ToVy__My", 61);
      return 0;
    case JYNO_NUMERIC: {
      const f32 range = d->Max - d->Min;
      return range > 1.1920929e-7f ? ToU32(range) : 1;
    }
    default: {
      const Level l = FieldGroup(ctx, d->JyNy_wJy, 0);
      return l.Collection ? l.Count : 0;
    }
  }
}

}  // namespace

u32 ToVy__Tu_My__VuBra_KweFo_wu(HriKx_v* ctx, const ToVy* reference) {
  ToVy expanded;
  const ToVy* r = Hrx2_Tz__Yy__ToVy_v(ctx, reference, &expanded);
  u32 count = 0;
  const bool counted = Again(r, [&] {
    if (!ToVy__VzGri_y(ctx, r)) return false;
    count = Count(ctx, r);
    return true;
  });
  return counted ? count : 0;
}
