// Opening a record by identifier: item (identifier & 0x3FFFFF) of lane c of
// package (identifier >> 22), found through the registries' bounded lookups,
// locked through its gate, then checked for blocks that have elements but no
// memory. A record that cannot be completed in place is completed by its
// loader operation and then opened again, lock only.
#include "BoundedLookups.h"
#include "GateLock.h"
#include "KeptLanes.h"
#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#include <string.h>

using namespace hrz0_yx;

namespace {

// The record's loader operation, read as one u64 row << 32 | column; the
// record store's frame leaves these bytes to the record's owner.
constexpr u32 kLoaderOffset = 592;

// The lane record comes through the thread's kept rows: a frame opens the
// same few lanes many times, and a moved block raises the change count.
JxKo__Ti_t* Find(u32 lane, u32 identifier) {
  JxKo__Ti_t* c = hrx2_tz::KeptCollection(TxVx_Package(identifier), lane, KuTi__Changes());
  return c ? (JxKo__Ti_t*)hrx2_tz::BlockElement(&c->JxKz_KuTi, TxVx_Index(identifier)) : nullptr;
}

YxToGate* FindGate(u32 lane, u32 identifier) {
  JxKo__Ti_t* r = Find(lane, identifier);
  return r ? &r->Gate : nullptr;
}

// A block another brain is loading meanwhile gets its memory published by
// the load's exchange: read as the lookups without a gate read it.
bool Missing(const KuTi* d) { return KuTi_Most(d) != 0 && !KuTi_Data(d); }

bool AnyMissing(JxKo__Ti_t* r) {
  for (u32 b = 1; b <= 3; ++b)
    if (Missing(TxKo_KuTi(r, b))) return true;
  return false;
}

// Loads every missing block in the order 1, 2, 3; false when any of them
// failed (a later success does not hide an earlier failure).
bool LoadMissing(HriKx_v* ctx, u32 lane, u32 identifier, JxKo__Ti_t* r) {
  bool all = true;
  for (u32 b = 1; b <= 3; ++b) {
    KuTi* d = TxKo_KuTi(r, b);
    if (!Missing(d)) continue;
    void* first = KuTi__TiYy__Frz_p(ctx, d, identifier, 4 * lane + b, 0, 0);
    // A save beside (holding the record shared too) stores the block's new
    // place meanwhile: read as it stores it.
    if (!first || __atomic_load_n(&d->BackingLocation, __ATOMIC_RELAXED) == 0) all = false;
  }
  return all;
}

u64 LoaderOf(const JxKo__Ti_t* r) {
  u64 loader;
  memcpy(&loader, (const u8*)r + kLoaderOffset, sizeof loader);
  return loader;
}

JxKo__Ti_t* Open(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 mode, bool exclusive,
                 JxKo__Ti_t* known = nullptr, u64 known_changes = 0) {
  const u32 brain = ctx->BrainNumber;
  for (;;) {
    // Looked up first and after every wait: the record's block may have
    // moved, or its package closed, since anyone looked before. A record the
    // caller found is taken as it is while the change count it was found
    // under holds (that count answers for the address as a lookup would).
    auto gate = [&]() -> YxToGate* {
      JxKo__Ti_t* r = known && KuTi__Changes() == known_changes ? known : Find(lane, identifier);
      known = nullptr;
      return r ? &r->Gate : nullptr;
    };
    YxToGate* g = exclusive ? LockExclusive(gate, brain) : LockShared(gate, brain);
    if (!g) return nullptr;
    ctx->GateSlots[slot] = g;
    JxKo__Ti_t* r = (JxKo__Ti_t*)g;
    if (mode == 0 || !AnyMissing(r) || mode == 1) return r;
    if (mode == 3 && LoadMissing(ctx, lane, identifier, r)) return r;
    const u64 loader = LoaderOf(r);
    if (exclusive)
      Hrz_YxTo__Yi__Chy(ctx, slot);
    else
      Hrz_YxTo__Yi__My(ctx, slot);
    if (loader >> 32) Hrz_YxTo_TxKo__ChyKri__Yz_q(ctx, 0, lane, identifier, loader);
    mode = 0;
  }
}

}  // namespace

JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__Chy_p(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 mode) {
  if (ctx->GateSlots[slot]) {
    ctx->GateSlots[slot] = nullptr;
    Hrz0_Yx__GateMisuse(ctx, slot, 158, "Hrz_YxTo__Ya__TxKo__Chy_p", "Hrz0_Yx__YxTo02__Bri");
  }
  return Open(ctx, slot, lane, identifier, mode, true);
}

JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__My_pk(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 mode) {
  if (ctx->GateSlots[slot]) {
    ctx->GateSlots[slot] = nullptr;
    Hrz0_Yx__GateMisuse(ctx, slot, 8, "Hrz_YxTo__Ya__TxKo__My_pk", "Hrz0_Yx__YxTo03__Tx");
  }
  return Open(ctx, slot, lane, identifier, mode, false);
}

JxKo__Ti_t* Hrz0_Yx__OpenFoundRecord(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 exclusive,
                                     JxKo__Ti_t* found, u64 changes) {
  if (ctx->GateSlots[slot]) {
    ctx->GateSlots[slot] = nullptr;
    if (exclusive) Hrz0_Yx__GateMisuse(ctx, slot, 158, "Hrz_YxTo__Ya__TxKo__Chy_p", "Hrz0_Yx__YxTo02__Bri");
    Hrz0_Yx__GateMisuse(ctx, slot, 8, "Hrz_YxTo__Ya__TxKo__My_pk", "Hrz0_Yx__YxTo03__Tx");
  }
  return Open(ctx, slot, lane, identifier, 0, exclusive != 0, found, changes);
}

JxKo__Ti_t* Hrz0_Yx__LockRecord(u32 lane, u32 identifier, u32 brain, u32 exclusive) {
  auto gate = [&] { return FindGate(lane, identifier); };
  YxToGate* g = exclusive ? LockExclusive(gate, brain) : LockShared(gate, brain);
  if (g) Hrz0_Yx__HoldAside(g, exclusive, 0);
  return (JxKo__Ti_t*)g;
}

u32 Hrz0_Yx__LockBrain(const HriKx_v* ctx) { return ctx && ctx->BrainNumber ? ctx->BrainNumber : 0xFFFF; }

void Hrz0_Yx__UnlockRecord(JxKo__Ti_t* record, u32 brain, u32 exclusive) {
  Hrz0_Yx__LetGoAside(&record->Gate, exclusive, 0);
  if (exclusive)
    ReleaseGuardIfHeld(&record->Gate, brain);
  else
    Hrz0_Yx__UnlockShared(&record->Gate, brain);
}

i32 Hrz_YxTo_TxKo__TxMy__Yz_q(HriKx_v* ctx, u32 lane, u32 identifier, u32 mode, JxKo__Ti_t* record) {
  if (!AnyMissing(record)) return 0;
  if (mode == 1) return 8;
  if (mode == 3) return LoadMissing(ctx, lane, identifier, record) ? 0 : 7;
  return 7;
}
