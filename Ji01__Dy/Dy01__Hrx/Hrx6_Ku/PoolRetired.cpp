// The chunks closes retired, waiting for every online thread's next quiet
// point (Hrz0_Yx.h, Grace). Hand-overs wait in the order of their epochs.
// Each names the thread that retired it: when a pool of that thread's runs
// short, its own hand-overs do not wait for its own quiet point (it holds
// no address into what it made unreachable), so a thread that closes round
// after round with no quiet point between gets its memory back; the giving
// back then takes the oldest hand-over that is due, past one that waits for
// this thread. A thread at its quiet point
// that finds another one giving back leaves it to that one: the list's lock
// is held only to take a hand-over off, never across a pool gate. A pool's
// region freed meanwhile takes its retired chunks with it.
#include <deque>
#include <mutex>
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

std::mutex gRetiredLock;
std::deque<HandOver> gRetired;
u32 gRetiredWaiting;

// The oldest hand-over whose epoch every online thread has passed, but the
// thread of row `own` for the hand-overs it retired itself (0: none).
bool TakeDue(HandOver* out, u32 own) {
  std::unique_lock<std::mutex> lock(gRetiredLock, std::try_to_lock);
  if (!lock) return false;
  for (auto h = gRetired.begin(); h != gRetired.end(); ++h) {
    if (!Hrz0_Yx__GracePassedExcept(h->Epoch, own && h->Retirer == own ? own : 0)) continue;
    *out = std::move(*h);
    gRetired.erase(h);
    return true;
  }
  return false;
}

}  // namespace

void Hrx6_Ku__RetiredAdd(HriKx_v* ctx, const Hrx6_Ku__Retired* chunks, u32 count) {
  if (count == 0) return;
  {
    std::lock_guard<std::mutex> lock(gRetiredLock);
    gRetired.push_back({Hrz0_Yx__GraceRetire(), Hrz0_Yx__GraceRetirer(), {chunks, chunks + count}});
    __atomic_add_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  if (ctx) Hrx6_Ku__RetiredGiveBack(ctx);
}

static u32 GiveBack(HriKx_v* ctx, u32 own) {
  u32 given = 0;
  if (!__atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE)) return 0;
  for (HandOver h; TakeDue(&h, own); ++given) {
    for (const Hrx6_Ku__Retired& c : h.Chunks) {
      Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(c.Pool);
      if (!pool || !c.Chunk) continue;
      KuTi scratch{};  // the owner the chunk no longer names
      Hrx6_Ku__PoolGateOpen(ctx, pool);
      Hrx6_Ku__Vu__Chx(ctx, pool, c.Chunk, &scratch);
      Hrx6_Ku__PoolGateClose(ctx, pool);
    }
    __atomic_sub_fetch(&gRetiredWaiting, 1, __ATOMIC_RELEASE);
  }
  return given;
}

u32 Hrx6_Ku__RetiredGiveBack(HriKx_v* ctx) { return GiveBack(ctx, 0); }

u32 Hrx6_Ku__RetiredGiveBackShort(HriKx_v* ctx) { return GiveBack(ctx, Hrz0_Yx__GraceRetirer()); }

u32 Hrx6_Ku__RetiredWaiting(void) { return __atomic_load_n(&gRetiredWaiting, __ATOMIC_ACQUIRE); }

void Hrx6_Ku__RetiredForget(const u8* memory, u64 bytes) {
  std::lock_guard<std::mutex> lock(gRetiredLock);
  for (HandOver& h : gRetired)
    for (Hrx6_Ku__Retired& c : h.Chunks)
      if ((const u8*)c.Chunk >= memory && (const u8*)c.Chunk < memory + bytes) c.Chunk = nullptr;
}
