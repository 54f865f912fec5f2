// Resizing moves a block into a chunk of the new size: the elements are
// copied with the streaming copy outside the pool gate, the brain's stack
// pointers into the old memory are repaired, and the old chunk goes back
// naming a kept copy of the descriptor as its owner, so the live descriptor
// keeps its new data pointer. One block holds its own descriptor: a
// package's collection records, whose record 1 describes them. Its
// descriptor is written into the new memory before the old goes, and the
// package header's copy, through which every record of the package is
// found, follows at once; a caller finds the descriptor again from there.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"
#include "PoolGates.h"
#include "StoreCells.h"

namespace {

constexpr u32 kNoCount = 0xFFFFFFFFu;

// After a move of the block whose old memory `old` held: a descriptor that
// lay in that memory is written to its place in the new memory, and when the
// block is a package's collection records, the header's copy and record 1's
// item descriptor both become the final descriptor.
void Follow(const KuTi& old, KuTi* d, const KuTi__Pair& owner) {
  if (!old.Data || !d->Data) return;
  const u8* p = (const u8*)d;
  const u64 at = (u64)(p - old.Data);
  if (p >= old.Data && at + sizeof(KuTi) <= (u64)old.ElementSize * old.Most &&
      at + sizeof(KuTi) <= (u64)d->ElementSize * d->Most)
    memcpy(d->Data + at, d, sizeof(KuTi));
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(owner.Id));
  if (!h || (h->Collections.Data != old.Data && d != &h->Collections)) return;
  if (d != &h->Collections) memcpy(&h->Collections, d, sizeof(KuTi));
  if (d->Most > 1 && d->ElementSize >= TXKO_FRAME_BYTES)
    memcpy(TxKo_KuTi(d->Data + d->ElementSize, 3), d, sizeof(KuTi));
}

// Gates this brain holds in records of the moved block move with them: the
// new memory carries their held state, copied while held, and the old memory
// is given back. The releases then reach the gates the records now have.
void MoveGates(HriKx_v* ctx, const u8* from, u64 bytes, u8* to) {
  if (!ctx || !from || !to) return;
  for (YxToGate*& g : ctx->GateSlots) {
    const u8* p = (const u8*)g;
    if (p >= from && p < from + bytes) g = (YxToGate*)(to + (p - from));
  }
}

u32 Move(HriKx_v* ctx, KuTi* d, u32 n, const KuTi__Pair* pair, u32 count) {
  if ((u64)d->ElementSize * n > KUTI_MAX_BYTES) return ORV_WRONG_KIND;
  if (d->HrxKuHi == 0) {
    d->HrxKuHi = n;
    if (KuTi__HrxChz_Yz(ctx, d, pair)) {
      d->HrxKuHi = 0;
      return ORV_ALLOC_FAILED;
    }
    if (count != kNoCount) d->Most = d->Fo = count;
    return 0;
  }
  if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_FIXED) return ORV_READ_ONLY;
  if (!d->Data) {
    u32 r = KuTi__KxChoTx__Yz_q(ctx, d, pair);
    Hrx2_Tz__SetStatus(ctx, (i32)r);
    if (r) return r;
  }
  KuTi old = *d;
  d->HrxKuHi = n;
  const KuTi__BlockHeader* old_header = old.Data ? KuTi_Header(&old) : nullptr;
  const KuTi__Pair same = old_header ? KuTi__Pair{old_header->Owner, old_header->OwnerKind} : *pair;
  if (KuTi__HrxChz_Yz(ctx, d, &same)) {
    d->HrxKuHi = old.HrxKuHi;
    d->Data = old.Data;
    return ORV_ALLOC_FAILED;
  }
  if (old.Most) {
    u32 k = old.Most < d->HrxKuHi ? old.Most : d->HrxKuHi;
    if (count != kNoCount && count < k) k = count;
    if (old.Data && d->Data) Hrx6_Ku__FuChyNy__FrzBroVx16(d->Data, old.Data, k * (u32)d->ElementSize);
    if (old.Data) MoveGates(ctx, old.Data, (u64)k * d->ElementSize, d->Data);
    d->Most = count != kNoCount ? count : k;
    d->Fo = count != kNoCount ? count : (old.Fo < k ? old.Fo : k);
    if (old.Data && d->Data) Hrx6_Ku__FuChyNy__FrzBroVx16(KuTi_Header(d), old_header, 16);
  } else if (count != kNoCount) {
    d->Most = d->Fo = count;
  }
  Follow(old, d, same);
  if (old.Data) Hrx2_Tz__StackRepair(ctx, old.Data, (u64)old.ElementSize * old.Most);
  if (old.Data && old.HrxKuHi) KuTi__HrxChx(ctx, &old);
  return 0;
}

// Every way out may have moved the block or changed its counts.
u32 Resize(HriKx_v* ctx, KuTi* d, u32 n, const KuTi__Pair* pair, u32 count) {
  const u32 r = Move(ctx, d, n, pair, count);
  KuTi__Changed();
  return r;
}

}  // namespace

ORV_API u32 KuTi__HrxKuHi__GyChyNy__Yz_q(HriKx_v* ctx, KuTi* d, u32 capacity, const KuTi__Pair* pair) {
  return Resize(ctx, d, capacity, pair, kNoCount);
}

ORV_API u32 KuTi__HrxKuHi__GyChyZo__Yz_q(HriKx_v* ctx, KuTi* d, u32 wanted, const KuTi__Pair* pair) {
  u32 n;
  if (d->HrxKuHi == 0) {
    n = wanted > 4 ? wanted : 4;
  } else {
    const u64 r = ((u64)d->HrxKuHi + 3) & ~3ull;
    const u64 grown = r + r / 2;
    n = (u32)(grown > wanted ? (grown > 0xFFFFFFFFull ? 0xFFFFFFFFull : grown) : wanted);
  }
  return Resize(ctx, d, n, pair, kNoCount);
}

ORV_API u32 KuTi__Bre__GyChyHi__Yz_q(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair) {
  return Resize(ctx, d, d->Most, pair, kNoCount);
}

ORV_API u32 KuTi__Bre__GyChyFo__Yz_q(HriKx_v* ctx, KuTi* d, u32 count, const KuTi__Pair* pair) {
  return Resize(ctx, d, count, pair, count);
}

ORV_API u32 KriChe__JxKz__Resize_Yz(HriKx_v* ctx, u32 collection, u32 capacity) {
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  if (!c) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 117, "KriChe__JxKz__Resize_Yz Jx_x%X not found", collection);
    return ORV_ALLOC_FAILED;
  }
  const KuTi__Pair pair{collection, Tx_TiJy__JxKz_k};
  return Resize(ctx, &c->JxKz_KuTi, capacity, &pair, kNoCount);
}

ORV_API void KuTi__Cho(void*, KuTi* destination, const KuTi* source) {
  if (source->Most == 0 || !source->Data || !destination->Data) return;
  const u32 k = source->Most < destination->HrxKuHi ? source->Most : destination->HrxKuHi;
  Hrx6_Ku__FuChyNy__FrzBroVx16(destination->Data, source->Data, k * (u32)source->ElementSize);
  destination->Most = k;
  destination->Fo = k < source->Fo ? k : source->Fo;
  Hrx6_Ku__FuChyNy__FrzBroVx16(KuTi_Header(destination), KuTi_Header(source), 16);
  KuTi__Changed();  // the copied elements may be records
}
