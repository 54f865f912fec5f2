// Where a request's folder text and a link at its name lead, found by
// walking, never by a text resolved and then opened again: between the two,
// any process of the user may swap a folder for a link out. The walk starts
// from the system's folder the text lies in, the one kept since the folder
// was set up (SystemRoots.cpp), and opens one
// name at a time relative to the last, following no link by itself; a link
// met is read and its text walked the same way. Every descriptor it holds
// was reached below that folder, so what a request does relative to the last
// stays inside whatever is renamed meanwhile: a folder swapped under it is
// either the one it opened or refused. No text is ever joined for the system
// to take whole, so a folder near the 4,096-byte limit takes links too.
// A ".." above that folder goes on as the absolute text it makes, so a link
// such as ~/.local -> ../disk/local reaches the system folder it leads into;
// it is refused only where that text lies in none of them.
//
// Where the kernel has openat2, a text without links goes in one call that
// refuses every step out of the system's folder (RESOLVE_BENEATH) and every
// link (RESOLVE_NO_SYMLINKS); a text with links, or a kernel without it,
// takes the walk one name at a time.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static constexpr u32 kHopsMost = 40;  // links followed in one text, as the system follows them
static constexpr int kStep = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

Hra6_Ku__Walk::~Hra6_Ku__Walk() {
  if (At >= 0) close(At);
  if (Root >= 0) close(Root);
}

static int Here(const Hra6_Ku__Walk* walk) { return walk->At >= 0 ? walk->At : walk->Root; }

// The walk now stands on at (-1: on its root).
static void Stand(Hra6_Ku__Walk* walk, int at) {
  if (walk->At >= 0) close(walk->At);
  walk->At = at;
}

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

static bool IsUp(const char* c, size_t n) { return n == 2 && c[0] == '.' && c[1] == '.'; }

// The length of text's beginning that holds the components of folder, or 0
// when it does not begin with them all, when folder has none (a root that is
// "/" admits nothing) or when it has a "..".
static size_t PrefixOf(const char* folder, const char* text) {
  const char* t = text;
  bool any = false;
  for (size_t fn, tn;;) {
    folder = Component(folder, &fn);
    if (fn == 0) return any ? (size_t)(t - text) : 0;
    if (IsUp(folder, fn)) return 0;
    t = Component(t, &tn);
    if (tn != fn || memcmp(folder, t, fn) != 0) return 0;
    folder += fn, t += tn, any = true;
  }
}

// The outermost of the system's folders an absolute text begins with: the
// one whose beginning of the text is shortest, so that a ".." below it may
// climb out of a system folder nested in it. Each folder is matched by its
// text and by its resolved text as noted (SystemRoots.cpp), never as it
// resolves now: the folder or one above it may have been swapped for a link.
struct RootSearch {
  const char* Text;
  size_t Best = 0;
  char Folder[PATH_MAX];  // the system folder's own text
};

static bool Consider(void* data, const char* folder) {
  auto* search = (RootSearch*)data;
  char resolved[PATH_MAX];
  if (strlen(folder) >= sizeof search->Folder || !Hra6_Ku__SystemFolderResolved(folder, resolved)) return false;
  for (const char* form : {folder, (const char*)resolved}) {
    // A relative form would be opened from the working folder, not where
    // the text lies.
    const size_t at = form[0] == '/' ? PrefixOf(form, search->Text) : 0;
    if (at && (!search->Best || at < search->Best)) {
      search->Best = at;
      memcpy(search->Folder, folder, strlen(folder) + 1);
    }
  }
  return false;
}

// The walk restarted at the system's folder the absolute text begins with,
// *rest where the text goes on below it.
static bool FromRoot(HriKx_v* ctx, Hra6_Ku__Walk* walk, const char* text, size_t* rest) {
  RootSearch search{text};
  Hra6_Ku__SystemFolders(ctx, Consider, &search);
  if (!search.Best) {
    errno = EXDEV;
    return false;
  }
  // The folder kept since it was noted, reached again with no link.
  char top[PATH_MAX];
  const int root = Hra6_Ku__SystemFolderOpen(search.Folder, top);
  if (root < 0) return false;
  Stand(walk, -1);
  if (walk->Root >= 0) close(walk->Root);
  walk->Root = root;
  const size_t n = strlen(top);
  if (n >= sizeof walk->Top) {
    errno = ENAMETOOLONG;
    return false;
  }
  walk->BelowSize = 0;
  memcpy(walk->Top, top, n + 1);
  walk->TopSize = (u32)n;
  *rest = search.Best;
  return true;
}

// a, then b, into out (room bytes): false with ENAMETOOLONG when it has no
// room for them.
static bool Joined(char* out, size_t room, const char* a, size_t an, const char* b) {
  const size_t bn = strlen(b);
  if (an + bn + 1 > room) {
    errno = ENAMETOOLONG;
    return false;
  }
  memmove(out + an, b, bn + 1);
  memcpy(out, a, an);
  return true;
}

// The text a ".." above the root goes on as: the root's resolved text (no
// link in it, nor in the folders above it) taken up once for that ".." and
// once for each ".." right after it, then the rest of the text.
// Into out (room bytes); false with ENAMETOOLONG when too long.
static bool AboveRoot(const Hra6_Ku__Walk* walk, const char* rest, char* out, size_t room) {
  size_t top = walk->TopSize, n;
  for (const char* c = Component(rest, &n); IsUp(c, n); c = Component(rest, &n)) {
    while (top && walk->Top[top - 1] != '/') --top;
    if (top) --top;
    rest = c + n;
  }
  char tail[HRA6_PATH_ROOM * 2 + 2];
  return Joined(tail, sizeof tail, "/", 1, rest) && Joined(out, room, walk->Top, top, tail);
}

