// A file the pages write as they grow: created or emptied, never through a
// link, readable by its owner only.
#pragma once

#include "Hra6_Ku.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace hre7_me {

inline FILE* CreateOwnerOnly(const char* path, const char* mode) {
  const int fd = Hra6_Ku__GrowingCreate(path);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, mode);
  if (!file) close(fd);
  return file;
}

}  // namespace hre7_me
