// An open by a path's text that follows its links as the kernel's open
// follows them, but each only where the kernel's rule for links in shared
// sticky folders lets the process follow it (LinkRead.cpp), whatever that
// rule's setting. A read by text whose bytes a writer then saves elsewhere
// (a copy's source, an INI put's old file, a download's file source) would
// otherwise take another user's link in such a folder to the user's private
// file, and hand its bytes to a file of theirs: the one open for reading
// (Hra6_Ku__OpenRegular) and the source folder of a copy or a move open
// here, so that a read by text follows no more than the writers' own walk
// does. Unlike that walk (FileWalk.cpp) it is bound to no system folder: a
// text read leads where the kernel's open would lead it.
//
// A text with no link in it goes in one call (openat2, RESOLVE_NO_SYMLINKS):
// most do. One with links, or a kernel without openat2, is walked one name
// at a time from the descriptors already opened, each link read where it
// lies and its text walked on, from "/" or from the folder holding it.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static constexpr u32 kHopsMost = 40;  // links followed in one text, as the system follows them
static constexpr int kStep = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// What is left to walk: a link's text joined before the rest, built beside
// it first, for the rest lies in it.
constexpr size_t kPendingRoom = 2 * HRA6_PATH_ROOM + 2;
struct TextLeft {
  char Text[kPendingRoom];
  char Next[kPendingRoom];
};

// The next component of p that is not "" or ".", its length in *n (0 at the
// end of the text).
static const char* Component(const char* p, size_t* n) {
  for (;;) {
    while (*p == '/') ++p;
    *n = strcspn(p, "/");
    if (*n != 1 || *p != '.') return p;
    ++p;
  }
}

// The walk's descriptors: the folder it stands on (owned), or the caller's.
struct Standing {
  int Given;
  int At = -1;
  int Here() const { return At >= 0 ? At : Given; }
  void Stand(int next) {
    if (At >= 0) close(At);
    At = next;
  }
  ~Standing() { Stand(-1); }
};

// The link's text (length bytes) joined before the rest of left (empty, or
// from its "/"): false with ENAMETOOLONG where they do not fit. An absolute
// one walks on from "/".
static bool Follow(TextLeft* left, const char* link, size_t length, const char* rest, Standing* s) {
  const size_t rest_length = strlen(rest);
  if (length + rest_length >= sizeof left->Next) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(left->Next, link, length);
  memcpy(left->Next + length, rest, rest_length + 1);
  memcpy(left->Text, left->Next, length + rest_length + 1);
  if (link[0] != '/') return true;
  const int root = open("/", kStep);
  if (root < 0) return false;
  s->Stand(root);
  return true;
}

// The link at name where the walk stands, read under the rule: its length
// (never 0) into link, or -1 with errno (EACCES for a link the rule refuses;
// EINVAL for what is no link, ENOENT for an empty one).
static ssize_t Read(const Standing& s, const char* name, char* link, size_t room) {
  const ssize_t n = Hra6_Ku__LinkRead(s.Here(), name, link, room);
  if (n < 0) return -1;
  if (n > 0 && (size_t)n < room) return n;
  errno = n == 0 ? ENOENT : ENAMETOOLONG;  // an empty link names nothing, as the kernel follows it
  return -1;
}

int Hra6_Ku__TextOpen(int folder, const char* text, int flags) {
  if (strlen(text) >= HRA6_PATH_ROOM) {
    errno = ENAMETOOLONG;
    return -1;
  }
  open_how how{};
  how.flags = (u64)(flags | O_CLOEXEC);
  how.resolve = RESOLVE_NO_SYMLINKS;
  const int fd = (int)syscall(SYS_openat2, folder, text, &how, sizeof how);
  // A link on the way (or no openat2, or flags it does not take): walked.
  if (fd >= 0 || (errno != ELOOP && errno != ENOSYS && errno != EINVAL && errno != E2BIG && errno != EPERM))
    return fd;
  if (!text[0]) {
    errno = ENOENT;
    return -1;
  }
  TextLeft left;
  memcpy(left.Text, text, strlen(text) + 1);
  Standing s{folder};
  // The walk stands on an open folder throughout: the link rule looks at the
  // folder holding each link, and a relative text's first one is the
  // working folder's.
  if (text[0] == '/' || folder == AT_FDCWD) {
    const int start = open(text[0] == '/' ? "/" : ".", kStep);
    if (start < 0) return -1;
    s.Stand(start);
  }
  char link[HRA6_PATH_ROOM];
  size_t at = 0;
  for (u32 hops = 0;;) {
    size_t n;
    const char* c = Component(left.Text + at, &n);
    // The text ended at a folder ("/", "x/", "x/."): that folder opened.
    if (n == 0) return openat(s.Here(), ".", flags | O_CLOEXEC);
    if (n > HRA6_NAME_MAX) {
      errno = ENAMETOOLONG;
      return -1;
    }
    char name[HRA6_NAME_MAX + 1];
    memcpy(name, c, n);
    name[n] = 0;
    at = (size_t)(c - left.Text) + n;
    // What a link at the name makes the open answer with no link followed:
    // ELOOP, or ENOTDIR where a folder is due.
    int met;
    if (left.Text[at] == 0) {
      const int opened = openat(s.Here(), name, flags | O_NOFOLLOW | O_CLOEXEC);
      met = errno;
      if (opened >= 0 || (flags & O_NOFOLLOW) || (met != ELOOP && !(met == ENOTDIR && (flags & O_DIRECTORY))))
        return opened;
    } else {
      const int next = openat(s.Here(), name, kStep);
      if (next >= 0) {
        s.Stand(next);
        continue;
      }
      met = errno;
      if (met != ENOTDIR && met != ELOOP) return -1;
    }
    const ssize_t length = Read(s, name, link, sizeof link);
    if (length < 0) {
      // No link after all: the open's own answer (a file where a folder
      // was due).
      if (errno == EINVAL) errno = met;
      return -1;
    }
    if (++hops > kHopsMost) {
      errno = ELOOP;
      return -1;
    }
    if (!Follow(&left, link, (size_t)length, left.Text + at, &s)) return -1;
    at = 0;
  }
}
