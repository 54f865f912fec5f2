// Operation handlers of container drags, container views and screen channels.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Container drags ---------------------------------------------------------------------
// Begin, step and end keep the drag in the container state (element 0 of the
// attic's Markers) and run the dragged element's plan; a plan read from a
// stored row runs only when the table holds its operation.
ORV_API u64 JiWx__ToSmi__DrzTra__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DrzGe__DriTru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DrzTra__Yi(HriKx_v* ctx);
// Drop: the dragged content into the current container and its linked
// element, then (23,37). Hand-over: the container state to (20,33).
ORV_API u64 JiWx__KoSmx__SuKa__Chy_SuKySpy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SuKa__KruSmo(HriKx_v* ctx);
// Walks at most the scene header's count of moving bodies, then (34,4) with
// current slot 2.
ORV_API u64 JiWx__ToSmi__SmzNe__FuChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__SmzNe__FuChyZx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__SmzNe__NiFy(HriKx_v* ctx);

// ---- Container views and screen channels ----------------------------------------------
// (Back and forward, ..._YzRi__ChyYz and ..._YzFi__ChyYz, are in Hri3_Ne.h.)
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz0_TeStz__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz1_SeTra__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz2_ToTre__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz3_HriKu__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz4_KeDru__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz5_PyDru__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz6_GeGy__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz7_TiGwe__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__MiDru__TreDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu__ChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu__ChyFi(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Jo__ChyMx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Ne__ChyMx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Ka__ChyMx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__ChyMx(HriKx_v* ctx);
