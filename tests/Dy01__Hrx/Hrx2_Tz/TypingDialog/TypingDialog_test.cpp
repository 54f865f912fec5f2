// The typing dialog's operations through the operation table, on the
// container services' store (host session, screen 1 on channel 0) with a
// dialog row whose texts have room: commands and terms, the explanation,
// listening, the typing channels, the acknowledgement against a model.
#include <sstream>

#include "../../../Dy03__Hri/Hri3_Ne/ContainerStore.h"
#include "Hre5_Kwy.h"
#include "Hre6_Ni.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// First index of the operation table for Run below; the column picks the operation.
constexpr u32 kRow = 44;
// The lower 32 bits are left free, so a test can OR a number such as 109 into them to form a full
// channel source.
constexpr u64 kBroadcast = (u64)(TXKU_STUDY_BASE | 118) << 32;

// One recorded Add call. Strings and meaning are copied, so the record does not depend on the
// caller's memory after the call returns. Labels joins the three last arguments with spaces.
struct Added {
  std::string Term;
  u32 Store, Length;
  ToVy Meaning;
  std::string Labels;
};
std::vector<Added>* gAdded = nullptr;
u32 gClears = 0;
std::vector<std::string>* gNotes = nullptr;

class Dialog : public ContainerStore {
 protected:
  TypingTextRecord* Row = nullptr;
  std::vector<Added> Adds;
  std::vector<std::string> Notes;

