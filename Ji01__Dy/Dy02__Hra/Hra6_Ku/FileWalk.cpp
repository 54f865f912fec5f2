// Where a request's folder text and a link at its name lead, found by
// walking, never by a text resolved and then opened again: between the two,
// any process of the user may swap a folder for a link out. The walk starts
// from the system's folder the text lies in, the one kept since the folder
// was set up (SystemRoots.cpp), and opens one
// name at a time relative to the last, following no link by itself; a link
// met is read and its text walked the same way, where the kernel's rule for
// links in shared folders lets it be followed (LinkRead.cpp). Every descriptor it holds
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
#include <stdio.h>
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
  walk->BelowLength = 0;
  snprintf(walk->Top, sizeof walk->Top, "%s", top);
  *rest = search.Best;
  return true;
}

// The text a walk goes on with, in fixed room: what is joined into it is
// built beside it first, for its parts may lie in it.
constexpr size_t kPendingRoom = 2 * HRA6_PATH_ROOM + 2;
struct Pending {
  char Text[kPendingRoom];
  char Next[kPendingRoom];
};

// head (head_length bytes), "/" and tail as the pending text: false with
// ENAMETOOLONG where they do not fit.
static bool Join(Pending* p, const char* head, size_t head_length, const char* tail) {
  const size_t tail_length = strlen(tail);
  if (head_length + 1 + tail_length >= sizeof p->Next) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(p->Next, head, head_length);
  p->Next[head_length] = '/';
  memcpy(p->Next + head_length + 1, tail, tail_length + 1);
  memcpy(p->Text, p->Next, head_length + 1 + tail_length + 1);
  return true;
}

// name (n bytes) and a "/" after the names walked: false with ENAMETOOLONG
// past the walk's room.
static bool BelowAdd(Hra6_Ku__Walk* walk, const char* name, size_t n) {
  if (walk->BelowLength + n + 1 >= sizeof walk->Below) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(walk->Below + walk->BelowLength, name, n);
  walk->BelowLength += (u32)(n + 1);
  walk->Below[walk->BelowLength - 1] = '/';
  walk->Below[walk->BelowLength] = 0;
  return true;
}

// The text a ".." above the root goes on as: the root's resolved text (no
// link in it, nor in the folders above it) taken up once for that ".." and
// once for each ".." right after it, then the rest of the text.
static bool AboveRoot(const Hra6_Ku__Walk* walk, const char* rest, Pending* p) {
  size_t top = strlen(walk->Top);
  size_t n;
  for (const char* c = Component(rest, &n); IsUp(c, n); c = Component(rest, &n)) {
    while (top > 0 && walk->Top[top - 1] != '/') --top;
    if (top > 0) --top;  // the "/" before the name taken up
    rest = c + n;
  }
  return Join(p, walk->Top, top, rest);
}

// The last of the names walked taken off.
static void DropLast(Hra6_Ku__Walk* walk) {
  u32 length = walk->BelowLength - 1;  // its "/" off
  while (length > 0 && walk->Below[length - 1] != '/') --length;
  walk->BelowLength = length;
  walk->Below[length] = 0;
}

// Back along the names walked: one name off, then walked again from the
// root, never through a ".." that a folder moved out meanwhile would lead
// elsewhere by.
static bool Up(Hra6_Ku__Walk* walk) {
  DropLast(walk);
  Stand(walk, -1);
  for (size_t at = 0; at < walk->BelowLength;) {
    const size_t n = strcspn(walk->Below + at, "/");
    char name[HRA6_NAME_MAX + 1];
    if (n > HRA6_NAME_MAX) {
      errno = ENAMETOOLONG;
      return false;
    }
    memcpy(name, walk->Below + at, n);
    name[n] = 0;
    const int next = openat(Here(walk), name, kStep);
    if (next < 0) return false;
    Stand(walk, next);
    at += n + 1;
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
    if (!IsUp(c, n)) {
      if (!BelowAdd(walk, c, n)) return false;
    } else if (walk->BelowLength) {
      DropLast(walk);
    }
  }
  return true;
}

bool Hra6_Ku__WalkTo(HriKx_v* ctx, Hra6_Ku__Walk* walk, const char* text) {
  Pending p;
  size_t at = 0;
  if (text[0] != '/' && Here(walk) < 0) {
    char working[PATH_MAX];
    if (!getcwd(working, sizeof working) || !Join(&p, working, strlen(working), text)) return false;
  } else if (strlen(text) >= sizeof p.Text) {
    errno = ENAMETOOLONG;
    return false;
  } else {
    memcpy(p.Text, text, strlen(text) + 1);
  }
  if (p.Text[0] == '/') {
    if (!FromRoot(ctx, walk, p.Text, &at)) return false;
    if (Beneath(walk, p.Text + at)) return true;
    // A link, a step out, a rename beside a "..", or no openat2: the walk
    // one name at a time tells them apart.
    if (errno != ELOOP && errno != EXDEV && errno != EAGAIN && errno != ENOSYS && errno != EPERM && errno != EINVAL)
      return false;
  }
  for (u32 hops = 0;;) {
    size_t n;
    const char* c = Component(p.Text + at, &n);
    if (n == 0) return true;
    at = (size_t)(c - p.Text) + n;
    if (IsUp(c, n) && walk->BelowLength == 0) {
      // Above the root, the text goes on as the absolute one it is: inside
      // only where it leads into one of the system's folders again.
      if (!walk->Top[0]) {
        errno = EXDEV;
        return false;
      }
      if (!AboveRoot(walk, c, &p) || !FromRoot(ctx, walk, p.Text, &at)) return false;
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
      if (!BelowAdd(walk, name, n)) return false;
      continue;
    }
    if (errno != ENOTDIR && errno != ELOOP) return false;
    char link[HRA6_PATH_ROOM];
    const ssize_t length = Hra6_Ku__LinkRead(Here(walk), name, link, sizeof link);
    if (length <= 0 || (size_t)length >= sizeof link) {
      errno = length < 0 && errno != EINVAL ? errno : ENOTDIR;  // not a link: a file where a folder was due
      return false;
    }
    if (++hops > kHopsMost) {
      errno = ELOOP;
      return false;
    }
    if (!Join(&p, link, (size_t)length, p.Text + at)) return false;
    at = 0;
    if (link[0] == '/' && !FromRoot(ctx, walk, p.Text, &at)) return false;
  }
}

int Hra6_Ku__WalkOpen(const Hra6_Ku__Walk* walk) {
  if (Here(walk) < 0) {
    errno = EBADF;
    return -1;
  }
  return openat(Here(walk), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
