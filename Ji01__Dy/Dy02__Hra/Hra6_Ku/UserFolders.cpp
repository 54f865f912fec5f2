#include "FileAccess.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr u32 kPathMax = 32768;

// How a folder's own mode is treated once it exists.
enum FolderPrivacy : u32 {
  FOLDER_SHARED,          // left as the folder maker and umask leave it
  FOLDER_PRIVATE,         // 0700: it holds the log, secrets or staging data
  FOLDER_PRIVATE_IF_NEW,  // 0700 only when made now (a folder the user named keeps its mode)
};

enum FolderBase : u32 { BASE_NONE, BASE_HOME, BASE_DATA_COLD, BASE_DATA_HOT };

// What a folder that cannot be made costs: the start (a required folder),
// nothing (the SDK folder, which may be absent), or the folder alone (the
// cache, which only spares work: the program runs without it, and says so).
enum FolderNeed : u32 { NEED_REQUIRED, NEED_OPTIONAL, NEED_DISPOSABLE };

struct FolderRow {
  u32 Index;
  const char* Label;
  u32 Slot;
  const char* Environment;
  FolderBase Base;
  const char* Suffix;
  FolderNeed Need;
};

static constexpr FolderRow kFolderRows[] = {
    {1, "Data_Cold", SYKI_PATH_DATA_COLD, "XDG_DATA_HOME", BASE_HOME, ".local/share/Orvanta", NEED_REQUIRED},
    {2, "Data_Hot", SYKI_PATH_DATA_HOT, "XDG_STATE_HOME", BASE_HOME, ".local/state/Orvanta", NEED_REQUIRED},
    {3, "Dromelith_Branded", SYKI_PATH_BRANDED, nullptr, BASE_DATA_COLD, "Dromelith_Branded", NEED_REQUIRED},
    {4, "Dromelith_Custom", SYKI_PATH_CUSTOM, nullptr, BASE_DATA_HOT, "Dromelith_Custom", NEED_REQUIRED},
    {5, "Cache", SYKI_PATH_CACHE, "XDG_DATA_CACHE", BASE_HOME, ".cache/Orvanta", NEED_DISPOSABLE},
    {6, "Backup", SYKI_PATH_BACKUP, nullptr, BASE_DATA_COLD, "Backup", NEED_REQUIRED},
    {7, "Staging", SYKI_PATH_STAGING, nullptr, BASE_DATA_HOT, "Staging", NEED_REQUIRED},
    {8, "QLDK", SYKI_PATH_SDK, "Ku5_KoKri", BASE_NONE, nullptr, NEED_OPTIONAL},
    {9, "Program", SYKI_PATH_PROGRAM, "XDG_BIN_HOME", BASE_HOME, ".local/bin/", NEED_REQUIRED},
    {10, "Metadata", SYKI_PATH_METADATA, "XDG_INSTALL", BASE_HOME, ".local/share/applications", NEED_REQUIRED},
    {11, "Log", SYKI_PATH_LOG, nullptr, BASE_DATA_HOT, "Log", NEED_REQUIRED},
    {12, "Security", SYKI_PATH_SECURITY, "XDG_CONFIG_HOME", BASE_HOME, ".config/Orvanta", NEED_REQUIRED},
    {13, "Recycle", SYKI_PATH_RECYCLE, "XDG_TRASH", BASE_HOME, ".local/share/Trash/", NEED_REQUIRED},
    {14, "Autorun", SYKI_PATH_AUTORUN, "XDG_AUTORUN", BASE_HOME, ".local/config/autorun/", NEED_REQUIRED},
};
static_assert(sizeof kFolderRows / sizeof kFolderRows[0] == 14);

static constexpr bool PrivateIndex(u32 index) { return index == 7 || index == 11 || index == 12; }
// The package folders: the stores name them in their texts (below).
static constexpr bool StoreIndex(u32 index) { return index == 3 || index == 4; }

static bool IsQuote(char c) { return c == '\'' || c == '"'; }

