// A store file the open refused still holds the user's data: before a new
// store takes its name, it and its companion are set aside as
// "<name>.refused-<UTC time>" beside themselves, so that they can be looked
// at or mended later. Nothing is ever moved over an existing file: the
// kernel's no-replace rename, or a link and an unlink where the file system
// lacks it, and a counter after the time when the name is taken. A name too
// long for that form is cut and given a hash (Hrx2_Tz__TxKu__KeptName), so
// that every store can be set aside. The two files go together or not at
// all: a store kept without its companion would lose it to the new store's.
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
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"
#include "StoreFiles.h"

namespace {

constexpr u32 kTries = 100;  // names taken before the move gives up
constexpr u32 kCounterMost = 4;  // "-100"
constexpr u32 kStampRoom = 24;
constexpr u32 kExtensionMost = 8;  // ".dm", ".dmc": kept whole in a bounded kept name
static_assert(kTries < 1000, "the counter fits its room");
static_assert(HRA6_NAME_MAX - kExtensionMost - (sizeof ".refused-" - 1 + kStampRoom + kCounterMost) >
                  HRX2_PART_HASH + HRX2_HOST_PART_MOST / 2,
              "a bounded kept name keeps much of the name");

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

// One file of the pair, looked at before either moves.
struct Side {
  int Folder = -1;
  bool There = false;
  char Text[HRA6_PATH_ROOM], Name[HRA6_PATH_ROOM + 1], To[HRA6_NAME_MAX + 1];
};

// 0 when the file can be set aside or there is none; 26 when it stays in
// place, as does the other file (21: its folder could not be reached).
u32 Look(HriKx_v* ctx, u32 n, const u8* h, Side* s) {
  if (const u32 r = HandleFile(ctx, h, &s->Folder, s->Text, s->Name)) return r;
  if (s->Folder < 0) return 0;
  // What is renamed is the name in the folder walked to, whatever its text
  // leads to by now.
  struct stat st;
  s->There = fstatat(s->Folder, s->Name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!s->There) return errno == ENOENT ? 0 : ORV_WRONG_KIND;
  // A file with a journal of its last commit (an undo that could not write
  // the old bytes back, a hold for its companion) is what the next open
  // puts back whole: it stays at its name, as does one that cannot be asked.
  const int file = openat(s->Folder, s->Name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const bool pending = file < 0 || Hra6_Ku__JournalFound(s->Folder, s->Name, file) != 0;
  if (file >= 0) close(file);
  if (!pending) return 0;
  if (SyKi_l.MoDz)
    ORV_LOG(ctx, 84, "Dromelith#%d Refused File Left In Place: '%s/%s': its next open puts its last commit back",
            (int)n, s->Text, s->Name);
  return ORV_WRONG_KIND;
}

// Both files set aside under the same time and counter, or neither. The
// companion goes first: where the store then cannot follow, the companion
// goes back beside it, and should that fail too, the store is still at its
// name, which no new store takes (a store set aside first would leave its
// companion at the name the new store's companion is written to).
u32 MovePair(HriKx_v* ctx, u32 n, Side* store, Side* companion, const char* stamp) {
  char shown[HRA6_PATH_ROOM];
  Side* const sides[2] = {companion, store};
  for (u32 k = 1; k <= kTries; ++k) {
    // Both names of one form: bounded where either name is too long for
    // the plain one. They are shown whole, or nothing moves.
    bool bounded = false;
    for (Side* s : sides) bounded |= s->There && !Hrx2_Tz__TxKu__KeptName(s->Name, stamp, k, false, s->To, sizeof s->To);
    for (Side* s : sides)
      if (s->There && (!Hrx2_Tz__TxKu__KeptName(s->Name, stamp, k, bounded, s->To, sizeof s->To) ||
                       (u32)snprintf(shown, sizeof shown, "%s/%s", s->Text, s->To) >= sizeof shown))
        return ORV_WRONG_KIND;
    bool first = false;  // the companion moved
    int e = 0;
    // A file gone meanwhile (ENOENT) has nothing to keep.
    if (companion->There) {
      e = Hra6_Ku__MoveNoReplaceAt(companion->Folder, companion->Name, companion->Folder, companion->To);
      first = e == 0;
      if (e == ENOENT) {
        companion->There = false;
        e = 0;
      }
    }
    if (!e && store->There) {
      e = Hra6_Ku__MoveNoReplaceAt(store->Folder, store->Name, store->Folder, store->To);
      if (e == ENOENT) {
        store->There = false;
        e = 0;
      }
    }
    if (!e) {
      for (Side* s : {store, companion})
        if (s->There) {
          if ((u32)snprintf(shown, sizeof shown, "%s/%s", s->Text, s->To) >= sizeof shown) continue;  // seen to fit
          if (SyKi_l.MoDz)
            ORV_LOG(ctx, 84, "Dromelith#%d Refused File Kept: '%s/%s' as '%s'", (int)n, s->Text, s->Name, shown);
          if (s == store || !store->There) NoteKept(n, shown);
        }
      return 0;
    }
    if (first) {
      const int back = Hra6_Ku__MoveNoReplaceAt(companion->Folder, companion->To, companion->Folder, companion->Name);
      if (back) {
        if (SyKi_l.MoDz)
          ORV_LOG(ctx, 84, "Dromelith#%d Refused File's Companion Stays Kept: '%s/%s' as '%s': it could not go back "
                  "beside its store: %s", (int)n, companion->Text, companion->Name, companion->To, strerror(back));
        return ORV_WRONG_KIND;
      }
    }
    if (e != EEXIST) return ORV_WRONG_KIND;
  }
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
  Side store, companion;
  u32 r = Look(ctx, package, key->Handle, &store);
  if (!r) r = Look(ctx, package, key->Handle2, &companion);
  if (!r && (store.There || companion.There)) {
    r = MovePair(ctx, package, &store, &companion, stamp);
    if (r && SyKi_l.MoDz)
      ORV_LOG(ctx, 84, "Dromelith#%d Refused File Cannot Be Kept: '%s/%s'", (int)package,
              store.There ? store.Text : companion.Text, store.There ? store.Name : companion.Name);
  }
  for (Side* s : {&store, &companion})
    if (s->Folder >= 0) close(s->Folder);
  return r;
}

u32 Hrx2_Tz__TxKu__KeptName(const char* name, const char* stamp, u32 k, bool bounded, char* out, u32 size) {
  if (!name || !stamp || !out || !size || k == 0 || k > kTries) return 0;
  out[0] = 0;
  char suffix[64];
  const int x = k == 1 ? snprintf(suffix, sizeof suffix, ".refused-%s", stamp)
                       : snprintf(suffix, sizeof suffix, ".refused-%s-%u", stamp, k);
  if (x < 0 || (u32)x >= sizeof suffix) return 0;
  const u32 length = (u32)strlen(name);
  char kept[HRA6_NAME_MAX + 1];
  if (!bounded) {
    if (length + (u32)x > HRA6_NAME_MAX ||
        (u32)snprintf(kept, sizeof kept, "%s%s", name, suffix) >= sizeof kept)
      return 0;
  } else {
    // The name without its extension is bounded as the host part is, the
    // same for every counter and for the store and its companion, which
    // keep names that differ only in the extension, as their own names do.
    const char* dot = strrchr(name, '.');
    const u32 extension = dot && strlen(dot) <= kExtensionMost ? (u32)strlen(dot) : 0;
    const u32 stem = length - extension;
    const u32 most = HRA6_NAME_MAX - kExtensionMost - (u32)(sizeof ".refused-" - 1 + strlen(stamp) + kCounterMost);
    if (most > HRA6_NAME_MAX || stem > HRA6_NAME_MAX) return 0;
    char part[HRA6_NAME_MAX + 1], raw[HRA6_NAME_MAX + 1];
    memcpy(part, name, stem);
    part[stem] = 0;
    memcpy(raw, part, stem + 1);
    const u32 cut = Hrx2_Tz__NamePartBound(part, stem, raw, most, true);
    if (!cut) return 0;
    if ((u32)snprintf(kept, sizeof kept, "%s%s%s", part, name + stem, suffix) >= sizeof kept) return 0;
  }
  const u32 n = (u32)strlen(kept);
  if (n + 1 > size) return 0;
  memcpy(out, kept, n + 1);
  return n;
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
