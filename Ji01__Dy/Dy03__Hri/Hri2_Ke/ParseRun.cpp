// One parse run: the typing text is read once into a fixed buffer, cut into
// lines at line feeds (a last line without one is never parsed), and each
// line's words are classified into its record. The work buffers are static:
// a parse allocates nothing, and Busy lets only one parse use them at a time.
#include <string.h>
#include <time.h>

#include "Dumps.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hri2_Ke.h"
#include "KalStore.h"
#include "TextValues.h"

namespace {

struct Work {
  char Input[KAL_BUFFER_BYTES];  // the decoded typing text, left whole for the closing log
  char Line[KAL_BUFFER_BYTES];   // the line being cut into words
  u16 Offsets[KAL_MAX_WORDS + 1];
};
Work g;

constexpr char kOpenRule[] = "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@";
constexpr char kLineRule[] = "####-####-####-####:####-####-####-####";
constexpr char kWordRule[] = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";

f64 Clock() { return SyKi_l.MoDz->SinceStart(); }

// Waits while another parse holds the buffers: two parses writing the same
// records would leave neither result.
void TakeBusy() {
  while (__atomic_exchange_n(&SyKi_l.KalCounters.Busy, 1, __ATOMIC_ACQ_REL)) {
    const timespec pause{0, 100000};
    nanosleep(&pause, nullptr);
  }
}

void Clear() {
  memset(SyKi_l.KalItems, 0, sizeof(KalItem) * KAL_PARSED_LINES);
  for (u32 b = 0; b < KAL_BUFFERS; ++b) SyKi_l.KalBuffers[b][0] = 0;
  Kal__Counters& c = SyKi_l.KalCounters;
  c.Words = c.Information = c.Texts = c.Graphics = c.Connectors = c.Fonts = c.Colors = c.Panels = c.Voices = 0;
  c.Sections = 1;
}

// The picture elements of the current description start empty and unshown.
void ClearPictures(HriKx_v* ctx) {
  const i32 status = ctx->Status;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, KAL_PICTURES, 3)) {
    for (u32 e = KAL_FIRST_PICTURE; e < KAL_FIRST_PICTURE + KAL_PICTURE_COUNT; ++e)
      if (u8* p = kal::Element(ctx, rec, KAL_PICTURES, e, 1, 100)) {
        u32 flags;
        memcpy(&flags, p + 96, 4);
        flags &= ~2u;
        memcpy(p + 96, &flags, 4);
        memset(p, 0, 96);
      }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  }
  ctx->Status = status;
}

// The typed description as UTF-8. Answers the decoder's length with its NUL
// (the text's bytes + 1, at most 16,384), 0 for no text or no typing row.
u32 ReadInput(HriKx_v* ctx) {
  const i32 status = ctx->Status;
  u32 length = 0;
  g.Input[0] = 0;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, Tx_KyJy__Jx__Jx, KAL_TYPING_TEXT, 3)) {
    if (const u8* row = kal::Element(ctx, rec, KAL_TYPING_TEXT, 0, 0, sizeof(TypingTextRecord)))
      length = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &KAL__TextView, g.Input, KAL_BUFFER_BYTES,
                                             ((const TypingTextRecord*)row)->TypedLine);
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  }
  ctx->Status = status;
  g.Input[KAL_BUFFER_BYTES - 1] = 0;
  return length < KAL_BUFFER_BYTES ? length : KAL_BUFFER_BYTES;
}

// The four buffers into the typing row's output texts. The shared fall-back
// text and a reference without a collection are never written.
void WriteOutputs(HriKx_v* ctx) {
  const i32 status = ctx->Status;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, KAL_TYPING_TEXT, 3)) {
    if (const u8* row = kal::Element(ctx, rec, KAL_TYPING_TEXT, 0, 1, sizeof(TypingTextRecord)))
      for (u32 k = 0; k < KAL_BUFFERS; ++k)
        kal::WriteText(ctx, ((const TypingTextRecord*)row)->ParserTexts[k], SyKi_l.KalBuffers[k], KAL_TYPING_TEXT);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  }
  ctx->Status = status;
}

