// A file the pages write as they grow: created or emptied, never through a
// link, readable by its owner only.
#pragma once

#include "Hra6_Ku.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace hre7_me {

// The page's folder is one of the system's: the file is made at the folder
// walked to as the file requests walk theirs, so a folder swapped for a link
// out takes no page, and a path outside every system folder takes none.
inline FILE* CreateOwnerOnly(HriKx_v* ctx, const char* path, const char* mode) {
  char name[HRA6_NAME_MAX + 1];
  const int folder = Hra6_Ku__PathFolderWalked(ctx, path, nullptr, name);
  const int fd = folder >= 0 ? Hra6_Ku__GrowingCreateAt(folder, name) : -1;
  if (folder >= 0) close(folder);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, mode);
  if (!file) close(fd);
  return file;
}

}  // namespace hre7_me
