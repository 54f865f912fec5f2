// The pool maintenance plans. Expiry frees memory, so it runs when memory is
// short: a pool with no usable bytes or with less than 0.4 of them free. A
// pool that is nearly empty keeps its old chunks; they cost nothing there.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "PoolGates.h"

#include <string.h>

namespace {

// Pool upkeep runs as one plan here, and a second plan only queues follow-up work on a stored
// period. Upkeep takes the pools one at a time between gate open and gate close: the two
// conditional passes come first, then merge and refit. Used and usable bytes are summed on the way
// and written into a processors table row before the next idle-queue entry is made.
constexpr u32 kGateA2 = 2;
constexpr u32 kTickMargin = 64;
constexpr f64 kShortShare = 0.4;

}  // namespace

u32 Hrx6_Ku__BreKo__Expire_yes(const Hrx6_Ku__BreKo* pool) {
  const u32 usable = pool->Usable;
  const u32 free_bytes = pool->ListBytes[HRX6_TIHO];
  // The zero test is needed because 0 < 0 would be false. With 1000 usable bytes, 399 free is
  // short and 400 is not.
  return usable == 0 || (f64)free_bytes < kShortShare * usable;
}

u64 JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyHu(HriKx_v* ctx) {
  const u32 tick = __atomic_load_n(&SyKi_l.Tick, __ATOMIC_ACQUIRE);
  const JxKo__Ti_t* registry = SyKi_l.PoolRegistry;
  if (tick > kTickMargin && registry) {
    // The guard above keeps this from wrapping: tick 65 gives cut 1, while tick 64 skips the whole
    // pass.
    const u32 cut = tick - kTickMargin;
    u64 used = 0, usable = 0;
    // Walks Most - 1 down to 1, so index 0 is never visited; Most of 0 or 1 visits nothing.
    for (u32 p = registry->JxKz_KuTi.Most; p-- > 1;) {
      Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(p);
      if (!pool) continue;
      Hrx6_Ku__PoolGateOpen(ctx, pool);
      if (Hrx6_Ku__BreKo__Eval_Pak__yes(ctx, pool)) Hrx6_Ku__BreKo__Pak__Cmp_Stor__ChyNu_To_SpoCho(ctx, pool, cut);
      if (Hrx6_Ku__BreKo__Expire_yes(pool)) Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(ctx, pool, cut);
      Hrx6_Ku__BreKo__Pak__TiHo_Adj__Merge(ctx, pool);
      Hrx6_Ku__BreKo__Pak__Refit(ctx, pool);
      // Read after merge and refit but before the gate closes, so the sums reflect this pass.
      used += pool->Usable - pool->ListBytes[HRX6_TIHO];
      usable += pool->Usable;
      Hrx6_Ku__PoolGateClose(ctx, pool);
    }
    if (JxKo__Ti_t* cpus = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, kGateA2, 1, HRZ5_PROCESSORS_TABLE, 3)) {
      if (cpus->ItemType) {
        if (u8* row = (u8*)KuTi__TiYy__Frz_p(ctx, &cpus->JxKz_KuTi, HRZ5_PROCESSORS_TABLE, 7, 0, 1)) {
          memcpy(row + HRZ5_PROCESSORS_POOLS_AT, &used, 8);
          memcpy(row + HRZ5_PROCESSORS_POOLS_AT + 8, &usable, 8);
        }
      }
      Hrz_YxTo__Yi__Chy(ctx, kGateA2);
    }
  }
  ctx->WorkPlan->Flags &= ~3u;
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_IDLE, 2, 66, 1, 0, 0.0, 1);
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyBre(HriKx_v* ctx) {
  static u64 said = 0;
  // A period of zero leaves the flags alone and queues nothing.
  if (const f64 period = Hrz5_Ki__StoredPeriod(ctx, 2, 67, &said)) {
    ctx->WorkPlan->Flags &= ~3u;
    Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 2, 67, 1, 0, -period, 1);
  }
  return 0;
}
