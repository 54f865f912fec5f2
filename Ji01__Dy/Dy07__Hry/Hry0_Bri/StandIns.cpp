// Stand-ins for the screen services the system menu calls. The channel step
// names its direction, the one thing its caller decides.
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

void Hry0_Bri__MxPo__HriKu_Zo(HriKx_v* ctx, void*, i32 delta) {
  ORV_STUB_ONLY_NAMED(ctx, delta < 0 ? "Hry0_Bri__MxPo__HriKu_Zo -1" : "Hry0_Bri__MxPo__HriKu_Zo +1");
}
void Hry0_Bri__MxPo__Vy__HriKu_Ye(HriKx_v* ctx, void*) { ORV_STUB_ONLY(ctx); }
void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void*, u32) { ORV_STUB_ONLY(ctx); }
// The refresh by number refreshes nothing yet: no screen is marked done.
i32 Hry0_Bri__MxPo__YxTo__HriKu_Ye(HriKx_v* ctx, u32) {
  ORV_STUB_ONLY(ctx);
  return 0;
}
