// Stand-ins for the screen services a later change builds: the metrics and
// the arrangement of all screens.
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void*, u32) { ORV_STUB_ONLY(ctx); }
