/*
 * Sums octaves of lattice noise, scaling the coordinates by the lacunarity and shrinking or
 * growing a weight between octaves. The scalar sums end in Clamp1, while the derivative version
 * writes its four results unclamped. With no octaves the plain sums are 0.
 */
#include "Hro3_Di.h"

#include <math.h>

// About 1.5e-5, just above 2^-16: a weight or frequency that falls below it ends the loop early.
static constexpr f32 kSmallest = 65537.0f / 4294967296.0f;

// NaN fails both comparisons and passes through unchanged.
static inline f32 Clamp1(f32 s) { return s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s); }

void Calc_Fbm3__NrmVu_wf4(const Hro1_Zz__Vec3* point, f32* out, i32 octaves, f32 divisor, f32 lacunarity) {
  Hro1_Zz__Vec3 p = *point;
  f32 amplitude = 0.5f, dx = 0.0f, dy = 0.0f, total = 0.0f, step = 1.0f / divisor;
  for (i32 i = 0; i < octaves; ++i) {
    f32 n[4];
    Calc_Noise__NrmVu_wf4(&p, n);
    dx += n[0];
    dy += n[1];
    // The slopes already include this octave, so steep places are damped at once: amplitude 0.5,
    // value 0.8, dx 1 and dy 0 add 0.4 / 2 = 0.2.
    total += amplitude * n[3] / (1.0f + dx * dx + dy * dy);
    p.x *= lacunarity;
    p.y *= lacunarity;
    p.z *= lacunarity;
    amplitude *= step;
  }
  out[0] = dx;
  out[1] = dy;
  out[2] = dy;  // d/dz is not summed
  out[3] = total;
}

// From the sixth octave on only magnitudes are added.
f32 Calc_Fractal2_wfn(u32 octaves, f32 x, f32 y, f32 step, f32 lacunarity) {
  f32 k = 1.0f, sum = 0.0f;
  for (u32 i = 0; i < octaves; ++i) {
    f32 n = Calc_Noise__Gradient2_wfn(x, y);
    sum += (i < 5 ? n : fabsf(n)) / k;
    x *= lacunarity;
    y *= lacunarity;
    k *= step;
  }
  return Clamp1(sum);
}

f32 Calc_Fractal4_wfn(u32 octaves, f32 x, f32 y, f32 z, f32 w, f32 step, f32 lacunarity) {
  f32 k = 1.0f, sum = 0.0f;
  for (u32 i = 0; i < octaves; ++i) {
    f32 n = Calc_Noise__Gradient4_wfn(x, y, z, w);
    sum += (i < 5 ? n : fabsf(n)) / k;
    x *= lacunarity;
    y *= lacunarity;
    z *= lacunarity;
    w *= lacunarity;
    k *= step;
  }
  return Clamp1(sum);
}

f32 Calc_Fractal3_wfn(i32 octaves, f32 x, f32 y, f32 z, f32 divisor, f32 lacunarity) {
  f32 amplitude = 1.0f, sum = 0.0f;
  for (i32 i = 0; i < octaves; ++i) {
    sum += amplitude * Calc_Noise__Gradient3_wfn(x, y, z);
    amplitude = amplitude / divisor;
    x *= lacunarity;
    y *= lacunarity;
    z *= lacunarity;
    // With divisor 2 the amplitude reaches 2^-16 after the sixteenth octave and the loop stops
    // there, whatever larger count was asked for.
    if (amplitude < kSmallest) break;
  }
  return Clamp1(sum);
}

f32 Calc_Multifractal3_wfn(f32 x, f32 y, f32 z, f32 power, f32 lacunarity, f32 octaves, f32 offset) {
  f32 signal = offset - fabsf(Calc_Noise__Gradient3_wfn(x, y, z));
  f32 sum = signal * signal, frequency = 1.0f;
  // Below one (or NaN) runs no further octave; beyond 2^64 is endless anyway.
  u64 count = 0;
  if (octaves >= 1.0f) count = octaves >= 18446744073709551616.0f ? ~0ull : (u64)floorf(octaves);
  for (u64 i = 0; i < count; ++i) {
    x *= lacunarity;
    y *= lacunarity;
    z *= lacunarity;
    // The previous signal gates this octave: 5 gives weight 0.5, 10 or more gives 1, and a
    // negative signal gives 0.
    f32 weight = signal >= 10.0f ? 1.0f : fmaxf(0.1f * signal, 0.0f);
    f32 n = Calc_Noise__Gradient3_wfn(x, y, z);
    signal = weight * n * n;
    sum += signal * powf(frequency, power);
    frequency *= lacunarity;
    if (frequency < kSmallest) break;
  }
  return Clamp1(sum);
}
