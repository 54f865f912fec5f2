/*
 * Steps caller-owned generator state in place and returns the new value, as an integer or as a
 * float built from its bits.
 */
#include "Hro3_Di.h"

#include <string.h>

u32 Hro3_Di_LCG__ChyFa_wu(u32* state) { return *state *= 16807u; }

u64 Hro3_Di_LCG__ChyFa_du(u64* state) {
  u32 lo = (u32)*state * 16807u, hi = (u32)(*state >> 32) * 16807u;
  return *state = (u64)hi << 32 | lo;
}

static inline f32 FloatBits(u32 bits) {
  f32 f;
  memcpy(&f, &bits, 4);
  return f;
}

f32 Hro3_Di_LCG__ChyFa_wfa(u32* state) { return FloatBits(Hro3_Di_LCG__ChyFa_wu(state) >> 9 | 0x3F800000u) - 1.0f; }

// The exponent bits give [2, 4); subtracting 2.5 and doubling gives [-1, 3).
f32 Hro3_Di_LCG__ChyFa_wfn(u32* state) {
  return (FloatBits(Hro3_Di_LCG__ChyFa_wu(state) >> 9 | 0x40000000u) - 2.5f) * 2.0f;
}

u32 Hro3_Di_LCG__YzChyYa(u32* state) {
  u32 s = *state * 2147001325u + 715136305u;
  s = (s << 16 | s >> 16) ^ 0x31415926u;
  return *state = s;
}
