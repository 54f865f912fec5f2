// All active screens in one space: the union of their rectangles, centred,
// measured by its spans. Two walks over the screen table because every
// screen's coordinates depend on the union of all of them.
#include <float.h>

#include "HandlerFrame.h"
#include "Hry5_Smz.h"
#include "ValueAccess.h"

namespace {

// Grow widens a Union on the entry point's stack, the entry point derives the centre, spans and
// reciprocals from its edges, and Place then writes every counted screen's position back into its
// Display. Both walks filter through Counted, so the screens placed are the ones that shaped the
// union. In the stored fractions 0.5 is the union's centre on either axis.
constexpr ToVy kScreens{0, JIWX_SCREENS, {442, 0x504}};

// The edges start inverted, so the first screen grown replaces all four.
struct Union {
  u32 Count = 0;
  f32 Left = FLT_MAX, Top = FLT_MAX, Right = -FLT_MAX, Bottom = -FLT_MAX;
  f32 CentreX = 0, CentreY = 0, SpanX = 0, SpanY = 0;
  f32 InvX = 0, InvY = 0, InvLarger = 0, InvSmaller = 0;
};

// A zero span stays zero instead of becoming infinite, which puts coordinates scaled by it at 0.5.
f32 Reciprocal(f32 x) { return x != 0.0f ? 1.0f / x : x; }

// Null for an inactive or zero-sized screen; Place then leaves its earlier values as they were.
Hra5_Ka__MxPo_t* Counted(JzSpy__Ti_t* element) {
  auto* s = (Hra5_Ka__MxPo_t*)element->Data;
  return s && s->Active && s->Display.Width && s->Display.Height ? s : nullptr;
}

void Grow(HriKx_v*, JzSpy__Ti_t* element, void* user) {
  const Hra5_Ka__MxPo_t* s = Counted(element);
  if (!s) return;
  Union& u = *(Union*)user;
  const Hry5_Smz__Ni_t& d = s->Display;
  const f32 x = d.PositionX + d.OffsetX, y = d.PositionY + d.OffsetY;
  u.Count++;
  if (x < u.Left) u.Left = x;
  if (y < u.Top) u.Top = y;
  if (x + (f32)d.Width > u.Right) u.Right = x + (f32)d.Width;
  if (y + (f32)d.Height > u.Bottom) u.Bottom = y + (f32)d.Height;
}

void Place(HriKx_v*, JzSpy__Ti_t* element, void* user) {
  Hra5_Ka__MxPo_t* s = Counted(element);
  if (!s) return;
  const Union& u = *(const Union*)user;
  Hry5_Smz__Ni_t& d = s->Display;
  // Two 1920x1080 screens at x 0 and 1920 have their centre at x 1920 and span 3840: the second
  // gets x0 = 0 and runs from 0.5 to 1.0 in BySpan.
  const f32 x0 = d.PositionX + d.OffsetX - u.CentreX, y0 = d.PositionY + d.OffsetY - u.CentreY;
  const f32 w = (f32)d.Width, h = (f32)d.Height;
  d.SpanX = hrx1_to::ToI32(u.SpanX);
  d.SpanY = hrx1_to::ToI32(u.SpanY);
  d.BySpan[0] = x0 * u.InvX + 0.5f;
  d.BySpan[1] = y0 * u.InvY + 0.5f;
  d.BySpan[2] = (x0 + w) * u.InvX + 0.5f;
  d.BySpan[3] = (y0 + h) * u.InvY + 0.5f;
  d.BySmaller[0] = x0 * u.InvSmaller + 0.5f;
  d.BySmaller[1] = y0 * u.InvSmaller + 0.5f;
  d.ByLarger[0] = x0 * u.InvLarger + 0.5f;
  d.ByLarger[1] = y0 * u.InvLarger + 0.5f;
  d.SmallerSize[0] = w * u.InvSmaller, d.SmallerSize[1] = h * u.InvSmaller;
  d.LargerSize[0] = w * u.InvLarger, d.LargerSize[1] = h * u.InvLarger;
  if (u.Count < 2) return;
  // Several screens side by side: each gives up its share of the margins,
  // and the size correction hides the bezels between them.
  const f32 mx = d.Margin[0] / (f32)u.Count, my = d.Margin[1] / (f32)u.Count;
  // BySpan holds both corners, so its far edge moves inward too; the other two hold only a corner,
  // and their sizes shrink below.
  d.BySpan[0] += mx, d.BySmaller[0] += mx, d.ByLarger[0] += mx, d.BySpan[2] -= mx;
  d.BySpan[1] += my, d.BySmaller[1] += my, d.ByLarger[1] += my, d.BySpan[3] -= my;
  d.SmallerSize[0] -= d.SizeCorrection[0], d.SmallerSize[1] -= d.SizeCorrection[1];
  d.LargerSize[0] -= d.SizeCorrection[0], d.LargerSize[1] -= d.SizeCorrection[1];
}

}  // namespace

void Hry5_Smz__MxPoGry__MzKu_HroYe(HriKx_v* ctx) {
  if (ctx->Status != 0) return;
  Union u;
  JiWx__Walk(ctx, &kScreens, HRY5_SCREEN_TYPE, Grow, &u);
  // With no screen counted the edges are still inverted and would give meaningless spans.
  if (ctx->Status != 0 || u.Count == 0 || __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 15) return;
  u.CentreX = (u.Left + u.Right) * 0.5f, u.CentreY = (u.Top + u.Bottom) * 0.5f;
  u.SpanX = u.Right - u.Left, u.SpanY = u.Bottom - u.Top;
  const f32 larger = u.SpanX > u.SpanY ? u.SpanX : u.SpanY, smaller = u.SpanX > u.SpanY ? u.SpanY : u.SpanX;
  u.InvX = Reciprocal(u.SpanX), u.InvY = Reciprocal(u.SpanY);
  u.InvLarger = Reciprocal(larger), u.InvSmaller = Reciprocal(smaller);
  JiWx__Walk(ctx, &kScreens, HRY5_SCREEN_TYPE, Place, &u);
}
