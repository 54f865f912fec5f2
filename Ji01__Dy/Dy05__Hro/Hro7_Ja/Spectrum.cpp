#include "Hro7_Ja.h"

#include <math.h>

// Direct DFT of the summed sample pairs; the phasor is advanced by repeated
// rotation rather than recomputed per sample.
void Hro7_Ja_Freq_DFT(f32* out, const u16* samples, i32 bins, u32 count) {
  if (bins <= 0) return;
  f32 w = 6.2831855f / (f32)count;
  const f32 norm = 32769.0f / 1073741824.0f;  // 1/32767 as the float 0x8001 x 2^-30
  for (i32 b = 0; b < bins; ++b) {
    f32 cs = 1.0f, sn = 0.0f;
    if (b) sincosf((f32)b * w, &sn, &cs);
    f32 c = 1.0f, s = 0.0f, re = 0.0f, im = 0.0f;
    for (u32 k = 0; k < count; ++k) {
      f32 d = (f32)((u32)samples[2 * k] + samples[2 * k + 1]);
      re += d * c;
      im += d * s;
      f32 nc = c * cs - s * sn;
      s = c * sn + s * cs;
      c = nc;
    }
    out[b] = sqrtf(re * re + im * im) * norm;
  }
}
