// The frame-time governor: a quality level that falls when frames come slower
// than the target period and rises when they come faster, with a gain that
// shrinks while the smoothed time stays in the band. All arithmetic is in
// double and truncates where the stored fields are integers.
#include <math.h>
#include <string.h>

#include "Hro0_Bri.h"

namespace {
constexpr f64 kSecond = 100000.0;  // 10-microsecond units
constexpr f64 kSlowestRate = 24.0;
constexpr u16 kLongest = 4166;     // 24 frames a second
constexpr f64 kLevelOne = 65535.0;
}  // namespace

// A rate below 24 (or NaN) counts as 24: the effective rate must never fall
// below the slowest one, and a rate of 0 would divide by zero.
i32 HroVu__SzTy_Kwe__Refresh(HroVu__SzTy_Kwe__State* state, HroVu__SzTy_Kwe__Config* config, f32 rate) {
  const f64 R = rate >= kSlowestRate ? (f64)rate : kSlowestRate;
  const f64 r = kSlowestRate + (R - kSlowestRate) * config->Quality / kLevelOne;
  memset(state->Reserved, 0, sizeof state->Reserved);
  state->Target = (u16)fmin(trunc(kSecond / r), 65535.0);
  state->Shortest = (u16)fmin(trunc(kSecond / (R + 0.25)), 65535.0);
  state->Longest = kLongest;
  state->Gain = config->Gain;
  state->Band = config->Band;
  const i32 effective = (i32)fmin(trunc(r), 2147483647.0);
  config->Rate = (u8)effective;
  return effective;
}

void HroVu__SzTy_Kwe__Upd(HroVu__SzTy_Kwe__State* state, u32 frame_time) {
  if (state->Shortest > state->Longest) state->Shortest = state->Longest;
  const f64 shortest = state->Shortest, longest = state->Longest;
  u16 P = state->Target;
  if (P >= state->Longest) P = state->Longest;
  if (P < state->Shortest) P = state->Shortest;
  state->Target = P;

  const f64 m = trunc(state->Band / 1020.0 * P);
  f64 lo = P - floor(m / 2), hi = P + m;

  f64 s = trunc(state->Smoothed + ((f64)frame_time - state->Smoothed) * state->Gain / 1020.0);
  if (s >= 3 * longest)
    s = 3 * longest;
  else
    s = fmax(s, floor(shortest / 3));

  f64 q = state->Level / kLevelOne;
  const f64 w = 1.0 / (longest - shortest + 1);
  const bool in_band = lo <= s && s <= hi;
  f64 A, B;
  if (in_band) {
    state->OutOfBandCount = 0;
    if (state->InBandCount <= 9) ++state->InBandCount;
    A = (1.0 / 30) / (state->InBandCount + 2);
    B = A;
    lo = hi = P;
  } else {
    state->InBandCount = 0;
    if (state->OutOfBandCount <= 7) ++state->OutOfBandCount;
    A = (1.0 / 30) / (state->OutOfBandCount + 2);
    B = state->OutOfBandCount * A / 2;
  }

  const u16 level = state->Level, previous = state->PreviousLevel, earlier = state->EarlierLevel;
  if (s < lo) {
    const f64 G = previous < level ? B : (earlier < previous ? 0.2 : 0.5) * A;
    q = fmin(q + (lo - s) * w * G, 1.0);
  } else if (s > hi) {
    const f64 G = level < previous ? B : (previous < earlier ? 0.2 : 0.5) * A;
    q = fmax(q - (s - hi) * w * G, 1.0 / kLevelOne);
  }

  state->EarlierLevel = previous;
  state->PreviousLevel = level;
  u32 next = (u32)(q * kLevelOne);
  if (next == 0 && q > 0) next = 1;  // 1/65535 times 65535 may land just below 1
  state->Level = (u16)next;
  state->Smoothed = (u16)s;
  if (in_band) state->InBandLevel = state->Level;
}
