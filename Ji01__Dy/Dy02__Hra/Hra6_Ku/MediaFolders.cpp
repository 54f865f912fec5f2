#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static constexpr u32 kPathMax = 32768;

static const char* HomeFolder(void) {
  const char* home = SyKi_l.Paths[SYKI_PATH_HOME];
  return home ? home : "";
}

static const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// The value of one "XDG_<name>_DIR=..." line into out; false when the line is
// not one for name.
static bool UserDirsLine(const char* line, const char* name, char* out, u32 size) {
  const char* p = SkipBlanks(line);
  size_t name_length = strlen(name);
  if (strncmp(p, "XDG_", 4) != 0) return false;
  p += 4;
  if (strncmp(p, name, name_length) != 0) return false;
  p += name_length;
  if (strncmp(p, "_DIR", 4) != 0) return false;
  p = SkipBlanks(p + 4);
  if (*p != '=') return false;
  p = SkipBlanks(p + 1);
  if (*p != '"') return false;
  ++p;

  char* cursor = out;
  char* last = out + size - 1;
  if (strncmp(p, "$HOME/", 6) == 0) {
    for (const char* h = HomeFolder(); *h && cursor < last; ++h) *cursor++ = *h;
    p += 6;
  } else if (*p != '/') {
    return false;
  }
  for (; *p && *p != '"' && cursor < last; ++p) {
    if (*p == '\\' && p[1]) ++p;
    *cursor++ = *p;
  }
  *cursor = 0;
  // A value longer than the room would be cut, and name another folder.
  return !*p || *p == '"';
}

// A line that can give a value: its name, blanks, quotes and the value with
// every character escaped, which the room above holds once unescaped.
static constexpr u32 kLineRoom = 2 * kPathMax + 256;
// The stream's reads, as large as cat's.
static constexpr u32 kReadRoom = 128 << 10;

// User-dirs names by folder id; 7 and 8 have no entry on this desktop.
static constexpr u32 kUserDirIds = 11;
static constexpr const char* kUserDirNames[kUserDirIds] = {
    nullptr, "DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC", "PICTURES", "PUBLICSHARE",
    nullptr, nullptr,   "TEMPLATES", "VIDEOS"};

// The entries of the user-dirs file for names (count of them, null ones
// skipped), each allocated or null. The file is read once for all of them,
// a line at a time in a buffer of fixed room: a line of any length costs no
// more memory, and one too long to give a value is skipped.
struct UserDirs {
  char* Values[kUserDirIds] = {};
};

static void UserDirsFree(UserDirs* dirs) {
  for (char*& v : dirs->Values) free(v), v = nullptr;
}

static void UserDirsRead(const char* const* names, u32 count, UserDirs* dirs) {
  char file[kPathMax];
  const char* config = Hrz4_Bu__EnvironmentFolder("XDG_CONFIG_HOME");
  if (config)
    Utf8_ChyBry__Fo_wu(file, sizeof file, "%s/user-dirs.dirs", config);
  else
    Utf8_ChyBry__Fo_wu(file, sizeof file, "%s.config/user-dirs.dirs", HomeFolder());
  FILE* f = Hra6_Ku__StreamOpenRegular(file);
  if (!f) return;
  // Reads of many lines' room at once: a huge line costs few calls to skip.
  // The stream is given its buffer: without one it keeps the size it likes.
  char* line = (char*)malloc(kLineRoom + kReadRoom);
  if (line) setvbuf(f, line + kLineRoom, _IOFBF, kReadRoom);
  char value[kPathMax];
  u32 length = 0;
  while (line && Hra6_Ku__LineRead(f, line, kLineRoom, &length)) {
    for (u32 i = 0; i < count; ++i) {
      if (!names[i] || !UserDirsLine(line, names[i], value, sizeof value)) continue;
      free(dirs->Values[i]);
      dirs->Values[i] = strdup(value);
    }
  }
  fclose(f);
  free(line);
}

