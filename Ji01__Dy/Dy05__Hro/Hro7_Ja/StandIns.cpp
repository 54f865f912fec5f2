#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"

// Text values and the signal record's own layout are not built yet.
void Hro7_Ja__PageName(HriKx_v* ctx, u8*, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

void Hro7_Ja__PackResult(HriKx_v* ctx, void*, u32, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

// The state flag word (bit 0x0004: pixels written) has no offset yet.
void Hro7_Ja__SignalPixelsWritten(HriKx_v* ctx, void*) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}
