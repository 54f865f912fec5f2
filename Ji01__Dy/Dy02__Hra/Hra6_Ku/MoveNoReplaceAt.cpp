// The no-replace move relative to folder descriptors, for a caller that
// walked to its folder: the kernel's no-replace rename, or where the file
// system refuses the flag, a link under the new name (which fails on a name
// taken) and then the old name's removal.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "FileAccess.h"

int Hra6_Ku__MoveNoReplaceAt(int from_folder, const char* from, int to_folder, const char* to) {
  if (Hra6_Ku__ReplaceSys.Rename(from_folder, from, to_folder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (linkat(from_folder, from, to_folder, to, 0) != 0) return errno;
  return unlinkat(from_folder, from, 0) == 0 ? 0 : errno;
}
