// A file written in place while its request still reads it (CreateTarget.cpp):
// a store file with a second hard link, or in a folder the user may not
// create files in, saved while other brains load its blocks from it. Written
// there from the start, the save would destroy the bytes those loads (and its
// own) read until its end, and a save that failed would leave a cut file. So
// the new bytes go to a file in memory (memfd) and over the old file only at
// the commit: written from its start, cut to the new length, synced. Until
// then the old file is as it was; a create that ends otherwise lets it go
// unwritten. The room the new bytes need past the old file's end is taken
// before the first of them goes over the old ones, so that a full disk
// refuses the commit with the file as it was; past that, the commit is as a
// plain write in place: a failure during it (an I/O error) leaves what was
// written so far.
//
// The memory file is the request's stream; the file it goes over is kept
// here by the memory file's descriptor, which stays unique while it is open.
#include "Hra6_Ku.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace {

struct Kept {
  int Memory, File;
};
std::mutex gKeptLock;
std::vector<Kept> gKept;

// The file kept for memory, taken out of the list; -1 when none.
int TakeFile(int memory) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (size_t i = 0; i < gKept.size(); ++i)
    if (gKept[i].Memory == memory) {
      const int file = gKept[i].File;
      gKept[i] = gKept.back();
      gKept.pop_back();
      return file;
    }
  return -1;
}

constexpr size_t kPiece = 1u << 20;

// Room for n bytes in file, taken ahead (the file is cut back to its length
// when there is none); a file system that takes no room ahead writes as it
// goes. False with errno.
bool Room(int file, u64 n) {
  struct stat st {};
  if (fstat(file, &st) != 0) return false;
  if (n <= (u64)st.st_size) return true;
  const int r = posix_fallocate(file, st.st_size, (off_t)(n - (u64)st.st_size));
  if (r == 0 || r == EOPNOTSUPP || r == EINVAL) return true;
  [[maybe_unused]] const int cut = ftruncate(file, st.st_size);  // a room taken in part goes
  errno = r;
  return false;
}

// The n bytes of memory over file from its start: false with errno.
bool CopyOver(int memory, int file, u64 n) {
  std::vector<u8> piece(n < kPiece ? (size_t)n : kPiece);
  for (u64 done = 0; done < n;) {
    const size_t want = n - done < piece.size() ? (size_t)(n - done) : piece.size();
    const ssize_t got = pread(memory, piece.data(), want, (off_t)done);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) errno = EIO;
      return false;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t w = pwrite(file, piece.data() + put, (size_t)(got - put), (off_t)(done + (u64)put));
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

}  // namespace

int Hra6_Ku__InPlaceBuffer(int file) {
  const int memory = memfd_create("orvanta-in-place", MFD_CLOEXEC);
  if (memory < 0) {
    const int e = errno;
    close(file);
    errno = e;
    return -1;
  }
  std::lock_guard<std::mutex> hold(gKeptLock);
  gKept.push_back({memory, file});
  return memory;
}

bool Hra6_Ku__InPlaceBuffered(int memory) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (const Kept& k : gKept)
    if (k.Memory == memory) return true;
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
  struct stat st {};
  if (file < 0) step = HRA6_STEP_WRITE, e = EBADF;
  else if (fflush(stream) != 0) step = HRA6_STEP_FLUSH, e = errno;
  else if (ferror(stream)) step = HRA6_STEP_WRITE, e = EIO;
  else if (fstat(memory, &st) != 0) step = HRA6_STEP_WRITE, e = errno;
  else if (!Room(file, (u64)st.st_size) || !CopyOver(memory, file, (u64)st.st_size) ||
           ftruncate(file, st.st_size) != 0)
    step = HRA6_STEP_WRITE, e = errno;
  else if (Hra6_Ku__ReplaceSys.Sync(file) != 0)
    step = HRA6_STEP_SYNC, e = errno;
  if (file >= 0 && close(file) != 0 && !step) step = HRA6_STEP_CLOSE, e = errno;
  fclose(stream);
  *error = e;
  return step;
}
