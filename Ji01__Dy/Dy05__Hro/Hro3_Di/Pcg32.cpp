/*
 * Advances the caller's two-word state and derives output from the word before each step.
 */
#include "Hro3_Di.h"

static constexpr u64 kPcgMultiplier = 0x5851F42D4C957F2Dull;

void Hro3_Di_PCG__YzChyYa_Cfg(u64* state, u64 seed, u64 sequence) {
  state[1] = sequence << 1 | 1;
  state[0] = (seed + state[1]) * kPcgMultiplier + state[1];
}

static inline u32 Output(u64 old) {
  u32 x = (u32)(((old >> 18) ^ old) >> 27);
  u32 r = (u32)(old >> 59);
  // Masking the left shift keeps r = 0 from shifting by 32.
  return x >> r | x << ((32 - r) & 31);
}

u32 Hro3_Di_PCG__ChyFa_wu(u64* state) {
  u64 old = state[0];
  state[0] = old * kPcgMultiplier + state[1];
  return Output(old);
}

u32 Hro3_Di_PCG__ChyFa__Rng_wu(u64* state, u32 bound) {
  u32 b = bound & 0xFFFF;
  if (b == 0) return 0;  // empty range
  // This is 2^32 mod b: for 6, rejecting draws below 4 leaves equally many per remainder.
  u32 threshold = (0u - b) % b;
  u64 s = state[0], inc = state[1];
  u32 r;
  do {
    r = Output(s);
    s = s * kPcgMultiplier + inc;
  } while (r < threshold);
  state[0] = s;
  return r % b;
}
