#include "FileAccess.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hrz7_Kru.h"
#include "TextValues.h"

#include <errno.h>
#include <stdio.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

static constexpr u32 kPathMax = 32768;

// A path of kPathMax bytes, on the heap: the folders' step nests several of
// them, and on the main thread's stack they took more than a small stack
// limit leaves the whole start. Text is null when memory ran short.
struct PathBuffer {
  char* Text = (char*)malloc(kPathMax);
  PathBuffer() = default;
  PathBuffer(const PathBuffer&) = delete;
  PathBuffer& operator=(const PathBuffer&) = delete;
  ~PathBuffer() { free(Text); }
};

// The line of a folder the step could not hold a path for.
static int NoMemory(u32 index, const char* label) {
  SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] MEMORY Fail: no memory to hold its path.", index, label);
  return 0;
}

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
  PathBuffer held;
  char* buffer = held.Text;
  if (!buffer) {
    SyKi_l.MoDz->Print("PATH_Make: Err#%u: %s @ %s", (u32)ENOMEM, Hrz4_Bu__TrxVa__Text(ENOMEM), path);
    return false;
  }
  Utf8_ChyBry__Fo_wu(buffer, kPathMax, "%s", path);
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

// Every file the start makes lies in one of the folders below, or in a
// folder it makes below one (the SPIR-V cache's; the rows based on another
// row's folder), and has a name of at most NAME_MAX bytes (the file
// services' part files take names up to that): a folder carries its files
// when its path, the deepest folder made below it and such a name fit in
// PATH_MAX. Checked before anything is made, so a folder too deep for its
// files is refused whole, never left half made.
static constexpr const char* kFoldersBelow[][2] = {{"Cache", KIVK_SPIRV_CACHE_FOLDER "/"}};

static size_t SuffixBytes(const char* suffix) {
  size_t n = strlen(suffix);
  while (n > 0 && suffix[n - 1] == '/') --n;
  return n + 1;  // the "/" the normalised folder ends in
}

static u32 BaseSlot(FolderBase base) {
  return base == BASE_DATA_COLD ? SYKI_PATH_DATA_COLD : base == BASE_DATA_HOT ? SYKI_PATH_DATA_HOT : SYKI_PATH_COUNT;
}

// The deepest folder the start makes below the row's folder, in bytes.
static size_t DeepestBelow(const FolderRow& row) {
  size_t most = 0;
  for (const auto& below : kFoldersBelow)
    if (strcmp(below[0], row.Label) == 0) most = strlen(below[1]);
  for (const FolderRow& child : kFolderRows)
    if (child.Suffix && BaseSlot(child.Base) == row.Slot)
      most = std::max(most, SuffixBytes(child.Suffix) + DeepestBelow(child));
  return most;
}

// Below home: each default row's folder and what lies below it, and the
// desktop integration's data folder with the theme's icons.
static size_t DeepestBelowHome() {
  size_t most = strlen(HRZ7_DATA_IN_HOME) + strlen(HRZ7_DEEPEST_TOOL_FOLDER);
  for (const FolderRow& row : kFolderRows)
    if (row.Base == BASE_HOME && row.Suffix) most = std::max(most, SuffixBytes(row.Suffix) + DeepestBelow(row));
  return most;
}

// A folder of length bytes (its trailing "/" counted) leaves room for below
// bytes of folders and a name.
static bool RoomBelow(size_t length, size_t below) { return length + below + HRA6_NAME_MAX < HRA6_PATH_ROOM; }

// Why a folder's path is not one of the program's; the texts follow the
// folder's path in its line.
enum FolderCheck : u32 { CHECK_OK, CHECK_NOT_UTF8, CHECK_STORE_TEXT, CHECK_NO_ROOM };

