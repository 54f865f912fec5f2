// The presentation side of the screens: slides, the slideshow mode, the
// screenshot request and its share report, movie recording through the
// capture request the frame update serves. The capture request, the slide
// source and the slide view change only under their exclusive gate (slot
// C.3); the session row and the view settings are read shared before it is
// taken, and a screen is marked before the request opens, the order the frame
// update locks them in.
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "HostBox.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "Hry5_Smz.h"
#include "SystemTables.h"

namespace {

// Commands become edits of a few shared rows, and numbered operations carry the work on from
// there. A screenshot fills the capture request, which names the export as its completion; the
// export leaves its path in a table per brain, and the report runs the export and takes that path
// apart for the log. A movie uses the same request row from start to end, with kind 0 closing it.
// Slide steps change an index in the source row and copy the reference to the view row, and the
// preset handlers copy a format code between media-bank entries.
constexpr u32 kPresentLog = 210, kImportLog = 209;
constexpr u32 kScreenshot = 12, kMovie = 17;
constexpr u32 kMovieKind = 0x6D1;  // continuation kind: media kind 17, video
constexpr u32 kViewWordAt = 2, kViewSizeAt = 16, kViewPeriodAt = 24, kViewBytes = 32;
constexpr u16 kSlideshowBit = 0x400;
constexpr u32 kSlideSource = TXKU_STUDY_BASE | 97, kSlideElement = 178;
constexpr u32 kSlideReferenceAt = 16, kSlideCounterAt = 182, kSlideViewRow = 5, kSlideViewBytes = 184;
constexpr u32 kVoiceRowType = 856;
constexpr f32 kSlideDeadZone = 0.000488f;
constexpr u32 kPathRoom = 4096 + 512;
// The paths the export operation (3,22) wrote, one per brain, for the share
// report that runs it; brains past the table keep none.
constexpr u32 kKeptBrains = 64;
// Starts zeroed, so a brain that has exported nothing has an empty path, which the report treats
// as nothing to tell.
char gExported[kKeptBrains][kPathRoom];

// Rows are plain bytes, so words go through memcpy, which needs no alignment and breaks no
// aliasing rule.
u32 Get32(const u8* row, u32 at) {
  u32 v;
  memcpy(&v, row + at, 4);
  return v;
}
void Put32(u8* row, u32 at, u32 v) { memcpy(row + at, &v, 4); }
void Put64(u8* row, u32 at, u64 v) { memcpy(row + at, &v, 8); }

u32 CurrentScreen(HriKx_v* ctx) {
  // Screen 0 stands in when the session row cannot be opened.
  u32 screen = 0;
  if (const u8* session = JiWx__Row(ctx, YXTO_D0, 0, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 0)) {
    screen = ((const SyKwi__Smz_t*)session)->CurrentScreen;
    JiWx__Close(ctx, YXTO_D0, 0);
  }
  return screen;
}

// The capture request's kind and its two operations.
void Request(u8* row, u32 kind, u32 row_done, u32 column_done) {
  Put32(row, HRA7_CAPTURE_KIND_AT, kind);
  Put64(row, HRA7_CAPTURE_COMPLETION_AT, Hrx5_Ji__VerbPack(row_done, column_done));
  // The second operation is the same for both kinds; the first is (3, 22) for a screenshot and (3,
  // 38) for a movie.
  Put64(row, HRA7_CAPTURE_SECOND_AT, Hrx5_Ji__VerbPack(24, 54));
}

// Returns with the exclusive gate held; the caller closes slot C.3 only when the result is not
// null, and must have nothing else open in that slot.
u8* CaptureRow(HriKx_v* ctx) {
  return JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 1);
}

// Member 3.7 of a media-bank entry: the format code of its format word.
constexpr u32 kPresetMember = 0x1C307;

// The active unit takes preset entry n's format code. Both entries are
// checked first: a copy through a reference to a missing element would
// stop the process.
u64 Preset(HriKx_v* ctx, u32 n) {
  // The row pointer itself is not needed, but the gate must be exclusive and stay open over the
  // copy, because element 0 of the same record changes.
  if (!JiWx__Row(ctx, YXTO_C2, 1, JIWX_MEDIA_BANKS, 3, n, sizeof(Hra6_Ku__SuKo_t), 0)) return 0;
  // The two references name the same member and differ only in the element: 0 for the unit, n for
  // the preset.
  const ToVy unit{0, JIWX_MEDIA_BANKS, {HRA6_SUKO_JY, kPresetMember}};
  const ToVy preset{n, JIWX_MEDIA_BANKS, {HRA6_SUKO_JY, kPresetMember}};
  ToVy__Tu_ChyVu(ctx, &unit, &preset, 0);
  JiWx__Close(ctx, YXTO_C2, 1);
  return 0;
}

}  // namespace

