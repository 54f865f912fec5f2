// Operation handlers of the system side: user notes and session requests, the
// stdout drain, the voice-text speech cell, the system menu, device reports,
// accounts and the placeholder families. Each takes the brain context only
// and answers 0; which cell holds it is written in Hrx5_Ji/VerbTable.cpp.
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
// Resets a screen target's replica (stand-in: the target row has no replica yet).
ORV_API void JiWx__TargetReplicaReset(HriKx_v* ctx, void* target);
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
