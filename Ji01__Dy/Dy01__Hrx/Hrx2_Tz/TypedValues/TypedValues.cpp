// Typed value operations: checks, copies, exchanges, combinations and the
// setters of one value. Values change only through the typed-value services,
// which clamp and notify; a copy first validates both references, so a
// stale operand is a wrong operand (28), not the services' fatal stop.
#include "Handlers.h"
#include "Dumps.h"
#include "Hrz5_Ki.h"
#include "ValueOperands.h"

using namespace jiwx;

namespace {

using V4 = Hro1_Zz__Vec4;
// Member masks, one bit per member from bit 0: 15 covers x, y, z and w, while 1 lets a service
// touch x alone.
constexpr u32 kAll = 15, kX = 1;
constexpr u32 kCopyLog = 211, kTek = 209;

// The result of the check is not returned: the handlers answer 0 either way, so whatever it
// reports must travel through ctx. All seven JiWx__ToHa__Mz handlers below run this same check.
u64 IsTextElement(HriKx_v* ctx) {
  JiWx__IsA(ctx, JiWx__Operand(ctx, JiWx__Current(ctx), 0), JIWX_TEXT_ELEMENT);
  return 0;
}

// Runs Typed for its effect on ctx alone; the pointer it answers is dropped, and nothing is
// written to the operand here.
u64 FirstTyped(HriKx_v* ctx) {
  Typed(ctx, 0);
  return 0;
}

// Both typed and both references still sound.
bool Sound2(HriKx_v* ctx, JzSpy__Ti_t** a, JzSpy__Ti_t** b) {
  // Must come first, since the next line reads through both pointers. ErrorVerb is raised here
  // only for a reference that fails its own check.
  if (!Typed2(ctx, a, b)) return false;
  if (ToVy__VzGri_y(ctx, &(*a)->Reference) == 1 && ToVy__VzGri_y(ctx, &(*b)->Reference) == 1) return true;
  Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
  return false;
}

// With `to` 0 operand 0 receives from operand 1, with any other value the direction is reversed.
// `swap` goes unchanged to the service, and only ChyDry passes 1.
u64 Copy(HriKx_v* ctx, u32 to, u32 swap) {
  JzSpy__Ti_t *a, *b;
  if (!Sound2(ctx, &a, &b)) return 0;
  const ToVy& destination = to == 0 ? a->Reference : b->Reference;
  const ToVy& source = to == 0 ? b->Reference : a->Reference;
  ToVy__Tu_ChyVu(ctx, &destination, &source, swap);
  return 0;
}

// Matches the four-argument services, so they can be handed to Apply directly; one with another
// signature needs an adapter such as Add.
typedef u64 (*Combine)(HriKx_v*, const ToVy*, const V4*, u32);

// Operand 1 is read into a local before the service runs, so the amount stays fixed even when both
// operands name the same value. Only operand 0 is written, over all four members.
u64 Apply(HriKx_v* ctx, Combine combine) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  const V4 by = Read(ctx, b);
  combine(ctx, &a->Reference, &by, kAll);
  return 0;
}

// Adapter for a service with a fifth argument, held at 0 here; WholeRange is the one caller that
// passes 1.
u64 Add(HriKx_v* ctx, const ToVy* r, const V4* d, u32 mask) { return ToVy__Tu_ChyZo_wf4(ctx, r, d, mask, 0); }

// x := s[1].x when `larger` and it is larger, or when it is smaller.
u64 Extreme(HriKx_v* ctx, bool larger) {
  // Only x is compared and written. With x = 2 and y = 5 the larger form writes 5 and the smaller
  // form writes nothing. Both comparisons are strict, so equal values, or a NaN on either side,
  // cause no write and therefore no notification.
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  const f32 x = Read(ctx, a).x, y = Read(ctx, b).x;
  if (larger ? y > x : x > y) WriteX(ctx, a, y);
  return 0;
}

// Turns the w of operand 1 into a step of +1, 0 or -1 on the x of operand 0; `sign` -1 reverses
// the direction.
u64 SignStep(HriKx_v* ctx, f64 sign) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  const f64 w = sign * (f64)Read(ctx, b).w;
  // Both tests are strict, so a w exactly on the edge of the dead band gives 0. Beyond the band, w
  // = -3 with sign -1 becomes 3 and steps by +1. A zero step is still sent to the service.
  const V4 d{w > JIWX_SIGN_DEAD_BAND ? 1.0f : w < -JIWX_SIGN_DEAD_BAND ? -1.0f : 0.0f, 0, 0, 0};
  ToVy__Tu_ChyZo_wf4(ctx, &a->Reference, &d, kX, 0);
  return 0;
}

