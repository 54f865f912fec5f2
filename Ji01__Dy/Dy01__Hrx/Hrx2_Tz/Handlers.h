// Operation handlers of the system side: user notes and session requests, the
// stdout drain, the voice-text speech cell, the system menu, device reports,
// accounts and the placeholder families. Each takes the brain context only
// and answers 0; which cell holds it is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"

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

// ---- Container views and screen channels ----------------------------------------------
// (Back and forward, ..._YzRi__ChyYz and ..._YzFi__ChyYz, are in Hri3_Ne.h.)
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz0_TeStz__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz1_SeTra__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz2_ToTre__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz3_HriKu__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz4_KeDru__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz5_PyDru__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz6_GeGy__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__Yz7_TiGwe__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__MiDru__TreDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu__ChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu__ChyFi(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Jo__ChyMx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Ne__ChyMx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Ka__ChyMx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__ChyMx(HriKx_v* ctx);
