// Developer operations behind the workbench keys F8 (mail the log file) and
// F10 (publish the SDK tree's post folder with git). git runs from argument
// vectors: no shell ever sees the commit message or the folder names. The
// process folder is never changed: F10 may run on the main thread while brains
// resolve relative paths, so git is told its folder with -C instead.
//
// The SDK folder may lie inside some other checkout (a build folder inside
// the user's clone is the usual case): git would then pull, add, commit and
// push that whole clone. The publish therefore runs only when the SDK folder
// is the top folder of the work tree git finds from the post folder, and its
// add names only paths below the SDK folder.
//
// The folders are reached once and every step acts on those: another user
// who may write in a folder above the SDK folder could put another folder
// (one whose post folder leads into another repository of the user's) at its
// name between one step and the next. git gets them as its descriptors, its
// repository and work tree pinned to the SDK folder held (GIT_DIR set, so it
// looks for no repository of its own). git itself still turns its work
// tree's descriptor into a text once as it starts each step and changes to
// that: no option of git's closes that moment.
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr u32 kMailLog = 217;
static constexpr u32 kPublishLog = 219;
static constexpr u32 kPublishRefused = 221;
static constexpr u32 kPublishError = 223;
static constexpr u32 kOutputBuffer = 16384;

// The mail addresses and the API token are settings, never built in; the
// display names are settings too, defaulting to the report's own names.
struct MailSetting {
  const char* Key;
  const char* Fallback;
};
static constexpr MailSetting kMailSettings[] = {
    {"mail_api_url", ""},          {"mail_site_domain", ""},       {"mail_api_token", ""},
    {"mail_sender_name", "Orvanta_User"}, {"mail_sender_address", ""}, {"mail_recipient_name", "Orvanta_Archive"},
    {"mail_recipient_address", ""},
};
constexpr u32 kMailSettingCount = sizeof kMailSettings / sizeof kMailSettings[0];

u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(HriKx_v* ctx) {
  ORV_LOG(ctx, kMailLog, "Email LOG to Support for Feedback");
  char path[4096];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.w.txt",
                     SyKi_l.Paths[SYKI_PATH_LOG] ? SyKi_l.Paths[SYKI_PATH_LOG] : "", "Orvanta_LOG");
  char values[kMailSettingCount][512];
  bool unread = false;
  for (u32 i = 0; i < kMailSettingCount; ++i)
    unread |= Hrz4_Bu__Setting(kMailSettings[i].Key, kMailSettings[i].Fallback, values[i], sizeof values[i],
                               nullptr) == HRZ4_SETTING_FAILED;
  // Settings that cannot be read send the log nowhere: the account may be
  // another than the fallbacks.
  if (unread) {
    explicit_bzero(values, sizeof values);
    ORV_LOG(ctx, kMailLog, "Email LOG not sent: the settings cannot be read");
    return 0;
  }
  SyKi_l.MoDz->MailJson(ctx, path, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                        "Node Report", "*LOG attached via ef-ate in LAB", "");
  return 0;
}

namespace {

// "scheme://user:password@host" loses "user:password@" before it is logged.
void DropCredentials(char* text) {
  for (char* p = strstr(text, "://"); p; p = strstr(p, "://")) {
    p += 3;
    char* end = p;
    while (*end && *end != '@' && *end != '/' && *end != ' ' && *end != '\n' && *end != '\t') end++;
    if (*end == '@') memmove(p, end + 1, strlen(end + 1) + 1);
  }
}

// The folders a publish acts in, reached once and held: git is started in
// them by descriptor (they are its descriptors 3 and 4), never by their
// texts, which another user who may write in a folder above could point at
// another folder between one step and the next.
struct PublishFolders {
  int Sdk = -1, Post = -1;
  ~PublishFolders() {
    if (Sdk >= 0) close(Sdk);
    if (Post >= 0) close(Post);
  }
};
constexpr char kSdkInChild[] = "/proc/self/fd/3";
constexpr char kPostInChild[] = "/proc/self/fd/4";
constexpr char kPostName[] = "Kri07__Mx_POST";

// Runs git in the post folder held. With pin, git's repository is the SDK
// folder's own and its work tree the SDK folder, both by the descriptor held:
// git looks for no other (no walk up from the post folder, no name read
// again). Its output logged without credentials; its wait status.
int RunGit(HriKx_v* ctx, const PublishFolders& folders, bool pin, const char* const* args, char* out, u32 size) {
  const char* argv[10] = {"git", "-C", kPostInChild};
  u32 n = 3;
  for (; args[n - 3] && n < 9; ++n) argv[n] = args[n - 3];
  argv[n] = nullptr;
  Hrz4_Bu__ChildSetting setting{};
  setting.Passed[0] = folders.Sdk;
  setting.Passed[1] = folders.Post;
  setting.PassedCount = 2;
  setting.Seconds = HRZ4_CHILD_UNBOUNDED;  // a pull or a push takes what the network takes; a stop ends it
  if (pin) {
    setting.Variables[0] = "GIT_DIR=/proc/self/fd/3/.git";
    setting.Variables[1] = "GIT_WORK_TREE=/proc/self/fd/3";
  }
  out[0] = 0;
  u32 length = 0;
  const int status = Hrz4_Bu__ChildRun(ctx, 1, argv, &setting, out, size, &length);
  return status == HRZ4_NOT_STARTED ? 1 : status;
}

int PublishStep(HriKx_v* ctx, const PublishFolders& folders, const char* const* args) {
  char* out = (char*)malloc(kOutputBuffer);
  if (!out) return -1;
  const int status = RunGit(ctx, folders, true, args, out, kOutputBuffer);
  DropCredentials(out);
  Hrz4_Bu__LogLines(ctx, 1, out);
  free(out);
  return status;
}

// A folder of the publish as it was opened: a folder of the user's own (git
// would write in it as the user); else one line says why nothing is
// published.
bool OwnFolder(HriKx_v* ctx, int fd, const char* shown) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: %s cannot be looked at (%s)", shown, strerror(errno));
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: %s is not a folder of the user's own", shown);
    return false;
  }
  return true;
}