typedef u64 (*Setter)(HriKx_v*, const ToVy*, u32);

// Works on the reference of the current element itself, not on one of its operands, so no operand
// check comes before it.
u64 SetCurrent(HriKx_v* ctx, Setter set) {
  set(ctx, &JiWx__Current(ctx)->Reference, kAll);
  return 0;
}

// The same service as Add, but with 1 as its last argument and only x in the mask. ChyFa passes a
// step of 1, ChyFi a step of -1.
u64 WholeRange(HriKx_v* ctx, f32 step) {
  JzSpy__Ti_t* a = Typed(ctx, 0);
  if (!a) return 0;
  const V4 d{step, 0, 0, 0};
  ToVy__Tu_ChyZo_wf4(ctx, &a->Reference, &d, kX, 1);
  return 0;
}

// All four members get the same f; the handlers below pass 0, 0.5 or 1.
u64 Fraction(HriKx_v* ctx, f32 f) {
  JzSpy__Ti_t* a = Typed(ctx, 0);
  if (!a) return 0;
  const V4 v{f, f, f, f};
  ToVy__Tu_ChyVo_wfa4(ctx, &a->Reference, &v, kAll);
  return 0;
}

void Logged(HriKx_v* ctx, const ToVy* r, const char* label) {
  Sma__ToVy__VzVx(ctx, kCopyLog, r, label);
  Sma__ToVy__Te(ctx, kCopyLog, nullptr, r, label);
}

}  // namespace

u64 JiWx__ToHa__Mz__KiPy(HriKx_v* ctx) { return IsTextElement(ctx); }
u64 JiWx__ToHa__Mz__JiSx(HriKx_v* ctx) { return IsTextElement(ctx); }
u64 JiWx__ToHa__Mz__JzKo(HriKx_v* ctx) { return IsTextElement(ctx); }
u64 JiWx__ToHa__Mz__JzNz(HriKx_v* ctx) { return IsTextElement(ctx); }
u64 JiWx__ToHa__Mz__JzSpy(HriKx_v* ctx) { return IsTextElement(ctx); }
u64 JiWx__ToHa__Mz__ToVy(HriKx_v* ctx) { return IsTextElement(ctx); }
u64 JiWx__ToHa__Mz__Dz(HriKx_v* ctx) { return IsTextElement(ctx); }

// Called for the effect of Typed2 alone; a and b are never read, so its answer can be ignored.
u64 JiWx__ToTre__Tu__ChyNy(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  Typed2(ctx, &a, &b);
  return 0;
}
u64 JiWx__ToTre__KiPy__ByBz__JiTra(HriKx_v* ctx) { return FirstTyped(ctx); }
u64 JiWx__ToTre__KiPy__ByBz__Sma(HriKx_v* ctx) { return FirstTyped(ctx); }
u64 JiWx__ToTre__KiPy__ToVy_Ye(HriKx_v* ctx) { return FirstTyped(ctx); }

// These six accept the operation and change nothing; ctx is not even looked at.
u64 JiWx__ToHa__ToVy__VuWy(HriKx_v*) { return 0; }
u64 JiWx__ToTre__Tu__ChyStz(HriKx_v*) { return 0; }
u64 JiWx__ToTre__Tu__ChyDe(HriKx_v*) { return 0; }
u64 JiWx__ToTre__Tu__MyTuFa__ChzJz(HriKx_v*) { return 0; }
u64 JiWx__ToTre__Tu__JyNo_ChyStz(HriKx_v*) { return 0; }
u64 JiWx__ToTre__Ta__SoHo__Fy(HriKx_v*) { return 0; }

// An s[0] whose reference names no type is no destination yet: quietly
// nothing, where every other operation reports a wrong operand.
u64 JiWx__ToTre__Vu__ChyNy(HriKx_v* ctx) {
  // A null operand does not end here: it falls through to Copy, whose Typed2 call deals with it.
  const JzSpy__Ti_t* a = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (a && ToVy_Type(a->Reference) == 0) return 0;
  return Copy(ctx, 0, 0);
}
u64 JiWx__ToTre__Vu__ChyTu(HriKx_v* ctx) { return Copy(ctx, 1, 0); }
u64 JiWx__ToTre__Vu__ChyDry(HriKx_v* ctx) { return Copy(ctx, 0, 1); }

