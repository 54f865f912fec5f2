// User notes through the note cell (1,17) with a fake notify-send and the
// speech cell recorded; session requests; the stdout drain.
#include <sys/stat.h>
#include <unistd.h>

#include "HandlerStore.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

// Puts a shell script named notify-send into a private bin directory and lets it write its
// arguments to a file, so that a desktop note can be compared as text.
class Notes : public HandlerStore {
 protected:
  std::string NotifyLog;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    // Cell (7, 0) is the speech cell; recording it lets the tests count spoken notes in Seen.
    Recorder<7, 0>();
    Recorder<4, 1>();
    const std::string bin = Home / "bin";
    mkdir(bin.c_str(), 0700);
    NotifyLog = Home / "notify.txt";
    // Each argument is written with a bar after it and each run ends in a newline, so "-u normal"
    // becomes "-u|normal|". Output is appended, so two runs would give two lines.
    WriteFile(bin + "/notify-send", "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + NotifyLog + "'\necho >> '" + NotifyLog + "'\n");
    chmod((bin + "/notify-send").c_str(), 0700);
    // The directory goes in front of the old PATH, so this script is found before an installed
    // notify-send while other programs still resolve.
    SetEnv("PATH", bin + ":" + getenv("PATH"));
  }
  std::string Notified() {
    struct stat st;
    // No file means the script has not run since the last unlink, which is read as an empty text.
    return stat(NotifyLog.c_str(), &st) == 0 ? ReadFile(NotifyLog) : "";
  }
};

TEST_F(Notes, EachLevelIsLoggedShownOrSpokenAsItsTableSays) {
  const u64 text = Text("Disk nearly full");
  const struct {
    u32 Code;
    const char* Names;  // module and level as the English tables give them (no phrase table 18)
    const char* Notify; // the notify-send arguments, "" for none
    bool Spoken;
  } kCases[] = {
      {24, "[ Reflex, Tek ]", "", false},
      {305, "[ Pattern, Asset ]", "-u|normal|Status Change|Disk nearly full|-i|user-info|\n", false},
      {309, "[ Pattern, Warning ]", "", true},
      {310, "[ Pattern, Critical ]", "", true},
      {311, "[ Pattern, Error ]", "-u|critical|Orvanta ERROR: Please Read!|Disk nearly full|-i|user-info|\n", true},
  };
  for (const auto& c : kCases) {
    ClearLog();
    Seen.clear();
    // The script appends, so the previous case's output has to go first.
    unlink(NotifyLog.c_str());
    Hrz4_Bu__KeSma__DruMe__DruKz(B, c.Code, DruVy_Collection(text), DruVy_Group(text));
    EXPECT_EQ(B->Status, 0) << c.Code;
    EXPECT_EQ(FindLog(std::string("User Note: ") + c.Names + " Disk nearly full", 35).size(), 1u) << c.Code << All();
    EXPECT_EQ(Notified(), c.Notify) << c.Code;
    EXPECT_EQ(Seen.size(), c.Spoken ? 1u : 0u) << c.Code;
    for (const ChainCall& call : Seen) {
      EXPECT_EQ(std::make_pair(call.Row, call.Column), std::make_pair(7u, 0u));
      EXPECT_EQ(call.Reference.Ti, 1u) << "voice 0 is row 1";
    }
  }
}

TEST_F(Notes, AWrongCodeSlotIsStatus28AndNothingIsLogged) {
  u16 note = 0, text = 0, wrong = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &note));
  ASSERT_TRUE(JiWx__Push(B, JIWX_TEXT_REFERENCE, nullptr, &text));
  ASSERT_TRUE(JiWx__Push(B, JIWX_TEXT_REFERENCE, nullptr, &wrong));
  // A note's data is a list of three slot numbers. The middle one should hold the code but names a
  // text reference; the outer two are valid, so only the code can be refused.
  const u16 list[3] = {text, wrong, text};
  memcpy(Hri1_Sz__JzSpy_p(B, note)->Data, list, sizeof list);
  B->TopicFrame->CurrentSlot = note;
  JiWx__SyTz0__Hrz__Hrz4_Bu__KeSma__DruMe(B);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  // On failure the current slot is cleared and the error cell (4, 1) runs once.
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
  EXPECT_TRUE(FindLog("User Note").empty());
}

