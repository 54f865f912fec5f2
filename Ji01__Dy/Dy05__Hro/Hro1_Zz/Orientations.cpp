/*
 * Builds orientations whose rows 0, 1 and 2 are the side, up and forward axes, from two points, an
 * up vector or existing rows. Forward is settled first, side is up x forward, and up is then
 * recomputed as forward x side, which makes the three perpendicular.
 */
#include "Hro1_Zz.h"

#include <math.h>

typedef Hro1_Zz__Vec3 V3;

static inline V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
static inline f32 Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
static inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
static inline V3 Row(const Hro1_Zz__Matrix4* m, int i) { return {m->m[i][0], m->m[i][1], m->m[i][2]}; }
static inline void SetRow(Hro1_Zz__Matrix4* m, int i, V3 v) {
  m->m[i][0] = v.x;
  m->m[i][1] = v.y;
  m->m[i][2] = v.z;
}

static constexpr f32 kTiny = 1.1920929e-7f;  // 2^-23
static inline bool NearZero(V3 v) {
  return v.x >= -kTiny && v.x <= kTiny && v.y >= -kTiny && v.y <= kTiny && v.z >= -kTiny && v.z <= kTiny;
}

// 1/sqrt(s), refined by one Newton step. The start is the correctly rounded
// quotient, not the rsqrt estimate: the estimate's bits differ between CPU
// models, and a stored orientation must not depend on which CPU built it.
static inline V3 Normalise(V3 v) {
  // v must not be zero: s = 0 makes y infinite and the result NaN.
  f32 s = Dot(v, v);
  f32 y = 1.0f / sqrtf(s);
  y = y * (3.0f - s * y * y) * 0.5f;
  return {v.x * y, v.y * y, v.z * y};
}

// up x Z, retried with up nudged by 0.1 per component when up lies along Z.
static inline V3 Side(V3 up, V3 z) {
  V3 x = Cross(up, z);
  // With up and z both (0, 0, 1) the nudged up is (0.1, 0.1, 1.1) and x becomes (0.1, -0.1, 0). An
  // up along (1, 1, 1) can stay parallel after the nudge, so callers test x again.
  if (NearZero(x)) x = Cross(V3{up.x + 0.1f, up.y + 0.1f, up.z + 0.1f}, z);
  return x;
}

static void Identity(Hro1_Zz__Matrix4* m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m->m[i][j] = i == j ? 1.0f : 0.0f;
}

void Hro1_Zz__Do09__TaVe__RzChyGz(Hro1_Zz__Vec3* out, const Hro1_Zz__Vec3* a, const Hro1_Zz__Vec3* b) {
  V3 d = Sub(*b, *a);
  V3 n{0.0f, 0.0f, 1.0f};
  if (Dot(d, d) > 0.0f) {
    V3 u = Normalise(d);
    if (u.x != 0.0f || u.y != 0.0f || u.z != 0.0f) n = u;
  }
  *out = n;
}

void Hro1_Zz__Do09__TaVe__RzChyGa(Hro1_Zz__Matrix4* m, const Hro1_Zz__Vec3* up) {
  V3 z = Row(m, 2);
  V3 x = Side(*up, z);
  // Falling back resets the whole matrix, row 3 included; on success row 2, row 3 and column 3
  // stay as they were.
  if (NearZero(z) || NearZero(x)) return Identity(m);
  x = Normalise(x);
  V3 y = Cross(z, x);
  if (NearZero(y)) return Identity(m);
  SetRow(m, 0, x);
  SetRow(m, 1, Normalise(y));
}

void Hro1_Zz__Do09__TaVe__RzChyGzGa(Hro1_Zz__Matrix4* out, const Hro1_Zz__Vec3* eye, const Hro1_Zz__Vec3* target,
                                    const Hro1_Zz__Vec3* up) {
  // Written first so that the early returns below leave an identity. Row 3 stays zero: eye sets
  // only the direction, not a translation.
  Identity(out);
  V3 d = Sub(*target, *eye);
  V3 z{0.0f, 0.0f, 1.0f};
  if (Dot(d, d) > 0.0f) {
    V3 n = Normalise(d);
    if (n.x != 0.0f || n.y != 0.0f || n.z != 0.0f) z = n;
  }
  V3 x = Side(*up, z);
  if (NearZero(z) || NearZero(x)) return;
  x = Normalise(x);
  V3 y = Cross(z, x);
  if (NearZero(y)) return;
  SetRow(out, 0, x);
  SetRow(out, 1, Normalise(y));
  SetRow(out, 2, z);
}

void Hro1_Zz__Do09__TaVe__RzChy(Hro1_Zz__Matrix4* m) {
  // Row 2 keeps its direction and row 1 is bent to fit it, so rows 1 and 2 must be nonzero and not
  // parallel.
  V3 z = Normalise(Row(m, 2));
  V3 x = Normalise(Cross(Row(m, 1), z));
  V3 y = Normalise(Cross(z, x));
  SetRow(m, 0, x);
  SetRow(m, 1, y);
  SetRow(m, 2, z);
}
