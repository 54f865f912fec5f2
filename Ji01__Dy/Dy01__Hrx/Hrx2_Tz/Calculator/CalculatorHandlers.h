// Operation handlers of the calculator: value keys and description-item keys.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

struct ToVy;  // RecordStore.h

// ---- Calculator value keys -----------------------------------------------------------
// Each key reads its values as four f32 and writes the first component only;
// a result that is not finite is not written.
ORV_API u64 JiWx__KoHa__Zz__My(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Eval_Flops(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Test__Lex_Find(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Test__Org_Sort(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Za(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Stz(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__VxFa(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__VxFi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Zo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Ze(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Zu(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ZiZu(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Zy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ZyZi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__SQRT(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__StxZi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__SIN(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__COS(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__TAN(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyFraZuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyFraZiZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyFraStuZuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__FyHi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__FuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__NxHi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__NxHe(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__NxHu(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ATTIME(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Nx(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_XX(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_YY(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__THEMIFY(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__CYCLE(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_AA(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__FuZoWy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__COMPOUND_INTEREST(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_DD(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_EE(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_FF(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_GG(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__SmaTrx(HriKx_v* ctx);

// ---- Calculator description-item keys -------------------------------------------------
// The description item an element stands for: text 592 + n, picture 150 + n,
// shape 301 + n, connector 60 + n; -1 for any other type. Keys use it only
// in 0..min(LineCount, 128) and end quietly otherwise.
ORV_API i32 KAL_Dz_wu(const ToVy* reference);
ORV_API u64 JiWx__KoHa__Zz__CLEAR_ALL(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__TIME_RESTART(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__TIME_PLAYPAUSE(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__STYLE_A(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__STYLE_B(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Chy_REVEAL(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Chy_CONCEAL(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__KAL__DzChyDri(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__KAL__DzChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__KAL__DzChyZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__HruSmz__JaPe(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__KeDruHruToStx(HriKx_v* ctx);
// The slider's value for input a (nominally -1 to 1): low at -1 and below,
// the midpoint at 0, high at 1, above it or for NaN.
ORV_API f32 JiWx__SliderValue(f32 low, f32 high, f32 a);
