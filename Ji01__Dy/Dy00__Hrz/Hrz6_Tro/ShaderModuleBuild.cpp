// Builds the shader-compiler module from its sources in the SDK tree. Every
// tool starts with an argument vector: folders from the environment stay
// single arguments whatever they contain.
//
// The tools open their outputs by path themselves, so no output is named by
// a folder's text, which a link swapped in after the walk would send
// elsewhere: each tool inherits the descriptors of the folders walked to and
// is told them as "/proc/self/fd/<n>/", which leads to that folder and no
// other. Whatever sits at an output's name (a link, a FIFO, an old output)
// is removed first, so that the tool makes a new file there and never
// writes through what it found. strip, which writes through a link at the
// file it strips in place, reads the linked module by its descriptor and
// writes the module anew at its name.
#include "Hrz6_Tro.h"
#include "FileAccess.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <dirent.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

static constexpr u32 kCommandMax = 65535;
static constexpr u32 kCapture = 16384;
static constexpr u32 kPathMax = 32768;

static constexpr const char kFlags[] =
    " -DD_DSO -DD_KaBz__X64 -DD_MoDzJy__PUB -DD_MoDz__ToKz_vkutf8=\"Orvanta__LNX_X64.w.elf\" -std=c++17 -mavx -O3"
    " -funsigned-char -fPIC -fno-exceptions -fvisibility=hidden -Wno-missing-field-initializers -Wno-type-limits"
    " -Wno-unused-result -Wno-maybe-uninitialized -Wno-dangling-pointer -Wno-psabi -Wno-implicit-fallthrough"
    " -Wno-unused-variable -Wno-unused-parameter -Wno-unused-but-set-variable -Wno-unused-function"
    " -Wno-unused-label -Wno-unused-value -Wno-multichar -Wno-ignored-qualifiers -Wno-strict-aliasing"
    " -Wno-uninitialized -Wno-nonnull -Wno-return-local-addr";

// The include folders below the SDK folder, in order; the object folder goes
// between the seventh and the last.
static constexpr const char* kIncludes[] = {
    "Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx03__Ji/Ji01__Dy/",
    "Kri01__Sy_TEK/TxKu01__SyKwi_ENTRY/Tx03__Ji/Ji01__Dy/",
    "Kri01__Sy_TEK/TxKu01__SyKwi_ENTRY/Tx03__Ji/Ji02__Swi/",
    "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji01__Dy/",
    "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji02__Swi/libSDL/include/",
    "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji02__Swi/libSDL/src/video/khronos/",
    "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji02__Swi/libSPV/glslang/",
    nullptr,  // the object folder
    "Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx03__Ji/Ji03__Trz/Trz00__CFG_Yz/",
};
static constexpr const char* kPrebuilt[] = {"SPV02__LNX_x64.w.JiSwiSpo", "SPV01__LNX_x64.w.JiSwiSpo",
                                            "SPV00__LNX_x64.w.JiSwiSpo"};
#define PREBUILT_FOLDER "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji02__Swi/libSPV/JiSwiSpo/"

int Hrz6_Tro__BuildIniLine(HriKx_v* ctx, const char* section, const char* key, const char* value, void*) {
  ORV_LOG(ctx, 17, "*** [%s] %s: %s", section ? section : "", key ? key : "", value ? value : "");
  return 1;
}

