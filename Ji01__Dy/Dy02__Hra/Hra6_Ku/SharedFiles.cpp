// The one rule for a file that is there in a shared folder, which every save
// of the file layer applies before a byte of it goes to that file or a rename
// takes its place. In a sticky folder that others may write in, another user
// may lay a file of theirs at the name a user's writer saves: written over,
// in place or by a replace that keeps its owner, it would hand them what the
// user saved. The kernel refuses an open that creates there, for root too,
// only where its setting for such files asks it; the save opens a file that
// is there without creating it, and renames over it, so the kernel's rule
// never applies: it is applied here, whatever that setting. A file in a
// sticky folder that others may write in (every user, or its group) is
// written only when it is the writer's own or the folder owner's; anyone
// else's there is refused (EACCES, as the kernel answers). As the rule for
// links (LinkRead.cpp) it is decided on the nodes themselves: the folder's
// descriptor as walked to and the file as opened (or as the rename found
// it), never on a name looked at again.
#include "FileAccess.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

bool Hra6_Ku__SharedFileMay(const struct stat* folder, const struct stat* file) {
  if (!(folder->st_mode & S_ISVTX) || !(folder->st_mode & (S_IWOTH | S_IWGRP))) return true;
  // The writer is the process's file-system user, its effective one here.
  return file->st_uid == geteuid() || file->st_uid == folder->st_uid;
}

int Hra6_Ku__SharedFileCheck(int folder, const struct stat* file) {
  if (file->st_uid == geteuid()) return 0;  // one's own: the folder need not be looked at
  struct stat held {};
  if (fstat(folder, &held) != 0) return -1;
  if (Hra6_Ku__SharedFileMay(&held, file)) return 0;
  errno = EACCES;
  return -1;
}
