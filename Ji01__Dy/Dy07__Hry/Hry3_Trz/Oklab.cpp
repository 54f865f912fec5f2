// OKLab from linear sRGB and back with the published matrices in single
// precision. The cube root is cbrtf so that negative LMS values (colours
// outside the sRGB gamut) keep their sign instead of becoming NaN.
#include <math.h>

#include "Hry3_Trz.h"

Hro1_Zz__Vec3 linear_srgb_to_oklab(f32 r, f32 g, f32 b) {
  const f32 l = 0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b;
  const f32 m = 0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b;
  const f32 s = 0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b;
  const f32 l_ = cbrtf(l), m_ = cbrtf(m), s_ = cbrtf(s);
  return {0.2104542553f * l_ + 0.7936177850f * m_ - 0.0040720468f * s_,
          1.9779984951f * l_ - 2.4285922050f * m_ + 0.4505937099f * s_,
          0.0259040371f * l_ + 0.7827717662f * m_ - 0.8086757660f * s_};
}

Hro1_Zz__Vec3 oklab_to_linear_srgb(f32 L, f32 a, f32 b) {
  const f32 l_ = L + 0.3963377774f * a + 0.2158037573f * b;
  const f32 m_ = L - 0.1055613458f * a - 0.0638541728f * b;
  const f32 s_ = L - 0.0894841775f * a - 1.2914855480f * b;
  const f32 l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  return {4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s,
          -1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s,
          -0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s};
}

void Hry3_Trz__SLICE_FILL() {}
