// The capture rectangle: the first capture preference that is set wins, in
// the order own rectangle, fixed size, normalised rectangle, aspect. The
// results are whole pixels that cover the wanted area: positions floored,
// sizes ceiled.
#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Hry5_Smz.h"

namespace {

constexpr u32 kCaptureRectangle = TXKU_STUDY_BASE | 0x8D;
constexpr u32 kCornersAt = 16, kFixedAt = 32, kAspectAt = 40, kNormalisedAt = 48, kRowBytes = 64;

struct Preferences {
  u32 Fixed[2] = {0, 0};
  f32 Aspect = 0;
  f32 Normalised[4] = {0, 0, 0, 0};
};

void Whole(f32* out, f32 x, f32 y, f32 w, f32 h) {
  out[0] = floorf(x), out[1] = floorf(y), out[2] = ceilf(w), out[3] = ceilf(h);
}

// The largest rectangle of aspect a (width / height) centred in the screen.
void Letterbox(f32* out, const f32* screen, f32 a) {
  f32 w = screen[2], h = screen[3];
  const bool full_width = a >= 1.0f ? w / a <= h : !(h * a <= w);
  if (full_width) h = w / a;
  else w = h * a;
  Whole(out, screen[0] + (screen[2] - w) * 0.5f, screen[1] + (screen[3] - h) * 0.5f, w, h);
}

}  // namespace

void Hry5_Smz__MxPo__BryDzWa___KeKri_ChyTy(HriKx_v* ctx, f32* rect, const f32* screen) {
  Preferences p;
  if (const u8* row = JiWx__Row(ctx, YXTO_D3, 0, kCaptureRectangle, 3, 0, kRowBytes, 0)) {
    f32 corners[4];
    memcpy(corners, row + kCornersAt, 16);
    rect[0] = corners[0], rect[1] = corners[1];
    rect[2] = corners[2] - corners[0], rect[3] = corners[3] - corners[1];
    memcpy(p.Fixed, row + kFixedAt, 8);
    memcpy(&p.Aspect, row + kAspectAt, 4);
    memcpy(p.Normalised, row + kNormalisedAt, 16);
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  const f32* n = p.Normalised;
  if (rect[2] > 0 && rect[3] > 0) {
    Whole(rect, rect[0], rect[1], rect[2], rect[3]);
  } else if (p.Fixed[0] && p.Fixed[1]) {
    const f32 w = fminf((f32)p.Fixed[0], screen[2]), h = fminf((f32)p.Fixed[1], screen[3]);
    Whole(rect, screen[0] + (screen[2] - w) * 0.5f, screen[1] + (screen[3] - h) * 0.5f, w, h);
  } else if (n[2] > n[0] && n[3] > n[1]) {
    Whole(rect, screen[0] + n[0] * screen[2], screen[1] + n[1] * screen[3], (n[2] - n[0]) * screen[2],
          (n[3] - n[1]) * screen[3]);
  } else if (p.Aspect > 0) {
    Letterbox(rect, screen, p.Aspect);
  } else {
    Whole(rect, screen[0], screen[1], screen[2], screen[3]);
  }
}