  // The dialog row and its texts must exist before an operation runs, since the operations read
  // and write them through Row. The service functions are replaced last, when the lists they
  // append to are already in place.
  void SetUp() override {
    ContainerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Recorder<5, 3>();
    Recorder<9, 0>();
    Recorder<9, 13>();
    Recorder<9, 14>();
    Recorder<7, 21>();
    Recorder<7, 22>();
    Recorder<17, 64>();
    Recorder<17, 65>();
    Row = (TypingTextRecord*)Rows(JIWX_COMPUTER_DIALOG, sizeof(TypingTextRecord), 1, TYPING_TEXT_TYPE);
    ASSERT_NE(Row, nullptr);
    Row->TypedLine = Text("");
    Row->Transcript = Text("");
    Row->Phrase = Text("");
    Row->PhraseCopy = Text("");
    Row->History = Text("");
    Row->Acknowledgement = Text("");
    for (auto& t : Row->Terms) t.Text = Text("");
    // Entries are numbered 0 to 9, so 10 in one of these bytes means that no entry is named.
    memset(Row->ResetTo10, 10, 8);
    gAdded = &Adds;
    gNotes = &Notes;
    gClears = 0;
    Hre6_Ni__Service_l.Add = [](HriKx_v*, u32 store, const char* term, u32 length, const ToVy* meaning,
                                const char* a, const char* b, const char* c) {
      gAdded->push_back({term, store, length, *meaning, std::string(a) + " " + b + " " + c});
    };
    Hre6_Ni__Service_l.TypingClear = [] { ++gClears; };
    Hre6_Ni__Service_l.TypingNote = [](const char* text) { gNotes->push_back(text); };
  }
  // The service gets its own functions back before the list pointers become null, so no recorder
  // can be called with a null list. The typing mode is set back to 0 for the next test.
  void TearDown() override {
    Hre6_Ni__ServiceReset();
    gAdded = nullptr;
    gNotes = nullptr;
    SyKi_l.ModeToggle = 0;
    ContainerStore::TearDown();
  }
  // The result is copied into a std::string before the local buffer goes away. Read and Write use
  // the same view, so a text written by a test is read back under the same settings.
  std::string Read(u64 text) {
    char out[600];
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out, sizeof out, text);
    return out;
  }
  void Write(u64 text, const char* s) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    Hrx2_Tz__DruVy__Chy_utf8(&Brain, DruVy_Collection(text), DruVy_Group(text), s, &view);
  }
  // A field operand: s[0] names a slot whose reference has member `field`.
  void Field(u32 field) {
    // The field number goes into the bits from 8 up, above the fixed 7: field 45 gives 0x2D07. The
    // operand is indirect: CurrentSlot names a note, whose first two bytes hold the slot with this
    // reference.
    const ToVy r{0, JIWX_COMPUTER_DIALOG, {TYPING_TEXT_TYPE, 7 | field << 8}};
    const u16 slot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &r);
    u16 list = 0;
    ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
    memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &slot, 2);
    B->TopicFrame->CurrentSlot = list;
  }
  // Seen and Status are cleared first, so a test sees the effects of its latest run only and must
  // look at Chained() before it runs something else. After each run the gate slots must be empty.
  void Run(u32 column) {
    Seen.clear();
    B->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  // The typed line of n words, resolved once so that the entries count n.
  void Typed(const char* line) {
    Write(Row->TypedLine, line);
    Run(7);
  }
  // Each command differs in its element number, 100 to 109, so a test can tell which one arrived
  // in an entry.
  static ToVy Command(u32 i) { return ToVy{100 + i, TXKU_STUDY_BASE | 7, {486, 7}}; }
  void Commands() {
    for (u32 i = 0; i < 10; ++i) Row->Commands[i].Term = Command(i);
  }
  static bool Same(const ToVy& a, const ToVy& b) { return memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(Dialog, ApplyCommandCopiesIntoTheSelectedEntry) {
  // Fields 40 to 49 name commands 0 to 9, so 45 is command 5, while 39, 50 and 60 lie outside and
  // change nothing. With three words, a selection of 255 means entry 2, and 7 is too large and
  // falls back to entry 0.
  const struct {
    u8 Selected, Count;
    u16 State;
    u32 Field;
    int Entry;  // the entry that receives the command, -1 none
  } kCases[] = {
      {1, 3, 0, 45, 1},      {255, 3, 0, 45, 2},  {7, 3, 0, 42, 0},  // 255: the last term, past the count: the first
      {1, 3, 0x0080, 45, 1}, {1, 3, 0x0100, 49, 1}, {1, 3, 0, 39, -1}, {1, 3, 0, 60, -1}, {1, 3, 0, 50, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << (int)c.Selected << " " << c.State << " " << c.Field);
    Typed("one two three");
    ASSERT_EQ(Row->TermCount, c.Count);
    Commands();
    // The terms are emptied so that a match below can only come from this run, not from resolving
    // the typed line.
    for (auto& t : Row->Terms) t.Term = ToVy{};
    Row->SelectedTerm = c.Selected;
    Row->CommandEntry = 10;
    Row->Flags = c.State | 0x0001;
    Said.clear();
    Field(c.Field);
    Run(9);
    EXPECT_EQ(B->Status, 0);
    EXPECT_TRUE(Logged(208, "DruSmz__Mo: COMMAND IT"));
    // For field 39 the unsigned subtraction wraps and the element becomes 99, which matches none
    // of the emptied entries.
    const ToVy want = Command(c.Field - 40);
    for (int e = 0; e < 10; ++e) {
      // In state 0x0080 the command also appears in entry 9, and CommandEntry then names that
      // entry.
      const bool shown = c.State == 0x0080 && e == 9;
      EXPECT_EQ(Same(Row->Terms[e].Term, want), e == c.Entry || (shown && c.Entry >= 0)) << e;
    }
    if (c.Entry >= 0) {
      EXPECT_EQ(Row->Flags, 0x0001) << "the command state is cleared";
      EXPECT_EQ(Row->CommandEntry, c.State == 0x0080 ? 9 : 10);
    } else {
      EXPECT_EQ(Row->Flags, c.State | 0x0001);
    }
    ClearLog();
  }
}

TEST_F(Dialog, ApplyCommandSpeaksBeforeItHoldsTheRow) {
  Typed("one");
  Commands();
  // Field 41 is command 1, a valid choice, so the run gets as far as speaking.
  Field(41);
  Run(9);
  ASSERT_EQ(Said.size(), 1u) << All();
  EXPECT_EQ(Said[0], std::make_pair(2u, std::string("Command!")));
}

TEST_F(Dialog, AnEmptyFieldOperandIs28) {
  // The list is built by hand here because Field would put a slot with a valid reference into it.
  const u16 empty = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  u16 list = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &empty, 2);
  for (u32 column : {9u, 10u}) {
    B->TopicFrame->CurrentSlot = list;
    Run(column);
    EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
    EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
    EXPECT_TRUE(Said.empty());
  }
}

TEST_F(Dialog, SelectTermSetsTheSelectedEntry) {
  Typed("aa bb cc dd ee");
  // Fields 50 to 59 name entries 0 to 9: 53 selects entry 3, and 59 would be entry 9, which five
  // words do not reach, so 0 is selected.
  for (u32 field : {53u, 50u, 59u}) {
    Field(field);
    Run(10);
    EXPECT_EQ(Row->SelectedTerm, field == 59 ? 0 : field - 50) << field;  // 9 is past the five words
  }
  Row->SelectedTerm = 2;
  // The neighbours just outside 50 to 59 leave the earlier selection of 2 in place.
  for (u32 field : {49u, 60u}) {
    Field(field);
    Run(10);
    EXPECT_EQ(Row->SelectedTerm, 2);
  }
}

TEST_F(Dialog, ExplainTeachesTheWordOfTheFirstUnresolvedTerm) {
  Typed("gizmo");
  EXPECT_EQ(Row->FirstUnresolved, 0);
  Row->Terms[3].Term = ToVy{4, TXKU_STUDY_BASE | 7, {486, 7}};
  // 10 means none. The meaning comes from the entry named by Command or, when that is 10, by
  // Object. Without either of them, or without an unresolved term, nothing is taught and nothing
  // is logged.
  const struct {
    u8 Command, Object, Unresolved;
    bool Taught;
  } kCases[] = {{3, 10, 0, true}, {10, 3, 0, true}, {10, 10, 0, false}, {3, 3, 10, false}};
  for (const auto& c : kCases) {
    Adds.clear();
    ClearLog();
    Row->CommandEntry = c.Command, Row->FirstObject = c.Object, Row->FirstUnresolved = c.Unresolved;
    Run(2);
    ASSERT_EQ(Adds.size(), c.Taught ? 1u : 0u);
    if (!c.Taught) {
      EXPECT_TRUE(LogLines().empty());
      continue;
    }
    EXPECT_EQ(Adds[0].Term, "gizmo");
    // Five letters and the terminating zero: the length handed over is one more than the visible
    // word.
    EXPECT_EQ(Adds[0].Length, 6u);
    EXPECT_EQ(Adds[0].Store, 0u);
    EXPECT_TRUE(Same(Adds[0].Meaning, Row->Terms[3].Term));
    EXPECT_EQ(Adds[0].Labels, "Sa__SoVa Sa__PyHx Sa__KeHx");
    EXPECT_TRUE(Logged(209, "__gizmo means ToKz_X")) << All();
  }
}

TEST_F(Dialog, TheWordIsTheTextAfterTheBraceUpToTheLineFeed) {
  // The first closing brace counts, and one space after it is skipped: "}x}" gives "x}". Without a
  // closing brace the word is empty, and a line feed ends it.
  const struct {
    const char* Line;
    const char* Word;
  } kCases[] = {{"{Unresolved Term #1} gizmo\nTERM_Do : TERM_Tra", "gizmo"},
                {"{ verb.1 } run = TERM_Do", "run = TERM_Do"},
                {"no brace", ""},
                {"}x}", "x}"},
                {"}", ""}};
  for (const auto& c : kCases) {
    // The cases are string literals, which must not be written to, so the call gets a writable
    // copy.
    char line[64];
    snprintf(line, sizeof line, "%s", c.Line);
    EXPECT_STREQ(JiWx__KroMe__Word(line), c.Word) << c.Line;
  }
}

TEST_F(Dialog, ListeningFollowsTheDialogInTypingMode) {
  auto* session = (SyKwi__Smz_t*)Collection(1, TxVx_Index(HRZ4_BU_HOST_SESSION))->JxKz_KuTi.Data;
  // Bit 0x20 of the session flags stays only in typing mode with the dialog's lowest flag set; in
  // the other three cases 0x21 becomes 0x01. Outside typing mode the bit goes without a chained
  // operation.
  const struct {
    u8 Typing;
    u16 Flags;
    u16 Session;
    std::vector<std::pair<u32, u32>> Chain;
  } kCases[] = {{1, 1, 0x21, {{7, 21}}}, {1, 0, 0x01, {{7, 22}}}, {0, 1, 0x01, {}}, {0, 0, 0x01, {}}};
  for (const auto& c : kCases) {
    SyKi_l.ModeToggle = c.Typing;
    Row->Flags = c.Flags;
    session->SessionFlags = 0x21;
    Run(3);
    EXPECT_EQ(session->SessionFlags, c.Session) << (int)c.Typing << c.Flags;
    EXPECT_EQ(Chained(), c.Chain);
  }
}

TEST_F(Dialog, TheTypingChannelsDivertOrClear) {
  // Screen 1 shows channel 0, whose source lies at +24.
  const struct {
    u64 Source;
    std::vector<std::pair<u32, u32>> Check, Clear;
  } kCases[] = {{kBroadcast | 109, {{17, 65}}, {{17, 64}}},
                {kBroadcast | 113, {{17, 65}}, {{5, 3}, {9, 0}}},
                {kBroadcast | 110, {}, {{5, 3}, {9, 0}}}};
  for (const auto& c : kCases) {
    memcpy(Channel + 24, &c.Source, 8);
    Run(4);
    EXPECT_EQ(Chained(), c.Check) << (u32)c.Source;
    Typed("half typed");
    Row->CursorWord[0] = Row->CursorWord[1] = Row->CursorHalf = 7;
    // Reset after Typed, whose own run must not count towards the clearing tested next.
    gClears = 0;
    Notes.clear();
    Run(5);
    EXPECT_EQ(Chained(), c.Clear) << (u32)c.Source;
    // The two-entry chain is the clearing one; the diverted case chains a single operation and
    // must leave line, cursor and notes alone.
    const bool cleared = c.Clear.size() == 2;
    EXPECT_EQ(Read(Row->TypedLine), cleared ? "" : "half typed");
    EXPECT_EQ(gClears, cleared ? 1u : 0u);
    EXPECT_EQ(Notes, cleared ? std::vector<std::string>{"Cleared all Text in Typing"} : std::vector<std::string>{});
    // The OR is 0 only when all three cursor fields are zero.
    EXPECT_EQ(Row->CursorWord[0] | Row->CursorWord[1] | Row->CursorHalf, cleared ? 0 : 7);
    if (cleared) {
      EXPECT_EQ(Row->TermCount, 0) << "resolution ran on the empty line";
    }
  }
}

TEST_F(Dialog, TheFixedAnswerAndTheLines) {
  Run(11);
  EXPECT_EQ(Read(Row->Phrase), "I have no answer yet.");
  EXPECT_TRUE(Logged(211, "MoDru__ToHry"));
  const struct {
    u32 Column, Code;
    const char* Line;
  } kLines[] = {{1, 210, "Wait Undetermined"}, {8, 210, "Quillent My"},   {12, 210, "Quillent VaChy"},
                {13, 210, "Quillent Cho"},      {14, 210, "Quillent Chi"},  {15, 211, "MoDru__KaHry"},
                {16, 211, "MoDru__TyHry"},      {17, 211, "MoDru__MeHry"}};
  // Each of these columns must log exactly one line, with the given code and text.
  for (const auto& l : kLines) {
    ClearLog();
    Run(l.Column);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << l.Line << All();
    EXPECT_EQ(lines[0], std::make_pair(l.Code, std::string(l.Line)));
  }
  ClearLog();
  Run(6);
  EXPECT_TRUE(Logged(208, "DruSmz__Mo: DO and FORGET IT"));
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{9, 13}, {9, 14}}));
  // Columns 18 to 26 neither log nor chain another operation.
  for (u32 column = 18; column <= 26; ++column) {
    ClearLog();
    Run(column);
    EXPECT_TRUE(LogLines().empty()) << column;
    EXPECT_TRUE(Seen.empty());
  }
}

