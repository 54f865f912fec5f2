// Operation handlers of what the pointer marks: navigation, skills and
// experiences.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Marker navigation, skills and experiences --------------------------------------------
// Navigation k (1-8): entry k of the pending container's content table runs
// with a type-673 value naming content, container, companion, container.
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Ge(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Gy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Brz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Go(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__So(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Se(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__TaJi__ChySi(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DrzKz__DzNa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriDz__Chy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriDz__Chz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriDz__Chx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__DrzNe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__DruSmz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__GwxTru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__Dri(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__VuTy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__SeDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__SeYe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__Mz_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__SaYe(HriKx_v* ctx);