// The entry for names[i] as read, else the desktop's default for DESKTOP.
static char* UserDirPick(const UserDirs& dirs, const char* const* names, u32 i) {
  if (dirs.Values[i]) return strdup(dirs.Values[i]);
  if (strcmp(names[i], "DESKTOP") != 0) return nullptr;
  char desktop[kPathMax];
  Utf8_ChyBry__Fo_wu(desktop, sizeof desktop, "%sDesktop", HomeFolder());
  return strdup(desktop);
}

char* Hra6_Ku__XdgUserDirsRead(const char* name) {
  if (!name) return nullptr;
  UserDirs dirs;
  UserDirsRead(&name, 1, &dirs);
  char* path = UserDirPick(dirs, &name, 0);
  UserDirsFree(&dirs);
  return path;
}

// XDL_GetUserFolder from the entries already read (dirs), else from the file.
static char* UserFolderGet(HriKx_v* ctx, int id, const UserDirs* dirs) {
  if (id == 7) {
    ORV_LOG(ctx, 31, "Saved Games folder unavailable on XDG");
    return nullptr;
  }
  if (id == 8) {
    ORV_LOG(ctx, 31, "Screenshots folder unavailable on XDG");
    return nullptr;
  }
  if (id < 1 || id > 10) {
    ORV_LOG(ctx, 31, "Invalid SDL_Folder: %d", id);
    return nullptr;
  }
  char* path = dirs ? UserDirPick(*dirs, kUserDirNames, (u32)id) : Hra6_Ku__XdgUserDirsRead(kUserDirNames[id]);
  if (!path) ORV_LOG(ctx, 31, "XDG directory not available");
  return path;
}

char* XDL_GetUserFolder(HriKx_v* ctx, int id) { return UserFolderGet(ctx, id, nullptr); }

static char* MediaFolderGet(HriKx_v* ctx, int id, const char* name, const UserDirs* dirs) {
  char* entry = UserFolderGet(ctx, id, dirs);
  if (!entry) return Hra6_Ku__MediaFolderFallback(ctx, name);
  size_t n = strlen(entry);
  while (n > 1 && entry[n - 1] == '/') --n;
  char* path = (char*)malloc(n + 2);
  if (path) {
    memcpy(path, entry, n);
    if (n == 0 || path[n - 1] != '/') path[n++] = '/';
    path[n] = 0;
  }
  free(entry);
  return path;
}

char* Hra6_Ku__ChoKuTu_ChaSEP_putf8(HriKx_v* ctx, int id, const char* name) {
  return MediaFolderGet(ctx, id, name, nullptr);
}

char* Hra6_Ku__MediaFolderFallback(HriKx_v* ctx, const char* name) {
  char path[kPathMax];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s/", HomeFolder(), name);
  char* made = nullptr;
  Hra6_Ku__PathSet(ctx, 0, "Remove THIS NOTE", &made, path);
  free(made);
  return nullptr;
}

struct MediaRow {
  u32 Slot;
  int Id;
  const char* Name;
};

static constexpr MediaRow kMediaRows[] = {
    {SYKI_PATH_DOWNLOADS, 3, "Downloads"}, {SYKI_PATH_DESKTOP, 1, "Desktop"},
    {SYKI_PATH_SHARE, 6, "Share"},         {SYKI_PATH_DOCUMENTS, 2, "Documents"},
    {SYKI_PATH_MUSIC, 4, "Music"},         {SYKI_PATH_PICTURES, 5, "Pictures"},
    {SYKI_PATH_MOVIES, 10, "Movies"},
};

void Hra6_Ku__MediaFoldersFind(HriKx_v* ctx) {
  ORV_LOG(ctx, 25, "Finding Remaining Exe-Install, OS, & User Media Paths");
  UserDirs dirs;
  UserDirsRead(kUserDirNames, kUserDirIds, &dirs);
  for (const MediaRow& row : kMediaRows) {
    free(SyKi_l.Paths[row.Slot]);
    SyKi_l.Paths[row.Slot] = MediaFolderGet(ctx, row.Id, row.Name, &dirs);
    // One that does not exist yet is reached by the walk from the system
    // folder it lies in, or noted on a first use where no link leads to it.
    if (SyKi_l.Paths[row.Slot]) Hra6_Ku__SystemFolderNote(SyKi_l.Paths[row.Slot]);
  }
  UserDirsFree(&dirs);
}
