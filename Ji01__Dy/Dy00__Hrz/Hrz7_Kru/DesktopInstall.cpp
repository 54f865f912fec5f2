#include "Hrz7_Kru.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"

#include <dirent.h>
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

// Every desktop tool runs from an argument vector through the line logger; a
// failure is logged and the next step follows.
static void Run(HriKx_v* ctx, const char* const* argv) {
  int status = Hrz4_Bu__RunArgvLogged(ctx, 1, 16384, argv);
  if (status != 0) ORV_LOG(ctx, kFailure, "CLI_Err #%d", status);
}

// The same without capturing output.
static void RunQuiet(HriKx_v* ctx, const char* const* argv) {
  char none[4];
  u32 length = 0;
  int status = Hrz4_Bu__RunArgv(ctx, 1, argv, none, sizeof none, &length);
  if (status != 0) ORV_LOG(ctx, kFailure, "CLI_Err #%d", status);
}

// update-icon-caches takes every icon theme folder of the user.
static void IconCachesUpdate(HriKx_v* ctx) {
  char folder[kPathSize];
  Utf8_ChyBry__Fo_wu(folder, sizeof folder, "%s.local/share/icons/", PathOf(SYKI_PATH_HOME));
  static char paths[64][1024];
  const char* argv[66] = {"update-icon-caches"};
  u32 n = 1;
  if (DIR* d = opendir(folder)) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.' || n > 64) continue;
      Utf8_ChyBry__Fo_wu(paths[n - 1], sizeof paths[0], "%s%s", folder, e->d_name);
      argv[n] = paths[n - 1];
      ++n;
    }
    closedir(d);
  }
  argv[n] = nullptr;
  if (n > 1) RunQuiet(ctx, argv);
}

void Hrz7_Kru__DesktopCachesUpdate(HriKx_v* ctx) {
  IconCachesUpdate(ctx);
  const char* forceupdate[] = {"xdg-icon-resource", "forceupdate", nullptr};
  RunQuiet(ctx, forceupdate);
  ORV_LOG(ctx, kStep, "Registry Update: ");
  const char* database[] = {"update-desktop-database", PathOf(SYKI_PATH_METADATA), nullptr};
  Run(ctx, database);
  char mime[kPathSize];
  Utf8_ChyBry__Fo_wu(mime, sizeof mime, "%s.local/share/mime/", PathOf(SYKI_PATH_HOME));
  const char* mime_database[] = {"update-mime-database", mime, nullptr};
  RunQuiet(ctx, mime_database);
}

static const u8* EntryBytes(u32 index, u64* size) {
  *size = 0;
  const u64* table = (const u64*)SyKi_l.EntryTable;
  if (!table) return nullptr;
  *size = table[index * 2 + 1] & 0xFFFFFFFFu;
  return (const u8*)table[index * 2];
}

// Installed files are written for the user only to change: 0644, the program 0755.
static int WriteFileMode(HriKx_v* ctx, const char* path, const void* data, u64 size, mode_t mode) {
  int r = SyKi_l.MoDz->FileWrite(ctx, path, nullptr, data, size);
  if (r == 0) chmod(path, mode);
  return r;
}

static void InstallExecutable(HriKx_v* ctx) {
  char installed[kPathSize], running[kPathSize] = {0};
  Utf8_ChyBry__Fo_wu(installed, sizeof installed, "%s%s", PathOf(SYKI_PATH_PROGRAM), kExeName);
  // Compare where the running program really is, never what argv[0] says.
  if (!realpath("/proc/self/exe", running)) return;
  char canonical[kPathSize];
  if (realpath(installed, canonical) && strcasecmp(canonical, running) == 0) return;
  ORV_LOG(ctx, kStep, "Install_1.0: EXE[%s] Expected: %s Launched: %s", kExeName, installed, running);
  if (SyKi_l.Paths[SYKI_PATH_SDK])
    SyKi_l.MoDz->FileCopy(ctx, installed, running, nullptr);
  else
    SyKi_l.MoDz->FileMove(ctx, installed, running, nullptr);
  struct stat st;
  if (stat(installed, &st) == 0 && st.st_size > 0)
    ORV_LOG(ctx, kStep, "Install_1.1: EXE RELOCATED into %s from %s", installed, running);
  else
    ORV_LOG(ctx, kFailure, "Install_1.1: EXE FAILED to RELOCATE into %s from %s", installed, running);
  chmod(installed, 0755);
}

static void InstallIcon(HriKx_v* ctx, u32 entry, const char* file, const char* label, const char* context,
                        const char* icon_name) {
  char path[kPathSize];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.png", PathOf(SYKI_PATH_SECURITY), file);
  u64 size = 0;
  const u8* bytes = EntryBytes(entry, &size);
  if (bytes && size) WriteFileMode(ctx, path, bytes, size, 0644);
  ORV_LOG(ctx, kStep, "%s", label);
  if (context) {
    const char* argv[] = {"xdg-icon-resource", "install", "--novendor", "--context", context, "--mode", "user",
                          "--size", "256", path, icon_name, nullptr};
    Run(ctx, argv);
  } else {
    const char* argv[] = {"xdg-icon-resource", "install", "--novendor", "--mode", "user",
                          "--size", "256", path, icon_name, nullptr};
    Run(ctx, argv);
  }
}