static void CheckReason(FolderCheck check, size_t below, char* out, size_t size) {
  if (check == CHECK_NOT_UTF8)
    snprintf(out, size, "Path holds a carriage return or bytes that are not UTF-8, which the program's stores cannot "
                        "name.");
  else if (check == CHECK_STORE_TEXT)
    snprintf(out, size, "Path is longer than the text the program's stores name a package folder by (%u bytes at "
                        "most).", DRUVY_INTERN_BYTES - 2);
  else
    snprintf(out, size, "Path leaves no room for the program's files: they lie up to %zu bytes below it (a name "
                        "of %u bytes in the deepest folder made there), and a path has %u bytes at most.",
             below + HRA6_NAME_MAX, HRA6_NAME_MAX, HRA6_PATH_ROOM - 1);
}

// The room below a row's folder, by the row's index; the other folders set
// here (home, checked whole as the start chooses it; the launch folder; the
// media folders' fallback) hold no file of the start's: kNoRow.
static constexpr size_t kNoRow = ~(size_t)0;
static size_t IndexBelow(u32 index) {
  for (const FolderRow& row : kFolderRows)
    if (row.Index == index) return DeepestBelow(row);
  return kNoRow;
}

// The normalised folder of path into normal (kPathMax bytes): quotes a
// typed path holds around it and trailing slashes dropped, one "/" put back.
// Its length, 0 when it is empty or too long to hold.
static size_t Normalise(const char* path, PathSource source, char* normal) {
  const bool quoted = source == PATH_TYPED;
  while (quoted && IsQuote(*path)) ++path;
  size_t n = strlen(path);
  if (n + 2 > kPathMax) n = 0;
  memcpy(normal, path, n);
  while (n > 1 && ((quoted && IsQuote(normal[n - 1])) || normal[n - 1] == '/')) --n;
  if (n > 0 && normal[n - 1] != '/') normal[n++] = '/';
  normal[n] = 0;
  return n;
}

static FolderCheck Check(u32 index, const char* normal, size_t n, PathSource source) {
  if (source == PATH_LAUNCH) return CHECK_OK;
  if (!TextCarries(normal)) return CHECK_NOT_UTF8;
  if (StoreIndex(index) && !TextCarries(normal, true)) return CHECK_STORE_TEXT;
  if (const size_t below = IndexBelow(index); below != kNoRow && !RoomBelow(n, below)) return CHECK_NO_ROOM;
  return CHECK_OK;
}

// A start as root keeps its records for a user (SUDO_UID, PKEXEC_UID) but
// makes its folders and files as root's: below a folder of another user's,
// that user could neither change nor remove them, and a state folder or a
// lock of root's would keep every later start of theirs out. So a start as
// root makes nothing below another user's folder. The owner is read from the
// descriptor of the deepest folder of path that exists (what the folder maker
// would make below); a link there counts as the folder it leads to.
enum FolderOwner : u32 { OWNER_OURS, OWNER_OTHER, OWNER_UNREAD };

static FolderOwner OwnerCheck(const char* path, uid_t* owner, int* error) {
  *owner = 0;
  *error = 0;
  if (geteuid() != 0) return OWNER_OURS;
  size_t n = strlen(path);
  if (n == 0 || n >= kPathMax) return OWNER_OURS;  // said where it is made
  PathBuffer held;
  char* walk = held.Text;
  if (!walk) {
    *error = ENOMEM;
    return OWNER_UNREAD;
  }
  memcpy(walk, path, n + 1);
  for (;;) {
    const int fd = open(walk, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st;
      const bool read = fstat(fd, &st) == 0;
      *error = errno;
      close(fd);
      if (!read) return OWNER_UNREAD;
      *owner = st.st_uid;
      return st.st_uid == 0 ? OWNER_OURS : OWNER_OTHER;
    }
    // Only a folder that is not there is made by the folder maker. A path
    // through a file, a link loop or a name too long can hold no folder: the
    // maker says so. Any other failure leaves the owner unknown.
    const int e = errno;
    if (e == ENOTDIR || e == ELOOP || e == ENAMETOOLONG) return OWNER_OURS;
    if (e != ENOENT || n <= 1) {
      *error = e;
      return OWNER_UNREAD;
    }
    while (n > 1 && walk[n - 1] == '/') walk[--n] = 0;
    while (n > 1 && walk[n - 1] != '/') walk[--n] = 0;
  }
}

