// The host probe fills what the launch knows of this machine: the OS version
// (from the system-value query, a placeholder here), the host name and the
// host identifier whose 64 hex digits name this host's package files.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "LaunchTexts.h"

namespace {
constexpr u32 kHostBoxes = 0x400013;
constexpr u32 kQueryRoom = 2048;
}  // namespace

u32 Hrz4_Bu__Ty__Fo_wu(const char* key, char* out, u32 size, const char* fallback) {
  if (SyKi_l.MoDz) ORV_PRINT("\nFn STUB_ONLY = %s", "Hrz4_Bu__Ty__Fo_wu");
  (void)key;
  // The default text stands for an unknown key: the version text reads "0000".
  if (!out || !size || !fallback) return 0;
  return Utf8_ChyNy__Fo_wu(out, size, fallback);
}

void Hrz4_Bu__VzChy(HriKx_v* ctx, Hrz4_Bu__Yz_t* host) {
  const Hrx7_Trz__SuSpe_t* editor = (const Hrx7_Trz__SuSpe_t*)Hrx0_Ta__Editor_p(ctx);
  JxKo__Ti_t* table = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, kHostBoxes, 3);
  if (!table) return;
  if (table->ItemType && table->JxKz_KuTi.Fo && host && editor) {
    const u64 texts = editor->TextCollection & 0xFFFFFFFF00000000ull;
    // Zeroed whole: its first bytes become the host id, and the id names the
    // user's store files, so no byte of it may come from the stack.
    char query[kQueryRoom] = {};
    Hrz4_Bu__Ty__Fo_wu("kern.osversion", query, sizeof query, "0000");
    const u32 v = (u32)strtoul(query, nullptr, 16);
    host->OsMajor = (u16)(v >> 16);
    host->OsMinor = (u16)(v >> 8);
    host->OsPatch = v & 0xFF;
    host->OsVersionText = texts | 0xFFFFFFFFu;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &host->OsVersionText, query, kQueryRoom);
    host->OsVersionText2 = texts | 0xFFFFFFFFu;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &host->OsVersionText2, query, kQueryRoom);
    memcpy(host->HostId, query, sizeof host->HostId);
    char name[128] = {};
    gethostname(name, sizeof name - 1);
    host->HostName = texts | 0xFFFFFFFFu;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &host->HostName, name, sizeof name);
    memset(host->HostId + 16, 0, 16);
    const u32 id = (u32)gethostid();
    memcpy(host->HostId + 16, &id, 4);
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D1);
}
