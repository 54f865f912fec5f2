// Produce: service and engine assets, and the build tools of the WELD bridge.
#pragma once

#include "Orvanta.h"

ORV_API u32 Hrz6_Tro__SySmz__Chz_wu__KoRi(HriKx_v* ctx);
ORV_API void Hrz6_Tro__SySmz__Chx__KoRi(HriKx_v* ctx);
ORV_API u32 Hrz6_Tro__KiSmz__Chz_wu__KoRi(HriKx_v* ctx);
ORV_API void Hrz6_Tro__KiSmz__Chx__KoRi(HriKx_v* ctx);
