// The typing dialog's operations. The dialog row is held exclusive in C.0
// for each write and its term resolution, and released before anything is
// spoken or chained: the voice posts open the row themselves and gates are
// not re-entrant. The selected entry is normalised as resolution does it
// before a command is copied into it, so no index reaches past the ten
// entries of the row.
#include <string.h>

#include "HandlerFrame.h"
#include "HostBox.h"
#include "Handlers.h"
#include "Hre5_Kwy.h"
#include "Hre6_Ni.h"
#include "Hri3_Ne.h"
#include "Hri2_Ke.h"
#include "Hru5_Smz.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"
#include "TypingText.h"

namespace {

// KeMe_Smx picks one of these at random. The count below is computed from the array, so a phrase
// can be added without touching another line.
constexpr const char* kAcknowledgements[] = {"ok",   "affirmative", "acknowledged", "sure",       "got it",
                                             "understood", "done", "YESSSS", "Right human", "yup",
                                             "no problem", "yep", "Alrighty"};
constexpr u32 kPhrases = sizeof kAcknowledgements / sizeof kAcknowledgements[0];
constexpr char kAnswer[] = "I have no answer yet.";
constexpr u32 kEntries = 10;
// Entries run from 0 to 9, so kNone is the first number that is no entry, while kShownCommand is
// the last real one. kLastTerm is a marker and must go through Selected before it is used as an
// index.
constexpr u8 kNone = 10, kLastTerm = 255, kShownCommand = 9;
// kCommandState covers bits 7 and 8, kCommandShown bit 7 alone; comparing the masked flags with it
// therefore also demands that bit 8 is clear.
constexpr u16 kListening = 0x0001, kCommandState = 0x0180, kCommandShown = 0x0080;
constexpr u16 kSessionListening = 0x20;
// First member index of each run of ten: 40 to 49 name commands 0 to 9, and 50 to 59 name terms 0
// to 9.
constexpr u32 kCommandField = 40, kTermField = 50;
constexpr u32 kLineRoom = 512;
constexpr u32 kChannelAt = offsetof(Hra5_Ka__MxPo_t, Display.Channel), kSourceAt = 24;
// The typing channels: sources 109 and 113 of the broadcast bank.
constexpr u64 kBroadcast = (u64)(TXKU_STUDY_BASE | 118) << 32;
// A source is compared as one 64-bit number, with the collection in the high half and the index in
// the low half.
constexpr u64 kTypingSource = kBroadcast | 109, kClearingSource = kBroadcast | 113;

// A non-null row is held exclusively and needs exactly one Release on every path out; after null
// there is nothing to release.
TypingTextRecord* Dialog(HriKx_v* ctx) {
  return (TypingTextRecord*)JiWx__Row(ctx, YXTO_C0, 1, JIWX_COMPUTER_DIALOG, 3, 0, sizeof(TypingTextRecord), 1);
}
void Release(HriKx_v* ctx) { JiWx__Close(ctx, YXTO_C0, 1); }

u64 Resolve(HriKx_v* ctx) {
  if (TypingTextRecord* row = Dialog(ctx)) {
    Hre5_Kwy__DruSmx__Ye__KroNi_y(ctx, row);
    Release(ctx);
  }
  return 0;
}

// The text goes through "%s", so a percent sign in it is not taken as a format. The constant 0
// lets a handler return the call directly.
u64 Say(HriKx_v* ctx, u32 code, const char* line) {
  ORV_LOG(ctx, code, "%s", line);
  return 0;
}

// The field operand (s[0] of the operand list, not empty): its first member
// index minus base into *i (wrapping below base); false after the error
// convention.
bool Field(HriKx_v* ctx, u32 base, u32* i) {
  // The member index is six bits wide, 0 to 63. With base 40, member 43 gives 3, while member 38
  // wraps to 4294967294, so the callers' single test against kEntries rejects both ends.
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__NonEmpty(ctx, operand)) return false;
  *i = ((operand->Reference.Brz_NoVy.KiTo_q >> 8) & 0x3F) - base;
  return true;
}

// The selected entry as resolution reads it: 255 the last term, past the
// count the first.
u8 Selected(const TypingTextRecord* row) {
  // The count is capped first, so a stored 12 counts as 10 and the marker 255 then selects entry
  // 9. With 4 terms a selection of 7 falls back to 0, and an empty row also answers 0, which is
  // still a valid index.
  const u8 count = row->TermCount > kEntries ? kEntries : row->TermCount;
  if (row->SelectedTerm == kLastTerm) return count ? (u8)(count - 1) : 0;
  return row->SelectedTerm < count ? row->SelectedTerm : 0;
}

