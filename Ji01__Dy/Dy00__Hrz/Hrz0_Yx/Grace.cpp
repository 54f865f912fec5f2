// The rows of the threads that look records up, and the epochs that tell
// when retired memory may go back (Hrz0_Yx.h). A quiet point costs one load
// and one store. The one order that matters is a joining thread's against a
// retiring close: the thread publishes its row, then reads the registry; the
// close unpublishes the package, then raises the epoch, then reads the
// rows. With a full fence between each side's store and load, either the
// thread finds the package gone or the close finds the thread's row, with
// an epoch older than the new one (store-buffering with fences on both
// sides). A thread that reads the registry has a row (GraceOnline), so
// nobody that can hold a retired address is missing from the table.
#include <pthread.h>

#include <mutex>

#include "GateLock.h"
#include "Hrz0_Yx.h"

namespace {

struct GraceTable {
  Hrz0_Yx__GraceRow Rows[HRZ0_YX_GRACE_ROWS];
  u32 Taken[HRZ0_YX_GRACE_ROWS];
  u32 High;    // rows ever handed out: the check looks below it
  u64 Epoch;   // from 1: a row's 0 means nobody is there
  pthread_key_t Key;
};
GraceTable gGrace{{}, {}, 0, 1, {}};
std::once_flag gGraceOnce;

// A thread ending gives its row back: it holds no address any more. A
// lookup in a later destructor of the thread takes a row again.
void Leave(void* row) {
  Hrz0_Yx__GraceRow* r = (Hrz0_Yx__GraceRow*)row;
  hrz0_yx::tGraceRow = nullptr;
  __atomic_store_n(&r->Seen, 0ull, __ATOMIC_RELEASE);
  __atomic_store_n(&gGrace.Taken[r->Index], 0u, __ATOMIC_RELEASE);
}

void Start() { pthread_key_create(&gGrace.Key, Leave); }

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
      r->Index = i;
      for (u32 high = __atomic_load_n(&gGrace.High, __ATOMIC_RELAXED); high <= i;)
        if (__atomic_compare_exchange_n(&gGrace.High, &high, i + 1, false, __ATOMIC_RELEASE, __ATOMIC_RELAXED)) break;
      __atomic_store_n(&r->Seen, __atomic_load_n(&gGrace.Epoch, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
      // The row is seen before any lookup of the thread (the file's top).
      __atomic_thread_fence(__ATOMIC_SEQ_CST);
      hrz0_yx::tGraceRow = r;
      pthread_setspecific(gGrace.Key, r);
      return r;
    }
    Hrz_Yield__BackOffStep(0, attempt + 1);
  }
}

void Hrz0_Yx__GraceQuiet(void) {
  if (Hrz0_Yx__GraceRow* r = hrz0_yx::tGraceRow)
    __atomic_store_n(&r->Seen, __atomic_load_n(&gGrace.Epoch, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
}

u64 Hrz0_Yx__GraceRetire(void) { return __atomic_add_fetch(&gGrace.Epoch, 1, __ATOMIC_SEQ_CST); }

u32 Hrz0_Yx__GracePassed(u64 epoch) {
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
  const u32 high = __atomic_load_n(&gGrace.High, __ATOMIC_ACQUIRE);
  for (u32 i = 0; i < high; ++i) {
    const u64 seen = __atomic_load_n(&gGrace.Rows[i].Seen, __ATOMIC_ACQUIRE);
    if (seen != 0 && seen < epoch) return 0;
  }
  return 1;
}
