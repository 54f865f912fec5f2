// The folders the program's own tools act in (a refused store's set-aside,
// the file lists, the branded folder, the package tree) are reached as the
// file requests reach theirs: walked from the system's folder the text lies
// in (FileWalk.cpp), then acted in relative to the descriptor the walk gave,
// never by the text again. Between a look at a text and an act on it, any
// process of the user may swap a folder for a link out; a descriptor stays
// the folder that was looked at.
//
// The text a tool keeps or shows is the one walked: the root as its
// descriptor names it, then the names walked below it. A text resolved again
// would name wherever a link swapped in meanwhile leads.
#include "FileAccess.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

static constexpr u32 kRefused = Orvanta__LogCode(2, 6, 5);

bool Hra6_Ku__WalkText(const Hra6_Ku__Walk* walk, char* out) {
  // The root as it was noted (resolved once, and reached again only while
  // the same folder stands there): never a name read back afterwards.
  const char* top = walk->Top;
  size_t length = strlen(top);
  if (walk->Root < 0 || length <= 1 || top[0] != '/') {  // a root of "/" admits nothing
    errno = ENOENT;
    return false;
  }
  // Each name walked ends in "/": the text takes one before it instead.
  const size_t below = walk->BelowLength;
  if (length + below >= HRA6_PATH_ROOM) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(out, top, length);
  if (below) {
    out[length++] = '/';
    memcpy(out + length, walk->Below, below - 1);
    length += below - 1;
  }
  out[length] = 0;
  return true;
}

int Hra6_Ku__FolderWalked(HriKx_v* ctx, const char* folder, Hra6_Ku__Walk* walk, char* text) {
  const char* why = nullptr;
  const char* shown = "";
  int e = EINVAL, fd = -1;
  if (!folder || !*folder) why = "no folder";
  else if (strnlen(folder, HRA6_PATH_ROOM) >= HRA6_PATH_ROOM) why = "folder too long";
  else if (shown = folder, !Hra6_Ku__WalkTo(ctx, walk, folder))
    e = errno, why = e == EXDEV ? "folder outside the system's folders" : "folder not reachable";
  else if ((fd = Hra6_Ku__WalkOpen(walk)) < 0 || (text && !Hra6_Ku__WalkText(walk, text)))
    e = errno, why = "folder not reachable";
  if (!why) return fd;
  if (fd >= 0) close(fd);
  if (SyKi_l.MoDz) ORV_LOG(ctx, kRefused, "File request refused: %s \"%s\"", why, shown);
  errno = e;
  return -1;
}

int Hra6_Ku__FolderMakeAt(int folder, const char* text, const char* name) {
  if (mkdirat(folder, name, 0777) == 0) {
    if (Hra6_Ku__ReplaceSys.Sync(folder) == 0) return ORV_OK;
    // Made again, and synced, by the next make: one that found it would not.
    const int e = errno;
    unlinkat(folder, name, AT_REMOVEDIR);
    errno = e;
  } else if (errno == EEXIST) {
    return ORV_OK;
  }
  const int e = errno;
  if (SyKi_l.MoDz) ORV_PRINT("PATH_Make: Err#%u: %s @ %s/%s & %s/%s", (u32)e, Hrz4_Bu__TrxVa__Text(e), text, name, text, name);
  errno = e;
  return ORV_FOLDER_NOT_MADE;
}

bool Hra6_Ku__FolderMakeAlong(HriKx_v* ctx, Hra6_Ku__Walk* walk, int* at, char* text, const char* path) {
  for (const char* p = path;;) {
    while (*p == '/') ++p;
    const size_t n = strcspn(p, "/");
    if (n == 0) return true;
    if (n > HRA6_NAME_MAX) return false;
    char name[HRA6_NAME_MAX + 1];
    memcpy(name, p, n);
    name[n] = 0;
    p += n;
    const bool step = strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
    if (step && Hra6_Ku__FolderMakeAt(*at, text, name) != ORV_OK) return false;
    const int next = Hra6_Ku__FolderWalked(ctx, name, walk, text);
    if (next < 0) return false;
    close(*at);
    *at = next;
  }
}