static bool IsFolder(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Where a path comes from: typed by hand (a -p preset, or a caller of the
// path set), with the quotes a shell line may leave around it, or a path as
// it is (HOME, an XDG variable, a default), in which a quote is a character
// of a name: stripped there, a home "/r/ann'" would become "/r/ann", a
// folder beside the home. The launch folder is as it is too, and is no
// folder the stores name.
enum PathSource : u32 { PATH_AS_IS, PATH_TYPED, PATH_LAUNCH };

// The stores and the file requests name their folders by texts of the
// record store, whose compact form holds UTF-8 text and keeps one kind of
// line end: a carriage return comes back a line feed, bytes that are not
// UTF-8 come back U+FFFD. A folder whose path does not come back as it went
// in would be another folder there, so it is none of the program's: true
// when the path's text round trip gives the path back.
//
// A package folder's text is interned, which codes at most
// DRUVY_INTERN_BYTES bytes: a longer one would be cut there and name
// another folder (its parent, or one that does not exist). With bounded, a
// path carries only when it comes back whole from a coding of that room
// (2,047 characters of one script; fewer where scripts alternate) and its
// UTF-8 fits what the file services read back (below HRA6_PATH_ROOM).
static constexpr Hre7_Me__TextView kTextView = Hre7_Me__View(0x100003001ull);
static bool TextCarries(const char* path, bool bounded = false) {
  const size_t n = strlen(path);
  // The encoder takes texts below 64 KiB; a coded character takes at most
  // a window change and its byte per input byte, plus the end code.
  if (n >= 65534 || (bounded && n >= HRA6_PATH_ROOM)) return false;
  const u32 room = bounded ? DRUVY_INTERN_BYTES : (u32)(4 * n + 16);
  SkzDru_t* coded = (SkzDru_t*)malloc(room);
  char* back = (char*)malloc(n + 2);
  bool same = false;
  if (coded && back) {
    Hre7_Me__DecoderState state{};
    const u32 length = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, coded, room, path, (u32)n + 1, &state, &kTextView);
    Hre7_Me__DecoderState read{};
    Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(nullptr, &kTextView, back, (u32)n + 2, coded, length, &read);
    same = strcmp(back, path) == 0;
  }
  free(coded);
  free(back);
  return same;
}

// The start's folder maker: every folder up to the last "/" of path made by
// its text. Nothing is noted before the start has made its folders, so no
// walk could reach them yet: each folder is noted as made here, and from
// then on reached only as that folder (SystemRoots.cpp).
static bool StartFolderMake(const char* path) {
  char buffer[kPathMax];
  Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "%s", path);
  for (char* p = buffer + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = 0;
    if (Hra6_Ku__FolderMake(buffer, 0777) != 0 && errno != EEXIST) {
      const int e = errno;
      SyKi_l.MoDz->Print("PATH_Make: Err#%u: %s @ %s & %s", (u32)e, Hrz4_Bu__TrxVa__Text(e), buffer, path);
      return false;
    }
    *p = '/';
  }
  return true;
}

