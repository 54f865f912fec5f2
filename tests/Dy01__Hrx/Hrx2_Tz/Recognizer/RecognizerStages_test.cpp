// Recognizer stages and art metrics through the dispatch, on the session row
// of the attic's box 33 and a box with items of 184 bytes.
#include "HandlerStore.h"

using namespace orvanta_test;

namespace {

// Two dispatch rows: the columns of the first work on the session, those of the second on art
// metrics and box items.
constexpr u32 kStages = 67, kMetrics = 68;

class Recognizer : public HandlerStore {
 protected:
  // Points straight into the box's row, so the tests see what a handler wrote without fetching it
  // again.
  TryNi__Session* Session = nullptr;
  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Session = (TryNi__Session*)Rows(JIWX_RECOGNIZER_SESSION, sizeof(TryNi__Session), 1, 854);
    ASSERT_NE(Session, nullptr);
    // As the attic build leaves it, with a session running.
    Session->Stage = 6;
    Session->FirstLength = 10;
    Session->SecondLength = 4;
    Session->Source = 0x1234;
    ClearLog();
  }
  void Run(u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column); }
  std::vector<u8> Row() const { return std::vector<u8>((u8*)Session, (u8*)Session + sizeof *Session); }
  // The comments of the execution lines, in order.
  std::vector<std::string> Comments() {
    // Keeps a log line only if it holds one of the three texts, cut to start at that text and
    // prefixed with its code, as in "208 RECOGNIZER". Other lines, such as the log's own rule
    // line, drop out, so the tests can compare the complete list.
    std::vector<std::string> v;
    for (const auto& [code, text] : LogLines()) {
      for (const char* c : {"RECOGNIZER", "Recognition Click advances to Next Stage if allowed", "SxDe__Fa ( "})
        if (text.find(c) != std::string::npos) v.push_back(std::to_string(code) + " " + text.substr(text.find(c)));
    }
    return v;
  }
};

TEST_F(Recognizer, AClickProposesTheNextStageOnce) {
  const struct {
    // Clicks go round 3, 4, 6 and back to 3; the other stages tried here, 5 among them, also lead
    // to 3.
    u8 Stage, Next;
  } kCases[] = {{3, 4}, {4, 6}, {5, 3}, {6, 3}, {0, 3}, {1, 3}, {9, 3}};
  for (const auto& c : kCases) {
    Session->Stage = c.Stage;
    // Zero means that nothing is proposed. Left alone, the proposal of the previous case would
    // stand and the click would change nothing.
    Session->NextStage = 0;
    ClearLog();
    Run(kStages, 0);
    EXPECT_EQ(Session->NextStage, c.Next) << (int)c.Stage;
    const std::string line = "209 SxDe__Fa ( Fe_" + std::to_string(c.Stage) + " Mo_" + std::to_string(c.Next) + " )";
    EXPECT_EQ(Comments(), (std::vector<std::string>{"208 RECOGNIZER",
                                                    "209 Recognition Click advances to Next Stage if allowed", line}))
        << AllRecords();
    // A second click before the stage moved keeps the proposal and says so.
    ClearLog();
    const auto row = Row();
    Run(kStages, 0);
    EXPECT_EQ(Row(), row);
    EXPECT_EQ(Comments().back(), line);
  }
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Recognizer, AClickWithoutASessionSourceOnlyLogs) {
  // A source of 0 stops the proposal but not the log: the last line shows stage 3 and a next stage
  // still at 0.
  Session->Source = 0;
  Session->Stage = 3;
  const auto row = Row();
  Run(kStages, 0);
  EXPECT_EQ(Row(), row);
  EXPECT_EQ(Comments(), (std::vector<std::string>{"208 RECOGNIZER",
                                                  "209 Recognition Click advances to Next Stage if allowed",
                                                  "209 SxDe__Fa ( Fe_3 Mo_0 )"}));
}

TEST_F(Recognizer, ListStepsWrapByTheirLength) {
  const struct {
    // The next index is (index + 1) modulo the length, with the sum taken wider than 16 bits:
    // 65536 modulo 7 is 2, where a 16-bit sum would wrap and give 0. A length of 0 gives index 0
    // instead of a division by zero.
    u16 Index, Length, Want;
  } kCases[] = {{0, 10, 1}, {9, 10, 0}, {0xFFFF, 7, 2}, {5, 0, 0}, {0xFFFF, 0, 0}, {3, 1, 0}};
  for (const auto& c : kCases) {
    // Both indices start equal, so after column 1 has run a change to the second list's index
    // would show.
    Session->FirstIndex = Session->SecondIndex = c.Index;
    Session->FirstLength = Session->SecondLength = c.Length;
    Run(kStages, 1);
    EXPECT_EQ(Session->FirstIndex, c.Want) << c.Index << " " << c.Length;
    EXPECT_EQ(Session->SecondIndex, c.Index) << "the first list's step leaves the second";
    Run(kStages, 2);
    EXPECT_EQ(Session->SecondIndex, c.Want) << c.Index << " " << c.Length;
  }
}

