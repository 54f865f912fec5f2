// The memory retired, waiting for every online thread's next quiet point
// (Hrz0_Yx.h, Grace). Hand-overs wait in the order of their epochs, so the
// giving back looks at the oldest only. A thread at its quiet point that
// finds another one giving back leaves it to that one: the list's lock is
// held only to take a hand-over off, never across a pool gate. A pool's
// region released meanwhile takes its retired chunks with it, and is itself
// a hand-over: it goes to the heap once it is due. A chunk goes back only
// into the region it lies in.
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
  std::vector<Hrx6_Ku__Retired> Chunks;
};

constexpr u32 kFirstSlots = 64, kSlotRoom = 4;

std::mutex gRetiredLock;
std::vector<HandOver> gRing;  // oldest at gFirst, gCount of them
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
// passed, swapped into `out` (whose room the slot keeps).
bool TakeDue(std::vector<Hrx6_Ku__Retired>* out) {
  std::unique_lock<std::mutex> lock(gRetiredLock, std::try_to_lock);
  if (!lock || gCount == 0 || !Hrz0_Yx__GracePassed(Slot(0).Epoch)) return false;
  out->swap(Slot(0).Chunks);
  gFirst = (gFirst + 1) % (u32)gRing.size();
  gCount--;
  return true;
}

}  // namespace

void Hrx6_Ku__RetiredAdd(HriKx_v* ctx, const Hrx6_Ku__Retired* chunks, u32 count) {
  if (count == 0) return;
  {
    std::lock_guard<std::mutex> lock(gRetiredLock);
    if (gCount == gRing.size()) Widen();
    HandOver& h = Slot(gCount++);
    h.Epoch = Hrz0_Yx__GraceRetire();
    h.Chunks.assign(chunks, chunks + count);
    __atomic_add_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  if (ctx) Hrx6_Ku__RetiredGiveBack(ctx);
}

u32 Hrx6_Ku__RetiredGiveBack(HriKx_v* ctx) {
  thread_local std::vector<Hrx6_Ku__Retired> taken;
  u32 given = 0;
  if (!__atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE)) return 0;
  for (; TakeDue(&taken); ++given) {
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
  return given;
}

u32 Hrx6_Ku__RetiredWaiting(void) { return __atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE); }

void Hrx6_Ku__RetiredForget(const u8* memory, u64 bytes) {
  std::lock_guard<std::mutex> lock(gRetiredLock);
  for (u32 i = 0; i < gCount; ++i)
    for (Hrx6_Ku__Retired& c : Slot(i).Chunks)
      if (c.Mode != HRX6_RETIRED_REGION && (const u8*)c.Chunk >= memory && (const u8*)c.Chunk < memory + bytes)
        c.Chunk = nullptr;
}
