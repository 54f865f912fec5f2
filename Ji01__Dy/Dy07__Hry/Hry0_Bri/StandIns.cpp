// Stand-ins for the screen services a later change builds: the metrics and
// the arrangement of all screens.
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void*, u32) { ORV_STUB_ONLY(ctx); }

#include "Hri3_Ne.h"

void Hri3_Ne__HriKu__SuKaFu_ChySuTe(HriKx_v* ctx, u32, u32, u64, u32) { ORV_STUB_ONLY(ctx); }
