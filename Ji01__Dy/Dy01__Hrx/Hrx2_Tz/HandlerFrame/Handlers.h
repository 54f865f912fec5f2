// Operation handlers of the system side: user notes and session requests, the
// stdout drain, the voice-text speech cell, the system menu, device reports,
// accounts and the placeholder families. Each takes the brain context only
// and answers 0; which cell holds it is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "RecordStore.h"

struct ToVy;  // RecordStore.h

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

// ---- Container drags ---------------------------------------------------------------------
// Begin, step and end keep the drag in the container state (element 0 of the
// attic's Markers) and run the dragged element's plan; a plan read from a
// stored row runs only when the table holds its operation.
ORV_API u64 JiWx__ToSmi__DrzTra__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DrzGe__DriTru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DrzTra__Yi(HriKx_v* ctx);
// Drop: the dragged content into the current container and its linked
// element, then (23,37). Hand-over: the container state to (20,33).
ORV_API u64 JiWx__KoSmx__SuKa__Chy_SuKySpy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SuKa__KruSmo(HriKx_v* ctx);
// Walks at most the scene header's count of moving bodies, then (34,4) with
// current slot 2.
ORV_API u64 JiWx__ToSmi__SmzNe__FuChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__SmzNe__FuChyZx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__SmzNe__NiFy(HriKx_v* ctx);

