/*
 * Finds where a ray first meets a sphere by solving the quadratic for the distance.
 */
#include "Hro1_Zz.h"

#include <math.h>

i32 Calc_Ge__Dro__Ray_Sphere_yes(const Hro1_Zz__Vec3* center, const Hro1_Zz__Vec3* origin,
                                 const Hro1_Zz__Vec3* direction, f32* t, Hro1_Zz__Vec3* point, f32 radius) {
  f32 mx = origin->x - center->x, my = origin->y - center->y, mz = origin->z - center->z;
  // direction must be of unit length, as the quadratic's leading coefficient is taken as 1.
  f32 b = mx * direction->x + my * direction->y + mz * direction->z;
  f32 c = mx * mx + my * my + mz * mz - radius * radius;
  if (c > 0.0f && b > 0.0f) return 0;  // outside and pointing away
  f32 disc = b * b - c;
  if (disc < 0.0f) return 0;
  // Head-on from 5 away with radius 1: b = -5, c = 24, disc = 1, d = 4.
  f32 d = -b - sqrtf(disc);
  if (d < 0.0f) d = 0.0f;  // from inside the sphere
  *t = d;
  *point = {origin->x + d * direction->x, origin->y + d * direction->y, origin->z + d * direction->z};
  return 1;
}
