#include "Hrz7_Kru.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

static constexpr u32 kStep = 57, kFailure = 63;
static constexpr u32 kPathSize = 32768;
static constexpr const char* kExeName = "Orvanta__LNX_X64.w.elf";
static constexpr const char* kAppIcon = "TxKu01__SyKwi__JaPoGwz00__PROG";
static constexpr const char* kMimeIcon = "TxKu01__SyKwi__JaPoGwz01__DM";

static const char* PathOf(u32 index) { return SyKi_l.Paths[index] ? SyKi_l.Paths[index] : ""; }

// Every desktop tool runs from an argument vector through the line logger
// (or, quiet, without capturing its output) in the run's setting; a failure
// is logged and the next step follows. 1 when the tool started.
static u32 Run(HriKx_v* ctx, Hrz7_Kru__ToolRun* run, const char* const* argv) {
  return Hrz7_Kru__ToolRunStatus(ctx, run, argv, true) >= 0 ? 1 : 0;
}

static u32 RunQuiet(HriKx_v* ctx, Hrz7_Kru__ToolRun* run, const char* const* argv) {
  return Hrz7_Kru__ToolRunStatus(ctx, run, argv, false) >= 0 ? 1 : 0;
}

// The icon themes of the user handed to update-icon-caches at most.
static constexpr u32 kThemesMax = 64;
static_assert(kThemesMax + 2 <= HRZ4_CHILD_PASSED);

// update-icon-caches takes every icon theme folder of the user, where
// xdg-icon-resource put the icons. Each is reached from the data folder with
// no link followed (a link at "icons" hands over none, a theme linked in from
// elsewhere is left to its owner) and handed over as a descriptor the tool
// inherits, named /proc/self/fd/<n>: the tool writes its cache in that very
// folder whatever a name on the way leads to by then. A theme whose cache
// names hold anything but a plain file (a link the tool would write through)
// is left as it is.
static u32 IconCachesUpdate(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  static constexpr const char* kCacheNames[] = {"icon-theme.cache", ".icon-theme.cache"};
  static char paths[kThemesMax][32];
  const char* argv[kThemesMax + 2] = {"update-icon-caches"};
  u32 n = 1;
  const u32 passed = run->Setting.PassedCount;
  const int icons = Hrz7_Kru__ToolFolderOpen(ctx, run, "icons");
  const int copy = icons >= 0 ? fcntl(icons, F_DUPFD_CLOEXEC, 0) : -1;
  DIR* d = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!d && copy >= 0) close(copy);
  while (dirent* e = d ? readdir(d) : nullptr) {
    if (e->d_name[0] == '.' || n > kThemesMax || run->Setting.PassedCount >= HRZ4_CHILD_PASSED) continue;
    const int theme = openat(icons, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // Only the themes that are folders of the user's own here.
    bool own = theme >= 0 && fstat(theme, &st) == 0 && st.st_uid == geteuid();
    for (const char* cache : kCacheNames)
      own = own && (fstatat(theme, cache, &st, AT_SYMLINK_NOFOLLOW) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT);
    if (!own) {
      if (theme >= 0) close(theme);
      continue;
    }
    const u32 at = run->Setting.PassedCount++;
    run->Setting.Passed[at] = theme;
    Utf8_ChyBry__Fo_wu(paths[n - 1], sizeof paths[0], "/proc/self/fd/%u", 3 + at);
    argv[n] = paths[n - 1];
    ++n;
  }
  if (d) closedir(d);
  if (icons >= 0) close(icons);
  argv[n] = nullptr;
  const u32 ran = n > 1 ? RunQuiet(ctx, run, argv) : 0;
  for (u32 i = passed; i < run->Setting.PassedCount; ++i) close(run->Setting.Passed[i]);
  run->Setting.PassedCount = passed;
  return ran;
}

