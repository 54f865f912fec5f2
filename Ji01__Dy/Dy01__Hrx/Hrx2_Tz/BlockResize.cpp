// Resizing moves a block into a chunk of the new size: the elements are
// copied with the streaming copy outside the pool gate (records with gates
// one by one, their gates apart: RecordGates.h), the brain's stack
// pointers into the old memory are repaired, and the old chunk is retired
// (the collection records' excepted, below) through a kept copy of the
// descriptor, so the live descriptor keeps its new data pointer: lookups
// without a gate may still be reading it, and it goes back once they have
// all passed a quiet point (Hrx6_Ku.h). One block holds its own
// descriptor: a package's collection records, whose record 1 describes
// them. Its descriptor is written into the new memory, and the package
// header's copy, through which every record of the package is found,
// follows at once; a caller finds the descriptor again from there.
//
// Records carry the gates other brains open them by: a package's collection
// records, and the records of its lanes 2-7, which are the items of its
// collection records 2-7. Such a block moves only while no other brain holds
// or enters a gate of it (RecordGates.h): what a holder wrote is in the
// records when they are copied, and nobody takes or gives back a gate in
// the memory they leave. The growth waits a bounded time for that and gives
// up when the other brains hold on (one may be waiting for the record this
// brain holds). Record 1 moves while the brain that grows the collection
// records holds its gate; a gate this brain holds moves with its slot.
//
// A brain that finds a record by identifier looks it up again after every
// back-off, but between a lookup and its take it holds a bare address:
// however late it comes, that address has to be a gate that refuses it,
// never memory that went back to the pool and is someone else's now. So:
// - the new memory is made known (header, descriptor, record 1) only once
//   the copy is whole, its address stored last with release: whoever
//   follows it finds whole records and gates;
// - every gate of the old records stays shut;
// - the old chunk stays in use, owned as before, until the records are
//   retired (Hrx2_Tz__RecordsChx, a close): a late waiter fails its take there,
//   backs off and finds the record where it is now. Each growth takes a
//   larger size class, so what is left behind stays below two and a half
//   times the block's own size (all the classes below a size add up to no
//   more).
// The waiters' own take is as it was: nothing is added to the uncontended
// path.
#include <string.h>

#include "BoundedLookups.h"
#include "Hri1_Sz.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "PoolGates.h"
#include "RecordGates.h"
#include "StoreCells.h"

namespace {

constexpr u32 kNoCount = 0xFFFFFFFFu;

// The package header whose collection records the block `d` (memory `old`)
// is: it names that memory, or it is the header's own descriptor.
TxKu__Header* RecordsHeader(const KuTi& old, const KuTi* d, const KuTi__Pair& owner) {
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(owner.Id));
  if (!h || !old.Data || (h->Collections.Data != old.Data && d != &h->Collections)) return nullptr;
  return h;
}

// The lane whose records the block holds, 0 for a block without gates: the
// collection records (lane 1) or the items of collection record 2-7.
u32 GatedLane(const KuTi* d, const TxKu__Header* records, const KuTi__Pair& owner) {
  return records ? 1 : hrx2_tz::LaneRecords(d, TxVx_Package(owner.Id));
}

// Gates this brain holds in records of the moved block move with them: the
// new memory carries their held state, copied while held. The releases then
// reach the gates the records now have; so do the let-goes of the holds
// outside the slots that find their record again.
void MoveGates(HriKx_v* ctx, const u8* from, u64 bytes, u8* to) {
  if (!from || !to) return;
  auto move = [&](YxToGate*& g) {
    const u8* p = (const u8*)g;
    if (p >= from && p < from + bytes) g = (YxToGate*)(to + (p - from));
  };
  if (ctx)
    for (YxToGate*& g : ctx->GateSlots) move(g);
  Hrz0_Yx__AsideHolds* aside = Hrz0_Yx__Aside();
  for (u32 i = 0; i < aside->Count; ++i)
    if (aside->Holds[i].Follows) move(aside->Holds[i].Gate);
}

// A descriptor that other brains read without a lock takes the moved one
// with its memory address last.
void Publish(KuTi* to, const KuTi& moved) {
  constexpr size_t at = offsetof(KuTi, Data), after = at + sizeof(moved.Data);
  memcpy(to, &moved, at);
  memcpy((u8*)to + after, (const u8*)&moved + after, sizeof(KuTi) - after);
  __atomic_store_n(&to->Data, moved.Data, __ATOMIC_RELEASE);
}

// After a move of the block whose old memory `old` held: a descriptor that
// lay in that memory is written to its place in the new memory, and when the
// block is a package's collection records, record 1's item descriptor there
// too; then the header's copy, and the descriptor itself.
void Follow(const KuTi& old, KuTi* d, const KuTi& moved, TxKu__Header* records) {
  if (old.Data && moved.Data) {
    const u8* p = (const u8*)d;
    const u64 at = (u64)(p - old.Data);
    if (p >= old.Data && at + sizeof(KuTi) <= (u64)old.ElementSize * old.Most &&
        at + sizeof(KuTi) <= (u64)moved.ElementSize * moved.Most)
      memcpy(moved.Data + at, &moved, sizeof(KuTi));
    if (records && moved.Most > 1 && moved.ElementSize >= TXKO_FRAME_BYTES)
      memcpy(TxKo_KuTi(moved.Data + moved.ElementSize, 3), &moved, sizeof(KuTi));
  }
  if (records && d != &records->Collections) Publish(&records->Collections, moved);
  Publish(d, moved);
}

