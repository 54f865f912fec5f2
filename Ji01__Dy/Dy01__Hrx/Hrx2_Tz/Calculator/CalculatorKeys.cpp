// Calculator value keys. Each works on the first component of the values
// its operands name and keeps no state: the display and the memory are the
// values. Results are single precision; one that is not finite (a root of a
// negative, an overflowing power) is not written, so a value never holds one.
#include <math.h>

#include "Handlers.h"
#include "Dumps.h"
#include "Hrz5_Ki.h"
#include "ValueOperands.h"

using namespace jiwx;

namespace {

constexpr u32 kKeyLog = 80, kWorkLog = 81;

typedef f32 (*Binary)(f32 a, f32 b);
typedef f32 (*Unary)(f32 a);

// s[0].x := op(s[0].x, s[1].x).
u64 Two(HriKx_v* ctx, Binary op) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  WriteX(ctx, a, op(Read(ctx, a).x, Read(ctx, b).x));
  return 0;
}

// s[i].x := op(s[i].x).
u64 One(HriKx_v* ctx, u32 i, Unary op) {
  JzSpy__Ti_t* a = Typed(ctx, i);
  if (a) WriteX(ctx, a, op(Read(ctx, a).x));
  return 0;
}

// The accumulator s[1] scaled by `base` when above 0, plus the digit s[0]
// (given back in `entered`: nothing writes between the read and the caller's
// use, so the caller need not read it again).
f32 Enter(HriKx_v* ctx, JzSpy__Ti_t* digit, JzSpy__Ti_t* sum, f32 base, f32* entered = nullptr) {
  const f32 d = Read(ctx, digit).x;
  f32 a = Read(ctx, sum).x;
  if (a > 0) a *= base;
  if (entered) *entered = d;
  return a + d;
}

u64 Digit(HriKx_v* ctx, const char* label, f32 base) {
  JzSpy__Ti_t *d, *a;
  if (!Typed2(ctx, &d, &a)) return 0;
  SmaJiWxFe(ctx, kKeyLog, label);
  WriteX(ctx, a, Enter(ctx, d, a, base));
  return 0;
}

u64 CheckBoth(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  Typed2(ctx, &a, &b);
  return 0;
}

u64 CheckSecond(HriKx_v* ctx) {
  Typed(ctx, 1);
  return 0;
}

u64 WorkToDo(HriKx_v* ctx) {
  SmaJiWxFe(ctx, kWorkLog, "WORK_TODO");
  return 0;
}

}  // namespace

