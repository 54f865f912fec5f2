// Worker brain threads. A worker acknowledges each new phase once and then
// acts on it. Phases in which it has nothing to do (naps, pauses, the phases
// that only spin, phase 5 with no plan due) sleep on a futex: on the phase
// word, or on the queues' change counter, one worker at a time with a short
// limit, so a scheduled plan coming due is still met within a couple of
// milliseconds. Right after
// a phase change a worker spins briefly before it sleeps: broadcasts often
// come in runs, and the next one is then met without a wake. A worker visits
// the idle queue at most once a pulse period: idle plans re-add themselves
// (the pool upkeep does), and taking them back to back would keep a core busy
// with a runtime that has nothing to do.
#include <pthread.h>
#include <sched.h>
#include <setjmp.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz3_By.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace {

constexpr u32 kGateA0 = 0;
constexpr u64 kMinStack = 1u << 20;
constexpr f64 kPhaseWait = 0.05;
constexpr u32 kNapMask = 255000;

void RunOnFirstFrame(HriKx_v* b, u32 slot, u32 row, u32 column) {
  JzNz__Ti_t* first = b->TopicFrame - (b->Mind ? b->Mind->Depth - 1 : 0);
  first->CurrentSlot = (u16)slot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(b, row, column);
}

void Nap(u32 brain) {
  const long ns = (long)(brain & kNapMask);
  if (ns) {
    timespec t{0, ns};
    nanosleep(&t, nullptr);
  }
}

// The waits of the loop come after its quiet point or after a plan ran to
// its end: the brain holds no address it looked up, and is offline while it
// waits, so that what closes retire meanwhile does not wait for it
// (Hrz0_Yx.h, Grace).
template <class Wait>
void Offline(Wait wait) {
  Hrz0_Yx__GraceOffline();
  wait();
  Hrz0_Yx__GraceOnline();
}

void SleepWhilePhase(u32 phase, bool fresh) {
  Offline([&] { Hrz0_Yx__SyGry__PhaseWait(phase, kPhaseWait, fresh); });
}

[[noreturn]] void Retire(HriKx_v* b) {
  Hrz_YxTo__Ya__Gro_Chy(b, kGateA0, &SyKi_l.BrainTable->Gate);
  const u32 floor = __atomic_load_n(&Hrz0_Yx__SyGry__RetireFloor, __ATOMIC_ACQUIRE);
  if (__atomic_load_n(&SyKi_l.ActiveBrains, __ATOMIC_ACQUIRE) > floor)
    __atomic_sub_fetch(&SyKi_l.ActiveBrains, 1, __ATOMIC_ACQ_REL);
  Hrz_YxTo__Yi__Chy(b, kGateA0);
  __atomic_store_n(&b->PhaseSeen, 15, __ATOMIC_RELEASE);
  Hri1_Sz__HriKx__Yi(b);
  Hrz0_Yx__FutexWake(&SyKi_l.PhaseAcks);
  pthread_exit(nullptr);
}

u32 ProcessorCount(HriKx_v* b) {
  // Without the system store (package 1 not loaded) there is no Processors
  // row, and asking for one would load the package; the machine's own count
  // stands in, so the workers still spread over CPUs 0, 1, 2 rather than
  // sharing CPU 0.
  const TxKu__Header* system = Hrx2_Tz__TxKu_p(1);
  const u8* row = system && KuTi_Data(&system->Collections) ? (const u8*)Jx_Te__JxKz_p(b, HRZ5_PROCESSORS_TABLE, 0, 0)
                                                     : nullptr;
  u32 p = 0;
  if (row) memcpy(&p, row + HRZ5_PROCESSORS_COUNT_AT, 4);
  if (!row) {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    p = online > 0 ? (u32)online : 1;
  }
  return p ? p : 1;
}

// One round of phase-5 work: 0 when nothing ran, 1 for a priority or
// scheduled plan, 2 for an idle plan (taken only when `idle` allows).
u32 Work(HriKx_v* b, bool idle) {
  if (__atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) > 9) return 0;
  // Between two plans the brain holds no address it looked up: what closes
  // retired may go back (Hrz0_Yx.h, Grace).
  Hrx2_Tz__QuietPoint(b);
  Hri1_Sz__HriKx__JzKo__ChyStz(b);
  // A status is the result of the plan that set it, for that plan's caller;
  // carried into the next round it would fail that plan's first add.
  b->Status = 0;
  Hrx2_Tz__TxKu__DamageForgetHere();
  b->WorkPlan->StartTime = SyKi_l.MoDz->SinceStart();
  if (Hrz5_Ki__WzTra_y(b, HRZ5_QUEUE_PRIORITY)) return 1;
  b->WorkPlan->StartTime = SyKi_l.MoDz->SinceStart();
  if (void* cursor = Hri1_Sz__JzSpy_p(b, HRZ5_QUEUE_SCHEDULED)->Data) *(u16*)cursor = 3;
  if (Hrz5_Ki__WzTra_y(b, HRZ5_QUEUE_SCHEDULED)) return 1;
  // Nothing was due at the moment the take compared against.
  Hrz5_Ki__DueNone(b->WorkPlan->StartTime);
  if (!(b->BrainNumber & 1) || !idle) return 0;
  if (Hrz5_Ki__WzTra_y(b, HRZ5_QUEUE_IDLE)) return 2;
  __builtin_ia32_pause();
  return 0;
}

}  // namespace

