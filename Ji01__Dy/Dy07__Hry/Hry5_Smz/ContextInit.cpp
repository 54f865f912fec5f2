// Fills the layout context for one frame from the screen and its target. The
// frame update has zeroed it and stored the pixels-per-metre pair; nothing
// here reads a word it has not written.
#include <string.h>

#include "HandlerFrame.h"
#include "Hry5_Smz.h"

namespace {

// Turns a screen's Display and frame counters into the starting state of a HryMoYx: links and
// emission words first, then the screen's rectangle in pixels and in the three units of the screen
// arrangement. Those units are copied as stored, so the arrangement has to be computed beforehand.
constexpr u8 kLevelConstant = 136;
constexpr u32 kEmissionFirst = 16;

// ceil(log2(n)); 0 for 0 and 1.
u8 CeilLog2(u64 n) { return n <= 1 ? 0 : (u8)(64 - __builtin_clzll(n - 1)); }

// Unlike Rect's aspect, a zero divisor gives back a, not 0.
f32 Ratio(f32 a, f32 b) { return b != 0.0f ? a / b : a; }

void Rect(HryMoYx__Frame* f, f32 left, f32 top, f32 w, f32 h) {
  f->Rect[0] = left, f->Rect[1] = top, f->Rect[2] = left + w, f->Rect[3] = top + h;
  // Fractions are cut, so 1.78 becomes 1; a negative size becomes 0 because converting it to
  // unsigned is undefined.
  f->Size[0] = (u32)(w > 0 ? w : 0), f->Size[1] = (u32)(h > 0 ? h : 0);
  f->Aspect = h != 0.0f ? w / h : 0.0f;
}

}  // namespace

void Hry0_Bri__MoYx__SuTe__Yy(HriKx_v*, const Hry5_Smz__LayoutBlock* block, const Hra5_Ka__MxPo_t* s, HryMoYx* L) {
  const Hry5_Smz__Ni_t& d = s->Display;
  L->Abort = L->WorstAbort = 0;
  const u32 detail = HRY_DETAIL_WORD;
  // The word's bits are copied unchanged, with no numeric conversion.
  memcpy(&L->DetailScale, &detail, 4);
  L->UpdateMs[0] = L->UpdateMs[1] = s->KaDru.UpdateTime;
  L->PreviousUpdateMs = s->KaDru.PreviousUpdateTime;
  // Zero would read as a real link, since ChainLink tests for HRY_LINK_NONE.
  for (u32& link : L->Links) link = HRY_LINK_NONE;
  L->Emission[0] = kEmissionFirst;
  L->EmissionTail = 0;
  // Widened before multiplying so large sizes cannot wrap; 1920 x 1080 = 2073600 gives 21.
  L->Log2Pixels = CeilLog2((u64)d.Width * d.Height);
  L->LevelConstant = kLevelConstant;
  L->UnitRect = HryMoYx__Frame{{0, 0, 1, 1}, {1, 1}, 1.0f};
  L->ArrangeSpans[0] = d.SpanX, L->ArrangeSpans[1] = d.SpanY;
  L->ArrangeAspect = d.SpanY != 0 ? (f32)d.SpanX / (f32)d.SpanY : 0.0f;
  // Each screen has two neighbouring indices, alternating by frame: screen 3 at counter 5 gives 7.
  L->FrameRef = (u64)JIWX_SCREENS << 32 | (u32)(s->KaDru.ScreenIndex * 2u + (s->KaDru.FrameCounter & 1));
  const f32 x = d.PositionX + d.OffsetX, y = d.PositionY + d.OffsetY;
  // The order is left, right, top, bottom, unlike the Rect arrays.
  L->ScreenRect[0] = x, L->ScreenRect[1] = x + (f32)d.Width, L->ScreenRect[2] = y, L->ScreenRect[3] = y + (f32)d.Height;
  memcpy(L->SpanCoords.Rect, d.BySpan, sizeof d.BySpan);
  L->SpanCoords.Size[0] = d.Width, L->SpanCoords.Size[1] = d.Height;
  L->SpanCoords.Aspect = Ratio(d.BySpan[2] - d.BySpan[0], d.BySpan[3] - d.BySpan[1]);
  Rect(&L->SmallRect, d.BySmaller[0], d.BySmaller[1], d.SmallerSize[0], d.SmallerSize[1]);
  Rect(&L->LargeRect, d.ByLarger[0], d.ByLarger[1], d.LargerSize[0], d.LargerSize[1]);
  L->GroupBudget = block ? block->GroupBudget : 0;
  L->ScaleWords[0] = L->ScaleWords[1] = (f32)s->Governor.Level / 65535.0f;
}
