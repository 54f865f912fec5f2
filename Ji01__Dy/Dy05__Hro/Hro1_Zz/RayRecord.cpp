/*
 * Prepares a ray for repeated box tests: reciprocals, the slope and intercept in each coordinate
 * plane, and a class number from the direction's signs. The class numbers index kTests in the box
 * test, so both tables must change together.
 */
#include "Hro1_Zz.h"

// Class of a direction by the signs of i, j, k (0 negative, 1 zero, 2 positive).
static constexpr i32 kClassOfSigns[3][3][3] = {
    // i < 0
    {{0, 22, 1}, {18, 9, 19}, {2, 23, 3}},
    // i = 0: the all-zero direction counts as OOP (12)
    {{14, 11, 15}, {13, 12, 12}, {16, 10, 17}},
    // i > 0
    {{4, 24, 5}, {20, 8, 21}, {6, 25, 7}},
};

static inline int Sign(f32 c) { return c < 0.0f ? 0 : (c == 0.0f ? 1 : 2); }
// A zero component stays zero instead of becoming infinite, which keeps the slopes built from it
// finite.
static inline f32 Inverse(f32 c) { return c == 0.0f ? c : 1.0f / c; }

Calc_Dro__Ray* Mz__Dro__VzChy(const Hro1_Zz__Vec3* origin, const Hro1_Zz__Vec3* direction, Calc_Dro__Ray* ray) {
  f32 x = origin->x, y = origin->y, z = origin->z;
  f32 i = direction->x, j = direction->y, k = direction->z;
  ray->Origin[0] = x;
  ray->Origin[1] = y;
  ray->Origin[2] = z;
  ray->Direction[0] = i;
  ray->Direction[1] = j;
  ray->Direction[2] = k;
  f32 ii = Inverse(i), ij = Inverse(j), ik = Inverse(k);
  ray->Inverse[0] = ii;
  ray->Inverse[1] = ij;
  ray->Inverse[2] = ik;
  ray->IbyJ = i * ij;
  ray->IbyK = i * ik;
  ray->JbyK = j * ik;
  ray->JbyI = j * ii;
  ray->KbyI = k * ii;
  ray->KbyJ = k * ij;
  // With x = 1, y = 5 and direction (1, 2), JbyI is 2 and Cxy is 3: the ray follows y = 3 + 2x.
  ray->Cxy = y - ray->JbyI * x;
  ray->Cxz = z - ray->KbyI * x;
  ray->Cyx = x - ray->IbyJ * y;
  ray->Cyz = z - ray->KbyJ * y;
  ray->Czx = x - ray->IbyK * z;
  ray->Czy = y - ray->JbyK * z;
  ray->Class = kClassOfSigns[Sign(i)][Sign(j)][Sign(k)];
  return ray;
}
