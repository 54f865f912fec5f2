// Where package-supplied folder and name texts may lead. A request's folder
// is walked from the system's folder it lies in (FileWalk.cpp), and the
// request then acts relative to what the walk opened. The text checks below
// (realpath, then a look at where it lies) serve only where a text is all
// that can be handed on: a file shown or given to the desktop's opener, and
// the callers outside the file requests. A root that resolves to "/" would
// admit everything, so it admits nothing. Texts are never cut: a text that
// does not fit is refused.
#include "FileAccess.h"
#include "HostBox.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr u32 kRefused = Orvanta__LogCode(2, 6, 5);
static constexpr Hre7_Me__TextView kPlainView = Hre7_Me__View(0x100003001ull);

static void Refuse(HriKx_v* ctx, const char* why, const char* text) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, kRefused, "File request refused: %s \"%s\"", why, text);
}

// resolved lies in root or below it (both resolved, without trailing "/").
static bool Below(const char* resolved, const char* root) {
  const size_t n = strlen(root);
  if (n <= 1) return false;
  return strncmp(resolved, root, n) == 0 && (resolved[n] == 0 || resolved[n] == '/');
}

// The system folder as noted, not as it resolves now (SystemRoots.cpp).
static bool BelowText(const char* resolved, const char* path) {
  char root[PATH_MAX];
  return Hra6_Ku__SystemFolderResolved(path, root) && Below(resolved, root);
}

static constexpr u32 kHostBox = 0x400013;

// The host record's two folder tables (package and media folders), read
// under the host box's shared gate taken directly: the callers hold slots.
static bool HostFolders(HriKx_v* ctx, Hra6_Ku__FolderVisit visit, void* data) {
  const JxKo__Ti_t* found = Hrx2_Tz__Jx_p(TxVx_Package(kHostBox), TxVx_Index(kHostBox));
  if (!found || found->JxKz_KuTi.ElementSize != sizeof(Hrz4_Bu__Yz_t)) return false;
  const u32 brain = Hrz0_Yx__LockBrain(ctx);
  // Found again under the gate: the box moves with its package's records.
  JxKo__Ti_t* box = Hrz0_Yx__LockRecord(1, kHostBox, brain, 0);
  if (!box) return false;
  bool done = false;
  if (const auto* host = (const Hrz4_Bu__Yz_t*)Hrx2_Tz__KuTi_Ti_p(&box->JxKz_KuTi, 0)) {
    char text[PATH_MAX];
    for (u32 i = 0; i < 2 * HRZ4_BU_HOST_FOLDERS && !done; ++i) {
      const u64 entry = i < HRZ4_BU_HOST_FOLDERS ? host->Folders[i] : host->OutFolders[i - HRZ4_BU_HOST_FOLDERS];
      const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlainView, text, sizeof text, entry);
      done = n > 1 && n < sizeof text && visit(data, text);
    }
  }
  Hrz0_Yx__UnlockRecord(box, brain, 0);
  return done;
}

bool Hra6_Ku__SystemFolders(HriKx_v* ctx, Hra6_Ku__FolderVisit visit, void* data) {
  for (const char* path : SyKi_l.Paths)
    if (path && *path && visit(data, path)) return true;
  return HostFolders(ctx, visit, data);
}

static bool BelowVisit(void* resolved, const char* path) { return BelowText((const char*)resolved, path); }

static bool InsideSystemFolders(HriKx_v* ctx, const char* resolved) {
  return Hra6_Ku__SystemFolders(ctx, BelowVisit, (void*)resolved);
}

// A folder text a request may name at all: there, and within the path room.
static bool FolderText(HriKx_v* ctx, const char* folder) {
  if (!folder || !*folder) {
    Refuse(ctx, "no folder", "");
    return false;
  }
  if (strnlen(folder, HRA6_PATH_ROOM) >= HRA6_PATH_ROOM) {
    Refuse(ctx, "folder too long", "");
    return false;
  }
  return true;
}

bool Hra6_Ku__FolderInside(HriKx_v* ctx, const char* folder, char* out) {
  if (!FolderText(ctx, folder)) return false;
  char resolved[PATH_MAX];
  if (!realpath(folder, resolved)) {
    Refuse(ctx, "folder not reachable", folder);
    return false;
  }
  if (!InsideSystemFolders(ctx, resolved)) {
    Refuse(ctx, "folder outside the system's folders", folder);
    return false;
  }
  memcpy(out, resolved, strlen(resolved) + 1);
  return true;
}

// The file layer's own temporaries' form is no request's to name: a create,
// copy, move or delete of one would meddle with a file being written.
bool Hra6_Ku__NameValid(const char* name, u32 most) {
  if (!name) return false;
  const size_t n = strnlen(name, (size_t)most + 1);
  if (n == 0 || n > most) return false;
  if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
  return memchr(name, '/', n) == nullptr && !Hra6_Ku__TempNameIs(name);
}

