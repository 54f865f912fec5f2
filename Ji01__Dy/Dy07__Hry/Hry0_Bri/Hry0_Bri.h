// Spatialize: the group's life-cycle hooks (empty until the screens land).
#pragma once

#include "Orvanta.h"

ORV_API void Hry__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hry__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMu(HriKx_v* ctx);

// Screen services of the screen records (MxPo, rows of "Screens"); stand-ins
// until the screens land: each logs its name once per call.
ORV_API void Hry0_Bri__MxPo__HriKu_Zo(HriKx_v* ctx, void* screen, i32 delta);   // step the channel
ORV_API void Hry0_Bri__MxPo__Vy__HriKu_Ye(HriKx_v* ctx, void* screen);          // refresh the channels
ORV_API void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void* screen, u32 metric);  // recalculate the metrics
// Refreshes screen n of the screens table under its write gate; a status.
ORV_API i32 Hry0_Bri__MxPo__YxTo__HriKu_Ye(HriKx_v* ctx, u32 screen);
