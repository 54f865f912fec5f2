// Picture, craft and imagined-object manipulation. Every member takes s[0],
// tests it against its element kind and then, at most, steps one member of
// the element through the typed setters: the setters clamp, convert and tell
// the watchers, so a step of 0 still counts as a change. Members of the
// family with nothing to do keep their test, so a wrong operand is reported
// wherever it is sent.
#include "Dumps.h"
#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hre7_Me.h"
#include "Hrx1_To.h"


namespace {

constexpr f32 kThird = 0.33333334f;
constexpr u32 kX = 1, kAll = 15;
// The frame step's mask as the operation gives it: x and the setters' own
// flag bit, which wraps an enumeration member once and leaves a number clamped.
constexpr u32 kFrameMask = 0x11;
constexpr u32 kFrameMember = 4, kPlaceMember = 8, kZoomMember = 9;

constexpr Hre7_Me__TextView kWholeView = Hre7_Me__View(0x1000FF001ull);

const JzSpy__Ti_t* Element(HriKx_v* ctx, u32 kind) { return JiWx__OperandIsA(ctx, kind); }
ToVy Member(const JzSpy__Ti_t* s, u32 m) { return JiWx__MemberOf(s, m); }

ToVy Member2_46(const JzSpy__Ti_t* s) {
  ToVy r = s->Reference;
  r.Brz_NoVy.KiTo_q = JiWx__Member2_46(r.Brz_NoVy.KiTo_q);
  return r;
}

const f32* Inputs(HriKx_v* ctx) { return ctx->Mind->NeWx; }

// Adds the deltas to the masked components, a component that is not finite left out.
void Add(HriKx_v* ctx, const ToVy& r, const Hro1_Zz__Vec4& deltas, u32 mask) {
  mask = JiWx__FiniteMask(&deltas, mask);
  if (mask) ToVy__Tu_ChyZo_wf4(ctx, &r, &deltas, mask, 0);
}

void AddX(HriKx_v* ctx, const ToVy& r, f32 delta) { Add(ctx, r, Hro1_Zz__Vec4{delta, 0, 0, 0}, kX); }

u64 Checked(HriKx_v* ctx, u32 kind) {
  Element(ctx, kind);
  return 0;
}

u64 Logged(HriKx_v* ctx, u32 kind, u32 code, const char* text) {
  if (Element(ctx, kind)) SmaJiWxFe(ctx, code, text);
  return 0;
}

// The imagined object's one value, stepped and then shown as it now is.
u64 Imagine(HriKx_v* ctx, f32 delta, const char* label) {
  const JzSpy__Ti_t* s = Element(ctx, JIWX_IMAGINED);
  if (!s) return 0;
  const ToVy r = Member2_46(s);
  AddX(ctx, r, delta);
  Sma__ToVy__Te(ctx, 209, &kWholeView, &r, label);
  return 0;
}

}  // namespace

u64 JiWx__PoTrz__SuKySpy__ToDa(HriKx_v* ctx) { return Checked(ctx, JIWX_ELEMENT_SUMMARY); }

u64 JiWx__PoTrz__SuKySpy__BrzChy(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Element(ctx, JIWX_SCENE_ELEMENT)) AddX(ctx, Member2_46(s), Inputs(ctx)[0] * kThird);
  return 0;
}

u64 JiWx__PoTrz__HryJaPo__GeChy(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Element(ctx, JIWX_PICTURE)) {
    const f32* a = Inputs(ctx);
    Add(ctx, Member(s, kPlaceMember), Hro1_Zz__Vec4{a[0], a[1], a[2], a[3]}, kAll);
  }
  return 0;
}

u64 JiWx__PoTrz__HryJaPo__GyChy(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Element(ctx, JIWX_PICTURE)) AddX(ctx, Member(s, kZoomMember), Inputs(ctx)[0] * -kThird);
  return 0;
}

u64 JiWx__PoTrz__HryJaPo__GoChy(HriKx_v* ctx) { return Logged(ctx, JIWX_PICTURE, 208, "PICTURE ROTATE"); }

