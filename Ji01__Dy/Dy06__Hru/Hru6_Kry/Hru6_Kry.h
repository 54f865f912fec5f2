// Time-Obtain: speech output.
#pragma once

#include "Orvanta.h"

ORV_API const char* const TaKeVa_vkutf8[8];  // voice-model file names of the speech program
ORV_API const char* Hru6_Kry__VoiceName(u32 voice);
ORV_API int Hru6_Kry__KeDru_Chz__KoRi(HriKx_v* ctx, u32 voice, const char* text);  // ENTRY +224
