// Project: base64, INI, PDF and other exports.
#pragma once

#include "Orvanta.h"

ORV_API u32 Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi(u32 n);
ORV_API u32 Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi(char* out, u32 out_size, const void* data, u32 n);
