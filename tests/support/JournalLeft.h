// A journal as a commit in place of a file leaves it when it is killed
// before its first new byte: the file's old bytes and the checks of the new
// ones, in the state folder, its commit's lock let go of with the file's
// descriptor.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "HeldLocks.h"
#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {

// n bytes of a pattern that differs from seed to seed and from piece to
// piece of the journal's copy.
inline std::string JournalBytes(size_t n, u32 seed) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = (char)((i * 131 + seed * 7 + (i >> 12)) & 0xFF);
  return s;
}

// The file read through the program's one open for reading by path: its
// bytes, or "(failed: <errno>)".
inline std::string ReadThroughProgram(const std::string& path) {
  FILE* f = Hra6_Ku__StreamOpenRegular(path.c_str());
  if (!f) return std::string("(failed: ") + strerror(errno) + ")";
  std::string bytes;
  char piece[1 << 16];
  for (size_t got; (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
  fclose(f);
  return bytes;
}

// The journal's path ("" where none could be made: the test fails).
inline std::string JournalLeft(const std::string& path, const std::string& fresh) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  const int memory = memfd_create("fresh", MFD_CLOEXEC);
  bool written = fd >= 0 && memory >= 0 && pwrite(memory, fresh.data(), fresh.size(), 0) == (ssize_t)fresh.size();
  Hra6_Ku__Journal j{};
  j.Fd = j.Folder = j.Lock = -1;
  // Left by a commit the reads did not take part in (another process's,
  // killed): their locks are set aside while it is made.
  struct stat st {};
  const std::vector<HeldLock> held = fd >= 0 && fstat(fd, &st) == 0 ? HeldLocks(&st) : std::vector<HeldLock>{};
  LocksSet(held, false);
  written = written && Hra6_Ku__JournalWrite(fd, memory, &j);
  const int e = errno;
  const std::string name = written ? std::string(SyKi_l.Paths[SYKI_PATH_DATA_HOT]) + "/" + j.Name : "";
  Hra6_Ku__JournalClose(&j);
  LocksSet(held, true);
  if (fd >= 0) close(fd);
  if (memory >= 0) close(memory);
  EXPECT_TRUE(written) << path << ": " << strerror(e);
  return name;
}

}  // namespace orvanta_test
