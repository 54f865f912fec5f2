// Lines of the text files a start reads (settings, the user-dirs file) in a
// buffer of fixed room: such a file may be anything at its name, a line of
// gigabytes included, and the start must not hold it or read it twice. A line
// longer than the room is none of the formats' lines: it is read through to
// its end and dropped, never cut into pieces that would read as lines.
#include "Hra6_Ku.h"

#include <stdio.h>
#include <string.h>

// The rest of a line too long to keep, read in pieces of the room through
// the stream's own search for the line feed: a byte at a time, a line of a
// few hundred megabytes would take a second. A piece ends at a line feed or
// fills the room; a full one ends with the NUL the stream puts in the room's
// last byte, so that byte, set to another value before each piece, tells the
// two apart whatever NUL bytes the line holds, at no cost per byte.
static void SkipRest(FILE* file, char* line, u32 room) {
  if (room < 2) {
    for (int c; (c = getc_unlocked(file)) != EOF && c != '\n';) {
    }
    return;
  }
  for (;;) {
    line[room - 1] = 'x';
    if (!fgets_unlocked(line, (int)room, file) || line[room - 1] != 0 || line[room - 2] == '\n') return;
  }
}

bool Hra6_Ku__LineRead(FILE* file, char* line, u32 room, u32* length) {
  if (room == 0) return false;
  for (;;) {
    u32 n = 0;
    int c = EOF;
    while ((c = getc_unlocked(file)) != EOF && c != '\n') {
      if (n + 1 >= room) break;
      line[n++] = (char)c;
    }
    if (c != EOF && c != '\n') {
      SkipRest(file, line, room);
      continue;
    }
    if (c == EOF && n == 0) return false;
    line[n] = 0;
    *length = n;
    return true;
  }
}