// Normalise, make and store one folder. A path already in the slot was
// allocated here too: a new one replaces it, a failure leaves it.
static int FolderSet(HriKx_v* ctx, u32 index, const char* label, char** out, const char* path, FolderPrivacy privacy,
                     PathSource source) {
  const bool quoted = source == PATH_TYPED;
  char normal[kPathMax];
  while (quoted && IsQuote(*path)) ++path;
  size_t n = strlen(path);
  bool fits = n + 2 <= sizeof normal;
  if (!fits) n = 0;
  memcpy(normal, path, n);
  while (n > 1 && ((quoted && IsQuote(normal[n - 1])) || normal[n - 1] == '/')) --n;
  if (n > 0 && normal[n - 1] != '/') normal[n++] = '/';
  normal[n] = 0;

  if (n > 0 && source != PATH_LAUNCH && !TextCarries(normal)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = Path holds a carriage return or "
                       "bytes that are not UTF-8, which the program's stores cannot name.",
                       index, label, normal);
    return 0;
  }
  if (n > 0 && StoreIndex(index) && !TextCarries(normal, true)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = Path is longer than the text the "
                       "program's stores name a package folder by (%u bytes at most).",
                       index, label, normal, DRUVY_INTERN_BYTES - 2);
    return 0;
  }
  bool existed = n > 0 && IsFolder(normal);
  // The folder maker treats an existing file as made; only a real folder counts.
  if (n == 0 || !StartFolderMake(normal) || !IsFolder(normal)) {
    SyKi_l.MoDz->Print(
        "\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = Path does not exist or we lack access.", index,
        label, fits ? normal : path);
    return 0;
  }
  if (privacy == FOLDER_PRIVATE || (privacy == FOLDER_PRIVATE_IF_NEW && !existed)) chmod(normal, 0700);

  char* copy = strdup(normal);
  if (!copy) {
    SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] MEMORY Fail: Path does not exist or we lack access.", index, label);
    return 0;
  }
  free(*out);
  *out = copy;
  // A folder of the system's from now on: the requests walk from it as it is now.
  if (out >= SyKi_l.Paths && out < SyKi_l.Paths + SYKI_PATH_COUNT) Hra6_Ku__SystemFolderNote(copy);
  SyKi_l.MoDz->Print("\nPath[%02u] %s: %s", index, label, copy);
  return 1;
}

int Hra6_Ku__PathSet(HriKx_v* ctx, u32 index, const char* label, char** out, const char* path) {
  return FolderSet(ctx, index, label, out, path ? path : "", FOLDER_SHARED, PATH_TYPED);
}

// A -p preset is the argument text itself; anything else in a slot was allocated.
static bool IsArgument(const char* text) {
  for (i32 i = 0; i < SyKi_l.ArgCount && SyKi_l.ArgVector; ++i)
    if (SyKi_l.ArgVector[i] == text) return true;
  return false;
}

int Hra6_Ku__PathSetDefault(HriKx_v* ctx, u32 index, const char* label, char** out, const char* environment_name,
                            const char* base, const char* suffix) {
  char* preset = *out;
  if (preset) {
    // The slot is emptied first: when the preset cannot be made, the shut-down
    // must not free the argument it pointed to.
    *out = nullptr;
    int made = FolderSet(ctx, index, label, out, preset, PrivateIndex(index) ? FOLDER_PRIVATE_IF_NEW : FOLDER_SHARED,
                         PATH_TYPED);
    if (!IsArgument(preset)) free(preset);
    if (made) return 1;
  }
  // An empty variable counts as unset, else the suffix would land at the
  // root; so does a relative XDG folder.
  const char* value = environment_name ? Hrz4_Bu__EnvironmentFolder(environment_name) : nullptr;
  if (!value) value = base;
  if (!value) {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] LEFT_BLANK: Path does not exist or we lack access.", index, label);
    return 0;
  }
  FolderPrivacy privacy = PrivateIndex(index) ? FOLDER_PRIVATE : FOLDER_SHARED;
  if (!suffix) return FolderSet(ctx, index, label, out, value, privacy, PATH_AS_IS);
  char path[kPathMax];
  size_t n = strlen(value);
  const char* slash = (n && value[n - 1] == '/') ? "" : "/";
  if (!Hra6_Ku__PathFormat(ctx, 0, path, sizeof path, "%s%s%s", value, slash, suffix)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s%s%s = Path too long.", index, label,
                       value, slash, suffix);
    return 0;
  }
  return FolderSet(ctx, index, label, out, path, privacy, PATH_AS_IS);
}

int Hra6_Ku__LaunchPathSet(HriKx_v* ctx) {
  const char* argv0 = SyKi_l.Strings.Argv0;
  if (!argv0 && SyKi_l.ArgVector && SyKi_l.ArgCount > 0) argv0 = SyKi_l.ArgVector[0];
  char folder[kPathMax];
  const char* slash = argv0 ? strrchr(argv0, '/') : nullptr;
  if (slash && argv0[0] != '.') {
    size_t n = (size_t)(slash - argv0);
    if (n == 0) n = 1;  // a program in "/" lives in "/"
    // Too long to hold is no folder (a cut one would be another).
    if (n >= sizeof folder) n = 0;
    memcpy(folder, argv0, n);
    folder[n] = 0;
  } else if (!getcwd(folder, sizeof folder - 1)) {
    folder[0] = 0;
  }
  return FolderSet(ctx, 0, "Launch_Path", &SyKi_l.Strings.LaunchPath, folder, FOLDER_SHARED, PATH_LAUNCH);
}

