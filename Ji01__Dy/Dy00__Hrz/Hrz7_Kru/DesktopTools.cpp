// How the install runs the desktop tools, and what it keeps of their runs.
//
// The tools run in the user's data folder, never in the folder the program
// was started in. The xdg scripts split some of their paths at blanks, tabs
// and line feeds and expand "*", "?" and "[" in them (xdg-mime install and
// uninstall, xdg-icon-resource forceupdate): a home such as "/home/a b" has
// them make "/home/a" and "b" instead. A folder of such a path is handed to
// every tool as a descriptor it inherits, named "/proc/self/fd/<n>", which
// no shell splits; the tools find the same folder through it.
//
// The tools write without syncing. Before the first tool that can start, a
// record of the run goes durably into the Security folder; only once what
// the tools wrote is synced is it removed. A run killed in between leaves
// it, and the next start, finding its files current and running no tool,
// still syncs. The record also names which of the icon theme's folders and
// icons did not exist before the tools ran: xdg-icon-resource makes them
// private (umask 077), and only those get the modes a clean install gives,
// in that run or the next. A folder the user made or narrowed, or one of
// another owner, is never changed.
//
// The tools of one run share one bound: six to eight of them, each hanging
// to a bound of its own, would hold a start for minutes. What the bound cut
// short is left to the next start, which the record tells to run every
// tool again (a tool cut short may have written half, or nothing that the
// install could see is missing).
#include "Hrz7_Kru.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static constexpr u32 kFailure = 63;
static constexpr const char* kRecordName = "Orvanta.tools-unsynced";
// The record's bit beside the icon items' bits: the run was cut short by its bound.
static constexpr u32 kRecordAgain = 1u << 31;

// The theme's folders and icons the icon tool makes, below the data folder.
struct IconItem {
  const char* Path;
  bool Folder;
};
static constexpr IconItem kIconItems[] = {
    {"icons", true},
    {"icons/hicolor", true},
    {"icons/hicolor/256x256", true},
    {"icons/hicolor/256x256/apps", true},
    {"icons/hicolor/256x256/apps/Orvanta_ICON.png", false},
    {"icons/hicolor/256x256/mimetypes", true},
    {"icons/hicolor/256x256/mimetypes/application-x-dromelith.png", false},
};
static constexpr u32 kIconCount = sizeof kIconItems / sizeof kIconItems[0];
static_assert(kIconCount <= 32);
// The record's text: the bits, a blank and the data folder.
static constexpr u32 kRecordRoom = sizeof(Hrz7_Kru__ToolRun::Data) + 16;

static const char* PathOf(u32 index) { return SyKi_l.Paths[index] ? SyKi_l.Paths[index] : ""; }

static f64 Monotonic() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

// Characters the xdg scripts' unquoted expansions split at or expand.
static bool ScriptsSplit(const char* path) { return strpbrk(path, " \t\n*?[") != nullptr; }

// The data folder of the whole integration: the one the desktop entries'
// folder lies in (home's ".local/share/"), whatever XDG_DATA_HOME says, so
// that the entry, its cache, the icons and the MIME database are found side
// by side. The program's own data folder follows XDG_DATA_HOME; this one is
// handed to every tool as XDG_DATA_HOME. "" without a home folder.
void Hrz7_Kru__DataFolder(char* out, u32 size) {
  out[0] = 0;
  if (SyKi_l.Paths[SYKI_PATH_HOME] && SyKi_l.Paths[SYKI_PATH_HOME][0])
    Hra6_Ku__PathFormat(nullptr, 0, out, size, "%s%s", SyKi_l.Paths[SYKI_PATH_HOME], HRZ7_DATA_IN_HOME);
}

// The folder handed over as descriptor 3 + PassedCount, and the name the
// tools know it by (the folder itself when no script would split it).
static bool Hand(Hrz7_Kru__ToolRun* run, const char* folder, char* named, u32 size) {
  if (!ScriptsSplit(folder)) {
    Utf8_ChyBry__Fo_wu(named, size, "%s", folder);
    return true;
  }
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const u32 at = run->Setting.PassedCount++;
  run->Setting.Passed[at] = fd;
  Utf8_ChyBry__Fo_wu(named, size, "/proc/self/fd/%u/", 3 + at);
  return true;
}

