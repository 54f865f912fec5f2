// The phase broadcast. Workers acknowledge a new phase by raising a counter;
// the admin sleeps on that counter rather than spinning, and rescans the
// brain rows, since a brain that retired or never started counts as done.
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

HriKx_v* Row(u32 n) {
  const JxKo__Ti_t* brains = SyKi_l.BrainTable;
  if (!brains || !brains->JxKz_KuTi.Data || n >= brains->JxKz_KuTi.Most) return nullptr;
  return (HriKx_v*)(brains->JxKz_KuTi.Data + (u64)n * brains->JxKz_KuTi.ElementSize);
}

bool Acknowledged(u32 phase) {
  const u32 active = __atomic_load_n(&SyKi_l.ActiveBrains, __ATOMIC_ACQUIRE);
  if (__atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE) >= active) return true;
  const JxKo__Ti_t* brains = SyKi_l.BrainTable;
  u32 done = 0;
  for (u32 r = brains ? brains->JxKz_KuTi.Most : 0; r-- > 2;) {
    const HriKx_v* b = Row(r);
    const u32 seen = (u32)__atomic_load_n(&b->PhaseSeen, __ATOMIC_ACQUIRE);
    if (seen == phase || seen == 15) ++done;
    if (done >= active) return true;
  }
  return false;
}

}  // namespace

void Hrz0_Yx__FutexWait(u32* word, u32 expected, f64 seconds) {
  timespec t{(time_t)seconds, (long)((seconds - (f64)(time_t)seconds) * 1e9)};
  syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, seconds > 0 ? &t : nullptr, nullptr, 0);
}

void Hrz0_Yx__FutexWake(u32* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 0x7FFFFFFF, nullptr, nullptr, 0); }

void Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(u32 phase) {
  HriKx_v* admin = Row(1);
  __atomic_exchange_n(&SyKi_l.PhaseAcks, 0u, __ATOMIC_ACQ_REL);
  if (phase == 13)
    __atomic_store_n(&Hrz0_Yx__SyGry__RetireFloor, __atomic_load_n(&SyKi_l.ActiveBrains, __ATOMIC_ACQUIRE),
                     __ATOMIC_RELEASE);
  if (admin) Hrz_YxTo__Ya__Gro_Chy(admin, kGateA0, &SyKi_l.BrainTable->Gate);
  __atomic_exchange_n(&SyKi_l.Phase, phase, __ATOMIC_ACQ_REL);
  if (admin) Hrz_YxTo__Yi__Chy(admin, kGateA0);
  Hrz0_Yx__FutexWake(&SyKi_l.Phase);
  Hrz5_Ki__WorkWake();
  for (;;) {
    const u32 acks = __atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE);
    if (Acknowledged(phase)) return;
    Hrz0_Yx__FutexWait(&SyKi_l.PhaseAcks, acks, kAckWait);
  }
}

void Hrz0_Yx__HriKx_Chx(HriKx_v* ctx) {
  if (ctx && ctx->BrainNumber != 1 && ctx->JumpBuffer) longjmp(*(jmp_buf*)ctx->JumpBuffer, 1);
  if (ctx) Hri1_Sz__HriKx__Yi(ctx);
  fflush(nullptr);
  HriKx_v* runner = ctx && ctx->TopicFrame ? ctx : Row(1);
  if (runner && runner->TopicFrame) Hrx5_Ji__JiWxTra__TxTi__Gru(runner, 5, 8);
  exit(0);
}
