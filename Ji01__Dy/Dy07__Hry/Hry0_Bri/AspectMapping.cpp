// The aspect mapping and the two fits built on it: the art transform of an
// element's edge rectangle and the scene texture window. Single precision
// throughout, as the renderer reads these numbers.
#include <math.h>
#include <string.h>

#include <utility>

#include "Fitting.h"
#include "Hrz0_Yx.h"
#include "RecordStore.h"

namespace hry0_bri {

// Returns a scale and offset per axis. Layout and region are read only for the larger and smaller
// rectangle fits; stretch is the identity.
Mapping AspectMapping(const HryMoYx* layout, u32 w, u32 h, u32 t, const f32* region, bool vertical) {
  Mapping m{1, 1, 0, 0};
  if (t == kFitStretch) return m;
  if (t == kFitAspect) {
    const f32 a = Aspect(w, h);
    // In each case o + s / 2 is 0.5, which keeps the centre fixed: aspects 2 and 0.5 both give s 2
    // and o -0.5. Aspect 0 collapses the axis onto the centre.
    f32 s = 0, o = 0.5f;
    if (a >= 1) {
      s = a, o = -(a - 1) / 2;
    } else if (a > 0) {
      s = 1 / a, o = -(1 / a - 1) / 2;
    }
    if (vertical)
      m.Sy = s, m.Oy = o;
    else
      m.Sx = s, m.Ox = o;
    return m;
  }
  const f32* r = (t == kFitLarger ? layout->LargeRect : layout->SmallRect).Rect;
  const f32 dx = r[2] - r[0], dy = r[3] - r[1];
  m.Ox = dx * region[0] + r[0];
  m.Oy = dy * region[1] + r[1];
  // The scale is the region's far edge less its origin: for a rectangle from 0.2 to 0.6 and a
  // region from 0.5 to 1, the offset is 0.4 and the scale 0.2.
  m.Sx = dx * region[2] + r[0] - m.Ox;
  m.Sy = dy * region[3] + r[1] - m.Oy;
  return m;
}

// Copies the word at byte 20 of the art's item while the collection is held. An absent collection,
// an index out of range, items under 24 bytes or a failed load all answer 0.
u32 ArtKind(HriKx_v* ctx, const HryMoYx* layout) {
  const u32 collection = layout->ArtRef[1], index = layout->ArtRef[0];
  if (!collection) return 0;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, collection, 3);
  if (!c) return 0;
  u32 kind = 0;
  KuTi* items = &c->JxKz_KuTi;
  if (index < items->Fo && items->ElementSize >= 24)
    if (const u8* e = (const u8*)KuTi__TiYy__Frz_p(ctx, items, collection, Tx_TiJy__JxKz_k, index, 0))
      memcpy(&kind, e + 20, 4);
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return kind;
}

}  // namespace hry0_bri

using namespace hry0_bri;

i32 HryKy__Round(f32 x) { return Round(x); }

u64 HryKy_MzKu__Mx_ChyNu(HriKx_v* ctx, HryMoYx* layout) {
  const u32 w = layout->ArtSize[0], h = layout->ArtSize[1];
  const u32 kind = ArtKind(ctx, layout);
  layout->ArtSizeCopy[0] = w, layout->ArtSizeCopy[1] = h;
  layout->ArtAspect = Aspect(w, h);
  const u32 t = layout->FitWord & HRY_FIT_TYPE_MASK;
  const Mapping m = kind == kArtKindWhole ? Mapping{1, 1, 0, 0}
                                          : AspectMapping(layout, w, h, t, layout->Region, w < h);
  m.Apply(layout->EdgeRect, layout->ArtTransform);
  // Width is in the high half here, whereas HryKy_MzKu__WaNu_Ye takes it in the low half.
  return (u64)w << 32 | h;
}

