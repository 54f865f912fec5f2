// The phase broadcast. Workers acknowledge a new phase by raising a counter;
// the admin rescans the brain rows too, since a brain that retired (or whose
// thread could not be made) counts as done. A worker slow to begin is not one
// of those: the start waits for every worker's first acknowledgement. Both
// sides spin a few microseconds before sleeping on a futex, and a wake's
// system call is paid only when someone sleeps: a phase change answered at
// once costs no system call at all.
#include <immintrin.h>
#include <linux/futex.h>
#include <setjmp.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

u32 Hrz0_Yx__SyGry__RetireFloor = 0;

namespace {

constexpr u32 kGateA0 = 0;
constexpr f64 kAckWait = 0.001;
constexpr u64 kAckSpinNs = 50000;
constexpr u64 kPhaseSpinNs = 50000;

// Each on a cache line of its own, away from the phase block the brains read.
// Workers inside the futex wait on the phase word; whether the admin sleeps
// on the acknowledgements.
struct alignas(64) Line {
  u32 Word;
};
Line gPhaseSleepers{}, gAckSleeper{};

u64 Nanoseconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (u64)t.tv_sec * 1000000000u + (u64)t.tv_nsec;
}

// Spins with the pause hint until done() holds or about `ns` have passed;
// the clock is read once every 32 rounds.
template <class Done>
bool SpinFor(u64 ns, Done done) {
  u64 until = 0;
  for (u32 round = 0;; ++round) {
    if (done()) return true;
    if ((round & 31) == 0) {
      const u64 now = Nanoseconds();
      if (!until)
        until = now + ns;
      else if (now >= until)
        return false;
    }
    _mm_pause();
  }
}

// Spins, then sleeps on the acknowledgement counter (woken by each raise,
// or after a millisecond) until done() holds.
template <class Done>
void AcksAwait(Done done) {
  if (SpinFor(kAckSpinNs, done)) return;
  for (;;) {
    const u32 acks = __atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE);
    __atomic_store_n(&gAckSleeper.Word, 1u, __ATOMIC_SEQ_CST);
    const bool finished = done();
    if (!finished) Hrz0_Yx__FutexWait(&SyKi_l.PhaseAcks, acks, kAckWait);
    __atomic_store_n(&gAckSleeper.Word, 0u, __ATOMIC_SEQ_CST);
    if (finished) return;
  }
}

HriKx_v* Row(u32 n) {
  const JxKo__Ti_t* brains = SyKi_l.BrainTable;
  if (!brains || !brains->JxKz_KuTi.Data || n >= brains->JxKz_KuTi.Most) return nullptr;
  return (HriKx_v*)(brains->JxKz_KuTi.Data + (u64)n * brains->JxKz_KuTi.ElementSize);
}

// Every active worker stores its phase seen before it raises the counter, so
// a full count means every one has taken the phase. A brain that retired or
// never started (phase seen 15) raises nothing and counts as done by the row
// scan; the scan still waits for the raises of the rows it saw take the
// phase, or one would land in the next broadcast's count and let it return
// before a worker had taken its phase.
bool Acknowledged(u32 phase) {
  const u32 active = __atomic_load_n(&SyKi_l.ActiveBrains, __ATOMIC_ACQUIRE);
  const u32 acks = __atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE);
  if (acks >= active) return true;
  // The active brains are numbers 2 to active + 1 (retiring ones are the
  // highest); a retired brain's phase seen of 15 must not stand in for them.
  const JxKo__Ti_t* brains = SyKi_l.BrainTable;
  u32 rows = brains ? brains->JxKz_KuTi.Most : 0;
  if (rows > active + 2) rows = active + 2;
  u32 taken = 0, gone = 0;
  for (u32 r = rows; r-- > 2;) {
    const HriKx_v* b = Row(r);
    const u32 seen = (u32)__atomic_load_n(&b->PhaseSeen, __ATOMIC_ACQUIRE);
    // A brain leaving for good stores 15 without raising the counter.
    if (seen == 15)
      ++gone;
    else if (seen == phase)
      ++taken;
  }
  return taken + gone >= active && acks >= taken;
}

}  // namespace

