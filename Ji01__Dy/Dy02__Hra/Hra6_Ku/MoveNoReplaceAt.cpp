// The no-replace move relative to folder descriptors, for a caller that
// walked to its folder: the kernel's no-replace rename, or where the file
// system refuses the flag, a link under the new name (which fails on a name
// taken) and then the old name's removal. And the same for a new file that
// takes a name only where it is free (a picture), its folder synced.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileAccess.h"

int Hra6_Ku__MoveNoReplaceAt(int from_folder, const char* from, int to_folder, const char* to) {
  if (Hra6_Ku__ReplaceSys.Rename(from_folder, from, to_folder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (linkat(from_folder, from, to_folder, to, 0) != 0) return errno;
  return unlinkat(from_folder, from, 0) == 0 ? 0 : errno;
}

// A new file is on the disk under its name only once its folder is synced:
// before that a power cut may take the name with the bytes it names. A
// failed sync takes the name away again (while it still is this file), so
// that a failure answered leaves the name as it was, free.
int Hra6_Ku__NewFileTake(int folder, const char* made, u32 tag, int fd, const char* name) {
  int e = 0;
  if (tag) {
    char temp[HRA6_TEMP_ROOM];
    e = Hra6_Ku__MoveNoReplaceAt(folder, Hra6_Ku__TempName(made, tag, temp), folder, name);
  } else {
    char proc[32];
    snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    e = linkat(AT_FDCWD, proc, folder, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  }
  if (e) return e;
  if (Hra6_Ku__ReplaceSys.Sync(folder) == 0) return 0;
  e = errno;
  struct stat mine, named;
  if (fstat(fd, &mine) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
    unlinkat(folder, name, 0);
  return e;
}