// The owner's reason, after "<folder> = " in a folder's line.
static void OwnerReason(FolderOwner check, uid_t owner, int error, char* out, size_t size) {
  if (check == OWNER_OTHER)
    snprintf(out, size, "Path lies in a folder of user %u's, and a start as root makes nothing in another user's "
                        "folders (start the program as that user).", (u32)owner);
  else
    snprintf(out, size, "Path's owner cannot be read (%s), and a start as root makes nothing in another user's "
                        "folders.", Hrz4_Bu__TrxVa__Text(error));
}

// Normalise, make and store one folder. A path already in the slot was
// allocated here too: a new one replaces it, a failure leaves it.
static int FolderSet(HriKx_v* ctx, u32 index, const char* label, char** out, const char* path, FolderPrivacy privacy,
                     PathSource source) {
  PathBuffer held;
  char* normal = held.Text;
  if (!normal) return NoMemory(index, label);
  const size_t n = Normalise(path, source, normal);
  const bool fits = n > 0 || strlen(path) + 2 <= kPathMax;
  if (n > 0) {
    if (const FolderCheck check = Check(index, normal, n, source)) {
      char why[256];
      CheckReason(check, IndexBelow(index), why, sizeof why);
      SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = %s", index, label, normal, why);
      return 0;
    }
  }
  // A row's folder gets the start's files; any other folder (home, the
  // media folders' fallback) only what would be made to reach it.
  if (n > 0 && source != PATH_LAUNCH && (IndexBelow(index) != kNoRow || !IsFolder(normal))) {
    uid_t owner;
    int error;
    if (const FolderOwner check = OwnerCheck(normal, &owner, &error)) {
      char why[256];
      OwnerReason(check, owner, error, why, sizeof why);
      SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = %s", index, label, normal, why);
      return 0;
    }
  }
  bool existed = n > 0 && IsFolder(normal);
  // The folder maker treats an existing file as made; only a real folder counts.
  if (n == 0 || !StartFolderMake(normal) || !IsFolder(normal)) {
    SyKi_l.MoDz->Print(
        "\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = Path does not exist or we lack access.", index,
        label, fits ? normal : path);
    return 0;
  }
  if (privacy == FOLDER_PRIVATE || (privacy == FOLDER_PRIVATE_IF_NEW && !existed)) {
    // The folder just checked, on its descriptor: a link swapped in at its
    // name since would take the mode to wherever it leads.
    const int folder = open(normal, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
      fchmod(folder, 0700);
      close(folder);
    }
  }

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
  PathBuffer held;
  char* path = held.Text;
  if (!path) return NoMemory(index, label);
  size_t n = strlen(value);
  const char* slash = (n && value[n - 1] == '/') ? "" : "/";
  if (!Hra6_Ku__PathFormat(ctx, 0, path, kPathMax, "%s%s%s", value, slash, suffix)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s%s%s = Path too long.", index, label,
                       value, slash, suffix);
    return 0;
  }
  return FolderSet(ctx, index, label, out, path, privacy, PATH_AS_IS);
}

