// The rows of the threads that look records up, and the wait that outlasts
// every stretch under way (Hrz0_Yx.h). The marks cost two plain stores per
// open: the order they need is paid by the rare waiter, whose membarrier
// runs a full barrier on every processor running one of this process's
// threads, so a mark still in a store buffer is seen, and a lookup after
// the barrier sees the records gone. A kernel without it (or one that
// refuses the registration) leaves each mark with a fence of its own,
// decided once before the first row is handed out.
#include <linux/membarrier.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

#include "GateLock.h"
#include "Hrz0_Yx.h"

namespace {

struct GraceTable {
  Hrz0_Yx__GraceRow Rows[HRZ0_YX_GRACE_ROWS];
  u32 Taken[HRZ0_YX_GRACE_ROWS];
  u32 High;  // rows ever handed out: the wait looks below it
  u32 Fence;
  pthread_key_t Key;
};
GraceTable gGrace;
std::once_flag gGraceOnce;

int Membarrier(int command) { return (int)syscall(SYS_membarrier, command, 0, 0); }

// A thread ending gives its row back (its stretches have all ended); a
// lookup in a later destructor of the thread takes a row again.
void Leave(void* row) {
  Hrz0_Yx__GraceRow* r = (Hrz0_Yx__GraceRow*)row;
  hrz0_yx::tGraceRow = nullptr;
  __atomic_store_n(&gGrace.Taken[r->Index], 0u, __ATOMIC_RELEASE);
}

void Start() {
  const int offered = Membarrier(MEMBARRIER_CMD_QUERY);
  const bool expedited = offered > 0 && (offered & MEMBARRIER_CMD_PRIVATE_EXPEDITED) &&
                         Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
  gGrace.Fence = expedited ? 0 : 1;
  pthread_key_create(&gGrace.Key, Leave);
}

}  // namespace

Hrz0_Yx__GraceRow* Hrz0_Yx__GraceJoin(void) {
  std::call_once(gGraceOnce, Start);
  for (u32 attempt = 0;; ++attempt) {
    for (u32 i = 0; i < HRZ0_YX_GRACE_ROWS; ++i) {
      u32 free = 0;
      if (__atomic_load_n(&gGrace.Taken[i], __ATOMIC_RELAXED) != 0 ||
          !__atomic_compare_exchange_n(&gGrace.Taken[i], &free, 1u, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
        continue;
      Hrz0_Yx__GraceRow* r = &gGrace.Rows[i];
      r->Fence = gGrace.Fence;
      r->Index = i;
      for (u32 high = __atomic_load_n(&gGrace.High, __ATOMIC_RELAXED); high <= i;)
        if (__atomic_compare_exchange_n(&gGrace.High, &high, i + 1, false, __ATOMIC_RELEASE, __ATOMIC_RELAXED)) break;
      hrz0_yx::tGraceRow = r;
      pthread_setspecific(gGrace.Key, r);
      return r;
    }
    Hrz_Yield__BackOffStep(0, attempt + 1);
  }
}

void Hrz0_Yx__GraceWait(void) {
  std::call_once(gGraceOnce, Start);
  if (gGrace.Fence || Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0)
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
  const u32 high = __atomic_load_n(&gGrace.High, __ATOMIC_ACQUIRE);
  for (u32 i = 0; i < high; ++i) {
    const Hrz0_Yx__GraceRow* r = &gGrace.Rows[i];
    const u64 seq = __atomic_load_n(&r->Seq, __ATOMIC_ACQUIRE);
    if (!(seq & 1)) continue;
    for (u32 attempt = 1; __atomic_load_n(&r->Seq, __ATOMIC_ACQUIRE) == seq; ++attempt)
      Hrz_Yield__BackOffStep(0, attempt);
  }
}
