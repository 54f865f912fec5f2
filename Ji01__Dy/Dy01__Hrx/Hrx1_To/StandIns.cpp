// Stand-ins for services later work builds; each logs "Fn STUB_ONLY = %s".
#include "Hrx1_To.h"
#include "Resolution.h"
#include "Hrz5_Ki.h"

// stand-in until the value-to-text converter lands: the raw fields.
void Sma__ToVy__Te(HriKx_v* ctx, u32 code, const Hre7_Me__TextView*, const ToVy* reference, const char* label) {
  if (!SyKi_l.MoDz) return;
  Sma__ToVy__VzVx(ctx, code, reference, label);
  ORV_STUB_ONLY(ctx);
}