// The result is never null, so callers can test its first character.
const char* JiWx__ExportedPath(HriKx_v* ctx) {
  return ctx->BrainNumber < kKeptBrains ? gExported[ctx->BrainNumber] : "";
}

u64 JiWx__SuYe__ExportScreenshot(HriKx_v* ctx) {
  char scratch[kPathRoom];
  // A brain past the table still exports, into a local buffer. Its path is gone after the return,
  // so the report then finds an empty one and stops.
  char* path = ctx->BrainNumber < kKeptBrains ? gExported[ctx->BrainNumber] : scratch;
  if (Hra7_Ta__ScreenshotExport(ctx, path, kPathRoom) == ORV_OK) JiWx__SyTz2__Hra__Hra7_Ta__SuJy08__JaPo__DuCho(ctx);
  return 0;
}

u64 JiWx__SuYe__MxPo__JaKu__TxCho(HriKx_v* ctx) {
  if (u8* row = CaptureRow(ctx)) {
    Request(row, kScreenshot, 3, 22);
    // The record number sits in the upper 32 bits, leaving the lower half 0.
    Put64(row, HRA7_CAPTURE_SOURCE_AT, (u64)SYKWI_RECORDS << 32);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  // Runs after the request is closed, and also when the row could not be opened.
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 3);
}

