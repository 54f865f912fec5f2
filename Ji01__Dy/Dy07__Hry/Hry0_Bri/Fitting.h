// What the fitting files share: the aspect mapping and the art record's kind.
#pragma once

#include <math.h>

#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

namespace hry0_bri {

constexpr u32 kArtKindWhole = 72;  // art of this kind keeps its own mapping
constexpr u32 kFitAspect = 0, kFitStretch = 1, kFitLarger = 2, kFitSmaller = 3;

// Scale and offset per axis, applied to (a0, a1, a2, a3) as
// (sx a0 + ox, sy a1 + oy, sx a2 + ox, sy a3 + oy).
struct Mapping {
  f32 Sx, Sy, Ox, Oy;
  void Apply(const f32* in, f32* out) const {
    const f32 a0 = in[0], a1 = in[1], a2 = in[2], a3 = in[3];
    out[0] = Sx * a0 + Ox, out[1] = Sy * a1 + Oy, out[2] = Sx * a2 + Ox, out[3] = Sy * a3 + Oy;
  }
};

// HryKy__Round's body, inlined where the crop rounds its windows eight
// times per element.
inline i32 Round(f32 x) {
  return x >= 0 ? (i32)truncf(x + 0.49999997f) : (i32)truncf(x - 0.49999997f);
}

// Width over height; 0 for a height of 0.
inline f32 Aspect(u32 w, u32 h) { return h ? (f32)w / (f32)h : 0.0f; }

// Fit type t on a w x h art; for t = 0 the scale goes to the vertical axis
// when `vertical`, for t = 2 and 3 the region maps into the layout's rectangle
// by the larger or smaller span.
Mapping AspectMapping(const HryMoYx* layout, u32 w, u32 h, u32 t, const f32* region, bool vertical);

// u32 at +20 of the art record (shared hold D.3); 0 when it cannot be read.
u32 ArtKind(HriKx_v* ctx, const HryMoYx* layout);

}  // namespace hry0_bri