// The desktop tools run in the user's own mode also for root, which would
// otherwise rewrite the machine's shared databases. The index of the theme
// the program's icons lie in, reached with no link followed.
static u32 IconsForceUpdate(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  if (!Hrz7_Kru__ToolFolderUsable(ctx, run, "icons/hicolor")) return 0;
  const char* forceupdate[] = {"xdg-icon-resource", "forceupdate", "--mode", "user", nullptr};
  return RunQuiet(ctx, run, forceupdate);
}

static u32 DesktopDatabaseUpdate(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  ORV_LOG(ctx, kStep, "Registry Update: ");
  const char* database[] = {"update-desktop-database", PathOf(SYKI_PATH_METADATA), nullptr};
  return Run(ctx, run, database);
}

// The user's MIME database, where xdg-mime registered the package type:
// only in a MIME folder reached with no link followed, handed over as a
// descriptor the tool inherits (/proc/self/fd/<n>), so that the tool writes
// in that very folder whatever its name leads to by then. No MIME folder
// yet: no database to refresh.
static u32 MimeDatabaseUpdate(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  if (run->Setting.PassedCount >= HRZ4_CHILD_PASSED) return 0;
  const int folder = Hrz7_Kru__MimeFolderOpen(ctx, run);
  if (folder < 0) return 0;
  char mime[32];
  const u32 at = run->Setting.PassedCount++;
  run->Setting.Passed[at] = folder;
  Utf8_ChyBry__Fo_wu(mime, sizeof mime, "/proc/self/fd/%u/", 3 + at);
  const char* mime_database[] = {"update-mime-database", mime, nullptr};
  const u32 ran = RunQuiet(ctx, run, mime_database);
  close(folder);
  run->Setting.PassedCount = at;
  return ran;
}

static void CachesUpdate(HriKx_v* ctx, Hrz7_Kru__ToolRun* run) {
  IconCachesUpdate(ctx, run);
  IconsForceUpdate(ctx, run);
  DesktopDatabaseUpdate(ctx, run);
  MimeDatabaseUpdate(ctx, run);
}

void Hrz7_Kru__DesktopCachesUpdate(HriKx_v* ctx) {
  Hrz7_Kru__ToolRun* run = (Hrz7_Kru__ToolRun*)malloc(sizeof(Hrz7_Kru__ToolRun));
  if (!run) return;
  Hrz7_Kru__ToolRunOpen(ctx, run);
  CachesUpdate(ctx, run);
  Hrz7_Kru__ToolRunEnd(ctx, run);
  free(run);
}

static const u8* EntryBytes(u32 index, u64* size) {
  *size = 0;
  const u64* table = (const u64*)SyKi_l.EntryTable;
  if (!table) return nullptr;
  *size = table[index * 2 + 1] & 0xFFFFFFFFu;
  return (const u8*)table[index * 2];
}

// Installed files are written for the user only to change: 0644, the program 0755.
// A failed write is said with what stood in the way and why; the caller
// hands nothing of that file to a desktop tool (way carries the reason to a
// line of the caller's own when it has one).
static bool WriteInstalled(HriKx_v* ctx, const char* path, const void* data, u64 size, u32 mode,
                           Hra6_Ku__InTheWay* way = nullptr) {
  Hra6_Ku__InTheWay noted;
  if (!way) way = &noted;
  if (Hra6_Ku__FileWriteNoted(ctx, path, data, size, mode | HRA6_MODE_EXACT, way) == HRA6_STEP_NONE) return true;
  if (way == &noted) Hre5_Kwy__WriteFailed(ctx, kFailure, way->Path, way->Error);
  return false;
}

