#include "Hrz5_Ki.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"

#include <errno.h>

// Written at every start so that tools can tell which build last ran here.
static constexpr u32 kVersionRecord[8] = {0x0001AA55u, 0, 0x4481u, 0, 1, 1, 1, 1};
static_assert(sizeof kVersionRecord == 32);
static_assert(sizeof(SyKi__Record::VersionRecord) == 32);

u32 Hrz5_Ki__VersionFileExport(HriKx_v* ctx) {
  ORV_LOG(ctx, 43, "LAUNCH Gate: v4.18_r1 2025 Mar 12 01:23:46AM EDT Tressimor");
  for (u32 i = 0; i < 8; ++i) SyKi_l.VersionRecord[i] = kVersionRecord[i];
  const char* branded = SyKi_l.Paths[SYKI_PATH_BRANDED];
  ORV_LOG(ctx, 43, "LAUNCH Exporting Version File: MoDz.000.dm @ %s", branded ? branded : "");
  // The words go out as they lie in memory: the file is little-endian on x86-64.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  if (!branded) return 1;
  errno = 0;
  if (SyKi_l.MoDz->FileWrite(ctx, branded, "MoDz.000.dm", SyKi_l.VersionRecord, sizeof SyKi_l.VersionRecord) !=
      ORV_OK) {
    // The start goes on without it; the failure is said, not hidden.
    int error = errno;
    char path[32768];
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", branded, "MoDz.000.dm");
    Hre5_Kwy__WriteFailed(ctx, 47, path, error);
  }
  return 1;
}
