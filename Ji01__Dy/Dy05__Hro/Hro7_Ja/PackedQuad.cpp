/*
 * Packs a textured rectangle into four vertices of 16-bit coordinates, with optional shear and
 * quarter-turned texture, and reads such quads back. The clipping variant trims corners and
 * texture as floats, then calls the plain packer, so both write the same order: p0.y right, p0.y
 * left, p1.y right, p1.y left. The unpacker relies on that order.
 */
#include "Hro7_Ja.h"

#include <xmmintrin.h>

// Truncation toward zero with the processor's answer (INT32_MIN) out of range.
static inline i32 Trunc(f32 v) { return _mm_cvtt_ss2si(_mm_set_ss(v)); }

// 0 -> -32768, 0.5 -> 0, 1 -> 32767.
static inline i16 Position(f32 p) {
  f32 c = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  // The half step taken off here is added back by the unpacker, so 0 and 1 return exactly.
  return (i16)Trunc((c * 2.0f - 1.0f) * 32767.504f - 0.5f);
}

// Fractions are dropped and only 16 bits kept: 12.9 stores 12, 65536 stores 0.
static inline u16 Texel(f32 t) { return (u16)Trunc(t); }

void Hro7_Ja__GoHeSte__ChyNu_GwzBry__COMP(Hro7_Ja__PackedQuad* quad, i32 rotated, Hro1_Zz__Vec2 p0,
                                          Hro1_Zz__Vec2 p1, Hro1_Zz__Vec2 t0, Hro1_Zz__Vec2 t1, Hro1_Zz__Vec2 scale,
                                          f32 shear) {
  f32 sx0 = scale.x * p0.x, sx1 = scale.x * p1.x;
  i16 left = Position(sx0), right = Position(sx1);
  i16 top = Position(scale.y * p0.y), bottom = Position(scale.y * p1.y);
  f32 sign = sx1 > sx0 ? 1.0f : -1.0f;
  // Positions span 65535 steps but shear is scaled by half that, so each sheared corner moves by
  // half the shear: scale.x 1/1024 and shear 4 give s = 127, about two units. Zero shear gives 0.
  i16 s = (i16)Trunc(sign * shear * (scale.x * 32767.504f) - 0.5f);
  u16 s0 = Texel(t0.x), v0 = Texel(t0.y), s1 = Texel(t1.x), v1 = Texel(t1.y);
  Hro7_Ja__QuadVertex* q = quad->Vertex;
  q[0].X = (i16)(right - s);
  q[0].Y = top;
  q[1].X = left;
  q[1].Y = top;
  q[2].X = right;
  q[2].Y = bottom;
  q[3].X = (i16)(left + s);
  q[3].Y = bottom;
  if (rotated) {
    q[0].U = (u16)~v0, q[0].V = s1;
    q[1].U = (u16)~v0, q[1].V = s0;
    q[2].U = (u16)~v1, q[2].V = s1;
    q[3].U = (u16)~v1, q[3].V = s0;
  } else {
    q[0].U = s1, q[0].V = v0;
    q[1].U = s0, q[1].V = v0;
    q[2].U = s1, q[2].V = v1;
    q[3].U = s0, q[3].V = v1;
  }
}

void Hro7_Ja__GoHeSte__ChyBra__ChyNu_GwzBry__COMP(Hro7_Ja__PackedQuad* quad, i32 rotated, Hro1_Zz__Vec2 p0,
                                                  Hro1_Zz__Vec2 p1, Hro1_Zz__Vec2 t0, Hro1_Zz__Vec2 t1,
                                                  Hro1_Zz__Vec2 clip_min, Hro1_Zz__Vec2 clip_max,
                                                  Hro1_Zz__Vec2 scale, f32 shear) {
  f32 x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
  f32 cx0 = clip_min.x, cy0 = clip_min.y, cx1 = clip_max.x, cy1 = clip_max.y;
  // Wholly outside: collapse onto the nearest clip edge, texture unchanged.
  if (x0 >= cx1) {
    x0 = x1 = cx1;
    if (y0 >= cy1)
      y0 = y1 = cy1;
    else if (y1 <= cy0)
      y0 = y1 = cy0;
  } else if (y0 >= cy1) {
    if (x1 <= cx0) x0 = x1 = cx0;
    y0 = y1 = cy1;
  } else if (x1 <= cx0) {
    x0 = x1 = cx0;
    if (y1 <= cy0) y0 = y1 = cy0;
  } else if (y1 <= cy0) {
    y0 = y1 = cy0;
  } else {
    // Overlapping: move each crossing edge to the clip and the texture with it.
    f32 dx = x1 - x0 + 1.0f, dy = y1 - y0 + 1.0f;
    f32 fx = dx != 0.0f ? 1.0f / dx : 0.0f, fy = dy != 0.0f ? 1.0f / dy : 0.0f;
    if (x0 < cx0) {
      // Edges are inclusive, hence the + 1 in dx: x 10..19 with texels 100..109, clipped at 15,
      // gives 100 + 5 * 9 / 10 = 104.5.
      t0.x = t0.x + (cx0 - x0) * (t1.x - t0.x) * fx;
      x0 = cx0;
    }
    if (y0 < cy0) {
      t0.y = t0.y + (cy0 - y0) * (t1.y - t0.y) * fy;
      y0 = cy0;
    }
    if (x1 > cx1) {
      // Measured from the already trimmed x0 and t0, so the left clip must come first: cutting the
      // same quad at 17 gives 109 - 2 * 4.5 / 5 = 107.2.
      f32 d = x1 - x0 + 1.0f;
      t1.x = t1.x + (d != 0.0f ? (cx1 - x1) * (t1.x - t0.x) / d : 0.0f);
      x1 = cx1;
    }
    if (y1 > cy1) {
      f32 d = y1 - y0 + 1.0f;
      t1.y = t1.y + (d != 0.0f ? (cy1 - y1) * (t1.y - t0.y) / d : 0.0f);
      y1 = cy1;
    }
  }
  Hro7_Ja__GoHeSte__ChyNu_GwzBry__COMP(quad, rotated, {x0, y0}, {x1, y1}, t0, t1, scale, shear);
}

void Hro7_Ja__GwzBry__COMP__ChyNu_GoHeSte(f32* positions, f32* texture, i32* rotated, const Hro7_Ja__PackedQuad* quad,
                                          Hro1_Zz__Vec2 scale) {
  const Hro7_Ja__QuadVertex* q = quad->Vertex;
  auto unit = [](i16 n) { return ((f32)n + 0.5f) / 65535.0f + 0.5f; };
  // Shear leaves corners 1 and 2 alone, so they hold the true rectangle. To return the original
  // units, scale must be the reciprocal of the packing scale.
  positions[0] = unit(q[1].X) * scale.x;
  positions[1] = unit(q[1].Y) * scale.y;
  positions[2] = unit(q[2].X) * scale.x;
  positions[3] = unit(q[2].Y) * scale.y;
  if (q[0].V < q[1].V) {
    texture[0] = q[0].V;
    texture[1] = (f32)(65535 - q[0].U);
    texture[2] = q[3].V;
    texture[3] = (f32)(65535 - q[3].U);
    *rotated = 1;
  } else {
    // An upright quad holds v0 in both q[0].V and q[1].V, so the strict comparison fails.
    texture[0] = q[1].U;
    texture[1] = q[1].V;
    texture[2] = q[2].U;
    texture[3] = q[2].V;
    *rotated = 0;
  }
}
