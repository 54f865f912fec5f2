// Operation handlers of speech: the voice-text speech cell, sound requests and
// the port of this host.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// (7,0): speaks the voice-text row the current slot names, {r, voice rows,
// 856, 7}: r 1-4 the dialog text with voice r - 1, r 5-8 the text form of
// row r's value with voice r - 5 (ENTRY +224).
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe(HriKx_v* ctx);

// ---- Speech, sound requests and the port -----------------------------------------------
ORV_API u64 JiWx__DruMe__DruKz__Mx(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__DruKz__Me(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__DruKz__HruKeDruPe(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__MiDru__HruKeDruPe(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__VaTa__PeHru(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__VaTa__KuHru(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__Sync_GiTa(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__Sync_Cntct(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__Sync_Goal(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_Ya(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_Yi(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_Yu(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_Yy(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzSte(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzSto(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzStu(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_Hru_Zx(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_Hru_Smi(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzStz(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzStx(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzSta(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzSti(HriKx_v* ctx);
ORV_API u64 JiWx__DruMe__HraKo_ZzSty(HriKx_v* ctx);
// The port a typed text asks for: its leading number (blanks and a '+'
// skipped, no digits 0), read whole and held within 1,024 to 49,151.
ORV_API u32 JiWx__Port(const char* text);