// The source the current screen's channel shows; 0 when a record is missing.
u64 ShownSource(HriKx_v* ctx) {
  u16 index;
  if (!JiWx__SessionScreen(ctx, &index)) return 0;
  // The screen's row stays held while the channel's row is opened, and they are closed in reverse
  // order. The source is copied out before either close.
  const u8* screen = JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, index, sizeof(Hra5_Ka__MxPo_t), 0);
  if (!screen) return 0;
  u64 channel, source = 0;
  memcpy(&channel, screen + kChannelAt, 8);
  if (const u8* c = JiWx__Row(ctx, YXTO_C2, 1, SuTe_Collection(channel), 3, SuTe_Index(channel), kSourceAt + 8, 0)) {
    memcpy(&source, c + kSourceAt, 8);
    JiWx__Close(ctx, YXTO_C2, 1);
  }
  JiWx__Close(ctx, YXTO_B0, 1);
  return source;
}

}  // namespace

// Changes the caller's buffer and answers a pointer into it, so the result lives no longer than
// the line. "2} cat" followed by a line feed gives "cat".
const char* JiWx__KroMe__Word(char* line) {
  char* at = strchr(line, '}');
  if (!at) return "";
  ++at;
  while (*at == ' ') ++at;
  if (char* end = strchr(at, '\n')) *end = 0;
  return at;
}

u64 JiWx__KroMe__KeMe_Smx(HriKx_v* ctx) {
  // KAL__Pick gets the highest index, not the count; the test below keeps a pick past the end on
  // the last phrase.
  const u32 pick = KAL__Pick(kPhrases - 1);
  if (TypingTextRecord* row = Dialog(ctx)) {
    hre5_typing::Write(ctx, row->Acknowledgement, kAcknowledgements[pick < kPhrases ? pick : kPhrases - 1]);
    Release(ctx);
  }
  return 0;
}

u64 JiWx__KroMe__KeMe_GiFa(HriKx_v* ctx) { return Say(ctx, 210, "Wait Undetermined"); }

u64 JiWx__KroMe__PyHe(HriKx_v* ctx) {
  TypingTextRecord* row = Dialog(ctx);
  if (!row) return 0;
  // The meaning comes from the command entry when there is one, otherwise from the first object.
  // Either of them, or the unresolved word, can be no entry at all, hence the range test before
  // indexing.
  const u8 meaning = row->CommandEntry == kNone ? row->FirstObject : row->CommandEntry;
  const u8 word = row->FirstUnresolved;
  if (meaning >= kEntries || word >= kEntries) {
    Release(ctx);
    return 0;
  }
  char line[kLineRoom + 8];
  // The text and the term are copied to locals while the row is held, because the service and the
  // log run after the release.
  hre5_typing::Line(ctx, row->Terms[word].Text, line, sizeof line, kLineRoom);
  const ToVy term = row->Terms[meaning].Term;
  Release(ctx);
  const char* said = JiWx__KroMe__Word(line);
  // The length passed includes the closing zero.
  Hre6_Ni__Service_l.Add(ctx, 0, said, (u32)strlen(said) + 1, &term, "Sa__SoVa", "Sa__PyHx", "Sa__KeHx");
  ORV_LOG(ctx, 209, "__%s means %s", said, "ToKz_X");
  return 0;
}

u64 JiWx__KroMe__DruSmz__Listening_Ye(HriKx_v* ctx) {
  // Read once, so the session flag and the spoken message agree even if the toggle changes
  // meanwhile.
  const u8 typing = SyKi_l.ModeToggle;
  bool listening = false;
  if (const auto* row =
          (const TypingTextRecord*)JiWx__Row(ctx, YXTO_D0, 0, JIWX_COMPUTER_DIALOG, 3, 0, sizeof(TypingTextRecord), 0)) {
    listening = row->Flags & kListening;
    JiWx__Close(ctx, YXTO_D0, 0);
  }
  if (auto* session = (SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_C0, 1, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 1)) {
    // The bit is cleared first and set again only when the dialog listens and typing is on, so a
    // missing dialog row leaves it off.
    session->SessionFlags &= (u16)~kSessionListening;
    if (listening && typing) session->SessionFlags |= kSessionListening;
    JiWx__Close(ctx, YXTO_C0, 1);
  }
  // Posted after both rows are closed: 21 when listening, 22 when not, and nothing at all while
  // typing is off.
  if (typing) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 7, listening ? 21 : 22);
  return 0;
}

u64 JiWx__KroMe__DruSmz__MoTraFe(HriKx_v* ctx) {
  const u64 source = ShownSource(ctx);
  if (source == kTypingSource || source == kClearingSource) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 17, 65);
  return 0;
}

u64 JiWx__KroMe__DruSmz__MoChyStz(HriKx_v* ctx) {
  // On the typing channel this only posts a message and clears nothing. Any other source,
  // including the 0 for a missing record, goes on to the clearing below.
  if (ShownSource(ctx) == kTypingSource) return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 17, 64);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 3);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 9, 0);
  Hre6_Ni__Service_l.TypingClear();
  Hre6_Ni__Service_l.TypingNote("Cleared all Text in Typing");
  if (TypingTextRecord* row = Dialog(ctx)) {
    // The line, the cursor and the terms change under one hold, so another holder of the row never
    // meets an empty line with terms resolved from the old text.
    hre5_typing::Write(ctx, row->TypedLine, "");
    memset(row->CursorWord, 0, sizeof row->CursorWord);
    row->CursorHalf = 0;
    Hre5_Kwy__DruSmx__Ye__KroNi_y(ctx, row);
    Release(ctx);
  }
  return 0;
}

