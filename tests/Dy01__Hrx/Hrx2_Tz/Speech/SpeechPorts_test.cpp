// Speech, sound requests, synchronisation and the port through the
// operation table, on the handlers' store with a dialog row for the voice
// posts and a speech double behind (7,0).
#include <string>

#include "HandlerStore.h"
#include "Hre5_Kwy.h"
#include "Hru5_Smz.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

// Runs the cells of operation row 45 one column at a time and checks what each leaves behind:
// record bytes, log lines, spoken text and the cells it hands on to. SetUp puts recorders at four
// of those targets and builds the dialog, sound and voice rows the cells work on. Run empties Seen
// and Said and resets the status before it dispatches, so checks on those see the last run alone.
// The log is left to grow across runs, so a test that needs a fresh count calls ClearLog itself.
constexpr u32 kRow = 45;

class SpeechPorts : public HandlerStore {
 protected:
  TypingTextRecord* Dialog = nullptr;
  u8* Sound = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal assertion in the base SetUp only returns from that function; without this check the
    // rows below would be built on a half-made store.
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Recorder<3, 61>();
    Recorder<3, 65>();
    Recorder<3, 66>();
    Dialog = (TypingTextRecord*)Rows(JIWX_COMPUTER_DIALOG, sizeof(TypingTextRecord), 1, TYPING_TEXT_TYPE);
    Dialog->Phrase = Text("");
    for (auto& t : Dialog->Terms) t.Text = Text("");
    // 10 leaves no term unresolved: column 3 stays silent until a test lowers this to the index of
    // a term.
    Dialog->FirstUnresolved = 10;
    Sound = Rows(JIWX_SOUND_REQUEST, 56);
    Rows(JIWX_VOICE_ROWS, HRU5_VOICE_ITEM_BYTES, 9, HRU5_VOICE_TYPE);
  }
  void Run(u32 column) {
    Seen.clear();
    Said.clear();
    // An earlier run may have left an error here, as the empty operand does with
    // ORV_SLOT_WRONG_TYPE.
    B->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    // Each cell must give back every gate it took, on its failing paths too.
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  void Write(u64 text, const char* s) {
    // Replaces the text behind an existing reference, so a record that already holds the reference
    // reads the new words without being changed.
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    Hrx2_Tz__DruVy__Chy_utf8(&Brain, DruVy_Collection(text), DruVy_Group(text), s, &view);
  }
};

TEST_F(SpeechPorts, SoundRequestsWriteEffectSoundAndChannel0) {
  const struct {
    u32 Column;
    u8 Effect, Sound;
    // A null First or Last means that line is not checked, not that it must be absent.
    const char* First;
    const char* Last;
  } kCases[] = {
      {4, 0, 9, "Audio Play", "Audio Ch_0 Sound_9 FX_0"},
      {13, 0, 2, "Communicator Feature To-Do #4", nullptr},
      {14, 1, 5, "Communicator Feature To-Do #5", nullptr},
      {15, 2, 5, "Communicator Feature To-Do #6", nullptr},
      {17, 0, 5, nullptr, "Audio Ch_0 Sound_5 FX_0"},
  };
  for (const auto& c : kCases) {
    // Also makes the count after the loop right: only the lines of the last case, column 17, are
    // left by then.
    ClearLog();
    Sound[51] = 0xAA;  // the previous request's channel byte is overwritten
    Run(c.Column);
    EXPECT_EQ(Sound[49], c.Effect) << c.Column;
    EXPECT_EQ(Sound[50], c.Sound) << c.Column;
    EXPECT_EQ(Sound[51], 0) << c.Column;
    if (c.First) {
      EXPECT_TRUE(Logged(209, c.First)) << All();
    }
    if (c.Last) {
      EXPECT_TRUE(Logged(209, c.Last)) << All();
    }
  }
  EXPECT_EQ(FindLog("Play Audio FX", 208).size(), 1u) << "the execution log of (45,17)";
}

TEST_F(SpeechPorts, ThePortTextIsReadWholeAndClamped) {
  const std::string digits(200, '9');
  // Results stay within 1024 to 49151, and the clamp must come before any narrowing: 65616 is
  // 65536 + 80, so cut to 16 bits it would read as 80 and give 1024 instead of 49151. The 200
  // nines do the same for wider integers. Leading space, a plus sign and trailing letters are
  // accepted; text without digits gives the lower bound.
  const struct {
    std::string Text;
    u32 Port;
  } kCases[] = {{"8080", 8080},   {"80", 1024},    {"50000", 49151}, {"70000", 49151}, {"65616", 49151},
                {digits, 49151},  {"", 1024},      {"x", 1024},      {" +2048x", 2048}, {"1024", 1024},
                {"49151", 49151}, {"49152", 49151}, {"-80", 1024}};
  for (const auto& c : kCases) EXPECT_EQ(JiWx__Port(c.Text.c_str()), c.Port) << c.Text;
}

