// Stand-ins for services later work builds; each says so in the log.
// Delete an entry when its owner lands.
#include <atomic>

#include "DumpSupport.h"

// stand-in until the HTML pages land
void Hre7_Me__DruDz__Ta_Cha(HriKx_v* ctx, FILE*, const Hre7_Me__TextView*, const ToVy*, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}
