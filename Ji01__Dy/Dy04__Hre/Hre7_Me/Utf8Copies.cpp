/*
 * Copies text, single sequences and repeated bytes into buffers the caller owns, and reverses
 * bytes in place. Returned counts differ: some leave out the terminating NUL, others include it.
 * With a size of 0 nothing is written.
 */
#include "Hre7_Me.h"
#include "UnicodeStep.h"

#include <string.h>

u32 Utf8_ChyNy__Fx_wu(char* out, u32 size, const char* text) {
  if (!out || size == 0) return 0;
  u32 n = 0;
  if (text) {
    const void* nul = memchr(text, 0, size - 1);
    n = nul ? (u32)((const char*)nul - text) : size - 1;
    memcpy(out, text, n);
  }
  out[n] = 0;
  return n;
}

u32 Utf8_ChyNy__Fo_wu(char* out, u32 size, const char* text) {
  if (!out || size == 0) return 0;
  return Utf8_ChyNy__Fx_wu(out, size, text) + 1;
}

// A size of 0 leaves room for nothing, not even the NUL: nothing is written.
u32 Utf8_ChyNy__SpoFo_wu(char* out, u32 size, const char* text, u32 count) {
  if (!out || size == 0) return 0;
  // count includes the NUL: size 8 and count 4 copy three bytes and return 4.
  u32 m = size < count ? size : count;
  if (m == 0) {
    out[0] = 0;
    return 1;
  }
  memcpy(out, text, m - 1);
  out[m - 1] = 0;
  return m;
}

u32 Utf8_ChyNy__Stx_UCD__Fo_wu(char* out, u32 size, const char* text) {
  u32 t = kUtf8Trailing[(u8)text[0]];
  if (t > 3 || t + 2 > size) return 0;
  // A terminator inside the announced sequence ends the text: nothing past it is read.
  for (u32 k = 1; k <= t; ++k)
    if (text[k] == 0) return 0;
  memcpy(out, text, t + 1);
  return t + 1;
}

u32 Utf8_ChyDu__Fx_wu(char* out, u32 size, u32 byte, u32 count) {
  if (!out || size == 0 || count == 0) return 0;
  // Summed in 64 bits: in 32 bits a count of 0xFFFFFFFF plus 1 would wrap to 0, and the - 1 would
  // then give a huge length.
  u32 n = (u32)(((u64)size < (u64)count + 1 ? (u64)size : (u64)count + 1) - 1);
  memset(out, (int)(u8)byte, n);
  out[n] = 0;
  return n;
}

void Utf8_ChyGuZx(char* text, u32 count) {
  if (!text || count < 2) return;
  for (u32 i = 0, j = count - 1; i < j; ++i, --j) {
    char x = text[i];
    text[i] = text[j];
    text[j] = x;
  }
}