u64 JiWx__SuYe__SuKz_DuCho(HriKx_v* ctx) {
  // The export's screenshot operation counts the picture on once the file is
  // written: the report gives the number the file and its page entry carry,
  // read before the export.
  u32 number = 0;
  if (const u8* row = JiWx__Row(ctx, YXTO_D3, 0, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 0)) {
    number = Get32(row, HRA7_CAPTURE_PICTURES_AT);
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  // The export is run with no gate held here, and its result comes back through the path table
  // rather than a return value.
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 22);
  const char* path = JiWx__ExportedPath(ctx);
  if (!path[0]) return 0;
  char folder[kPathRoom], base[kPathRoom];
  // "/pics/shot.png" ends as folder "/pics/", base "shot" and extension "png". The base is copied
  // before the folder is cut, since `slash` points into the folder buffer. Without a slash the
  // folder is empty and the base is the whole path.
  Utf8_ChyBry__Fo_wu(folder, sizeof folder, "%s", path);
  char* slash = strrchr(folder, '/');
  Utf8_ChyBry__Fo_wu(base, sizeof base, "%s", slash ? slash + 1 : folder);
  if (slash) slash[1] = 0; else folder[0] = 0;
  // Only the last dot splits: "a.b.png" gives "a.b" and "png". Without a dot the extension is
  // empty.
  char* dot = strrchr(base, '.');
  const char* extension = "";
  if (dot) {
    *dot = 0;
    extension = dot + 1;
  }
  const u32 screen = CurrentScreen(ctx);
  u32 frames = 0;
  // Read and closed before the capture row opens; a missing screen reports 0 frames.
  if (const auto* s = (const Hra5_Ka__MxPo_t*)JiWx__Row(ctx, YXTO_B1, 0, JIWX_SCREENS, 3, screen,
                                                         sizeof(Hra5_Ka__MxPo_t), 0)) {
    frames = s->FrameCount;
    JiWx__Close(ctx, YXTO_B1, 0);
  }
  if (u8* row = CaptureRow(ctx)) {
    ORV_LOG(ctx, kPresentLog, "SHARE EXPORTED IMAGE  #%d %d_%d @ %d_%d [ %s ] %s = %s YeFo_%d",
            (int)number, (int)Get32(row, HRA7_CAPTURE_WORD_AT),
            (int)Get32(row, HRA7_CAPTURE_WORD_AT + 4), (int)Get32(row, HRA7_CAPTURE_SIZE_AT),
            (int)Get32(row, HRA7_CAPTURE_SIZE_AT + 4), folder, base, extension, (int)frames);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  return 0;
}

u64 JiWx__SuYe__SLIDE__ChyFa(HriKx_v* ctx) {
  // Stays zero if the source row cannot be opened, and the view is then given that zeroed
  // reference.
  u8 shown[16] = {};
  if (u8* source = JiWx__Row(ctx, YXTO_C3, 1, kSlideSource, 3, kSlideElement, kSlideReferenceAt + 16, 1)) {
    // Input within the dead zone keeps the slide: 0.0004 does nothing, 0.0005 moves on by one.
    // Without a Mind it is 0. A step back at index 0 stays there, as the unsigned index would
    // wrap.
    const f32 w = ctx->Mind ? ctx->Mind->NeWx[3] : 0.0f;
    u32 index = Get32(source, kSlideReferenceAt);
    if (w > kSlideDeadZone)
      index += 1;
    else if (w < -kSlideDeadZone && index > 0)
      index -= 1;
    Put32(source, kSlideReferenceAt, index);
    // The index is the first word of the 16-byte reference, so this copy, made after the write,
    // carries the new index. The source must then be closed because the view uses the same slot.
    memcpy(shown, source + kSlideReferenceAt, 16);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  if (u8* view = JiWx__Row(ctx, YXTO_C3, 1, JIWX_VOICE_ROWS, 3, kSlideViewRow, kSlideViewBytes, 1)) {
    memcpy(view + kSlideReferenceAt, shown, 16);
    u16 counter;
    memcpy(&counter, view + kSlideCounterAt, 2);
    // The counter is advanced even when the same reference is written again.
    counter = JiWx__Counted(counter);
    memcpy(view + kSlideCounterAt, &counter, 2);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  // Names the view row just changed, so it is pushed before operation (7, 0) runs.
  const ToVy row{kSlideViewRow, JIWX_VOICE_ROWS, {kVoiceRowType, 7}};
  JiWx__PushReference(ctx, 2, &row);
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 7, 0);
}

u64 JiWx__SuYe__SLIDE__ChyFi(HriKx_v*) { return 0; }

u64 JiWx__SuYe__Presentation_Toggle(HriKx_v* ctx) {
  u8* view = JiWx__Row(ctx, YXTO_C3, 1, JIWX_COMMUNICATE_PREFERENCES, 3, 0, kViewBytes, 1);
  if (!view) return 0;
  u16 word;
  memcpy(&word, view + kViewWordAt, 2);
  // Flips the one bit and keeps the rest of the word: 0x0412 becomes 0x0012, and the next toggle
  // brings it back.
  word ^= kSlideshowBit;
  memcpy(view + kViewWordAt, &word, 2);
  JiWx__Close(ctx, YXTO_C3, 1);
  ORV_LOG(ctx, kPresentLog, "Slideshow Toggle = %d", (word & kSlideshowBit) ? 1 : 0);
  return 0;
}

u64 JiWx__SuYe__Presentation_Reset(HriKx_v* ctx) {
  if (u8* row = CaptureRow(ctx)) {
    Put32(row, HRA7_CAPTURE_SLIDES_AT, 0);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  // Logged whether or not the request row could be opened.
  ORV_LOG(ctx, kPresentLog, "Slideshow Reset");
  return 0;
}

// Both handlers run the same operation; they differ in name only.
u64 JiWx__SuYe__Doc_Paper(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 28); }
u64 JiWx__SuYe__Slide_Digital(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 28); }

u64 JiWx__SuYe__SuKz_TxCho(HriKx_v* ctx) {
  // Read before the three operations run, so the log names the record this call began with even if
  // they move on.
  const u32 id = JiWx__Current(ctx)->Reference.TxVx;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 68);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 70);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 69);
  // Checked once, after the third operation; the earlier two do not stop the sequence.
  const i32 status = ctx->Status;
  if (status == 0 || !id) return 0;
  if (const auto* s = (const JaKo__Ti_t*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 2, id, 0)) {
    // A failure is logged only if the record has its pixels-written bit; otherwise the call ends
    // silently.
    if (s->PixelsWritten & JAKO_PIXELS_WRITTEN)
      ORV_LOG(ctx, kImportLog, "FAILED SuYe__SuKz_TxCho = Tx%X ( x%d y%d z%d ) Yz %d", id, (int)s->Width,
              (int)s->Height, (int)s->Depth, (int)status);
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  }
  return 0;
}

// Bank entries 25 to 30 serve as presets, and each of these six handlers differs only in the entry
// it names.
u64 JiWx__SuYe__SuKz_Yo(HriKx_v* ctx) { return Preset(ctx, 28); }
u64 JiWx__SuYe__SuKz_Ye(HriKx_v* ctx) { return Preset(ctx, 27); }
u64 JiWx__SuYe__SuKz_GeZe(HriKx_v* ctx) { return Preset(ctx, 30); }
u64 JiWx__SuYe__SuKz_GeZo(HriKx_v* ctx) { return Preset(ctx, 29); }
u64 JiWx__SuYe__SuKz_GeYa(HriKx_v* ctx) { return Preset(ctx, 25); }
u64 JiWx__SuYe__SuKz_GeYi(HriKx_v* ctx) { return Preset(ctx, 26); }
u64 JiWx__SuYe__SuKz_GriBrz(HriKx_v*) { return 0; }

