#include "Hre4_Dx.h"
#include "Hre5_Kwy.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <atomic>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

// The build writes its time stamp into a header that only this file includes.
#ifdef ORVANTA_BUILD_STAMP_FILE
#include ORVANTA_BUILD_STAMP_FILE
#endif
#ifndef ORVANTA_BUILD_STAMP
#define ORVANTA_BUILD_STAMP __DATE__ " " __TIME__
#endif

static constexpr const char* kRule = "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@";

static const char* OrBlank(const char* text) { return text ? text : ""; }

// Set once the open log file has refused a record, so that a full disk gives
// one console line and not one per record.
static std::atomic<u32> Hre5_Kwy__LogFileFailedSaid{0};

void Hre5_Kwy__LogFileFailed(int error) {
  if (Hre5_Kwy__LogFileFailedSaid.exchange(1) != 0) return;
  char path[32768], reason[256];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.w.txt", OrBlank(SyKi_l.Paths[SYKI_PATH_LOG]), "Orvanta_LOG");
  Hre5_Kwy__SmaHe__ChyKeDru__KoRi("\nLOG WRITE_FAILED: %s: %s", path,
                                  Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
}

// The log holds user names and paths: only the user may read it.
u32 Hre5_Kwy__LogFileOpen(HriKx_v* ctx) {
  char path[32768];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.w.txt", OrBlank(SyKi_l.Paths[SYKI_PATH_LOG]), "Orvanta_LOG");
  SyKi_l.MoDz->Print("\nLOG: file://%s", path);
  Hre5_Kwy__LogLimitFlush();
  Hre5_Kwy__LogRepeatsFlush(1);
  // The log folder is one of the system's, noted before the log opens: the
  // file is made at the folder walked to, never through a link swapped in.
  char name[HRA6_NAME_MAX + 1];
  const int folder = Hra6_Ku__PathFolderWalked(ctx, path, nullptr, name);
  const int fd = folder >= 0 ? Hra6_Ku__GrowingCreateAt(folder, name) : -1;
  if (folder >= 0) close(folder);
  if (fd < 0) return 0;
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    return 0;
  }
  Hre5_Kwy__LogFileFailedSaid.store(0);
  __atomic_store_n(&SyKi_l.LogFile, file, __ATOMIC_RELEASE);
  ORV_LOG(ctx, 302, "Orvanta Log Begins @ %_$1.1fs", (f64)SyKi_l.StartupTimes[0]);
  return 1;
}

// Brains may log while the log closes (a fatal report closes it under them):
// the last line and the file's release are one step of the log, and only
// then is the file, no longer the log's, closed.
void Hre5_Kwy__LogFileClose(HriKx_v* ctx) {
  FILE* file = Hre5_Kwy__LogFileLast(ctx, 302, "Orvanta Log Ends @ %1.2fm", SyKi_l.MoDz->SinceStart() / 60.0);
  if (file) {
    bool ok = fflush(file) == 0;
    int error = errno;
    if (fclose(file) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) Hre5_Kwy__LogFileFailed(error);
  }
}

static void SeparatorBlock(HriKx_v* ctx) {
  ORV_LOG(ctx, 297, "%s", kRule);
  ORV_LOG(ctx, 297, " ");
  ORV_LOG(ctx, 297, " ");
  ORV_LOG(ctx, 297, "%s", kRule);
}

static constexpr const char* kLevelLegend[8] = {
    "1/8 TEK: message for developers only",
    "2/8 ASSET: message relates to data changing events",
    "3/8 OPERATOR: message for a low level transform, such as math op or question",
    "4/8 USE: message is for normal use and logging notice",
    "5/8 INVESTIGATE: message for those tracking something in this log",
    "6/8 WARNING: message suggesting the user 'please pay attention' to this notice",
    "7/8 GUARDIAN: message for inappropriate request denial.",
    "8/8 ERROR: message for any failures or serious issues",
};

struct LogHeaderPath {
  const char* Label;
  int Index;  // into SyKi_l.Paths; -1 for the launch path
};

