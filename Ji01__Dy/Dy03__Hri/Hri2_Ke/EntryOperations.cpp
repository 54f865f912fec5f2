// The operations that start the parser: stepping through the typed lines,
// re-parse, clear and the sample loaders. All end alike: the parse, then the
// current screen's refresh.
#include <strings.h>

#include "HostBox.h"
#include "Hre6_Ni.h"
#include "Hri1_Sz.h"
#include "Hri2_Ke.h"
#include "Hrx5_Ji.h"
#include "Hry0_Bri.h"
#include "KalStore.h"

namespace {

// The text clear types: no line feed, so the parse finds no line.
constexpr char kCleared[] = "1)";
constexpr Hre7_Me__TextView kClearView = {{0xFFE13, 0xE13}, {0, 0x2000000000ull, 0}};

// The numbered sample: the decoder's room of a typed text.
char gNumbered[KAL_BUFFER_BYTES];

u64 Refresh(HriKx_v* ctx) {
  // Screen 0 is refreshed when the session record or its row cannot be had.
  u32 screen = 0;
  const i32 status = ctx->Status;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, Tx_KyJy__Jx__Jx, HRZ4_BU_HOST_SESSION, 3)) {
    if (const u8* row = kal::Element(ctx, rec, HRZ4_BU_HOST_SESSION, 0, 0, sizeof(SyKwi__Smz_t)))
      screen = ((const SyKwi__Smz_t*)row)->CurrentScreen;
    Hrz_YxTo__Yi__My(ctx, YXTO_D0);
  }
  // The lookup's own trouble is dropped, so the refresh starts with the status the parse left.
  ctx->Status = status;
  // Widened through a signed type, so a negative answer keeps its sign in the 64-bit result.
  return (u64)(i64)Hry0_Bri__MxPo__YxTo__HriKu_Ye(ctx, screen);
}

u64 ParseAndRefresh(HriKx_v* ctx) {
  KAL__DruKzMy_KriYe_Smx__PARSE(ctx);
  return Refresh(ctx);
}

// The typed text replaced, when the typing row is there to take it. A text
// the value cannot keep is refused by the writer (status 24), and that status
// stays for the caller: nothing is parsed from it.
bool Type(HriKx_v* ctx, const char* text, const Hre7_Me__TextView* view) {
  const i32 status = ctx->Status;
  bool refused = false;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, KAL_TYPING_TEXT, 3)) {
    if (const u8* row = kal::Element(ctx, rec, KAL_TYPING_TEXT, 0, 1, sizeof(TypingTextRecord))) {
      const u64 typed = ((const TypingTextRecord*)row)->TypedLine;
      const u32 collection = DruVy_Collection(typed);
      // The row must name a text of its own: not the fallback, not collection 0, and not the
      // collection that holds the typing row itself.
      if (typed != DRUVY_FALLBACK && collection && collection != KAL_TYPING_TEXT) {
        // Cleared first so that the test after the write sees this write's status alone; an
        // out-of-range left from earlier would look like a refusal.
        ctx->Status = 0;
        Hrx2_Tz__DruVy__Chy_utf8(ctx, collection, DruVy_Group(typed), text, view);
        refused = ctx->Status == ORV_OUT_OF_RANGE;
      }
    }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  }
  ctx->Status = refused ? ORV_OUT_OF_RANGE : status;
  // A row that is missing or names no usable text also answers true: nothing was written, but the
  // caller goes on to parse what is there.
  return !refused;
}

}  // namespace

u64 JiWx__MoDx__GiBri_KweFz(HriKx_v* ctx) {
  Kal__Counters& c = SyKi_l.KalCounters;
  // LineCount is the one the last parse left: with 5 lines, 4 are hidden and the first stays.
  c.HideLines = (u16)(c.LineCount - 1);
  return ParseAndRefresh(ctx);
}
u64 JiWx__MoDx__GiBri_KweFx(HriKx_v* ctx) {
  SyKi_l.KalCounters.HideLines = 0;
  return ParseAndRefresh(ctx);
}
u64 JiWx__MoDx__GiBri_KweFa(HriKx_v* ctx) {
  Kal__Counters& c = SyKi_l.KalCounters;
  // Stops at 0, where all lines show; one step further would wrap the 16-bit count to 65535.
  if (c.HideLines > 0) --c.HideLines;
  return ParseAndRefresh(ctx);
}
u64 JiWx__MoDx__GiBri_KweFi(HriKx_v* ctx) {
  Kal__Counters& c = SyKi_l.KalCounters;
  // May reach LineCount itself, which hides every line.
  if ((i32)c.HideLines < c.LineCount) ++c.HideLines;
  return ParseAndRefresh(ctx);
}
u64 JiWx__MoDx__GiBri_KweTra(HriKx_v* ctx) { return ParseAndRefresh(ctx); }
u64 JiWx__MoDx__GiBri_Kwe__ChyMeNu(HriKx_v* ctx) { return ParseAndRefresh(ctx); }

