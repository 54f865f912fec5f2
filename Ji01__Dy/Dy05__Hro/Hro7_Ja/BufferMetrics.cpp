#include <math.h>

#include "Hro7_Ja.h"

// Unfinished metrics: only the degenerate answers exist so far.
f64 Calc_BUF__SNR_df(const void*, const void*, i32 a, i32 b) {
  if ((i32)((u32)a * (u32)b) != 0) return 0.0;
  return 10.0 * log10(NAN);
}

f32 Calc_BUF__Img_Vi_wf(void) { return 0.0f; }
