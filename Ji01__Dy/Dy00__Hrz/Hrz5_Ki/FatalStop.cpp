// The fatal stop with an exit level. Only one stop above level 9 runs; a
// brain that arrives while it runs waits for the process to end rather than
// exit with 0 under it. The launch close is held the same way: two threads
// closing the log, the network library and the lock at once fault in them.
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

namespace {
constexpr u32 kGateA0 = 0;

[[noreturn]] void WaitForTheEnd() {
  for (;;) pause();
}

u32 gStopHeld = 0;     // 1 once a thread holds the shut-down
u32 gStopKnown = 0;    // 1 once gStopThread names it
pthread_t gStopThread;
}  // namespace

void (*Hrz5_Ki__StopHeldElsewhere)(void) = nullptr;

u32 Hrz5_Ki__StopHold(void) {
  u32 none = 0;
  if (__atomic_compare_exchange_n(&gStopHeld, &none, 1u, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    gStopThread = pthread_self();
    __atomic_store_n(&gStopKnown, 1u, __ATOMIC_RELEASE);
    return 1;
  }
  while (!__atomic_load_n(&gStopKnown, __ATOMIC_ACQUIRE)) sched_yield();
  if (pthread_equal(gStopThread, pthread_self())) return 0;
  if (Hrz5_Ki__StopHeldElsewhere) Hrz5_Ki__StopHeldElsewhere();
  WaitForTheEnd();
}

void Hrz5_Ki__BriDz__Yi(HriKx_v* ctx, u32, u32 level, const char* message) {
  YxToGate* gate = SyKi_l.BrainTable ? &SyKi_l.BrainTable->Gate : nullptr;
  if (gate) Hrz_YxTo__Ya__Gro_Chy(ctx, kGateA0, gate);
  const u32 running = __atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE);
  if (running > 9) {
    if (gate) Hrz_YxTo__Yi__Chy(ctx, kGateA0);
    WaitForTheEnd();
  }
  if (level <= 8) {
    if (gate) Hrz_YxTo__Yi__Chy(ctx, kGateA0);
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 8);
    Hrz0_Yx__HriKx_Chx(ctx);
    return;
  }
  __atomic_exchange_n(&SyKi_l.ExitLevel, level, __ATOMIC_ACQ_REL);
  if (gate) Hrz_YxTo__Yi__Chy(ctx, kGateA0);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 8);
  if (SyKi_l.ErrorBoxFlag && SyKi_l.MoDz)
    SyKi_l.MoDz->Notify(ctx, 7, "Orvanta ERROR: Please Read!", message, nullptr);
  fflush(nullptr);
  Hre5_Kwy__ConsoleEnd();  // _exit runs no exit handlers
  _exit(255);
}
