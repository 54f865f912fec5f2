#include "Hro0_Bri.h"

#include <math.h>

// Ten epsilons absolute, or two (float) / four (double) epsilons of the larger
// magnitude. The absolute test first, so tiny values of either sign match.
static inline bool NearF(f32 a, f32 b) {
  f32 d = fabsf(a - b);
  if (d <= 5.0f / 4194304.0f) return true;
  return d <= fmaxf(fabsf(a), fabsf(b)) * (1.0f / 4194304.0f);
}

static inline bool NearD(f64 a, f64 b) {
  f64 d = fabs(a - b);
  if (d <= 5.0 / 2251799813685248.0) return true;
  return d <= fmax(fabs(a), fabs(b)) * (1.0 / 2251799813685248.0);
}

i32 Zz2_KrzHe__bf_y(u32 a, u32 b) { return (u8)a == (u8)b; }
i32 Zz2_KrzHe__sf_y(u32 a, u32 b) { return (u16)a == (u16)b; }
i32 Zz2_KrzHe__wf_y(f32 a, f32 b) { return NearF(a, b); }
i32 Zz2_KrzHe__df_yes(f64 a, f64 b) { return NearD(a, b); }

i32 Zz2_KrzVx__bf_wi(u32 a, u32 b) { return (i32)(i8)a - (i32)(i8)b; }
i32 Zz2_KrzVx__sf_wi(u32 a, u32 b) { return (i32)(a & 0xFFFF) - (i32)(b & 0xFFFF); }

i32 Zz2_KrzVx__wf_wi(f32 a, f32 b) {
  if (NearF(a, b)) return 0;
  return a - b > 0.0f ? 1 : -1;
}

i32 Zz2_KrzVx__df_wi(f64 a, f64 b) {
  if (NearD(a, b)) return 0;
  return a - b > 0.0 ? 1 : -1;
}
