// Spatialize: the group's life-cycle hooks (empty until the screens land).
#pragma once

#include <stddef.h>

#include "Hro1_Zz.h"
#include "Orvanta.h"

ORV_API void Hry__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hry__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMu(HriKx_v* ctx);

// Screen services of the screen records (MxPo, rows of "Screens"); stand-ins
// until the screens land: each logs its name once per call.
ORV_API void Hry0_Bri__MxPo__HriKu_Zo(HriKx_v* ctx, void* screen, i32 delta);   // step the channel
ORV_API void Hry0_Bri__MxPo__Vy__HriKu_Ye(HriKx_v* ctx, void* screen);          // refresh the channels
ORV_API void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void* screen, u32 metric);  // recalculate the metrics
// Binds the screen's channel (0 keeps it) and the channel's sources (all ones
// keep a pair), then refreshes unless no_refresh.
ORV_API void Hry0_Bri__MxPo__HriKu_ChyMx(HriKx_v* ctx, void* screen, u64 channel, u64 b, u64 c, u32 no_refresh);

// ---------------------------------------------------------------------------
// Image fitting on the layout context: which part of an element's art shows
// in its box and how it maps onto it. All coordinates are in 0..1 of their
// rectangle. None reports a status; the picture crop sets the element status
// to 24 when nothing of the art is visible and then leaves the texture block
// as it was.

struct HryMoYx;
struct HryMoYx__Texture;

// Round half away from zero without reaching the next integer from just
// below a half: R(2.5) = 3, R(-2.5) = -3, R(2.4999) = 2.
ORV_API i32 HryKy__Round(f32 x);

// Art transform of the edge rectangle; answers {art height low, art width high}.
ORV_API u64 HryKy_MzKu__Mx_ChyNu(HriKx_v* ctx, HryMoYx* layout);
ORV_API void HryKy_MzKu__Mz__ChyNu_Crop(HriKx_v* ctx, HryMoYx* layout);
ORV_API void HryKy_MzKu__WaNu_Ye(HryMoYx* layout, HryMoYx__Texture* texture, const f32* rect, u64 size,
                                 const f32* region, u32 fit, u32 vertical);
ORV_API void HryKy_MzKu__JaKu__ChyNu_Crop(HryMoYx* layout);
ORV_API void HryKy_MzKu__ChyBra__KwxCha(HryMoYx* layout);
ORV_API void HryKy_MzKu__ChyBra__KwxChi(HryMoYx* layout);
ORV_API void HryKy_MzKu__BrzWy__KwxChi(HryMoYx* layout);
// Level-of-detail fade into the zoom-out; answers the smaller side.
ORV_API u32 HryKy__VeHro__BraHuHi(HryMoYx* layout, u64 size, f32 x);

// 32-byte rectangle records: 16 bytes of value, an 8-byte tag or size pair,
// the aspect (the height itself when it is 0) and an i32.
struct HryKy__RectRecord {
  Hro1_Zz__Vec4 Value;
  u64 Tag;
  f32 Aspect;
  i32 Word;
};
static_assert(sizeof(HryKy__RectRecord) == 32 && offsetof(HryKy__RectRecord, Aspect) == 24);
ORV_API void HryKy_MzKu__JaBra_GxZiGa_Ye(HryKy__RectRecord* out, const u64* tag, Hro1_Zz__Vec4 rect, i32 value);
// Answers the height when it is 0, else the width.
ORV_API u32 HryKy_MzKu__Ve_GxZiGa_Ye(HryKy__RectRecord* out, const u64* size, Hro1_Zz__Vec4 value, i32 word);
