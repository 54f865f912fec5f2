// The speech cell (7,0) reading back what the voice posts wrote.
#include "HandlerStore.h"
#include "Hru5_Smz.h"

using namespace orvanta_test;

namespace {

// Calls the speech cell directly with a voice record row in the current slot and checks what is
// said, or that one log line reports nothing to speak. SetUp zeroes the dialog collection's
// record, so each test decides whether a dialog row exists. Speak clears neither Said nor the log,
// so results add up over its calls.
class Speech : public HandlerStore {
 protected:
  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    // The fixture's package 5 never wrote this record: no dialog row yet.
    memset(Collection(TxVx_Package(HRU5_VOICE_TEXTS), TxVx_Index(HRU5_VOICE_TEXTS)), 0, sizeof(JxKo__Ti_t));
  }
  void Speak(u32 r) {
    const ToVy row{r, HRU5_VOICE_RECORDS, {HRU5_VOICE_TYPE, 7}};
    const u16 n = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
    JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(B, n);
    s->Kind = 2;
    s->Reference = row;
    B->TopicFrame->CurrentSlot = n;
    JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe(B);
  }
};

TEST_F(Speech, DialogRowsSpeakTheDialogTextWithTheirVoice) {
  u8* dialog = Rows(HRU5_VOICE_TEXTS, 80);
  const u64 text = Text("Turn left");
  memcpy(dialog + HRU5_TEXT_REFERENCE_AT, &text, 8);
  // Rows 1 to 4 all read the one dialog text, and the voice is the row less one: row 4 speaks with
  // voice 3.
  for (u32 r = 1; r <= 4; ++r) Speak(r);
  const std::vector<std::pair<u32, std::string>> want = {
      {0, "Turn left"}, {1, "Turn left"}, {2, "Turn left"}, {3, "Turn left"}};
  EXPECT_EQ(Said, want);
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Speech, NothingToSpeakIsOneLogLine) {
  const struct {
    u32 Row;
    const char* Why;
  } kCases[] = {{1, "no dialog row"}, {5, "no voice rows"}, {0, "row 0 is no voice"}, {9, "past the voices"}};
  for (const auto& c : kCases) {
    ClearLog();
    Speak(c.Row);
    EXPECT_EQ(FindLog("nothing to speak").size(), 1u) << c.Why;
  }
  // With the voice rows made, row 6 passes the lookup that stopped row 5 and fails only for want
  // of a value.
  Rows(HRU5_VOICE_RECORDS, HRU5_VOICE_ITEM_BYTES, 9, HRU5_VOICE_TYPE);
  ClearLog();
  Speak(6);
  EXPECT_EQ(FindLog("Voice Text 6: nothing to speak").size(), 1u) << "a row without a value";
  // Covers all five calls above, since Said was never emptied.
  EXPECT_TRUE(Said.empty());
}

}  // namespace
