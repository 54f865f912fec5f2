/*
 * Prints a 32-sample cubic signal, its wavelet coefficients and the signal rebuilt from them, for
 * comparison by eye: nothing is checked or returned, and without scratch memory it stops after the
 * first listing.
 */
#include <stdlib.h>

#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"

void Xfm_HaGri(void*) {
  f64 x[32];
  for (int i = 0; i < 32; ++i) x[i] = 5 + i + 0.4 * i * i - 0.02 * i * i * i;

  ORV_PRINT("\nOriginal signal:");
  for (int i = 0; i < 32; ++i) ORV_PRINT("\nx[%d] = %f", i, x[i]);
  ORV_PRINT("\n");

  f64* scratch = (f64*)malloc(32 * sizeof(f64));
  if (!scratch) return;
  fwt97(x, 32, scratch);
  ORV_PRINT("\nWavelets coefficients:");
  for (int i = 0; i < 32; ++i) ORV_PRINT("\nwc[%d] = %f", i, x[i]);
  ORV_PRINT("\n");

  iwt97(x, 32, scratch);
  free(scratch);
  ORV_PRINT("\nReconstructed signal:");
  for (int i = 0; i < 32; ++i) ORV_PRINT("\nxx[%d] = %f", i, x[i]);
}
