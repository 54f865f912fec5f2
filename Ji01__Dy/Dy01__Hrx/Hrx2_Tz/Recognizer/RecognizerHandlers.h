// Operation handlers of the recognizer stages and the art metrics.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Recognizer stages and art metrics -------------------------------------------------------
// The recognizer session: element 0 of the attic's box 33 (type 854, 176 bytes).
struct TryNi__Session {
  u8 Head[16];
  u8 Stage;           // 3, 4, 5 or 6; 0 none
  u8 NextStage;       // proposed by a click or a selection; 0 none chosen
  u8 Pad18[2];
  u16 Taken;          // +20: the value taken from Offered at stage 3
  u16 Offered;        // +22
  u8 Pad24[16];
  u16 FirstIndex;     // +40
  u16 Pad42;
  u16 FirstLength;    // +44
  u16 SecondIndex;    // +46
  u8 Pad48[10];
  u16 SecondLength;   // +58
  u8 Pad60[108];
  u64 Source;         // +168: 0 while no session runs
};
static_assert(sizeof(TryNi__Session) == 176);
static_assert(offsetof(TryNi__Session, Stage) == 16 && offsetof(TryNi__Session, NextStage) == 17);
static_assert(offsetof(TryNi__Session, Taken) == 20 && offsetof(TryNi__Session, Offered) == 22);
static_assert(offsetof(TryNi__Session, FirstIndex) == 40 && offsetof(TryNi__Session, FirstLength) == 44);
static_assert(offsetof(TryNi__Session, SecondIndex) == 46 && offsetof(TryNi__Session, SecondLength) == 58);
static_assert(offsetof(TryNi__Session, Source) == 168);
constexpr u32 JIWX_RECOGNIZER_SESSION = TXKU_ATTIC_BASE | 33;
// The stage a click proposes after `stage`.
constexpr u8 TryNi__ClickStage(u8 stage) { return stage == 3 ? 4 : stage == 4 ? 6 : 3; }
// The next index of a list of `length` (computed in 32 bits, so 0xFFFF + 1
// does not wrap first); 0 for an empty list.
constexpr u16 TryNi__ListStep(u16 index, u16 length) {
  return length == 0 ? 0 : (u16)(((u32)index + 1) % length);
}
ORV_API u64 JiWx__TryNi__JaTry__SxDe__Fa(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__KzDy_Ne(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__JoSka__Ne(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__JaKro_Zo(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__Sx_KzDy_Chy(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__Sx_JoSka_Chy(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__Sx_JaKrx_Chy(HriKx_v* ctx);
ORV_API u64 JiWx__TryNi__JaTry__Sx__VaNi_Chy(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__SuKa__JaHa(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__HriKu_Jx__ChzStz(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__SuKy__DaChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__SuKa__KyFy__DxStz(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__SuKa__KyFy__DxStx(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__SuKa__KyFy__DxSta(HriKx_v* ctx);
ORV_API u64 JiWx__SpeTru__SuKa__KyFy__DxSti(HriKx_v* ctx);
// The change counter of a box item.
constexpr u32 JIWX_BOX_ITEM_COUNTER_AT = 182;