void Hrz0_Yx__FutexWait(u32* word, u32 expected, f64 seconds) {
  timespec t{(time_t)seconds, (long)((seconds - (f64)(time_t)seconds) * 1e9)};
  syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, seconds > 0 ? &t : nullptr, nullptr, 0);
}

void Hrz0_Yx__FutexWake(u32* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 0x7FFFFFFF, nullptr, nullptr, 0); }

void Hrz0_Yx__FutexWakeOne(u32* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0); }

// The sleeper counts and the words they guard pair up through sequentially
// consistent steps: a sleeper counted after the word changed finds it changed
// in the futex call and does not sleep; one counted before is woken.
void Hrz0_Yx__SyGry__Ack(void) {
  __atomic_add_fetch(&SyKi_l.PhaseAcks, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&gAckSleeper.Word, __ATOMIC_SEQ_CST)) Hrz0_Yx__FutexWake(&SyKi_l.PhaseAcks);
}

void Hrz0_Yx__SyGry__PhaseWait(u32 phase, f64 seconds, u32 spin) {
  auto moved = [phase] { return __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != phase; };
  if (spin && SpinFor(kPhaseSpinNs, moved)) return;
  __atomic_add_fetch(&gPhaseSleepers.Word, 1, __ATOMIC_SEQ_CST);
  Hrz0_Yx__FutexWait(&SyKi_l.Phase, phase, seconds);
  __atomic_sub_fetch(&gPhaseSleepers.Word, 1, __ATOMIC_SEQ_CST);
}

// The phase changes under the brain table's gate, whose open brings the
// thread online (Hrz0_Yx.h, Grace); the wait for the workers then goes as
// the caller came. A caller that holds no address it looked up comes
// offline, and must stay so while the workers end their plans: those may
// close packages, and an online admin would pin every byte they retire.
void Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(u32 phase) {
  HriKx_v* admin = Row(1);
  const bool online = Hrz0_Yx__GraceRetirer() != 0;
  __atomic_exchange_n(&SyKi_l.PhaseAcks, 0u, __ATOMIC_ACQ_REL);
  if (phase == 13)
    __atomic_store_n(&Hrz0_Yx__SyGry__RetireFloor, __atomic_load_n(&SyKi_l.ActiveBrains, __ATOMIC_ACQUIRE),
                     __ATOMIC_RELEASE);
  if (admin) Hrz_YxTo__Ya__Gro_Chy(admin, kGateA0, &SyKi_l.BrainTable->Gate);
  __atomic_exchange_n(&SyKi_l.Phase, phase, __ATOMIC_SEQ_CST);
  if (admin) Hrz_YxTo__Yi__Chy(admin, kGateA0);
  if (!online) Hrz0_Yx__GraceOffline();
  if (__atomic_load_n(&gPhaseSleepers.Word, __ATOMIC_SEQ_CST)) Hrz0_Yx__FutexWake(&SyKi_l.Phase);
  Hrz5_Ki__WorkWake();
  AcksAwait([phase] { return Acknowledged(phase); });
}

void Hrz0_Yx__SyGry__AcksClear(void) { __atomic_exchange_n(&SyKi_l.PhaseAcks, 0u, __ATOMIC_ACQ_REL); }

// Every worker stores its phase seen before it raises the counter, so once
// the count is reached each started worker shows the phase, and no raise of
// the first phase is left to land in the next broadcast's count.
void Hrz0_Yx__SyGry__AcksWait(u32 count) {
  AcksAwait([count] { return __atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE) >= count; });
}

void Hrz0_Yx__HriKx_Chx(HriKx_v* ctx) {
  if (ctx && ctx->BrainNumber != 1 && ctx->JumpBuffer) longjmp(*(jmp_buf*)ctx->JumpBuffer, 1);
  if (ctx) Hri1_Sz__HriKx__Yi(ctx);
  fflush(nullptr);
  HriKx_v* runner = ctx && ctx->TopicFrame ? ctx : Row(1);
  if (runner && runner->TopicFrame) Hrx5_Ji__JiWxTra__TxTi__Gru(runner, 5, 8);
  exit(0);
}
