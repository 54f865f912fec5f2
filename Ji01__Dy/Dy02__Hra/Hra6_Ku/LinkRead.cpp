// The one read of a link the file layer follows. The walk reads and follows
// links itself (FileWalk.cpp, CreateTarget.cpp), so the kernel's own rule
// for links in shared folders never applies to what it follows, whatever
// that rule's setting: it is applied here, as the kernel applies it. A link
// in a folder that is sticky and that every user may write in is followed
// only when it is the follower's own or the folder owner's; anyone else's
// there is refused (EACCES, as the kernel answers), for another user may lay
// a link at the name a user's writer saves, to a private file of that user.
// It is decided on the nodes themselves: the folder's descriptor as walked
// to, and the link opened from it without following it, whose own text is
// then read; never on a name looked at again.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Whether the kernel's rule lets the process follow link in folder.
static bool MayFollow(const struct stat& folder, const struct stat& link) {
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & kShared) != kShared) return true;
  // The follower is the process's file-system user, its effective one here.
  return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

ssize_t Hra6_Ku__LinkRead(int folder, const char* name, char* text, size_t room) {
  const int link = openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) return -1;
  struct stat held {}, node {};
  ssize_t n = -1;
  if (fstat(folder, &held) == 0 && fstat(link, &node) == 0) {
    if (!S_ISLNK(node.st_mode)) errno = EINVAL;  // as a read of what is no link answers
    else if (!MayFollow(held, node)) errno = EACCES;
    else n = readlinkat(link, "", text, room);
  }
  const int e = errno;
  close(link);
  errno = e;
  return n;
}