// The program is put in place whole or not at all: a full disk leaves the
// old copy (or none), never a truncated one that a later start would run.
static void InstallExecutable(HriKx_v* ctx) {
  char installed[kPathSize], running[kPathSize] = {0};
  Utf8_ChyBry__Fo_wu(installed, sizeof installed, "%s%s", PathOf(SYKI_PATH_PROGRAM), kExeName);
  // Each step clears what a killed replace of its file left under the file
  // layer's temporaries' names (the old file, or the new one): a start that
  // finds the file current writes nothing, and no other step would.
  Hra6_Ku__LeftoversDrop(ctx, installed);
  // Compare where the running program really is, never what argv[0] says.
  if (!realpath("/proc/self/exe", running)) return;
  char canonical[kPathSize];
  if (realpath(installed, canonical) && strcasecmp(canonical, running) == 0) return;
  // Already installed byte for byte: nothing to copy.
  if (Hrz7_Kru__FilesEqual(installed, running)) return;
  ORV_LOG(ctx, kStep, "Install_1.0: EXE[%s] Expected: %s Launched: %s", kExeName, installed, running);
  int failure = 0;
  Hra6_Ku__InTheWay way;
  // The moved program's mode is set on the file that moved (a rename keeps
  // the inode), never on whatever the name leads to a moment later.
  const int moving = SyKi_l.Paths[SYKI_PATH_SDK] ? -1 : open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (SyKi_l.Paths[SYKI_PATH_SDK]) {
    failure = Hrz7_Kru__FileCopyWhole(installed, running, 0755, &way);
  } else if (moving < 0) {
    failure = errno;
    Hra6_Ku__InTheWayNote(&way, running, failure);
  } else if (Hra6_Ku__FileMoveReplace(running, installed, &failure) == HRA6_STEP_NONE) {
    fchmod(moving, 0755);
  } else if (failure == EXDEV) {
    failure = Hrz7_Kru__FileCopyWhole(installed, running, 0755, &way);
    if (!failure) unlink(running);
  } else {
    // The move has no temporary: what refused it sits at the name itself.
    Hra6_Ku__InTheWayNote(&way, installed, failure);
  }
  if (moving >= 0) close(moving);
  char why[kPathSize];
  if (!failure)
    ORV_LOG(ctx, kStep, "Install_1.1: EXE RELOCATED into %s from %s", installed, running);
  else
    ORV_LOG(ctx, kFailure, "Install_1.1: EXE FAILED to RELOCATE into %s from %s: %s", installed, running,
            Hra6_Ku__InTheWayText(&way, why, sizeof why));
}

// 1 when the icon was (re)installed: only when its file or the theme's copy
// differs from the package's image, or an earlier run's tools were cut short.
// The copy is written only when it differs itself: a start whose tools are
// missing retries them, and must not rewrite a copy that is current each time.
static u32 InstallIcon(HriKx_v* ctx, Hrz7_Kru__ToolRun* run, u32 entry, const char* file, const char* label,
                       const char* context, const char* icon_name) {
  char path[kPathSize], themed[kPathSize], given[kPathSize];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.png", PathOf(SYKI_PATH_SECURITY), file);
  Utf8_ChyBry__Fo_wu(given, sizeof given, "%s%s.png", run->ToolSecurity, file);
  Utf8_ChyBry__Fo_wu(themed, sizeof themed, "%sicons/hicolor/256x256/%s/%s.png", run->Data,
                     context ? context : "apps", icon_name);
  Hra6_Ku__LeftoversDrop(ctx, path);
  u64 size = 0;
  const u8* bytes = EntryBytes(entry, &size);
  const bool image = bytes && size;
  const bool current = image && Hrz7_Kru__FileHolds(path, bytes, size);
  // The icon tool writes in the theme's folder by its text: only where it
  // is reached with no link followed.
  char folder[64];
  Utf8_ChyBry__Fo_wu(folder, sizeof folder, "icons/hicolor/256x256/%s", context ? context : "apps");
  const bool usable = Hrz7_Kru__ToolFolderUsable(ctx, run, folder);
  if (current && !run->Again && (!usable || Hrz7_Kru__FileHolds(themed, bytes, size))) return 0;
  // The theme would take whatever the copy holds now, the user's damaged
  // copy included.
  if (image && !current && !WriteInstalled(ctx, path, bytes, size, 0644)) return 0;
  if (!usable) return 0;
  ORV_LOG(ctx, kStep, "%s", label);
  if (context) {
    const char* argv[] = {"xdg-icon-resource", "install", "--novendor", "--context", context, "--mode", "user",
                          "--size", "256", given, icon_name, nullptr};
    Run(ctx, run, argv);
  } else {
    const char* argv[] = {"xdg-icon-resource", "install", "--novendor", "--mode", "user",
                          "--size", "256", given, icon_name, nullptr};
    Run(ctx, run, argv);
  }
  return 1;
}

