#include "Hrz5_Ki.h"
#include "Hra4_Bru.h"
#include "Hra5_Ka.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre1_Dru.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hra1_Mz.h"
#include "Hry0_Bri.h"
#include "SystemTables.h"

#include <errno.h>
#include <link.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static constexpr const char* kBridgeRule = "====-====-====-====-----====-====-====-====";

void Hrz5_Ki__ClockStart(HriKx_v*) {
  SyKi_l.TimeScale = 1.0;
  SyKi_l.StartClock = SyKi_l.MoDz->Monotonic();
  // "Now" on the launch road is the real date: the offset turns the monotonic
  // clock into epoch seconds.
  timespec real;
  clock_gettime(CLOCK_REALTIME, &real);
  SyKi_l.WallClockOffset = ((f64)real.tv_sec + (f64)real.tv_nsec * 1e-9) - SyKi_l.MoDz->Monotonic();
}

void Hrz5_Ki__LaunchBannerOpen(HriKx_v*) {
  SyKi_l.MoDz = &MoDz__Table;
  ORV_PRINT("\n%s", kBridgeRule);
  ORV_PRINT("\n*MoDz BRIDGE Open: LAUNCH (Gate) Begins*");
}

void Hrz5_Ki__LaunchBannerClose(HriKx_v*) {
  ORV_PRINT("\n*MoDz BRIDGE Closed: LAUNCH (Gate) Ends*");
  ORV_PRINT("\n%s", kBridgeRule);
  ORV_PRINT("\n");
  SyKi_l.MoDz = nullptr;
}

void Hrz5_Ki__EntryBannerOpen(HriKx_v* ctx) {
  SyKi_l.SyKwi = &SyKwi__Table;
  ORV_LOG(ctx, 41, "%s", kBridgeRule);
  ORV_LOG(ctx, 41, " ");
  ORV_LOG(ctx, 43, "*SyKwi BRIDGE Open:  ENTRY (Foyer) Begins*");
}

void Hrz5_Ki__EntryBannerClose(HriKx_v* ctx) {
  ORV_LOG(ctx, 43, "*SyKwi BRIDGE Closed:  ENTRY (Foyer) Ends*");
  ORV_LOG(ctx, 41, "%s", kBridgeRule);
  ORV_LOG(ctx, 41, " ");
  SyKi_l.SyKwi = nullptr;
}

static void FetchEntryPackage(HriKx_v* ctx) {
  static char name[HRX2_NAME_BUFFER];
  const char* local[1] = {SyKi_l.Strings.LaunchPath ? SyKi_l.Strings.LaunchPath : ""};
  Hrx2_Tz__PackageRequest request{};
  request.Flags = 0x18;
  request.LocalFolders = local;
  request.LocalCount = 1;
  request.RemoteLocations = TxKuKro__KuGwu__Va_vpkutf8;
  request.RemoteCount = 4;
  request.Name = name;
  int r = Hrx2_Tz__PackageLoad(ctx, 1, 0, &request);
  if (r == ORV_OK) return;
  if (r == ORV_INVALID) ORV_FATAL(ctx, 47, 12, "Corrupt %s Dromelith. Please reinstall to recover.", "ENTRY");
  // Neither damaged nor missing: the file stays for the next start, which
  // runs once the system can read and load it again.
  if (r == HRX2_PACKAGE_KEPT)
    ORV_FATAL(ctx, 47, 12, "The %s Dromelith is kept as it is: this system failed to read or load it (the lines above say why).",
              "ENTRY");
  ORV_FATAL(ctx, 47, 12,
            "Download via Remote, Nearby, & Attached Locations Failed to Find a Valid + Required %s Dromelith",
            "ENTRY");
}

// Nothing but the locks and the folders' paths are held this early: the -p
// presets point into argv, and no log or package is open yet.
void Hrz5_Ki__LaunchEnd(int status) {
  Hrz5_Ki__SingleInstanceUnlink();
  fflush(nullptr);
  exit(status);
}

