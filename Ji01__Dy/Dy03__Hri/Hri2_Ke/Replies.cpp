// How the parser tells the user what it understood: one reply line per
// parsed line into buffer 0, one learnt block into buffer 1, and the two
// summaries behind them. Every code is printed through a bounded name
// lookup: the records hold bytes, the tables end early.
#include "Hre7_Me.h"
#include "Hri2_Ke.h"
#include "Hro3_Di.h"
#include "KalStore.h"

const char* const KAL__ACK_vvutf8[11] = {"Ok!",      "Affirmative;", "Acknowledged;", "Sure, so",
                                         "Got it,",  "Understood.",  "Expect ",       "Guessing",
                                         "Am thinking", "Yep",       "Alrighty"};
const char* const KAL__GIVES_vvutf8[6] = {"provides", "handles", "gives", "acts as", "represents", "uses"};

namespace {

constexpr f64 kPickScale = 197110.125;
// Condition sets RefItem to 128 when a rule names no second item; that lies just past the range,
// so it prints as a blank.
constexpr u32 kFirstShown = 2, kLastShown = 127;

// The reply and learnt text of one line are formatted here before the copy.
char gText[KAL_BUFFER_BYTES];

// Without a clock the time is 0, so each pick then starts from the same seed.
f64 Clock() { return SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0; }

template <u32 N>
const char* NameOf(const char* const (&table)[N], u32 code) {
  // A code past the end gives the table's last name: in a table of 6, code 200 reads entry 5. A
  // negative code turns into a huge u32 and ends there too.
  return table[code < N ? code : N - 1];
}

// A record index by its label; the first two lines and the unparsed one
// show as a blank.
const char* Shown(u32 index) {
  return index >= kFirstShown && index <= kLastShown ? SyKi_l.KalItems[index].Label : " ";
}
bool IsShown(u32 index) { return index >= kFirstShown && index <= kLastShown; }

// These are the two kinds Condition leaves on a record: it sets 4 unless the record is already 16.
bool IsCondition(const KalItem& r) { return r.IdeaKind == 4 || r.IdeaKind == 16; }

// Packs the four style bytes into one word, so that a single test for non-zero tells whether any
// of them is set.
u32 StyleWord(const KalItem& r) { return (u32)r.Font | (u32)r.Tint << 8 | (u32)r.Detail << 16 | (u32)r.Align << 24; }

// One hint, added when its condition holds and its counter is exactly 1.
u32 Hint(char* out, u32 room, bool condition, u16* counter, const char* text) {
  if (!condition || *counter != 1) return 0;
  // Stepping the counter to 2 keeps the hint from coming back on the next line if no further word
  // raises the counter. Clear zeroes the counters, so a new parse can show it again.
  ++*counter;
  return Utf8_ChyBry__Fo_wu(out, room, "%s", text) - 1;
}

// The formatter answers the length it kept plus its NUL, never more than the
// room: the length kept is what the next piece goes behind.
u32 Put(char*, u32, u32 kept) { return kept ? kept - 1 : 0; }

}  // namespace

u32 KAL__Pick(u32 factor) {
  // The product goes through i64 because it outgrows 32 bits after about six hours, and a direct
  // conversion to u32 would then be undefined. At 30,000 s it is 5,913,303,750, and the low 32
  // bits kept are 1,618,336,454.
  const u32 x = (u32)(u64)(i64)(Clock() * kPickScale);
  // The cast cuts off the decimals: a fraction of 0.37 with factor 10 gives 3.
  return (u32)(Hro3_Di_BroHu__ChyFa_wfa((i32)x) * (f32)factor);
}

// The factor is the table's last index, here 10 for 11 entries and below 5 for 6, so even a
// fraction of exactly 1 stays inside the table.
const char* KAL__ACK__Di_vutf8(HriKx_v*) { return NameOf(KAL__ACK_vvutf8, KAL__Pick(10)); }
const char* KAL__GIVES__Di_vutf8(HriKx_v*) { return NameOf(KAL__GIVES_vvutf8, KAL__Pick(5)); }

// Tells how many names a verb's reply carries: none for verb 0, the subject alone for verb 3,
// subject and target joined by "w/" for the rest.
u32 KAL__ARG__Fo_wu(u32 verb) { return verb == 0 ? 0 : verb == 3 ? 1 : 2; }

