// Operation handlers of typed values and the typed-value browser.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

struct ToVy;  // RecordStore.h

// ---- Typed value operations ------------------------------------------------------------
// Operands: s[0], s[1] of the current slot's operand list; "typed" is a
// non-zero slot type. Copies validate both references first (28 otherwise).
ORV_API u64 JiWx__ToHa__Mz__KiPy(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JiSx(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JzKo(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JzNz(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JzSpy(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__ToVy(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__Dz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ByBz__JiTra(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ByBz__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ToVy_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__ToVy__VuWy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyDe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__MyTuFa__ChzJz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__JyNo_ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__SoHo__Fy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyTu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNy_ChiVu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ByBz__Se__ChySi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZo(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNxHi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNxHu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZoStxKz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZeStxKz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyDe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyHi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyHu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyBreHe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChySaVuDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyFi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__JzChz_TiFe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__JzChz_TiFz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__JzChz_TiFx(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__Ji_Ye(HriKx_v* ctx);
// The typed-value browser: picture elements 74-101 of the study's box 98
// follow template 98; shape rows 197-220 (box 100), member rows 398-417 and
// the page row 418-421 (box 97) follow the selected record's type.
ORV_API u64 JiWx__ToHa__ToVy__TuYe(HriKx_v* ctx);
// A step of the sign keys: +1 above the dead band, -1 below it, else 0.
constexpr f64 JIWX_SIGN_DEAD_BAND = 0.000488;
