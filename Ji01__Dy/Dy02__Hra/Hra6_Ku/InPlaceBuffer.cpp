// A file written in place while its request still reads it (CreateTarget.cpp):
// a store file with a second hard link, or in a folder the user may not
// create files in, saved while other brains load its blocks from it. Written
// there from the start, the save would destroy the bytes those loads (and its
// own) read until its end, and a save that failed would leave a cut file. So
// the new bytes go to a file in memory (memfd) and over the old file only at
// the commit: written from its start, cut to the new length, synced, closed.
// Until then the old file is as it was; a create that ends otherwise lets it
// go unwritten. The commit answers success only with every step done, and a
// failure leaves the file as it was: the room the new bytes need past the
// old file's end is taken, the old bytes they go over are kept in memory and
// a second descriptor of the file is had, all before the first new byte goes
// over the old ones; a step that fails after it (a write part-way, the cut,
// the sync, the close) has the kept bytes written back, the file cut to its
// old length and synced. The caller's memory of what the file holds (a
// store's places of its blocks) is then true of the file. Only a disk that
// refuses the write-back too leaves it torn.
//
// The memory file is the request's stream; the file it goes over is kept
// here by the memory file's descriptor, which stays unique while it is open.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

struct Kept {
  int Memory, File;
};
std::mutex gKeptLock;
// Plain storage that is never freed: a save may be under way on a worker
// while the process ends, after its exit handlers have run; and a list short
// of memory refuses the save instead of throwing out of its writer.
Kept* gKept = nullptr;
size_t gKeptCount = 0, gKeptRoom = 0;

// The file kept for memory, taken out of the list; -1 when none.
int TakeFile(int memory) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (size_t i = 0; i < gKeptCount; ++i)
    if (gKept[i].Memory == memory) {
      const int file = gKept[i].File;
      gKept[i] = gKept[--gKeptCount];
      return file;
    }
  return -1;
}

// memory and file noted together; false (ENOMEM) when the list cannot grow.
bool Note(int memory, int file) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  if (gKeptCount == gKeptRoom) {
    const size_t room = gKeptRoom ? 2 * gKeptRoom : 8;
    Kept* grown = (Kept*)realloc(gKept, room * sizeof(Kept));
    if (!grown) {
      errno = ENOMEM;
      return false;
    }
    gKept = grown;
    gKeptRoom = room;
  }
  gKept[gKeptCount++] = {memory, file};
  return true;
}

constexpr size_t kPiece = 1u << 20;

// Room for n bytes in file, taken ahead (the file is cut back to its length
// when there is none); a file system that takes no room ahead writes as it
// goes. False with errno.
bool Room(int file, u64 n) {
  struct stat st {};
  if (fstat(file, &st) != 0) return false;
  if (n <= (u64)st.st_size) return true;
  const int r = Hra6_Ku__Faulted(HRA6_CALL_ROOM) ? errno
                                                 : posix_fallocate(file, st.st_size, (off_t)(n - (u64)st.st_size));
  if (r == 0 || r == EOPNOTSUPP || r == EINVAL) return true;
  [[maybe_unused]] const int cut = ftruncate(file, st.st_size);  // a room taken in part goes
  errno = r;
  return false;
}

// The copy below in pieces of size bytes through piece.
bool CopyPieces(int from, int to, u64 n, u8* piece, size_t size) {
  for (u64 done = 0; done < n;) {
    const size_t want = n - done < size ? (size_t)(n - done) : size;
    const ssize_t got = pread(from, piece, want, (off_t)done);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) errno = EIO;
      return false;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t w = Hra6_Ku__Faulted(HRA6_CALL_WRITE)
                            ? -1
                            : pwrite(to, piece + put, (size_t)(got - put), (off_t)(done + (u64)put));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = EIO;
        return false;
      }
      put += w;
    }
    done += (u64)got;
  }
  return true;
}

// The first n bytes of from over to's from its start: false with errno.
bool CopyOver(int from, int to, u64 n) {
  const size_t size = n < kPiece ? (size_t)n : kPiece;
  u8* piece = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : (u8*)malloc(size ? size : 1);
  if (!piece) {
    errno = ENOMEM;
    return false;
  }
  const bool copied = CopyPieces(from, to, n, piece, size);
  const int e = errno;
  free(piece);
  errno = e;
  return copied;
}