TEST_F(SpeechPorts, ThePortChangeLogsNewThenOldAndSetsTheFlag) {
  u8* gate = Rows(JIWX_NET_GATES, 432);
  const u64 typed = Text("8080");
  memcpy(gate + 376, &typed, 8);
  // A bit already set shows that the change only adds bit 0: 0x80 becomes 0x81.
  gate[352] = 0x80;
  Run(11);
  u16 port;
  memcpy(&port, gate + 386, 2);
  EXPECT_EQ(port, 8080);
  EXPECT_EQ(gate[352], 0x81);
  EXPECT_TRUE(Logged(209, "Port Changed to 8080 from 0")) << All();
  // The row still holds the same reference, so the second run reads 70000, clamps it to 49151 and
  // logs the stored 8080 as the old port.
  Write(typed, "70000");
  Run(11);
  memcpy(&port, gate + 386, 2);
  EXPECT_EQ(port, 49151);
  EXPECT_TRUE(Logged(209, "Port Changed to 49151 from 8080"));
}

TEST_F(SpeechPorts, SynchronisationNamesItsTargetRow) {
  const struct {
    u32 Column, Row;
  } kCases[] = {{6, 3}, {7, 4}, {8, 5}};
  for (const auto& c : kCases) {
    // Cleared for each case, so a target left by the previous column cannot pass for this one's.
    B->WorkPlan->Arguments[1] = ToVy{};
    Run(c.Column);
    const ToVy& a = B->WorkPlan->Arguments[1];
    EXPECT_EQ(a.Ti, c.Row);
    EXPECT_EQ(a.TxVx, JIWX_SYNC_TARGETS);
    EXPECT_EQ(a.Brz_NoVy.TiNy_wJy, 597u);
    EXPECT_EQ(a.Brz_NoVy.KiTo_q, 7u);
    EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{3, 61}}));
  }
  Run(9);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{3, 65}}));
  Run(10);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{3, 66}}));
}

TEST_F(SpeechPorts, TheUnresolvedWordIsSaidBack) {
  Write(Dialog->Terms[2].Text, "{Unresolved Term #1} gizmo\nTERM_Do : TERM_Tra");
  Run(3);
  // Term 2 already carries the marker, yet nothing is said: FirstUnresolved decides, not the text.
  EXPECT_TRUE(Said.empty()) << "no unresolved term";
  Dialog->FirstUnresolved = 2;
  Run(3);
  ASSERT_EQ(Said.size(), 1u) << All();
  // Only the word between the marker and the line break is spoken.
  EXPECT_EQ(Said[0], std::make_pair(0u, std::string("You said to say gizmo")));
  Run(5);
  ASSERT_EQ(Said.size(), 1u);
  EXPECT_EQ(Said[0], std::make_pair(0u, std::string("Say Something! who-who")));
  EXPECT_TRUE(Logged(209, "Audio Environment"));
}

TEST_F(SpeechPorts, TheOperandIsSpokenWithVoice1OrAnEmptySlotIs28) {
  const u16 empty = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  u16 list = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
  // The first two bytes of the pushed value name the operand's slot, here one that was taken but
  // never filled.
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &empty, 2);
  B->TopicFrame->CurrentSlot = list;
  Run(2);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
  EXPECT_EQ(FindLog("VOC_XPRS", 208).size(), 1u) << "logged before the check";
  // A typed value operand: the speech cell is handed voice row 1 + 5.
  Recorder<7, 0>();
  // The value now names its own slot, which has a type because it was pushed, so the check passes.
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &list, 2);
  B->TopicFrame->CurrentSlot = list;
  Run(2);
  ASSERT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{7, 0}}));
  EXPECT_EQ(Seen[0].Reference.Ti, 6u);
  EXPECT_EQ(Seen[0].Reference.TxVx, JIWX_VOICE_ROWS);
}

TEST_F(SpeechPorts, TheSceneHookAndTheWorkSituation) {
  // Brain 2's situation is row 1 of the Situations table.
  auto* situation = (Hri1_Sz__WzSx_t*)(Collection(1, 27)->JxKz_KuTi.Data + sizeof(Hri1_Sz__WzSx_t));
  situation->SceneRef = 0;
  Run(0);
  // The table goes in the upper 32 bits and row 0 in the lower.
  EXPECT_EQ(situation->SceneRef, (u64)JIWX_SPACE_TIME << 32);
  EXPECT_EQ(StubLines("Hra6_Ku__Mx__Su"), 1u) << All();
  Run(1);
  // Two in total, because Run keeps the log: one line from each column.
  EXPECT_EQ(StubLines("Hra6_Ku__Mx__Su"), 2u);
}

TEST_F(SpeechPorts, TheLinesAndTheEmptyMembers) {
  Run(12);
  EXPECT_TRUE(Logged(209, "HraBru_$: Syncing"));
  Run(16);
  EXPECT_TRUE(Logged(209, "Mic_Begin 3sec (1)"));
  for (u32 column = 18; column <= 22; ++column) {
    // Without this the lines of columns 12 and 16 would still be there and fail the empty check.
    ClearLog();
    Run(column);
    EXPECT_TRUE(LogLines().empty()) << column;
    EXPECT_TRUE(Seen.empty());
  }
}

}  // namespace
