// Operation handlers of media and presentation: the media stream unit, slides,
// screenshots, movie recording and media files.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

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
