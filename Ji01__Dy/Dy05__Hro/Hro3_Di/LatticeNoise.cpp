/*
 * Blends hashed values from the corners of the unit cell that holds the point. Cell splits each
 * coordinate into a lattice number and a fraction, the Index functions fold the lattice numbers
 * into one masked index, and Value hashes it. The fractions, faded in all but the 2-D version,
 * then weight the corners.
 */
#include "Hro3_Di.h"

#include <math.h>
#include <xmmintrin.h>

// The mask has ten set bits with gaps between them, so it is not a power-of-two wrap and yields at
// most 1024 different indices.
static constexpr u32 kMask = 0x00416559u;

static inline f32 Value(u32 index) { return Hro3_Di_BroHu__ChyFa_wfn((i32)index); }

// Lattice coordinate floor(c) as a 32-bit integer (INT32_MIN when out of
// range) and the fraction c - floor(c).
static inline u32 Cell(f32 c, f32* f) {
  // Flooring before the conversion keeps negative coordinates in the right cell: -0.25 gives cell
  // -1 and fraction 0.75, where truncation alone would give cell 0 and -0.25.
  f32 fl = floorf(c);
  *f = c - fl;
  return (u32)_mm_cvtt_ss2si(_mm_set_ss(fl));
}

// The inner mask changes the result, so it can't be folded into the outer one: Index2(1, 7) is (1
// + 1) & kMask = 0, while masking only the sum 8 would give 8.
static inline u32 Index2(u32 x, u32 y) { return (x + (y & kMask)) & kMask; }
static inline u32 Index3(u32 x, u32 y, u32 z) { return (x + ((y + (z & kMask)) & kMask)) & kMask; }
static inline u32 Index4(u32 x, u32 y, u32 z, u32 w) {
  return (x + ((y + ((z + (w & kMask)) & kMask)) & kMask)) & kMask;
}

// The slope is 0 at both ends, so neighbouring cells join without a crease; 0.25 becomes 0.15625.
static inline f32 Smoothstep(f32 f) { return (3.0f - 2.0f * f) * f * f; }
static inline f32 Quintic(f32 f) { return ((6.0f * f - 15.0f) * f + 10.0f) * f * f * f; }
static inline f32 QuinticSlope(f32 f) { return 30.0f * f * f * (f - 1.0f) * (f - 1.0f); }
static inline f32 Lerp(f32 a, f32 b, f32 t) { return a + t * (b - a); }

f32 Calc_Noise__Gradient2_wfn(f32 x, f32 y) {
  f32 fx, fy;
  u32 X = Cell(x, &fx), Y = Cell(y, &fy);
  f32 a = Value(Index2(X, Y)), b = Value(Index2(X + 1, Y));
  f32 c = Value(Index2(X, Y + 1)), d = Value(Index2(X + 1, Y + 1));
  // Expanded bilinear form on the raw fractions; at fx = fy = 1 everything cancels except d.
  return a + fx * (b - a) + fy * (c - a) + fx * fy * (d - c - b + a);
}

f32 Calc_Noise__Gradient3_wfn(f32 x, f32 y, f32 z) {
  f32 fx, fy, fz;
  u32 X = Cell(x, &fx), Y = Cell(y, &fy), Z = Cell(z, &fz);
  f32 sx = Smoothstep(fx), sy = Smoothstep(fy), sz = Smoothstep(fz);
  f32 layer[2];
  // k selects the Z and Z + 1 planes, each reduced to one value before the final blend along z.
  for (u32 k = 0; k < 2; ++k) {
    f32 r0 = Lerp(Value(Index3(X, Y, Z + k)), Value(Index3(X + 1, Y, Z + k)), sx);
    f32 r1 = Lerp(Value(Index3(X, Y + 1, Z + k)), Value(Index3(X + 1, Y + 1, Z + k)), sx);
    layer[k] = Lerp(r0, r1, sy);
  }
  return Lerp(layer[0], layer[1], sz);
}

f32 Calc_Noise__Gradient4_wfn(f32 x, f32 y, f32 z, f32 w) {
  f32 fx, fy, fz, fw;
  u32 X = Cell(x, &fx), Y = Cell(y, &fy), Z = Cell(z, &fz), W = Cell(w, &fw);
  f32 sx = Smoothstep(fx), sy = Smoothstep(fy), sz = Smoothstep(fz), sw = Smoothstep(fw);
  f32 cube[2];
  for (u32 m = 0; m < 2; ++m) {
    f32 layer[2];
    for (u32 k = 0; k < 2; ++k) {
      f32 r0 = Lerp(Value(Index4(X, Y, Z + k, W + m)), Value(Index4(X + 1, Y, Z + k, W + m)), sx);
      f32 r1 = Lerp(Value(Index4(X, Y + 1, Z + k, W + m)), Value(Index4(X + 1, Y + 1, Z + k, W + m)), sx);
      layer[k] = Lerp(r0, r1, sy);
    }
    cube[m] = Lerp(layer[0], layer[1], sz);
  }
  return Lerp(cube[0], cube[1], sw);
}

// The trilinear polynomial in the quintic weights u, v, w, and its partial
// derivatives through q'(f).
void Calc_Noise__NrmVu_wf4(const Hro1_Zz__Vec3* point, f32* out) {
  f32 fx, fy, fz;
  u32 X = Cell(point->x, &fx), Y = Cell(point->y, &fy), Z = Cell(point->z, &fz);
  f32 u = Quintic(fx), v = Quintic(fy), w = Quintic(fz);
  f32 du = QuinticSlope(fx), dv = QuinticSlope(fy), dw = QuinticSlope(fz);
  f32 a = Value(Index3(X, Y, Z)), b = Value(Index3(X + 1, Y, Z));
  f32 c = Value(Index3(X, Y + 1, Z)), d = Value(Index3(X + 1, Y + 1, Z));
  f32 e = Value(Index3(X, Y, Z + 1)), f = Value(Index3(X + 1, Y, Z + 1));
  f32 g = Value(Index3(X, Y + 1, Z + 1)), h = Value(Index3(X + 1, Y + 1, Z + 1));
  // Coefficients of the polynomial: k1 to k3 belong to single weights, k4 to k6 to pairs and k7 to
  // all three. With u = v = w = 1 they add up to corner h.
  f32 k1 = b - a, k2 = c - a, k3 = e - a;
  f32 k4 = a - b - c + d, k5 = a - c - e + g, k6 = a - b - e + f;
  f32 k7 = -a + b + c - d + e - f - g + h;
  out[0] = du * (k1 + k4 * v + k6 * w + k7 * v * w);
  out[1] = dv * (k2 + k5 * w + k4 * u + k7 * w * u);
  out[2] = dw * (k3 + k6 * u + k5 * v + k7 * u * v);
  out[3] = a + k1 * u + k2 * v + k3 * w + k4 * u * v + k5 * v * w + k6 * w * u + k7 * u * v * w;
}
