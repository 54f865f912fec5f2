// Operation handlers of the timeline and playback.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Timeline and playback (Pause, Play__Chy, Rec__Chy are (17, 54-56)) -------------
ORV_API u64 JiWx__MoDx__GiBri_Play__Chy(HriKx_v* ctx);
// Swaps playing for recording and keeps the live bit and the speed: mode 0x5 becomes 0x6.
ORV_API u64 JiWx__MoDx__GiBri_Rec__Chy(HriKx_v* ctx);
// Clears all three mode bits and keeps the others: 0x0D becomes 0x08.
ORV_API u64 JiWx__MoDx__GiBri_Pause(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Live(HriKx_v* ctx);
// Toggles by the playing bit: column 54 when set, else 55. A scene that cannot be entered counts
// as not playing, so 55 runs. ctx->TopicFrame must be set, since the hand-over writes its current
// slot unchecked.
ORV_API u64 JiWx__MoDx__GiBri_Play(HriKx_v* ctx);
// Tests the playing bit, not the recording one: while only recording is set, it hands over to 56
// again.
ORV_API u64 JiWx__MoDx__GiBri_Record(HriKx_v* ctx);
// Shares its whole path with the next handler except for the logged text; the hand-over to column
// 56 runs even when the scene could not be entered.
ORV_API u64 JiWx__MoDx__GiBri__FuJoDz_ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri__JoDz_ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz_Chi(HriKx_v* ctx);
// Does nothing when the scene has no subject body.
ORV_API u64 JiWx__MoDx__GiBri_Sa_Restore(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzStx(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSta(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSti(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSte(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSto(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzStu(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSty(HriKx_v* ctx);
// Passes no text, so it only enters and leaves the scene.
ORV_API u64 JiWx__ToTre__Ta__TiFu__ChyNo(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Ya(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Yi(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Rewind(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Forward(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__Cho(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoSwo_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoSwo_Chi(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Tra00__ChyGiDi(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Tra01__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Tra02__Ha(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Tra03__ChyBrzGy(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Trz00__KyChi(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Trz01__PiKyCha(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Trz02__WaKyCha(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__MeJoDi_Trz03__KwyKyCha(HriKx_v* ctx);
