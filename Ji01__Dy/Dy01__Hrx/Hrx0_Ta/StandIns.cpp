#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// The walks' body and the single operations' targets are cells a caller
// fills; until one does they say so.
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Body_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi_StandIn(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
