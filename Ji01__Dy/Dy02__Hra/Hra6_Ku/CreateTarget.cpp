// What a create writes. A create over a user's file is a save of that file:
// the file keeps what it is. A link at the name is followed to the file it
// names, as a plain open for writing follows it, but only while that file
// lies in the folders requests may reach, walked to as the request's folder
// is (FileWalk.cpp): a link that leads elsewhere is refused and stays. Only
// a plain file is written, never a folder, a FIFO or a device, and only one
// the user may write, never another user's in a shared sticky folder
// (SharedFiles.cpp). The new bytes then go to a temporary beside it that
// takes its owner, group, attributes and mode, and that replaces it at the
// commit. A file the replace cannot keep as it is (a second link to it would
// be split from the new bytes; its owner or an attribute the process may not
// give; a folder the user may not write in, where no temporary can be made)
// is written in place instead: the new bytes go to a spool and over the old
// file only at the commit (InPlaceBuffer.cpp), so that every read until then
// finds the old bytes, and a create that ends without its commit (a failure,
// a kill, a drop) leaves the file as it was. A file cut at the create, as
// "wb" cuts it, would be lost by any of those.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr int kHopsMost = 40;  // links followed, as the system follows them

// The file that the link name in folder names: the link's folder part walked
// on from where the walk stands (the folder holding the link), its folder
// opened (the old one closed) and its last part in name. False with errno
// (ELOOP for a link leading outside the system's folders or to no file name,
// EACCES for another user's link in a shared sticky folder: LinkRead.cpp).
static bool Follow(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* folder, char* name, u32 most) {
  char link[HRA6_PATH_ROOM];
  const ssize_t n = Hra6_Ku__LinkRead(*folder, name, link, sizeof link - 1);
  if (n <= 0) {
    if (n == 0) errno = ELOOP;
    return false;
  }
  link[n] = 0;
  // The link's text split at its last "/": the folder part and the name.
  char* slash = strrchr(link, '/');
  const char* last = slash ? slash + 1 : link;
  if (!Hra6_Ku__NameValid(last, most)) {
    errno = ELOOP;
    return false;
  }
  if (slash) {
    *slash = 0;
    if (!Hra6_Ku__WalkTo(ctx, walk, link[0] ? link : "/")) {
      // A link on the way that the rule for shared folders refuses is told
      // as the kernel tells it.
      if (errno != EACCES) errno = ELOOP;
      return false;
    }
    const int next = Hra6_Ku__WalkOpen(walk);
    if (next < 0) return false;
    close(*folder);
    *folder = next;
  }
  memmove(name, last, strlen(last) + 1);
  return true;
}

// The old file written in place: kept as it is until the commit, the new
// bytes in a spool meanwhile (beside it in folder where the user's state
// folder lies in memory).
static int InPlace(int folder, int old, u32* tag, int held) {
  if (!Hra6_Ku__StatusFlagsChange(old, 0, O_NONBLOCK)) {
    const int e = errno;
    close(old);
    errno = e;
    return -1;
  }
  const int fd = Hra6_Ku__InPlaceBuffer(folder, old, held);
  if (fd >= 0) *tag = HRA6_TAG_IN_PLACE;
  return fd;
}

// What the process may not give, or a file system cannot hold, sends the
// write in place; anything else (a full disk) fails the create.
static bool Refused(int error) {
  return error == EACCES || error == EPERM || error == ENOTSUP;
}

// The file at target, a plain one, opened for writing as "wb" opens it (so
// refused where it would be: the user's rights, a read-only or append-only
// file, a program running), but never waiting on what came in its place
// meanwhile; ENOENT when it went meanwhile. Another user's file in a shared
// sticky folder is refused as the kernel refuses an open that creates there
// (SharedFiles.cpp), decided on the file opened: no save writes it in place
// or gives a replace its owner.
int Hra6_Ku__SaveOpen(int folder, const char* target, struct stat* st) {
  const int old = Hra6_Ku__Faulted(HRA6_CALL_OPEN)
                      ? -1
                      : openat(folder, target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (old < 0) return -1;
  // A failed look is the system's failure, kept as it is: never "no plain
  // file" (EINVAL), never a file the rule lets be written.
  int e = fstat(old, st) != 0 ? errno : S_ISREG(st->st_mode) ? 0 : EINVAL;
  if (e == 0 && Hra6_Ku__SharedFileCheck(folder, st) != 0) e = errno;
  if (e == 0) return old;
  close(old);
  errno = e;
  return -1;
}

int Hra6_Ku__LinkFollow(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* folder, char* name, u32 most) {
  if (!Follow(ctx, walk, folder, name, most)) return -1;
  struct stat st {};
  if (fstatat(*folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (S_ISLNK(st.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  return 0;
}

int Hra6_Ku__CreateOpen(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* folder, const char* name, u32 most, char* target,
                        u32* tag, int held) {
  *tag = 0;
  memcpy(target, name, strlen(name) + 1);
  struct stat st {};
  int old = -1;
  // A file that goes between its look and its open (deleted or moved by
  // another request) leaves the name free: looked at again, as "wb" would
  // create it then.
  for (int hops = 0, rounds = 0; old < 0;) {
    if (fstatat(*folder, target, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return -1;
      return Hra6_Ku__TempCreate(*folder, target, 0666, tag);  // a new file
    }
    if (S_ISLNK(st.st_mode)) {
      if (hops++ == kHopsMost) {
        errno = ELOOP;
        return -1;
      }
      if (!Follow(ctx, walk, folder, target, most) && (errno != ENOENT || ++rounds == kHopsMost)) return -1;
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return -1;
    }
    old = Hra6_Ku__SaveOpen(*folder, target, &st);
    if (old < 0 && (errno != ENOENT || ++rounds == kHopsMost)) return -1;
  }
  return Hra6_Ku__SaveOver(*folder, target, old, &st, tag, held);
}

int Hra6_Ku__SaveOver(int folder, const char* target, int old, const struct stat* st, u32* tag, int held) {
  if (st->st_nlink > 1) return InPlace(folder, old, tag, held);
  // Owner-only until it has the old file's owner, group and mode.
  const int fd = Hra6_Ku__TempCreate(folder, target, 0600, tag);
  if (fd < 0) {
    if (Refused(errno)) return InPlace(folder, old, tag, held);
    const int e = errno;
    close(old);
    errno = e;
    return -1;
  }
  if (Hra6_Ku__ReplaceKeep(fd, old, st) == 0) {
    close(old);
    return fd;
  }
  const int e = errno;
  Hra6_Ku__TempDrop(folder, target, *tag, fd);
  close(fd);
  if (Refused(e)) return InPlace(folder, old, tag, held);
  close(old);
  *tag = 0;
  errno = e;
  return -1;
}
