// Operation handlers of the system side: user notes and session requests, the
// stdout drain, the display name and the system menu.
// Each takes the brain context only and answers 0; which cell holds it is
// written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Notes, session requests, the drain, the display name ---------------------------
// Post a note (code, stored text (collection, index)): pushes the note list
// and runs (1,17).
ORV_API void Hrz4_Bu__KeSma__DruMe__DruKz(HriKx_v* ctx, u32 code, u32 collection, u32 index);
// (Hrz4_Bu__KeSma__DruMe__Vi, the phrase note, is declared in Hrz5_Ki.h.)
// (1,17): logs "User Note: [ module, level ] text" at 35; Asset shows it,
// Warning and Critical speak it, Error shows it critical and speaks it.
ORV_API u64 JiWx__SyTz0__Hrz__Hrz4_Bu__KeSma__DruMe(HriKx_v* ctx);
// Push a session request (low five bits the code) and run (1,0).
ORV_API void Hrz4_Bu__SyKwi__Smz__Fe(HriKx_v* ctx, u32 request);
// (1,18): drains the captured output into the log and re-queues itself 0.1 s
// on; at phase 15 it does neither.
ORV_API u64 JiWx__SyTz0__Hrz__Hrz3_By__DoDru__Yy(HriKx_v* ctx);
// The user's display name into out (at most size bytes); left as it was when
// the host row or its text is missing.
ORV_API void Hrz4_Bu__KeVa__My(HriKx_v* ctx, char* out, u32 size);
// (1,0) until the session side lands: checks the request and logs it.
ORV_API u64 JiWx__SyTz0__Hrz__SyKwi__Smz_StandIn(HriKx_v* ctx);

// ---- System menu ---------------------------------------------------------------------
ORV_API u64 JiWx__SyKwi__BriDzYi(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__BriMu(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Poweroff(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Empty_Cache(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Dbg_Toggle(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Exclusive_Smz__Toggle(HriKx_v* ctx);

ORV_API u64 JiWx__SyKwi__MxPo__WaJo_Chy(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__MxPo__HriKu_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__MxPo__Gry__JoYy(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__MxPo__Gry__HriKuYy(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__All_MzPo__Upd(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__All_MzPe__Upd(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hry5_Smz__Sma_MoYx(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hry5_Smz__Sma_SuCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPo(HriKx_v* ctx);
// Members that only log their fixed line.
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__SmiFy(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__TxCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DuCho(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__KeTrzNa(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DeVa(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DeTrz(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Tra02__SmeFu(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStz(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStx(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSta(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSti(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSte(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSto(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzStu(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSty(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MiKoKri_QLDK(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__HaGri_HALVENDRIX(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFre(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFro(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFru(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFry(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__MxPe__HriKu_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hra4_Bru__Sma__Tu(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrz0_Yx__Sma__Wz(HriKx_v* ctx);
// Members with no body.
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__KoDz__TaVaDu(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Chi(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__TrzGry(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Tra00__Ma__ZzStz(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPe(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hri5_Ye__Sma_SuTe(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hri5_Ye__Sma_JiNa(HriKx_v* ctx);
