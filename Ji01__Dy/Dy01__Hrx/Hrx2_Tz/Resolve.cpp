// Reference resolution. Every bound is tested before a read, so a reference
// read from a file can name any package, record or element and still only
// reach the failure reports: the registry's Most bounds the package number,
// the topic's pushed slots bound a lane-0 slot, a type's field group bounds a
// member index. Index 0 always passes a bound test: element 0 of an empty
// block is reached by loading the block.
#include <string.h>

#include "Dumps.h"
#include "GateLock.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "StoreCells.h"

namespace {

constexpr const char* kUnknown = "INFOSIGN VALUE OFFSET^ToVy__GeZoO ! UNKNOWN !";
constexpr const char* kNoBody = "TxKu__ToVy__KuTi_p Block Body Doesn't Exist !";
constexpr const char* kNoElement = "KuTi__TiYy__Frz_p Block Elem Doesn't Exist !";

void SetStatus(HriKx_v* ctx, i32 status) {
  if (ctx) ctx->Status = status;
}

// Logs the reference and raises the fatal stop; the caller yields none when
// the fatal slot returns. A reference into a loaded store that names what
// the store does not hold is damage in that store (the open checks blocks,
// not what records refer to): noted first, so that a user's store is set
// aside and the report does not end the process. Both only in the package
// the lookup began in (Resolve): a lookup that met another brain's close
// midway answers none, with no status, as one that began with it closed.
void Fail(HriKx_v* ctx, const ToVy* r, const char* text, i32 status) {
  if (status) SetStatus(ctx, status);
  Sma__ToVy__VzVx(ctx, 73, r, nullptr);
  Hrx2_Tz__TxKu__DamageMet(ctx, TxVx_Package(r->TxVx), r->TxVx, r->Brz_NoVy.KiTo_q,
                           text == kNoBody ? "no block" : text == kNoElement ? "no element" : "no record");
  if (SyKi_l.MoDz) ORV_FATAL(ctx, 79, 22, "%s", text);
}

bool OutOfRange(u32 index, u32 most) { return index != 0 && index >= most; }

[[gnu::tls_model("initial-exec")]] thread_local u32 tLoadsHeld = 0;

void Stamp(u8* data, u32 touch) {
  KuTi__Stamp((KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES), __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED), touch);
}

// A block's memory, loaded when it has none; null when it still has none.
// Another brain's load publishes the address once the bytes are in (a
// compare-and-swap): it is read with acquire, once, as the accessor does.
// After a load the memory is the one the load answered: a clear or the
// pool's expiry may have taken it from the descriptor since. *loaded says
// why a load gave none (KuTi__Bring).
u8* Materialise(HriKx_v* ctx, KuTi* b, u32 id, u32 kind, const TxKu__Began& began, KuTi__Loaded* loaded) {
  *loaded = {};
  if (u8* data = KuTi_Data(b)) return data;
  const KuTi__Pair pair{id, kind};
  *loaded = KuTi__Bring(ctx, b, &pair, began);
  return loaded->Data;
}

TxKu__Header* PackageRow(u32 package) {
  JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
  if (!registry) return nullptr;
  const KuTi* b = &registry->JxKz_KuTi;
  const u32 most = KuTi_Most(b);
  u8* data = KuTi_Data(b);
  if (!data || package >= most || b->ElementSize < sizeof(TxKu__Header)) return nullptr;
  return (TxKu__Header*)(data + (u64)package * b->ElementSize);
}

bool Loaded(const TxKu__Header* h) { return h && KuTi_Data(&h->Collections); }

// Inlined: the cursor open's block lookup runs it.
[[gnu::always_inline]] inline JxKo__Ti_t* LaneRecord(TxKu__Header* h, u32 lane) {
  const u32 most = KuTi_Most(&h->Collections);
  u8* data = KuTi_Data(&h->Collections);
  const u32 size = KuTi_ElementSize(&h->Collections);
  if (!data || lane >= most || size < sizeof(JxKo__Ti_t)) return nullptr;
  return (JxKo__Ti_t*)(data + (u64)lane * size);
}

// Lane-0 slots in use: those below the current topic's next free index.
bool SlotInUse(HriKx_v* ctx, u32 index) {
  if (!ctx || !ctx->Slots || !ctx->TopicFrame) return false;
  if (index >= 0xF000 && ctx->TopicFrame[-1].NextFree == kSlotNone) return false;
  return Hri1_Sz__JzSpy__Vx_wu(ctx, index) < ctx->TopicFrame->NextFree;
}

