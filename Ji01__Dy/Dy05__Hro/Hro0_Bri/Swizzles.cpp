/*
 * Applies a packed swizzle word in two opposite ways: one function scatters a single float into
 * the lanes the word names, the other gathers lanes from an array.
 */
#include <string.h>

#include "Hro0_Bri.h"

static u32 Lanes(u32 word) { return (word >> 18 & 3u) + 1; }
static u32 Negated(u32 word, u32 k) { return word >> (20 + 3 * k) & 1u; }
static u32 Index(u32 word, u32 k) { return word >> (21 + 3 * k) & 3u; }

void Hro0_Bri__TxYe__F4_ChyNuF(Hro1_Zz__Vec4* out, u32 word, f32 v) {
  f32 lanes[4] = {0, 0, 0, 0};
  // If two lanes name the same index, the later k wins.
  for (u32 k = 0; k < Lanes(word); ++k) lanes[Index(word, k)] = Negated(word, k) ? -v : v;
  memcpy(out, lanes, sizeof lanes);
}

void Hro0_Bri__TxYe__F4_MyNuF4(Hro1_Zz__Vec4* out, const u32* values, u32 word) {
  u32 lanes[4] = {0, 0, 0, 0};
  for (u32 k = 0; k < Lanes(word); ++k) lanes[k] = values[Index(word, k)] ^ (Negated(word, k) << 31);
  memcpy(out, lanes, sizeof lanes);
}
