// Spatialize: the group's life-cycle hooks and the screen services (add,
// remove, refresh, channel and source, metrics, quad store, flip).
#pragma once

#include <stddef.h>

#include "Hro1_Zz.h"
#include "Orvanta.h"
#include "Hry5_Smz.h"

ORV_API void Hry__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hry__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hry__SyBri__YoMu(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Screens (Hra5_Ka__MxPo_t rows of 0x400028). Every service runs on a brain
// with a working stack; a table, element or record that cannot be opened
// makes the step it serves do nothing.

// Adds or finds screen n: binds the display that matches its display copy
// (or appends its copy to the new-display box), makes its art bank and
// queue pair, grows its quad store, builds its channels; bit 0 of `publish`
// becomes the publish-statistics flag.
ORV_API void Hry0_Bri__MxPo__HriKu__Chz(HriKx_v* ctx, u32 n, u32 unused, u32 publish);
// Removes the three collections, frees the quad store and clears the
// collection ids and the active word: a removed screen is no longer due.
ORV_API void Hry0_Bri__MxPo__HriKu__Chx(HriKx_v* ctx, void* screen);
// Rebuilds the channels (skip flag set meanwhile) and clears the container
// references and the view area of ContainerState.
ORV_API void Hry0_Bri__MxPo__Vy__HriKu_Ye(HriKx_v* ctx, void* screen);
// Refreshes screen n of the screens table under its write gate; a status.
ORV_API i32 Hry0_Bri__MxPo__YxTo__HriKu_Ye(HriKx_v* ctx, u32 n);
// Sets the channel (when its high word is non-zero) and the channel's four
// broadcast sources (each half of b and c that is not negative), then
// refreshes unless no_refresh.
ORV_API void Hry0_Bri__MxPo__HriKu_ChyMx(HriKx_v* ctx, void* screen, u64 channel, u64 b, u64 c, u32 no_refresh);
// Moves to the channel delta steps away in the channel table's order
// (wrapping), then refreshes; nothing while the mode toggle is set.
ORV_API void Hry0_Bri__MxPo__HriKu_Zo(HriKx_v* ctx, void* screen, i32 delta);
// Recalculates the metrics from the display copy: pixel count and rate,
// visible physical size, pixels per metre, density and pitch (0 without a
// physical size), interface scale (from the scale word at +16 of the
// interface preferences; 0 when the word or the pixels per metre are 0,
// unchanged when the record cannot be read), aspect, pixel ratios, cell size
// and grid. Fills unset default (+16) and reduced (+32) capture sizes of the
// capture size preferences; with the publish flag, copies pixel count, size
// and ratios into the view record. The third argument is unused.
ORV_API void Hry0_Bri__MxPo__GwzVe_Yy(HriKx_v* ctx, void* screen, u32 screen_index);

// ---------------------------------------------------------------------------
// Screens for windows. With the runtime beside the window, window presenter w
// shows screen w of 0x400028. The window road calls BuKu__Ye on the main
// thread at the start and between render frames: it publishes the
// presenters' state for the frame update's hooks and hands each window's
// display (pixel size, also the native size; refresh rate, 60 when the
// display gives none; position) over when it changed, queueing operation
// (69,0). The operation, on a brain, gives a window without a screen its
// screen (row and render target appended when missing, the display copy, the
// add with publish 1, the dump flags, the force bit, SyKi_l.Flags 0x400 and
// 0x100) and a window with one its new display copy and a refresh; both then
// recalculate the metrics and the arrangement. Without the study store a
// window gets one "No study store" line and no screen.
constexpr u32 HRY0_BRI_WINDOW_SCREENS_ROW = 69, HRY0_BRI_WINDOW_SCREENS_COLUMN = 0;
constexpr u32 HRY0_BRI_WINDOWS = 4;

ORV_API void Hry0_Bri__BuKu__Ye(HriKx_v* admin);
ORV_API u64 JiWx__SyTz7__Hry__Hry0_Bri__BuKu__MxPo_Ye(HriKx_v* ctx);

// Quad store: grow (capacity + 16384 quads, `keep` leading vertices of the
// old write array copied, preset written, index list made once) or forget
// (grow 0: capacity 0, pointers null, nothing freed). A failed allocation is
// fatal.
ORV_API void Hry0_Bri__KaDru__Ye(HriKx_v* ctx, Hry5_Smz__KaDru_t* block, u32 grow, u32 keep);
// The sixteen preset vertices (sixteen u16 words each).
ORV_API const u16* Hry0_Bri__KaDru__Preset(void);
// Flips the block; answers the new read queue << 32 | the new write queue.
ORV_API u64 Hry0_Bri__KaDru__ChyFa(u32 unused, Hry5_Smz__KaDru_t* block);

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
