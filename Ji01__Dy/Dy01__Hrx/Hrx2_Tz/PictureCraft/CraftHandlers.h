// Operation handlers of picture, craft and imagined-object manipulation.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Picture, craft and imagined-object manipulation ----------------------------------------
ORV_API u64 JiWx__PoTrz__SuKySpy__ToDa(HriKx_v* ctx);
// Adds a third of input 0 to one member of a scene element: 1.5 adds about 0.5.
ORV_API u64 JiWx__PoTrz__SuKySpy__BrzChy(HriKx_v* ctx);
// Adds all four inputs to the picture's place; a component that is not finite is left out, the
// others still count.
ORV_API u64 JiWx__PoTrz__HryJaPo__GeChy(HriKx_v* ctx);
// The sign is turned: an input of 3 lowers the zoom member by about 1.
ORV_API u64 JiWx__PoTrz__HryJaPo__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__ToDa(HriKx_v* ctx);
// Steps the frame by exactly 1 and reads no input.
ORV_API u64 JiWx__PoTrz__HryJaPo__Fz_JaKuChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__Fx_JaKuChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__BreSyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__KweBriChy(HriKx_v* ctx);
// This handler and the next four only test the operand's kind and answer 0.
ORV_API u64 JiWx__PoTrz__HryMiNu__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__GeChy(HriKx_v* ctx);
// Subtracts input 0 whole, whereas GoChy adds a third of it to the same member.
ORV_API u64 JiWx__PoTrz__HryGrz__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__ToDa(HriKx_v* ctx);
