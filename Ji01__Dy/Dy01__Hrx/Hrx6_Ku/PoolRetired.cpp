// The chunks closes retired, waiting for every online thread's next quiet
// point (Hrz0_Yx.h, Grace). Hand-overs wait in the order of their epochs,
// so the giving back looks at the oldest only. A thread at its quiet point
// that finds another one giving back leaves it to that one: the list's lock
// is held only to take a hand-over off, never across a pool gate. A pool's
// region released meanwhile takes its retired chunks with it, and is itself
// a hand-over: it goes to the heap once it is due. A chunk goes back only
// into the region it lies in.
#include <stdlib.h>

#include <deque>
#include <mutex>
#include <vector>

#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "PoolGates.h"

namespace {

struct HandOver {
  u64 Epoch;
  std::vector<Hrx6_Ku__Retired> Chunks;
};

std::mutex gRetiredLock;
std::deque<HandOver> gRetired;
u32 gRetiredWaiting;

bool Inside(const Hrx6_Ku__BreKo* pool, const KuTi__BlockHeader* chunk) {
  const u8* start = pool->Memory ? pool->Memory + pool->TableBytes : nullptr;
  return start && (const u8*)chunk >= start && (const u8*)chunk < start + pool->Usable;
}

// The oldest hand-over whose epoch every online thread has passed.
bool TakeDue(HandOver* out) {
  std::unique_lock<std::mutex> lock(gRetiredLock, std::try_to_lock);
  if (!lock || gRetired.empty() || !Hrz0_Yx__GracePassed(gRetired.front().Epoch)) return false;
  *out = std::move(gRetired.front());
  gRetired.pop_front();
  return true;
}

}  // namespace

void Hrx6_Ku__RetiredAdd(HriKx_v* ctx, const Hrx6_Ku__Retired* chunks, u32 count) {
  if (count == 0) return;
  {
    std::lock_guard<std::mutex> lock(gRetiredLock);
    gRetired.push_back({Hrz0_Yx__GraceRetire(), {chunks, chunks + count}});
    __atomic_add_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  if (ctx) Hrx6_Ku__RetiredGiveBack(ctx);
}

u32 Hrx6_Ku__RetiredGiveBack(HriKx_v* ctx) {
  u32 given = 0;
  if (!__atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE)) return 0;
  for (HandOver h; TakeDue(&h); ++given) {
    for (const Hrx6_Ku__Retired& c : h.Chunks) {
      if (c.Region) {
        free(c.Chunk);
        continue;
      }
      Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(c.Pool);
      if (!pool || !c.Chunk) continue;
      KuTi scratch{};  // the owner the chunk no longer names
      Hrx6_Ku__PoolGateOpen(ctx, pool);
      if (Inside(pool, c.Chunk)) Hrx6_Ku__Vu__Chx(ctx, pool, c.Chunk, &scratch);
      Hrx6_Ku__PoolGateClose(ctx, pool);
    }
    __atomic_sub_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  return given;
}

u32 Hrx6_Ku__RetiredWaiting(void) { return __atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE); }

void Hrx6_Ku__RetiredForget(const u8* memory, u64 bytes) {
  std::lock_guard<std::mutex> lock(gRetiredLock);
  for (HandOver& h : gRetired)
    for (Hrx6_Ku__Retired& c : h.Chunks)
      if (!c.Region && (const u8*)c.Chunk >= memory && (const u8*)c.Chunk < memory + bytes) c.Chunk = nullptr;
}