// The last of the names walked taken off.
static void DropLast(Hra6_Ku__Walk* walk) {
  u32 n = walk->BelowSize - 1;
  while (n && walk->Below[n - 1] != '/') --n;
  walk->BelowSize = n;
}

// A name walked below, followed by "/": false with ENAMETOOLONG when the
// names walked would pass the longest text.
static bool BelowAppend(Hra6_Ku__Walk* walk, const char* name, size_t n) {
  if (walk->BelowSize + n + 1 >= sizeof walk->Below) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(walk->Below + walk->BelowSize, name, n);
  walk->BelowSize += (u32)n;
  walk->Below[walk->BelowSize++] = '/';
  return true;
}

// Back along the names walked: one name off, then walked again from the
// root, never through a ".." that a folder moved out meanwhile would lead
// elsewhere by.
static bool Up(Hra6_Ku__Walk* walk) {
  DropLast(walk);
  Stand(walk, -1);
  for (u32 at = 0; at < walk->BelowSize;) {
    u32 end = at;
    while (walk->Below[end] != '/') ++end;
    char name[HRA6_NAME_MAX + 1];
    memcpy(name, walk->Below + at, end - at);
    name[end - at] = 0;
    const int next = openat(Here(walk), name, kStep);
    if (next < 0) return false;
    Stand(walk, next);
    at = end + 1;
  }
  return true;
}

// The whole rest in one call where the kernel refuses every link and step
// out in it; false with errno otherwise. The names walked are the text's, each
// ".." taking the one before off: with no link on the way, they are where it
// went.
static bool Beneath(Hra6_Ku__Walk* walk, const char* rest) {
  open_how how{};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  size_t n;
  const char* first = Component(rest, &n);  // relative: an absolute text is a step out
  const int fd = (int)syscall(SYS_openat2, walk->Root, n ? first : ".", &how, sizeof how);
  if (fd < 0) return false;
  Stand(walk, fd);
  for (const char* c = first; n; c = Component(c + n, &n)) {
    if (!IsUp(c, n) && !BelowAppend(walk, c, n)) return false;
    if (IsUp(c, n) && walk->BelowSize) DropLast(walk);
  }
  return true;
}

bool Hra6_Ku__WalkTo(HriKx_v* ctx, Hra6_Ku__Walk* walk, const char* text) {
  // The text walked: a link's text and what follows it, two texts at most.
  char pending[HRA6_PATH_ROOM * 2 + 2];
  size_t at = 0;
  if (!Joined(pending, sizeof pending, "", 0, text)) return false;
  if (text[0] != '/' && Here(walk) < 0) {
    char working[PATH_MAX + 1];
    if (!getcwd(working, sizeof working - 1)) return false;
    const size_t n = strlen(working);
    working[n] = '/';
    if (!Joined(pending, sizeof pending, working, n + 1, text)) return false;
  }
  if (pending[0] == '/') {
    if (!FromRoot(ctx, walk, pending, &at)) return false;
    if (Beneath(walk, pending + at)) return true;
    // A link, a step out, a rename beside a "..", or no openat2: the walk
    // one name at a time tells them apart.
    if (errno != ELOOP && errno != EXDEV && errno != EAGAIN && errno != ENOSYS && errno != EPERM && errno != EINVAL)
      return false;
  }
  for (u32 hops = 0;;) {
    size_t n;
    const char* c = Component(pending + at, &n);
    if (n == 0) return true;
    at = (size_t)(c - pending) + n;
    if (IsUp(c, n) && !walk->BelowSize) {
      // Above the root, the text goes on as the absolute one it is: inside
      // only where it leads into one of the system's folders again.
      if (!walk->TopSize) {
        errno = EXDEV;
        return false;
      }
      char above[sizeof pending];
      if (!AboveRoot(walk, c, above, sizeof above)) return false;
      memcpy(pending, above, strlen(above) + 1);
      if (!FromRoot(ctx, walk, pending, &at)) return false;
      continue;
    }
    if (IsUp(c, n)) {
      if (!Up(walk)) return false;
      continue;
    }
    if (n > HRA6_NAME_MAX) {
      errno = ENAMETOOLONG;
      return false;
    }
    char name[HRA6_NAME_MAX + 1];
    memcpy(name, c, n);
    name[n] = 0;
    const int next = openat(Here(walk), name, kStep);
    if (next >= 0) {
      Stand(walk, next);
      if (!BelowAppend(walk, name, n)) return false;
      continue;
    }
    if (errno != ENOTDIR && errno != ELOOP) return false;
    char link[HRA6_PATH_ROOM];
    const ssize_t length = readlinkat(Here(walk), name, link, sizeof link);
    if (length <= 0 || (size_t)length >= sizeof link) {
      errno = length < 0 && errno != EINVAL ? errno : ENOTDIR;  // not a link: a file where a folder was due
      return false;
    }
    if (++hops > kHopsMost) {
      errno = ELOOP;
      return false;
    }
    link[length] = '/';
    if (!Joined(pending, sizeof pending, link, (size_t)length + 1, pending + at)) return false;
    at = 0;
    if (link[0] == '/' && !FromRoot(ctx, walk, pending, &at)) return false;
  }
}

int Hra6_Ku__WalkOpen(const Hra6_Ku__Walk* walk) {
  if (Here(walk) < 0) {
    errno = EBADF;
    return -1;
  }
  return openat(Here(walk), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
