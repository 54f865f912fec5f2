// Running a program and logging its output numbered, line by line.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

// Length of the line break at p (LF, CR, U+0085, U+2028 in UTF-8), or 0.
static u32 Hrz4_Bu__BreakAt(const char* p) {
  // Read as unsigned bytes, since plain char may be signed and would then not equal 0xC2 or 0xE2.
  // Each test stops at the first mismatch, so a zero terminator ends it before a later byte is
  // read.
  const u8* b = (const u8*)p;
  if (b[0] == '\n' || b[0] == '\r') return 1;
  if (b[0] == 0xC2 && b[1] == 0x85) return 2;
  if (b[0] == 0xE2 && b[1] == 0x80 && b[2] == 0xA8) return 3;
  return 0;
}

// Empty lines raise the number but are not logged, and CR LF counts as two breaks: "a\r\nb" gives
// #1 a and #3 b.
void Hrz4_Bu__LogLines(HriKx_v* ctx, int level, const char* text) {
  u32 code = (u32)((level & 7) | 32);
  int number = 0;
  const char* p = text;
  while (*p) {
    const char* start = p;
    u32 b = 0;
    while (*p && (b = Hrz4_Bu__BreakAt(p)) == 0) p++;
    number++;
    if (p > start) ORV_LOG(ctx, code, "#%d: %.*s", number, (int)(p - start), start);
    p += b;
  }
}

static int Hrz4_Bu__RunLogged(HriKx_v* ctx, int level, u32 buffer_size, const char* command,
                              const char* const* argv, const Hrz4_Bu__ChildSetting* setting) {
  if (buffer_size == 0) return -1;
  char* buffer = (char*)malloc(buffer_size);
  if (!buffer) return -1;
  u32 length = 0;
  int status = argv ? Hrz4_Bu__ChildRun(ctx, level, argv, setting, buffer, buffer_size, &length)
                    : Hrz4_Bu__MoTra__Smx_wi__KoRi(ctx, level, command, buffer, buffer_size, &length);
  // The text is logged whatever the status. LogLines takes no length and stops at a zero byte, so
  // both run calls must leave the buffer terminated.
  Hrz4_Bu__LogLines(ctx, level, buffer);
  free(buffer);
  return status;
}

int Hrz4_Bu__Sma__MoSmx_wi(HriKx_v* ctx, int level, u32 buffer_size, const char* command) {
  return Hrz4_Bu__RunLogged(ctx, level, buffer_size, command, nullptr, nullptr);
}

int Hrz4_Bu__RunArgvLogged(HriKx_v* ctx, int level, u32 buffer_size, const char* const* argv,
                           const Hrz4_Bu__ChildSetting* setting) {
  // Without this check a null argv would select the command branch, with a null command.
  if (!argv) return HRZ4_NOT_STARTED;
  return Hrz4_Bu__RunLogged(ctx, level, buffer_size, nullptr, argv, setting);
}
