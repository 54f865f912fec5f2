// A store file the open refused still holds the user's data: before a new
// store takes its name, it and its companion are set aside as
// "<name>.refused-<UTC time>" beside themselves, so that they can be looked
// at or mended later. Nothing is ever moved over an existing file: the
// kernel's no-replace rename, or a link and an unlink where the file system
// lacks it, and a counter after the time when the name is taken.
//
// The user learns of it from the task's result line and a warning, not from
// the log line among hundreds: each package's kept name is noted here, where
// the move happens, for those to read.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <mutex>

#include "FileAccess.h"
#include "Hrz5_Ki.h"
#include "StoreFiles.h"

namespace {

constexpr u32 kTries = 100;  // names taken before the move gives up
constexpr u32 kStampRoom = 24;

// The stores set aside by this process: a few packages (the study and the
// attic), the last move of each.
struct KeptStore {
  u32 Package;
  char Path[HRA6_PATH_ROOM];
};
constexpr u32 kKeptRoom = 4;
KeptStore gKept[kKeptRoom];
u32 gKeptCount = 0;
std::mutex gKeptLock;

void NoteKept(u32 package, const char* path) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  u32 i = 0;
  while (i < gKeptCount && gKept[i].Package != package) ++i;
  if (i == kKeptRoom) return;
  if (i == gKeptCount) ++gKeptCount;
  gKept[i].Package = package;
  snprintf(gKept[i].Path, sizeof gKept[i].Path, "%s", path);
}

// The handle's file as folder and name; false when it names no file the
// system may touch (no file kind, a name of more than one path component, a
// folder outside the system's).
bool HandleFile(HriKx_v* ctx, const u8* h, char* folder, char* name) {
  if (Handle_Kind(h) != HRA6_REQUEST_FILE) return false;
  char text[HRA6_PATH_ROOM + 1];
  if (!Hra6_Ku__RequestText(ctx, Handle_Text(h, HANDLE_FOLDER), text) || !Hra6_Ku__FolderInside(ctx, text, folder))
    return false;
  return Hra6_Ku__RequestText(ctx, Handle_Text(h, HANDLE_NAME), name) && Hra6_Ku__NameValid(name, HRA6_NAME_MAX);
}

// 0 when the file is set aside or there is none; 26 when it stays in place.
// *moved tells whether it was.
u32 SetAside(HriKx_v* ctx, u32 n, const u8* h, const char* stamp, bool* moved) {
  char folder[HRA6_PATH_ROOM], name[HRA6_PATH_ROOM + 1], from[HRA6_PATH_ROOM], to[HRA6_PATH_ROOM];
  if (!HandleFile(ctx, h, folder, name)) return 0;
  if ((u32)snprintf(from, sizeof from, "%s/%s", folder, name) >= sizeof from) return 0;
  struct stat st;
  if (lstat(from, &st) != 0) return errno == ENOENT ? 0 : ORV_WRONG_KIND;
  for (u32 k = 1; k <= kTries; ++k) {
    const int w = k == 1 ? snprintf(to, sizeof to, "%s.refused-%s", from, stamp)
                         : snprintf(to, sizeof to, "%s.refused-%s-%u", from, stamp, k);
    if ((u32)w >= sizeof to || (u32)w - strlen(folder) - 1 > HRA6_NAME_MAX) break;
    const int e = Hra6_Ku__MoveNoReplace(from, to);
    if (e == 0) {
      if (SyKi_l.MoDz) ORV_LOG(ctx, 84, "Dromelith#%d Refused File Kept: '%s' as '%s'", (int)n, from, to);
      if (!*moved) NoteKept(n, to);
      *moved = true;
      return 0;
    }
    if (e == ENOENT) return 0;
    if (e != EEXIST) break;
  }
  if (SyKi_l.MoDz) ORV_LOG(ctx, 84, "Dromelith#%d Refused File Cannot Be Kept: '%s'", (int)n, from);
  return ORV_WRONG_KIND;
}

// A refused open may leave the file open: it is closed before it moves, so
// that the new store's writes go to a file of its own.
void CloseHandle(HriKx_v* ctx, u8* h) {
  if (Handle_Request(h)->Box) Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, Handle_Request(h));
}

}  // namespace

u32 Hrx2_Tz__TxKu__KeepRefused(HriKx_v* ctx, u32 package) {
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(package);
  if (!key) return 0;
  const i32 status = ctx->Status;
  CloseHandle(ctx, key->Handle2);
  CloseHandle(ctx, key->Handle);
  ctx->Status = status;
  const time_t now = time(nullptr);
  struct tm t;
  char stamp[kStampRoom];
  if (!gmtime_r(&now, &t) || !strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &t)) return ORV_WRONG_KIND;
  // The store file names the pair; a lone companion names itself.
  bool moved = false;
  const u32 r = SetAside(ctx, package, key->Handle, stamp, &moved);
  if (r) return r;
  return SetAside(ctx, package, key->Handle2, stamp, &moved);
}

bool Hrx2_Tz__TxKu__KeptAs(u32 package, char* out, u32 size) {
  std::lock_guard<std::mutex> hold(gKeptLock);
  for (u32 i = 0; i < gKeptCount; ++i)
    if (gKept[i].Package == package) {
      if (size) snprintf(out, size, "%s", gKept[i].Path);
      return true;
    }
  if (size) out[0] = 0;
  return false;
}