// The folder text walked to (its checks logged), or false.
static bool FolderReached(HriKx_v* ctx, Hra6_Ku__Walk* walk, const char* folder) {
  if (!FolderText(ctx, folder)) return false;
  if (!Hra6_Ku__WalkTo(ctx, walk, folder)) {
    const int error = errno;
    Refuse(ctx, error == EXDEV ? "folder outside the system's folders" : "folder not reachable", folder);
    errno = error;
    return false;
  }
  return true;
}

int Hra6_Ku__FolderOpen(HriKx_v* ctx, const char* folder, const char* name, Hra6_Ku__Walk* walk, u32* refusal,
                        int* error) {
  errno = 0;
  if (!FolderReached(ctx, walk, folder)) {
    // The walk's errno (ENOENT: no folder there); 0 for a folder text refused.
    *refusal = HRA6_FILE_FOLDER, *error = errno;
    return -1;
  }
  if (!Hra6_Ku__NameValid(name, HRA6_NAME_MAX)) {
    Refuse(ctx, "not a file name", name ? name : "");
    *refusal = HRA6_FILE_NOT_OPENED;
    return -1;
  }
  const int fd = Hra6_Ku__WalkOpen(walk);
  if (fd < 0) *refusal = HRA6_FILE_FOLDER, *error = errno;
  return fd;
}

// A whole path split into its folder (into folder, HRA6_PATH_ROOM bytes) and
// *name, its last part. The folder may be as long as a folder may be: the
// path is only ever used as the two.
static bool PathSplit(HriKx_v* ctx, const char* path, char* folder, const char** name) {
  const size_t n = path ? strnlen(path, HRA6_WHOLE_PATH_ROOM) : 0;
  if (n == 0 || n >= HRA6_WHOLE_PATH_ROOM) {
    Refuse(ctx, n ? "path too long" : "no path", "");
    return false;
  }
  const char* slash = strrchr(path, '/');
  if (!slash || !Hra6_Ku__NameValid(slash + 1, HRA6_NAME_MAX)) {
    Refuse(ctx, "not a file path", path);
    return false;
  }
  const size_t folder_length = slash == path ? 1 : (size_t)(slash - path);
  if (folder_length >= HRA6_PATH_ROOM) {
    Refuse(ctx, "folder too long", "");
    return false;
  }
  memcpy(folder, path, folder_length);
  folder[folder_length] = 0;
  *name = slash + 1;
  return true;
}

bool Hra6_Ku__PathInside(HriKx_v* ctx, const char* path, char* out) {
  char folder[HRA6_PATH_ROOM], resolved[HRA6_PATH_ROOM];
  const char* name;
  if (!PathSplit(ctx, path, folder, &name) || !Hra6_Ku__FolderInside(ctx, folder, resolved)) return false;
  const u32 length = Utf8_ChyBry__Fo_wu(out, HRA6_PATH_ROOM, "%s/%s", resolved, name);
  if (length == 0 || length >= HRA6_PATH_ROOM) {
    Refuse(ctx, "path too long", path);
    return false;
  }
  struct stat st;
  if (lstat(out, &st) == 0 && S_ISLNK(st.st_mode)) {
    Refuse(ctx, "path is a link", path);
    return false;
  }
  return true;
}

int Hra6_Ku__PathFolderOpen(HriKx_v* ctx, const char* path, const char** name) {
  char text[HRA6_PATH_ROOM];
  Hra6_Ku__Walk walk;
  if (!PathSplit(ctx, path, text, name) || !FolderReached(ctx, &walk, text)) return -1;
  const int folder = Hra6_Ku__WalkOpen(&walk);
  if (folder < 0) {
    Refuse(ctx, "folder not reachable", path);
    return -1;
  }
  struct stat st;
  if (fstatat(folder, *name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    Refuse(ctx, "path is a link", path);
    close(folder);
    return -1;
  }
  return folder;
}

// A text into out (room bytes) whole, or refused.
static bool TextWhole(HriKx_v* ctx, u64 text, char* out, u32 room) {
  const u32 written = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlainView, out, room, text);
  if (written >= room) {
    Refuse(ctx, "text too long", "");
    return false;
  }
  return true;
}

bool Hra6_Ku__RequestText(HriKx_v* ctx, u64 text, char* out) { return TextWhole(ctx, text, out, HRA6_PATH_ROOM + 1); }

bool Hra6_Ku__RequestPath(HriKx_v* ctx, u64 text, char* out) { return TextWhole(ctx, text, out, HRA6_WHOLE_PATH_ROOM); }