u64 JiWx__MoDx__GiBri_Kwe__ChyStz(HriKx_v* ctx) {
  Hre5_Kwy__DruKu__ChyStz();
  // The answer is not looked at: the parse and refresh run whether or not the text was replaced.
  Type(ctx, kCleared, &kClearView);
  SyKi_l.KalCounters.HideLines = 0;
  return ParseAndRefresh(ctx);
}

u64 KAL__Sample__Trz(HriKx_v* ctx, u32 k) {
  if (k >= KAL_SAMPLE_COUNT) return 0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  // Read after the opening bracket, so that both ways out can make the slot before it current
  // again: with 12 next, slot 11.
  const u16 next = ctx->TopicFrame->NextFree;
  Utf8_ChyNyGwxVx__Fo_wu(gNumbered, sizeof gNumbered, KAL__Samples[k].Text, ") ", 10, 1);
  // Old records and counts go before the new text is typed, so no line of the former description
  // outlives a shorter sample. A refused sample leaves them cleared too.
  memset(SyKi_l.KalItems, 0, sizeof(KalItem) * KAL_PARSED_LINES);
  SyKi_l.KalCounters.LineCount = 0;
  SyKi_l.KalCounters.HideLines = 0;
  if (!Type(ctx, gNumbered, &KAL__TextView)) {
    ctx->TopicFrame->CurrentSlot = (u16)(next - 1);
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
    // Set after the closing bracket, so that nothing the bracket does to the status can hide the
    // refusal. There is no parse and no refresh on this path.
    ctx->Status = ORV_OUT_OF_RANGE;
    return 0;
  }
  Hre5_Kwy__DruKu__NeGeGy__ChyUtf8(gNumbered);
  KAL__DruKzMy_KriYe_Smx__PARSE(ctx);
  // The current slot is put back before the bracket closes, and the refresh runs only once it is
  // closed.
  ctx->TopicFrame->CurrentSlot = (u16)(next - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  return Refresh(ctx);
}

bool KAL__TypedLines(HriKx_v* ctx) {
  const i32 status = ctx->Status;
  bool lines = false;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, Tx_KyJy__Jx__Jx, KAL_TYPING_TEXT, 3)) {
    if (const u8* row = kal::Element(ctx, rec, KAL_TYPING_TEXT, 0, 0, sizeof(TypingTextRecord))) {
      // Decodes into the loaders' shared buffer, so a numbered sample still held there is
      // overwritten.
      const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &KAL__TextView, gNumbered, sizeof gNumbered,
                                                  ((const TypingTextRecord*)row)->TypedLine);
      // The last counted byte is left out of the search, and n > 1 keeps the length from being
      // zero or wrapping. A cleared text, "1)", holds no line feed and answers false.
      lines = n > 1 && memchr(gNumbered, '\n', n - 1) != nullptr;
    }
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  }
  ctx->Status = status;
  return lines;
}

// The first match wins, so of two samples with equal names only the earlier can be found.
i32 KAL__Sample__Find(const char* name) {
  for (u32 k = 0; k < KAL_SAMPLE_COUNT; ++k)
    if (strcasecmp(name, KAL__Samples[k].Name) == 0) return (i32)k;
  return -1;
}

// Each loader is tied to a position in KAL__Samples, so reordering that table changes what these
// operations load.
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoStz_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 0); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoStx_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 1); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSta_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 2); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSti_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 3); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSte_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 4); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSto_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 5); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoStu_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 6); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoSty_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 7); }
u64 JiWx__MoDx__GiBri_Kwe__KeDruMoFrz_Trz(HriKx_v* ctx) { return KAL__Sample__Trz(ctx, 8); }
