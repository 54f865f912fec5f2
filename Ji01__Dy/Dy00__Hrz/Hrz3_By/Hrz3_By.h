// Reflex: terminal colour tests.
#pragma once

#include "Orvanta.h"

ORV_API void Hrz3_By__CLI_GwxStx(HriKx_v* ctx);
ORV_API void Hrz3_By__CLI_GwaPo(HriKx_v* ctx);
