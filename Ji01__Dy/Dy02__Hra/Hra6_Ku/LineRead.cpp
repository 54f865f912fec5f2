// Lines of the text files a start reads (settings, INI files, the user-dirs
// file) in a buffer of fixed room: such a file may be anything at its name, a
// line of gigabytes included, and the start must not hold it or read it
// twice. A settings line longer than the room is none of the format's lines:
// it is read through to its end, never cut into pieces that would read as
// lines; its head is handed over marked as cut, so that a reader looking for
// one key can tell "not there" from "there, but longer than it takes". An
// INI file's lines come in pieces, as its format reads them.
//
// Every settings and INI look-up is one reader here, so that the rule of its
// answer is one: only ENOENT is "no file", and a read that failed anywhere
// is a failure, never the end of the lines.
#include "Hra6_Ku.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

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

// One line, or with pieces one piece of it: a piece that fills the room
// leaves the byte that did not fit for the next one.
static int Next(FILE* file, char* line, u32 room, u32* length, bool pieces) {
  if (room == 0) return HRA6_LINE_END;
  u32 n = 0;
  int c = EOF;
  while ((c = getc_unlocked(file)) != EOF && c != '\n') {
    if (n + 1 >= room) break;
    line[n++] = (char)c;
  }
  if (c != EOF && c != '\n') {
    // The head stays for the caller (whose line it was may matter); the rest
    // passes through a room of its own, or comes as the next piece.
    line[n] = 0;
    *length = n;
    if (pieces)
      ungetc(c, file);
    else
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

int Hra6_Ku__LineNext(FILE* file, char* line, u32 room, u32* length) { return Next(file, line, room, length, false); }

bool Hra6_Ku__LineRead(FILE* file, char* line, u32 room, u32* length) {
  for (;;) {
    const int kind = Hra6_Ku__LineNext(file, line, room, length);
    if (kind != HRA6_LINE_CUT) return kind == HRA6_LINE_WHOLE;
  }
}

int Hra6_Ku__LinesFind(FILE* file, char* line, u32 room, u32 rule, Hra6_Ku__LineMatch match, void* user,
                       int* error) {
  *error = 0;
  u32 length = 0;
  for (int kind; (kind = Next(file, line, room, &length, rule == HRA6_LINES_PIECES)) != HRA6_LINE_END;) {
    const int answer = match(user, file, line, length, kind, error);
    if (answer == HRA6_LOOK_NONE) return HRA6_LOOK_FALLBACK;
    if (answer != HRA6_LOOK_FALLBACK) return answer;
  }
  // The end of the lines is the end of the file only when no read failed.
  if (!ferror_unlocked(file)) return HRA6_LOOK_FALLBACK;
  *error = errno ? errno : EIO;
  return HRA6_LOOK_FAILED;
}

int Hra6_Ku__LookUp(const char* path, u32 room, u32 rule, Hra6_Ku__LineMatch match, void* user, int* error,
                    u32* mode) {
  if (mode) *mode = 0;
  if (!path || room > HRA6_LOOK_ROOM) {
    *error = EINVAL;
    return HRA6_LOOK_FAILED;
  }
  errno = 0;
  FILE* file = Hra6_Ku__StreamOpenRegular(path);
  if (!file) {
    *error = errno ? errno : EIO;
    return *error == ENOENT ? HRA6_LOOK_FALLBACK : HRA6_LOOK_FAILED;
  }
  struct stat info;
  if (mode && fstat(fileno_unlocked(file), &info) == 0) *mode = info.st_mode & 07777;
  char line[HRA6_LOOK_ROOM];
  const int answer = Hra6_Ku__LinesFind(file, line, room, rule, match, user, error);
  explicit_bzero(line, sizeof line);
  fclose(file);
  return answer;
}
