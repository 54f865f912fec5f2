// Console text is shown, never obeyed: a name from the command line or a
// captured line may hold escape sequences (a new window title, a moved
// cursor, a cleared screen), and the terminal would run them. Line feed and
// tab keep their meaning, since console texts are laid out with them; every
// other control, and any byte that begins no well-formed UTF-8 sequence (a
// terminal may read a lone 0x9B as a control), is written as its code.
#include <stdio.h>
#include <string.h>

#include "Hre5_Kwy.h"

namespace {

// The length of the well-formed UTF-8 sequence at p, 0 when none begins there.
// A NUL is never a continuation byte, so the checks stop at the text's end.
u32 SequenceLength(const u8* p) {
  const u8 b = p[0];
  if (b < 0x80) return 1;
  if (b < 0xC2) return 0;
  if (b < 0xE0) return (p[1] & 0xC0) == 0x80 ? 2 : 0;
  if (b < 0xF0) {
    const u8 lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;  // no overlong form, no surrogate
    return p[1] >= lo && p[1] <= hi && (p[2] & 0xC0) == 0x80 ? 3 : 0;
  }
  if (b < 0xF5) {
    const u8 lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    return p[1] >= lo && p[1] <= hi && (p[2] & 0xC0) == 0x80 && (p[3] & 0xC0) == 0x80 ? 4 : 0;
  }
  return 0;
}

}  // namespace

u32 Hre5_Kwy__ConsoleEscape(char* out, u32 size, const char* text, u32* used) {
  const u8* p = (const u8*)text;
  u32 n = 0, taken = 0;
  while (size > 0 && p[taken]) {
    const u8* c = p + taken;
    const u32 length = SequenceLength(c);
    char code[8];
    u32 w = length;
    const char* from = (const char*)c;
    if (length == 0 || (length == 1 && ((*c < 0x20 && *c != '\n' && *c != '\t') || *c == 0x7F))) {
      snprintf(code, sizeof code, "\\x%02X", *c);
      w = 4;
      from = code;
    } else if (length == 2 && c[0] == 0xC2 && c[1] < 0xA0) {
      snprintf(code, sizeof code, "\\u00%02X", c[1]);
      w = 6;
      from = code;
    }
    if (n + w > size - 1) break;
    memcpy(out + n, from, w);
    n += w;
    taken += length ? length : 1;
  }
  if (size > 0) out[n] = 0;
  if (used) *used = taken;
  return n;
}