// The record holds "<bits> <data folder>" and is never longer than the
// program writes it. Only the user's own plain file at its name, with no
// other name, is the record; a link or any other node there (a FIFO, another
// owner's file, a second name of a file) is
// someone else's: it is never read, written through or removed, and the run
// it may stand for is redone (what the tools wrote is synced again). A
// record that says something else, or is longer, is taken for one whose
// icon items are unknown: none of them is taken as made by the tool.
// Nothing past the bound is read; the record's file is noted, so that only
// that file is ever removed.
static void RecordRead(Hrz7_Kru__ToolRun* run) {
  // The node at the name looked at before anything opens it: a device or a
  // FIFO is never opened for reading.
  const int node = open(run->Record, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (node < 0) {
    // Only ENOENT is no record; what cannot be looked at is redone and left.
    run->Pending = run->Foreign = errno != ENOENT;
    return;
  }
  run->Pending = true;
  struct stat st, opened;
  // The program makes its record with one name: a second is a file of the
  // user's that the record's name was given to.
  const bool own = fstat(node, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1;
  close(node);
  const int fd = own ? open(run->Record, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
  if (fd < 0 || fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
    if (fd >= 0) close(fd);
    run->Foreign = true;
    return;
  }
  run->RecordKnown = true;
  run->RecordDevice = (u64)st.st_dev;
  run->RecordInode = (u64)st.st_ino;
  char text[kRecordRoom + 2];
  i64 size = 0;
  while (size <= (i64)kRecordRoom) {
    const ssize_t n = read(fd, text + size, (size_t)(kRecordRoom + 1 - size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += n;
  }
  close(fd);
  if (size > (i64)kRecordRoom) return;
  text[size] = 0;
  // The bits count only for the folder they were noted for, and name nothing
  // but the fixed items above.
  char* end = nullptr;
  const unsigned long bits = strtoul(text, &end, 10);
  const size_t data = strlen(run->Data);
  if (end && *end == ' ' && (size_t)size == (size_t)(end + 1 - text) + data && memcmp(end + 1, run->Data, data) == 0) {
    run->Made = (u32)bits & ((1u << kIconCount) - 1);
    run->Again = ((u32)bits & kRecordAgain) != 0;
  }
}

void Hrz7_Kru__ToolRunOpen(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  memset(run, 0, sizeof *run);
  run->Deadline = Monotonic() + HRZ4_CHILD_SECONDS;
  Hrz7_Kru__DataFolder(run->Data, sizeof run->Data);
  Hra6_Ku__PathFormat(ctx, kFailure, run->Record, sizeof run->Record, "%s%s", PathOf(SYKI_PATH_SECURITY), kRecordName);
  if (run->Record[0]) RecordRead(run);
  struct stat st;
  const bool data_made = stat(run->Data, &st) == 0 && S_ISDIR(st.st_mode);
  run->Setting.Folder = data_made ? run->Data : "/";
  run->Usable = run->Data[0] && Hand(run, run->Data, run->ToolData, sizeof run->ToolData) &&
                Hand(run, PathOf(SYKI_PATH_SECURITY), run->ToolSecurity, sizeof run->ToolSecurity);
  if (!run->Usable) {
    char reason[256];
    ORV_LOG(ctx, kFailure, "Install: the desktop tools cannot be given %s or %s: %s", run->Data,
            PathOf(SYKI_PATH_SECURITY), Hre5_Kwy__ErrorReason(errno, reason, sizeof reason));
  }
  // The tools put the icons and the MIME database in this folder, whatever
  // the user's XDG_DATA_HOME says.
  if (run->Usable) {
    Utf8_ChyBry__Fo_wu(run->Variable, sizeof run->Variable, "XDG_DATA_HOME=%.*s", (int)strlen(run->ToolData) - 1,
                       run->ToolData);
    run->Setting.Variables[0] = run->Variable;
  }
}

void Hrz7_Kru__ToolRunClose(Hrz7_Kru__ToolRun* run) {
  for (u32 i = 0; i < run->Setting.PassedCount; ++i) close(run->Setting.Passed[i]);
  run->Setting.PassedCount = 0;
}

// One item below the data folder (an icon item, "mime/packages") opened a
// component at a time, none followed through a link: a link at "icons",
// "icons/hicolor" or "mime" (to a tree the user keeps private, say) ends the
// walk there, as the link at the item itself does. The last component opens
// as flags say; the descriptor, or -1 with errno (ENOENT: that component,
// and so the item, is not there).
static int DataItemOpen(int data, const char* item, int flags) {
  char component[256];
  int at = data;
  for (const char* p = item;;) {
    const char* slash = strchr(p, '/');
    const size_t n = slash ? (size_t)(slash - p) : strlen(p);
    if (n >= sizeof component) {
      if (at != data) close(at);
      errno = ENAMETOOLONG;
      return -1;
    }
    memcpy(component, p, n);
    component[n] = 0;
    const int next = openat(at, component, slash ? O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC : flags);
    const int e = errno;
    if (at != data) close(at);
    errno = e;
    if (next < 0 || !slash) return next;
    at = next;
    p = slash + 1;
  }
}

static int DataOpen(const char* data) { return open(data, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

int Hrz7_Kru__ToolFolderOpen(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run, const char* folder) {
  const int data = DataOpen(run->Data);
  const int fd = data < 0 ? -1 : DataItemOpen(data, folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int e = errno;
  if (data >= 0) close(data);
  if (fd >= 0) return fd;
  if (e != ENOENT) {
    char reason[256];
    ORV_LOG(ctx, kFailure, "Install: %s%s is not a folder reached without a link (%s): no desktop tool acts there",
            run->Data, folder, Hre5_Kwy__ErrorReason(e, reason, sizeof reason));
  }
  errno = e;
  return -1;
}

bool Hrz7_Kru__ToolFolderUsable(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run, const char* folder) {
  const int fd = Hrz7_Kru__ToolFolderOpen(ctx, run, folder);
  if (fd >= 0) close(fd);
  return fd >= 0 || errno == ENOENT;
}

// update-mime-database writes in the MIME folder itself and in a folder of
// each media type there ("application", "text"), reached by their names: a
// link among them that leads to a folder would take a part of the database
// (and its removals) elsewhere. The MIME folder's descriptor when every
// folder the MIME tools write in is reached from the data folder with no
// link followed, or -1 with errno: ENOENT when "mime" is not there yet (the
// tools may make it), ELOOP for a link on the way or among the media
// folders (logged).
int Hrz7_Kru__MimeFolderOpen(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run) {
  const int mime = Hrz7_Kru__ToolFolderOpen(ctx, run, "mime");
  if (mime < 0) return -1;
  if (!Hrz7_Kru__ToolFolderUsable(ctx, run, "mime/packages")) {
    close(mime);
    errno = ELOOP;
    return -1;
  }
  const int copy = fcntl(mime, F_DUPFD_CLOEXEC, 0);
  DIR* d = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!d) {
    const int e = errno;
    if (copy >= 0) close(copy);
    close(mime);
    errno = e;
    return -1;
  }
  bool linked = false;
  while (dirent* e = readdir(d)) {
    struct stat st;
    if (fstatat(mime, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) continue;
    if (fstatat(mime, e->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode)) continue;
    ORV_LOG(ctx, kFailure, "Install: %smime/%s is a link to a folder: no MIME tool acts in %smime", run->Data,
            e->d_name, run->Data);
    linked = true;
    break;
  }
  closedir(d);
  if (linked) {
    close(mime);
    errno = ELOOP;
    return -1;
  }
  return mime;
}

bool Hrz7_Kru__MimeFolderUsable(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run) {
  const int fd = Hrz7_Kru__MimeFolderOpen(ctx, run);
  if (fd >= 0) close(fd);
  return fd >= 0 || errno == ENOENT;
}

// The icon items that are not there now: the icon tool is about to make them.
static u32 IconItemsMissing(const char* data) {
  const int folder = DataOpen(data);
  if (folder < 0) return errno == ENOENT ? (1u << kIconCount) - 1 : 0;
  u32 missing = 0;
  for (u32 i = 0; i < kIconCount; ++i) {
    const int fd = DataItemOpen(folder, kIconItems[i].Path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) close(fd);
    else if (errno == ENOENT) missing |= 1u << i;
  }
  close(folder);
  return missing;
}

// Written whole and synced with its folder: before the first tool starts,
// and again at the end of a run its bound cut short. Never over what is not
// the program's record: a link at the name is refused by the save itself
// and stays, as any other node's owner keeps it; the failure is said.
static void RecordSave(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  if (!run->Record[0]) return;
  if (run->Foreign) {
    ORV_LOG(ctx, kFailure, "Install: %s is not the install's record (a link, or a file not the user's own): it "
            "stays as it is, and the run is not recorded", run->Record);
    return;
  }
  char text[kRecordRoom];
  const u32 bits = run->Made | (run->Cut ? kRecordAgain : 0);
  const u32 n = Utf8_ChyBry__Fo_wu(text, sizeof text, "%u %s", bits, run->Data) - 1;
  Hra6_Ku__InTheWay way;
  Hra6_Ku__Replace r;
  int error = 0;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &r, run->Record, 0600 | HRA6_MODE_EXACT | HRA6_MODE_LINK_KEPT | HRA6_MODE_HANDED);
  if (fd < 0) {
    Hra6_Ku__InTheWayNote(&way, run->Record, errno);
    Hre5_Kwy__WriteFailed(ctx, kFailure, way.Path, way.Error);
    return;
  }
  const bool whole = Hra6_Ku__WriteAll(fd, text, n);
  if (!whole) error = errno;
  const u32 step = Hra6_Ku__ReplaceClose(&r, nullptr, fd, whole, whole ? &error : nullptr);
  struct stat st;
  if (whole && step == HRA6_STEP_NONE && r.Handed >= 0 && fstat(r.Handed, &st) == 0) {
    // The file the commit put at the name is the one record to remove.
    run->RecordKnown = true;
    run->RecordDevice = (u64)st.st_dev;
    run->RecordInode = (u64)st.st_ino;
  }
  if (r.Handed >= 0) close(r.Handed);
  if (!whole || step != HRA6_STEP_NONE) {
    Hra6_Ku__InTheWayNote(&way, r.Failed ? r.Failed : run->Record, error);
    Hre5_Kwy__WriteFailed(ctx, kFailure, way.Path, way.Error);
  }
}

// The record's name removed in the folder walked to, only while it holds the
// record's own file (the one read or written): whatever came to the name
// since stays.
static void RecordRemove(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  if (!run->RecordKnown) return;
  char last[HRA6_NAME_MAX + 1], reason[256];
  const int folder = Hra6_Ku__PathFolderWalked(ctx, run->Record, nullptr, last);
  struct stat st;
  int e = 0;
  if (folder < 0) {
    e = errno;
  } else if (fstatat(folder, last, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    e = errno == ENOENT ? 0 : errno;
  } else if (!S_ISREG(st.st_mode) || (u64)st.st_dev != run->RecordDevice || (u64)st.st_ino != run->RecordInode) {
    ORV_LOG(ctx, kFailure, "Install: %s is no longer the install's record: it stays", run->Record);
  } else if (unlinkat(folder, last, 0) != 0 && errno != ENOENT) {
    e = errno;
  }
  if (folder >= 0) close(folder);
  if (e) ORV_LOG(ctx, kFailure, "Install: %s not removed: %s", run->Record, Hre5_Kwy__ErrorReason(e, reason, sizeof reason));
}

static void RecordWrite(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  run->Marked = true;
  run->Made |= IconItemsMissing(run->Data);
  RecordSave(ctx, run);
}

int Hrz7_Kru__ToolRunStatus(HriKx_v* ctx, Hrz7_Kru__ToolRun* run, const char* const* argv, bool capture) {
  // Once a stop signal came, the start ends: no tool is started any more.
  if (Hrz5_Ki__StopSignal() || !run->Usable) {
    if (!run->Refused) ORV_LOG(ctx, kFailure, "Install: the desktop tools are not run%s",
                               run->Usable ? ": a stop signal came" : "");
    run->Refused = true;
    return HRZ4_NOT_STARTED;
  }
  // Each tool gets what is left of the run's bound (whole seconds, rounded up).
  const f64 left = run->Deadline - Monotonic();
  if (left <= 0) {
    if (!run->Spent)
      ORV_LOG(ctx, kFailure, "Install: the desktop tools are not run: their %u s are spent; the next start runs "
              "them again", HRZ4_CHILD_SECONDS);
    run->Spent = run->Cut = true;
    return HRZ4_NOT_STARTED;
  }
  run->Setting.Seconds = left >= HRZ4_CHILD_SECONDS ? HRZ4_CHILD_SECONDS : (u32)left + 1;
  if (!run->Marked && Hrz4_Bu__ProgramFound(argv[0])) RecordWrite(ctx, run);
  char none[4];
  u32 length = 0;
  const int status = capture ? Hrz4_Bu__RunArgvLogged(ctx, 1, 16384, argv, &run->Setting)
                             : Hrz4_Bu__ChildRun(ctx, 1, argv, &run->Setting, none, sizeof none, &length);
  // Ended by the bound, or ended with it: what it was to write may be missing.
  if (Monotonic() >= run->Deadline) run->Cut = true;
  if (status != 0) ORV_LOG(ctx, kFailure, "CLI_Err #%d", status);
  // A wait status, whatever it says (an exit or a signal): the tool ran and
  // may have written. Anything else: it never started.
  if (status >= 0) run->Started++;
  return status;
}

// Opened as a clean install leaves it, only when it is what the tool made:
// the user's own, a folder at the tool's 0700, an icon not yet 644. It is
// reached from the data folder without following any link; each change is
// made on what was opened, and synced.
static void ModeOpen(int data, const IconItem& item) {
  const int fd = DataItemOpen(data, item.Path,
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (item.Folder ? O_DIRECTORY : 0));
  if (fd < 0) return;
  struct stat st;
  const bool own = fstat(fd, &st) == 0 && st.st_uid == geteuid();
  const mode_t now = st.st_mode & 07777;
  const bool wrong = item.Folder ? S_ISDIR(st.st_mode) && now == 0700 : S_ISREG(st.st_mode) && now != 0644;
  if (own && wrong && fchmod(fd, item.Folder ? 0755 : 0644) == 0) Hra6_Ku__ReplaceSys.Sync(fd);
  close(fd);
}

void Hrz7_Kru__ToolRunEnd(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  if (const int data = run->Made ? DataOpen(run->Data) : -1; data >= 0) {
    for (u32 i = 0; i < kIconCount; ++i)
      if (run->Made >> i & 1) ModeOpen(data, kIconItems[i]);
    close(data);
  }
  // Synced, the record goes (removed in the folder walked to, as the bridge's
  // delete removes a file); unsynced (a failed sync), it stays for the next
  // start. A record no tool's run followed goes at once. A run cut short by
  // its bound leaves it, marked, for the next start to run the tools again.
  if (run->Cut) RecordSave(ctx, run);
  const bool synced = (!run->Started && !run->Pending) || Hrz7_Kru__ToolOutputsSync(ctx, run->Data, PathOf(SYKI_PATH_METADATA));
  if (synced && !run->Cut && (run->Marked || run->Pending) && run->Record[0]) RecordRemove(ctx, run);
  Hrz7_Kru__ToolRunClose(run);
}
