// Pointer moves of the current container. Every move of a drag is computed
// from the start values taken at its first move and the pointer's distance
// from the drag origin, so repeated moves never accumulate error. Values are
// written only through the typed setters, after every gate here is closed:
// they clamp to the member's range and tell the member's watchers.
#include <math.h>
#include <string.h>

#include "ContainerSteps.h"
#include "Dumps.h"
#include "Handlers.h"
#include "Hre5_Kwy.h"

using namespace hrx2_tz;

namespace {

// Members of the current art instance and of its channel's root box.
constexpr u32 kPlace = 0x110107, kSpan = 0x210107, kFraction = 0x10C107, kSecondFraction = 0x30C107;
constexpr u32 kToggle = 0x30107;
constexpr u32 kBoxScroll = 0x307, kBoxZoom = 0x407;
constexpr u32 kSizeBits = 0x7u << 17;  // state word bits that release the container before sizing
constexpr u32 kStateWordAt = 56;
constexpr u32 kRootLog = 209;
constexpr u16 kCommandShown = 0x0080, kCommandState = 0x0180;

ToVy Member(SuTe e, u32 type, u32 kind) { return ToVy{SuTe_Index(e), SuTe_Collection(e), {type, kind}}; }
ToVy Art(SuTe e, u32 kind) { return Member(e, ART_INSTANCE_TYPE, kind); }

Hro1_Zz__Vec4 Read(HriKx_v* ctx, const ToVy& r) {
  Hro1_Zz__Vec4 v{};
  ToVy__Tu_MyVu_wf4(ctx, &r, &v);
  return v;
}
Hro1_Zz__Vec4 Vec(const f32* f) { return {f[0], f[1], f[2], f[3]}; }

// The layout box of the current container's channel root, or 0.
SuTe RootBox(HriKx_v* ctx, SuTe current) {
  u64 root = 0;
  const u32 element[2] = {SuTe_Index(current), SuTe_Collection(current)};
  Hrx0_Ta__SuTe__ByBz_HriKu(ctx, element, &root);
  u64 box = 0;
  if (!SuTe_Is(root) || !ReadWord(ctx, root, 0, &box)) return 0;
  return SuTe_Is(box) ? box : 0;
}

// Move and size: the start values once per drag, then the new values.
struct Move {
  u32 Mask;        // the axes: bit k = axis k
  u32 Shrinks;     // axes whose span shrinks (Ze); the others grow
  bool Sizes;      // false: the plain move (no factor 0.5, no span)
};

void MoveOrSize(HriKx_v* ctx, const Move& m) {
  const SuTe current = CurrentContainer(ctx);
  if (!SuTe_Is(current)) return;
  const ToVy place = Art(current, kPlace), span = Art(current, kSpan);
  if (m.Sizes) {
    u64 word = 0;  // the state word is the low half of the u64 at +56
    if (ReadWord(ctx, current, kStateWordAt, &word) && ((u32)word & kSizeBits)) {
      const ToVy toggle = Art(current, kToggle);
      ToVy__Tu_ChySaVuDry(ctx, &toggle, 1);
    }
  }
  // Read before the state is held: the readers take gates of their own.
  // Both start values at the drag's first move, whichever handler makes it:
  // a size that follows a plain first move must not start from the span of
  // an earlier drag.
  const Hro1_Zz__Vec4 now_place = Read(ctx, place), now_span = Read(ctx, span);
  ContainerState* s = OpenState(ctx, 1);
  if (!s) return;
  if (s->DragStep == 1) {
    memcpy(s->StartPlace, &now_place, 16);
    memcpy(s->StartSpan, &now_span, 16);
  }
  f32 new_place[4], new_span[4];
  memcpy(new_place, s->StartPlace, 16);
  memcpy(new_span, s->StartSpan, 16);
  const f32 factor = m.Sizes ? 0.5f : 1.0f;
  for (u32 k = 0; k < 3; ++k) {
    if (!(m.Mask & (1u << k))) continue;
    const f32 d = (s->Pointer[k] - s->DragOrigin[k]) * factor * s->MoveScale[k];
    new_place[k] = s->StartPlace[k] + d;
    new_span[k] = (m.Shrinks & (1u << k)) ? s->StartSpan[k] - d : s->StartSpan[k] + d;
  }
  CloseState(ctx, 1);
  const Hro1_Zz__Vec4 p = Vec(new_place);
  ToVy__Tu_ChyNu_wf4(ctx, &place, &p, m.Mask);
  if (!m.Sizes) return;
  const Hro1_Zz__Vec4 q = Vec(new_span);
  ToVy__Tu_ChyNu_wf4(ctx, &span, &q, m.Mask);
}

// Fraction of the range from the pointer's x: -1 -> 0, 0 -> 0.5, 1 or more -> 1.
f32 Fraction(HriKx_v* ctx) {
  const f32 x = ctx->Mind ? ctx->Mind->NeWx[0] : 0;
  if (x >= 1.0f) return 1.0f;
  const f32 f = (x + 1) * 0.5f;
  return f > 0 ? f : 0;  // NaN gives 0 too
}

void SetFraction(HriKx_v* ctx, u32 kind, u32 mask) {
  const SuTe current = CurrentContainer(ctx);
  if (!SuTe_Is(current)) return;
  // The fraction goes into every float: the mask picks the component.
  const f32 f = Fraction(ctx);
  const Hro1_Zz__Vec4 v{f, f, f, f};
  const ToVy member = Art(current, kind);
  ToVy__Tu_ChyVo_wfa4(ctx, &member, &v, mask);
}

void RootBoxSet(HriKx_v* ctx, bool scroll) {
  const SuTe current = CurrentContainer(ctx);
  if (!SuTe_Is(current)) return;
  const SuTe box = RootBox(ctx, current);
  if (!box) return;
  const f32 x = ctx->Mind ? ctx->Mind->NeWx[0] : 0, y = ctx->Mind ? ctx->Mind->NeWx[1] : 0;
  const ToVy member = Member(box, BYBZ_TYPE, scroll ? kBoxScroll : kBoxZoom);
  const Hro1_Zz__Vec4 v = scroll ? Hro1_Zz__Vec4{x, y, 0, 0} : Hro1_Zz__Vec4{fabsf(0.1f * x), 0, 0, 0};
  ToVy__Tu_ChyNu_wf4(ctx, &member, &v, scroll ? 3 : 1);
  Sma__ToVy__Te(ctx, kRootLog, nullptr, &member, nullptr);
}

}  // namespace

