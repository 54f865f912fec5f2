// Source file lists for single-translation-unit builds. The walk keeps its
// pending folders on an explicit stack of offsets into one path area; a
// folder's path leaves the area when it is taken, so the area holds only the
// pending paths. Entry kinds come from d_type (fstatat when the file system
// does not give it): a link is never followed, so a linked folder cannot loop.
//
// The start folder is walked to as the file requests walk theirs; the list
// is written and every folder below it opened relative to its descriptor,
// one name at a time with no link followed. A folder swapped for a link
// meanwhile neither takes the list's write nor lends the list its names.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileAccess.h"
#include "Hri1_Sz.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

const char* const CODE_vvutf8[22] = {".c",    ".cc",       ".cpp",      ".cxx",      ".m",     ".mm",
                                     ".h",    ".hh",       ".hxx",      ".hpp",      ".glsl",  ".hlsl",
                                     ".spv",  ".w.JiGrx",  ".w.JiGra",  ".w.JiSko",  ".w.JiKi", ".w.JiWx",
                                     ".w.Ji", ".w.Ju",     ".w.Jy",     ".w.Va"};
const char* const NOTES_vvutf8[4] = {".ini", ".txt", ".yaml", ".w.Txt"};

namespace {

constexpr char kRule[] = "//=====================================\n";
constexpr u32 kAreaBytes = HRX7_FILELIST_BYTES - HRX7_FILELIST_STACK * 4;
constexpr const char* kTool = "Hrz7_Kru__JiDx00__TaKz__FILELIST";

bool Matches(const char* name, const char* const* extensions, u32 count) {
  if (count == 0) return true;
  const size_t n = strlen(name);
  for (u32 i = 0; i < count; ++i) {
    const size_t e = strlen(extensions[i]);
    if (n >= e && strcasecmp(name + n - e, extensions[i]) == 0) return true;
  }
  return false;
}

// The folders below the start, by their path texts: the area holds each
// pending one as the start's walked text and the names below it.
struct Listing {
  HriKx_v* Ctx;
  FILE* Out;
  u32* Stack;
  char* Area;
  int Start;        // the start folder, walked to
  u32 StartLength;  // its text's length in every pending path
  u32 Pending = 0, AreaUsed = 0, Pushed = 0, Folders = 0, Files = 0;
  u32 Tail = 0;  // where the shown part of every path starts

  void Push(const char* folder, const char* name) {
    if (Pending >= HRX7_FILELIST_STACK - 1)
      Hrz4_Bu__UnexpectedError(Ctx, 127, 15, "DIR_STK__Fo_wu", "DIR_STK__BraHi_wuk", Pending,
                               HRX7_FILELIST_STACK - 1, "Hrx7_Kru__KuTu_ToKz__ChzTa_y", kTool, 158, 1);
    const u32 room = kAreaBytes - AreaUsed;
    const u32 n = Utf8_ChyBry__Fo_wu(Area + AreaUsed, room, name ? "%s/%s" : "%s", folder, name);
    if (n >= room || n >= PATH_MAX)
      Hrz4_Bu__UnexpectedError(Ctx, 127, 15, "DIR_PATH_AREA__Fo_wu", "DIR_PATH_AREA__BraHi_wuk", AreaUsed + n,
                               kAreaBytes, "Hrx7_Kru__KuTu_ToKz__ChzTa_y", kTool, 158, 1);
    Stack[Pending++] = AreaUsed;
    AreaUsed += n;
  }

  // The folder of a pending path opened from the start, name by name, no
  // link followed; -1 when one of them is no longer a folder.
  int Open(const char* path) const {
    int at = openat(Start, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const char* p = path + StartLength; at >= 0 && *p;) {
      while (*p == '/') ++p;
      const size_t n = strcspn(p, "/");
      if (n == 0) break;
      char name[NAME_MAX + 1];
      if (n > NAME_MAX) {
        close(at);
        return -1;
      }
      memcpy(name, p, n);
      name[n] = 0;
      const int next = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      close(at);
      at = next;
      p += n;
    }
    return at;
  }