u64 JiWx__SuYe__PePo_Ya(HriKx_v* ctx) {
  const u32 screen = CurrentScreen(ctx);
  u32 size[2] = {0, 0};
  f64 period = 0;
  if (const u8* view = JiWx__Row(ctx, YXTO_D3, 0, JIWX_COMMUNICATE_PREFERENCES, 3, 0, kViewBytes, 0)) {
    memcpy(size, view + kViewSizeAt, 8);
    memcpy(&period, view + kViewPeriodAt, 8);
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  // Opened exclusively even when the size is already known, because the opening itself marks the
  // screen; do not move it inside the size test.
  if (const auto* s = (const Hra5_Ka__MxPo_t*)JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, screen,
                                                         sizeof(Hra5_Ka__MxPo_t), 1)) {
    // One missing side replaces both: a setting of 1280 by 0 takes the display's full size, not a
    // mix.
    if (!size[0] || !size[1]) {
      size[0] = s->Display.Width;
      size[1] = s->Display.Height;
    }
    JiWx__Close(ctx, YXTO_B0, 1);
  }
  if (u8* row = CaptureRow(ctx)) {
    // The count goes up here and not at the end, so the begin and end log lines of a recording
    // carry the same number.
    const u32 n = Get32(row, JIWX_CAPTURE_MOVIE_AT) + 1;
    Put32(row, JIWX_CAPTURE_MOVIE_AT, n);
    const u16 s16 = (u16)screen;
    memcpy(row + HRA7_CAPTURE_SCREEN_AT, &s16, 2);
    Request(row, kMovie, 3, 38);
    // Progress left from an earlier capture in the same row is cleared, so the new movie starts
    // from zero.
    Put64(row, HRA7_CAPTURE_TAKEN_AT, 0);
    Put64(row, HRA7_CAPTURE_WORD_AT, 0);
    // The same width and height go into two neighbouring pairs, eight bytes apart.
    for (u32 k = 0; k < 2; ++k) memcpy(row + HRA7_CAPTURE_SIZE_AT + 8 * k, size, 8);
    memcpy(row + HRA7_CAPTURE_INTERVAL_AT, &period, 8);
    Put32(row, HRA7_CAPTURE_FLAGS_AT, Hra7_Ta__CaptureCloneFlags(Get32(row, HRA7_CAPTURE_FLAGS_AT)));
    ORV_LOG(ctx, kPresentLog, "Scheduled MOVIE BEGIN #%d %d_%d @ %d_%d", (int)n, 0, 0, (int)size[0], (int)size[1]);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  // Comes after the request is closed and is reached even when the row could not be opened.
  JiWx__Continue(ctx, kMovieKind, 3, 71);
  return 0;
}

u64 JiWx__SuYe__PePo_Yi(HriKx_v* ctx) {
  if (u8* row = CaptureRow(ctx)) {
    const u32 n = Get32(row, JIWX_CAPTURE_MOVIE_AT);
    // Kind 0 ends the request; the size words stay, and the movie's log entry below still reads
    // them from the open row.
    Put32(row, HRA7_CAPTURE_KIND_AT, 0);
    ORV_LOG(ctx, kPresentLog, "Movie #%d Ended Recording", (int)n);
    Hre7_Me__DruDz__PePo_Cha(ctx, SyKi_l.HtmlLogFile, "Orvanta", (int)n, "mov", Get32(row, HRA7_CAPTURE_SIZE_AT),
                             Get32(row, HRA7_CAPTURE_SIZE_AT + 4));
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  JiWx__Continue(ctx, kMovieKind, 3, 72);
  return 0;
}

u64 JiWx__SuYe__PePo_YeChyZx(HriKx_v* ctx) {
  bool was = false;
  if (u8* row = CaptureRow(ctx)) {
    const u32 flags = Get32(row, HRA7_CAPTURE_FLAGS_AT);
    was = flags & HRA7_CAPTURE_TIMED;
    Put32(row, HRA7_CAPTURE_FLAGS_AT, flags ^ HRA7_CAPTURE_TIMED);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  // Chosen by the state before the flip: timed until now runs 17, untimed runs 16. A row that
  // cannot be opened also runs 16.
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, was ? 17 : 16);
}
