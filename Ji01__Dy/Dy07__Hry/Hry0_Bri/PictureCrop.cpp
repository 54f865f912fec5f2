// The zoomed and panned crop of a picture in its box. Each axis has two
// candidate windows, the plain one (the box's share of the art) and the
// aspect one (corrected by the ratio of art to box aspect); the fit type
// picks one per axis. Pixel sizes are rounded with R in single precision.
#include <math.h>

#include "Fitting.h"

using namespace hry0_bri;

namespace {

// fminf(fmaxf(x, 0), 1) without the two library calls, to the bit: a NaN
// gives 0, and of two equal values the first is kept (so -0 stays -0).
f32 Clamp01(f32 x) {
  const f32 low = x >= 0.0f ? x : 0.0f;
  return low <= 1.0f ? low : 1.0f;
}

struct Window {
  f32 P0, P1;
  i32 Visible, Full;
};

Window Make(f32 p0, f32 p1, f32 pixels) {
  return {p0, p1, Round((Clamp01(p1) - Clamp01(p0)) * pixels), Round((p1 - p0) * pixels)};
}

// Offset and scale of the edge rectangle along one axis.
void Edge(const Window& w, f32* offset, f32* scale) {
  const f32 c0 = Clamp01(w.P0);
  if (w.P0 > 0) {
    *offset = 0;
    *scale = w.P1 < 1 ? 1 : (w.P0 == 1 ? 0 : (w.P1 - w.P0) / (1 - w.P0));
  } else if (w.P1 < 1) {
    const f32 d = w.P1 - c0;
    *scale = 1;
    *offset = d != 0 ? w.P0 / d : d;
  } else {
    *scale = w.P1, *offset = w.P0;
  }
}

}  // namespace

void HryKy_MzKu__JaKu__ChyNu_Crop(HryMoYx* layout) {
  const f32 wb = (f32)layout->BoxSize[0], hb = (f32)layout->BoxSize[1];
  const f32 g = hb != 0 ? wb / hb : 0.0f;
  const u32 t = layout->FitWord & HRY_FIT_TYPE_MASK;
  const f32 b = 1 - layout->ZoomOut;
  const u16 crop = layout->CropFlags;
  const bool mx = crop & HRY_CROP_MIRROR_X, my = crop & HRY_CROP_MIRROR_Y;

  f32 x0, y0, x1, y1, l;
  if (t == kFitLarger || t == kFitSmaller) {
    const HryMoYx__Frame& s = layout->Secondary;
    const f32 dx = s.Rect[2] - s.Rect[0], dy = s.Rect[3] - s.Rect[1];
    x0 = dx * layout->Region[0] + s.Rect[0], y0 = dy * layout->Region[1] + s.Rect[1];
    x1 = dx * layout->Region[2] + s.Rect[0], y1 = dy * layout->Region[3] + s.Rect[1];
    l = Aspect(s.Size[0], s.Size[1]);
  } else {
    const f32* r = t == kFitStretch ? layout->BoxRect : layout->Region;
    x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];
    l = Aspect(layout->ArtSize[0], layout->ArtSize[1]);
  }
  x0 = Clamp01(x0), y0 = Clamp01(y0), x1 = Clamp01(x1), y1 = Clamp01(y1);
  if (mx) {
    const f32 a = x0;
    x0 = 1 - x1, x1 = 1 - a;
  }
  if (my) {
    const f32 a = y0;
    y0 = 1 - y1, y1 = 1 - a;
  }
  const f32 cx = 2 * ((mx ? layout->CropCentre[0] : 1 - layout->CropCentre[0]) - 0.5f) + 0.5f;
  const f32 cy = 2 * ((my ? layout->CropCentre[1] : 1 - layout->CropCentre[1]) - 0.5f) + 0.5f;

  const Window plain_x = Make((x0 - 0.5f) * b + cx, (x1 - 0.5f) * b + cx, wb);
  const Window plain_y = Make((y0 - 0.5f) * b + cy, (y1 - 0.5f) * b + cy, hb);
  Window wx = plain_x, wy = plain_y;
  if (g != 0) {
    const f32 q = l / g;
    const Window aspect_x = Make((2 * x0 - 1) * q * b / 2 + cx, (2 * x1 - 1) * q * b / 2 + cx, wb);
    // A zero ratio collapses the vertical window to its centre.
    const Window aspect_y = q != 0 ? Make((2 * y0 - 1) * b / (2 * q) + cy, (2 * y1 - 1) * b / (2 * q) + cy, hb)
                                   : Make(cy, cy, hb);
    const bool vertical = t == kFitLarger ? q > 1 : q < 1;
    if (vertical)
      wy = aspect_y;
    else
      wx = aspect_x;
  } else if (t == kFitLarger) {
    wx = Make(cx, cx, wb);
  } else {
    wy = Make(cy, cy, hb);
  }

  layout->FullSize[0] = (u32)wx.Full, layout->FullSize[1] = (u32)wy.Full;
  layout->FittedSize[0] = (u32)wx.Visible, layout->FittedSize[1] = (u32)wy.Visible;
  // A window reversed by its region shows nothing either.
  if (wx.Visible <= 0 || wy.Visible <= 0) {
    layout->ElementStatus = HRY_ABORT_ZERO_SIZE;
    return;
  }
  HryMoYx__Texture* tex = &layout->Texture;
  tex->Size[0] = (u32)wx.Visible, tex->Size[1] = (u32)wy.Visible;
  tex->Rect[0] = Clamp01(wx.P0), tex->Rect[1] = Clamp01(wy.P0);
  tex->Rect[2] = Clamp01(wx.P1), tex->Rect[3] = Clamp01(wy.P1);
  tex->Aspect = (f32)wx.Visible / (f32)wy.Visible;
  tex->Flags = layout->RotationFlags;
  Edge(wx, &layout->EdgeRect[0], &layout->EdgeRect[2]);
  Edge(wy, &layout->EdgeRect[1], &layout->EdgeRect[3]);
}
