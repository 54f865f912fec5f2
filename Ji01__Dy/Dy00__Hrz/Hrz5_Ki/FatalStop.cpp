// The fatal stop with an exit level. Only one stop above level 9 runs; a
// brain that arrives while it runs waits for the process to end rather than
// exit with 0 under it.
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
}  // namespace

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
