// Express: bounded formatting and the text layers built on it.
#pragma once

#include "Orvanta.h"
#include <stdarg.h>
#include "stb_sprintf.h"

// ---- Bounded formatting --------------------------------------------------
// stb_sprintf conversions (with %b, the ' thousands flag and the $ metric
// flags) into a caller's buffer; never past it, always terminated.

ORV_API u32 Utf8_ChyBry__Fo_wu(char* buffer, u32 size, const char* format, ...);
ORV_API u32 Utf8_ChyBry__Fo_wu_v(char* buffer, u32 size, const char* format, va_list args);
ORV_API u32 Utf8_ChaBry(char** cursor, u32* remaining, const char* format, ...);
ORV_API u32 Utf8__Format128(char* buffer, const void* ignored, const char* format, ...);
ORV_API u32 Utf8__Format512(char* buffer, const void* ignored, const char* format, ...);

ORV_API u32 Hre7_Me__KwzTry_wu__KoRi(char* out);  // ENTRY +208: writes an empty text
ORV_API u32 Hre7_Me__KwzChy_wu__KoRi(void);       // ENTRY +216