// At every start, but a step whose files are installed as they would be
// written runs no tool: the desktop tools take seconds, and a second start
// must not wait for any of them. After a run whose tools its bound cut short,
// every step runs its tools again.
void Hrz7_Kru__DesktopInstall(HriKx_v* ctx, u32) {
  // The run's record and folders are large: off the stack.
  Hrz7_Kru__ToolRun* run = (Hrz7_Kru__ToolRun*)malloc(sizeof(Hrz7_Kru__ToolRun));
  if (!run) return;
  Hrz7_Kru__ToolRunOpen(ctx, run);
  InstallExecutable(ctx);
  u32 icons = InstallIcon(ctx, run, 59, kAppIcon, "Install_2.0: APP-ICON ", nullptr, "Orvanta_ICON");
  icons |= InstallIcon(ctx, run, 60, kMimeIcon, "Install_2.1: MIME-ICON ", "mimetypes", "application-x-dromelith");
  if (icons) IconCachesUpdate(ctx, run);

  static char text[65536];
  char path[kPathSize], registered[kPathSize], given[kPathSize];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.xml", PathOf(SYKI_PATH_SECURITY), "application-x-dromelith");
  Utf8_ChyBry__Fo_wu(given, sizeof given, "%s%s.xml", run->ToolSecurity, "application-x-dromelith");
  Utf8_ChyBry__Fo_wu(registered, sizeof registered, "%smime/packages/%s.xml", run->Data, "application-x-dromelith");
  Hra6_Ku__LeftoversDrop(ctx, path);
  u32 n = Hrz7_Kru__MimeXmlText(text, sizeof text) - 1;
  // xdg-mime refreshes the MIME database itself.
  const bool described = Hrz7_Kru__FileHolds(path, text, n);
  u32 mime = run->Again || !described || !Hrz7_Kru__FileHolds(registered, text, n);
  // xdg-mime writes the type's file in mime/packages by its text and has
  // the database refreshed there: only where the MIME folder is reached
  // with no link followed.
  if (mime && (described || WriteInstalled(ctx, path, text, n, 0644)) && Hrz7_Kru__MimeFolderUsable(ctx, run)) {
    ORV_LOG(ctx, kStep, "Install_3.0: MIME Dromelith ");
    const char* argv[] = {"xdg-mime", "install", "--mode", "user", given, nullptr};
    Run(ctx, run, argv);
  }

  char entry[kPathSize], log_path[kPathSize], installed[kPathSize];
  Utf8_ChyBry__Fo_wu(entry, sizeof entry, "%s%s.desktop", PathOf(SYKI_PATH_METADATA), "Orvanta");
  Utf8_ChyBry__Fo_wu(log_path, sizeof log_path, "%s%s.w.txt", PathOf(SYKI_PATH_LOG), "Orvanta_LOG");
  Utf8_ChyBry__Fo_wu(installed, sizeof installed, "%s%s", PathOf(SYKI_PATH_PROGRAM), kExeName);
  Hra6_Ku__LeftoversDrop(ctx, entry);
  n = Hrz7_Kru__DesktopEntryText(text, sizeof text, installed, log_path);
  const bool stale = n && !Hrz7_Kru__FileHolds(entry, text, n - 1);
  u32 desktop = stale || (n && run->Again);
  Hra6_Ku__InTheWay way;
  if (!n) {
    ORV_LOG(ctx, kFailure, "Install_4.0: %s file could not be written: %s or %s holds a control character or bytes "
            "not UTF-8, which no desktop file can hold", entry, installed, log_path);
  } else if (stale && !WriteInstalled(ctx, entry, text, n - 1, 0644, &way)) {
    char why[kPathSize];
    ORV_LOG(ctx, kFailure, "Install_4.0: %s file could not be written: %s", entry,
            Hra6_Ku__InTheWayText(&way, why, sizeof why));
  } else if (desktop) {
    ORV_LOG(ctx, kStep, "Install 4.1: Validate ");
    const char* validate[] = {"desktop-file-validate", entry, nullptr};
    Run(ctx, run, validate);
    ORV_LOG(ctx, kStep, "Install 4.5: Registered: %s", entry);
  }

  if (mime || desktop) {
    static char name[HRX2_NAME_BUFFER];
    const char* local[1] = {SyKi_l.Strings.LaunchPath ? SyKi_l.Strings.LaunchPath : ""};
    Hrx2_Tz__PackageRequest request{};
    request.LocalFolders = local;
    request.LocalCount = 1;
    request.RemoteLocations = TxKuKro__KuGwu__Va_vpkutf8;
    request.RemoteCount = 4;
    request.Name = name;
    if (Hrx2_Tz__PackageName(ctx, 1, 0, &request)) {
      char package[kPathSize];
      Utf8_ChyBry__Fo_wu(package, sizeof package, "%s%s", request.Folder ? request.Folder : "", name);
      ORV_LOG(ctx, kStep, "Install_5.1: Verify Dromelith Association ");
      const char* query[] = {"xdg-mime", "query", "filetype", package, nullptr};
      Run(ctx, run, query);
    }
  }

  char copy[kPathSize];
  Utf8_ChyBry__Fo_wu(copy, sizeof copy, "%s%s.desktop", PathOf(SYKI_PATH_DESKTOP), "Orvanta");
  if (SyKi_l.Paths[SYKI_PATH_DESKTOP]) Hra6_Ku__LeftoversDrop(ctx, copy);
  // A home without a desktop folder has no desktop to put the copy on: not a failure.
  struct stat desk;
  if (n && SyKi_l.Paths[SYKI_PATH_DESKTOP] && stat(SyKi_l.Paths[SYKI_PATH_DESKTOP], &desk) == 0 &&
      S_ISDIR(desk.st_mode) && !Hrz7_Kru__FilesEqual(copy, entry) &&
      Hrz7_Kru__FileCopyWhole(copy, entry, 0644, &way) != 0)
    Hre5_Kwy__WriteFailed(ctx, kFailure, way.Path, way.Error);
  // Each tool already refreshed what it changed, except the icon theme's
  // index and the desktop entries' database.
  if (icons) IconsForceUpdate(ctx, run);
  // A run killed before a tool's turn, or a power cut, leaves that tool's
  // files missing or empty beside files of the program's that are current:
  // such a tool runs again, whatever else this start found.
  const u32 missing = Hrz7_Kru__ToolOutputsMissing(run->Data, PathOf(SYKI_PATH_METADATA));
  if (desktop || (missing & HRZ7_REFRESH_DESKTOP_DATABASE)) DesktopDatabaseUpdate(ctx, run);
  if ((missing & HRZ7_REFRESH_MIME_DATABASE) || run->Again) MimeDatabaseUpdate(ctx, run);
  // On the disk before the install counts as done (a make's line follows).
  // The program's own files were synced as they were written; the sync is
  // for what the tools wrote (or an earlier run's tools left unsynced), so a
  // start whose tools are all missing (each retried, none started) makes none.
  Hrz7_Kru__ToolRunEnd(ctx, run);
  free(run);
}

