// Operation handlers of the input-axis drives.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Input-axis drives ---------------------------------------------------------------------
// The axis fraction of an input value: 1 at 1 or above and for NaN, else
// max((a + 1) / 2, 0); the inverted one: 1 at -1 or below and for NaN, else
// max((1 - a) / 2, 0).
ORV_API f32 JiWx__AxisFraction(f32 a);
ORV_API f32 JiWx__AxisFractionInverted(f32 a);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__X(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__Y(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__Z(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__W(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__X(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_GaZa__X(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__Y(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__Z(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__W(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__XY(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__YZ(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__ZW(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__WX(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__GeGyYy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoGi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoGy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoSa(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoSaZi(HriKx_v* ctx);
// The operand-list type of the first one-axis drive; the container box.
constexpr u32 JIWX_NAVIGATION_ARGUMENTS = 673, JIWX_LAYOUT_BOX = 379;