// The home folder the password database gives the effective user, as a login
// would have set HOME; false when it has no entry or names no existing folder
// (a service account's "/nonexistent" is not to be made).
static bool PasswordHome(char* out, size_t size) {
  long room = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (room < 16384) room = 16384;
  char* buffer = (char*)malloc((size_t)room);
  if (!buffer) return false;
  struct passwd entry, *found = nullptr;
  bool ok = getpwuid_r(geteuid(), &entry, buffer, (size_t)room, &found) == 0 && found && found->pw_dir &&
            found->pw_dir[0] && strlen(found->pw_dir) < size && IsFolder(found->pw_dir);
  if (ok) strcpy(out, found->pw_dir);
  free(buffer);
  return ok;
}

// The package folders as the table puts them below a home by default (the
// home without its trailing "/"): the stores name them in bounded texts, so
// each must be carried whole. Their longest suffix, written for the refusal.
static bool PackageFoldersCarried(const char* home, u32* most) {
  size_t n = strlen(home);
  while (n > 1 && home[n - 1] == '/') --n;
  *most = 0;
  bool carried = true;
  for (const FolderRow& row : kFolderRows) {
    if (!StoreIndex(row.Index)) continue;
    const u32 base = row.Base == BASE_DATA_COLD ? SYKI_PATH_DATA_COLD : SYKI_PATH_DATA_HOT;
    const char* above = "";
    for (const FolderRow& b : kFolderRows)
      if (b.Slot == base) above = b.Suffix;
    char path[kPathMax];
    const u32 written = Utf8_ChyBry__Fo_wu(path, sizeof path, "%.*s/%s/%s/", (int)n, home, above, row.Suffix);
    const u32 suffix = (u32)(strlen(above) + strlen(row.Suffix) + 3);
    if (suffix > *most) *most = suffix;
    carried = carried && written > 0 && written < sizeof path && TextCarries(path, true);
  }
  return carried;
}

static int HomeSet(HriKx_v* ctx) {
  const char* home = getenv("HOME");
  // A relative HOME would put the user's folders below whatever folder the
  // program was started in: it counts as unset, as a relative XDG folder does.
  if (home && *home && home[0] != '/') {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_RELATIVE: HOME=%s is not a folder's path; the password database's "
                       "home is used.",
                       0u, "Home_Found", home);
    home = nullptr;
  }
  if (!home || !*home) {
    // Without HOME the folders go where the user's home is, or nowhere. The
    // desktop tools the program runs find the same home.
    char found[kPathMax];
    if (PasswordHome(found, sizeof found)) {
      setenv("HOME", found, 1);
      return FolderSet(ctx, 0, "Home_Found", &SyKi_l.Paths[SYKI_PATH_HOME], found, FOLDER_SHARED, PATH_AS_IS);
    }
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] LEFT_BLANK: HOME is unset or empty and the password database has no home "
                       "folder for user %u.",
                       0u, "Home_Found", (u32)geteuid());
    return 0;
  }
  // Refused before anything is made: every folder of the program lies below it.
  // (One too long for any folder is said as too long, below.)
  if (strlen(home) < HRA6_PATH_ROOM && !TextCarries(home)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_UNUSABLE: HOME=%s holds a carriage return or bytes that are not "
                       "UTF-8, which the program's stores cannot name; the start ends.",
                       0u, "Home_Found", home);
    return 0;
  }
  // Refused before anything is made too: the stores would put the user's
  // packages in a folder their texts cut, another than the one named.
  u32 below = 0;
  if (strcasecmp(home, "/root") != 0 && !PackageFoldersCarried(home, &below)) {
    const u32 most = DRUVY_INTERN_BYTES - 2 - below;
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_TOO_LONG: HOME is %zu bytes; the program's stores name their package "
                       "folders below it in texts of %u bytes at most, so HOME may be at most %u bytes (fewer where "
                       "its characters change script); the start ends.",
                       0u, "Home_Found", strlen(home), DRUVY_INTERN_BYTES - 2, most);
    return 0;
  }
  if (strcasecmp(home, "/root") != 0)
    return FolderSet(ctx, 0, "Home_Found", &SyKi_l.Paths[SYKI_PATH_HOME], home, FOLDER_SHARED, PATH_AS_IS);
  const char* user = SyKi_l.Strings.UniqueUserName;
  if (!user || !*user) {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] LEFT_BLANK: Path does not exist or we lack access.", 0u, "Home_Made");
    return 0;
  }
  return Hra6_Ku__PathSetDefault(ctx, 0, "Home_Made", &SyKi_l.Paths[SYKI_PATH_HOME], nullptr, "/home", user);
}