u64 JiWx__PoTrz__HryJaPo__YzYu(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Element(ctx, JIWX_PICTURE);
  if (!s) return 0;
  const ToVy place = Member(s, kPlaceMember), zoom = Member(s, kZoomMember), view = Member2_46(s);
  ToVy__Tu_ChyJyBreHe(ctx, &place, kAll);
  ToVy__Tu_ChyStz(ctx, &zoom, kX);
  ToVy__Tu_ChyJyHi(ctx, &view, kX);
  return 0;
}

u64 JiWx__PoTrz__HryJaPo__ToDa(HriKx_v* ctx) { return Logged(ctx, JIWX_PICTURE, 209, "WORK_TODO"); }

u64 JiWx__PoTrz__HryJaPo__Fz_JaKuChy(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Element(ctx, JIWX_PICTURE)) {
    const ToVy frame = Member(s, kFrameMember);
    const Hro1_Zz__Vec4 one{1.0f, 0, 0, 0};
    ToVy__Tu_ChyZo_wf4(ctx, &frame, &one, kFrameMask, 0);
  }
  return 0;
}

u64 JiWx__PoTrz__HryJaPo__Fx_JaKuChy(HriKx_v* ctx) { return Checked(ctx, JIWX_PICTURE); }
u64 JiWx__PoTrz__HryJaPo__BreSyChy(HriKx_v* ctx) { return Checked(ctx, JIWX_PICTURE); }
u64 JiWx__PoTrz__HryJaPo__KweBriChy(HriKx_v* ctx) { return Checked(ctx, JIWX_PICTURE); }

u64 JiWx__PoTrz__HryMiNu__GeChy(HriKx_v* ctx) { return Checked(ctx, JIWX_MINU); }
u64 JiWx__PoTrz__HryMiNu__GyChy(HriKx_v* ctx) { return Checked(ctx, JIWX_MINU); }
u64 JiWx__PoTrz__HryMiNu__GoChy(HriKx_v* ctx) { return Checked(ctx, JIWX_MINU); }
u64 JiWx__PoTrz__HryMiNu__YzYu(HriKx_v* ctx) { return Checked(ctx, JIWX_MINU); }
u64 JiWx__PoTrz__HryMiNu__ToDa(HriKx_v* ctx) { return Checked(ctx, JIWX_MINU); }

u64 JiWx__PoTrz__HryGrz__GeChy(HriKx_v* ctx) { return Logged(ctx, JIWX_IMAGINED, 208, "Use Craft"); }
u64 JiWx__PoTrz__HryGrz__GyChy(HriKx_v* ctx) { return Imagine(ctx, -Inputs(ctx)[0], "IMAGINE Zoom: "); }
u64 JiWx__PoTrz__HryGrz__GoChy(HriKx_v* ctx) { return Imagine(ctx, Inputs(ctx)[0] * kThird, "IMAGINE Rotate: "); }

u64 JiWx__PoTrz__HryGrz__YzYu(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Element(ctx, JIWX_IMAGINED)) {
    const ToVy view = Member2_46(s);
    ToVy__Tu_ChyJyHi(ctx, &view, kX);
  }
  return 0;
}

u64 JiWx__PoTrz__HryGrz__ToDa(HriKx_v* ctx) { return Checked(ctx, JIWX_IMAGINED); }

u64 JiWx__PoTrz__HryGwx__GeChy(HriKx_v* ctx) { return Checked(ctx, JIWX_FLAT_ELEMENT); }
u64 JiWx__PoTrz__HryGwx__GyChy(HriKx_v* ctx) { return Checked(ctx, JIWX_FLAT_ELEMENT); }
u64 JiWx__PoTrz__HryGwx__GoChy(HriKx_v* ctx) { return Logged(ctx, JIWX_FLAT_ELEMENT, 209, "WORK_TODO"); }
u64 JiWx__PoTrz__HryGwx__YzYu(HriKx_v* ctx) { return Logged(ctx, JIWX_FLAT_ELEMENT, 209, "WORK_TODO"); }
u64 JiWx__PoTrz__HryGwx__ToDa(HriKx_v* ctx) { return Logged(ctx, JIWX_FLAT_ELEMENT, 209, "WORK_TODO"); }