int Hra6_Ku__LaunchPathSet(HriKx_v* ctx) {
  const char* argv0 = SyKi_l.Strings.Argv0;
  if (!argv0 && SyKi_l.ArgVector && SyKi_l.ArgCount > 0) argv0 = SyKi_l.ArgVector[0];
  PathBuffer held;
  char* folder = held.Text;
  if (!folder) return NoMemory(0, "Launch_Path");
  const char* slash = argv0 ? strrchr(argv0, '/') : nullptr;
  if (slash && argv0[0] != '.') {
    size_t n = (size_t)(slash - argv0);
    if (n == 0) n = 1;  // a program in "/" lives in "/"
    // Too long to hold is no folder (a cut one would be another).
    if (n >= kPathMax) n = 0;
    memcpy(folder, argv0, n);
    folder[n] = 0;
  } else if (!getcwd(folder, kPathMax - 1)) {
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
static bool PackageFoldersCarried(const char* home, u32* most, char* path) {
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
    const u32 written = Utf8_ChyBry__Fo_wu(path, kPathMax, "%.*s/%s/%s/", (int)n, home, above, row.Suffix);
    const u32 suffix = (u32)(strlen(above) + strlen(row.Suffix) + 3);
    if (suffix > *most) *most = suffix;
    carried = carried && written > 0 && written < kPathMax && TextCarries(path, true);
  }
  return carried;
}

// Home as the start takes it (HOME; the password database's home without
// one; "/home/<user>" for root's), normalised into home (kPathMax bytes),
// and its label. 1; 0 when there is none; HRA6_FOLDERS_REFUSED when it
// cannot hold the program's folders and files, with one line naming HOME
// and why. Nothing is made, whichever home it is.
static int HomeChoose(char* home, const char** label) {
  const char* chosen = getenv("HOME");
  // A relative HOME would put the user's folders below whatever folder the
  // program was started in: it counts as unset, as a relative XDG folder does.
  if (chosen && *chosen && chosen[0] != '/') {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_RELATIVE: HOME=%s is not a folder's path; the password database's "
                       "home is used.",
                       0u, "Home_Found", chosen);
    chosen = nullptr;
  }
  *label = "Home_Found";
  PathBuffer held;
  char* made = held.Text;
  if (!made) return NoMemory(0, *label);
  if (!chosen || !*chosen) {
    // Without HOME the folders go where the user's home is, or nowhere. The
    // desktop tools the program runs find the same home.
    if (!PasswordHome(made, kPathMax)) {
      SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] LEFT_BLANK: HOME is unset or empty and the password database has no "
                         "home folder for user %u.",
                         0u, "Home_Found", (u32)geteuid());
      return 0;
    }
    setenv("HOME", made, 1);
    chosen = made;
  } else if (strcasecmp(chosen, "/root") == 0) {
    const char* user = SyKi_l.Strings.UniqueUserName;
    *label = "Home_Made";
    if (!user || !*user) {
      SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] LEFT_BLANK: Path does not exist or we lack access.", 0u, "Home_Made");
      return 0;
    }
    // One folder of /home whatever the name holds ("/", "..", more bytes
    // than a name): the user's part as every name made from it takes it.
    char part[HRA6_NAME_MAX + 1];
    if (!Hrx2_Tz__UserNamePart(HRX2_USER_FOLDER, HRA6_NAME_MAX, part, sizeof part) ||
        (size_t)snprintf(made, kPathMax, "/home/%s", part) >= kPathMax) {
      SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): /home/%s = Path too long.", 0u,
                         "Home_Made", user);
      return 0;
    }
    chosen = made;
  }
  // Refused before anything is made: every folder of the program lies below it.
  // (One too long for any folder is said as too long, below.)
  if (strlen(chosen) < HRA6_PATH_ROOM && !TextCarries(chosen)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_UNUSABLE: HOME=%s holds a carriage return or bytes that are not "
                       "UTF-8, which the program's stores cannot name; the start ends.",
                       0u, *label, chosen);
    return HRA6_FOLDERS_REFUSED;
  }
  // Refused before anything is made too: the stores would put the user's
  // packages in a folder their texts cut, another than the one named.
  u32 below = 0;
  PathBuffer scratch;
  if (!scratch.Text) return NoMemory(0, *label);
  if (!PackageFoldersCarried(chosen, &below, scratch.Text)) {
    const u32 most = DRUVY_INTERN_BYTES - 2 - below;
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_TOO_LONG: HOME is %zu bytes; the program's stores name their package "
                       "folders below it in texts of %u bytes at most, so HOME may be at most %u bytes (fewer where "
                       "its characters change script); the start ends.",
                       0u, *label, strlen(chosen), DRUVY_INTERN_BYTES - 2, most);
    return HRA6_FOLDERS_REFUSED;
  }
  // And where its files would lie past PATH_MAX: a script of several bytes
  // a character passes the texts' bound long before this one.
  const size_t n = Normalise(chosen, PATH_AS_IS, home);
  const size_t deepest = DeepestBelowHome();
  if (n == 0 || !RoomBelow(n, deepest)) {
    SyKi_l.MoDz->Print("\nPATH[ %02u: %s ] HOME_TOO_LONG: HOME is %zu bytes; the program makes files up to %zu bytes "
                       "below it (a name of %u bytes in the deepest folder it makes there), and a path has %u bytes "
                       "at most, so HOME may be at most %zu bytes; the start ends.",
                       0u, *label, strlen(chosen), 1 + deepest + HRA6_NAME_MAX, HRA6_NAME_MAX, HRA6_PATH_ROOM - 1,
                       HRA6_PATH_ROOM - 2 - deepest - HRA6_NAME_MAX);
    return HRA6_FOLDERS_REFUSED;
  }
  return 1;
}

