// Language: the locale report.
#pragma once

#include "Orvanta.h"

ORV_API void Hre1_Dru__Query(HriKx_v* ctx);