// The SDK folder by the file layer's walk and its post folder in it with no
// link followed, each checked once as opened. False when there is nothing
// to publish (no SDK folder, no post folder: as before, no line) or it is
// refused (one line says why).
bool FoldersOpen(HriKx_v* ctx, const char* sdk, PublishFolders* folders) {
  Hra6_Ku__Walk walk;
  if (!Hra6_Ku__WalkTo(ctx, &walk, sdk) || (folders->Sdk = Hra6_Ku__WalkOpen(&walk)) < 0) {
    // A folder not made yet is no system folder either (EXDEV): only the
    // line differs, nothing is published either way.
    const int e = errno;
    if (e != ENOENT && (access(sdk, F_OK) == 0 || errno != ENOENT))
      ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: SDK folder %s cannot be reached (%s)", sdk, strerror(e));
    return false;
  }
  if (!OwnFolder(ctx, folders->Sdk, sdk)) return false;
  folders->Post = openat(folders->Sdk, kPostName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folders->Post < 0) {
    if (errno != ENOENT)
      ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: %s in %s is no folder (%s)", kPostName, sdk,
              errno == ELOOP ? "a link" : strerror(errno));
    return false;
  }
  return OwnFolder(ctx, folders->Post, kPostName);
}

// Whether the work tree git finds from the post folder has the SDK folder as
// its top: the post folder's parent, as git's way up from it says ("../"),
// not a text compared. Else one line says why nothing is published, with
// the top git found.
bool OwnWorkTree(HriKx_v* ctx, const PublishFolders& folders, const char* sdk) {
  static const char* const kTop[] = {"rev-parse", "--show-cdup", "--show-toplevel", nullptr};
  char text[PATH_MAX + 16];
  const int status = RunGit(ctx, folders, false, kTop, text, sizeof text);
  char* top = strchr(text, '\n');
  if (status != 0 || !top) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: %s%s%s has no git work tree (git status %d)", sdk,
            sdk[strlen(sdk) - 1] == '/' ? "" : "/", kPostName, status);
    return false;
  }
  *top++ = 0;
  top[strcspn(top, "\n")] = 0;
  if (strcmp(text, "../") != 0) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: the SDK folder %s is not the top of its own git work tree (%s is)",
            sdk, top);
    return false;
  }
  return true;
}

}  // namespace

u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(HriKx_v* ctx) {
  ORV_LOG(ctx, kPublishLog, "PUBLISH Quillent CHANGES");
  const char* sdk = SyKi_l.Paths[SYKI_PATH_SDK];
  if (!sdk || !sdk[0]) return 0;
  PublishFolders folders;
  if (!FoldersOpen(ctx, sdk, &folders) || !OwnWorkTree(ctx, folders, sdk)) return 0;
  // ":/" is the work tree's top, which the check above made the SDK folder.
  static const char* const kPull[] = {"pull", nullptr};
  static const char* const kAdd[] = {"add", "-A", "--", ":/", nullptr};
  static const char* const kCommit[] = {"commit", "-m", "EXE Refresh & Version Update", nullptr};
  static const char* const kPush[] = {"push", "-u", "origin", "main", nullptr};
  static const char* const* const kSteps[] = {kPull, kAdd, kCommit, kPush};
  for (const char* const* step : kSteps) {
    const int status = PublishStep(ctx, folders, step);
    if (status != 0) {
      ORV_LOG(ctx, kPublishError, "CLI_Err #%d", status);
      return 0;
    }
  }
  return 0;
}
