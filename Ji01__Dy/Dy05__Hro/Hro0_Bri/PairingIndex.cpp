#include "Hro0_Bri.h"

// Triangle and tetrahedral numbers: exact for a up to 65,535 and 1,624.
u32 Permute_Unique2D__wu(const u32* ab) {
  u32 a = ab[0];
  return a * (a + 1) / 2 + ab[1];
}

u32 Permute_Unique3D__wu(const u32* abc) {
  u32 a = abc[0], b = abc[1];
  return a * (a + 1) * (a + 2) / 6 + b * (b + 1) / 2 + abc[2];
}