u8* Resolve(HriKx_v* ctx, const ToVy* r, u32 offset, u32 touch, bool* quiet);

// A lookup that answers none sets *quiet when that is no fault to report:
// it began with the package closed, met another brain's close midway, or
// found the pool short of memory (status 17) or its read refused by the
// system (only bytes that fail their check are damage). *again when a save
// switched files under a load of it (KuTi__Bring): the lookup is taken
// once more from its start.
u8* ResolveOnce(HriKx_v* ctx, const ToVy* r, u32 offset, u32 touch, bool* quiet, bool* again) {
  const u32 k = r->Brz_NoVy.KiTo_q, lane = KiTo_KyJy(k), sub = KiTo_VeJy(k), kind = KiTo_TiJy(k);
  const u32 g = TxVx_Index(r->TxVx), t = r->Ti;
  TxKu__Header* h = TxKu_TxVx__TxKuKo_p(ctx, r->TxVx);
  *quiet = true;
  if (!Loaded(h)) return nullptr;
  const TxKu__Began began = TxKu_Begin(h);
  // Each failure below reports, unless the package changed under the lookup.
  auto failed = [&](const char* text, i32 status = 0) -> u8* {
    *quiet = !TxKu_Unchanged(began);
    if (!*quiet) Fail(ctx, r, text, status);
    return nullptr;
  };
  KuTi__Loaded loaded;
  auto unloaded = [&](const char* text) -> u8* {
    if (loaded.Again) {
      *again = true;
      return nullptr;
    }
    // A pool short of memory, or a read the system refused, is no damage
    // of the store's: the lookup answers none with the load's status.
    if (loaded.Result == ORV_ALLOC_FAILED || loaded.Refused) {
      SetStatus(ctx, (i32)loaded.Result);
      *quiet = true;
      return nullptr;
    }
    return loaded.Quiet ? (*quiet = true, nullptr) : failed(text);
  };

  if (lane == 0) {
    if (!SlotInUse(ctx, t)) return failed(kUnknown, ORV_OUT_OF_RANGE);
    return (u8*)Hri1_Sz__JzSpy_p(ctx, t)->Data + offset;
  }

  if (sub == 0 || lane == 7) {
    JxKo__Ti_t* l = LaneRecord(h, lane);
    KuTi* items = l ? &l->JxKz_KuTi : nullptr;
    if (!items || OutOfRange(g, KuTi_Most(items))) return failed(kUnknown, ORV_OUT_OF_RANGE);
    u8* data = Materialise(ctx, items, 0, sub == 0 ? kind : (u32)Tx_TiJy__JyKo_k, began, &loaded);
    if (!data) return unloaded(kUnknown);
    Stamp(data, 1);
    u8* record = data + (u64)g * items->ElementSize;
    if (sub == 0) return record + offset;

    // A type record's elements are the items of one of its groups, which
    // may lie in another package: a close of that one midway is quiet too.
    const Hrx0_Ta__ElementRef group_ref = ((JyKo__Ti_t*)record)->Groups[sub - 1];
    const u32 collection = (u32)(group_ref >> 32);
    const ToVy group_reference{(u32)group_ref, collection, {JXRE_TYPE, Tx_TiJy__JxRe_k}};
    *quiet = false;
    const JxRe__Ti_t* group =
        collection ? (const JxRe__Ti_t*)Resolve(ctx, &group_reference, 0, 0, quiet) : nullptr;
    if (!group) return *quiet ? nullptr : failed(kUnknown);
    if (OutOfRange(t, group->ItemCount)) return failed(kUnknown, ORV_OUT_OF_RANGE);
    const ToVy item_reference{t + group->FirstItem, collection, {1, Tx_TiJy__JxKz_k}};
    u8* item = Resolve(ctx, &item_reference, 0, touch, quiet);
    if (!item) return *quiet ? nullptr : failed(kUnknown);
    return item + offset;
  }

  KuTi* b = TxKu__ToVy__KuTi_p(ctx, kind, r->TxVx, h);
  if (!b) return failed(kNoBody);
  if (OutOfRange(t, KuTi_Most(b))) return failed(kNoElement, ORV_OUT_OF_RANGE);
  u8* data = Materialise(ctx, b, r->TxVx, kind, began, &loaded);
  if (!data) return unloaded(kNoElement);
  Stamp(data, touch);
  return data + (u64)t * b->ElementSize + offset;
}

