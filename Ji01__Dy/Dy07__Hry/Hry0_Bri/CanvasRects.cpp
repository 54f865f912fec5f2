// The art rectangle snapped to whole pixels with its border, the canvas
// rectangle and size that follow from it (in canvas units, 8,192 per unit),
// the level-of-detail fade and the two rectangle records.
#include <math.h>
#include <string.h>

#include "Fitting.h"
#include "Hrz5_Ki.h"

using namespace hry0_bri;

void HryKy_MzKu__ChyBra__KwxCha(HryMoYx* layout) {
  const f32 wb = (f32)layout->BoxSize[0], hb = (f32)layout->BoxSize[1], d = (f32)layout->Border;
  const bool pixel = layout->FitWord & HRY_FIT_PIXEL_CROP;
  HryMoYx__Texture* t = &layout->Texture;
  f32 src[4];
  memcpy(src, pixel ? t->Rect : layout->BoxRect, sizeof src);
  // Edges snap outwards after the border is added: on a box 100 wide, 0.105 to 0.5 with border 2
  // becomes 8 to 52.
  f32 left = floorf(wb * src[0] - d), right = ceilf(wb * src[2] + d);
  f32 top = floorf(hb * src[1] - d), bottom = ceilf(hb * src[3] + d);
  if (pixel) {
    // A pixel crop cannot reach outside the box, even for its border.
    left = fmaxf(left, 0), right = fminf(right, wb);
    top = fmaxf(top, 0), bottom = fminf(bottom, hb);
  }
  t->Size[0] = (u32)(i32)(right - left), t->Size[1] = (u32)(i32)(bottom - top);
  if (pixel) {
    t->Rect[0] = wb != 0 ? left / wb : 0, t->Rect[2] = wb != 0 ? right / wb : 0;
    t->Rect[1] = hb != 0 ? top / hb : 0, t->Rect[3] = hb != 0 ? bottom / hb : 0;
  } else {
    const bool tr = layout->CropFlags & HRY_CROP_TRANSPOSED;
    const f32 w = t->Rect[2] - t->Rect[0], h = t->Rect[3] - t->Rect[1];
    const f32 fx = wb != 0 ? 2 * d / wb : 0, fy = hb != 0 ? 2 * d / hb : 0;
    // Each side grows by twice the border's share of the box, scaled by the window's own extent:
    // border 2, box 100 and extent 0.5 give 0.02. A backwards rectangle has a negative extent, so
    // it still grows outwards.
    const f32 dx = fx * (tr ? h : w), dy = fy * (tr ? w : h);
    t->Rect[0] -= dx, t->Rect[2] += dx;
    t->Rect[1] -= dy, t->Rect[3] += dy;
  }
  const f32 n = (f32)SyKi_l.SysDefaults.CanvasUnits;
  f32* e = layout->EdgeDeltas;
  if (n != 0 && wb != 0 && hb != 0) {
    // Each delta is the true edge less the snapped one, in pixels over n: 10.5 snapped to 8 leaves
    // 2.5 / n.
    e[0] = (src[0] - left / wb) * wb / n, e[1] = (src[1] - top / hb) * hb / n;
    e[2] = (src[2] - right / wb) * wb / n, e[3] = (src[3] - bottom / hb) * hb / n;
  } else {
    memset(e, 0, sizeof layout->EdgeDeltas);
  }
}

// Adds the deltas onto the rectangle in place, so HryKy_MzKu__ChyBra__KwxCha must have filled
// them, and a second call would add them again.
void HryKy_MzKu__ChyBra__KwxChi(HryMoYx* layout) {
  f32* c = layout->CanvasRect;
  const f32* e = layout->EdgeDeltas;
  if (layout->CanvasTransposed) {
    // Transposed, the x edges take the negated y deltas with the ends exchanged, and the y edges
    // take the x deltas.
    c[0] -= e[3], c[1] = e[0] + c[1], c[2] -= e[1], c[3] = e[2] + c[3];
  } else {
    for (int k = 0; k < 4; ++k) c[k] += e[k];
  }
}

void HryKy_MzKu__BrzWy__KwxChi(HryMoYx* layout) {
  const f32 n = (f32)SyKi_l.SysDefaults.CanvasUnits;
  const f32* x = layout->CanvasExtents;
  // Each edge is rounded before subtracting, so rectangles sharing an edge value meet at the same
  // whole unit.
  const u32 w = (u32)(HryKy__Round(n * x[2]) - HryKy__Round(n * x[0]));
  const u32 h = (u32)(HryKy__Round(n * x[3]) - HryKy__Round(n * x[1]));
  layout->CanvasSize[0] = layout->ExtentsTransposed ? h : w;
  layout->CanvasSize[1] = layout->ExtentsTransposed ? w : h;
}

u32 HryKy__VeHro__BraHuHi(HryMoYx* layout, u64 size, f32 x) {
  const u32 w = (u32)size, h = (u32)(size >> 32), s = w < h ? w : h;
  const f32 m = (f32)layout->LodMinimum;
  // In floats: a LOD minimum of 0 gives an infinite quotient, so k = -1.
  f32 k = truncf((f32)s / m);
  // For a shorter side of 400 and minimum 100, k is 1 / 4 - 1 = -0.75. Then x 1 gives a fade of
  // 0.75 and x 2 is held at 1. A side no longer than the minimum keeps fade 0.
  k = k != 0 ? 1 / k - 1 : -1;
  f32 fade = 0;
  if (m < (f32)s) {
    k = x * k;
    if (k < 0) fade = 1 - fmaxf(k + 1, 0);
  }
  layout->ZoomOut = fade;
  return s;
}

void HryKy_MzKu__JaBra_GxZiGa_Ye(HryKy__RectRecord* out, const u64* tag, Hro1_Zz__Vec4 rect, i32 value) {
  const f32 w = rect.z - rect.x, h = rect.w - rect.y;
  out->Value = rect;
  out->Tag = tag ? *tag : 0;
  // A zero height gives aspect 0 instead of a division.
  out->Aspect = h != 0 ? w / h : h;
  out->Word = value;
}

u32 HryKy_MzKu__Ve_GxZiGa_Ye(HryKy__RectRecord* out, const u64* size, Hro1_Zz__Vec4 value, i32 word) {
  const u64 pair = size ? *size : 0;
  const u32 w = (u32)pair, h = (u32)(pair >> 32);
  out->Value = value;
  out->Tag = pair;
  out->Aspect = h != 0 ? (f32)w / (f32)h : (f32)h;
  out->Word = word;
  // Answers the width, or 0 when the height is 0; a null size counts as 0 x 0.
  return h == 0 ? h : w;
}