void Hrz7_Kru__DesktopUninstall(HriKx_v* ctx, u32) {
  SyKi_l.MoDz->FileRemove(ctx, PathOf(SYKI_PATH_AUTORUN), "Orvanta.desktop");
  Hrz7_Kru__ToolRun* run = (Hrz7_Kru__ToolRun*)malloc(sizeof(Hrz7_Kru__ToolRun));
  if (!run) return;
  Hrz7_Kru__ToolRunOpen(ctx, run);
  char entry[kPathSize], xml[kPathSize], given[kPathSize], icon[kPathSize], copy[kPathSize];
  Utf8_ChyBry__Fo_wu(entry, sizeof entry, "%s%s.desktop", PathOf(SYKI_PATH_METADATA), "Orvanta");
  Utf8_ChyBry__Fo_wu(xml, sizeof xml, "%s%s.xml", PathOf(SYKI_PATH_SECURITY), "application-x-dromelith");
  Utf8_ChyBry__Fo_wu(given, sizeof given, "%s%s.xml", run->ToolSecurity, "application-x-dromelith");
  Utf8_ChyBry__Fo_wu(icon, sizeof icon, "%s%s.png", PathOf(SYKI_PATH_SECURITY), kAppIcon);
  Utf8_ChyBry__Fo_wu(copy, sizeof copy, "%s%s.desktop", PathOf(SYKI_PATH_DESKTOP), "Orvanta");
  ORV_LOG(ctx, kStep, "Uninstall_5.2: HOME-SCREEN ");
  const char* desktop_icon[] = {"xdg-desktop-icon", "uninstall", "--novendor", entry, nullptr};
  Run(ctx, run, desktop_icon);
  ORV_LOG(ctx, kStep, "Uninstall_3.0: MIME-TYPE ");
  const char* mime[] = {"xdg-mime", "uninstall", "--mode", "user", given, nullptr};
  if (Hrz7_Kru__MimeFolderUsable(ctx, run)) Run(ctx, run, mime);
  // The icon tool removes the icons by the theme folder's text: only where
  // it is reached with no link followed.
  ORV_LOG(ctx, kStep, "Uninstall_2.1: OS-ICON ");
  const char* app_icon[] = {"xdg-icon-resource", "uninstall", "--mode", "user", "--size", "256", "Orvanta_ICON",
                            nullptr};
  if (Hrz7_Kru__ToolFolderUsable(ctx, run, "icons/hicolor/256x256/apps")) Run(ctx, run, app_icon);
  ORV_LOG(ctx, kStep, "Uninstall_2.0: MIME-ICON ");
  const char* mime_icon[] = {"xdg-icon-resource", "uninstall", "--context", "mimetypes", "--mode", "user",
                             "--size", "256", "application-x-dromelith", nullptr};
  if (Hrz7_Kru__ToolFolderUsable(ctx, run, "icons/hicolor/256x256/mimetypes")) Run(ctx, run, mime_icon);
  // The caches are refreshed once the files are gone: refreshed before, the
  // desktop database would go on naming the removed entry.
  for (const char* path : {icon, xml, entry, copy}) SyKi_l.MoDz->FileRemove(ctx, path, nullptr);
  CachesUpdate(ctx, run);
  Hrz7_Kru__ToolRunEnd(ctx, run);
  free(run);
}

