// The start's sweep: each journal in the state folder looked at by its head
// and place alone, its file settled where the path still reaches it, the
// journal removed only where the file is shown gone (its name free on its
// own disk, or its inode another file's by a key part both sides gave), and
// kept for the file's next open wherever that cannot be told (a copy of its
// disk there, a key part a call could not give); a hold's next form a
// renewal left removed, never played.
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

// Whether and how the file of key is found at its place's path (its
// folder's, and the name's, file system told by its own id): a Reach, or -1
// with errno. A folder under another device than the recorded one, while
// that device is mounted with the same id, is a copy's: nothing there shows
// the file gone. Nor does a key part one side could not give: only a part
// read as different on both sides shows another file in its inode.
int ReachOf(const Key& key, const Place& place, int* file, Key* seen) {
  *file = -1;
  const char* path = place.Path;
  const char* slash = strrchr(path, '/');
  if (path[0] != '/' || !slash || !slash[1]) return kUnknown;
  char folder[kPathMost + 1];
  const size_t n = slash == path ? 1 : (size_t)(slash - path);
  memcpy(folder, path, n);
  folder[n] = 0;
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (dir < 0) return errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ELOOP ? kUnknown : -1;
  u64 volume = 0;
  struct stat in {};
  int r = VolumeOf(dir, &volume) && fstat(dir, &in) == 0 ? kUnknown : -1;
  // Its folder on another file system (the one mounted over, not it), on
  // one that cannot tell, or on a copy of its disk: nothing shown of its
  // file.
  const int copy = r == -1 || key.Volume == 0 || volume != key.Volume || place.Device == 0 ||
                           place.Device == (u64)in.st_dev
                       ? 0
                       : MountedWith(place.Device, key.Volume);
  if (copy < 0) r = -1;
  const bool ours = r != -1 && key.Volume != 0 && volume == key.Volume && copy == 0;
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
      else if (ours && seen->Volume == key.Volume && seen->Inode != key.Inode) r = kNameFree;
      else if (ours && seen->Volume == key.Volume && ShownOther(*seen, key)) r = kTaken;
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
    Place place;
    // Its head and place alone: a journal kept for a file not reached is
    // looked at again at every start.
    const int whole = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() ? HeadPeek(fd, &head, &place) : 0;
    const int e = errno;
    close(fd);
    const Key key = KeyIn(head);
    char named[HRA6_TEMP_ROOM];
    JournalName(key, named, kind);
    // One whose head is not whole, or with no path, is its file's next
    // settle's; one that does not carry its own name is none of the file
    // layer's.
    if (whole < 0 && r == 0) r = -1, failed = e;
    if (whole != 1 || strcmp(named, d->d_name) != 0) continue;
    // A hold's next form is left by a renewal that ended before it took the
    // hold's place: never played, it goes, whatever its file (the hold is
    // still there; a renewal running now fails its rename, the hold as it
    // was).
    if (kind == kHoldNext) {
      if (!Remove(state, d->d_name) && r == 0) r = -1, failed = errno;
      continue;
    }
    if (!place.Path[0]) continue;
    // Gone for sure where another file took its inode; where its name
    // holds nothing or another file, only if that was its one name (a file
    // of two names may live on under the other, and its journal with it).
    // Where it cannot be reached, kept: the file's next open settles it.
    int file = -1;
    Key seen{};
    int reach = ReachOf(key, place, &file, &seen);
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
