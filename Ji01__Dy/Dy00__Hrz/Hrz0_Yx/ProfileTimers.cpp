// The work-profile timers: (1,1) begin a profile, (1,2) end it, (1,3) begin
// and (1,4) end one measurement, each on the profile the current slot holds.
// The pulse ends a measurement it began one run earlier, so the last duration
// of the host's profile is the time between two pulses.
#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

#include <string.h>

namespace {

VxGi__GiHa_t* CurrentProfile(HriKx_v* ctx) {
  return (VxGi__GiHa_t*)Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Data;
}

}  // namespace

u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYu(HriKx_v* ctx) {
  VxGi__GiHa_t* p = CurrentProfile(ctx);
  if (!p) return 0;
  memset(p, 0, sizeof *p);
  p->ProfileStart = SyKi_l.MoDz->SinceStart();
  return 0;
}

// A profile that measured nothing keeps an average of 0 rather than 0 / 0.
u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYe(HriKx_v* ctx) {
  VxGi__GiHa_t* p = CurrentProfile(ctx);
  if (!p) return 0;
  p->Average = p->Count ? p->Total / p->Count : 0.0;
  p->Elapsed = SyKi_l.MoDz->SinceStart() - p->ProfileStart;
  const f32 rate = p->Elapsed != 0 ? 1.0f / (f32)p->Elapsed : 0.0f;
  p->Load = (f32)(rate * p->Total * SyKi_l.ProfileRate);
  return 0;
}

u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__MzYe__Ya(HriKx_v* ctx) {
  VxGi__GiHa_t* p = CurrentProfile(ctx);
  if (p) p->MeasureStart = SyKi_l.MoDz->Monotonic();
  return 0;
}

u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__MzYe__Yi(HriKx_v* ctx) {
  VxGi__GiHa_t* p = CurrentProfile(ctx);
  if (!p) return 0;
  p->Count++;
  p->LastDuration = SyKi_l.MoDz->Monotonic() - p->MeasureStart;
  p->Total += p->LastDuration;
  return 0;
}