u64 JiWx__KroMe__DruSmz__MoTraFe__GiFa__MoChyStz(HriKx_v* ctx) {
  Say(ctx, 208, "DruSmz__Mo: DO and FORGET IT");
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 9, 13);
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 9, 14);
}

u64 JiWx__KroMe__DruSmz_Yy(HriKx_v* ctx) { return Resolve(ctx); }
u64 JiWx__KroMe__DruSmz_My(HriKx_v* ctx) {
  Say(ctx, 210, "Quillent My");
  return Resolve(ctx);
}

u64 JiWx__KroMe__DruSmz_KraPy(HriKx_v* ctx) {
  u32 i;
  if (!Field(ctx, kCommandField, &i)) return 0;
  Say(ctx, 208, "DruSmz__Mo: COMMAND IT");
  // Spoken before the row is opened. A field outside the commands is therefore still announced,
  // and only then dropped by the next line.
  HruKeDruPe__DruUtf8__VOC_TXT(ctx, 2, "Command!");
  if (i >= kEntries) return 0;
  TypingTextRecord* row = Dialog(ctx);
  if (!row) return 0;
  // Stored back normalised, so the index on the write below stays under ten and the resolution
  // starts from the same entry.
  row->SelectedTerm = Selected(row);
  const ToVy command = row->Commands[i].Term;
  row->Terms[row->SelectedTerm].Term = command;
  // Taken only with bit 7 set and bit 8 clear: the command is then also placed in entry 9, which
  // CommandEntry names for PyHe to read later.
  if ((row->Flags & kCommandState) == kCommandShown) {
    row->CommandEntry = kShownCommand;
    row->Terms[kShownCommand].Term = command;
  }
  Hre5_Kwy__DruSmx__Ye__KroNi_y(ctx, row);
  // Both bits go whichever state they were in, but only after the resolution has run with them. A
  // repeat does not fill entry 9 again unless bit 7 is set anew.
  row->Flags &= (u16)~kCommandState;
  Release(ctx);
  return 0;
}

// The range is checked before the row is opened, so a refused field has nothing to release. The
// index may still lie past the term count.
u64 JiWx__KroMe__DruSmz_VuVa(HriKx_v* ctx) {
  u32 i;
  if (!Field(ctx, kTermField, &i) || i >= kEntries) return 0;
  if (TypingTextRecord* row = Dialog(ctx)) {
    row->SelectedTerm = (u8)i;
    Hre5_Kwy__DruSmx__Ye__KroNi_y(ctx, row);
    Release(ctx);
  }
  return 0;
}

// Writes the same fixed answer every time; nothing typed is read.
u64 JiWx__KroMe__MoDru__ToHry(HriKx_v* ctx) {
  Say(ctx, 211, "MoDru__ToHry");
  if (TypingTextRecord* row = Dialog(ctx)) {
    hre5_typing::Write(ctx, row->Phrase, kAnswer);
    Release(ctx);
  }
  return 0;
}

// These six leave a log line and touch no row.
u64 JiWx__KroMe__DruSmz_VaChy(HriKx_v* ctx) { return Say(ctx, 210, "Quillent VaChy"); }
u64 JiWx__KroMe__DruSmz_Cho(HriKx_v* ctx) { return Say(ctx, 210, "Quillent Cho"); }
u64 JiWx__KroMe__DruSmz_Chi(HriKx_v* ctx) { return Say(ctx, 210, "Quillent Chi"); }
u64 JiWx__KroMe__MoDru__KaHry(HriKx_v* ctx) { return Say(ctx, 211, "MoDru__KaHry"); }
u64 JiWx__KroMe__MoDru__TyHry(HriKx_v* ctx) { return Say(ctx, 211, "MoDru__TyHry"); }
u64 JiWx__KroMe__MoDru__MeHry(HriKx_v* ctx) { return Say(ctx, 211, "MoDru__MeHry"); }
// From here on the handlers do nothing and answer 0.
u64 JiWx__KroMe__Reminder__Review_Eval(HriKx_v*) { return 0; }
u64 JiWx__KroMe__Schedule__Find_Avail(HriKx_v*) { return 0; }
u64 JiWx__KroMe__NxDru_Trz(HriKx_v*) { return 0; }
u64 JiWx__KroMe__NxTra(HriKx_v*) { return 0; }
u64 JiWx__KroMe__KriSma(HriKx_v*) { return 0; }
u64 JiWx__KroMe__SzSma(HriKx_v*) { return 0; }
u64 JiWx__KroMe__TraGyStz(HriKx_v*) { return 0; }
u64 JiWx__KroMe__TraGySta(HriKx_v*) { return 0; }
u64 JiWx__KroMe__TraGySto(HriKx_v*) { return 0; }