void HryKy_MzKu__WaNu_Ye(HryMoYx* layout, HryMoYx__Texture* texture, const f32* rect, u64 size, const f32* region,
                         u32 fit, u32 vertical) {
  const u32 w = (u32)size, h = (u32)(size >> 32);
  texture->Size[0] = w, texture->Size[1] = h;
  texture->Aspect = Aspect(w, h);
  AspectMapping(layout, w, h, fit & 3, region, vertical != 0).Apply(rect, texture->Rect);
}

void HryKy_MzKu__Mz__ChyNu_Crop(HriKx_v* ctx, HryMoYx* layout) {
  const u16 crop = layout->CropFlags;
  const bool mx = crop & HRY_CROP_MIRROR_X, my = crop & HRY_CROP_MIRROR_Y, tr = crop & HRY_CROP_TRANSPOSED;
  const bool rotated = layout->RotationFlags & HRY_ROTATED;
  const f32 hu = mx ? layout->CropCentre[0] : 1 - layout->CropCentre[0];
  const f32 hv = my ? layout->CropCentre[1] : 1 - layout->CropCentre[1];
  // A centre of 0.5 gives no shift; 0.25 gives 0.5, or -0.5 when mirrored.
  f32 kx = 2 * (hu - 0.5f), ky = 2 * (hv - 0.5f);
  if (tr) {
    const f32 t = kx;
    kx = ky, ky = t;
  }
  // The opposite choice to HryKy_MzKu__Mx_ChyNu: whole art is fitted in the texture window and
  // keeps an identity art transform, other art the reverse.
  const u32 fit = ArtKind(ctx, layout) == kArtKindWhole ? (layout->FitWord & HRY_FIT_TYPE_MASK) : kFitStretch;
  u32* fitted = layout->FittedSize;
  // Exchanged only for the call below and put back afterwards, so an early return in between would
  // leave the layout's field swapped.
  if (tr) std::swap(fitted[0], fitted[1]);
  HryMoYx__Texture* t = &layout->Texture;
  HryKy_MzKu__WaNu_Ye(layout, t, layout->BoxRect, (u64)fitted[1] << 32 | fitted[0], layout->Region, fit, rotated);
  f32* r = t->Rect;
  if (mx) {
    const f32 u0 = r[0];
    // Mirroring also exchanges the edges, so 0.1 to 0.4 becomes 0.6 to 0.9 and stays in ascending
    // order.
    r[0] = 1 - r[2], r[2] = 1 - u0;
  }
  if (my) {
    const f32 v0 = r[1];
    r[1] = 1 - r[3], r[3] = 1 - v0;
  }
  if (tr) {
    std::swap(t->Size[0], t->Size[1]);
    std::swap(fitted[0], fitted[1]);
    std::swap(r[0], r[1]);
    std::swap(r[2], r[3]);
  }
  t->Flags = layout->RotationFlags;
  layout->FullSize[0] = t->Size[0], layout->FullSize[1] = t->Size[1];
  if (rotated) {
    const f32 u0 = r[0], v0 = r[1];
    // The corners change places, so the stored rectangle runs backwards; later code must accept
    // negative extents.
    r[0] = r[2] + kx, r[1] = r[3] + ky, r[2] = u0 + kx, r[3] = v0 + ky;
    const u32 w = layout->FullSize[0];
    layout->FullSize[0] = layout->FullSize[1];
    // The trip through f32 rounds sizes above 2^24: 16777217 becomes 16777216.
    layout->FullSize[1] = (u32)(f32)w;
    if (t->Aspect != 0) t->Aspect = 1 / t->Aspect;
  } else {
    r[0] += kx, r[1] += ky, r[2] += kx, r[3] += ky;
  }
  // The edges start again from the unit square, with no snapping deltas left from an earlier fit.
  const f32 unit[4] = {0, 0, 1, 1};
  memcpy(layout->EdgeRect, unit, sizeof unit);
  memset(layout->EdgeDeltas, 0, sizeof layout->EdgeDeltas);
}