// A run killed between making a folder and syncing the folder that holds it
// leaves the folder's entry off the disk, and the next run finds it made and
// syncs nothing: a power cut then takes it, with all saved in it since. So
// each start syncs its own folders and every folder holding them, each once:
// a folder with nothing new costs a sync that writes nothing. A folder that
// cannot be opened is no folder of the program's.
static void OwnFoldersSync() {
  u32 slots[1 + sizeof kFolderRows / sizeof kFolderRows[0]], count = 0;
  slots[count++] = SYKI_PATH_HOME;
  for (const FolderRow& row : kFolderRows)
    if (row.Need != NEED_OPTIONAL && SyKi_l.Paths[row.Slot]) slots[count++] = row.Slot;
  char folder[kPathMax];
  for (u32 i = 0; i < count; ++i) {
    const char* path = SyKi_l.Paths[slots[i]];
    for (const char* slash = path ? strchr(path, '/') : nullptr; slash; slash = strchr(slash + 1, '/')) {
      const size_t length = (size_t)(slash - path) + 1;
      bool synced = false;
      for (u32 j = 0; j < i && !synced; ++j) {
        const char* earlier = SyKi_l.Paths[slots[j]];
        synced = earlier && strncmp(earlier, path, length) == 0;
      }
      if (synced || length >= sizeof folder) continue;
      memcpy(folder, path, length);
      folder[length] = 0;
      const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) continue;
      if (Hra6_Ku__ReplaceSys.Sync(fd) != 0)
        SyKi_l.MoDz->Print("\nPATH_Sync: Err#%u: %s @ %s", (u32)errno, Hrz4_Bu__TrxVa__Text(errno), folder);
      close(fd);
    }
  }
}

int Hra6_Ku__UserFoldersSet(HriKx_v* ctx) {
  SyKi_l.MoDz->Print("\n@ Orvanta ENTRY Begins @ %1.1fm", SyKi_l.MoDz->SinceStart() / 60.0);
  if (!HomeSet(ctx)) return 0;
  if (!Hra6_Ku__LaunchPathSet(ctx)) return 0;
  for (const FolderRow& row : kFolderRows) {
    const char* base = nullptr;
    switch (row.Base) {
      case BASE_NONE: break;
      case BASE_HOME: base = SyKi_l.Paths[SYKI_PATH_HOME]; break;
      case BASE_DATA_COLD: base = SyKi_l.Paths[SYKI_PATH_DATA_COLD]; break;
      case BASE_DATA_HOT: base = SyKi_l.Paths[SYKI_PATH_DATA_HOT]; break;
    }
    int made = Hra6_Ku__PathSetDefault(ctx, row.Index, row.Label, &SyKi_l.Paths[row.Slot], row.Environment, base,
                                       row.Suffix);
    if (!made && row.Need == NEED_REQUIRED) return 0;
    if (!made && row.Need == NEED_DISPOSABLE)
      SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_USED: the program runs without its cache.", row.Index, row.Label);
  }
  OwnFoldersSync();
  return 1;
}
