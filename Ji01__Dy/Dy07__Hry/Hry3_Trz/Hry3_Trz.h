// Colour for the layout engine: linear sRGB to and from OKLab, and the
// slice entry the renderer keeps empty.
#pragma once

#include "Hro1_Zz.h"
#include "Orvanta.h"

// Single precision throughout, no clamping and no gamma: values below 0 and
// above 1 convert by the same formulas. Results are (L, a, b) and (r, g, b).
ORV_API Hro1_Zz__Vec3 linear_srgb_to_oklab(f32 r, f32 g, f32 b);
ORV_API Hro1_Zz__Vec3 oklab_to_linear_srgb(f32 L, f32 a, f32 b);

// Has no effect.
ORV_API void Hry3_Trz__SLICE_FILL();
