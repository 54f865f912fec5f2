#include "Hro1_Zz.h"

// The inverse of a rigid transform: transposed rotation (optionally scaled)
// and the translation of m itself carried through it.
void Hro1_Zz__Do09__TaVe__ChyMi_wf44(Hro1_Zz__Matrix4* out, const Hro1_Zz__Matrix4* m, const Hro1_Zz__Matrix4* b,
                                     f32 scale) {
  f32 t[3] = {m->m[3][0], m->m[3][1], m->m[3][2]};
  Hro1_Zz__Matrix4 s = *m;
  if (b) Hro1_Zz__Do09__TaVe__ChyZu_wf44(&s, m, b);
  Hro1_Zz__Matrix4 r;
  Hro1_Zz__Do09__TaVe__ChyZx(&r, &s);
  if (scale >= 0.0f)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] *= scale;
  r.m[0][3] = r.m[1][3] = r.m[2][3] = 0.0f;
  r.m[3][3] = 1.0f;
  for (int j = 0; j < 3; ++j) r.m[3][j] = -(t[0] * r.m[0][j] + t[1] * r.m[1][j] + t[2] * r.m[2][j]);
  *out = r;
}
