// The frame's arithmetic: cell layout, dispatch sizes, the selection frame,
// the mouse mark, the push block and the smoothed timings. Signed throughout:
// a window too small for its grid gives empty cells that the frame skips.
#include "Hrz1_Ha.h"

#include <string.h>

void KiVK__GridLayout(i32 width, i32 height, u32 cols, u32 rows, KiVK__Grid* out) {
  i32 c = cols ? (i32)cols : 1;
  i32 r = rows ? (i32)rows : 1;
  out->Cols = (u32)c;
  out->Rows = (u32)r;
  out->CellW = (width - 8 * (c - 1) - 16) / c;
  out->CellH = (height - 8 * (r - 1) - 16) / r;
  out->PitchX = (width - 8) / c;
  out->PitchY = (height - 8) / r;
  out->X0 = (width + 8 - c * out->PitchX) >> 1;
  out->Y0 = (height + 8 - r * out->PitchY) >> 1;
}

u32 KiVK__CellRect(const KiVK__Grid* g, i32 width, i32 height, u32 row, u32 col, KiVK__Rect* out) {
  out->X = g->X0 + (i32)col * g->PitchX;
  out->Y = g->Y0 + (i32)row * g->PitchY;
  out->W = g->CellW;
  out->H = g->CellH;
  return out->W > 0 && out->H > 0 && out->X >= 0 && out->Y >= 0 && out->X + out->W <= width &&
         out->Y + out->H <= height;
}

u32 KiVK__Groups(i32 extent, u32 exponent, u32 limit) {
  if (extent <= 0) return 0;
  u64 groups = ((u64)extent + (1ull << exponent) - 1) >> exponent;
  return groups > limit ? limit : (u32)groups;
}

u32 KiVK__RectClip(KiVK__Rect* r, i32 width, i32 height) {
  i32 x1 = r->X + r->W, y1 = r->Y + r->H;
  if (r->X < 0) r->X = 0;
  if (r->Y < 0) r->Y = 0;
  if (x1 > width) x1 = width;
  if (y1 > height) y1 = height;
  r->W = x1 - r->X;
  r->H = y1 - r->Y;
  if (r->W <= 0 || r->H <= 0) {
    r->W = r->H = 0;
    return 0;
  }
  return 1;
}

void KiVK__SelectionStrips(const KiVK__Rect* c, KiVK__Rect out[4]) {
  out[0] = {c->X - 8, c->Y, 8, c->H};
  out[1] = {c->X + c->W, c->Y, 8, c->H};
  out[2] = {c->X - 8, c->Y - 8, c->W + 16, 8};
  out[3] = {c->X - 8, c->Y + c->H, c->W + 16, 8};
}

u32 KiVK__MouseMark(f32 mouse_x, f32 mouse_y, i32 width, i32 height, KiVK__Rect* out) {
  i32 x = (i32)(mouse_x - 48.0f), y = (i32)(mouse_y - 48.0f);
  i32 x_max = width - 96, y_max = height - 96;
  if (x > x_max) x = x_max;
  if (y > y_max) y = y_max;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  out->X = x;
  out->Y = y;
  out->W = 96 < x_max ? 96 : x_max;
  out->H = 96 < y_max ? 96 : y_max;
  return out->W > 0 && out->H > 0;
}

void KiVK__ClearColour(u32 mode, f32 out[4]) {
  static constexpr f32 kColours[5][4] = {
      {1.0f, 1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
      {0.8f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.1f, 1.0f}};
  memcpy(out, kColours[mode < 4 ? mode : 4], sizeof kColours[0]);
}

void KiVK__PushBlockReset(KiVK__PushBlock* block, f32 clock) {
  static constexpr u8 kColours[16] = {0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF,
                                      0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  memset(block, 0, sizeof *block);
  memcpy(block->Colours, kColours, sizeof kColours);
  block->Clock = clock;
}

void KiVK__PushRect(KiVK__PushBlock* block, const KiVK__Rect* r) {
  block->Rect[0] = (u16)r->X;
  block->Rect[1] = (u16)r->Y;
  block->Rect[2] = (u16)r->W;
  block->Rect[3] = (u16)r->H;
}

static u16 Sixteenths(f64 ms) {
  f64 v = ms * 16.0;
  if (!(v > 0.0)) return 0;
  return v >= 65535.0 ? (u16)65535 : (u16)v;
}

u16 KiVK__Smooth16(f64 prev_ms, f64 ms) {
  f64 smooth = (ms - prev_ms) * 0.015625 + prev_ms;
  return smooth > 1.0 ? Sixteenths(smooth) : Sixteenths(ms);
}

// Counted, not smoothed: a rate smoothed frame by frame through the 1/16 ms
// word takes each frame's rounding back in, and at 150 frames a second that
// showed 200.
u16 KiVK__RateStep(KiVK__RateSpan* span, u32 presented, f64 now, u16 frame16) {
  constexpr f64 kSpan = 0.5;
  if (presented < 2) return frame16;
  if (presented == 2 || now < span->Start) {
    *span = {now, 0, 0};
    return frame16;
  }
  span->Frames += 1;
  f64 elapsed = now - span->Start;
  if (elapsed < kSpan) return frame16;
  f64 sixteenths = elapsed * 16000.0 / span->Frames + 0.5;
  *span = {now, 0, 0};
  return sixteenths >= 65535.0 ? (u16)65535 : sixteenths < 1.0 ? (u16)1 : (u16)sixteenths;
}

u16 KiVK__LabelNumber(u32 mode, u32 cell, const u16* pane) {
  if (mode == 1) return (u16)cell;
  return (u16)(100u * pane[1] + 10u * pane[2] + pane[3] + 111u);
}

// The GPU's pool is shared evenly among its ready presenters, and each
// presenter's share among its frame slots, so no two frames in flight write
// the same queries.
u32 KiVK__QueryRange(const KiVK* vk, const KiVK__KaGwa* p, u32 slot, u32 cells, u32* first) {
  const KiVK__KaBx* g = &vk->Gpus[p->Gpu];
  if (g->TimestampCount == 0 || p->SlotRange == 0 || slot >= p->SlotRange) return 0;
  u32 sharing = 0, ordinal = 0;
  for (u32 i = 0; i < vk->PresenterCount; ++i) {
    const KiVK__KaGwa* q = &vk->Presenters[i];
    if (q->State != KIVK_READY || q->Gpu != p->Gpu) continue;
    if (q == p) ordinal = sharing;
    sharing += 1;
  }
  if (sharing == 0) return 0;
  u32 share = g->TimestampCount / sharing;
  u32 stride = share / p->SlotRange;
  if (2 * cells > stride) return 0;
  *first = ordinal * share + slot * stride;
  return 1;
}
