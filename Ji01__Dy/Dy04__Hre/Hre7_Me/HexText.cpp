// 256-bit identifiers as hex text and back.
#include "Hre7_Me.h"

#include <string.h>

static constexpr char kHexDigits[] = "0123456789ABCDEF";

u32 Utf8__Vx_Code__Fo_wu(char* out, u32 size, const u8* bytes) {
  if (!out || size < 65) return 0;
  for (u32 i = 0; i < 32; ++i) {
    out[2 * i] = kHexDigits[bytes[i] & 15];
    out[2 * i + 1] = kHexDigits[bytes[i] >> 4];
  }
  out[64] = 0;
  return 65;
}

static u32 HexValue(u32 code_point) {
  if (code_point >= '0' && code_point <= '9') return code_point - '0';
  if (code_point >= 'a' && code_point <= 'f') return code_point - 'a' + 10;
  if (code_point >= 'A' && code_point <= 'F') return code_point - 'A' + 10;
  return 0;
}

// Bytes never reached keep the 0x55 fill, and so does the high nibble of a
// byte that got only its first digit.
u32 Utf8__KrzHEXstring__Fo_wu(u8* out, u32 size, const char* text, u32 count) {
  if (!out || size == 0) return 0;
  memset(out, 0x55, size);
  if (!text) return 0;
  u64 limit = (u64)size * 2;
  if (count < limit) limit = count;
  u32 nibbles = 0;
  const char* cursor = text;
  while (nibbles < limit && *cursor) {
    u32 nibble = HexValue(Utf8__MyFa_ucd(&cursor));
    u8& b = out[nibbles / 2];
    b = (nibbles & 1) ? (u8)((b & 0x0F) | nibble << 4) : (u8)((b & 0xF0) | nibble);
    nibbles++;
  }
  return (nibbles + 1) / 2;
}