// The stack the start needs (HRZ5_START_STACK_KIB): below it the start
// ended by a segmentation fault with nothing said. A soft limit below it is
// raised where the hard one lets it; else the start ends with a line before
// anything is made. The C library fixed the threads' default stack from the
// soft limit at exec: a raised limit reaches the main thread only, and every
// thread made without a size of its own (the library preload's, the signal
// thread, the Vulkan driver's shader compiler, any library's) would keep the
// small one. So the default goes up to the need here too, never down. Checked
// first of all, before any thread is made, and said with a small buffer and
// write(2): the console's print alone takes 64 KiB.
static constexpr rlim_t kStartStack = HRZ5_START_STACK_KIB * 1024;

// The bytes each thread's block gives the static thread-local storage of the
// objects loaded at exec (the program's own buffers take about 300 KiB), and
// their alignment: the C library carves them from the top of the thread's
// stack, and the rest is the thread's stack.
static int StaticTlsBytes(dl_phdr_info* info, size_t, void* data) {
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_TLS) *(size_t*)data += info->dlpi_phdr[i].p_memsz + info->dlpi_phdr[i].p_align;
  return 0;
}

// 0, or the error of the threads' default attributes. A thread's stack is
// what its block holds less the thread-local storage, so the block is the
// need and that storage, with a page of slack for the C library's own.
static int ThreadStackDefaultRaise(void) {
  size_t tls = 0;
  dl_iterate_phdr(StaticTlsBytes, &tls);
  const size_t want = (kStartStack + tls + 2 * 4096 + 4095) & ~(size_t)4095;
  pthread_attr_t attr;
  int error = pthread_getattr_default_np(&attr);
  if (error) return error;
  size_t size = 0;
  error = pthread_attr_getstacksize(&attr, &size);
  if (!error && size < want) {
    error = pthread_attr_setstacksize(&attr, want);
    if (!error) error = pthread_setattr_default_np(&attr);
  }
  pthread_attr_destroy(&attr);
  return error;
}

static unsigned long Kib(rlim_t bytes) { return (unsigned long)(bytes / 1024); }

// The reason's text without the message catalogue's look-up, whose depth a
// stack of 16 KiB does not hold.
static const char* Reason(int error) {
  const char* text = strerrordesc_np(error);
  return text ? text : "unknown error";
}