TEST_F(Recognizer, SelectionsProposeOnlyWhileNothingIsProposed) {
  const struct {
    u32 Column;
    u8 Stage;
  } kCases[] = {{4, 3}, {5, 4}, {6, 6}, {7, 5}};
  for (const auto& c : kCases) {
    Session->NextStage = 0;
    Run(kStages, c.Column);
    EXPECT_EQ(Session->NextStage, c.Stage) << c.Column;
    // Runs all four selections again, the case's own included; the first proposal must outlast
    // them.
    for (const auto& other : kCases) Run(kStages, other.Column);
    EXPECT_EQ(Session->NextStage, c.Stage) << c.Column;
  }
  // Stage 5 is reached by its selection only: no click proposes it.
  for (u8 stage = 0; stage < 16; ++stage) EXPECT_NE(TryNi__ClickStage(stage), 5) << (int)stage;
}

TEST_F(Recognizer, TheOfferIsTakenAtStage3Only) {
  Session->Offered = 0xBEEF;
  // Stage 4 comes first, while Taken is still 0, so a handler that ignored the stage would be
  // caught before the accepted case fills it.
  Session->Stage = 4;
  Run(kStages, 3);
  EXPECT_EQ(Session->Taken, 0);
  Session->Stage = 3;
  Run(kStages, 3);
  EXPECT_EQ(Session->Taken, 0xBEEF);
}

TEST_F(Recognizer, AMissingSessionLeavesOnlyTheFirstLine) {
  // With Most at 0 the session row can no longer be reached. Every column must still write its
  // opening line, then stop without an error status.
  Collection(TXKU_ATTIC, 33)->JxKz_KuTi.Most = 0;
  for (u32 c = 0; c < 8; ++c) {
    ClearLog();
    Run(kStages, c);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"208 RECOGNIZER"})) << c;
  }
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Recognizer, ArtMetricsAnnounceAndMarkABoxItem) {
  const struct {
    u32 Column;
    const char* Text;
  } kNotices[] = {{0, "Calculating Art Metrics such as size and speed"}, {1, "Add New World of Channels"}};
  for (const auto& n : kNotices) {
    ClearLog();
    Run(kMetrics, n.Column);
    // The execution log's own rule line aside, one line at 209.
    const auto lines = FindLog("", 209);
    ASSERT_EQ(lines.size(), 1u) << AllRecords();
    EXPECT_NE(lines[0].Text.find(n.Text), std::string::npos) << lines[0].Text;
  }
  ClearLog();
  // The log is cleared once before the loop, so the check after it covers columns 3 to 6 together.
  for (u32 c = 3; c < 7; ++c) Run(kMetrics, c);
  EXPECT_TRUE(LogLines().empty());

  constexpr u32 kBox = TXKU_STUDY_BASE | 60;
  // Element 1 is the target; elements 0 and 2 lie on either side of it and show a write with a
  // wrong stride.
  u8* items = Rows(kBox, 184, 3, 901);
  const struct {
    // From is the counter before the run and To the one after. A count of 65535 goes to 1,
    // skipping 0, and 41 goes to 42. Bits above the low byte of Kind, here 5u << 8, do not stop
    // the count, but another kind or a type of 0 leaves it at 41.
    u16 From, To;
    u32 Kind, Type;
    const char* What;
  } kCases[] = {
      {0xFFFF, 1, Tx_TiJy__JxKz_k, 901, "wraps to 1"},
      {41, 42, Tx_TiJy__JxKz_k | 5u << 8, 901, "an item with a member path"},
      {41, 41, 6, 901, "a group is not a box item"},
      {41, 41, Tx_TiJy__JxKz_k, 0, "no type"},
  };
  for (const auto& c : kCases) {
    memcpy(items + 184 + JIWX_BOX_ITEM_COUNTER_AT, &c.From, 2);
    const std::vector<u8> before(items, items + 3 * 184);
    const ToVy r{1, kBox, {c.Type, c.Kind}};
    B->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &r);
    B->Status = 0;  // the push resolves a group the box does not have
    Run(kMetrics, 2);
    // Built from the copy taken before the run with only the two counter bytes replaced, so any
    // other changed byte in the three items fails.
    std::vector<u8> want = before;
    memcpy(want.data() + 184 + JIWX_BOX_ITEM_COUNTER_AT, &c.To, 2);
    EXPECT_EQ(std::vector<u8>(items, items + 3 * 184), want) << c.What;
    EXPECT_EQ(B->Status, 0) << c.What;
  }
}

}  // namespace