int Hrz6_Tro__RunTool(HriKx_v* ctx, const char* const* argv, int folder, const int* kept, u32 kept_count) {
  u64 text = 0;
  for (const char* const* a = argv; *a; ++a) text += strlen(*a) + 1;
  if (text > kCommandMax) return -1;
  // A kept descriptor keeps its number in the tool, past its standard three.
  for (u32 i = 0; i < kept_count; ++i)
    if (kept[i] < 3) return 127;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return 127;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  // A descriptor duplicated onto its own number loses its close-on-exec
  // flag in the child only: the tool, and what it starts, find the folder
  // as /proc/self/fd/<n>.
  for (u32 i = 0; i < kept_count; ++i) posix_spawn_file_actions_adddup2(&actions, kept[i], kept[i]);
  // The tool works in the folder it was given, never in whatever the
  // process's own folder is by then.
  if (folder >= 0) posix_spawn_file_actions_addfchdir_np(&actions, folder);
  pid_t pid = -1;
  fflush(nullptr);
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, (char* const*)argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  // Output beyond the capture is read and dropped, so the tool never blocks.
  char* capture = (char*)malloc(kCapture);
  u32 used = 0;
  char drop[4096];
  for (;;) {
    bool room = capture && used + 1 < kCapture;
    ssize_t n = room ? read(pipe_fds[0], capture + used, kCapture - 1 - used) : read(pipe_fds[0], drop, sizeof drop);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (room) used += (u32)n;
  }
  close(pipe_fds[0]);
  if (capture) {
    capture[used] = 0;
    Hrz4_Bu__LogLines(ctx, 2, capture);
    free(capture);
  }
  if (spawned != 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 127;
}

// Runs one step in folder (a descriptor), the build's folders kept open in
// the tool; a failure is logged with the tool's status.
static int Step(HriKx_v* ctx, int folder, const std::vector<int>& kept, const std::vector<std::string>& words) {
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  int status = Hrz6_Tro__RunTool(ctx, argv.data(), folder, kept.data(), (u32)kept.size());
  if (status != 0) ORV_LOG(ctx, 23, "CLI_Err #%d", status);
  return status;
}

// Removes name in folder (a descriptor the walk gave), a link itself and
// never what it leads to: a missing file is no failure. False (logged) when
// something stays there.
static bool Clean(HriKx_v* ctx, int folder, const char* name) {
  if (unlinkat(folder, name, 0) == 0 || errno == ENOENT) return true;
  ORV_LOG(ctx, 23, "CLI_Err #%d", errno);
  return false;
}

// Frees an output's name in folder before its tool makes it: whatever is
// there goes, so that the tool makes a new file and never writes through
// what it found. Something that stays stops the build.
static bool OutputFree(HriKx_v* ctx, int folder, const std::string& name) {
  if (Clean(ctx, folder, name.c_str())) return true;
  ORV_LOG(ctx, 23, "CLI_Err #%d: output's name not free: %s", -1, name.c_str());
  return false;
}

// The text a tool finds a descriptor's folder or file by.
static std::string Named(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Removes every file in folder whose name begins with prefix.
static void CleanBeginning(HriKx_v* ctx, int folder, const char* prefix) {
  const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!dir) {
    if (copy >= 0) close(copy);
    ORV_LOG(ctx, 23, "CLI_Err #%d", errno);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir))
    if (strncmp(e->d_name, prefix, strlen(prefix)) == 0) names.push_back(e->d_name);
  closedir(dir);
  for (const std::string& name : names) Clean(ctx, folder, name.c_str());
}

// A folder of the build reached by the file layer's walk, no link followed
// out of the system's folders (made where missing, with make): its
// descriptor and walked text, or -1 with the refusal logged.
static int BuildFolder(HriKx_v* ctx, const char* text, bool make, std::string* walked) {
  Hra6_Ku__Walk walk;
  char room[HRA6_PATH_ROOM];
  const int fd = make ? Hra6_Ku__FolderMade(ctx, text, &walk, room) : Hra6_Ku__FolderWalked(ctx, text, &walk, room);
  if (fd < 0) {
    const int e = errno;
    ORV_LOG(ctx, 23, "CLI_Err #%d: build folder refused: %s", e, text);
    errno = e;
    return -1;
  }
  *walked = room;
  return fd;
}

// The fixed flag text split into its words.
static std::vector<std::string> FlagWords() {
  std::vector<std::string> words;
  char buffer[sizeof kFlags];
  const char* split[64];
  int n = Hrz4_Bu__SplitCommand(kFlags, buffer, sizeof buffer, split, 64);
  for (int i = 0; i < n; ++i) words.push_back(split[i]);
  return words;
}

