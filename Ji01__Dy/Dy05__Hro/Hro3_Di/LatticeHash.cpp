#include "Hro3_Di.h"

// The classic integer value-noise hash, in wrapping 32-bit arithmetic.
static inline u32 Hash(u32 x) {
  x ^= x << 13;
  return (x * (x * x * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
}

f32 Hro3_Di_BroHu__ChyFa_wfn(i32 x) { return 1.0f - (f32)Hash((u32)x) * (1.0f / 1073741824.0f); }
f32 Hro3_Di_BroHu__ChyFa_wfa(i32 x) { return (2.0f - (f32)Hash((u32)x) * (1.0f / 1073741824.0f)) * 0.5f; }
