// Operation handlers that place content in a container.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Container content placement -------------------------------------------------------
// Operand: s[0] of the operand list, an art element (is-a 240). The box is
// placed through JiWx__ToSmi__Box_l, the container service
// Hri3_Ne__ByBz__Cha (template, style, container, content, source) unless a
// test put a double there.
typedef u64 (*JiWx__BoxService)(HriKx_v* ctx, u64 template_box, u64 style, u64 container, const void* content,
                                const void* source);
ORV_API JiWx__BoxService JiWx__ToSmi__Box_l;
ORV_API u64 JiWx__ToSmi__ByBz__Cha__HriKu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__TxKu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__TxGe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__Sta(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__HraKa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__HraKu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Vz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Vx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Va(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Vi(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__JyKo(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__JaPe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__JaPo(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__Jawa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__SuTe_SuKa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__SuTe_KiPy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__SuTe_WaJo(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__SuTe_SuKy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__SuTe_SuTy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__SuTe_TiGwe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__ChyNu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__CheDz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__KuTo(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__Sto(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__Stu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Chi(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__ByBz__Cha__NeKy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__UNUSED_A(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__UNUSED_B(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__UNUSED_C(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DroMu(HriKx_v* ctx);
