#include "Hro3_Di.h"

#include <math.h>
#include <xmmintrin.h>

f32 Calc_Noise__Smooth_wfn(i32 k) {
  u32 u = (u32)k;  // neighbours wrap like the hash
  return Hro3_Di_BroHu__ChyFa_wfn(k) * 0.5f +
         (Hro3_Di_BroHu__ChyFa_wfn((i32)(u - 1)) + Hro3_Di_BroHu__ChyFa_wfn((i32)(u + 1))) * 0.25f;
}

f32 Calc_Noise__Smooth_wfa(i32 k) { return (Calc_Noise__Smooth_wfn(k) + 1.0f) * 0.5f; }

// Truncation toward zero (not floor); out-of-range values give INT32_MIN.
f32 Calc_Noise__BreGwxVo_Smooth_wfn(f32 x) {
  i32 i = _mm_cvtt_ss2si(_mm_set_ss(x));
  f32 f = x - (f32)i;
  return (1.0f - f) * Calc_Noise__Smooth_wfn(i) + f * Calc_Noise__Smooth_wfn((i32)((u32)i + 1));
}

f32 Calc_Noise__Octave_wfn(u32 count, f32 x) {
  f32 sum = 0.0f, amplitude = 1.0f, xs = x;
  for (u64 k = 0; k <= count; ++k) {
    if (amplitude == 0.0f) {
      // Every further term is 0 x I(x 2^k): zero while x 2^k stays finite, and
      // NaN from the octave where the doubling overflows. Find that octave
      // instead of running up to four billion empty ones.
      while (k <= count && isfinite(xs) && xs != 0.0f) {
        xs *= 2.0f;
        ++k;
      }
      if (k <= count && !isfinite(xs)) sum += amplitude * Calc_Noise__BreGwxVo_Smooth_wfn(xs);
      break;
    }
    sum += amplitude * Calc_Noise__BreGwxVo_Smooth_wfn(xs);
    amplitude *= 0.5f;
    xs *= 2.0f;
  }
  return sum;
}