u64 JiWx__KoSmx__Dri__Ge(HriKx_v* ctx) {
  MoveOrSize(ctx, {3, 0, false});
  return 0;
}

u64 JiWx__KoSmx__Dri__Gy_GzZo(HriKx_v* ctx) { return MoveOrSize(ctx, {4, 0, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GzZe(HriKx_v* ctx) { return MoveOrSize(ctx, {4, 4, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GxZo(HriKx_v* ctx) { return MoveOrSize(ctx, {1, 0, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GxZe(HriKx_v* ctx) { return MoveOrSize(ctx, {1, 1, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GaZo(HriKx_v* ctx) { return MoveOrSize(ctx, {2, 0, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GaZe(HriKx_v* ctx) { return MoveOrSize(ctx, {2, 2, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GxZoGaZo(HriKx_v* ctx) { return MoveOrSize(ctx, {3, 0, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GxZoGaZe(HriKx_v* ctx) { return MoveOrSize(ctx, {3, 2, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GxZeGaZo(HriKx_v* ctx) { return MoveOrSize(ctx, {3, 1, true}), 0; }
u64 JiWx__KoSmx__Dri__Gy_GxZeGaZe(HriKx_v* ctx) { return MoveOrSize(ctx, {3, 3, true}), 0; }

u64 JiWx__KoSmx__Dri__Go(HriKx_v* ctx) { return SetFraction(ctx, kFraction, 1), 0; }
u64 JiWx__KoSmx__Dri__GoVuGe(HriKx_v* ctx) { return SetFraction(ctx, kSecondFraction, 4), 0; }

u64 JiWx__KoSmx__Dri__ByBz__Kwz_GeChy(HriKx_v* ctx) { return RootBoxSet(ctx, true), 0; }
u64 JiWx__KoSmx__Dri__ByBz__Kwz_GyChy(HriKx_v* ctx) { return RootBoxSet(ctx, false), 0; }

u64 JiWx__KoSmx__SuKa__WaChyDe(HriKx_v* ctx) {
  const SuTe current = CurrentContainer(ctx);
  if (!SuTe_Is(current)) return 0;
  const ToVy span = Art(current, kSpan), place = Art(current, kPlace);
  ToVy__Tu_ChyStz(ctx, &span, 7);
  ToVy__Tu_ChyStz(ctx, &place, 7);
  const SuTe box = RootBox(ctx, current);
  if (!box) return 0;
  const ToVy zoom = Member(box, BYBZ_TYPE, kBoxZoom), scroll = Member(box, BYBZ_TYPE, kBoxScroll);
  ToVy__Tu_ChyDe(ctx, &zoom, 1);
  ToVy__Tu_ChyStz(ctx, &scroll, 7);
  return 0;
}

u64 JiWx__KoSmx__SuKa__HuZx(HriKx_v* ctx) {
  const SuTe current = CurrentContainer(ctx);
  if (!SuTe_Is(current)) return 0;
  const ToVy toggle = Art(current, kToggle);
  ToVy__Tu_ChySaVuDry(ctx, &toggle, 1);
  return 0;
}

u64 JiWx__KoSmx__Dri__Vu(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__NonEmpty(ctx, operand)) return 0;
  const ToVy target = operand->Reference;
  if (!SuTe_Is(CurrentContainer(ctx))) return 0;
  const f32 x = ctx->Mind ? ctx->Mind->NeWx[0] : 0;
  const Hro1_Zz__Vec4 v{x, 0, 0, 0};
  ToVy__Tu_ChyNu_wf4(ctx, &target, &v, 1);
  return 0;
}

u64 JiWx__KoSmx__SaMi__DruHx(HriKx_v* ctx) {
  auto* row = (TypingTextRecord*)JiWx__Row(ctx, YXTO_C0, 1, JIWX_COMPUTER_DIALOG, 3, 0, sizeof(TypingTextRecord), 1);
  if (!row) return 0;
  row->Flags = (u16)((row->Flags & ~kCommandState) | kCommandShown);
  Hre5_Kwy__DruSmx__Ye__KroNi_y(ctx, row);
  JiWx__Close(ctx, YXTO_C0, 1);
  return 0;
}

u64 JiWx__KoSmx__Smu_Launch__Ack(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__Smu_Launch__HyHo(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__Smu_Respond(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__ToVy(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__NoVy(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__ToWu(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Smi(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__JiWx(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Va(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Vx(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Gwa_Ne(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Gwz_Ne(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Tre_Cha(HriKx_v*) { return 0; }
u64 JiWx__KoSmx__DrzMi__Tre_Chi(HriKx_v*) { return 0; }