u64 JiWx__KoHa__Zz__My(HriKx_v*) { return 0; }
u64 JiWx__KoHa__Eval_Flops(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__KoHa__Test__Lex_Find(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__KoHa__Test__Org_Sort(HriKx_v* ctx) { return WorkToDo(ctx); }

u64 JiWx__KoHa__Zz__ChyNy(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  if (ToVy__VzGri_y(ctx, &a->Reference) != 1 || ToVy__VzGri_y(ctx, &b->Reference) != 1) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  ToVy__Tu_ChyVu(ctx, &a->Reference, &b->Reference, 0);
  return 0;
}

u64 JiWx__KoHa__Zz__ChyDry(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  const f32 x = Read(ctx, a).x, y = Read(ctx, b).x;
  WriteX(ctx, b, x);
  WriteX(ctx, a, y);
  return 0;
}

u64 JiWx__KoHa__Zz__Za(HriKx_v* ctx) {
  return Two(ctx, [](f32, f32 b) { return -b; });
}
u64 JiWx__KoHa__Zz__Stz(HriKx_v* ctx) {
  return One(ctx, 0, [](f32) { return 0.0f; });
}
u64 JiWx__KoHa__Zz__VxFa(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return a + 1.0f; });
}
u64 JiWx__KoHa__Zz__VxFi(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return a - 1.0f; });
}
u64 JiWx__KoHa__Zz__Zo(HriKx_v* ctx) {
  return Two(ctx, [](f32 a, f32 b) { return a + b; });
}
u64 JiWx__KoHa__Zz__Ze(HriKx_v* ctx) {
  return Two(ctx, [](f32 a, f32 b) { return a - b; });
}
u64 JiWx__KoHa__Zz__Zu(HriKx_v* ctx) {
  return Two(ctx, [](f32 a, f32 b) { return a * b; });
}
// Dividing by 0 gives the divisor itself: 0.
u64 JiWx__KoHa__Zz__ZiZu(HriKx_v* ctx) {
  return Two(ctx, [](f32 a, f32 b) { return b == 0 || isnan(b) ? b : a / b; });
}
u64 JiWx__KoHa__Zz__Zy(HriKx_v* ctx) {
  return Two(ctx, [](f32 a, f32 b) { return powf(a, b); });
}
// The 0th root is the power 0: 1.
u64 JiWx__KoHa__Zz__ZyZi(HriKx_v* ctx) {
  return Two(ctx, [](f32 a, f32 b) { return powf(a, b == 0 ? 0.0f : 1.0f / b); });
}
u64 JiWx__KoHa__Zz__SQRT(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return sqrtf(a); });
}
u64 JiWx__KoHa__Zz__StxZi(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return a == 0 || isnan(a) ? a : 1.0f / a; });
}
u64 JiWx__KoHa__Zz__SIN(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return sinf(a); });
}
u64 JiWx__KoHa__Zz__COS(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return cosf(a); });
}
u64 JiWx__KoHa__Zz__TAN(HriKx_v* ctx) {
  return One(ctx, 0, [](f32 a) { return tanf(a); });
}
u64 JiWx__KoHa__Zz__CYCLE(HriKx_v* ctx) {
  return One(ctx, 1, [](f32 a) { return a + 1.0f; });
}

// The digit is added, not appended: -3 then 5 gives 2.
u64 JiWx__KoHa__Zz__ChyFraZuZo(HriKx_v* ctx) {
  JzSpy__Ti_t *d, *a;
  if (!Typed2(ctx, &d, &a)) return 0;
  f32 digit = 0;
  const f32 sum = Enter(ctx, d, a, 10.0f, &digit);
  ORV_LOG(ctx, kKeyLog, "DIGIT [ ToStx_%d ] %1.3f vs [ ToSta_%d ] %1.3f", (i32)d->Reference.Ti, (f64)digit,
          (i32)a->Reference.Ti, (f64)sum);
  WriteX(ctx, a, sum);
  return 0;
}
u64 JiWx__KoHa__Zz__ChyFraZiZo(HriKx_v* ctx) { return Digit(ctx, "DECIMALING", 0.1f); }
u64 JiWx__KoHa__Zz__ChyFraStuZuZo(HriKx_v* ctx) { return Digit(ctx, "HEXADIGITING", 16.0f); }

u64 JiWx__KoHa__Zz__FyHi(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__FuZo(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__NxHi(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__NxHe(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__NxHu(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__ATTIME(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__Nx(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__THEMIFY(HriKx_v* ctx) { return CheckBoth(ctx); }
u64 JiWx__KoHa__Zz__OP_AA(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__FuZoWy(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__COMPOUND_INTEREST(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__OP_DD(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__OP_EE(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__OP_FF(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__OP_GG(HriKx_v* ctx) { return CheckSecond(ctx); }
u64 JiWx__KoHa__Zz__SmaTrx(HriKx_v* ctx) { return CheckSecond(ctx); }

u64 JiWx__KoHa__Zz__OP_XX(HriKx_v* ctx) {
  ORV_LOG(ctx, kKeyLog, "OP_XX!!!");
  return 0;
}
u64 JiWx__KoHa__Zz__OP_YY(HriKx_v* ctx) {
  ORV_LOG(ctx, kKeyLog, "OP_YY!!!");
  return 0;
}
