// Download locations of the start-up package. They are settings: the defaults
// lie under the reserved ".invalid" domain, so a fetch fails at once until real
// ones are configured, and only https locations are used (code fetched from
// them is verified before it runs, but the transfer itself must not be open to
// tampering either).
#include "Hrx2_Tz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <string.h>
#include <strings.h>

static constexpr u32 kRefused = 85;
static constexpr u32 kLocationRoom = 2048;

static constexpr const char* kDefaults[4] = {
    "https://dl1.orvanta.invalid/", "https://dl2.orvanta.invalid/",
    "https://dl3.orvanta.invalid/", "https://dl4.orvanta.invalid/"};

const char* TxKuKro__KuGwu__Va_vpkutf8[4] = {kDefaults[0], kDefaults[1], kDefaults[2], kDefaults[3]};

static char Hrx2_Tz__Locations[4][kLocationRoom];
static bool Hrx2_Tz__LocationsRead = false;

// Plain http is accepted only for the loopback test server, and only when the
// test setting asks for it.
static bool Acceptable(const char* url, bool loopback_http) {
  if (strncasecmp(url, "https://", 8) == 0) return url[8] != 0;
  if (!loopback_http) return false;
  return strncmp(url, "http://127.0.0.1:", 17) == 0 || strncmp(url, "http://127.0.0.1/", 17) == 0;
}

u32 Hrx2_Tz__RemoteLocationsRead(HriKx_v* ctx) {
  char flag[8];
  // Settings that cannot be read give the built-in locations only: plain http
  // stays refused, and each location is the default (the "READ_FAILED" line
  // says why).
  bool loopback_http =
      Hrz4_Bu__Setting("package_location_loopback_http", "0", flag, sizeof flag, nullptr) == HRZ4_SETTING_FOUND &&
      strcmp(flag, "1") == 0;
  u32 refused = 0;
  for (u32 i = 0; i < 4; ++i) {
    char key[32] = "package_location_1";
    key[17] = (char)('1' + i);
    char* slot = Hrx2_Tz__Locations[i];
    u32 n = 0;
    if (Hrz4_Bu__Setting(key, kDefaults[i], slot, kLocationRoom - 1, &n) == HRZ4_SETTING_FAILED) n = 0;
    if (n <= 1 || !Acceptable(slot, loopback_http)) {
      if (n > 1 && SyKi_l.MoDz) ORV_LOG(ctx, kRefused, "Setting %s refused: only https locations are used", key);
      if (n > 1) refused++;
      strcpy(slot, kDefaults[i]);
      n = (u32)strlen(slot) + 1;
    }
    // Base locations end in "/": the file name is appended to them.
    if (slot[n - 2] != '/') {
      slot[n - 1] = '/';
      slot[n] = 0;
    }
    TxKuKro__KuGwu__Va_vpkutf8[i] = slot;
  }
  Hrx2_Tz__LocationsRead = true;
  return refused;
}

// The first start-up package load reads the settings once; the order a
// successful download gives the locations lasts for the process.
void Hrx2_Tz__RemoteLocationsEnsure(HriKx_v* ctx) {
  if (!Hrx2_Tz__LocationsRead) Hrx2_Tz__RemoteLocationsRead(ctx);
}
