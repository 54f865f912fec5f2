// A file the pages write as they grow: created or emptied, never through a
// link, readable by its owner only.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace hre7_me {

inline FILE* CreateOwnerOnly(const char* path, const char* mode) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, mode);
  if (!file) close(fd);
  return file;
}

}  // namespace hre7_me
