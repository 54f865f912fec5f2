// Operation handlers of the typing dialog.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Typing dialog ---------------------------------------------------------------------
// The dialog row (0x140000F) is written under C.0 with its term resolution
// and released before anything is spoken or chained.
ORV_API u64 JiWx__KroMe__KeMe_Smx(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__KeMe_GiFa(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__PyHe(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz__Listening_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz__MoTraFe(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz__MoChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz__MoTraFe__GiFa__MoChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_Yy(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_My(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_KraPy(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_VuVa(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__MoDru__ToHry(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_VaChy(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_Cho(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__DruSmz_Chi(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__MoDru__KaHry(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__MoDru__TyHry(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__MoDru__MeHry(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__Reminder__Review_Eval(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__Schedule__Find_Avail(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__NxDru_Trz(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__NxTra(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__KriSma(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__SzSma(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__TraGyStz(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__TraGySta(HriKx_v* ctx);
ORV_API u64 JiWx__KroMe__TraGySto(HriKx_v* ctx);
// The word an explanation line is about: the text after its first '}', the
// blanks after it skipped, cut (in place) at the first line feed; "" when
// the line has no '}'.
ORV_API const char* JiWx__KroMe__Word(char* line);