// The folder holding path (an absolute text) walked to (walk standing on
// it), path's last part into *name: -1 with errno (EXDEV for a folder
// outside the system's), the refusal logged.
static int PathFolderReached(HriKx_v* ctx, const char* path, const char** name, Hra6_Ku__Walk* walk) {
  const char* slash = path ? strrchr(path, '/') : nullptr;
  const size_t length = slash ? (size_t)(slash - path) : 0;
  if (!slash || length >= HRA6_PATH_ROOM) {
    errno = slash ? ENAMETOOLONG : EINVAL;
    return -1;
  }
  char folder[HRA6_PATH_ROOM];
  memcpy(folder, path, length ? length : 1);  // a file in "/" walks "/", which no system folder is
  folder[length ? length : 1] = 0;
  *name = slash + 1;
  return Hra6_Ku__FolderWalked(ctx, folder, walk, nullptr);
}

int Hra6_Ku__ReplaceOpen(HriKx_v* ctx, Hra6_Ku__Replace* r, const char* path, u32 mode) {
  // A folder not reached fails the temporary's make.
  *r = Hra6_Ku__Replace{-1, nullptr, path, path, 0, -1};
  const char* name = nullptr;
  Hra6_Ku__Walk walk;
  const int at = PathFolderReached(ctx, path, &name, &walk);
  if (at < 0) return -1;
  const int fd = Hra6_Ku__ReplaceOpenAt(ctx, &walk, r, at, path, mode);
  const int e = errno;
  close(at);
  errno = e;
  return fd;
}

void Hra6_Ku__LeftoversDrop(HriKx_v* ctx, const char* path) {
  const int e = errno;
  const char* name = nullptr;
  Hra6_Ku__Walk walk;
  const int at = PathFolderReached(ctx, path, &name, &walk);
  if (at >= 0) {
    Hra6_Ku__LeftoversDropAt(at, name);
    close(at);
  }
  errno = e;
}

int Hra6_Ku__FolderMade(HriKx_v* ctx, const char* path, Hra6_Ku__Walk* walk, char* text) {
  const char* last = path ? strrchr(path, '/') : nullptr;
  if (!last) {
    errno = EINVAL;
    return -1;
  }
  const std::string folder(path, (size_t)(last - path) + 1);
  // The longest beginning of the text that a walk reaches: one folder less
  // each time while the one left out is missing.
  size_t reached = folder.size();
  int e = 0;
  for (;;) {
    Hra6_Ku__Walk probe;
    if (Hra6_Ku__WalkTo(ctx, &probe, folder.substr(0, reached).c_str())) break;
    e = errno;
    size_t end = reached;
    while (end > 1 && folder[end - 1] == '/') --end;
    const size_t cut = end > 1 ? folder.rfind('/', end - 1) : std::string::npos;
    if (e != ENOENT || cut == std::string::npos || cut == 0) {
      reached = 0;
      break;
    }
    reached = cut + 1;
  }
  char walked[HRA6_PATH_ROOM];
  int at = reached ? Hra6_Ku__FolderWalked(ctx, folder.substr(0, reached).c_str(), walk, walked) : -1;
  if (at >= 0 && Hra6_Ku__FolderMakeAlong(ctx, walk, &at, walked, folder.c_str() + reached)) {
    if (text) memcpy(text, walked, strlen(walked) + 1);
    return at;
  }
  if (at >= 0 || reached) e = errno;
  if (at >= 0) close(at);
  if (SyKi_l.MoDz)
    ORV_PRINT("PATH_Make: Err#%u: %s @ %s & %s", (u32)e, Hrz4_Bu__TrxVa__Text(e), folder.c_str(), path);
  errno = e;
  return -1;
}
