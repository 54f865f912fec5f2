// Developer operations behind the workbench keys F8 (mail the log file) and
// F10 (publish the SDK tree's post folder with git). git runs from argument
// vectors: no shell ever sees the commit message or the folder names.
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <unistd.h>

static constexpr u32 kMailLog = 217;
static constexpr u32 kPublishLog = 219;
static constexpr u32 kPublishError = 223;
static constexpr u32 kOutputBuffer = 16384;

// The mail addresses and the API token are settings, never built in.
struct MailSetting {
  const char* Key;
  const char* Fallback;
};
static constexpr MailSetting kMailSettings[] = {
    {"mail_api_url", ""},          {"mail_site_domain", ""},       {"mail_api_token", ""},
    {"mail_sender_name", "Quillent Report"}, {"mail_sender_address", ""}, {"mail_recipient_name", ""},
    {"mail_recipient_address", ""},
};
constexpr u32 kMailSettingCount = sizeof kMailSettings / sizeof kMailSettings[0];

void JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(HriKx_v* ctx) {
  ORV_LOG(ctx, kMailLog, "Email LOG to Support for Feedback");
  char path[4096];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s.w.txt",
                     SyKi_l.Paths[SYKI_PATH_LOG] ? SyKi_l.Paths[SYKI_PATH_LOG] : "", "Orvanta_LOG");
  char values[kMailSettingCount][512];
  for (u32 i = 0; i < kMailSettingCount; ++i)
    Hrz4_Bu__Setting(kMailSettings[i].Key, kMailSettings[i].Fallback, values[i], sizeof values[i]);
  SyKi_l.MoDz->MailJson(ctx, path, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                        "Node Report", "Report on MachineID=1234", "");
}

void JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(HriKx_v* ctx) {
  ORV_LOG(ctx, kPublishLog, "PUBLISH Quillent CHANGES");
  const char* sdk = SyKi_l.Paths[SYKI_PATH_SDK];
  if (!sdk || !sdk[0] || chdir(sdk) != 0 || chdir("Kri07__Mx_POST") != 0) return;
  static const char* const kPull[] = {"git", "pull", nullptr};
  static const char* const kAdd[] = {"git", "add", "-A", nullptr};
  static const char* const kCommit[] = {"git", "commit", "-m", "EXE Refresh & Version Update", nullptr};
  static const char* const kPush[] = {"git", "push", "-u", "origin", "main", nullptr};
  static const char* const* const kSteps[] = {kPull, kAdd, kCommit, kPush};
  for (const char* const* step : kSteps) {
    int status = Hrz4_Bu__RunArgvLogged(ctx, 1, kOutputBuffer, step);
    if (status != 0) {
      ORV_LOG(ctx, kPublishError, "CLI_Err #%d", status);
      return;
    }
  }
}