// Where a row's folder comes from, for the line that refuses it.
struct FolderSource {
  char Name[24];  // "HOME", the XDG variable, or "-p P<index>"
};

// A folder a row may end in, and where it came from.
struct Planned {
  char Path[kPathMax];
  FolderSource From;
};

// The folders a data row (the rows below it are based on) may end in: its
// -p preset, and the default it falls back to when the preset cannot be made.
struct PlannedBase {
  u32 Count = 0;
  Planned Each[2];
};

// A required folder that cannot carry its files, or that a start as root
// would make in another user's folder, refuses the start with its line.
static bool Refused(const FolderRow& row, const FolderSource& from, const char* path, FolderCheck check) {
  char why[256];
  uid_t owner;
  int error;
  if (check) {
    CheckReason(check, IndexBelow(row.Index), why, sizeof why);
  } else if (const FolderOwner mine = OwnerCheck(path, &owner, &error)) {
    OwnerReason(mine, owner, error, why, sizeof why);
  } else {
    return false;
  }
  SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] REFUSED( %s ): %s = %s The start ends.", row.Index, row.Label, from.Name,
                     path, why);
  return true;
}

// Each row's folders as the make below may choose them, checked before any
// folder is made: the -p preset, and every default the make falls back to
// when the preset cannot be made (a row based on a data row below each
// folder that row may end in). A preset that cannot carry its files is
// dropped with its NOT_AVAIL line (as one that cannot be made); a required
// folder that the start may end in and that cannot carry them, or that a
// start as root would make in another user's folder, refuses the start with
// one line naming where it came from. home is normalised.
// The plan's paths, on the heap (the main thread's stack may be small).
struct RowsPlanRoom {
  PlannedBase Cold, Hot;
  char Normal[kPathMax];
  Planned Values[2];
  char Path[kPathMax];
};