static constexpr LogHeaderPath kHeaderPaths[] = {
    {"Path[ Launch ] %s", -1},
    {"Path[ ReadFocused Storage ] %s", SYKI_PATH_DATA_COLD},
    {"Path[ WriteFocused Storage ] %s", SYKI_PATH_DATA_HOT},
    {"Path[ Branded Shared Dromeliths ] %s", SYKI_PATH_BRANDED},
    {"Path[ Personal Custom Dromeliths ] %s", SYKI_PATH_CUSTOM},
    {"Path[ Cache ( Use for Temp & ERS when done ) ] %s", SYKI_PATH_CACHE},
    {"Path[ Backup ( Kept for Corruption, Mistaken-Erases, and other Preservation ) ] %s", SYKI_PATH_BACKUP},
    {"Path[ Staging ( Work to do, such as attachments to an email or network cloning ) ] %s", SYKI_PATH_STAGING},
    {"Path[ User Home ] %s", SYKI_PATH_HOME},
    {"Path[ Program Bin (EXE Bin in $PATH ) ] %s", SYKI_PATH_PROGRAM},
    {"Path[ Metadata Registry ( shortcuts via .desktop, .plist, MSFT-Registry-Root-Key, etc. ) ] %s",
     SYKI_PATH_METADATA},
    {"Path[ Logs ] %s", SYKI_PATH_LOG},
    {"Path[ Security ] %s", SYKI_PATH_SECURITY},
};

void Hre5_Kwy__LogFileHeader(HriKx_v* ctx) {
  ORV_LOG(ctx, 297, " ");
  ORV_LOG(ctx, 297, "%s", kRule);
  ORV_LOG(ctx, 302, "BUILD_DATE^BriDz__TrzGi: %s", ORVANTA_BUILD_STAMP);
  char now[128];
  Utf8__Timedate__Local__Fo_wu(now, sizeof now, 2, SyKi_l.MoDz->Now());
  ORV_LOG(ctx, 296, "NOW: %s", now);
  ORV_LOG(ctx, 297, "HOST_NODE: %s", OrBlank(SyKi_l.Strings.HostName));
  ORV_LOG(ctx, 297, "EXE_MODE: %s", "PUB");
  ORV_LOG(ctx, 297, "USER_ROLE: %s", Hrz5_Ki__KeSzGri__KuEN_vvkutf8[(SyKi_Flags() >> 3) & 3]);
  ORV_LOG(ctx, 297, "APP_PROCESS: %u", (u32)SyKi_l.ProcessId);
  SeparatorBlock(ctx);
  for (u32 level = 0; level < 8; ++level) ORV_LOG(ctx, 296 + level, "%s", kLevelLegend[level]);
  SeparatorBlock(ctx);
  ORV_LOG(ctx, 297, "Unique Name: %s", OrBlank(SyKi_l.Strings.UniqueUserName));
  ORV_LOG(ctx, 297, "Privilege Name: %s", OrBlank(SyKi_l.Strings.PrivilegeName));
  ORV_LOG(ctx, 297, "Full Name: %s", OrBlank(SyKi_l.Strings.FullUserName));
  ORV_LOG(ctx, 297, "Language: %s", OrBlank(SyKi_l.Strings.Language));
  SeparatorBlock(ctx);
  ORV_LOG(ctx, 302, "ARG_#%u", (u32)(SyKi_l.ArgCount > 0 ? SyKi_l.ArgCount - 1 : 0));
  SeparatorBlock(ctx);
  ORV_LOG(ctx, 296, "BriDz__TrzGi: %s", ORVANTA_BUILD_STAMP);
  ORV_LOG(ctx, 297, "File[ Exe ] %s vs %s", "Orvanta__LNX_X64.w.elf", OrBlank(SyKi_l.Strings.Argv0));
  for (const LogHeaderPath& p : kHeaderPaths)
    ORV_LOG(ctx, 297, p.Label, OrBlank(p.Index < 0 ? SyKi_l.Strings.LaunchPath : SyKi_l.Paths[p.Index]));
  ORV_LOG(ctx, 297, "%s", kRule);
  ORV_LOG(ctx, 297, " ");
}
