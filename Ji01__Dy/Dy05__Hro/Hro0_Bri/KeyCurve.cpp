#include <math.h>

#include "Hro0_Bri.h"

f32 Hro0_Bri__TxYe__HaGi__Vo_wfa(u32 a, u32 b, u32 c, u32 flag) {
  f32 x = 0.0f;
  if (c != 0) {
    x = ((f32)a - (f32)b) / (f32)c;
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
  }
  return flag ? 1.0f - x : x;
}

// Catmull-Rom through the four levels. The first and last segments borrow
// made-up outer control values so the curve stays continuous at T1 and T2;
// outside [T0, T3] the curve holds its end levels.
f32 Hro0_Bri__TxYe__VuKwi_wf(const Hro0_Bri__KeyCurve* curve, u32 now, f32 x) {
  const f32 span = (f32)now - (f32)curve->Start;
  if (fabsf(span) < 1.1920929e-7f) return 0.0f;
  f32 u0 = curve->Duration ? span / (f32)curve->Duration : x;
  u0 = u0 < 0.0f ? 0.0f : (u0 > 1.0f ? 1.0f : u0);
  f32 t[4], l[4];
  for (int i = 0; i < 4; ++i) t[i] = curve->Keys[2 * i] / 255.0f, l[i] = curve->Keys[2 * i + 1] / 255.0f;
  if (u0 <= t[0]) return l[0];
  if (u0 > t[3]) return l[3];
  int seg = u0 <= t[1] ? 0 : (u0 <= t[2] ? 1 : 2);
  f32 u = t[seg + 1] == t[seg] ? 0.0f : (u0 - t[seg]) / (t[seg + 1] - t[seg]);
  const f32 p[3][4] = {{l[0] - l[1], l[0], l[1], l[3]}, {l[0], l[1], l[2], l[3]}, {l[1], l[2], l[3], l[2] + l[3]}};
  return Hro1_Zz__Do14__HroBry_wf(&Hro1_Zz__SplineBasis[0], u, p[seg][0], p[seg][1], p[seg][2], p[seg][3]);
}
