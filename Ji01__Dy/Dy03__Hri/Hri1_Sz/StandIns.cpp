// Stand-ins for what later work builds; each logs "Fn STUB_ONLY = %s".
// Delete an entry when its owner lands.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

#include <string.h>

// stand-in until the typed-value-to-text converter lands
u32 Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                     const ToVy* reference, Hre7_Me__DecoderState* state) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", __func__);
  if (out && room) out[0] = 0;
  return 0;
}