u32 Move(HriKx_v* ctx, KuTi* d, u32 n, const KuTi__Pair* pair, u32 count) {
  if ((u64)d->ElementSize * n > KUTI_MAX_BYTES) return ORV_WRONG_KIND;
  bool zeroed;
  if (d->HrxKuHi == 0) {
    d->HrxKuHi = n;
    if (KuTi__HrxChzZeroed_Yz(ctx, d, pair, &zeroed)) {
      d->HrxKuHi = 0;
      return ORV_ALLOC_FAILED;
    }
    KuTi__ZeroPast(d, 0, zeroed);
    if (count != kNoCount) d->Most = d->Fo = count;
    return 0;
  }
  if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_FIXED) return ORV_READ_ONLY;
  if (!d->Data) {
    u32 r = KuTi__KxChoTx__Yz_q(ctx, d, pair);
    Hrx2_Tz__SetStatus(ctx, (i32)r);
    if (r) return r;
  }
  const KuTi old = *d;
  const KuTi__BlockHeader* old_header = old.Data ? KuTi_Header(&old) : nullptr;
  const KuTi__Pair same = old_header ? KuTi__Pair{old_header->Owner, old_header->OwnerKind} : *pair;
  TxKu__Header* records = RecordsHeader(old, d, same);
  const hrx2_tz::GatedRecords gated{old.Data, old.Most, old.ElementSize, GatedLane(d, records, same),
                                    TxVx_Package(same.Id)};
  const bool gates = gated.Lane && old.Data && old.ElementSize >= sizeof(YxToGate);
  KuTi moved = old;
  moved.HrxKuHi = n;
  if (KuTi__HrxChzZeroed_Yz(ctx, &moved, &same, &zeroed)) return ORV_ALLOC_FAILED;
  u32 k = 0;  // the elements copied; the rest of the new chunk starts zeroed
  if (old.Most) {
    k = old.Most < moved.HrxKuHi ? old.Most : moved.HrxKuHi;
    if (count != kNoCount && count < k) k = count;
    if (gates && !hrx2_tz::ShutRecordGates(ctx, gated)) {
      KuTi__HrxChxOwn(ctx, &moved);
      return ORV_ALLOC_FAILED;
    }
    if (gates && moved.Data)
      hrx2_tz::CopyRecords(ctx, gated, moved.Data, k);
    else if (gates)
      hrx2_tz::OpenCopiedGates(ctx, gated, nullptr, 0);
    else if (old.Data && moved.Data)
      Hrx6_Ku__FuChyNy__FrzBroVx16(moved.Data, old.Data, k * (u32)moved.ElementSize);
    if (old.Data) MoveGates(ctx, old.Data, (u64)k * moved.ElementSize, moved.Data);
    moved.Most = count != kNoCount ? count : k;
    moved.Fo = count != kNoCount ? count : (old.Fo < k ? old.Fo : k);
    if (old.Data && moved.Data) KuTi__CopyStamps(KuTi_Header(&moved), old_header);
    if (!old.Data) k = 0;
  } else if (count != kNoCount) {
    moved.Most = moved.Fo = count;
  }
  KuTi__ZeroPast(&moved, (u64)k * moved.ElementSize, zeroed);
  Follow(old, d, moved, records);
  if (old.Data) Hrx2_Tz__StackRepair(ctx, old.Data, (u64)old.ElementSize * old.Most);
  if (old.Data && old.HrxKuHi && !gates) {
    KuTi gone = old;
    KuTi__HrxChx(ctx, &gone);
  }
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

// The records and what their moves left in use are retired together, as a
// close retires them: a late waiter may still hold an address in either.
ORV_API void Hrx2_Tz__RecordsChx(HriKx_v* ctx, KuTi* records) {
  if (!records->Data || !records->HrxKuHi || !Hrx6_Ku__BreKo_p(records->PoolIndex))
    return KuTi__HrxChx(ctx, records);
  hrx2_tz::Retiring retiring;
  hrx2_tz::RetireRecords(ctx, &retiring, records);
  __atomic_store_n(&records->Data, nullptr, __ATOMIC_RELEASE);
  KuTi__Changed();
  hrx2_tz::Retire(ctx, &retiring);
}

ORV_API void KuTi__Cho(void*, KuTi* destination, const KuTi* source) {
  if (source->Most == 0 || !source->Data || !destination->Data) return;
  const u32 k = source->Most < destination->HrxKuHi ? source->Most : destination->HrxKuHi;
  Hrx6_Ku__FuChyNy__FrzBroVx16(destination->Data, source->Data, k * (u32)source->ElementSize);
  destination->Most = k;
  destination->Fo = k < source->Fo ? k : source->Fo;
  KuTi__CopyStamps(KuTi_Header(destination), KuTi_Header(source));
  KuTi__Changed();  // the copied elements may be records
}
