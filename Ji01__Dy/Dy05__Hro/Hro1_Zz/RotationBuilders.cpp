#include "Hro1_Zz.h"

#include <emmintrin.h>
#include <math.h>

static constexpr f32 kTurn = 6.2831855f;

static constexpr f32 kCubeFaces[6][3][3] = {
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},   // +X
    {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},   // -X
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // +Y
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // -Y
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // +Z
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // -Z
};

// Writes a 3x3 rotation into rows 0 to 2 with a zero fourth column, zero
// translation and 1 in the corner.
static void Affine(Hro1_Zz__Matrix4* out, const f32 r[3][3]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out->m[i][j] = r[i][j];
    out->m[i][3] = 0.0f;
  }
  out->m[3][0] = out->m[3][1] = out->m[3][2] = 0.0f;
  out->m[3][3] = 1.0f;
}

void Hro1_Zz__Do09__TaVe__ChyGoVeRz(Hro1_Zz__Matrix4* out, u32 face) {
  if (face < 6) Affine(out, kCubeFaces[face]);
}

static void Euler(f32 r[3][3], Hro1_Zz__Vec2 xy, f32 z) {
  f32 sx, cx, sy, cy, sz, cz;
  sincosf(xy.x * kTurn, &sx, &cx);
  sincosf(xy.y * kTurn, &sy, &cy);
  sincosf(z * kTurn, &sz, &cz);
  r[0][0] = cy * cz + sx * sy * sz;
  r[0][1] = cx * sz;
  r[0][2] = sx * cy * sz - sy * cz;
  r[1][0] = sx * sy * cz - cy * sz;
  r[1][1] = cx * cz;
  r[1][2] = sy * sz + sx * cy * cz;
  r[2][0] = sy * cx;
  r[2][1] = -sx;
  r[2][2] = cx * cy;
}

void Hro1_Zz__Do09__TaVe__ChyGo__EULER(Hro1_Zz__Matrix4* out, Hro1_Zz__Vec2 xy, f32 z) {
  f32 r[3][3];
  Euler(r, xy, z);
  Affine(out, r);
}

void Hro1_Zz__Do09__TaVe__ChyGo__Zx_EULER(Hro1_Zz__Matrix4* out, Hro1_Zz__Vec2 xy, f32 z) {
  f32 r[3][3], t[3][3];
  Euler(r, xy, z);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[j][i] = r[i][j];
  Affine(out, t);
}

// Row 0 = (1 - 2(y^2 + z^2), 2(xy + zw), 2(xz - yw)), row 1 = (2(xy - zw),
// 1 - 2(x^2 + z^2), 2(yz + xw)), row 2 = (2(xz + yw), 2(yz - xw), 1 - 2(x^2 + y^2)),
// four lanes at a time; doubling is exact, so 2a + 2b is 2(a + b) bit for bit.
void Hro1_Zz__Do09__TaVe__ChyGo__QUATRN(Hro1_Zz__Matrix4* out, const Hro1_Zz__Quat* q) {
  __m128 v = _mm_loadu_ps(&q->x);
  __m128 v2 = _mm_add_ps(v, v);
  __m128 sq = _mm_mul_ps(v, v2);                                            // 2xx 2yy 2zz 2ww
  __m128 d = _mm_add_ps(_mm_shuffle_ps(sq, sq, _MM_SHUFFLE(3, 0, 0, 1)),    // 2yy 2xx 2xx
                        _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(3, 1, 2, 2)));   // 2zz 2zz 2yy
  d = _mm_sub_ps(_mm_set1_ps(1.0f), d);
  __m128 p = _mm_mul_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 0, 0)),      // x x y
                        _mm_shuffle_ps(v2, v2, _MM_SHUFFLE(3, 2, 1, 2)));   // 2z 2y 2z
  __m128 s = _mm_mul_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1)),      // y z x
                        _mm_shuffle_ps(v2, v2, _MM_SHUFFLE(3, 3, 3, 3)));   // 2w
  __m128 plus = _mm_add_ps(p, s);   // 2(xz + yw) 2(xy + zw) 2(yz + xw)
  __m128 minus = _mm_sub_ps(p, s);  // 2(xz - yw) 2(xy - zw) 2(yz - xw)
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  __m128 a = _mm_shuffle_ps(d, plus, _MM_SHUFFLE(1, 1, 0, 0));
  __m128 b = _mm_shuffle_ps(minus, d, _MM_SHUFFLE(1, 1, 1, 1));
  __m128 c = _mm_shuffle_ps(plus, minus, _MM_SHUFFLE(2, 2, 0, 0));
  _mm_store_ps(out->m[0], _mm_and_ps(_mm_shuffle_ps(a, minus, _MM_SHUFFLE(0, 0, 2, 0)), xyz));
  _mm_store_ps(out->m[1], _mm_and_ps(_mm_shuffle_ps(b, plus, _MM_SHUFFLE(2, 2, 2, 0)), xyz));
  _mm_store_ps(out->m[2], _mm_and_ps(_mm_shuffle_ps(c, d, _MM_SHUFFLE(2, 2, 2, 0)), xyz));
  _mm_store_ps(out->m[3], _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f));
}
