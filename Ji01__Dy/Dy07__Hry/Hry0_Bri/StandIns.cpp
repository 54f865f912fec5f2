// Stand-ins for the screen services the system menu and the view change
// call. The channel step names its direction and the source binding its
// packed view pair, the one thing each caller decides.
#include <stdio.h>

#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

void Hry0_Bri__MxPo__HriKu_Zo(HriKx_v* ctx, void*, i32 delta) {
  ORV_STUB_ONLY_NAMED(ctx, delta < 0 ? "Hry0_Bri__MxPo__HriKu_Zo -1" : "Hry0_Bri__MxPo__HriKu_Zo +1");
}
void Hry0_Bri__MxPo__Vy__HriKu_Ye(HriKx_v* ctx, void*) { ORV_STUB_ONLY(ctx); }
void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void*, u32) { ORV_STUB_ONLY(ctx); }
void Hry0_Bri__MxPo__HriKu_ChyMx(HriKx_v* ctx, void*, u64, u64, u64 c, u32) {
  char name[80];
  snprintf(name, sizeof name, "Hry0_Bri__MxPo__HriKu_ChyMx c=0x%llX", (unsigned long long)c);
  ORV_STUB_ONLY_NAMED(ctx, name);
}
