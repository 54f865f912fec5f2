/*
 * Copies 4x4 matrices whole, as the upper 3x3 block alone, or transposed.
 */
#include "Hro1_Zz.h"

void Hro1_Zz__Do09__TaVe__ChyTaVe(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m) { *out = *m; }

void Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out->m[i][j] = m->m[i][j];
}

void Hro1_Zz__Do09__TaVe__ChyZx(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m) {
  // Built in a local so that out may be the same matrix as m.
  Hro1_Zz__Matrix4 t;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) t.m[j][i] = m->m[i][j];
  *out = t;
}
