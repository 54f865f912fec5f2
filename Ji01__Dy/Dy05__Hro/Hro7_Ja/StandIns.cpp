#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"

// The signal record's page count and first page index have no offsets yet.
void Hro7_Ja__PackResult(HriKx_v* ctx, void*, u32, u32) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}

// The packed frame counts (X, Y, Z, W in 16 bits each) have no offset yet.
void Hro7_Ja__SignalFrameCounts(HriKx_v* ctx, void*, u64) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
}
