// Analyze: shell commands, desktop services and the error-number texts.
#pragma once

#include "Orvanta.h"

ORV_API const char* const Hrz4_Bu__TrxVa__LIBC_vkutf8[135];
// The text of an error number; numbers above 134 (and negative ones) give entry 134.
ORV_API const char* Hrz4_Bu__TrxVa__Text(int number);