// Must run after the line's words are classified and before HandOn, which copies ReplyEnd and
// LearntEnd into the next record as its start offsets. Both texts are built in the static gText,
// so the caller has to hold Busy.
void KAL__ReplyLearnt__Cha(HriKx_v* ctx, u32 i) {
  KalItem& r = SyKi_l.KalItems[i];
  Kal__Counters& c = SyKi_l.KalCounters;
  const char* gives = KAL__GIVES__Di_vutf8(ctx);
  const char* ack = KAL__ACK__Di_vutf8(ctx);
  const u32 form = KAL__ARG__Fo_wu(r.Verb);
  const char* subject = form == 0 ? " " : Shown(r.ToStx_bu);
  const char* joining = form == 2 ? " w/ " : " ";
  const char* target = form == 2 ? Shown(r.ToSta_bu) : " ";
  // StartRecord leaves a single blank in Name, so a leading blank means that no type name was
  // given.
  const char* lead = r.Name[0] == ' ' ? " " : r.Named ? "defines " : "as-a ";
  const u32 room = sizeof gText;
  // n is the length so far without the NUL, so each further piece overwrites that NUL. Lines are
  // numbered from 1 here, while the default labels count from 0: record 0 prints as "1)" with
  // "Item #0".
  u32 n = Put(gText, room,
              Utf8_ChyBry__Fo_wu(gText, room, "%d) %s <%s> %s %s %s%s %s %s %s %s %s%s\n", i + 1, ack, r.Label, gives, subject,
                       NameOf(KAL__VERB_vvutf8, r.Verb), joining, target, NameOf(KAL__LAYOUT_TYPE_vvutf8, r.LayoutKind),
                       NameOf(KAL__GyDe_vvutf8, r.Size), KAL__IdeaName(r.IdeaKind), lead, r.Name));
  // The plus sign appears only with a reference item: "Dial + 5" for a value relative to Dial, a
  // bare "5" otherwise.
  if (IsCondition(r))
    n += Put(gText + n, room - n,
             Utf8_ChyBry__Fo_wu(gText + n, room - n, "!! Triggers when %s is %s %s%s%1.0f !!\n", Shown(r.ToSta_bu),
                      NameOf(KAL__CMP_JyHi_vvutf8, r.Compare), Shown(r.RefItem), IsShown(r.RefItem) ? " + " : " ",
                      r.RangeLow));
  n += Hint(gText + n, room - n, r.Verb == 32, &c.Voices, "\nIf you want Voices, try:\nAva, Daniel, Lee or Veena\n\n");
  n += Hint(gText + n, room - n, r.Font != 0, &c.Fonts,
            "\nIf you want Fonts, try:\nModern, Classic, Billboard, LCD, etc.\n\n");
  // Panels has no condition of its own; its counter alone decides.
  n += Hint(gText + n, room - n, true, &c.Panels, "\nFor Panels, try: Blueprint, Cyber, Industry, Paint, or Console.\n");
  n += Hint(gText + n, room - n, r.Tint != 0, &c.Colors,
            "\nIf you want Colors, try:\n Red, White, Blue, Green, Azure, Chartreuse, Tangerine, etc.\n\n");
  ORV_LOG(ctx, KAL_LOG_TEK, "REPLY^SmxDru[%d] = [ %s ]", i, gText);
  // Has to come before the learnt text below, which overwrites gText from its start.
  r.ReplyEnd = kal::Append(SyKi_l.KalBuffers[0], r.ReplyStart, gText);

  // Parent 0 prints as "main". Parent 1 does show its label, although Shown would blank it.
  n = Put(gText, room,
          Utf8_ChyBry__Fo_wu(gText, room, "\n%d) <%s> as %s (%s) ID_%d %s%s\n@ Layout %s #%d%s siz %s %s%s\n", i + 1, r.Label,
                   KAL__IdeaName(r.IdeaKind), NameOf(KAL__MODEL_TYPE_vvutf8, r.ModelKind), r.GraphicId,
                   r.Named ? "is-a " : " ", r.Name, NameOf(KAL__LAYOUT_TYPE_vvutf8, r.LayoutKind), r.Slot,
                   r.NewLine ? " New Line" : " ", NameOf(KAL__GyHu_vvutf8, r.Size), "in ",
                   r.ParentItem >= 1 && r.ParentItem <= kLastShown ? SyKi_l.KalItems[r.ParentItem].Label : "main"));
  if (IsCondition(r))
    n += Put(gText + n, room - n,
             Utf8_ChyBry__Fo_wu(gText + n, room - n, "@ Active if %s is %s %s%s%1.0f\n", Shown(r.ToSta_bu),
                      NameOf(KAL__CMP_JyHu_vvutf8, r.Compare), Shown(r.RefItem), IsShown(r.RefItem) ? " + " : " ",
                      r.RangeLow));
  // An empty or reversed range prints nothing: 0 to 1 is shown, 3 to 3 is not.
  if (r.IdeaKind == 2 && r.RangeHigh > r.RangeLow)
    n += Put(gText + n, room - n,
             Utf8_ChyBry__Fo_wu(gText + n, room - n, "@ State %1.0f Range = %1.0f to %1.0f\n", r.State, r.RangeLow, r.RangeHigh));
  if (r.Verb) {
    // Kinds 4, 5 and 6 are those set by Condition, Result and Equation. Every other kind, 16
    // included, reads as clicked by the user.
    const char* when = r.IdeaKind == 5 ? "Condition triggered once" : r.IdeaKind == 6 ? "Values Change"
                       : r.IdeaKind == 4 ? "Event turns Condition true" : "Clicked";
    const char* by = r.IdeaKind == 5 ? "Rule" : r.IdeaKind == 6 ? "Write-Monitor" : r.IdeaKind == 4 ? "Code" : "User";
    n += Put(gText + n, room - n,
             Utf8_ChyBry__Fo_wu(gText + n, room - n,
                      "@ Verb = %s When %s By %s Subject = %s Target = %s Ref = %s Value = %1.2f\n",
                      NameOf(KAL__VERB_vvutf8, r.Verb), when, by, IsShown(r.ToStx_bu) ? Shown(r.ToStx_bu) : "Self",
                      Shown(r.ToSta_bu), Shown(r.RefItem), r.Value));
  }
  // Printed only for model kind 1, and only when at least one of the four style bytes is set.
  if (r.ModelKind == 1 && StyleWord(r))
    n += Put(gText + n, room - n,
             Utf8_ChyBry__Fo_wu(gText + n, room - n, "@ Style = Font %d Tint %d Detail%d Align %d\n", r.Font, r.Tint, r.Detail,
                      r.Align));
  ORV_LOG(ctx, KAL_LOG_TEK, "LEARNT^KroDru[%d] = [ %s ]", i, gText);
  r.LearntEnd = kal::Append(SyKi_l.KalBuffers[1], r.LearntStart, gText);
}

