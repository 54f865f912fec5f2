// Operation handlers of the add-item commands, picture capture and things.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

struct ToVy;  // RecordStore.h

// ---- Add-item commands and picture capture ---------------------------------------------
ORV_API u64 JiWx__MoDx__HriKu_Trz00__ChaBriDz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz01__ChaGwaKz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz02__ChaGiKz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz03__ChaJoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz04__ChaNeTa(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz05__ChaJyKz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz06__ChaJiWx(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz07__ChaGrxSz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz08__ChaHriNeHriKu(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz09__ChaMxSuKa(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz10__ChaByBz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz11__ChaSuKaGro(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz12__ChaByBz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz13__ChaSuKaGwe(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz14__ChaHryDru(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz15__ChaHyHo(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz16__ChaVoGe(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz17__ChaHruKy(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz18__ChaHryKy(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz19__ChaHryJaPo_KiCho(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz20__ChyHryJaPo_KiCho(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz21__Cha_BB(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz22__Cha_CC(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Trz23__Cha_DD(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Tre00__HryDru__ChySuCho(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__HriKu_Tre01__HryJaPo__ChyKiCho(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__KwzChy__SuKa(HriKx_v* ctx);
// Creates an item from a bank item {index, record, 238, 7} pushed `pushes`
// times: (2,2), then, unless `instance_only`, (2,7) and (2,21) on its list
// result and the new item's reference into the situation's AddedThing.
// Answers the list result's slot, or 0xFFFF after the error convention.
ORV_API u16 JiWx__SuKa__Cha(HriKx_v* ctx, const ToVy* bank_item, u32 pushes, u32 instance_only);
// The capture's completions: the import (17,25), the second operation (24,54).
constexpr u64 JIWX_CLONE_COMPLETION = 0x1100000019ull, JIWX_CLONE_SECOND = 0x1800000036ull;
constexpr u32 JIWX_CAPTURE_KIND_AT = 8, JIWX_CAPTURE_PICTURE = 12;
// Imported pictures: elements 150-158 of the study's box 98.
constexpr u32 JIWX_PICTURES_FIRST = 150, JIWX_PICTURES_MOST = 9;

// ---- Thing add and remove ---------------------------------------------------------------
ORV_API u64 JiWx__ToTre__SuKa__Do__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__SuKa__HriKu_Gu__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__SuKa__Do__Chi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__SuKa__Do__TiGwe_ChyTru(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__SuKa__Do__TiGwe_ChyTry(HriKx_v* ctx);
// A bank item: type 238 in a kind-7 reference, pushed as a kind-5 slot.
constexpr u32 JIWX_BANK_ITEM = 238, JIWX_BANK_ITEM_SLOT = 5;
