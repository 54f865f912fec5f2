#include "Hre7_Me.h"
#include "UnicodeStep.h"


u32 Utf8__UCD_Grx_y(const char* sequence, u32 length) {
  const u8* s = (const u8*)sequence;
  u32 lead = s[0];
  if (length >= 1 && length <= 4) {
    // Continuation bytes from the last one back to the second.
    for (u32 k = length - 1; k >= 1; --k)
      if (s[k] < 0x80 || s[k] > 0xBF) return 0;
    if (length >= 2 && !(lead >= 0xC2 && lead <= 0xF4 && Utf8__SecondByteOk(lead, s[1]))) return 0;
    if (lead >= 0x80 && lead < 0xC2) return 0;
  }
  return lead < 0xF5;
}

u32 Utf8__Grx_y(const char* start, const char* end) {
  if (!start || end < start) return 0;
  return Utf8__ValidBlocks((const u8*)start, (size_t)(end - start)) ? 1 : 0;
}

// A NUL is a code point like any other: it yields 0 and is stepped over.
u32 Utf8__MyFa_ucd(const char** cursor) {
  const u8* p = (const u8*)*cursor;
  u32 used, bad = 0;
  u32 cp = Utf8__DecodeStep(p, &used, &bad);
  *cursor += used;
  return cp;
}

const char* Utf8__MyFi_vutf8(const char* position, u32 n) {
  const u8* p = (const u8*)position;
  while (n > 0) {
    --p;
    if ((*p & 0xC0) != 0x80) --n;
  }
  return (const char*)p;
}