// Time returned by the replaced clock; a global because the clock function is a lambda without
// captures.
f64 gSeconds = 0;

TEST_F(Dialog, TheAcknowledgementIsTheModelsPhrase) {
  const char* kPhrases[] = {"ok",   "affirmative", "acknowledged", "sure",       "got it",
                            "understood", "done", "YESSSS", "Right human", "yup",
                            "no problem", "yep", "Alrighty"};
  // The number of picks can be set from the environment. It must be large enough for twelve
  // different phrases to turn up, or the last check fails.
  const u32 count = getenv("ORVANTA_MODEL_COUNT") ? (u32)atoi(getenv("ORVANTA_MODEL_COUNT")) : 1000;
  // The qualified name is needed because the fixture's own Run hides the function that starts a
  // process.
  const RunResult model = orvanta_test::Run(
      {"python3", std::string(ORVANTA_SOURCE_DIR) + "/tests/Dy01__Hrx/Hrx2_Tz/TypingDialog/acknowledge_model.py",
       std::to_string(count)});
  ASSERT_EQ(model.Status, 0) << model.Out;
  // Only SinceStart is replaced in a copy of the table; its other functions stay the real ones.
  MoDz__BridgeTable clock = *SyKi_l.MoDz;
  clock.SinceStart = [] { return gSeconds; };
  const MoDz__BridgeTable* real = SyKi_l.MoDz;
  SyKi_l.MoDz = &clock;
  std::istringstream in(model.Out);
  u32 k = 0, index = 0, seen = 0;
  while (in >> index) {
    // The k-th number of the model belongs to this time: 0.5, 1.231, 1.962 and so on. Changing the
    // step or the start here without the model would break the match.
    gSeconds = k * 0.731 + 0.5;
    Run(0);
    // Tested before the index is used for the phrase table of 13 entries and for the shift below.
    ASSERT_LT(index, 13u);
    ASSERT_EQ(Read(Row->Acknowledgement), kPhrases[index]) << "clock " << gSeconds;
    seen |= 1u << index;
    ++k;
  }
  SyKi_l.MoDz = real;
  EXPECT_EQ(k, count);
  // Bits 0 to 11 stand for the first twelve phrases; the mask leaves out bit 12, the last phrase.
  EXPECT_EQ(seen & 0xFFF, 0xFFFu) << "every phrase but the last is picked";
}

}  // namespace
