// The open file locks (F_OFD_SETLK) this process's descriptors hold, as the
// kernel lists them: let go of and taken again around a step that stands
// for another process (a child that shares its parent's open files, and so
// their locks), or for a commit that happened before the reads began.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvanta_test {

struct HeldLock {
  int Fd;
  short Type;
  off_t Start, Length;  // Length 0: to the end
};

// Every lock of an open file a descriptor of this process holds; with
// st, only those on that file.
inline std::vector<HeldLock> HeldLocks(const struct stat* st = nullptr) {
  std::vector<HeldLock> held;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fdinfo")) {
    std::ifstream info(e.path());
    const int fd = atoi(e.path().filename().c_str());
    struct stat is {};
    if (st && (fstat(fd, &is) != 0 || is.st_dev != st->st_dev || is.st_ino != st->st_ino)) continue;
    for (std::string line; std::getline(info, line);) {
      if (line.find("OFDLCK") == std::string::npos) continue;
      char kind[16] = {}, node[64] = {}, end[32] = {};
      long long start = 0;
      if (sscanf(strstr(line.c_str(), "OFDLCK"), "OFDLCK %*s %15s %*s %63s %lld %31s", kind, node, &start, end) != 4)
        continue;
      const off_t length = strcmp(end, "EOF") == 0 ? 0 : (off_t)(atoll(end) - start + 1);
      held.push_back({fd, (short)(strcmp(kind, "WRITE") == 0 ? F_WRLCK : F_RDLCK), (off_t)start, length});
    }
  }
  return held;
}

inline void LocksSet(const std::vector<HeldLock>& held, bool take) {
  for (const HeldLock& h : held) {
    struct flock lock {};
    lock.l_type = take ? h.Type : F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = h.Start;
    lock.l_len = h.Length;
    fcntl(h.Fd, F_OFD_SETLK, &lock);
  }
}

// In a child: each descriptor that holds a lock made a private open file of
// its own (the same file, way and flags), holding the same lock, and the
// parent's let go of (the parent waits for the child meanwhile): the child
// then holds its reads as another process would, and lets go of them at
// its own closes. The file is reached through the descriptor's own link,
// which is followed whatever way the descriptor was opened (O_NOFOLLOW, as
// the file layer opens every file, would refuse it). False (errno) when one
// could not be made the child's own: it would still share the parent's, and
// its lock, so the child must not go on.
inline bool LocksOwn(const std::vector<HeldLock>& held) {
  LocksSet(held, false);
  for (const HeldLock& h : held) {
    char link[32];
    snprintf(link, sizeof link, "/proc/self/fd/%d", h.Fd);
    const int flags = fcntl(h.Fd, F_GETFL), closing = fcntl(h.Fd, F_GETFD);
    if (flags < 0 || closing < 0) return false;
    const int fresh = open(link, (flags & ~(O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW)) | O_CLOEXEC);
    if (fresh < 0) return false;
    const off_t at = lseek(h.Fd, 0, SEEK_CUR);
    const bool own = dup3(fresh, h.Fd, closing & FD_CLOEXEC ? O_CLOEXEC : 0) >= 0;
    const int e = errno;
    close(fresh);
    if (!own) {
      errno = e;
      return false;
    }
    if (at >= 0) lseek(h.Fd, at, SEEK_SET);
  }
  for (const HeldLock& h : held) {
    struct flock lock {};
    lock.l_type = h.Type;
    lock.l_whence = SEEK_SET;
    lock.l_start = h.Start;
    lock.l_len = h.Length;
    if (fcntl(h.Fd, F_OFD_SETLK, &lock) != 0) return false;
  }
  return true;
}

}  // namespace orvanta_test
