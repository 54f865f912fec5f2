// The time-obtain pulse and the family's empty operations. The pulse adds its
// next run from the time it read, not from when the add happens, so its
// period does not drift by the add's own cost.
#include "Hri1_Sz.h"
#include "Hru5_Smz.h"
#include "Hrz5_Ki.h"

u64 JiWx__SyTz6__Hru__Hru5_Smz__HraKaGry__YxYy(HriKx_v* ctx) {
  const f64 now = SyKi_l.MoDz->SinceStart();
  if (ctx->WorkPlan) ctx->WorkPlan->Flags &= ~3u;
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 7, 13, 1, 0, now + HRU5_PULSE_PERIOD, 0);
  return 0;
}

u64 JiWx__SyTz6__Hru__Hru5_Smz__MxPe__Cha(HriKx_v*) { return 0; }
u64 JiWx__SyTz6__Hru__Hru5_Smz__MxPe__Chi(HriKx_v*) { return 0; }
u64 JiWx__SyTz6__Hru__Hru5_Smz__MxPe__HriKu__Yy(HriKx_v*) { return 0; }
u64 JiWx__SyTz6__Hru__Hru5_Smz__Sy__MoJiDru__MoYx_SuTe(HriKx_v*) { return 0; }
u64 JiWx__SyTz6__Hru__Hru5_Smz__Sy__MoJiDru__MoKwi(HriKx_v*) { return 0; }
void Hru5_Smz__Sy__Sync(void) {}

// The report names the entry's own file and line, as its callers look them up.
void Aud_MxPe__HriKu_Chy(HriKx_v* ctx) {
  ORV_FATAL(ctx, 447, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", "Aud_MxPe__HriKu_Chy",
            "Hru0_Bri__MxPe", 12);
}
