/*
 * Converts rotation matrices to quaternions and angles, and rotates vectors by quaternions.
 * Matrices are laid out for row vectors, and angles leave divided by pi, so 0.5 means 90 degrees.
 */
#include "Hro1_Zz.h"

#include <math.h>

void Hro1_Zz__Do06__GoTu_QUATRN_Si_Mat(Hro1_Zz__Quat* out, const Hro1_Zz__Matrix4* mat) {
  const f32(*m)[4] = mat->m;
  f32 q[4];
  f32 t = m[0][0] + m[1][1] + m[2][2];
  // Here r is 2w, safely above 1. The identity has t = 3, so r = 2, s = 0.25 and w = 1.
  if (t > 0.0f) {
    f32 r = sqrtf(t + 1.0f);
    f32 s = 1.0f / (2.0f * r);
    q[3] = r * 0.5f;
    q[0] = (m[1][2] - m[2][1]) * s;
    q[1] = (m[2][0] - m[0][2]) * s;
    q[2] = (m[0][1] - m[1][0]) * s;
  } else {
    int i = 0;
    // Starting from the largest diagonal entry keeps r away from zero. A half turn about x has
    // diagonal (1, -1, -1): i = 0, u = 3, r = 2 and q[0] = 1.
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    int j = (i + 1) % 3, k = (j + 1) % 3;
    f32 u = m[i][i] - m[j][j] - m[k][k];
    f32 r = sqrtf(u + 1.0f);
    f32 s = u == -1.0f ? 0.0f : 1.0f / (2.0f * r);
    q[i] = r * 0.5f;
    q[3] = (m[j][k] - m[k][j]) * s;
    q[j] = (m[i][j] + m[j][i]) * s;
    q[k] = (m[i][k] + m[k][i]) * s;
  }
  *out = {q[0], q[1], q[2], q[3]};
}

// q v q*, Hamilton products with v as a pure quaternion.
void Hro1_Zz__Do06__GoTu_QUATRN_Rot_F3(Hro1_Zz__Vec3* out, const Hro1_Zz__Quat* q, const Hro1_Zz__Vec3* v) {
  // q must be of unit length, or the result is scaled by its squared length.
  f32 x = q->x, y = q->y, z = q->z, w = q->w;
  // p = q v
  f32 pw = -x * v->x - y * v->y - z * v->z;
  f32 px = w * v->x + y * v->z - z * v->y;
  f32 py = w * v->y + z * v->x - x * v->z;
  f32 pz = w * v->z + x * v->y - y * v->x;
  // p q* with q* = (-x, -y, -z, w)
  *out = {-pw * x + px * w - py * z + pz * y, -pw * y + py * w - pz * x + px * z, -pw * z + pz * w - px * y + py * x};
}

static constexpr f32 kPi = 3.14159265358979f;

void Hro1_Zz__Do06__GoTu_EULER__Si_Mat(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* mat) {
  const f32(*m)[4] = mat->m;
  f32 a = asinf(-m[2][0]);
  f32 b = atan2f(m[1][0], m[0][0]);
  f32 c = atan2f(m[2][1], m[2][2]);
  // At a = +-pi/2, turning both b and c by pi describes the same rotation; the sign test keeps
  // them within -pi to pi.
  if (fabsf(a) >= 1.5707964f) {
    b += b > 0.0f ? -kPi : kPi;
    c += c > 0.0f ? -kPi : kPi;
  }
  *out = {a / kPi, b / kPi, c / kPi};
}

void Calc_EULER3D__Si_Mat(Hro1_Zz__Vec3* out, const Hro1_Zz__Matrix4* mat) {
  *out = {mat->m[2][1], atan2f(mat->m[2][2], mat->m[2][0]) / kPi, mat->m[0][1]};
}
