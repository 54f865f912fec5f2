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
//
// The folder is walked to as the file requests walk theirs, and the file
// renamed relative to it: a folder swapped for a link meanwhile takes no
// file outside aside.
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

// The handle's file: its folder walked to (a descriptor into *folder, its
// walked text into text) and its name. 0 with *folder -1 when it names no
// file the system may touch (no file kind, no folder, a name of more than
// one path component) or its folder is not there; HRA6_FILE_FOLDER when
// the folder cannot be walked to (outside the system's folders): a file
// there stays where it is, and no new store may take its name.
u32 HandleFile(HriKx_v* ctx, const u8* h, int* folder, char* text, char* name) {
  *folder = -1;
  if (Handle_Kind(h) != HRA6_REQUEST_FILE) return 0;
  char given[HRA6_PATH_ROOM + 1];
  if (!Hra6_Ku__RequestText(ctx, Handle_Text(h, HANDLE_FOLDER), given) ||
      !given[0] || !Hra6_Ku__RequestText(ctx, Handle_Text(h, HANDLE_NAME), name) ||
      !Hra6_Ku__NameValid(name, HRA6_NAME_MAX))
    return 0;
  Hra6_Ku__Walk walk;
  *folder = Hra6_Ku__FolderWalked(ctx, given, &walk, text);
  return *folder >= 0 || errno == ENOENT ? 0 : HRA6_FILE_FOLDER;
}

// 0 when the file is set aside or there is none; 26 when it stays in place
// (21: its folder could not be reached). *moved tells whether it was.
u32 SetAside(HriKx_v* ctx, u32 n, const u8* h, const char* stamp, bool* moved) {
  char text[HRA6_PATH_ROOM], name[HRA6_PATH_ROOM + 1], to[HRA6_NAME_MAX + 1], shown[HRA6_PATH_ROOM];
  int folder;
  if (const u32 r = HandleFile(ctx, h, &folder, text, name)) return r;
  if (folder < 0) return 0;
  // What is renamed is the name in the folder walked to, whatever its text
  // leads to by now.
  struct stat st;
  const bool there = fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  u32 result = there || errno != ENOENT ? ORV_WRONG_KIND : 0;
  // A file with a journal of its last commit (an undo that could not write
  // the old bytes back, a hold for its companion) is what the next open
  // puts back whole: it stays at its name, as does one that cannot be asked.
  bool pending = false;
  if (there) {
    const int file = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    pending = file < 0 || Hra6_Ku__JournalFound(folder, name, file) != 0;
    if (file >= 0) close(file);
    if (pending && SyKi_l.MoDz)
      ORV_LOG(ctx, 84, "Dromelith#%d Refused File Left In Place: '%s/%s': its next open puts its last commit back",
              (int)n, text, name);
  }
  for (u32 k = 1; there && !pending && result && k <= kTries; ++k) {
    const int w = k == 1 ? snprintf(to, sizeof to, "%s.refused-%s", name, stamp)
                         : snprintf(to, sizeof to, "%s.refused-%s-%u", name, stamp, k);
    // The kept name is shown whole, or the file is not moved.
    if ((u32)w >= sizeof to || (u32)snprintf(shown, sizeof shown, "%s/%s", text, to) >= sizeof shown) break;
    const int e = Hra6_Ku__MoveNoReplaceAt(folder, name, folder, to);
    if (e == 0) {
      if (SyKi_l.MoDz) ORV_LOG(ctx, 84, "Dromelith#%d Refused File Kept: '%s/%s' as '%s'", (int)n, text, name, shown);
      if (!*moved) NoteKept(n, shown);
      *moved = true;
      result = 0;
    } else if (e == ENOENT) {
      result = 0;
    } else if (e != EEXIST) {
      break;
    }
  }
  close(folder);
  if (result && !pending && SyKi_l.MoDz) ORV_LOG(ctx, 84, "Dromelith#%d Refused File Cannot Be Kept: '%s/%s'", (int)n, text, name);
  return result;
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
