// Lines of the text files a start reads (settings, the user-dirs file) in a
// buffer of fixed room: such a file may be anything at its name, a line of
// gigabytes included, and the start must not hold it or read it twice. A line
// longer than the room is none of the formats' lines: it is read through to
// its end, never cut into pieces that would read as lines; its head is handed
// over marked as cut, so that a reader looking for one key can tell "not
// there" from "there, but longer than it takes".
#include "Hra6_Ku.h"

#include <stdio.h>
#include <string.h>

// The rest of a line too long to keep, read in pieces of a room through
// the stream's own search for the line feed: a byte at a time, a line of a
// few hundred megabytes would take a second. A piece ends at a line feed or
// fills the room; a full one ends with the NUL the stream puts in the room's
// last byte, so that byte, set to another value before each piece, tells the
// two apart whatever NUL bytes the line holds, at no cost per byte.
static void SkipRest(FILE* file) {
  char room[4096];
  for (;;) {
    room[sizeof room - 1] = 'x';
    if (!fgets_unlocked(room, (int)sizeof room, file) || room[sizeof room - 1] != 0 ||
        room[sizeof room - 2] == '\n')
      return;
  }
}

int Hra6_Ku__LineNext(FILE* file, char* line, u32 room, u32* length) {
  if (room == 0) return HRA6_LINE_END;
  u32 n = 0;
  int c = EOF;
  while ((c = getc_unlocked(file)) != EOF && c != '\n') {
    if (n + 1 >= room) break;
    line[n++] = (char)c;
  }
  if (c != EOF && c != '\n') {
    // The head stays for the caller (whose line it was may matter); the rest
    // passes through a room of its own.
    line[n] = 0;
    *length = n;
    SkipRest(file);
    return HRA6_LINE_CUT;
  }
  // A line a read error cut short is no line: its value would pass for a
  // shorter one.
  if (c == EOF && (n == 0 || ferror_unlocked(file))) return HRA6_LINE_END;
  line[n] = 0;
  *length = n;
  return HRA6_LINE_WHOLE;
}

bool Hra6_Ku__LineRead(FILE* file, char* line, u32 room, u32* length) {
  for (;;) {
    const int kind = Hra6_Ku__LineNext(file, line, room, length);
    if (kind != HRA6_LINE_CUT) return kind == HRA6_LINE_WHOLE;
  }
}
