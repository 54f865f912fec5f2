// What a close retires (RecordGates.h): each chunk named by no owner under
// its pool gate as the walk passes it, then handed over to the pools' list
// of retired chunks in one go, under one epoch (Hrx6_Ku.h). A block's
// release retires its chunk the same way, alone (BlockMemory.cpp).
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "PoolGates.h"
#include "RecordGates.h"

namespace {

constexpr u32 kOwnedRoom = 64;

}  // namespace

namespace hrx2_tz {

Hrx6_Ku__Retired RetireChunk(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 row, u8* data) {
  auto* chunk = (KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES);
  Hrx6_Ku__PoolGateOpen(ctx, pool);
  const u32 mode = Hrx6_Ku__Vu__Retire(chunk);
  Hrx6_Ku__PoolGateClose(ctx, pool);
  return {row, mode, chunk};
}

// A lookup without a gate that found the package before the close may be
// loading one of its blocks meanwhile: the memory is read once, as the load
// publishes it.
void RetireBlock(HriKx_v* ctx, Retiring* r, const KuTi* d) {
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(d->PoolIndex);
  u8* data = KuTi_Data(d);
  if (!__atomic_load_n(&d->HrxKuHi, __ATOMIC_RELAXED) || !data || !pool || !r->Seen.insert(data).second) return;
  r->Chunks.push_back(RetireChunk(ctx, pool, d->PoolIndex, data));
}

// A block that lookups load: such a lookup may publish its memory after the
// walk has passed (it takes it back itself then, BlockMemory.cpp), or just
// before. The walk takes the memory out of the descriptor in one step, so
// that exactly one of the two has it to retire.
void RetireLoadable(HriKx_v* ctx, Retiring* r, KuTi* d) {
  if (!__atomic_load_n(&d->HrxKuHi, __ATOMIC_RELAXED)) return;
  u8* data = __atomic_exchange_n(&d->Data, nullptr, __ATOMIC_SEQ_CST);
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(d->PoolIndex);
  if (!data || !pool || !r->Seen.insert(data).second) return;
  r->Chunks.push_back(RetireChunk(ctx, pool, d->PoolIndex, data));
}

void RetireRecords(HriKx_v* ctx, Retiring* r, const KuTi* records) {
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(records->PoolIndex);
  if (!records->HrxKuHi || !records->Data || !pool || r->Seen.count(records->Data)) return;
  const KuTi__BlockHeader* h = KuTi_Header(records);
  const u32 owner = h->Owner, kind = h->OwnerKind;
  RetireBlock(ctx, r, records);
  const u32 mode = Hrx6_Ku__Vu__RetiredMode(owner, kind);
  KuTi__BlockHeader* left[kOwnedRoom];
  for (u32 n = kOwnedRoom; n == kOwnedRoom;) {
    Hrx6_Ku__PoolGateOpen(ctx, pool);
    n = Hrx6_Ku__Vu__OwnedRetire(pool, owner, kind, left, kOwnedRoom);
    Hrx6_Ku__PoolGateClose(ctx, pool);
    for (u32 i = 0; i < n; ++i) r->Chunks.push_back({records->PoolIndex, mode, left[i]});
  }
}

void Retire(HriKx_v* ctx, Retiring* r) {
  Hrx6_Ku__RetiredAdd(ctx, r->Chunks.data(), (u32)r->Chunks.size());
  *r = {};
}

}  // namespace hrx2_tz

void Hrx2_Tz__QuietPoint(HriKx_v* ctx) {
  Hrz0_Yx__GraceQuiet();
  if (ctx) Hrx6_Ku__RetiredGiveBack(ctx);
}

u32 Hrx2_Tz__RetiredWaiting(void) { return Hrx6_Ku__RetiredWaiting(); }
