// Stand-ins of the layout engine for what a later change builds.
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

// The textured-rectangle colour command and the box's group lines take its
// answer as an element index; 0 (the first element) until the lookup lands.
u32 Hry5_Smz__JiJaSmzVy_wu(u32, u32, u32, const void*) {
  if (SyKi_l.MoDz) ORV_PRINT("\nFn STUB_ONLY = %s", "Hry5_Smz__JiJaSmzVy_wu");
  return 0;
}

// The art instance does not name its colour reference, opacity and alpha yet:
// the textured rectangle emits nothing rather than a colour it would invent.
void Hry_MoYx__Ha__MzKy01__GwaZi(HriKx_v* ctx, u32, HryMoYx*) { ORV_STUB_ONLY(ctx); }