// The first n bytes of file kept in a file in memory: its descriptor, or -1
// with errno. The file is open for writing only (as "wb" opens it): its
// bytes are read through its own open file's link, the very file.
int Keep(int file, u64 n) {
  char link[32];
  snprintf(link, sizeof link, "/proc/self/fd/%d", file);
  const int reader = Hra6_Ku__Faulted(HRA6_CALL_OPEN) ? -1 : open(link, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  const int kept = reader < 0 || Hra6_Ku__Faulted(HRA6_CALL_MEMORY)
                       ? -1
                       : memfd_create("orvanta-in-place-old", MFD_CLOEXEC);
  const bool copied = kept >= 0 && CopyOver(reader, kept, n);
  const int e = errno;
  if (reader >= 0) close(reader);
  if (!copied && kept >= 0) close(kept);
  errno = e;
  return copied ? kept : -1;
}

// The file as it was: its n old bytes kept written back, cut to them,
// synced.
void Back(int file, int kept, u64 n) {
  if (CopyOver(kept, file, n) && ftruncate(file, (off_t)n) == 0) Hra6_Ku__ReplaceSys.Sync(file);
}

}  // namespace

int Hra6_Ku__InPlaceBuffer(int file) {
  const int memory = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? -1 : memfd_create("orvanta-in-place", MFD_CLOEXEC);
  if (memory < 0) {
    const int e = errno;
    close(file);
    errno = e;
    return -1;
  }
  if (!Note(memory, file)) {
    close(memory);
    close(file);
    errno = ENOMEM;
    return -1;
  }
  return memory;
}

bool Hra6_Ku__InPlaceBuffered(int memory) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (size_t i = 0; i < gKeptCount; ++i)
    if (gKept[i].Memory == memory) return true;
  return false;
}

void Hra6_Ku__InPlaceForget(int memory) {
  const int file = TakeFile(memory);
  if (file >= 0) close(file);
}

u32 Hra6_Ku__InPlaceBufferCommit(FILE* stream, int* error) {
  const int memory = fileno(stream);
  const int file = TakeFile(memory);
  u32 step = HRA6_STEP_NONE;
  int e = 0;
  struct stat st {}, was {};
  int kept = -1, spare = -1;
  if (file < 0) step = HRA6_STEP_WRITE, e = EBADF;
  else if (Hra6_Ku__Faulted(HRA6_CALL_WRITE) || fflush(stream) != 0) step = HRA6_STEP_FLUSH, e = errno;
  else if (ferror(stream)) step = HRA6_STEP_WRITE, e = EIO;
  else if (fstat(memory, &st) != 0 || fstat(file, &was) != 0) step = HRA6_STEP_WRITE, e = errno;
  else if (!Room(file, (u64)st.st_size)) step = HRA6_STEP_WRITE, e = errno;
  else if ((kept = Keep(file, (u64)was.st_size)) < 0 ||
           (spare = Hra6_Ku__Faulted(HRA6_CALL_COPY) ? -1 : fcntl(file, F_DUPFD_CLOEXEC, 0)) < 0) {
    step = HRA6_STEP_WRITE, e = errno;
    [[maybe_unused]] const int cut = ftruncate(file, was.st_size);  // the room taken goes
  }
  // Past here the old bytes are the kept ones: every failure writes them back.
  bool over = false;
  if (!step) {
    over = true;
    if (!CopyOver(memory, file, (u64)st.st_size) || Hra6_Ku__Faulted(HRA6_CALL_CUT) ||
        ftruncate(file, st.st_size) != 0)
      step = HRA6_STEP_WRITE, e = errno;
    else if (Hra6_Ku__ReplaceSys.Sync(file) != 0)
      step = HRA6_STEP_SYNC, e = errno;
  }
  // A close that fails leaves the spare descriptor to write the old bytes
  // back through.
  if (file >= 0 && (Hra6_Ku__Faulted(HRA6_CALL_CLOSE) ? (close(file), true) : close(file) != 0) && !step)
    step = HRA6_STEP_CLOSE, e = errno;
  if (over && step) Back(spare, kept, (u64)was.st_size);
  if (spare >= 0) close(spare);
  if (kept >= 0) close(kept);
  fclose(stream);
  *error = e;
  return step;
}
