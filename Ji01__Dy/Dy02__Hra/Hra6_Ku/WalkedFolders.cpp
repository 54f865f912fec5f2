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

static constexpr u32 kRefused = Orvanta__LogCode(2, 6, 5);

bool Hra6_Ku__WalkText(const Hra6_Ku__Walk* walk, char* out) {
  // The root as it was noted (resolved once, and reached again only while
  // the same folder stands there): never a name read back afterwards.
  const std::string& top = walk->Top;
  if (walk->Root < 0 || top.size() <= 1 || top[0] != '/') {  // a root of "/" admits nothing
    errno = ENOENT;
    return false;
  }
  // Each name walked ends in "/": the text takes one before it instead.
  const std::string& below = walk->Below;
  size_t length = top.size();
  if (length + below.size() >= HRA6_PATH_ROOM) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(out, top.data(), length);
  if (!below.empty()) {
    out[length++] = '/';
    memcpy(out + length, below.data(), below.size() - 1);
    length += below.size() - 1;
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
