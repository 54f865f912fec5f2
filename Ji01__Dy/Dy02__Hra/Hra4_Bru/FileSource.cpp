// A download's file:// source, read here and not by the library: the
// library opens a file source by its path and reads it to its end, waiting
// on a FIFO no one writes, reading a device such as /dev/zero behind a link
// until the disk is full, and taking a file cut by a read error for one
// whole. Here the source is opened once, as the file layer opens every file
// it reads (Hra6_Ku__OpenRegular): without waiting (a FIFO's open never
// waits for a writer; a terminal never becomes the process's), judged by
// what that open reached (a plain file only, or it fails), and
// read to the length it had then: a file longer than a download may be
// fails before a byte is read, and one that grows meanwhile fails once it
// passes its length.
#include "Hra4_Bru.h"
#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"

#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr size_t kPiece = 128 * 1024;  // as the library's own buffer
static constexpr u32 kPathRoom = 4096;

bool Hra4_Bru__FileUrlIs(const char* url) {
  // The library takes the scheme's name in any case, and "file:/path" too.
  return url && strncasecmp(url, "file:", 5) == 0;
}

// The path of a file:// URL (percent escapes decoded, a host part and a
// query or fragment left out, as the library reads it) into out: false for
// none it would read.
static bool FileUrlPath(const char* url, char* out, u32 room) {
  if (!url || strncasecmp(url, "file://", 7) != 0) return false;
  const char* p = url + 7;
  if (*p != '/') p = strchr(p, '/');  // file://localhost/...
  if (!p) return false;
  u32 n = 0;
  for (; *p && *p != '?' && *p != '#'; ++p) {
    char c = *p;
    if (c == '%') {
      char hex[3] = {p[1], p[1] ? p[2] : '\0', '\0'};
      char* end = nullptr;
      const long v = isxdigit((unsigned char)hex[0]) && isxdigit((unsigned char)hex[1]) ? strtol(hex, &end, 16) : -1;
      if (v <= 0) return false;  // a NUL or a broken escape: no path the library opens
      c = (char)v;
      p += 2;
    }
    if (n + 1 >= room) return false;
    out[n++] = c;
  }
  out[n] = 0;
  return n > 0;
}

// The source open at fd, of size bytes, into out.
static int ReadWhole(int fd, u64 size, FILE* out, u64* taken) {
  u8* piece = (u8*)malloc(kPiece);
  if (!piece) return CURLE_OUT_OF_MEMORY;
  int result = CURLE_OK;
  for (;;) {
    if (Hrz5_Ki__StopSignal()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    const ssize_t got = read(fd, piece, kPiece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) result = CURLE_READ_ERROR;
      break;
    }
    // Past its length at the open, it is being written meanwhile (or grows
    // without end): no copy of it.
    if ((u64)got > size - *taken) {
      result = CURLE_PARTIAL_FILE;
      break;
    }
    if (fwrite(piece, 1, (size_t)got, out) != (size_t)got) {
      result = CURLE_WRITE_ERROR;
      break;
    }
    *taken += (u64)got;
  }
  free(piece);
  // Cut meanwhile: what came is not the file.
  if (result == CURLE_OK && *taken != size) result = CURLE_PARTIAL_FILE;
  return result;
}

int Hra4_Bru__FileSourceRead(const char* url, FILE* out, u64* taken) {
  *taken = 0;
  char path[kPathRoom];
  if (!FileUrlPath(url, path, sizeof path)) return CURLE_URL_MALFORMAT;
  // The file layer's one open for reading: no commit in place of the file
  // is read half made.
  const int fd = Hra6_Ku__OpenRegular(AT_FDCWD, path, false);
  if (fd < 0) return CURLE_FILE_COULDNT_READ_FILE;
  struct stat st {};
  int result = CURLE_OK;
  if (fstat(fd, &st) != 0) result = CURLE_READ_ERROR;
  else if ((u64)st.st_size > HRA4_DOWNLOAD_MOST) result = CURLE_FILESIZE_EXCEEDED;
  else result = ReadWhole(fd, (u64)st.st_size, out, taken);
  close(fd);
  return result;
}
