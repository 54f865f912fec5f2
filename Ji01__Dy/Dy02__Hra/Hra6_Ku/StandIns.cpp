// Stand-ins for services other modules build; each says so in the log.
#include "FileAccess.h"
#include "Hrz5_Ki.h"

// stand-in until text values land: every text reads as empty.
u32 Hre7_Me__Utf8_ChyDruVy__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView*, char* out, u32 size, u64) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", __func__);
  if (size) out[0] = 0;
  return 0;
}
