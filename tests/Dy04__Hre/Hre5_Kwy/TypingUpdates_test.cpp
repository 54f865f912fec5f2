// The typing updates on the dialog row: the transcript and the command its
// verb names, announced once; the binding of the typed line to the current
// text element and back; a stored command address the table does not hold.
#include "Hre1_Dru.h"
#include "Hri3_Ne.h"
#include "Hru5_Smz.h"
#include "Hrx5_Ji.h"
#include "TypingDialog.h"

using namespace orvanta_test;

namespace {

constexpr u32 kContainers = TXKU_STUDY_BASE | 0x71;
constexpr u32 kTextElements = TXKU_STUDY_BASE | 0x61;
constexpr u32 kPictures = TXKU_STUDY_BASE | 0x62;
// SetUp requires this table cell to be free before it puts a recorder there.
constexpr u32 kCommandRow = 9, kCommandColumn = 5;
// The low byte is 7 and the byte above it 25 or 27, which makes 6407 and 6919.
constexpr u32 kAnnounced = 7 | 25 << 8, kAcknowledged = 7 | 27 << 8;

struct Note {
  u32 Code;
  u64 Text;
};

class Updates : public TypingDialog {
 protected:
  static inline std::vector<u32>* Spoken = nullptr;  // kind words of the dialog fields handed to speech
  static inline std::vector<Note>* Notes = nullptr;
  std::vector<u32> SpokenHere;
  std::vector<Note> NotesHere;
  ContainerState* State = nullptr;
  SyKwi__Smz_t* Session = nullptr;