  void Folder(const char* const* extensions, u32 count) {
    char path[PATH_MAX];
    const u32 at = Stack[--Pending];
    memcpy(path, Area + at, strlen(Area + at) + 1);
    AreaUsed = at;
    const char* shown = path + (strlen(path) > Tail ? Tail : strlen(path));
    fprintf(Out, "\n\n//@@@\n// #%d\n// %s\n", ++Folders, *shown == '/' ? shown + 1 : shown);
    const int fd = Open(path);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
      if (fd >= 0) close(fd);
      return;
    }
    while (const dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      unsigned char type = e->d_type;
      if (type == DT_UNKNOWN) {
        struct stat st;
        type = fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
                   ? (S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK)
                   : DT_LNK;
      }
      if (type == DT_DIR) {
        Push(path, e->d_name);
        ++Pushed;
      } else if (type == DT_REG && Matches(e->d_name, extensions, count)) {
        fprintf(Out, "#include \"../..%s/%s\"  // #%d\n", shown, e->d_name, ++Files);
        if (Files % 4 == 0) fputc('\n', Out);
      }
    }
    closedir(dir);
  }
};

// The list file, created in the folder without following a link at its name.
FILE* CreateList(int folder, const char* name) {
  const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "wb");
  if (!f) close(fd);
  return f;
}

// The start folder: the root walked to, then the sub folder below it (a
// leading "/" of it goes, as when the two were joined). Its descriptor, the
// root's walked text in top and the start's in start; -1 refused.
int StartFolder(HriKx_v* ctx, const char* root, const char* sub, char* top, char* start) {
  Hra6_Ku__Walk walk;
  int folder = Hra6_Ku__FolderWalked(ctx, *root ? root : ".", &walk, top);
  while (sub && *sub == '/') ++sub;
  if (folder < 0 || !sub || !*sub) {
    memcpy(start, top, strlen(top) + 1);
    return folder;
  }
  close(folder);
  return Hra6_Ku__FolderWalked(ctx, sub, &walk, start);
}

}  // namespace

u32 Hrx7_Kru__KuTu_ToKz__ChzTa_y(HriKx_v* ctx, const char* list_name, const char* root, const char* sub,
                                 const char* const* extensions, u32 count) {
  if (!root || !Hra6_Ku__NameValid(list_name, 255)) return 0;
  char top[HRA6_PATH_ROOM], start[HRA6_PATH_ROOM];
  const int folder = StartFolder(ctx, root, sub, top, start);
  if (folder < 0) return 0;
  FILE* out = CreateList(folder, list_name);
  if (!out) {
    close(folder);
    return 0;
  }
  fprintf(out, "%s// %s\n// Filelist for Faster Build Times\n// Orvanta\n// v4.18_r1\n%s", kRule, list_name, kRule);
  u8* buffer = ctx ? (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, HRX7_FILELIST_BYTES) : (u8*)malloc(HRX7_FILELIST_BYTES);
  if (!buffer) {
    ORV_FATAL(ctx, 127, 16, "Cannot allocate enough free memory to search local files");
    fclose(out);
    close(folder);
    return 0;
  }
  Listing w{ctx, out, (u32*)buffer, (char*)buffer + HRX7_FILELIST_STACK * 4, folder, (u32)strlen(start)};
  // Shown paths start at the root folder's last component.
  const char* last = strrchr(top, '/');
  w.Tail = last && last != top ? (u32)(last - top) : 0;
  w.Push(start, nullptr);
  while (w.Pending) w.Folder(extensions, count);
  fprintf(out, "\n\n//@@@\n// Total Dir %d Files %d\n\n", w.Pushed + 1, w.Files);
  fprintf(out, "%s// SyDz_Yi\n%s", kRule, kRule);
  if (ctx)
    Hri1_Sz__JzKo_v__WzSx_Chi(ctx, buffer, HRX7_FILELIST_BYTES);
  else
    free(buffer);
  close(folder);
  const bool written = !ferror(out);
  return fclose(out) == 0 && written ? 1 : 0;
}

u32 Hrx7_Kru__FileListCode(HriKx_v* ctx, const char* list_name, const char* root, const char* sub) {
  return Hrx7_Kru__KuTu_ToKz__ChzTa_y(ctx, list_name, root, sub, CODE_vvutf8, 22);
}
u32 Hrx7_Kru__FileListNotes(HriKx_v* ctx, const char* list_name, const char* root, const char* sub) {
  return Hrx7_Kru__KuTu_ToKz__ChzTa_y(ctx, list_name, root, sub, NOTES_vvutf8, 4);
}
u32 Hrx7_Kru__FileListAll(HriKx_v* ctx, const char* list_name, const char* root) {
  return Hrx7_Kru__KuTu_ToKz__ChzTa_y(ctx, list_name, root, nullptr, nullptr, 0);
}
