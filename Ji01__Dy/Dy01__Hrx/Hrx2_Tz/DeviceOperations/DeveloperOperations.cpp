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
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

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

int RunGit(HriKx_v* ctx, const char* folder, const char* const* args) {
  const char* argv[8] = {"git", "-C", folder};
  u32 n = 3;
  for (; args[n - 3] && n < 7; ++n) argv[n] = args[n - 3];
  argv[n] = nullptr;
  char* out = (char*)malloc(kOutputBuffer);
  if (!out) return -1;
  out[0] = 0;
  u32 length = 0;
  const int status = Hrz4_Bu__RunArgv(ctx, 1, argv, out, kOutputBuffer, &length);
  DropCredentials(out);
  Hrz4_Bu__LogLines(ctx, 1, out);
  free(out);
  return status;
}

// The top folder of the work tree git finds from `folder`, resolved, in out;
// false (out holds git's status text) when there is none.
bool WorkTreeTop(HriKx_v* ctx, const char* folder, char* out, u32 size) {
  const char* argv[] = {"git", "-C", folder, "rev-parse", "--show-toplevel", nullptr};
  char text[PATH_MAX + 16];
  u32 length = 0;
  const int status = Hrz4_Bu__RunArgv(ctx, 1, argv, text, sizeof text, &length);
  text[strcspn(text, "\n")] = 0;
  char resolved[PATH_MAX];
  if (status != 0 || !text[0] || !realpath(text, resolved)) {
    snprintf(out, size, "no git work tree (git status %d)", status);
    return false;
  }
  snprintf(out, size, "%s", resolved);
  return true;
}

// Whether git, run in the post folder, acts on the SDK folder's own work tree
// and nothing larger; else one line says why nothing is published.
bool OwnWorkTree(HriKx_v* ctx, const char* sdk, const char* post) {
  char top[PATH_MAX + 64], own[PATH_MAX];
  if (!realpath(sdk, own)) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: SDK folder %s cannot be resolved", sdk);
    return false;
  }
  if (!WorkTreeTop(ctx, post, top, sizeof top)) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: %s has %s", post, top);
    return false;
  }
  if (strcmp(top, own) != 0) {
    ORV_LOG(ctx, kPublishRefused, "PUBLISH nothing: the SDK folder %s is not the top of its own git work tree (%s is)",
            own, top);
    return false;
  }
  return true;
}

}  // namespace

u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(HriKx_v* ctx) {
  ORV_LOG(ctx, kPublishLog, "PUBLISH Quillent CHANGES");
  const char* sdk = SyKi_l.Paths[SYKI_PATH_SDK];
  if (!sdk || !sdk[0]) return 0;
  char folder[4096];
  const u32 n = Utf8_ChyBry__Fo_wu(folder, sizeof folder, "%s%sKri07__Mx_POST", sdk,
                                   sdk[strlen(sdk) - 1] == '/' ? "" : "/");
  struct stat st;
  if (n >= sizeof folder || stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  if (!OwnWorkTree(ctx, sdk, folder)) return 0;
  // ":/" is the work tree's top, which the check above made the SDK folder.
  static const char* const kPull[] = {"pull", nullptr};
  static const char* const kAdd[] = {"add", "-A", "--", ":/", nullptr};
  static const char* const kCommit[] = {"commit", "-m", "EXE Refresh & Version Update", nullptr};
  static const char* const kPush[] = {"push", "-u", "origin", "main", nullptr};
  static const char* const* const kSteps[] = {kPull, kAdd, kCommit, kPush};
  for (const char* const* step : kSteps) {
    const int status = RunGit(ctx, folder, step);
    if (status != 0) {
      ORV_LOG(ctx, kPublishError, "CLI_Err #%d", status);
      return 0;
    }
  }
  return 0;
}