u32 Hrz3_By__THREAD_Work_y(HriKx_v* b) { return Work(b, true) != 0; }

void* Hrz3_By__THREAD_Fe(void* arg) {
  HriKx_v* b = (HriKx_v*)arg;
  pthread_setcanceltype(PTHREAD_CANCEL_DEFERRED, nullptr);
  Hrz5_Ki__FaultStackEnsure();  // a brain's fault is reported even from a stack overflow
  RunOnFirstFrame(b, 1, 1, 1);
  jmp_buf retire;
  b->JumpBuffer = &retire;
  if (setjmp(retire)) Retire(b);
  f64 idle_after = 0;  // seconds since start of this brain's next idle visit
  for (;;) {
    Hrx2_Tz__QuietPoint(b);
    const u32 phase = __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE);
    // The phase seen is stored before the counter is raised: a broadcast
    // that counts this worker finds its phase seen stored.
    const bool fresh = phase != (u32)b->PhaseSeen;
    if (fresh) {
      __atomic_store_n(&b->PhaseSeen, (i32)phase, __ATOMIC_RELEASE);
      Hrz0_Yx__SyGry__Ack();
    }
    switch (phase) {
      case 0:
      case 15:
        b->JumpBuffer = nullptr;
        return nullptr;
      case 5: {
        const u32 seen = Hrz5_Ki__WorkSeen();
        const f64 now = SyKi_l.MoDz->SinceStart();
        const u32 ran = Work(b, now >= idle_after);
        if (ran == 2) idle_after = now + HRZ5_PULSE_PERIOD;
        if (!ran && __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 5)
          Offline([&] { Hrz5_Ki__WorkIdle(seen, kPhaseWait); });
        break;
      }
      case 8:
      case 12:
        Offline([&] { Nap(b->BrainNumber); });
        SleepWhilePhase(phase, fresh);
        break;
      case 9:
        RunOnFirstFrame(b, 1, 1, 1);
        SleepWhilePhase(phase, fresh);
        break;
      case 13:
        if (b->BrainNumber - 2 >= __atomic_load_n(&Hrz0_Yx__SyGry__RetireFloor, __ATOMIC_ACQUIRE)) Retire(b);
        SleepWhilePhase(phase, fresh);
        break;
      default:
        SleepWhilePhase(phase, fresh);
        break;
    }
  }
}

u32 Hrz3_By__THREAD_Chz_Yz_wq(HriKx_v* b) {
  const u32 p = ProcessorCount(b);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  size_t stack = 0;
  pthread_attr_getstacksize(&attr, &stack);
  if (stack < kMinStack) pthread_attr_setstacksize(&attr, kMinStack);
  const int rc = pthread_create(&b->Thread, &attr, Hrz3_By__THREAD_Fe, b);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    b->Thread = 0;
    return 10;
  }
  const u32 c = (b->BrainNumber - 2) % p;
  if (c < 1024) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(c, &set);
    if (pthread_setaffinity_np(b->Thread, sizeof set, &set) != 0)
      ORV_LOG(b, 28, "Admin Brain couldn't set Thread #%d Affinity #%d to optimize cache coherency",
              (int)(b->BrainNumber - 2), (int)c);
  }
  Hro__HriKx_Ya(b);
  return 0;
}

u32 Hrz3_By__THREAD_Halt_Yz_wq(HriKx_v* b) {
  if (b->Thread) pthread_cancel(b->Thread);
  ORV_FATAL(b, 31, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", "Hrz3_By__THREAD_Halt_Yz_wq",
            "Hrz3_By__Tra01__KoNoDz__THREAD", 450);
  return 9;
}

u32 Hrz3_By__THREAD_Chx_Yz_wq(HriKx_v* b) {
  if (b->Thread) pthread_join(b->Thread, nullptr);
  b->Thread = 0;
  Hro__HriKx_Yi(b);
  Hri1_Sz__HriKx__Yi(b);
  return 0;
}