bool Hrz5_Ki__StackLimitHolds(void) {
  rlimit stack{};
  char line[384];
  int n;
  if (getrlimit(RLIMIT_STACK, &stack) != 0) {
    n = snprintf(line, sizeof line, "\nThe stack-size limit cannot be read: %s; the start ends.\n",
                 Reason(errno));
  } else if (stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < kStartStack && stack.rlim_max != RLIM_INFINITY &&
             stack.rlim_max < kStartStack) {
    n = snprintf(line, sizeof line,
                 "\nThe stack-size limit (ulimit -s) is %lu KiB; the program needs %lu KiB to start; the start "
                 "ends.\n",
                 Kib(stack.rlim_cur), Kib(kStartStack));
  } else {
    // The limit as it is stays in `stack` for the line: a refused raise
    // leaves it unchanged.
    int error = 0;
    if (stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < kStartStack) {
      rlimit raised = stack;
      raised.rlim_cur = kStartStack;
      if (setrlimit(RLIMIT_STACK, &raised) != 0) error = errno;
      else stack = raised;
    }
    if (!error) {
      error = ThreadStackDefaultRaise();
      if (!error) return true;
      char limit[32] = "unlimited";
      if (stack.rlim_cur != RLIM_INFINITY) snprintf(limit, sizeof limit, "%lu KiB", Kib(stack.rlim_cur));
      n = snprintf(line, sizeof line,
                   "\nThe stack-size limit (ulimit -s) is %s; the program needs %lu KiB in each thread, and "
                   "setting the threads' stack size failed: %s; the start ends.\n",
                   limit, Kib(kStartStack), Reason(error));
    } else {
      n = snprintf(line, sizeof line,
                   "\nThe stack-size limit (ulimit -s) is %lu KiB; the program needs %lu KiB to start, and raising "
                   "it failed: %s; the start ends.\n",
                   Kib(stack.rlim_cur), Kib(kStartStack), Reason(error));
    }
  }
  for (const char* p = line; n > 0;) {
    const ssize_t w = write(1, p, (size_t)n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    p += w;
    n -= (int)w;
  }
  return false;
}

void Hrz5_Ki__LaunchOpen(HriKx_v* ctx) {
  Hrz5_Ki__LaunchBannerOpen(ctx);
  // Help and version answer without the lock: they print while another
  // instance runs, and leave nothing behind.
  if (!Hrz4_Bu__InfoRequested() && !Hrz5_Ki__SingleInstance(ctx)) Hrz5_Ki__LaunchEnd(HRZ5_EXIT_ALREADY_RUNNING);
  SyKi_l.TimeScale = 1.0;
  Hrz5_Ki__ClockStart(ctx);
  Hrz0_Yx__GiSaKu__ChyKu(ctx, 0);
  SyKi_l.StartupTimes[0] = (f32)SyKi_l.MoDz->SinceStart();
  if (!Hrz4_Bu__ParseCommandLine(ctx)) {
    ORV_PRINT("\nCannot input Program Arguments or Environment variables.");
    Hrz5_Ki__LaunchEnd(HRZ5_EXIT_ARGUMENTS);
  }
  // The host name is part of the names of the user's stores, their layout
  // state and the log page: a read that failed names none of them, and the
  // start ends before anything is made (an empty name would make new ones).
  if (const int error = Hrz4_Bu__HostNameRead()) {
    char reason[256];
    ORV_FATAL(ctx, 47, 12, "The host name that names the user's stores cannot be read: uname: %s.",
              Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
  }
  // A folder refused for its length has said so, and nothing is made: its
  // line is the start's only reason.
  const int folders = Hra6_Ku__UserFoldersSet(ctx);
  if (folders == HRA6_FOLDERS_REFUSED) Hrz5_Ki__LaunchEnd(HRZ5_EXIT_FOLDERS_REFUSED);
  if (folders != 1) ORV_FATAL(ctx, 47, 10, "Cannot Access (Permissions) or Create (Space) User Folders to install.");
  // The lock nobody else can take or remove needs the state folder: a second
  // instance ends here, before its log or anything else the first one uses.
  if (!Hrz5_Ki__SingleInstanceFolder(ctx)) Hrz5_Ki__LaunchEnd(HRZ5_EXIT_ALREADY_RUNNING);
  // No other run of this user's writes now: a journal a kill left goes back
  // over its file, and one whose file is gone goes. What cannot be looked at
  // (or not within the sweep's bound) stays for the file's next open.
  Hrz5_Ki__StartSweep();
  if (!Hre5_Kwy__LogFileOpen(ctx)) {
    char path[32768];
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.w.txt",
                       SyKi_l.Paths[SYKI_PATH_LOG] ? SyKi_l.Paths[SYKI_PATH_LOG] : "", "Orvanta_LOG");
    ORV_FATAL(ctx, 47, 10, "Could not write to log %s.", path);
  }
  Hre5_Kwy__LogFileHeader(ctx);
  Hra4_Bru__NETSERV__YaFz();
  // A start without a task opens the window: its Vulkan libraries load beside
  // the package checks instead of after them. Library loads take one lock, so
  // this comes after the network library's and before the package's reads.
  if (SyKi_l.CommandFlags[3] == 0 && !Hrz4_Bu__InfoRequested()) KiVK__LibrariesPreload();
  Hrz5_Ki__VersionFileExport(ctx);
  FetchEntryPackage(ctx);
  Hrz5_Ki__EntryOpen(ctx);
}

// The node package holds the layout state of this user on this host. One
// that is not there, or whose version differs, is made with the defaults. One
// the system failed to read (FILEGET's "kept" line, or the browse's open or
// read failing for another reason than nothing at the name) is the user's
// layout as far as anyone knows: the start stops and the file stays as it
// is, since the defaults written now, or by any window move after, would
// take its place.
static void NodePackageOpen(HriKx_v* ctx) {
  static char name[HRX2_NAME_BUFFER];
  Hrx2_Tz__PackageRequest request{};
  request.Flags = 0x18;
  request.Name = name;
  const int found = Hrx2_Tz__PackageLoad(ctx, 5, 0, &request);
  if (found == HRX2_PACKAGE_KEPT) {
    // FILEGET's errno: the look at the name failed, whether or not a file
    // is there (a name too long, a folder that cannot be read, an I/O error).
    const int error = errno;
    char reason[256];
    ORV_FATAL(ctx, 47, 12, "The %s Dromelith %s%s cannot be read: %s; the start ends, and a file at that name, if "
              "there is one, is kept as it is.", "NODE", request.Folder ? request.Folder : "", name,
              Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
    return;
  }
  if (found == ORV_OK) {
    char path[32767];
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", request.Folder ? request.Folder : "", name);
    free(request.Data);
    request.Data = nullptr;
    errno = 0;
    if (Hra7_Ta__LayoutLoad(ctx, path) != 0) {
      u32 version = Hrz5_Ki__LayoutVersion();
      if (version == 1) {
        ORV_LOG(ctx, 41, "DxKo_FOUND: %s v%u = v%u", "Good to Use", 1u, 1u);
        return;
      }
      ORV_LOG(ctx, 41, "DxKo_FOUND: %s v%u = v%u", "Must-Recreate", 1u, version);
    } else if (errno != ENOENT) {
      char reason[256];
      ORV_FATAL(ctx, 47, 12, "The %s Dromelith %s is kept as it is: this system failed to read it: %s", "NODE", path,
                Hre5_Kwy__ErrorReason(errno, reason, sizeof reason));
      return;
    }
  }
  free(request.Data);
  errno = 0;
  if (SyKi_l.SyKwi->LayoutDefaults(ctx, request.Folder ? request.Folder : "", name) == 0) {
    int error = errno;
    char reason[256], path[32767];
    Hra7_Ta__LayoutFailedPath(request.Folder, name, path, sizeof path);
    ORV_FATAL(ctx, 47, 12, "Auto-Create Failed for %s Dromelith @ %s: %s", "NODE", path,
              Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
  }
  ORV_LOG(ctx, 41, "DxKo__MADE: %s%s", request.Folder ? request.Folder : "", name);
}

void Hrz5_Ki__EntryOpen(HriKx_v* ctx) {
  Hrz5_Ki__EntryBannerOpen(ctx);
  Hra5_Ka__KoMa__CPU_KaBzGra_wu(ctx);
  Hrx6_Ku__KoMa__MEM_KuGry__MiB_wu(ctx);
  Hra6_Ku__MediaFoldersFind(ctx);
  if (SyKi_l.CommandFlags[1]) SyKi_l.SyKwi->Install(ctx, SyKi_l.CommandFlags[1]);
  if (SyKi_l.CommandFlags[2]) SyKi_l.SyKwi->Uninstall(ctx, SyKi_l.CommandFlags[2]);
  SyKi_l.StartupTimes[1] = (f32)SyKi_l.MoDz->SinceStart();
  Hre1_Dru__Query(ctx);
  NodePackageOpen(ctx);
  Hra4_Bru__NETSERV__YaZx(ctx);
  Hra4_Bru__SaKoMz__ChaKa__NET_RADIOZ__SCAN(ctx);
  if (SyKi_l.CommandFlags[3] == 0) {
    ORV_LOG(ctx, 43, "SDL");
    Smz_KiSDL__Smz_BriYa(ctx);
    ORV_LOG(ctx, 43, "VK");
    const char* error = Sy_KiVK__Smz_BriYa__Trx_vkutf8(ctx);
    if (error) ORV_FATAL(ctx, 47, 10, "%s", error);
  }
  Hrz5_Ki__PlatformOpen(ctx);
  Hrz5_Ki__WeldOpen(ctx);
}

// A make task, and a report or xform task with "runtime_task_seconds" above
// 0, run the runtime without a window (Hrz5_Ki__RuntimeTaskRun). Any other
// task road ends here.
u32 Hrz5_Ki__TaskRun(HriKx_v*) {
  return SyKi_l.CommandFlags[3] && (Hrz4_Bu__MakeObject() || Hrz5_Ki__RuntimeTaskSeconds() != 0);
}

// With "runtime_window" above 0 the runtime starts once the renderer is up;
// a failed start leaves the window running without it. The windows' screens
// are queued and SDL's devices made before the workers run: the start-up's
// store ensures (30,1) have run by then, and no worker makes a collection
// while this thread makes the devices' (SDL's device lists are read on this,
// the main, thread).
static void WindowBeforeRun(HriKx_v* admin) {
  Hry0_Bri__BuKu__Ye(admin);
  Hra1_Mz__SdlFeed__Ya(admin);
}

static HriKx_v* WindowRuntimeStart(HriKx_v* ctx) {
  if (!Hrz5_Ki__RuntimeWindow()) return nullptr;
  HriKx_v* admin = Hrz5_Ki__RuntimeStart(ctx, WindowBeforeRun);
  if (!admin) {
    ORV_LOG(ctx, 45, "Runtime start failed: the window goes on without it");
    return nullptr;
  }
  return admin;
}

void Hrz5_Ki__RunLoop(HriKx_v* ctx) {
  if (!SyKi_l.KiSDL_v) {
    Hrz5_Ki__TaskRun(ctx);
    return;
  }
  HriKx_v* admin = WindowRuntimeStart(ctx);
  for (;;) {
    // Between two frames this thread holds no address it looked up.
    Hrx2_Tz__QuietPoint(admin ? admin : ctx);
    if (!Hrz4_Bu__HostFrame(ctx)) break;
    if (admin) {
      Hra1_Mz__SdlFeed__Snapshot();
      Hry0_Bri__BuKu__Ye(admin);
    }
    if (!KiVK__RenderFrame(ctx)) break;
    usleep(16);
  }
  if (int s = Hrz5_Ki__StopSignal()) ORV_LOG(ctx, 45, "STOP_SIGNAL: SIG%s", sigabbrev_np(s));
  if (admin) {
    Hra1_Mz__SdlFeed__Yi(admin);
    Hrz__SyBri__Yi(admin);
  }
}

void Hrz5_Ki__RunLoopCopy(HriKx_v* ctx) { Hrz5_Ki__RunLoop(ctx); }

void Hrz5_Ki__EntryClose(HriKx_v* ctx) {
  if (!SyKi_l.SyKwi) return;
  Hrz5_Ki__WeldClose(ctx);
  Hrz5_Ki__PlatformClose(ctx);
  KiVK__RendererEnd(ctx);
  Hrz4_Bu__HostEnd(ctx);
  Hrx2_Tz__EntryPackageUnload(ctx, 1);
  ORV_LOG(ctx, 45, "SyKwi__ENTRY__END");
  Hrz5_Ki__EntryBannerClose(ctx);
}

// Runs from any point of the start-up (the fatal report calls it): every step
// tests what it releases.
void Hrz5_Ki__LaunchClose(HriKx_v* ctx) {
  if (!SyKi_l.MoDz) return;
  Hra4_Bru__NETSERV__YiFz(ctx);
  Hrz5_Ki__EntryClose(ctx);
  for (char*& path : SyKi_l.Paths) {
    free(path);
    path = nullptr;
  }
  Hra6_Ku__SystemFoldersForget();
  char** texts = (char**)&SyKi_l.Strings;
  for (u32 i = 0; i < sizeof(SyKi__Strings) / sizeof(char*); ++i) {
    free(texts[i]);
    texts[i] = nullptr;
  }
  Hre5_Kwy__LogFileClose(ctx);
  Hrz5_Ki__SingleInstanceUnlink();
  Hrz5_Ki__LaunchBannerClose(ctx);
}

// Standard descriptors that were closed are opened on /dev/null, so no file
// the system opens later can land on 0, 1 or 2. Only EBADF says one is
// closed: a look that fails otherwise leaves an open descriptor as it is
// (/dev/null over the output would throw every line of the run away).
void Hrz5_Ki__StandardDescriptorsEnsure(void) {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int n = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (n >= 0 && n != fd) {
      dup2(n, fd);
      close(n);
    }
  }
}

int Hrz5_Ki__Main(int argc, char** argv) {
  Hrz5_Ki__StandardDescriptorsEnsure();
  if (!Hrz5_Ki__StackLimitHolds()) return HRZ5_EXIT_LIMIT_REFUSED;
  Hrz5_Ki__FaultStackEnsure();
  SyKi_l.StdCapture = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
  SyKi_l.ArgCount = argc;
  SyKi_l.ArgVector = argv;
  SyKi_l.EnvVector = argv + argc + 1;
  // Every way out through exit or main's return: help, version, refusals,
  // the shut-down and the fatal report.
  atexit(Hre5_Kwy__ConsoleEnd);
  Hrz5_Ki__StopSignalsInstall();
  Hrz5_Ki__LaunchOpen(nullptr);
  Hrz5_Ki__RunLoop(nullptr);
  Hrz5_Ki__RuntimeTaskRun(nullptr);
  // A brain's fatal report may be closing already: it ends the process.
  if (Hrz5_Ki__StopHold()) Hrz5_Ki__LaunchClose(nullptr);
  return SyKi_l.ExitCode;
}
