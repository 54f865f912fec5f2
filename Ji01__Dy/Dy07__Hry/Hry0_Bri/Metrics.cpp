// A screen's metrics from its display copy. Every size and density comes
// from stored display data, so nothing here trusts it to be finite: a zero
// physical size or scale word leaves the derived values at 0 rather than
// dividing by it, and every float that lands in an integer field is clamped.
#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "HostBox.h"
#include "Hry0_Bri.h"
#include "ValueAccess.h"

namespace {

constexpr u32 kInterfacePreferences = TXKU_STUDY_BASE | 0x91;
constexpr u32 kScaleWordAt = 16;
constexpr f32 kScaleUnit = 0.0019531548f;
constexpr f32 kMetresPerInch = 0.025399987f;  // pixels per metre to dots per inch
constexpr u32 kCaptureSizes = TXKU_STUDY_BASE | 0x8F;
constexpr u32 kDefaultCaptureAt = 16, kReducedCaptureAt = 32;
constexpr u64 kReducedMostPixels = 2073600;
constexpr f32 kRatioBases[4] = {307200.0f, 2073600.0f, 8294400.0f, 33177600.0f};

f32 Reciprocal(f32 x) { return x != 0.0f ? 1.0f / x : x; }
f32 Finite(f32 x) { return isfinite(x) ? x : 0.0f; }
u16 ToU16(f64 v) {
  const u32 x = hrx1_to::ToU32(v);
  return (u16)(x < 0xFFFF ? x : 0xFFFF);
}
u64 ToU64(f64 v) {
  if (!(v > 0)) return 0;
  if (v >= 18446744073709551615.0) return UINT64_MAX;
  return (u64)v;
}

// The scale word of the interface preferences; false when it cannot be read.
bool ScaleWord(HriKx_v* ctx, u16* word) {
  const u8* row = JiWx__Row(ctx, YXTO_D0, 0, kInterfacePreferences, 3, 0, kScaleWordAt + 2, 0);
  if (!row) return false;
  memcpy(word, row + kScaleWordAt, 2);
  JiWx__Close(ctx, YXTO_D0, 0);
  return true;
}

void CaptureSizes(HriKx_v* ctx, u32 w, u32 h) {
  u8* row = JiWx__Row(ctx, YXTO_C3, 1, kCaptureSizes, 3, 0, kReducedCaptureAt + 8, 1);
  if (!row) return;
  u32 size[2];
  memcpy(size, row + kDefaultCaptureAt, 8);
  if (!size[0] || !size[1]) size[0] = w, size[1] = h;
  memcpy(row + kDefaultCaptureAt, size, 8);
  memcpy(size, row + kReducedCaptureAt, 8);
  if (!size[0] || !size[1]) {
    size[0] = w, size[1] = h;
    while ((u64)size[0] * size[1] > kReducedMostPixels) size[0] >>= 1, size[1] >>= 1;
  }
  memcpy(row + kReducedCaptureAt, size, 8);
  JiWx__Close(ctx, YXTO_C3, 1);
}

void Publish(HriKx_v* ctx, const Hry5_Smz__Ni_t& d) {
  auto* v = (SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_C3, 1, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 1);
  if (!v) return;
  v->PixelCount = d.PixelCount;
  v->Size[0] = d.Width, v->Size[1] = d.Height;
  memcpy(v->PixelRatios, d.PixelShares, sizeof v->PixelRatios);
  JiWx__Close(ctx, YXTO_C3, 1);
}

}  // namespace

void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void* record, u32) {
  auto* s = (Hra5_Ka__MxPo_t*)record;
  Hry5_Smz__Ni_t& d = s->Display;
  const u32 w = d.Width, h = d.Height;
  const u64 pixels = (u64)w * h;
  d.PixelCount = pixels < UINT32_MAX ? (u32)pixels : UINT32_MAX;
  d.VisiblePhysical[0] = Finite((f32)w * d.PhysicalWidth * Reciprocal((f32)d.NativeWidth));
  d.VisiblePhysical[1] = Finite((f32)h * d.PhysicalHeight * Reciprocal((f32)d.NativeHeight));
  d.PixelRate = ToU64((f64)d.PixelCount * d.Layers * d.RefreshRate);

  f32 sum = 0.0f;
  if (d.PhysicalWidth != 0.0f) sum = (f32)d.DensityPixels[0] / d.PhysicalWidth;
  if (d.PhysicalHeight != 0.0f) sum += (f32)d.DensityPixels[1] / d.PhysicalHeight;
  if (!isfinite(sum) || sum < 0.0f) sum = 0.0f;
  const f32 p = sum * 0.5f;
  s->PixelsPerMetre = p;
  s->PixelDensity = p * kMetresPerInch;
  s->PixelPitch = p != 0.0f ? 2000.0f / sum : p;

  u16 word = 0;
  if (p == 0.0f) s->InterfaceScale = 0.0f;
  else if (ScaleWord(ctx, &word)) s->InterfaceScale = word ? Finite(word * kScaleUnit / p) : 0.0f;

  d.Aspect = h ? (f32)w / (f32)h : (f32)h;
  for (u32 i = 0; i < 4; ++i) d.PixelShares[i] = (f32)d.PixelCount / kRatioBases[i];
  d.GridColumns = d.GridRows = 0;
  s->ScaledCellSize = 0.0f;
  if (w && h) {
    const f32 cell = Finite(p * s->InterfaceScale);
    s->ScaledCellSize = cell;
    if (cell > 0.0f) {
      d.GridColumns = ToU16((f64)w / cell);
      d.GridRows = ToU16((f64)h / cell);
    }
  }

  CaptureSizes(ctx, w, h);
  if (s->Flags & MXPO_PUBLISH) Publish(ctx, d);
}
