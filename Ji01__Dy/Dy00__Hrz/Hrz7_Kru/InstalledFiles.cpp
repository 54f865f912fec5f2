// What the install compares and how it puts a file in place: a start whose
// files are already installed writes nothing and runs no desktop tool, and a
// copy is renamed into place only when it is whole.
#include "Hrz7_Kru.h"
#include "Hra6_Ku.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr size_t kChunk = 1u << 18;

// Reads up to size bytes; fewer only at the end of the file. -1 on an error.
static ssize_t ReadFull(int fd, u8* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += (size_t)n;
  }
  return (ssize_t)done;
}

// Every read here opens only a regular file, never waiting for a FIFO's
// other end or a device that a name may hold instead: the start would wait
// for it, past any stop signal.
u32 Hrz7_Kru__FileHolds(const char* path, const void* data, u64 size) {
  int fd = Hra6_Ku__OpenRegular(AT_FDCWD, path, false);
  if (fd < 0) return 0;
  struct stat st;
  bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (u64)st.st_size == size;
  u8* buffer = same ? (u8*)malloc(kChunk) : nullptr;
  const u8* expected = (const u8*)data;
  for (u64 at = 0; same && buffer && at < size;) {
    size_t want = size - at < kChunk ? (size_t)(size - at) : kChunk;
    ssize_t got = ReadFull(fd, buffer, want);
    same = got == (ssize_t)want && memcmp(buffer, expected + at, want) == 0;
    at += want;
  }
  if (same && !buffer && size) same = false;
  free(buffer);
  close(fd);
  return same ? 1 : 0;
}

i64 Hrz7_Kru__FileReadWithin(const char* path, void* out, u64 size) {
  const int fd = Hra6_Ku__OpenRegular(AT_FDCWD, path, true);
  if (fd < 0) return -1;
  ssize_t got = ReadFull(fd, (u8*)out, (size_t)size);
  int e = errno;
  u8 past;
  if (got == (ssize_t)size) {
    const ssize_t more = ReadFull(fd, &past, 1);
    if (more != 0) got = -1, e = more > 0 ? EFBIG : errno;
  }
  close(fd);
  errno = e;
  return got;
}

u32 Hrz7_Kru__FilesEqual(const char* a, const char* b) {
  int fa = Hra6_Ku__OpenRegular(AT_FDCWD, a, false);
  if (fa < 0) return 0;
  int fb = Hra6_Ku__OpenRegular(AT_FDCWD, b, false);
  if (fb < 0) {
    close(fa);
    return 0;
  }
  struct stat sa, sb;
  bool same = fstat(fa, &sa) == 0 && fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) &&
              sa.st_size == sb.st_size;
  u8* buffer = same ? (u8*)malloc(2 * kChunk) : nullptr;
  if (!buffer) same = false;
  while (same) {
    ssize_t na = ReadFull(fa, buffer, kChunk), nb = ReadFull(fb, buffer + kChunk, kChunk);
    if (na < 0 || na != nb || memcmp(buffer, buffer + kChunk, (size_t)na) != 0) same = false;
    if (na <= 0 || na < (ssize_t)kChunk) break;
  }
  free(buffer);
  close(fa);
  close(fb);
  return same ? 1 : 0;
}

// Through the durable replace: the copy's bytes and the rename must both be
// on the disk before the start counts the program installed, or a power cut
// could leave an empty program where a whole one was. A failure is noted as
// the whole-file write notes it: the source that could not be read, else the
// destination.
int Hrz7_Kru__FileCopyWhole(const char* destination, const char* source, u32 mode, Hra6_Ku__InTheWay* way) {
  int in = Hra6_Ku__OpenRegular(AT_FDCWD, source, false);
  if (in < 0) {
    const int e = errno;
    Hra6_Ku__InTheWayNote(way, source, e);
    return e;
  }
  Hra6_Ku__Replace replace;
  int out = Hra6_Ku__ReplaceOpen(nullptr, &replace, destination, mode | HRA6_MODE_EXACT);
  if (out < 0) {
    int e = errno;
    close(in);
    Hra6_Ku__InTheWayNote(way, replace.Failed, e);
    return e;
  }
  int failure = 0;
  const char* failed = destination;
  u8* buffer = (u8*)malloc(kChunk);
  if (!buffer) failure = ENOMEM;
  while (!failure) {
    ssize_t n = ReadFull(in, buffer, kChunk);
    if (n < 0) failure = errno, failed = source;
    if (n <= 0) break;
    if (!Hra6_Ku__WriteAll(out, buffer, (u64)n)) failure = errno;
  }
  free(buffer);
  close(in);
  int error = 0;
  if (Hra6_Ku__ReplaceClose(&replace, nullptr, out, !failure, &error) != HRA6_STEP_NONE)
    failure = error, failed = replace.Failed;
  if (failure) Hra6_Ku__InTheWayNote(way, failed, failure);
  return failure;
}