u8* Resolve(HriKx_v* ctx, const ToVy* r, u32 offset, u32 touch, bool* quiet) {
  for (;;) {
    bool again = false;
    u8* p = ResolveOnce(ctx, r, offset, touch, quiet, &again);
    if (!again) return p;
  }
}

u8* Resolve(HriKx_v* ctx, const ToVy* r, u32 offset, u32 touch) {
  bool quiet;
  return Resolve(ctx, r, offset, touch, &quiet);
}

}  // namespace

TxKu__Header* TxKu_TxVx__TxKuKo_p(HriKx_v* ctx, u32 id) {
  const u32 package = TxVx_Package(id);
  TxKu__Header* h = PackageRow(package);
  if (Loaded(h) || (h && tLoadsHeld)) return h;
  if (h && ctx && ctx->TopicFrame) {
    const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, TXKU_LOAD_REQUEST_TYPE, nullptr);
    JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_p(ctx, n);
    if (!slot->TypeRecord || slot->TypeRecord->JyNy_wJy != TXKU_LOAD_REQUEST_TYPE) {
      Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
      return h;
    }
    memcpy(slot->Data, &package, 4);
    ctx->TopicFrame->CurrentSlot = n;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, TXKU_LOADER_ROW, TXKU_LOADER_COLUMN);
    if (Loaded(h)) return h;
  }
  if (!h) SetStatus(ctx, ORV_OUT_OF_RANGE);  // outside the registry
  if (SyKi_l.MoDz) {
    ORV_LOG(ctx, 87, "Did Not Find TxKu_#%d", (int)package);
    ORV_FATAL(ctx, 87, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", "TxKu_TxVx__TxKuKo_p",
              "Hrx2_Tz__TxKuTra04__TxKo", 189);
  }
  return h;
}

void Hrx2_Tz__PackageLoadsHold(i32 step) { tLoadsHeld += (u32)step; }

KuTi* TxKu__ToVy__KuTi_p(HriKx_v* ctx, u32 kind, u32 id, TxKu__Header* h) {
  const u32 lane = KiTo_KyJy(kind), sub = KiTo_VeJy(kind), g = TxVx_Index(id);
  if (lane == 0) return Hrx2_Tz__MindGroups(ctx);
  if (!Loaded(h)) return nullptr;
  JxKo__Ti_t* l = LaneRecord(h, lane);
  if (!l) return nullptr;
  if (sub == 0) return &l->JxKz_KuTi;
  KuTi* items = &l->JxKz_KuTi;
  const u32 most = KuTi_Most(items);
  u8* data = KuTi_Data(items);
  if (!data || g >= most) return nullptr;
  u8* record = data + (u64)g * KuTi_ElementSize(items);
  if (TxKo_Named(record) == 0) return nullptr;
  if (lane != 7) return TxKo_KuTi(record, sub);
  const u32 collection = (u32)(((JyKo__Ti_t*)record)->Groups[sub - 1] >> 32);
  const ToVy c{0, collection, {TXKO_ANY_JY, Tx_TiJy__JxKo_k}};
  JxKo__Ti_t* cr = collection ? (JxKo__Ti_t*)Resolve(ctx, &c, 0, 1) : nullptr;
  return cr ? &cr->JxRe_KuTi : nullptr;
}

void* TxKu__ToVy__Resolve(HriKx_v* ctx, const ToVy* r, u32 touch) { return Resolve(ctx, r, 0, touch); }

void* TxKu__ToVy__ResolveAtOffset(HriKx_v* ctx, const ToVy* r, u32 offset, u32 touch) {
  return Resolve(ctx, r, offset, touch);
}

void* TxKu_TxVx__TxKo_p(HriKx_v* ctx, u32 kind, u32 id, u32 touch) {
  if (kind <= 3) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 80, "TiJy_MIND: Require a Box TiJy_x%X", kind);
    return ctx ? (void*)ctx->Mind : nullptr;
  }
  const ToVy r{0, id, {TXKO_ANY_JY, kind & 0xFC}};
  return Resolve(ctx, &r, 0, touch);
}

u32 Hrx2_Tz__TxKo_Grx_y(HriKx_v* ctx, u32 kind, u32 id) {
  TxKu__Header* h = TxKu_TxVx__TxKuKo_p(ctx, id);
  if (!Loaded(h)) return 0;
  JxKo__Ti_t* l = LaneRecord(h, KiTo_KyJy(kind));
  return l && TxVx_Index(id) < l->JxKz_KuTi.Fo ? 1 : 0;
}