TEST_F(Notes, ThePhraseNoteWaitsForTheStartedRuntime) {
  // The same call is made twice. Without bit 0x2 in Flags it writes nothing; with it, exactly one
  // note is logged.
  Hrz4_Bu__KeSma__DruMe__Vi(B, 24, 18, 27, 8);
  EXPECT_TRUE(FindLog("User Note").empty());
  SyKi_l.Flags = 0x2;
  Hrz4_Bu__KeSma__DruMe__Vi(B, 24, 18, 27, 8);
  EXPECT_EQ(FindLog("User Note: [ Reflex, Tek ]", 35).size(), 1u) << All();
}

TEST_F(Notes, ASessionRequestCarriesItsCodeInTheLowFiveBits) {
  // Recorded here and not in SetUp, because the test after this one needs the cell's own handler
  // in place.
  Recorder<1, 0>();
  Hrz4_Bu__SyKwi__Smz__Fe(B, 12);
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].SlotType, JIWX_SESSION_REQUEST);
  EXPECT_EQ(Seen[0].Value[0], 12) << "the top three bits stay 0";
  // 0xFF is cut to its low five bits, 0x1F, so a code above 31 cannot spill into the top three.
  Hrz4_Bu__SyKwi__Smz__Fe(B, 0xFF);
  EXPECT_EQ(Seen[1].Value[0], 0x1F);
}

TEST_F(Notes, TheSessionStandInNamesTheRequestAndChecksItsType) {
  Hrz4_Bu__SyKwi__Smz__Fe(B, 12);
  EXPECT_EQ(StubLines("JiWx_x1_x0 SessionRequest_12"), 1u) << All();
  u16 n = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_NOTE_CODE, nullptr, &n));
  B->TopicFrame->CurrentSlot = n;
  // Calls cell (1, 0) directly with a note code as its operand. The line count stays at 1 because
  // the type is checked before the request is named.
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 0);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(StubLines("JiWx_x1_x0"), 1u);
}

TEST_F(Notes, TheDisplayNameComesFromTheHostRowOrStaysAsItWas) {
  // Filled beforehand, so that a call which finds no name can be seen to leave the buffer alone.
  char name[128] = "unchanged";
  Hrz4_Bu__KeVa__My(B, name, sizeof name);
  EXPECT_STREQ(name, "unchanged") << "no host row";
  Host(nullptr);
  Hrz4_Bu__KeVa__My(B, name, sizeof name);
  EXPECT_STREQ(name, "unchanged") << "no name text";
  Host("Ada Lovelace");
  // A size of 4 leaves room for three characters and the terminating zero, so the name is cut
  // after its third letter.
  Hrz4_Bu__KeVa__My(B, name, 4);
  EXPECT_STREQ(name, "Ada");
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Notes, TheDrainStopsAtPhase15) {
  FakeQueueCells();
  // With the phase at 15 the drain returns without putting itself back on a queue, so nothing is
  // appended and the status stays 0.
  SyKi_l.Phase = 15;
  JiWx__SyTz0__Hrz__Hrz3_By__DoDru__Yy(B);
  EXPECT_EQ(Queues.Appends, 0u);
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Notes, ATakenDrainPlanComesBackATenthOfASecondLater) {
  FakeQueueCells();
  // Must follow FakeQueueCells, since this brain opens its queue slots when it is made.
  B = MindBrain(2);  // its queue slots opened on the fake queues
  Hrz5_Ki__WzSz_t plan{};
  plan.Row = 1;
  plan.Column = 18;
  const f64 before = SyKi_l.MoDz->SinceStart();
  plan.StartTime = before;  // due now
  // Plans are keyed by their start time, and this one is due at once.
  Queues.Scheduled.emplace(before, plan);
  // Takes and runs the one due plan. The drain then schedules itself again under the same row and
  // column.
  ASSERT_EQ(Hrz5_Ki__WzTra_y(B, HRZ5_QUEUE_SCHEDULED), 1u);
  EXPECT_EQ(B->Status, 0) << All();
  ASSERT_EQ(Queues.Scheduled.size(), 1u);
  const Hrz5_Ki__WzSz_t& again = Queues.Scheduled.begin()->second;
  EXPECT_EQ(again.Row, 1u);
  EXPECT_EQ(again.Column, 18u);
  // The new start is the drain's own clock reading plus 0.1. That reading lies between "before"
  // and the one taken below, so if they were 2.0 and 2.3 the start would be from 2.1 to 2.4. The
  // 1e-9 allows for rounding.
  EXPECT_GE(again.StartTime, before + 0.1 - 1e-9);
  EXPECT_LE(again.StartTime, SyKi_l.MoDz->SinceStart() + 0.1 + 1e-9);
}

}  // namespace
