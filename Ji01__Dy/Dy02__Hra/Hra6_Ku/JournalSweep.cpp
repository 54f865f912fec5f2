// The start's sweep: each journal in the state folder looked at by its head
// and path alone, its file settled where the path still reaches it, the
// journal removed only where the file is shown gone, and kept for the
// file's next open wherever that cannot be told.
#include "JournalParts.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hra6_journal;

// Where the start's sweep finds the file a journal (key, path) names.
enum Reach {
  kItself,    // at its path: *file open on it, *seen its key in the journal's form
  kTaken,     // another file took its inode on its file system: it is gone
  kNameFree,  // its path's folder on its file system holds nothing, or another file, at the name
  kUnknown,   // not reached (its file system not mounted, the folder gone, one with no id)
};

// Whether and how the file of key is found at path (its folder's, and the
// name's, file system told by its own id): a Reach, or -1 with errno.
int ReachOf(const Key& key, const char* path, int* file, Key* seen) {
  *file = -1;
  const char* slash = strrchr(path, '/');
  if (path[0] != '/' || !slash || !slash[1]) return kUnknown;
  char folder[kPathMost + 1];
  const size_t n = slash == path ? 1 : (size_t)(slash - path);
  memcpy(folder, path, n);
  folder[n] = 0;
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (dir < 0) return errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ELOOP ? kUnknown : -1;
  u64 volume = 0;
  int r = VolumeOf(dir, &volume) ? kUnknown : -1;
  // Its folder on another file system (the one mounted over, not it), or
  // on one that cannot tell: nothing shown of its file.
  const bool ours = r != -1 && key.Volume != 0 && volume == key.Volume;
  struct stat at {};
  if (r != -1 && fstatat(dir, slash + 1, &at, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) r = -1;
    else if (ours) r = kNameFree;
  } else if (r != -1 && !S_ISREG(at.st_mode)) {
    if (ours) r = kNameFree;
  } else if (r != -1) {
    *file = openat(dir, slash + 1, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (*file < 0) r = errno == ENOENT && ours ? kNameFree : errno == ENOENT ? kUnknown : -1;
    else if (fstat(*file, &st) != 0 || !KeyOf(*file, st, seen)) r = -1;
    else {
      // A journal of the form by device is the file's where that device
      // holds it (as the earlier form's always was).
      if (key.Volume == 0) seen->Volume = 0;
      if (S_ISREG(st.st_mode) && KeyEq(*seen, key)) r = kItself;
      else if (ours && seen->Volume == key.Volume) r = seen->Inode == key.Inode ? kTaken : kNameFree;
    }
    if (r != kItself && *file >= 0) {
      const int e = errno;
      close(*file);
      *file = -1;
      errno = e;
    }
  }
  const int e = errno;
  close(dir);
  errno = e;
  return r;
}

}  // namespace

using namespace hra6_journal;

int Hra6_Ku__JournalSweep() {
  const int state = StateFolder();
  if (state < 0) return errno == ENOENT ? 0 : -1;
  const int listing = fcntl(state, F_DUPFD_CLOEXEC, 0);
  DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
  if (!dir) {
    const int e = errno;
    if (listing >= 0) close(listing);
    close(state);
    errno = e;
    return -1;
  }
  // The first failure's errno is the sweep's (the listing goes on past it).
  int r = 0, failed = 0;
  errno = 0;
  for (struct dirent* d; (d = readdir(dir)); errno = 0) {
    Kind kind;
    if (!JournalNameIs(d->d_name, &kind)) continue;
    const int fd = openat(state, d->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) continue;  // another's node, or none by now: passed over
    Head head{};
    char path[kPathMost + 1];
    // Its head and path alone: a journal kept for a file not reached is
    // looked at again at every start.
    const int whole = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() ? HeadPeek(fd, &head, path) : 0;
    const int e = errno;
    close(fd);
    const Key key = KeyIn(head);
    char named[HRA6_TEMP_ROOM];
    JournalName(key, named, kind);
    // One whose head is not whole, or with no path, is its file's next
    // settle's; one that does not carry its own name is none of the file
    // layer's.
    if (whole < 0 && r == 0) r = -1, failed = e;
    if (whole != 1 || head.PathLength == 0 || strcmp(named, d->d_name) != 0) continue;
    // Gone for sure where another file took its inode; where its name
    // holds nothing or another file, only if that was its one name (a file
    // of two names may live on under the other, and its journal with it).
    // Where it cannot be reached, kept: the file's next open settles it.
    int file = -1;
    Key seen{};
    int reach = ReachOf(key, path, &file, &seen);
    const bool gone = reach == kTaken || (reach == kNameFree && head.Links <= 1);
    if (gone && !Remove(state, d->d_name)) reach = -1;
    if (reach == kItself && kind == kCommit && SettleKey(file, seen, false, false, nullptr) != 0) reach = -1;
    if (reach < 0 && r == 0) r = -1, failed = errno;
    if (file >= 0) close(file);
  }
  if (errno != 0 && r == 0) r = -1, failed = errno;
  closedir(dir);
  close(state);
  errno = failed;
  return r;
}
