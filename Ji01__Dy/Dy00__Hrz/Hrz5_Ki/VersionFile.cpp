#include "Hrz5_Ki.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"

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
  // A folder too deep for the name beside it gets no file, and a line: a cut
  // path would write the record under another name.
  char path[sizeof Hra6_Ku__InTheWay::Path];
  if (!Hra6_Ku__PathFormat(ctx, 47, path, sizeof path, "%s%s", branded, "MoDz.000.dm")) return 1;
  // The LAUNCH write's own replace, here for the path it failed at: the
  // start goes on without the file, and the failure is said, not hidden.
  Hra6_Ku__InTheWay way;
  if (Hra6_Ku__FileWriteNoted(ctx, path, SyKi_l.VersionRecord, sizeof SyKi_l.VersionRecord, 0666, &way) !=
      HRA6_STEP_NONE)
    Hre5_Kwy__WriteFailed(ctx, 47, way.Path, way.Error);
  return 1;
}
