/*
 * Each of the four functions only writes a log line and changes no other state here; the two
 * creating ones also return 1 unconditionally, so that result carries no failure.
 */
#include "Hrz6_Tro.h"
#include "Hrz5_Ki.h"

u32 Hrz6_Tro__SySmz__Chz_wu__KoRi(HriKx_v* ctx) {
  ORV_LOG(ctx, 41, "Creating Service Assets, adding to life-cycle tables, etc.");
  return 1;
}

void Hrz6_Tro__SySmz__Chx__KoRi(HriKx_v* ctx) {
  ORV_LOG(ctx, 41, "Erasing Service Assets and cleaning up any life-cycle events and dependencies");
}

u32 Hrz6_Tro__KiSmz__Chz_wu__KoRi(HriKx_v* ctx) {
  ORV_LOG(ctx, 41, "Creating Engine Assets, adding to life-cycle tables, etc.");
  return 1;
}

void Hrz6_Tro__KiSmz__Chx__KoRi(HriKx_v* ctx) {
  ORV_LOG(ctx, 41, "Erasing Engine Assets and cleaning up any life-cycle events and dependencies");
}
