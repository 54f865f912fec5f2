/*
 * Turns a run of bytes into padded Base64 text ending in a zero byte, three bytes to four letters,
 * after a check that the caller's buffer holds it all.
 */
#include "Hra7_Ta.h"

static constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Part groups count as whole ones, and the end zero adds 1: 4 bytes need 2 * 4 + 1 = 9.
u32 Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi(u32 n) { return (n + 2) / 3 * 4 + 1; }

u32 Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi(char* out, u32 out_size, const void* data, u32 n) {
  if (out_size < Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi(n)) return 0;
  const u8* in = (const u8*)data;
  char* o = out;
  u32 i = 0;
  for (; i + 3 <= n; i += 3) {
    u32 v = (u32)in[i] << 16 | (u32)in[i + 1] << 8 | in[i + 2];
    *o++ = kBase64Alphabet[v >> 18];
    *o++ = kBase64Alphabet[(v >> 12) & 63];
    *o++ = kBase64Alphabet[(v >> 6) & 63];
    *o++ = kBase64Alphabet[v & 63];
  }
  if (n - i == 1) {
    u32 v = (u32)in[i] << 16;
    *o++ = kBase64Alphabet[v >> 18];
    *o++ = kBase64Alphabet[(v >> 12) & 63];
    *o++ = '=';
    *o++ = '=';
  } else if (n - i == 2) {
    u32 v = (u32)in[i] << 16 | (u32)in[i + 1] << 8;
    *o++ = kBase64Alphabet[v >> 18];
    *o++ = kBase64Alphabet[(v >> 12) & 63];
    *o++ = kBase64Alphabet[(v >> 6) & 63];
    *o++ = '=';
  }
  *o++ = 0;
  // The count includes the end zero: empty input answers 1, a short buffer 0.
  return (u32)(o - out);
}
