// The host update pulse: a plan of the scheduled queue that runs every
// sixtieth of a second from its own start. Each table is held in its fixed
// gate slot, one at a time.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz3_By.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kGateA0 = 0, kGateA2 = 2, kGateC1 = 9;
constexpr u32 kProfileType = 122;
constexpr f64 kDelayLimit = 10.0;

// Pushes a reference to a profile row and makes it current.
void CurrentProfile(HriKx_v* ctx, VxGi__GiHa_t* row) {
  ctx->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, kProfileType, row);
}

VxGi__GiHa_t* ProfileRow(HriKx_v* ctx, JxKo__Ti_t* table, u32 row) {
  return (VxGi__GiHa_t*)KuTi__TiYy__Frz_p(ctx, &table->JxKz_KuTi, HRI1_PROFILES, 7, row, 1);
}

}  // namespace

u64 JiWx__SyTz0__Hrz__Hrz3_By__YzHa__Ye(HriKx_v* ctx) {
  f32 delay = 0;
  bool opened = false;
  if (JxKo__Ti_t* profiles = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, kGateA0, 1, HRI1_PROFILES, 0)) {
    if (VxGi__GiHa_t* host = ProfileRow(ctx, profiles, 0)) {
      CurrentProfile(ctx, host);
      Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 1, 4);
      Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 1, 2);
      Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 1, 3);
      host->Load = 1.0f;
      delay = (f32)host->LastDuration;
    }
    Hrz_YxTo__Yi__Chy(ctx, kGateA0);
    opened = true;
  }
  if (JxKo__Ti_t* profiles = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, kGateA0, 1, HRI1_PROFILES, 0)) {
    if (VxGi__GiHa_t* admin = ProfileRow(ctx, profiles, 1)) {
      CurrentProfile(ctx, admin);
      Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 1, 2);
    }
    Hrz_YxTo__Yi__Chy(ctx, kGateA0);
    opened = true;
  }
  if (opened && delay > kDelayLimit) ORV_LOG(ctx, 29, "App Delayed %0.1f seconds since last update pulse", delay);

  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, kGateC1, 1, HRZ5_HOST_BOXES, 3)) {
    if (boxes->ItemType) {
      if (Hrz4_Bu__Yz_t* host = (Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 1)) {
        host->Time = SyKi_l.MoDz->Now();
        host->TotalTime = host->Time - host->StartMark;
        host->ActiveTime = SyKi_l.MoDz->SinceStart();
        host->Remaining = host->EndMark - host->Time;
      }
    }
    Hrz_YxTo__Yi__Chy(ctx, kGateC1);
  }

  // Block stamps compare against the tick; after a wrap every pool's chunks
  // are stamped again so none looks ancient.
  if (__atomic_add_fetch(&SyKi_l.Tick, 1, __ATOMIC_ACQ_REL) <= 2) {
    __atomic_exchange_n(&SyKi_l.Tick, 3u, __ATOMIC_ACQ_REL);
    const JxKo__Ti_t* registry = SyKi_l.PoolRegistry;
    for (u32 p = registry ? registry->JxKz_KuTi.Most : 0; p-- > 1;) {
      Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(p);
      if (!pool) continue;
      Hrz_YxTo__Ya__Gro_Chy(ctx, kGateA2, &pool->Gate);
      Hrx6_Ku__BreKo__Pulse__BriYu(ctx, pool);
      Hrz_YxTo__Yi__Chy(ctx, kGateA2);
    }
  }

  ctx->WorkPlan->Flags &= ~3u;
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 1, 5, 1, 0, -HRZ5_PULSE_PERIOD, 1);
  return 0;
}