void StartValues(KalItem* r) {
  r->IdeaKind = 1, r->ModelKind = 1, r->LayoutKind = 8, r->NewLine = 1, r->Size = 1, r->RangeLow = 1;
}

void StartRecord(KalItem* r, u32 i) {
  r->ToStx_bu = (u8)i;
  Utf8_ChyBry__Fo_wu(r->Label, sizeof r->Label, "Item #%u", i);
  r->Named = 0, r->Compare = 0, r->Hidden = 0;
  r->State = r->RangeLow = r->RangeHigh = 0;
  memcpy(r->Name, " ", 2);
}

// A type's references to its own record mean "this item": the copy names
// itself there, or every key made from one definition ("pressing it adds our
// value") would work on the definition's value instead of its own. The
// target of a speaking or sound verb is a voice or sound number, no item.
void UseCustomType(KalItem* r, const KalItem& t) {
  if (r == &t) return;
  const u8 self = (u8)(r - SyKi_l.KalItems), type = (u8)(&t - SyKi_l.KalItems);
  auto own = [&](u8 item) { return item == type ? self : item; };
  const bool numbered = t.Verb == 32 || t.Verb == 33;
  r->IdeaKind = t.IdeaKind, r->ModelKind = t.ModelKind, r->GraphicId = t.GraphicId;
  r->LayoutKind = t.LayoutKind, r->Slot = t.Slot, r->Size = t.Size, r->Verb = t.Verb;
  r->ToStx_bu = own(t.ToStx_bu), r->ToSta_bu = numbered ? t.ToSta_bu : own(t.ToSta_bu);
  r->RefItem = own(t.RefItem), r->Value = t.Value;
  r->Font = t.Font, r->Tint = t.Tint, r->Detail = t.Detail, r->Align = t.Align;
  r->State = t.State, r->RangeLow = t.RangeLow, r->RangeHigh = t.RangeHigh;
  r->Compare = t.Compare, r->Hidden = t.Hidden;
  memcpy(r->Name, t.Name, KAL_TEXT_BYTES);
  memcpy(r->Label, t.Label, KAL_TEXT_BYTES);
}

void HandOn(const KalItem& r, KalItem* n) {
  n->IdeaKind = r.IdeaKind, n->ParentItem = r.ParentItem, n->ModelKind = r.ModelKind;
  n->GraphicId = r.GraphicId, n->Size = r.Size, n->Verb = r.Verb;
  n->ToStx_bu = r.ToStx_bu, n->ToSta_bu = r.ToSta_bu, n->RefItem = r.RefItem, n->Value = r.Value;
  n->Font = r.Font, n->Tint = r.Tint, n->Detail = r.Detail, n->Align = r.Align;
  n->State = r.State, n->RangeLow = r.RangeLow, n->RangeHigh = r.RangeHigh, n->Compare = r.Compare;
  n->LayoutKind = r.NewLine ? 8 : r.LayoutKind;
  n->Slot = r.NewLine ? 0 : r.Slot;
  n->NewLine = 0;
  n->ReplyStart = n->ReplyEnd = r.ReplyEnd;
  n->LearntStart = n->LearntEnd = r.LearntEnd;
}

void WordLoop(HriKx_v* ctx, u32 i, u32 count) {
  KalItem* items = SyKi_l.KalItems;
  Kal__Line l{ctx, &items[i], i, 0, count, g.Line, g.Offsets, 0, 0};
  for (; l.Cursor < count; ++l.Cursor) {
    const char* word = g.Line + g.Offsets[l.Cursor];
    if (!*word) break;
    l.WordKind = KAL_WK_NONE;
    if (!l.CustomFound) {
      const i32 t = KAL__ItemFindByName(word, (i32)i);
      if (t >= 0) {
        UseCustomType(l.Item, items[t]);
        ORV_LOG(ctx, KAL_LOG_TEK, "USE_CUSTOM_TYPE %s", items[t].Name);
        l.WordKind = KAL_WK_MODEL;
        l.CustomFound = 1;
      }
    }
    if (KAL__Prefix(word, "QUIT_TROVA")) break;
    KAL__Classify(&l, word);
    ORV_LOG(ctx, KAL_LOG_ASSET, "___WORD_#%d Ge_%d [%s] PyTra_%d = %s", l.Cursor, g.Offsets[l.Cursor], word,
            l.WordKind, KAL__PyTra_vvutf8[l.WordKind]);
  }
}

}  // namespace