  void SetUp() override {
    TypingDialog::SetUp();
    if (HasFatalFailure()) return;
    Spoken = &SpokenHere;
    Notes = &NotesHere;
    Rows(HRU5_VOICE_RECORDS, 216, 9, HRU5_VOICE_TYPE);
    // Stands in for speech. It reads the value stored in voice item 5, checks that it refers to
    // the dialog row and that the current slot points to item 5, and keeps only the kind word.
    Cell(7, 0, [](HriKx_v* ctx) -> u64 {
      const u8* item = (const u8*)Hrx2_Tz__JxKz_p(TXKU_STUDY, TxVx_Index(HRU5_VOICE_RECORDS), 5);
      ToVy said;
      memcpy(&said, item + HRU5_VALUE_AT, sizeof said);
      EXPECT_EQ(said.TxVx, JIWX_COMPUTER_DIALOG);
      EXPECT_EQ(Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Reference.Ti, 5u);
      Spoken->push_back(said.Brz_NoVy.KiTo_q);
      return 0;
    });
    // Records an announcement: operand 1 carries a 16-bit code and operand 0 the 64-bit reference
    // of the text.
    Cell(1, 17, [](HriKx_v* ctx) -> u64 {
      JzSpy__Ti_t* note = JiWx__Current(ctx);
      i16 code;
      memcpy(&code, JiWx__Operand(ctx, note, 1)->Data, 2);
      u64 text;
      memcpy(&text, JiWx__Operand(ctx, note, 0)->Data, 8);
      Notes->push_back({(u32)code, text});
      return 0;
    });
    // If the cell were taken, the recorder would displace a real command, so the setup stops here.
    ASSERT_EQ(Hrx5_Ji__VerbTable__Cell(kCommandRow, kCommandColumn), nullptr);
    Recorder<kCommandRow, kCommandColumn>();
    State = (ContainerState*)Rows(JIWX_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    Session = (SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
  }
  void TearDown() override {
    Spoken = nullptr;
    Notes = nullptr;
    TypingDialog::TearDown();
  }

  // A verb's term is a command address: its element number is the column and its record the row of
  // the verb table. LastVerb tells the transcript update which entry to read.
  void Verb(u32 j, u32 row, u32 column) {
    Row->LastVerb = (u8)j;
    Row->Terms[j].Term = ToVy{column, row, {486, 13}};
  }
  void Transcribe() { JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__Smx__Dru_Mo(B); }
  void Toggle() { JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__TreDry(B); }
  // Seen can hold calls from other cells too, so only those of the test command's row are
  // returned.
  std::vector<std::pair<u32, u32>> Commands() const {
    std::vector<std::pair<u32, u32>> v;
    for (const ChainCall& c : Seen)
      if (c.Row == kCommandRow) v.emplace_back(c.Row, c.Column);
    return v;
  }

  // Container element 2 names element `index` of `record`, which holds
  // `type` items of 256 bytes; element 2 is the current container's.
  u8* CurrentElement(u32 record, u32 type, u32 index) {
    u8* containers = Rows(kContainers, 16, 4);
    // A reference keeps the record in its upper 32 bits and the element index in the lower 32.
    const u64 named = (u64)record << 32 | index;
    memcpy(containers + 2 * 16, &named, 8);
    State->Current = (u64)kContainers << 32 | 2;
    // Creates index + 1 items, so the named element is the last one and the returned pointer is
    // its first byte.
    return Rows(record, 256, index + 1, type) + index * 256;
  }
};

// The second pass finds its command already in LastDialogCommand. It neither speaks nor announces
// again, yet it runs the command and extends the transcript a second time.
TEST_F(Updates, TheSameCommandIsAnnouncedOnceAndRunEachTime) {
  Type("open [the] door");
  Verb(0, kCommandRow, kCommandColumn);
  const ToVy object{0, JIWX_COMPUTER_DIALOG, {TYPING_TEXT_TYPE, 7}};
  Row->FirstObject = 2;
  Row->Terms[2].Term = object;
  Transcribe();
  Transcribe();
  EXPECT_EQ(SpokenHere, (std::vector<u32>{kAnnounced, kAcknowledged}));
  ASSERT_EQ(NotesHere.size(), 1u);
  EXPECT_EQ(NotesHere[0].Code, 309u);
  EXPECT_EQ(NotesHere[0].Text, Row->TypedLine);
  EXPECT_EQ(SyKi_l.LastDialogCommand, Hrx5_Ji__VerbPack(kCommandRow, kCommandColumn));
  ASSERT_EQ(Commands(), (std::vector<std::pair<u32, u32>>(2, {kCommandRow, kCommandColumn})));
  // The plan's first argument is the first object's term.
  for (const ChainCall& c : Seen)
    if (c.Row == kCommandRow) EXPECT_EQ(memcmp(&c.Reference, &object, 8), 0);
  EXPECT_EQ(Read(Row->Transcript), "open the door.\n<br/>open the door.\n<br/>");
  EXPECT_EQ(B->Status, 0);
  // Gate slots must all be released once the updates are done.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Updates, TheTranscriptTakesTheLineWithoutBarsOrBrackets) {
  const struct {
    const char* Typed;
    const char* Appended;
  } kCases[] = {{"a|b", "ab.\n<br/>"}, {"[x]", "x.\n<br/>"}, {"", ".\n<br/>"}};
  // The transcript is appended to and never restarted, so the expected text grows with each case.
  // Even an empty line adds its full stop and break.
  std::string expected;
  for (const auto& c : kCases) {
    Type(c.Typed);
    Transcribe();
    expected += c.Appended;
    EXPECT_EQ(Read(Row->Transcript), expected) << c.Typed;
  }
  // With 128 characters the terminator falls outside the 128 bytes, and the line counts as empty.
  // This limit is separate from the 512 bytes of the term resolution.
  Type(std::string(128, 'y'));
  Transcribe();
  EXPECT_EQ(Read(Row->Transcript), expected + ".\n<br/>") << "a line that does not end within 128 bytes";
}

TEST_F(Updates, WithoutAVerbNothingRunsAndTheLineIsAcknowledged) {
  Type("hello");
  // 10 is past the last entry and means that the line has no verb.
  Row->LastVerb = 10;
  Transcribe();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(SpokenHere, (std::vector<u32>{kAcknowledged}));
  EXPECT_TRUE(NotesHere.empty());
}

TEST_F(Updates, AStoredAddressOutsideTheTableRunsNothing) {
  ASSERT_EQ(Hrx5_Ji__VerbTable__Cell(kCommandRow, 6), nullptr);
  // In order: a free cell inside the table, a column past the row's end, a row past the table and
  // a row of all ones. Each must set status 24 and log one line without running a command.
  const struct {
    u32 Row, Column;
  } kCases[] = {{kCommandRow, 6}, {kCommandRow, 99}, {80, 0}, {0xFFFFFFFF, kCommandColumn}};
  for (const auto& c : kCases) {
    ClearLog();
    // Status is cleared for each case, or a 24 left by the previous one would satisfy the check.
    B->Status = 0;
    Verb(0, c.Row, c.Column);
    Type("go");
    Transcribe();
    EXPECT_EQ(B->Status, 24) << c.Row << "," << c.Column;
    EXPECT_EQ(FindLog("not in the table").size(), 1u) << All();
  }
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(NotesHere.size(), 4u) << "each new address is still announced";
}

TEST_F(Updates, BindingLendsTheTypedLineAndTheUnbindGivesTheTextBack) {
  const u64 own = Made("own text", 64);
  u8* element = CurrentElement(kTextElements, 867, 3);
  // The element's value is a term that refers to its own text. Its first 8 bytes are that
  // reference, which the binding exchanges.
  const ToVy subject{DruVy_Group(own), DruVy_Collection(own), {13, 7}};
  memcpy(element + 16, &subject, sizeof subject);
  State->DragTarget = State->Current;
  // Binding clears only bit 0x20 here: 0xA1 becomes 0x81.
  Session->SessionFlags = 0xA1;
  Row->Flags = 0x10;
  Type("typed words");

  Toggle();
  u64 shown;
  memcpy(&shown, element + 16, 8);
  EXPECT_EQ(shown, Row->TypedLine);
  EXPECT_EQ(Row->BoundText, own);
  // The row remembers which element it borrowed from, index 3 of the text elements, together with
  // the element's own text, so that the second toggle can put it back.
  EXPECT_EQ(Row->BoundElement.Ti, 3u);
  EXPECT_EQ(Row->BoundElement.TxVx, kTextElements);
  EXPECT_EQ(ToVy_Type(Row->BoundElement), 13u);
  EXPECT_EQ(Row->Flags, TYPING_TEXT_TYPING);
  EXPECT_EQ(SyKi_l.ModeToggle, 1);
  EXPECT_EQ(SyKi_l.KalCounters.ModeCopy, 1);
  EXPECT_EQ(Session->SessionFlags, 0x81);
  EXPECT_EQ(LoadedHere, (std::vector<std::string>{"typed words"}));
  EXPECT_EQ(Row->TermCount, 2) << "the line is resolved";
  EXPECT_EQ(State->More[0], State->DragTarget);

  // Typing is now on, so the same handler takes the other path: it restores the element's
  // reference, clears the flag and both mode values, and leaves typing once without loading the
  // line again.
  Toggle();
  memcpy(&shown, element + 16, 8);
  EXPECT_EQ(shown, own);
  EXPECT_EQ(Read(own), "own text");
  EXPECT_EQ(Row->Flags & TYPING_TEXT_TYPING, 0);
  EXPECT_EQ(SyKi_l.ModeToggle, 0);
  EXPECT_EQ(SyKi_l.KalCounters.ModeCopy, 0);
  EXPECT_EQ(LeftHere, 1u);
  EXPECT_EQ(LoadedHere.size(), 1u);
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// The value is of text type, just as in the test above, but the element's record holds type 868
// instead of 867. The binding is therefore refused and the session flag 0x20 stays set.
TEST_F(Updates, ABindingWithoutATextElementChangesOnlyTheFlagsAndTheMirror) {
  u8* element = CurrentElement(kPictures, 868, 1);
  const ToVy subject{7, kTextElements, {13, 7}};
  memcpy(element + 16, &subject, sizeof subject);
  const std::vector<u8> element_before(element, element + 256);
  Session->SessionFlags = 0x20;
  Row->Flags = 0x12;
  // Starts out different from ModeToggle, which is 0, so the update has to bring the copy back in
  // line.
  SyKi_l.KalCounters.ModeCopy = 1;
  Type("typed");
  std::vector<u8> row_before((u8*)Row, (u8*)Row + sizeof *Row);

  Toggle();
  EXPECT_EQ(Row->Flags, 0);
  EXPECT_EQ(SyKi_l.KalCounters.ModeCopy, 0);
  EXPECT_EQ(SyKi_l.ModeToggle, 0);
  // Byte 0 holds the flags, the one change allowed; comparing the whole row shows that no bound
  // text or element was stored.
  row_before[0] = 0;
  EXPECT_EQ(std::vector<u8>((u8*)Row, (u8*)Row + sizeof *Row), row_before);
  EXPECT_EQ(std::vector<u8>(element, element + 256), element_before);
  EXPECT_EQ(Session->SessionFlags, 0x20);
  EXPECT_TRUE(LoadedHere.empty());
  EXPECT_EQ(LeftHere, 0u);
}

TEST_F(Updates, PhonemeAndGraphemeUpdatesResetTheCurrentSlot) {
  for (JiWx__Handler h : {JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Phoneme_Upd, JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Grapheme_Upd}) {
    // Starts at a nonzero slot for each handler, so that the reset to 0 can be seen.
    B->TopicFrame->CurrentSlot = 7;
    h(B);
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
  }
}

}  // namespace