// Switches the effective user to SyKi_l.UserIds[which] (0: the user the
// records belong to, 1: back to the one running).
static void EffectiveUser(HriKx_v* ctx, u32 which) {
  if (seteuid((uid_t)SyKi_l.UserIds[which]) != 0)
    ORV_LOG(ctx, kFailure, "seteuid(%d) failed", SyKi_l.UserIds[which]);
}

// Installed items belong to the user the records belong to, also under sudo.
void Hrz7_Kru__BriDz__Chz__KoRi(HriKx_v* ctx, u32 request) {
  EffectiveUser(ctx, 0);
  ORV_LOG(ctx, 59, "REINSTALL^BriDzCha BEGIN x%X", request);
  Hrz7_Kru__DesktopInstall(ctx, request);
  ORV_LOG(ctx, 59, "REINSTALL^BriDzCha END");
  EffectiveUser(ctx, 1);
}

void Hrz7_Kru__BriDz__Chx__KoRi(HriKx_v* ctx, u32 request) {
  EffectiveUser(ctx, 0);
  ORV_LOG(ctx, 59, "UNINSTALL^BriDz__Chx BEGIN x%X", request);
  Hrz7_Kru__DesktopUninstall(ctx, request);
  ORV_LOG(ctx, 59, "UNINSTALL^BriDz__Chx END");
  EffectiveUser(ctx, 1);
}
