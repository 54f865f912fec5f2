/*
 * Answers a moving body's view matrix through the general builder, whose negative scale leaves the
 * rotation unscaled.
 */
#include "Hro1_Zz.h"
#include "Hro2_Wy.h"

Hro1_Zz__Matrix4 Hro1_Zz__Do11__ChyNu__JoDz__WxMzBz(void*, const Hro2_Wy__MovingBody* body,
                                                    const Hro1_Zz__Matrix4* b) {
  Hro1_Zz__Matrix4 out;
  Hro1_Zz__Do09__TaVe__ChyMi_wf44(&out, &body->Transform, b, -1.0f);
  return out;
}