u64 JiWx__ToTre__Vu__ChyNy_ChiVu(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  if (!Sound2(ctx, &a, &b)) return 0;
  // The copy has to come before ChyStz works on operand 1; in the other order operand 0 would
  // receive what ChyStz leaves behind.
  ToVy__Tu_ChyVu(ctx, &a->Reference, &b->Reference, 0);
  ToVy__Tu_ChyStz(ctx, &b->Reference, kAll);
  return 0;
}

// Copies from operand 0 to operand 1, the reverse of ChyNy. Both dumps are made before the copy,
// so the log shows the destination as it was.
u64 JiWx__ToTre__KiPy__ByBz__Se__ChySi(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  if (!Sound2(ctx, &a, &b)) return 0;
  Logged(ctx, &a->Reference, "COPY SOURCE ");
  Logged(ctx, &b->Reference, "COPY DESTINATION ");
  ORV_LOG(ctx, kTek, " ");
  ToVy__Tu_ChyVu(ctx, &b->Reference, &a->Reference, 0);
  return 0;
}

u64 JiWx__ToTre__Vu__ChyZo(HriKx_v* ctx) { return Apply(ctx, Add); }
u64 JiWx__ToTre__Vu__ChyZu(HriKx_v* ctx) { return Apply(ctx, ToVy__Tu_ChyZu_wf4); }
u64 JiWx__ToTre__Vu__ChyZy(HriKx_v* ctx) { return Apply(ctx, ToVy__Tu_ChyZy_wf4); }
u64 JiWx__ToTre__Vu__ChyNxHi(HriKx_v* ctx) { return Extreme(ctx, true); }
u64 JiWx__ToTre__Vu__ChyNxHu(HriKx_v* ctx) { return Extreme(ctx, false); }
u64 JiWx__ToTre__Vu__ChyZoStxKz(HriKx_v* ctx) { return SignStep(ctx, 1.0); }
u64 JiWx__ToTre__Vu__ChyZeStxKz(HriKx_v* ctx) { return SignStep(ctx, -1.0); }

u64 JiWx__ToTre__Vu__ChyStz(HriKx_v* ctx) { return SetCurrent(ctx, ToVy__Tu_ChyStz); }
u64 JiWx__ToTre__Vu__ChyJyDe(HriKx_v* ctx) { return SetCurrent(ctx, ToVy__Tu_ChyDe); }
u64 JiWx__ToTre__Vu__ChyJyHi(HriKx_v* ctx) { return SetCurrent(ctx, ToVy__Tu_ChyJyHi); }
u64 JiWx__ToTre__Vu__ChyJyHu(HriKx_v* ctx) { return SetCurrent(ctx, ToVy__Tu_ChyJyHu); }
u64 JiWx__ToTre__Vu__ChyJyBreHe(HriKx_v* ctx) { return SetCurrent(ctx, ToVy__Tu_ChyJyBreHe); }
u64 JiWx__ToTre__Vu__ChySaVuDry(HriKx_v* ctx) { return SetCurrent(ctx, ToVy__Tu_ChySaVuDry); }

u64 JiWx__ToTre__Vu__ChyFa(HriKx_v* ctx) { return WholeRange(ctx, 1.0f); }
u64 JiWx__ToTre__Vu__ChyFi(HriKx_v* ctx) { return WholeRange(ctx, -1.0f); }
u64 JiWx__ToTre__Ta__JzChz_TiFe(HriKx_v* ctx) { return Fraction(ctx, 0.5f); }
u64 JiWx__ToTre__Ta__JzChz_TiFz(HriKx_v* ctx) { return Fraction(ctx, 0.0f); }
u64 JiWx__ToTre__Ta__JzChz_TiFx(HriKx_v* ctx) { return Fraction(ctx, 1.0f); }

// Takes no operand: the target is the FocusValue reference of the situation, which is filled in
// only when ReadSituation succeeds.
u64 JiWx__ToTre__Tu__ChyDry(HriKx_v* ctx) {
  Hri1_Sz__WzSx_t situation;
  if (!ReadSituation(ctx, &situation)) return 0;
  const V4 zero{0, 0, 0, 0};
  ToVy__Tu_ChyVo_wfa4(ctx, &situation.FocusValue, &zero, kAll);
  return 0;
}

// Only logs, and only when the operand exists and its check answers non-zero; no value is changed.
u64 JiWx__ToTre__KiPy__Ji_Ye(HriKx_v* ctx) {
  const JzSpy__Ti_t* a = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (a && Hri1_Sz__JzSpy__Jy_wu(a) != 0) SmaJiWxFe(ctx, kTek, "MEANING'S ACTION CHANGED!");
  return 0;
}
