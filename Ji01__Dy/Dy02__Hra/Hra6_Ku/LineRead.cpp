// Lines of the text files a start reads (settings, the user-dirs file) in a
// buffer of fixed room: such a file may be anything at its name, a line of
// gigabytes included, and the start must not hold it or read it twice. A line
// longer than the room is none of the formats' lines: it is read through to
// its end and dropped, never cut into pieces that would read as lines.
#include "Hra6_Ku.h"

#include <stdio.h>

bool Hra6_Ku__LineRead(FILE* file, char* line, u32 room, u32* length) {
  for (;;) {
    u32 n = 0;
    int c = EOF;
    while ((c = getc_unlocked(file)) != EOF && c != '\n') {
      if (n + 1 >= room) break;
      line[n++] = (char)c;
    }
    if (c != EOF && c != '\n') {
      // Too long: the rest goes without being kept.
      while ((c = getc_unlocked(file)) != EOF && c != '\n') {
      }
      continue;
    }
    if (c == EOF && n == 0) return false;
    line[n] = 0;
    *length = n;
    return true;
  }
}
