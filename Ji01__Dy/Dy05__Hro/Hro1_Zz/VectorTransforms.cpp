/*
 * Applies matrices to row vectors. Combine multiplies by the upper 3x3 block and DotRows by its
 * transpose, which undoes Combine when the rows are orthonormal. The exported variants add or
 * remove the translation in row 3, or divide by w.
 */
#include "Hro1_Zz.h"

typedef Hro1_Zz__Vec3 V3;

static inline V3 Combine(const Hro1_Zz__Matrix4* m, V3 v) {
  return {v.x * m->m[0][0] + v.y * m->m[1][0] + v.z * m->m[2][0],
          v.x * m->m[0][1] + v.y * m->m[1][1] + v.z * m->m[2][1],
          v.x * m->m[0][2] + v.y * m->m[1][2] + v.z * m->m[2][2]};
}

static inline V3 DotRows(const Hro1_Zz__Matrix4* m, V3 v) {
  return {v.x * m->m[0][0] + v.y * m->m[0][1] + v.z * m->m[0][2],
          v.x * m->m[1][0] + v.y * m->m[1][1] + v.z * m->m[1][2],
          v.x * m->m[2][0] + v.y * m->m[2][1] + v.z * m->m[2][2]};
}

void Hro1_Zz__Do09__TaVe__GoChy_wf3(V3* out, const Hro1_Zz__Matrix4* m, const V3* v) { *out = Combine(m, *v); }

void Hro1_Zz__Do09__TaVe__ZxGoChy_wf3(V3* out, const Hro1_Zz__Matrix4* m, const V3* v) { *out = DotRows(m, *v); }

void Hro1_Zz__Do09__TaVe__GeGoChy_wf3(V3* out, const Hro1_Zz__Matrix4* m, const V3* v) {
  V3 r = Combine(m, *v);
  *out = {r.x + m->m[3][0], r.y + m->m[3][1], r.z + m->m[3][2]};
}

// Undoes GeGoChy for a rigid matrix; the translation must come off before the rotation, the
// reverse of how it was applied.
void Hro1_Zz__Do09__TaVe__ZxGeGoChy_wf3(V3* out, const Hro1_Zz__Matrix4* m, const V3* v) {
  *out = DotRows(m, V3{v->x - m->m[3][0], v->y - m->m[3][1], v->z - m->m[3][2]});
}

void Hro1_Zz__Do09__TaVe__Chy_wf3(V3* out, const Hro1_Zz__Matrix4* m, const V3* v) {
  f32 r[4];
  // v counts as a point with w = 1, so row 3 is added in full.
  for (int j = 0; j < 4; ++j) r[j] = v->x * m->m[0][j] + v->y * m->m[1][j] + v->z * m->m[2][j] + m->m[3][j];
  // A zero w gives the zero vector instead of a division by zero.
  if (r[3] == 0.0f)
    *out = {0.0f, 0.0f, 0.0f};
  else
    *out = {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

void Hro1_Zz__Do09__TaVe__Rot(void) {}
void Hro1_Zz__Do11__ChyNu__JoDz__WxKy(void) {}
