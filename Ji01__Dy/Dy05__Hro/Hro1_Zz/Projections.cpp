/*
 * Fills orthographic and perspective projection matrices for row vectors, with the offsets in row
 * 3. Both builders clear the matrix and then set the nonzero entries.
 */
#include "Hro1_Zz.h"

static void Zero(Hro1_Zz__Matrix4* m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m->m[i][j] = 0.0f;
}

void Hro1_Zz__Do09__TaVe__MzNu__Ortho(Hro1_Zz__Matrix4* out, f32 p0, f32 p1, f32 p2, f32 p3, f32 p4, f32 p5) {
  Zero(out);
  // The differences are divisors, so p0 and p3, p1 and p4, p2 and p5 must differ.
  out->m[0][0] = 2.0f / (p3 - p0);
  out->m[1][1] = 2.0f / (p4 - p1);
  out->m[2][2] = 2.0f / (p5 - p2);
  out->m[3][0] = (p3 + p0) / (p3 - p0);
  out->m[3][1] = (p4 + p1) / (p4 - p1);
  out->m[3][2] = (p5 + p2) / (p2 - p5);
  out->m[3][3] = 1.0f;
}

void Hro1_Zz__Do09__TaVe__MzNu__Frustum(Hro1_Zz__Matrix4* out, const f32* camera, const u32* size, f32 k) {
  Zero(out);
  out->m[2][3] = 1.0f;
  // Without a size, camera is not read and k is itself the scale.
  if (!size) {
    out->m[0][0] = out->m[1][1] = k;
    out->m[2][2] = 0.990099f;
    out->m[3][2] = 0.990099f;
    out->m[3][3] = 1.0f;
    return;
  }
  f32 f = camera[3], n = camera[8];
  f32 e = k * 1.4142135f * n;
  f32 hw = e * camera[6], hh = e * camera[7];
  if (size[1] != 0) {
    f32 r = (f32)size[0] / (f32)size[1];
    // The longer side is widened: 200x100 doubles hw, 100x200 doubles hh.
    if (r >= 1.0f)
      hw *= r;
    else
      hh /= r;
  }
  out->m[0][0] = 2.0f * n / (2.0f * hw);
  out->m[1][1] = 2.0f * n / (2.0f * hh);
  // Depth after the divide by w runs from 0 at z = n to 1 at z = f.
  out->m[2][2] = f / (f - n);
  out->m[3][2] = -n * f / (f - n);
}
