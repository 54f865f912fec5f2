#define STB_SPRINTF_IMPLEMENTATION
#include "stb_sprintf.h"
#undef STB_SPRINTF_IMPLEMENTATION

#include "Hre7_Me.h"

// stb_sprintf returns the length the whole output would have had; the cut
// output keeps size - 1 bytes and the NUL.
u32 Utf8_ChyBry__Fo_wu_v(char* buffer, u32 size, const char* format, va_list args) {
  int n = stbsp_vsnprintf(buffer, (int)size, format, args);
  u32 m = n < 0 ? 0u : (u32)n;
  if (m > size - 1) m = size - 1;
  buffer[m] = 0;
  return m + 1;
}

u32 Utf8_ChyBry__Fo_wu(char* buffer, u32 size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 r = Utf8_ChyBry__Fo_wu_v(buffer, size, format, args);
  va_end(args);
  return r;
}

u32 Utf8_ChaBry(char** cursor, u32* remaining, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 m = Utf8_ChyBry__Fo_wu_v(*cursor, *remaining, format, args) - 1;
  va_end(args);
  *cursor += m;
  *remaining -= m;
  return m;
}

u32 Utf8__Format128(char* buffer, const void*, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 r = Utf8_ChyBry__Fo_wu_v(buffer, 128, format, args);
  va_end(args);
  return r;
}

u32 Utf8__Format512(char* buffer, const void*, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 r = Utf8_ChyBry__Fo_wu_v(buffer, 512, format, args);
  va_end(args);
  return r;
}
