// The two lock loops of a gate, for the opens of a record by identifier (the
// opens of a gate word have loops of their own, Gates.cpp). `find` gives the
// gate's address again after every wait: a record's item block may move
// while its gate is waited for. A null address gives up. Between a lookup
// and the step on the gate it found, the address is bare: a close retires
// a package's memory rather than giving it back (Hrz0_Yx.h, Grace), so the
// address stays good until this thread's next quiet point.
#pragma once

#include <immintrin.h>

#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

namespace hrz0_yx {

constexpr u32 kShutdownPhase = 15;

inline bool ShuttingDown() { return __atomic_load_n(&SyKi_l.Phase, __ATOMIC_RELAXED) == kShutdownPhase; }

// Sequentially consistent so that a writer's look at the reader count comes
// after its take of the guard in the one order all brains see (the reader's
// entry below depends on it; on x86 it is the same locked instruction).
inline bool TryGuard(YxToGate* g, u32 brain) {
  u32 expected = 0;
  return __atomic_compare_exchange_n(&g->Guard, &expected, brain, false, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED);
}

// The writer's look at the reader count while it holds the guard.
inline bool NoReaders(const YxToGate* g) { return __atomic_load_n(&g->Readers, __ATOMIC_SEQ_CST) == 0; }

// The thread's row in the grace table (Hrz0_Yx.h, Grace).
[[gnu::tls_model("initial-exec")]] inline thread_local Hrz0_Yx__GraceRow* tGraceRow;

// Whoever may look records up is online from then on: a row the first time,
// back online after an offline wait.
inline void GraceOnline() {
  if (!tGraceRow) [[unlikely]]
    Hrz0_Yx__GraceJoin();
}

// The package registry, where every lookup of a package's records starts:
// its reader is online from then on.
inline JxKo__Ti_t* PackageRegistry() {
  GraceOnline();
  return SyKi_l.PackageRegistry;
}

// Taking the guard never gives up; `attempt` carries on across the waits of
// one open so that the back-off grows with them.
// `g` is the gate found first, or null to look it up.
template <class Find>
inline YxToGate* TakeGuard(Find find, u32 brain, u32* attempt, YxToGate* g = nullptr) {
  if (!g) g = find();
  if (!g) return nullptr;
  __builtin_prefetch(g, 1);
  if (__atomic_load_n(&g->Guard, __ATOMIC_RELAXED) != 0) _mm_pause();
  while (!TryGuard(g, brain)) {
    Hrz_Yield__BackOffStep(brain, ++*attempt);
    if (!(g = find())) return nullptr;
  }
  return g;
}

// Inside the lock loops the caller holds the guard, so the compare-and-swap
// back to 0 always succeeds: a release store does the same without the
// locked instruction.
inline void ReleaseGuard(YxToGate* g, u32 brain) { __atomic_store_n(&g->Guard, 0u, __ATOMIC_RELEASE); }

// The exclusive close: nothing happens when the brain does not hold it. Only
// the holder ever writes its own number into the guard or takes it out, so
// while the guard reads as this brain it stays so: a look and a release store
// do what a compare-and-swap would, without the locked instruction. (Brain
// number 0 would match a free guard that another brain may take meanwhile:
// it keeps the compare-and-swap.)
inline void ReleaseGuardIfHeld(YxToGate* g, u32 brain) {
  if (__builtin_expect(brain != 0, 1)) {
    if (__atomic_load_n(&g->Guard, __ATOMIC_RELAXED) == brain) __atomic_store_n(&g->Guard, 0u, __ATOMIC_RELEASE);
    return;
  }
  u32 expected = brain;
  __atomic_compare_exchange_n(&g->Guard, &expected, 0u, false, __ATOMIC_RELEASE, __ATOMIC_RELAXED);
}

// A waiting writer's count taken back, never below 0. After a wait the gate
// found again may not be the one the count was raised on: a move carries the
// count with the record, but a close and a fresh open of the package give the
// record a new gate without it. One too few lets a reader in before the
// waiting writer (the guard and the reader count still keep them apart); one
// too many would shut every later reader out for good.
inline void TakeBackWriter(YxToGate* g) {
  u16 n = __atomic_load_n(&g->WritersWaiting, __ATOMIC_RELAXED);
  while (n != 0 &&
         !__atomic_compare_exchange_n(&g->WritersWaiting, &n, (u16)(n - 1), true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
  }
}

// Exclusive hold: the guard stays with the holder. A waiting writer raises
// the writers-waiting count so that no new reader enters, and takes it back
// when it enters or gives up (a count left raised would shut out every later
// reader).
template <class Find>
inline YxToGate* LockExclusive(Find find, u32 brain) {
  u32 attempt = 0;
  GraceOnline();
  YxToGate* g = TakeGuard(find, brain, &attempt);
  if (!g) return nullptr;
  if (NoReaders(g)) return g;
  __atomic_add_fetch(&g->WritersWaiting, 1, __ATOMIC_RELAXED);
  for (;;) {
    ReleaseGuard(g, brain);
    Hrz_Yield__BackOffStep(brain, ++attempt);
    if (ShuttingDown()) {
      if ((g = find())) TakeBackWriter(g);
      return nullptr;
    }
    if (!(g = TakeGuard(find, brain, &attempt))) return nullptr;
    if (NoReaders(g)) {
      TakeBackWriter(g);
      return g;
    }
  }
}

// A reader's entry without the guard: it raises the count first and then
// looks at the guard and the waiting writers. Both the raise and a writer's
// take of the guard come before that side's look in the one order all brains
// see, so either the reader sees the guard taken or the writer sees the
// reader counted (and waits for it). Seeing a holder or a waiting writer, the
// reader takes its count back and goes the guarded way. One locked
// instruction instead of the guard's take, the raise and the guard's release.
inline bool EnterUnguarded(YxToGate* g) {
  __atomic_add_fetch(&g->Readers, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&g->Guard, __ATOMIC_SEQ_CST) == 0 && __atomic_load_n(&g->WritersWaiting, __ATOMIC_SEQ_CST) == 0)
    [[likely]]
    return true;
  __atomic_sub_fetch(&g->Readers, 1, __ATOMIC_RELEASE);
  return false;
}

// Shared hold: the guard only while the reader count changes; no entry while
// a writer waits.
template <class Find>
inline YxToGate* LockShared(Find find, u32 brain) {
  u32 attempt = 0;
  GraceOnline();
  YxToGate* g = find();
  if (!g) return nullptr;
  if (EnterUnguarded(g)) return g;
  g = TakeGuard(find, brain, &attempt, g);
  if (!g) return nullptr;
  while (__atomic_load_n(&g->WritersWaiting, __ATOMIC_ACQUIRE) != 0) {
    ReleaseGuard(g, brain);
    Hrz_Yield__BackOffStep(brain, ++attempt);
    if (ShuttingDown()) return nullptr;
    if (!(g = TakeGuard(find, brain, &attempt))) return nullptr;
  }
  __atomic_add_fetch(&g->Readers, 1, __ATOMIC_RELAXED);
  ReleaseGuard(g, brain);
  return g;
}

}  // namespace hrz0_yx