// The build reaches each of its folders (the sources', the objects' in the
// cache, the module's in the SDK) by the file layer's walk, with no link out
// of the system's folders followed, and acts there only by descriptor: its
// own removals relative to the folder walked to, each tool started in the
// folder it works in, its outputs named through the descriptors it inherits.
// A module folder that is a link out (or not reachable) refuses the build
// before anything is removed or written; the process's own folder is never
// changed. The module is linked into the object folder and stripped from
// there into the module folder.
int Hrz6_Tro__MoDz__Trz_CC__KoRi(HriKx_v* ctx, const void*, u32 number, const char* folder,
                                 const char* configuration, const char* source_name) {
  const char* f = folder ? folder : "";
  const char* c = configuration ? configuration : "";
  const std::string m = source_name ? source_name : "";
  ORV_LOG(ctx, 19, "POW_#%u: Building %s @ %s", number, c, f);

  ORV_LOG(ctx, 20, "INI__FuMy__Project_Build");
  if (SyKi_l.SyKwi)
    SyKi_l.SyKwi->IniBrowse(ctx, Hrz6_Tro__BuildIniLine, c, nullptr);
  else
    Hra7_Ta__ToJy_INI__FuTi_y__KoRi(ctx, Hrz6_Tro__BuildIniLine, c, nullptr);

  const char* sdk_folder = SyKi_l.Paths[SYKI_PATH_SDK];
  const char* cache = SyKi_l.Paths[SYKI_PATH_CACHE];
  if (!sdk_folder || !*sdk_folder || !cache || !*cache) {
    ORV_LOG(ctx, 23, "CLI_Err #%d", -1);
    return -1;
  }
  // The source name names files in the build's folders: one name, never a
  // way into another folder.
  if (m.empty() || m.find('/') != std::string::npos || m == "." || m == "..") {
    ORV_LOG(ctx, 23, "CLI_Err #%d: source name refused: %s", -1, m.c_str());
    return -1;
  }
  const std::string sdk = sdk_folder;
  char buffer[kPathMax];
  Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "%s/%s/", cache, "Hrz6_Tro__SPV");
  const std::string objects_text = buffer;
  Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "%s%s", sdk.c_str(), HRX2_SDK_MODULE);
  const std::string module_text = buffer;

  std::string sources, walked;
  const int source_fd = BuildFolder(ctx, f, false, &sources);
  const int module_fd = source_fd < 0 ? -1 : BuildFolder(ctx, module_text.c_str(), true, &walked);
  const int objects_fd = module_fd < 0 ? -1 : BuildFolder(ctx, objects_text.c_str(), true, &walked);
  struct Folders {
    int Fd[4];
    ~Folders() {
      for (int fd : Fd)
        if (fd >= 0) close(fd);
    }
  } held{{source_fd, module_fd, objects_fd, -1}};
  if (objects_fd < 0) return -1;
  const std::string objects = Named(objects_fd) + "/";
  const std::string module = Named(module_fd) + "/";
  const std::vector<int> kept{module_fd, objects_fd};

  ORV_LOG(ctx, 18, "CLEAN DSO ");
  Clean(ctx, module_fd, HRX2_MODULE_FILE);
  ORV_LOG(ctx, 18, "CLEAN PCH ");
  CleanBeginning(ctx, module_fd, "Hrz6_Tro__SPV.w.hpp");
  ORV_LOG(ctx, 18, "CLEAN OBJ ");
  Clean(ctx, module_fd, "Hrz6_Tro__SPV.w.JiSpo");

  const std::vector<std::string> flags = FlagWords();
  std::vector<std::string> includes;
  for (const char* include : kIncludes) includes.push_back("-I" + (include ? sdk + include : objects));

  const std::string header = m + ".w.hpp.gch", object = m + ".w.JiSpo", linked = m + ".w.JiSwiTre";
  ORV_LOG(ctx, 18, "PRECOMP_GCH ");
  if (!OutputFree(ctx, objects_fd, header)) return -1;
  std::vector<std::string> pch{"g++"};
  pch.insert(pch.end(), flags.begin(), flags.end());
  pch.insert(pch.end(), includes.begin(), includes.end());
  pch.insert(pch.end(), {m + ".w.hpp", "-o", objects + header});
  if (int status = Step(ctx, source_fd, kept, pch)) return status;

  ORV_LOG(ctx, 18, "COMPILE ");
  if (!OutputFree(ctx, objects_fd, object)) return -1;
  std::vector<std::string> compile{"g++", "-xc++", "-c"};
  compile.insert(compile.end(), flags.begin(), flags.end());
  compile.insert(compile.end(), includes.begin(), includes.end());
  compile.insert(compile.end(), {m + ".w.Ji", "-o", objects + object});
  if (int status = Step(ctx, source_fd, kept, compile)) return status;

  ORV_LOG(ctx, 18, "LINKER ");
  if (!OutputFree(ctx, objects_fd, linked)) return -1;
  std::vector<std::string> link{"g++", "-shared", "-o", objects + linked, objects + object,
                                "-fuse-ld=lld", "-Wl,--version-script=Hrz6_Tro__SPV_SYM.w.Va"};
  for (const char* prebuilt : kPrebuilt) link.push_back(sdk + PREBUILT_FOLDER + prebuilt);
  link.insert(link.end(), {"-ffunction-sections", "-fdata-sections", "-fvisibility-inlines-hidden",
                           "-static-libstdc++"});
  if (int status = Step(ctx, source_fd, kept, link)) return status;

  // strip reads the module the linker made, that very file (a plain file,
  // opened with no link followed), and writes the stripped one anew.
  ORV_LOG(ctx, 18, "STRIP ");
  const int unstripped = openat(objects_fd, linked.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  held.Fd[3] = unstripped;
  struct stat st;
  if (unstripped < 0 || fstat(unstripped, &st) != 0 || !S_ISREG(st.st_mode)) {
    ORV_LOG(ctx, 23, "CLI_Err #%d: the linked module is not a plain file: %s", unstripped < 0 ? errno : EINVAL,
            linked.c_str());
    return -1;
  }
  if (!OutputFree(ctx, module_fd, HRX2_MODULE_FILE)) return -1;
  if (int status = Step(ctx, module_fd, {module_fd, unstripped},
                        {"strip", "--strip-unneeded", "-R", ".note", "-R", ".comment", "-o",
                         module + HRX2_MODULE_FILE, Named(unstripped)}))
    return status;
  ORV_LOG(ctx, 18, "SYM NM AVAIL ");
  return Step(ctx, module_fd, {}, {"nm", "-jagDUW", HRX2_MODULE_FILE});
}
