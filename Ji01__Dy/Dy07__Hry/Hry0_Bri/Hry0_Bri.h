// Spatialize: the group's life-cycle hooks (empty until the screens land).
#pragma once

#include "Orvanta.h"

ORV_API void Hry__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hry__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMu(HriKx_v* ctx);
