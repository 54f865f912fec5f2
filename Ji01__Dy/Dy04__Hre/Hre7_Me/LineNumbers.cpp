// Numbered lines: each delimited line of a text behind its number.
#include "Hre7_Me.h"

#include <string.h>

// Text after the last delimiter is not copied; a line that does not fit ends
// the numbering, so a text longer than the output gives the lines that fit,
// cut silently between two of them. A line is read no further than the
// output could hold it.
u32 Utf8_ChyNyGwxVx__Fo_wu(char* out, u32 size, const char* text, const char* separator, u32 delimiter,
                           i32 first_number) {
  if (!out || size == 0) return 0;
  out[0] = 0;
  if (!text) return 1;
  if (!separator) separator = "";
  u32 separator_length = (u32)strlen(separator);
  u32 used = 0;
  i32 number = first_number;
  const char* line = text;
  const char* cursor = text;
  while (*cursor) {
    const char* before = cursor;
    if (Utf8__MyFa_ucd(&cursor) != delimiter) {
      if ((u64)(cursor - line) >= size) break;
      continue;
    }
    char digits[16];
    u32 number_length = Utf8_ChyBry__Fo_wu(digits, sizeof digits, "%d", number) - 1;
    u32 body = (u32)(before - line);
    u64 total = (u64)number_length + separator_length + body + 1;
    if (used + total + 1 > size) break;
    memcpy(out + used, digits, number_length);
    used += number_length;
    memcpy(out + used, separator, separator_length);
    used += separator_length;
    memcpy(out + used, line, body);
    used += body;
    out[used++] = (char)delimiter;
    number = (i32)((u32)number + 1);  // past the largest number: wraps, never overflows
    line = cursor;
  }
  out[used] = 0;
  return used + 1;
}