void Hrz7_Kru__DesktopInstall(HriKx_v* ctx, u32) {
  InstallExecutable(ctx);
  InstallIcon(ctx, 59, kAppIcon, "Install_2.0: APP-ICON ", nullptr, "Orvanta_ICON");
  InstallIcon(ctx, 60, kMimeIcon, "Install_2.1: MIME-ICON ", "mimetypes", "application-x-dromelith");
  IconCachesUpdate(ctx);

  static char text[65536];
  char path[kPathSize];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.xml", PathOf(SYKI_PATH_SECURITY), "application-x-dromelith");
  u32 n = Hrz7_Kru__MimeXmlText(text, sizeof text) - 1;
  if (WriteFileMode(ctx, path, text, n, 0644) == 0) {
    ORV_LOG(ctx, kStep, "Install_3.0: MIME Dromelith ");
    const char* argv[] = {"xdg-mime", "install", path, nullptr};
    Run(ctx, argv);
  }

  char entry[kPathSize], log_path[kPathSize], installed[kPathSize];
  Utf8_ChyBry__Fo_wu(entry, sizeof entry, "%s%s.desktop", PathOf(SYKI_PATH_METADATA), "Orvanta");
  Utf8_ChyBry__Fo_wu(log_path, sizeof log_path, "%s%s.w.txt", PathOf(SYKI_PATH_LOG), "Orvanta_LOG");
  Utf8_ChyBry__Fo_wu(installed, sizeof installed, "%s%s", PathOf(SYKI_PATH_PROGRAM), kExeName);
  n = Hrz7_Kru__DesktopEntryText(text, sizeof text, installed, log_path) - 1;
  if (WriteFileMode(ctx, entry, text, n, 0644) != 0) {
    ORV_LOG(ctx, kFailure, "Install_4.0: %s file could not be written", entry);
  } else {
    ORV_LOG(ctx, kStep, "Install 4.1: Validate ");
    const char* validate[] = {"desktop-file-validate", entry, nullptr};
    Run(ctx, validate);
    ORV_LOG(ctx, kStep, "Install 4.5: Registered: %s", entry);
  }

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
    Run(ctx, query);
  }

  char copy[kPathSize];
  Utf8_ChyBry__Fo_wu(copy, sizeof copy, "%s%s.desktop", PathOf(SYKI_PATH_DESKTOP), "Orvanta");
  if (SyKi_l.Paths[SYKI_PATH_DESKTOP] && SyKi_l.MoDz->FileCopy(ctx, copy, entry, nullptr) == 0) chmod(copy, 0644);
  Hrz7_Kru__DesktopCachesUpdate(ctx);
}

void Hrz7_Kru__DesktopUninstall(HriKx_v* ctx, u32) {
  SyKi_l.MoDz->FileRemove(ctx, PathOf(SYKI_PATH_AUTORUN), "Orvanta.desktop");
  char entry[kPathSize], xml[kPathSize], icon[kPathSize], copy[kPathSize];
  Utf8_ChyBry__Fo_wu(entry, sizeof entry, "%s%s.desktop", PathOf(SYKI_PATH_METADATA), "Orvanta");
  Utf8_ChyBry__Fo_wu(xml, sizeof xml, "%s%s.xml", PathOf(SYKI_PATH_SECURITY), "application-x-dromelith");
  Utf8_ChyBry__Fo_wu(icon, sizeof icon, "%s%s.png", PathOf(SYKI_PATH_SECURITY), kAppIcon);
  Utf8_ChyBry__Fo_wu(copy, sizeof copy, "%s%s.desktop", PathOf(SYKI_PATH_DESKTOP), "Orvanta");
  ORV_LOG(ctx, kStep, "Uninstall_5.2: HOME-SCREEN ");
  const char* desktop_icon[] = {"xdg-desktop-icon", "uninstall", "--novendor", entry, nullptr};
  Run(ctx, desktop_icon);
  ORV_LOG(ctx, kStep, "Uninstall_3.0: MIME-TYPE ");
  const char* mime[] = {"xdg-mime", "uninstall", xml, nullptr};
  Run(ctx, mime);
  ORV_LOG(ctx, kStep, "Uninstall_2.1: OS-ICON ");
  const char* app_icon[] = {"xdg-icon-resource", "uninstall", "--size", "256", "Orvanta_ICON", nullptr};
  Run(ctx, app_icon);
  ORV_LOG(ctx, kStep, "Uninstall_2.0: MIME-ICON ");
  const char* mime_icon[] = {"xdg-icon-resource", "uninstall", "--context", "mimetypes", "--size", "256",
                             "application-x-dromelith", nullptr};
  Run(ctx, mime_icon);
  Hrz7_Kru__DesktopCachesUpdate(ctx);
  for (const char* path : {icon, xml, entry, copy}) SyKi_l.MoDz->FileRemove(ctx, path, nullptr);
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
