/*
 * Supplies cubic spline bases and evaluates curves with them. Row r of a basis holds the weights
 * for u to the power 3 - r, and column j belongs to control point j. Bases come from the shared
 * table or are built from packed tension, continuity and bias words, and the evaluators then blend
 * four values with them.
 */
#include "Hro1_Zz.h"

// Writable on purpose: callers may tune a basis in place.
Hro1_Zz__Matrix4 Hro1_Zz__SplineBasis[5] = {
    {{{-0.5f, 1.5f, -1.5f, 0.5f}, {1.0f, -2.5f, 2.0f, -0.5f}, {-0.5f, 0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}}},
    {{{-1.0f / 6, 3.0f / 6, -3.0f / 6, 1.0f / 6},
      {3.0f / 6, -6.0f / 6, 3.0f / 6, 0.0f},
      {-3.0f / 6, 0.0f, 3.0f / 6, 0.0f},
      {1.0f / 6, 4.0f / 6, 1.0f / 6, 0.0f}}},
    {{{2, 1, 1, -2}, {-3, -2, -1, 3}, {0, 1, 0, 0}, {1, 0, 0, 0}}},
    {{{-1, 3, -3, 1}, {3, -6, 3, 0}, {-3, 3, 0, 0}, {1, 0, 0, 0}}},
    {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, -1, 1, 0}, {0, 1, 0, 0}}},
};
static_assert(sizeof(Hro1_Zz__SplineBasis) == 320);

// Points into the shared table, so an edit through it reaches every user of that basis.
Hro1_Zz__Matrix4* Calc_My__GwxZyVe_v(u32 index) { return index < 5 ? &Hro1_Zz__SplineBasis[index] : nullptr; }

namespace {
// The tangent at p1 is h(p1 - p0) + g(p2 - p1); the one at p2 is e(p2 - p1) + k(p3 - p2).
struct Tangents {
  f32 h, g, e, k;
};

// d = 0.5 - t rather than the published (1 - t) / 2: the two differ, and the
// bases in use were built with this one.
Tangents FromWord(u32 word) {
  // Maps a signed byte evenly onto -1 to 1: -128 gives -1 and 127 gives 1, while 0 gives about
  // 0.004, not zero.
  f32 t = ((f32)(i8)(word & 0xFF) + 0.5f) / 127.5f;
  f32 c = ((f32)(i8)(word >> 8 & 0xFF) + 0.5f) / 127.5f;
  f32 b = ((f32)(i8)(word >> 16 & 0xFF) + 0.5f) / 127.5f;
  f32 d = 0.5f - t;
  return {(1 + c) * (1 + b) * d, (1 - c) * (1 - b) * d, (1 - c) * (1 + b) * d, (1 + c) * (1 - b) * d};
}

// Column j of the TCB basis, built from the tangent terms of its own word.
void Column(Hro1_Zz__Matrix4* out, int j, const Tangents& p) {
  const f32 h = p.h, g = p.g, e = p.e, k = p.k;
  // With all four terms at 0.5 these rows equal Hro1_Zz__SplineBasis[0].
  const f32 rows[4][4] = {{-h, h - g - e + 2, g + e - k - 2, k},
                          {2 * h, 2 * (g - h) + e - 3, k + 3 - 2 * g - e, -k},
                          {-h, h - g, g, 0},
                          {0, 1, 0, 0}};
  for (int i = 0; i < 4; ++i) out->m[i][j] = rows[i][j];
}

f32 Evaluate(const Hro1_Zz__Matrix4* m, bool tcb, f32 u, f32 p0, f32 p1, f32 p2, f32 p3) {
  f32 a[4];
  for (int r = 0; r < 3; ++r) a[r] = m->m[r][0] * p0 + m->m[r][1] * p1 + m->m[r][2] * p2 + m->m[r][3] * p3;
  // Row 3 of a TCB basis is (0, 1, 0, 0), so p1 stands in for the sum and that row is not read.
  a[3] = tcb ? p1 : m->m[3][0] * p0 + m->m[3][1] * p1 + m->m[3][2] * p2 + m->m[3][3] * p3;
  return ((a[0] * u + a[1]) * u + a[2]) * u + a[3];
}
}  // namespace

void Calc_Gen__GwxZyVe__Tcb_Global(Hro1_Zz__Matrix4* out, u32 word) {
  Tangents p = FromWord(word);
  for (int j = 0; j < 4; ++j) Column(out, j, p);
}

void Calc_Gen__GwxZyVe__Tcb_Local(Hro1_Zz__Matrix4* out, u32 w0, u32 w1, u32 w2, u32 w3) {
  const u32 words[4] = {w0, w1, w2, w3};
  for (int j = 0; j < 4; ++j) Column(out, j, FromWord(words[j]));
}

// Reads row 3 too, as a basis such as index 1 needs, where the curve does not pass through p1 at u
// = 0.
f32 Hro1_Zz__Do14__HroBry_wf(const Hro1_Zz__Matrix4* m, f32 u, f32 p0, f32 p1, f32 p2, f32 p3) {
  return Evaluate(m, false, u, p0, p1, p2, p3);
}
f32 Hro1_Zz__Do14__HroBry__Tcb_wf(const Hro1_Zz__Matrix4* m, f32 u, f32 p0, f32 p1, f32 p2, f32 p3) {
  return Evaluate(m, true, u, p0, p1, p2, p3);
}
f32 Hro1_Zz__Do14__HroBry__Tcb_Centripedal_wf(const Hro1_Zz__Matrix4* m, f32 u, f32 p0, f32 p1, f32 p2, f32 p3) {
  return Evaluate(m, true, u, p0, p1, p2, p3);
}
