// Operation handlers of the pointer moves of the current container.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

struct ToVy;  // RecordStore.h

// ---- Pointer moves of the current container -------------------------------------------------
ORV_API u64 JiWx__KoSmx__Dri__Ge(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GzZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GzZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GaZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GaZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZoGaZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZoGaZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZeGaZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZeGaZe(HriKx_v* ctx);
// The fraction of the member's range from the pointer's x goes into every
// float, so the handler's mask picks the component it sets.
ORV_API u64 JiWx__KoSmx__Dri__Go(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__GoVuGe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__ByBz__Kwz_GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__ByBz__Kwz_GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SuKa__WaChyDe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SuKa__HuZx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Vu(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SaMi__DruHx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Smu_Launch__Ack(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Smu_Launch__HyHo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Smu_Respond(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__ToVy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__NoVy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__ToWu(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Smi(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__JiWx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Va(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Vx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Gwa_Ne(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Gwz_Ne(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Tre_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Tre_Chi(HriKx_v* ctx);