static int RowsPlanIn(const char* home, RowsPlanRoom* room) {
  PlannedBase &cold = room->Cold, &hot = room->Hot;
  cold.Count = hot.Count = 0;  // malloc'd: no initialiser ran
  char* normal = room->Normal;
  Planned* values = room->Values;
  char* path = room->Path;
  for (const FolderRow& row : kFolderRows) {
    PlannedBase* planned = row.Slot == SYKI_PATH_DATA_COLD ? &cold : row.Slot == SYKI_PATH_DATA_HOT ? &hot : nullptr;
    char** slot = &SyKi_l.Paths[row.Slot];
    if (char* preset = *slot) {
      const size_t n = Normalise(preset, PATH_TYPED, normal);
      const FolderCheck check = n ? Check(row.Index, normal, n, PATH_TYPED) : CHECK_OK;
      FolderSource from{};
      snprintf(from.Name, sizeof from.Name, "-p P%02u", row.Index);
      if (n && !check) {
        if (row.Need == NEED_REQUIRED && Refused(row, from, normal, CHECK_OK)) return HRA6_FOLDERS_REFUSED;
        if (planned) {
          Planned& each = planned->Each[planned->Count++];
          memcpy(each.Path, normal, n + 1);
          each.From = from;
        }
      }
      if (check) {
        char why[256];
        CheckReason(check, IndexBelow(row.Index), why, sizeof why);
        SyKi_l.MoDz->Print("\nPATH[ %02u - %s ] NOT_AVAIL( So Try Default Next ): %s = %s", row.Index, row.Label,
                           normal, why);
        *slot = nullptr;
        if (!IsArgument(preset)) free(preset);
      }
    }
    // The defaults: the row's variable, else home, else each folder of the
    // row it is based on.
    u32 count = 0;
    if (const char* value = row.Environment ? Hrz4_Bu__EnvironmentFolder(row.Environment) : nullptr) {
      snprintf(values[0].Path, sizeof values[0].Path, "%s", value);
      snprintf(values[0].From.Name, sizeof values[0].From.Name, "%s", row.Environment);
      count = 1;
    } else if (row.Base == BASE_HOME) {
      snprintf(values[0].Path, sizeof values[0].Path, "%s", home);
      snprintf(values[0].From.Name, sizeof values[0].From.Name, "HOME");
      count = 1;
    } else if (const PlannedBase* base = row.Base == BASE_DATA_COLD ? &cold : row.Base == BASE_DATA_HOT ? &hot : nullptr) {
      for (u32 i = 0; i < base->Count; ++i) values[count++] = base->Each[i];
    }
    for (u32 i = 0; i < count; ++i) {
      const char* value = values[i].Path;
      if (!*value) continue;  // said when the row is set
      const size_t length = strlen(value);
      const char* slash = (length && value[length - 1] == '/') ? "" : "/";
      const bool held = (size_t)snprintf(path, kPathMax, "%s%s%s", value, row.Suffix ? slash : "",
                                         row.Suffix ? row.Suffix : "") < kPathMax;
      const size_t n = held ? Normalise(path, PATH_AS_IS, normal) : 0;
      const FolderCheck check = !held ? CHECK_NO_ROOM : n ? Check(row.Index, normal, n, PATH_AS_IS) : CHECK_OK;
      if (row.Need == NEED_REQUIRED && Refused(row, values[i].From, held ? normal : value, check))
        return HRA6_FOLDERS_REFUSED;
      if (planned && n && planned->Count < 2) {
        memcpy(planned->Each[planned->Count].Path, normal, n + 1);
        planned->Each[planned->Count++].From = values[i].From;
      }
    }
  }
  return 1;
}

static int RowsPlan(const char* home) {
  RowsPlanRoom* room = (RowsPlanRoom*)malloc(sizeof(RowsPlanRoom));
  if (!room) return NoMemory(0, "Home_Found");
  const int planned = RowsPlanIn(home, room);
  free(room);
  return planned;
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
  PathBuffer held;
  char* folder = held.Text;
  if (!folder) {
    SyKi_l.MoDz->Print("\nPATH_Sync: Err#%u: %s", (u32)ENOMEM, Hrz4_Bu__TrxVa__Text(ENOMEM));
    return;
  }
  for (u32 i = 0; i < count; ++i) {
    const char* path = SyKi_l.Paths[slots[i]];
    for (const char* slash = path ? strchr(path, '/') : nullptr; slash; slash = strchr(slash + 1, '/')) {
      const size_t length = (size_t)(slash - path) + 1;
      bool synced = false;
      for (u32 j = 0; j < i && !synced; ++j) {
        const char* earlier = SyKi_l.Paths[slots[j]];
        synced = earlier && strncmp(earlier, path, length) == 0;
      }
      if (synced || length >= kPathMax) continue;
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
  PathBuffer held;
  char* home = held.Text;
  if (!home) return NoMemory(0, "Home_Found");
  const char* label = nullptr;
  if (const int chosen = HomeChoose(home, &label); chosen != 1) return chosen;
  if (const int planned = RowsPlan(home); planned != 1) return planned;
  if (!FolderSet(ctx, 0, label, &SyKi_l.Paths[SYKI_PATH_HOME], home, FOLDER_SHARED, PATH_AS_IS)) return 0;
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
