// The rows of the threads that look records up, and the epochs that tell
// when retired memory may go back (Hrz0_Yx.h). A quiet point costs one load
// and one store; so does going offline.
//
// The one order that matters is a thread coming online against a retiring
// close: the thread shows an epoch in its row, then reads the registry; the
// close unpublishes the package, then raises the epoch, then (or whoever
// gives back after it) reads the rows. Both sides take the epoch with a
// read-modify-write, so the two are ordered one way or the other, as every
// such step on one word is: when the thread's came first, its row is seen
// with an epoch older than the new one; when the close's came first, the
// thread finds the package gone. Plain acquire and release on one word, which
// the thread sanitizer follows (a fence between a store and a load would say
// the same to the processor, but not to the sanitizer). A thread that reads
// the registry is online (hrz0_yx::GraceOnline), so nobody that can hold a
// retired address is missing from the table.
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

// The thread's row while it waits offline: it comes back to it.
[[gnu::tls_model("initial-exec")]] thread_local Hrz0_Yx__GraceRow* tOffline;

// A thread ending gives its row back: it holds no address any more. A
// lookup in a later destructor of the thread takes a row again.
void Leave(void* row) {
  Hrz0_Yx__GraceRow* r = (Hrz0_Yx__GraceRow*)row;
  hrz0_yx::tGraceRow = nullptr;
  tOffline = nullptr;
  __atomic_store_n(&r->Seen, 0ull, __ATOMIC_RELEASE);
  __atomic_store_n(&gGrace.Taken[r->Index], 0u, __ATOMIC_RELEASE);
}

void Start() { pthread_key_create(&gGrace.Key, Leave); }

// The row shows an epoch before any lookup of the thread (the file's top).
Hrz0_Yx__GraceRow* Online(Hrz0_Yx__GraceRow* r) {
  __atomic_store_n(&r->Seen, __atomic_load_n(&gGrace.Epoch, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
  __atomic_fetch_add(&gGrace.Epoch, 0, __ATOMIC_SEQ_CST);
  hrz0_yx::tGraceRow = r;
  return r;
}

}  // namespace

Hrz0_Yx__GraceRow* Hrz0_Yx__GraceJoin(void) {
  if (Hrz0_Yx__GraceRow* r = hrz0_yx::tGraceRow) return r;
  if (Hrz0_Yx__GraceRow* r = tOffline) {
    tOffline = nullptr;
    return Online(r);
  }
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
      pthread_setspecific(gGrace.Key, r);
      return Online(r);
    }
    Hrz_Yield__BackOffStep(0, attempt + 1);
  }
}

void Hrz0_Yx__GraceQuiet(void) {
  if (Hrz0_Yx__GraceRow* r = hrz0_yx::tGraceRow)
    __atomic_store_n(&r->Seen, __atomic_load_n(&gGrace.Epoch, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
}

// The release store: what the thread read before it happens before the
// giving back that finds the row offline.
void Hrz0_Yx__GraceOffline(void) {
  Hrz0_Yx__GraceRow* r = hrz0_yx::tGraceRow;
  if (!r) return;
  hrz0_yx::tGraceRow = nullptr;
  tOffline = r;
  __atomic_store_n(&r->Seen, 0ull, __ATOMIC_RELEASE);
}

void Hrz0_Yx__GraceOnline(void) {
  if (tOffline) Hrz0_Yx__GraceJoin();
}

u64 Hrz0_Yx__GraceRetire(void) { return __atomic_add_fetch(&gGrace.Epoch, 1, __ATOMIC_SEQ_CST); }

u32 Hrz0_Yx__GraceRetirer(void) {
  const Hrz0_Yx__GraceRow* r = hrz0_yx::tGraceRow;
  return r ? r->Index + 1 : 0;
}

u32 Hrz0_Yx__GracePassedExcept(u64 epoch, u32 retirer) {
  const u32 high = __atomic_load_n(&gGrace.High, __ATOMIC_ACQUIRE);
  for (u32 i = 0; i < high; ++i) {
    if (i + 1 == retirer) continue;
    const u64 seen = __atomic_load_n(&gGrace.Rows[i].Seen, __ATOMIC_ACQUIRE);
    if (seen != 0 && seen < epoch) return 0;
  }
  return 1;
}

u32 Hrz0_Yx__GracePassed(u64 epoch) { return Hrz0_Yx__GracePassedExcept(epoch, 0); }
