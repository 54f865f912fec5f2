/*
 * Replaces a width and height with a pair fitted to a box and an aspect ratio. The entry point
 * builds a Fit from the box and ratio, Decide picks one branch by ratio, orientation and which
 * sides reach the box, and Finish turns each side into an integer on its own. Nothing is kept
 * between calls; the caller's size array is both input and output.
 */
#include <math.h>

#include "Hro7_Ja.h"

// The decision table reads best as the small building blocks it is made of;
// all of it runs in single precision, as the sizes it reproduces were.
namespace {
struct Pair {
  f32 w, h;
};

struct Fit {
  f32 BW, BH, x;

  Pair Trim(f32 r, f32 lim, f32 h) const { return h >= lim ? Pair{r, lim} : Pair{(h / lim) * r, h}; }
  // The height limit is BH once the width reaches BW, else w / x. With BW 200, BH 100 and x 2, 100
  // x 80 is cut to 100 x 50, while 100 x 20 narrows to 40 x 20.
  Pair Cap(f32 w, f32 h) const { return w >= BW ? Trim(BW, BH, h) : Trim(w, w / x, h); }
  Pair Orient(f32 w, f32 h) const { return h > w ? Cap(h, w) : Cap(w, h); }
  Pair Box() const { return x == 1.0f && BH > BW ? Pair{(BW / BH) * BW, BW} : Pair{BW, BH}; }
  Pair Scale(f32 v) const {
    f32 g = (v / BW) * BH;
    if (x < 1.0f) return {v, g};
    return g <= v ? Trim(v, v / x, g) : Cap(g, v);
  }

  Pair Decide(f32 w, f32 h, bool orient) const {
    if (w == 0.0f && h == 0.0f) {
      if (x > 1.0f) return orient && BH > BW ? Pair{(BW / BH) * BW, BW} : Pair{BW, BH};
      if (!orient) return {BW, BH};
      return BW <= BH ? Box() : Scale(BH);
    }
    if (x > 1.0f) return orient ? Orient(w, h) : Cap(w, h);
    if (orient) {
      // The same rule for both orientations with the long and short sides
      // exchanged.
      const bool wide = w > h;
      const f32 lng = wide ? w : h, sht = wide ? h : w;
      if (lng >= BH) return sht < BW ? Scale(sht) : Box();
      if (wide) {
        f32 o = w * x;
        if (h >= o) return x < 1.0f ? Pair{o, w} : Orient(o, w);
        f32 m = (h / o) * w;
        return x < 1.0f ? Pair{h, m} : Orient(h, m);
      }
      f32 g = h * x;
      if (w >= g) return x < 1.0f ? Pair{g, h} : Orient(g, h);
      f32 m = (w / g) * h;
      return x < 1.0f ? Pair{w, m} : Orient(w, m);
    }
    if (h >= BH) {
      if (w >= BW) return {BW, BH};
      f32 g = BH * (w / BW);
      return x != 1.0f ? Pair{w, g} : Trim(w, w, g);
    }
    f32 g = h * x;
    if (w < g) {
      // Equals w / x: 30 x 100 at x 0.5 gives g 50 and m 60.
      f32 m = (w / g) * h;
      return x == 1.0f ? Cap(w, m) : Pair{w, m};
    }
    if (x != 1.0f) return {g, h};
    return g >= BW ? Pair{(g / BH) * BW, g} : Pair{g, g};
  }
};

// The upper clamp keeps the cast within u32. Clearing the low bits rounds down, so 1000 with shift
// 4 becomes 992. The minimum comes last and need not be such a multiple.
u32 Finish(f32 v, u32 shift, u32 minimum) {
  f32 r = roundf(v);
  u32 n = r <= 0.0f ? 0u : (r >= 4294967040.0f ? 0xFFFFFF00u : (u32)r);
  if (shift > 0) n = shift >= 32 ? 0 : n & ~((1u << shift) - 1);
  return n < minimum ? minimum : n;
}
}  // namespace

void Hro7_Ja__VeFy__SuYe(u32* size, const u32* box, u32 orient, u32 shift, u32 minimum, f32 aspect) {
  const Fit fit{(f32)box[0], (f32)box[1], aspect};
  Pair p = fit.Decide((f32)size[0], (f32)size[1], orient != 0);
  size[0] = Finish(p.w, shift, minimum);
  size[1] = Finish(p.h, shift, minimum);
}
