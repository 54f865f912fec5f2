// Operation handlers of the system side: user notes and session requests, the
// stdout drain, the voice-text speech cell, the system menu, device reports,
// accounts and the placeholder families. Each takes the brain context only
// and answers 0; which cell holds it is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include <stddef.h>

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

// (7,0): speaks the voice-text row the current slot names, {r, voice rows,
// 856, 7}: r 1-4 the dialog text with voice r - 1, r 5-8 the text form of
// row r's value with voice r - 5 (ENTRY +224).
ORV_API u64 JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe(HriKx_v* ctx);

// ---- System menu ---------------------------------------------------------------------
ORV_API u64 JiWx__SyKwi__BriDzYi(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__BriMu(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Poweroff(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Empty_Cache(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Dbg_Toggle(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Exclusive_Smz__Toggle(HriKx_v* ctx);
// Developer commands, also called by the F8 and F10 keys (context null there).
// F8 mails the log file; F10 publishes the SDK tree's post folder with git.
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(HriKx_v* ctx);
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

// ---- Device reports and accounts -------------------------------------------------------
ORV_API u64 JiWx__ToSme__MxJaPeHu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MxPo__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__SmaKzSmu__BLACKBOX_SHOW(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MoBeVa_HruKeDru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__SuTe_HruKeDru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MxJaPoGry(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MxPe__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__KiYz__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__DefI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__GhiI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__JklI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MnoI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__VxVe__ChyNu(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__KeHrzBu_Yy(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__KeTraYa__LOGIN(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__KeTraYi__LOGOUT(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__PyDru_DuCho(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__PyDru_SeHa(HriKx_v* ctx);
// The account record: item 1 of package 0's lane 3; user u's word at 600 + 8u.
constexpr u32 JIWX_ACCOUNT_WORDS_AT = 600, JIWX_ACCOUNT_USERS = 17, JIWX_ACCOUNT_BYTES = 736;
constexpr u64 JIWX_GREET_ON_LOGOUT = 0x080, JIWX_LOGOUT_OPERATION = 0x100, JIWX_LOGGED_IN = 0x200;
// The export's input is read whole; a larger file is refused.
constexpr u64 JIWX_EXPORT_INPUT_LIMIT = 1u << 20;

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

// ---- Picture, craft and imagined-object manipulation ----------------------------------------
ORV_API u64 JiWx__PoTrz__SuKySpy__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__SuKySpy__BrzChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__Fz_JaKuChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__Fx_JaKuChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__BreSyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryJaPo__KweBriChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryMiNu__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGrz__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__PoTrz__HryGwx__ToDa(HriKx_v* ctx);
// Element kinds the family tests its operand against.
// (The scene element, 873, is the camera's: Camera.h.)
constexpr u32 JIWX_ELEMENT_SUMMARY = 229, JIWX_PICTURE = 868, JIWX_MINU = 869, JIWX_IMAGINED = 870,
              JIWX_FLAT_ELEMENT = 875;

// ---- Input-axis drives ---------------------------------------------------------------------
// The axis fraction of an input value: 1 at 1 or above and for NaN, else
// max((a + 1) / 2, 0); the inverted one: 1 at -1 or below and for NaN, else
// max((1 - a) / 2, 0).
ORV_API f32 JiWx__AxisFraction(f32 a);
ORV_API f32 JiWx__AxisFractionInverted(f32 a);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__X(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__Y(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__Z(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Gx__W(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__X(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_GaZa__X(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__Y(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__Z(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo1D_Ga__W(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__XY(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__YZ(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__ZW(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KuNe__Vo2D__WX(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__ByBz__GeGyYy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoGi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoGy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoSa(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__DzSo__ChyZoSaZi(HriKx_v* ctx);
// The operand-list type of the first one-axis drive; the container box.
constexpr u32 JIWX_NAVIGATION_ARGUMENTS = 673, JIWX_LAYOUT_BOX = 379;

// ---- Text items ----------------------------------------------------------------------------
ORV_API u64 JiWx__DruTre__HryDru__DaFa(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__HryDru__GyNi(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__DruVy__ChoDy(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__DruVy__ChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__DruVy__ToCho(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Me__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Jz__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Mx__Cha(HriKx_v* ctx);
ORV_API u64 JiWx__DruTre__KeDru_Je__Cha(HriKx_v* ctx);
// The text element's revision word (never 0; a new element starts at 1).
constexpr u32 JIWX_TEXT_REVISION_AT = 182;
// Where a new text item's container template and layout come from.
constexpr u32 JIWX_CONTAINER_TEMPLATES = TXKU_STUDY_BASE | 0x71, JIWX_LAYOUT_KINDS = TXKU_STUDY_BASE | 0x4F;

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
// ---- Scene things: motion requests, steering, scene touches -------------------------
ORV_API u64 JiWx__JoSme__JoDz__Wi_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__WxWy_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDi__GeDryPz(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__Wa_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__GyWx_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__Tru_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDi__ByBz__Kwz_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__SmxGry(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__YoMu(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__YoMo(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__SmxKweStx(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__SeHe(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__GaStxGry(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__Se(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__GiTy(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__KwyCho(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoRz__VaGoSte(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__Gwe(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__Kwu(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__GwuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__GwyZo(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Stx(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Sta(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Sti(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Ste(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__MzBz__Snap_To_Frame(HriKx_v* ctx);

// ---- Shape arrangement presets (item 0 := a preset or the default, then (13,0)) ------
ORV_API u64 JiWx__GeDx__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Grid(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Ring(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Spiral(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Dome(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__Chain__Watch_Nxt(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__Chain__Trk_Nxt(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__All__Watch_One(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__All__Trk_One(HriKx_v* ctx);

// ---- Camera drive and pointer picks (the results sit in (34, 20-23)) ----------------
ORV_API u64 JiWx__MzHra__MoDri__Mz__JiBy_DriMz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Mz__JiBy_DriKz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Mz__JiBy_Dri__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Mz__JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Si__JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Se__JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__So__JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoChy__De__FzMz_JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoChy__De__ZxMz_JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__JoDi__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__HruSmz__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__HrySmz__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__DroGwe_Try(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__Dz__DroGwe_Tru(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__Gwa__DroGwe_Tru(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__JaTry__DroGwe_Tru(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DzBra__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DzBra__DrzNi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__VuStx(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__VuSta(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__MxPo(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__GeBra(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__PiTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__WaTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__KwyTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__DrzNe__NxChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__DzTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__SeDzTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__MoDzTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__Po(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__VxVe(HriKx_v* ctx);

// ---- Camera move, zoom and rotate --------------------------------------------------
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__ToDa(HriKx_v* ctx);

// ---- Timeline and playback (Pause, Play__Chy, Rec__Chy are (17, 54-56)) -------------
ORV_API u64 JiWx__MoDx__GiBri_Play__Chy(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Rec__Chy(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Pause(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Live(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Play(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Record(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri__FuJoDz_ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri__JoDz_ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz_Chi(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__GiBri_Sa_Restore(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzStz(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzStx(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSta(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSti(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSte(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSto(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzStu(HriKx_v* ctx);
ORV_API u64 JiWx__MoDx__JoDi__JoDz__ZzSty(HriKx_v* ctx);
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