// ---- Pointer moves of the current container -------------------------------------------------
ORV_API u64 JiWx__KoSmx__Dri__Ge(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GzZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GzZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GaZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GaZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZoGaZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZoGaZe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZeGaZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Gy_GxZeGaZe(HriKx_v* ctx);
// The fraction of the member's range from the pointer's x goes into every
// float, so the handler's mask picks the component it sets.
ORV_API u64 JiWx__KoSmx__Dri__Go(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__GoVuGe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__ByBz__Kwz_GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__ByBz__Kwz_GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SuKa__WaChyDe(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SuKa__HuZx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Dri__Vu(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__SaMi__DruHx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Smu_Launch__Ack(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Smu_Launch__HyHo(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__Smu_Respond(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__ToVy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__NoVy(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__ToWu(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Smi(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__JiWx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Va(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Vx(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Gwa_Ne(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Gwz_Ne(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Tre_Cha(HriKx_v* ctx);
ORV_API u64 JiWx__KoSmx__DrzMi__Tre_Chi(HriKx_v* ctx);

// ---- Marker navigation, skills and experiences --------------------------------------------
// Navigation k (1-8): entry k of the pending container's content table runs
// with a type-673 value naming content, container, companion, container.
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Ge(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Gy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Brz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Go(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__So(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__JiBy__Dri__Se(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__TaJi__ChySi(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__DrzKz__DzNa(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriDz__Chy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriDz__Chz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriDz__Chx(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__DrzNe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__DruSmz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__GwxTru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__Dri(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__KeTreFe__VuTy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__SeDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__SeYe(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__Mz_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__Drz__SaYe(HriKx_v* ctx);

// ---- Page emulator ----------------------------------------------------------------------
// The page element (type 606): address text at +0, u32 width +246 and height
// +250, f32 scroll x +254 and y +258, f32 zoom +262.
constexpr u32 JIWX_PAGE_WIDTH_AT = 246, JIWX_PAGE_HEIGHT_AT = 250, JIWX_PAGE_SCROLL_AT = 254,
              JIWX_PAGE_ZOOM_AT = 262;
// The web-page hooks the handlers call (the placeholders until a page
// service exists); Current answers the page element {index, record}.
struct JiWx__PageHooks {
  u64 (*Current)(HriKx_v* ctx, u32 page);
  void (*Show)(HriKx_v* ctx, u32 page, u64 unit);
  void (*Scroll)(HriKx_v* ctx, u32 page, u32 x, u32 y);
  void (*Hover)(HriKx_v* ctx, u32 page, void* point);
  void (*Zoomed)(HriKx_v* ctx, u32 page, u64 value);
  void (*Pointer)(HriKx_v* ctx, u32 page, u32 event, void* point, u32 element, u32 flags);
  void (*Reload)(HriKx_v* ctx, u32 page, i32 value);
};
ORV_API JiWx__PageHooks JiWx__Page;
// The page pixel a pointer (nx, ny) designates on a w x h page shown in a
// view of extents v and a.
ORV_API void JiWx__PagePoint(f32 w, f32 h, f32 v, f32 a, f32 nx, f32 ny, f32 out[2]);
// The picture-search address: base (an https address, else the built-in
// one) with the word percent-encoded as "q", cut at whole escapes; its length.
ORV_API u32 JiWx__SearchAddress(const char* base, const char* word, char* out, u32 room);
ORV_API u64 JiWx__HriYe__YzYe(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DroJe_Tra(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DrzJe_Trz(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DriKzSe(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DroJe_Gwo(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__JaPo_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__TxChoNa(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__JeTi_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__HreKz_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__JaPe_Fy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__DruVyChy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__KzFu(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__KzFy(HriKx_v* ctx);
ORV_API u64 JiWx__HriYe__KzTra(HriKx_v* ctx);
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
// ---- Typed value operations ------------------------------------------------------------
// Operands: s[0], s[1] of the current slot's operand list; "typed" is a
// non-zero slot type. Copies validate both references first (28 otherwise).
ORV_API u64 JiWx__ToHa__Mz__KiPy(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JiSx(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JzKo(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JzNz(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__JzSpy(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__ToVy(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__Mz__Dz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ByBz__JiTra(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ByBz__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ToVy_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__ToHa__ToVy__VuWy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyDe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__MyTuFa__ChzJz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__JyNo_ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__SoHo__Fy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyTu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNy_ChiVu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__ByBz__Se__ChySi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZo(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZy(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNxHi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyNxHu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZoStxKz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyZeStxKz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyStz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyDe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyHi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyHu(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyJyBreHe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChySaVuDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyFa(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Vu__ChyFi(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__JzChz_TiFe(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__JzChz_TiFz(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Ta__JzChz_TiFx(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__Tu__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__ToTre__KiPy__Ji_Ye(HriKx_v* ctx);
// The typed-value browser: picture elements 74-101 of the study's box 98
// follow template 98; shape rows 197-220 (box 100), member rows 398-417 and
// the page row 418-421 (box 97) follow the selected record's type.
ORV_API u64 JiWx__ToHa__ToVy__TuYe(HriKx_v* ctx);
// A step of the sign keys: +1 above the dead band, -1 below it, else 0.
constexpr f64 JIWX_SIGN_DEAD_BAND = 0.000488;

// ---- Calculator value keys -----------------------------------------------------------
// Each key reads its values as four f32 and writes the first component only;
// a result that is not finite is not written.
ORV_API u64 JiWx__KoHa__Zz__My(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Eval_Flops(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Test__Lex_Find(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Test__Org_Sort(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Za(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Stz(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__VxFa(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__VxFi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Zo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Ze(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Zu(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ZiZu(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Zy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ZyZi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__SQRT(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__StxZi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__SIN(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__COS(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__TAN(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyFraZuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyFraZiZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ChyFraStuZuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__FyHi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__FuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__NxHi(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__NxHe(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__NxHu(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__ATTIME(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Nx(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_XX(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_YY(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__THEMIFY(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__CYCLE(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_AA(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__FuZoWy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__COMPOUND_INTEREST(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_DD(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_EE(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_FF(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__OP_GG(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__SmaTrx(HriKx_v* ctx);

// ---- Calculator description-item keys -------------------------------------------------
// The description item an element stands for: text 592 + n, picture 150 + n,
// shape 301 + n, connector 60 + n; -1 for any other type. Keys use it only
// in 0..min(LineCount, 128) and end quietly otherwise.
ORV_API i32 KAL_Dz_wu(const ToVy* reference);
ORV_API u64 JiWx__KoHa__Zz__CLEAR_ALL(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__TIME_RESTART(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__TIME_PLAYPAUSE(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__STYLE_A(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__STYLE_B(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Chy_REVEAL(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__Chy_CONCEAL(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__KAL__DzChyDri(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__KAL__DzChyNy(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__KAL__DzChyZo(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__HruSmz__JaPe(HriKx_v* ctx);
ORV_API u64 JiWx__KoHa__Zz__KeDruHruToStx(HriKx_v* ctx);
// The slider's value for input a (nominally -1 to 1): low at -1 and below,
// the midpoint at 0, high at 1, above it or for NaN.
ORV_API f32 JiWx__SliderValue(f32 low, f32 high, f32 a);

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
// ---- Media stream unit ---------------------------------------------------------------
// The unit is element 0 of the Media Banks (Hra6_Ku__SuKo_t); the media viewer
// is picture 98 of the study's picture box, 99 its mirror, 7 the video preview.
constexpr u32 JIWX_PICTURE_BOX = TXKU_STUDY_BASE | 98;
constexpr u32 JIWX_MEDIA_VIEWER = 98, JIWX_MEDIA_MIRROR = 99, JIWX_VIDEO_PREVIEW = 7;
constexpr u32 JIWX_HELD_PICTURE = 61, JIWX_DEFAULT_PICTURE = 74, JIWX_COMPANION_PICTURE = 90;
constexpr u32 JIWX_PICTURE_PROGRESS_AT = 102;  // u16, 0..65535 of the running period
constexpr u32 JIWX_PICTURE_MOTION1_AT = 180;   // u16, then the change counter (u16)
constexpr u32 JIWX_PICTURE_COUNTER_AT = 182;
constexpr u32 JIWX_PICTURE_DISPLAY_AT = 184;   // u64 display reference
constexpr u32 JIWX_PICTURE_PREVIOUS_AT = 192;  // u64 previous item reference
constexpr u32 JIWX_PICTURE_CURRENT_AT = 200;   // u64 current item reference, id in the high word
constexpr u32 JIWX_PICTURE_MOTION2_AT = 212;   // u16 second, u16 third motion word
constexpr u32 JIWX_PICTURE_OFFSET_AT = 216;    // u16
constexpr u32 JIWX_PICTURE_BYTES = 218;
constexpr u64 JIWX_NO_SIGNAL = 0x0000000800000002ull;  // {2, 8}
constexpr u64 JIWX_NO_ITEM = 0x0000002200000000ull;    // {0, 0x22}
constexpr u32 JIWX_WEB_PAGE_FORMAT = 0x1C0C12, JIWX_MEDIA_FOLDER_FORMAT = 0x100806;
// After a change: a position equal to the bank size is 0, one above it the
// last item (0 in an empty bank).
ORV_API u32 JiWx__PositionRule(u32 position, u32 bank_size);
// The three motion words of the timed update at now milliseconds.
ORV_API void JiWx__MotionWords(u32 now, u16 words[3]);
ORV_API u64 JiWx__SuHrx__HraSuKo__Ti_TxCho(HriKx_v* ctx);        // provider tick; (26,0) for shown kinds
ORV_API u64 JiWx__SuHrx__HraSuKo__Ti_TxCho__ChyZo(HriKx_v* ctx);  // step by the sign of input x; (26,1)
ORV_API u64 JiWx__SuHrx__HraSuKo__Bri_Ye(HriKx_v* ctx);          // timed update; (26,2) at a period's end
ORV_API u64 JiWx__SuHrx__HraSuKo__TaYu(HriKx_v* ctx);            // stop; (26,1)
ORV_API u64 JiWx__SuHrx__HraSuKo__ChyYe(HriKx_v* ctx);           // the unit's item into the viewer
ORV_API u64 JiWx__SuHrx__WEBPG_HriKuNe(HriKx_v* ctx);            // (27,3); web page to the media folder

// ---- Slides, screenshots and movie recording -------------------------------------------
constexpr u32 JIWX_CAPTURE_MOVIE_AT = 104;  // u32 movie number of the capture request
// (3,22): the screenshot export, then, when it wrote the file, the picture's
// page entry (both take one number). The path it wrote is kept per brain.
ORV_API u64 JiWx__SuYe__ExportScreenshot(HriKx_v* ctx);
// The full path (3,22) last wrote for this brain; "" after a failed export.
ORV_API const char* JiWx__ExportedPath(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__MxPo__JaKu__TxCho(HriKx_v* ctx);  // screenshot request; (3,3)
ORV_API u64 JiWx__SuYe__SuKz_DuCho(HriKx_v* ctx);         // (3,22), then the share report
ORV_API u64 JiWx__SuYe__SLIDE__ChyFa(HriKx_v* ctx);       // slide step by input w; (7,0)
ORV_API u64 JiWx__SuYe__SLIDE__ChyFi(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__Presentation_Toggle(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__Presentation_Reset(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__Doc_Paper(HriKx_v* ctx);          // (3,28)
ORV_API u64 JiWx__SuYe__Slide_Digital(HriKx_v* ctx);      // (3,28)
ORV_API u64 JiWx__SuYe__SuKz_TxCho(HriKx_v* ctx);         // capture import: (3,68), (3,70), (3,69)
ORV_API u64 JiWx__SuYe__SuKz_Yo(HriKx_v* ctx);            // media-unit presets 28, 27, 30, 29, 25, 26
ORV_API u64 JiWx__SuYe__SuKz_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__SuKz_GeZe(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__SuKz_GeZo(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__SuKz_GeYa(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__SuKz_GeYi(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__SuKz_GriBrz(HriKx_v* ctx);
ORV_API u64 JiWx__SuYe__PePo_Ya(HriKx_v* ctx);            // movie begin; (3,71)
ORV_API u64 JiWx__SuYe__PePo_Yi(HriKx_v* ctx);            // movie end; (3,72)
ORV_API u64 JiWx__SuYe__PePo_YeChyZx(HriKx_v* ctx);       // timed recording: (27,16) on, (27,17) off

// ---- Media file import and export, viewer copies, replica purge -----------------------
// A chooser fills folder (JIWX_CHOOSER_FOLDER bytes), base name
// (JIWX_CHOOSER_NAME) and extension (JIWX_CHOOSER_EXTENSION), each zeroed
// first and NUL-terminated within its room; 0 = chosen. An empty base name
// is "not chosen". Tests swap the choosers through these pointers.
constexpr u32 JIWX_CHOOSER_FOLDER = 4096, JIWX_CHOOSER_NAME = 4096, JIWX_CHOOSER_EXTENSION = 256;
typedef int (*JiWx__Chooser)(HriKx_v* ctx, char* folder, char* name, char* extension);
ORV_API JiWx__Chooser JiWx__MediaChooser;
ORV_API JiWx__Chooser JiWx__ExportChooser;
// Media groups by extension, without regard to case, each entry compared over
// its own length; video tried first.
constexpr u32 JIWX_MEDIA_NONE = 0, JIWX_MEDIA_IMAGE = 1, JIWX_MEDIA_VIDEO = 2;
ORV_API u32 JiWx__MediaGroup(const char* extension);
// An export path is stored only when absolute, free of control characters,
// shorter than JIWX_EXPORT_PATH_ROOM and naming, without symlinks or "..", an
// existing folder of the user under the home folder, or a file in one.
constexpr u32 JIWX_EXPORT_PATH_ROOM = 1024;
ORV_API u32 JiWx__ExportPathAllowed(const char* path);
// The setting maker_page_url into out; 1 when it is an http(s) address
// without spaces or control characters.
#define JIWX_MAKER_PAGE_DEFAULT "https://orvanta.invalid/"
ORV_API u32 JiWx__MakerPage(char* out, u32 size);
// Rebinds every active screen to the media bank source when the media bank
// view is the current view (0xC00090 element 0 = {9, 0xC00085}).
ORV_API void JiWx__MediaSweep(HriKx_v* ctx);
ORV_API u64 JiWx__SuHrx__KuTu__TxCho(HriKx_v* ctx);         // import a chosen media file
ORV_API u64 JiWx__SuHrx__KuTu__DuCho(HriKx_v* ctx);         // export path; (27,0)
ORV_API u64 JiWx__SuHrx__KuTu__Tra(HriKx_v* ctx);           // the maker's page in the browser
ORV_API u64 JiWx__SuHrx__HraSuKo__FuChyStz(HriKx_v* ctx);   // replica purge of the screen targets
ORV_API u64 JiWx__SuHrx__SuKz__Mi(HriKx_v* ctx);            // picture 61 := 98; (10,8); sweep
ORV_API u64 JiWx__SuHrx__SuKz__Mu(HriKx_v* ctx);            // picture 98 := 61; (10,8); sweep
ORV_API u64 JiWx__SuHrx__SuKz__ChySuDa(HriKx_v* ctx);       // sweep
ORV_API u64 JiWx__SuHrx__SuKz__ChyKweBri(HriKx_v* ctx);     // sweep
ORV_API u64 JiWx__SuHrx__Va_Cc(HriKx_v* ctx);               // pictures 98, 61 := 74; (10,8)
ORV_API u64 JiWx__SuHrx__Va_Dd(HriKx_v* ctx);               // 98, 61, 90 marked; (10,8)
ORV_API u64 JiWx__SuHrx__ChySuDa_Ye(HriKx_v* ctx);          // (27,3); s[0] := s[1]; sweep
