// The placeholder families: members that keep their name and cell and only
// log.
// Each takes the brain context only and answers 0; which cell holds it is
// written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Placeholders ----------------------------------------------------------------------
ORV_API u64 JiWx__KyTru__JoTrz(HriKx_v* ctx);
ORV_API u64 JiWx__DiHa__JoDi_Eval(HriKx_v* ctx);
ORV_API u64 JiWx__ToJe__Bri(HriKx_v* ctx);
ORV_API u64 JiWx__ToJe__Keyval_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__ToJe__Tuple_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__YzBre__JoDz_Breed(HriKx_v* ctx);
ORV_API u64 JiWx__YzBre__JoDz_Term(HriKx_v* ctx);
ORV_API u64 JiWx__YzBre__JoDz_Diagnose(HriKx_v* ctx);
ORV_API u64 JiWx__YzBre__JoDz_Prescribe(HriKx_v* ctx);
ORV_API u64 JiWx__GwiTrz__JoDi_Rec(HriKx_v* ctx);
ORV_API u64 JiWx__PeTrz__Cfg_Song(HriKx_v* ctx);
ORV_API u64 JiWx__PeTrz__HruJaPe__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PeTrz__HruJaPe__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PeTrz__HruJaPe__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PeTrz__HruJaPe__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PeTrz__HruJaPe__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__WaTrz__Form_CSG(HriKx_v* ctx);
ORV_API u64 JiWx__CheSme__Port_Rcv(HriKx_v* ctx);
ORV_API u64 JiWx__CheSme__Port_Snd(HriKx_v* ctx);
ORV_API u64 JiWx__JoSz__JeFaSz(HriKx_v* ctx);
ORV_API u64 JiWx__CheSme__KeHrzBu__SyKwi_KeKri__Clear(HriKx_v* ctx);
ORV_API u64 JiWx__TxDry__VaBry(HriKx_v* ctx);
// Test entry for loaded modules: value x 1,000 modulo 2^32.
ORV_API u32 ExternModule__TstFn_wu(u32 value);