// Runs once all lines are parsed, and only when no lines are hidden. The derived counts use
// integer division, which drops the remainder: 3 lines give 51, 5, 6 and 23.
void KAL__Summaries__Cha(HriKx_v* ctx) {
  const Kal__Counters& c = SyKi_l.KalCounters;
  const u32 l = c.LineCount > 0 ? (u32)c.LineCount : 0;
  // Parsed lines fill records 0 to l - 1, so this is the record behind them, whose start offsets
  // HandOn set from the last line. With 3 lines the summaries go to record 3; with none, to record
  // 0 at offset 0.
  KalItem& last = SyKi_l.KalItems[l];
  // Null when the summaries sit in the very last record, so that nothing is written past the
  // array.
  KalItem* behind = l + 1 < KAL_ITEMS ? &SyKi_l.KalItems[l + 1] : nullptr;
  const u32 room = sizeof gText;
  Utf8_ChyBry__Fo_wu(gText, room,
           "\n\nCOMPUTER SUMMARY:\n√ Memory: Text %1.2f KiB, Meaning %d Bytes, Code %1.2f KiB\nX Schedule %d "
           "atomics\n~ Copies %d KiB/s\n\n~ Stalls %d Potentials\n? Cycles %d ~%d IPS\n? Energy ??? %d Kw\n",
           c.TextLen / 1024.0, 9 * l, l * 0.0625, 7, 4, 3, 19, 72, -1);
  ORV_LOG(ctx, KAL_LOG_TEK, "SmxDru__SUM = %s", gText);
  last.ReplyEnd = kal::Append(SyKi_l.KalBuffers[0], last.ReplyStart, gText);
  // Gives the following record an empty span that begins where the summary ends.
  if (behind) behind->ReplyStart = behind->ReplyEnd = last.ReplyEnd;
  // The derived counts are decimal factors of the line count, taken exactly.
  Utf8_ChyBry__Fo_wu(gText, room,
           "\n\nCONTENT SUMMARY:\n\n* Trova has Sentences = %d Words = %d \n* Meaning Units = %d ( Predicates = %d "
           "Objects = %d Modifiers = %d )\n* Units of Information = %d\n* Sections Used = %d\n\n* Jobs Needed = %d\n* "
           "Rule Conditions = %d\n* Timeline Steps = %d\n* Data Polls = %d\n\n* Printed Texts = %d\n* Required Fonts "
           "%d Colors %d\n* Custom Graphics = %d\n* Connector Lines = %d\n* Imported Pictures = %d\n* Imported Voices "
           "= %d\n",
           l, c.Words, 1711 * l / 100, 17 * l / 10, 23 * l / 10, 78 * l / 10, c.Information, c.Sections, 4, 1, 3, 1,
           c.Texts, c.Fonts, c.Colors, c.Graphics, c.Connectors, c.Pictures, c.Voices);
  ORV_LOG(ctx, KAL_LOG_TEK, "KroDru__SUM = %s", gText);
  last.LearntEnd = kal::Append(SyKi_l.KalBuffers[1], last.LearntStart, gText);
  if (behind) behind->LearntStart = behind->LearntEnd = last.LearntEnd;
}
