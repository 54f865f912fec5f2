// The memory retired, waiting for every online thread's next quiet point
// (Hrz0_Yx.h, Grace). Hand-overs wait in the order of their epochs. Each
// names the thread that retired it: when a pool of that thread's runs short,
// its own hand-overs do not wait for its own quiet point (it holds no address
// into what it made unreachable), so a thread that closes round after round
// with no quiet point between gets its memory back; the giving back then
// takes the oldest hand-over that is due, past one that waits for this
// thread. A thread at its quiet point that finds another one giving back
// leaves it to that one: the list's lock is held only to take a hand-over
// off, never across a pool gate. A pool's region released meanwhile takes
// its retired chunks with it, and is itself a hand-over: it goes to the heap
// once it is due. A chunk goes back only into the region it lies in.
//
// Every resize and release of a block hands its old chunk over here, so the
// list takes nothing from the heap in steady use: the hand-overs wait in a
// ring whose slots keep their room, and the thread giving one back swaps
// its chunks for a list of its own, whose room goes on to the next slot.
// The ring doubles only when more hand-overs wait than ever before.
#include <stdlib.h>

#include <mutex>
#include <utility>
#include <vector>

#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "PoolGates.h"

namespace {

struct HandOver {
  u64 Epoch;
  u32 Retirer;  // the retiring thread's row (Hrz0_Yx__GraceRetirer)
  std::vector<Hrx6_Ku__Retired> Chunks;
};

constexpr u32 kFirstSlots = 64, kSlotRoom = 4;

std::mutex gRetiredLock;
// Never destroyed: a worker may give memory back while the process ends,
// after its exit handlers have run.
std::vector<HandOver>& gRing = *new std::vector<HandOver>;  // oldest at gFirst, gCount of them
u32 gFirst, gCount;
u32 gRetiredWaiting;

HandOver& Slot(u32 i) { return gRing[(gFirst + i) % gRing.size()]; }

// Under the lock, with every slot taken (or none made yet).
void Widen() {
  std::vector<HandOver> wider(gRing.empty() ? kFirstSlots : 2 * gRing.size());
  for (u32 i = 0; i < gCount; ++i) wider[i] = std::move(Slot(i));
  for (u32 i = gCount; i < wider.size(); ++i) wider[i].Chunks.reserve(kSlotRoom);
  gRing.swap(wider);
  gFirst = 0;
}

bool Inside(const Hrx6_Ku__BreKo* pool, const KuTi__BlockHeader* chunk) {
  const u8* start = pool->Memory ? pool->Memory + pool->TableBytes : nullptr;
  return start && (const u8*)chunk >= start && (const u8*)chunk < start + pool->Usable;
}

// The chunks of the oldest hand-over whose epoch every online thread has
// passed, but the thread of row `own` for the hand-overs it retired itself
// (0: none), swapped into `out` (whose room the slot keeps). The slots before
// it move up one, so the ring keeps its order and every slot its room.
bool TakeDue(std::vector<Hrx6_Ku__Retired>* out, u32 own) {
  std::unique_lock<std::mutex> lock(gRetiredLock, std::try_to_lock);
  if (!lock) return false;
  for (u32 i = 0; i < gCount; ++i) {
    const HandOver& h = Slot(i);
    if (!Hrz0_Yx__GracePassedExcept(h.Epoch, own && h.Retirer == own ? own : 0)) continue;
    out->swap(Slot(i).Chunks);
    for (u32 j = i; j > 0; --j) std::swap(Slot(j), Slot(j - 1));
    gFirst = (gFirst + 1) % (u32)gRing.size();
    gCount--;
    return true;
  }
  return false;
}

// The giver is online while it holds hand-overs (an offline caller goes
// offline again after): a region released meanwhile is itself a hand-over
// that waits for the giver's next quiet point, so its memory is neither
// freed nor made a new region under chunks the giver still holds. Those it
// gives back only while their region is there, under the pool gate that a
// release takes.
u32 GiveBack(HriKx_v* ctx, u32 own) {
  thread_local std::vector<Hrx6_Ku__Retired> taken;
  u32 given = 0;
  if (!__atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE)) return 0;
  const bool offline = Hrz0_Yx__GraceRetirer() == 0;
  Hrz0_Yx__GraceJoin();
  for (; TakeDue(&taken, own); ++given) {
    for (const Hrx6_Ku__Retired& c : taken) {
      if (c.Mode == HRX6_RETIRED_REGION) {
        free(c.Chunk);
        continue;
      }
      Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(c.Pool);
      if (!pool || !c.Chunk) continue;
      Hrx6_Ku__PoolGateOpen(ctx, pool);
      if (Inside(pool, c.Chunk)) Hrx6_Ku__Vu__RetiredChx(ctx, pool, c.Chunk, c.Mode);
      Hrx6_Ku__PoolGateClose(ctx, pool);
    }
    taken.clear();
    __atomic_sub_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  if (offline) Hrz0_Yx__GraceOffline();
  return given;
}

}  // namespace

void Hrx6_Ku__RetiredAdd(HriKx_v* ctx, const Hrx6_Ku__Retired* chunks, u32 count) {
  if (count == 0) return;
  {
    std::lock_guard<std::mutex> lock(gRetiredLock);
    if (gCount == gRing.size()) Widen();
    HandOver& h = Slot(gCount++);
    h.Epoch = Hrz0_Yx__GraceRetire();
    h.Retirer = Hrz0_Yx__GraceRetirer();
    h.Chunks.assign(chunks, chunks + count);
    __atomic_add_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  if (ctx) Hrx6_Ku__RetiredGiveBack(ctx);
}

u32 Hrx6_Ku__RetiredGiveBack(HriKx_v* ctx) { return GiveBack(ctx, 0); }

u32 Hrx6_Ku__RetiredGiveBackShort(HriKx_v* ctx) { return GiveBack(ctx, Hrz0_Yx__GraceRetirer()); }

u32 Hrx6_Ku__RetiredWaiting(void) { return __atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE); }

void Hrx6_Ku__RetiredForget(const u8* memory, u64 bytes) {
  std::lock_guard<std::mutex> lock(gRetiredLock);
  for (u32 i = 0; i < gCount; ++i)
    for (Hrx6_Ku__Retired& c : Slot(i).Chunks)
      if (c.Mode != HRX6_RETIRED_REGION && (const u8*)c.Chunk >= memory && (const u8*)c.Chunk < memory + bytes)
        c.Chunk = nullptr;
}