void KAL__DruKzMy_KriYe_Smx__PARSE(HriKx_v* ctx) {
  Kal__Counters& c = SyKi_l.KalCounters;
  KalItem* items = SyKi_l.KalItems;
  const f64 start = Clock();
  ORV_LOG(ctx, KAL_LOG_ASSET, " ");
  ORV_LOG(ctx, KAL_LOG_ASSET, kOpenRule);
  ORV_LOG(ctx, KAL_LOG_WARNING, "KAL__PARSE_BEGIN MoFo ( Hide %d ) @ %1.3fs", c.HideLines, Clock());
  TakeBusy();
  Clear();
  ClearPictures(ctx);
  c.TextLen = (i16)ReadInput(ctx);
  const u32 length = (u32)strlen(g.Input);
  u32 feeds = 0;
  for (u32 k = 0; k < length && feeds < KAL_PARSED_LINES; ++k) feeds += g.Input[k] == '\n';
  c.LineCount = (i16)feeds;
  const u32 lines = c.HideLines < feeds ? feeds - c.HideLines : 1;
  StartValues(&items[0]);
  for (u32 i = 0, at = 0;; ++i) {
    const char* feed = (const char*)memchr(g.Input + at, '\n', length - at);
    if (!feed) break;  // a last line without a line feed is not parsed
    const u32 n = (u32)(feed - (g.Input + at));
    memcpy(g.Line, g.Input + at, n);
    g.Line[n] = 0;
    at += n + 1;
    ORV_LOG(ctx, KAL_LOG_ASSET, " ");
    ORV_LOG(ctx, KAL_LOG_ASSET, kLineRule);
    ORV_LOG(ctx, KAL_LOG_ACTIVITY, "_KiPy_CLAUSE #%d = %s", i, g.Line);
    const u32 count = KAL__Words(g.Line, g.Offsets);
    g.Offsets[count] = (u16)n;  // the cursor may come to rest behind the last word
    ORV_LOG(ctx, KAL_LOG_OPERATION, "_KiPy_WORDS FOUND in [ %dbu ]= VaFo_%d/%d", n + 1, count, KAL_MAX_WORDS);
    ORV_LOG(ctx, KAL_LOG_ASSET, kWordRule);
    c.Words = (u16)(c.Words + count);
    StartRecord(&items[i], i);
    if (count) WordLoop(ctx, i, count);
    KAL__ReplyLearnt__Cha(ctx, i);
    HandOn(items[i], &items[i + 1]);
    if (i + 1 == lines) break;
  }
  KAL__Models__Cha(ctx, lines);
  if (c.HideLines == 0) KAL__Summaries__Cha(ctx);
  KAL__FixedElements__Ye(ctx, lines);
  WriteOutputs(ctx);
  // The texts are logged before Busy is given back: after it, another parse
  // may be rewriting them.
  ORV_LOG(ctx, KAL_LOG_ASSET, "KAL__USAY %s", g.Input);
  ORV_LOG(ctx, KAL_LOG_ASSET, "KAL__REPLY %s", SyKi_l.KalBuffers[0]);
  ORV_LOG(ctx, KAL_LOG_ASSET, "KAL__LEARNT %s", SyKi_l.KalBuffers[1]);
  const u32 reply = (u32)strnlen(SyKi_l.KalBuffers[0], KAL_BUFFER_BYTES - 1) + 1;
  __atomic_exchange_n(&c.Busy, 0, __ATOMIC_ACQ_REL);
  ORV_LOG(ctx, KAL_LOG_WARNING, "KAL__PARSE_END CLAUSE_Fo_%d MiFz__DruFo_%d SmxDru__Fo_%d", lines, c.TextLen, reply);
  SmaGiWy(ctx, KAL_LOG_OPERATION, 1, "KAL__PARSE Duration:", Clock() - start);
  ORV_LOG(ctx, KAL_LOG_ASSET, kOpenRule);
  ORV_LOG(ctx, KAL_LOG_ASSET, " ");
}
