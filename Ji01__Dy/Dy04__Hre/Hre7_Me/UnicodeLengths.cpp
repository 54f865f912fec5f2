#include "Hre7_Me.h"
#include "UnicodeStep.h"

#include <string.h>

u32 Utf8__Fx_wu(const char* text, u32 bound) {
  if (!text) return 0;
  const void* nul = memchr(text, 0, bound);
  return nul ? (u32)((const char*)nul - text) : 0;
}

u32 Utf8__Fo_wu(const char* text, u32 bound) {
  if (!text) return 0;
  const void* nul = memchr(text, 0, bound);
  return nul ? (u32)((const char*)nul - text) + 1 : 0;
}

// The scans look at count units and no further: count is the caller's bound
// of the array. The units before the first NUL, plus nul_counted for the NUL
// itself; 0 when there is none.
template <typename Unit>
static u32 UnitsToNul(const Unit* text, u32 count, u32 nul_counted) {
  if (!text) return 0;
  for (u32 i = 0; i < count; ++i)
    if (text[i] == 0) return i + nul_counted;
  return 0;
}

u32 Utf16__Fx_wu(const u16* text, u32 count) { return UnitsToNul(text, count, 0); }

u32 Utf16__Fo_wu(const u16* text, u32 count) { return UnitsToNul(text, count, 1); }

u32 Utf32__Fx_wu(const u32* text, u32 count) { return UnitsToNul(text, count, 0); }

u32 Utf32__Fo_wu(const u32* text, u32 count) { return UnitsToNul(text, count, 1); }
