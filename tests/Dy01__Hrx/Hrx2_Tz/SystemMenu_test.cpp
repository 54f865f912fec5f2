// The system menu on the handlers' store: session requests, the exclusive
// switch, the channel step, the screen walks, camera switches, report
// requests and the entries that only log.
#include <math.h>

#include "HandlerStore.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

// Row size as a plain number. The bound target at +608 takes eight bytes and so ends exactly at
// 616.
constexpr u32 kScreenBytes = 616;

// Gives the handlers session and screen rows and judges most screen work by the stub lines it
// leaves in the log, not by changes in the rows.
class Menu : public HandlerStore {
 protected:
  void SetUp() override {
    HandlerStore::SetUp();
    // Stops here when the base store could not be set up, since the recorders build on it.
    if (HasFatalFailure()) return;
    Recorder<1, 0>();
    Recorder<4, 1>();
  }
  // The row's CurrentScreen decides which screen the channel step and the report requests use.
  u8* Session(u16 screen) {
    u8* row = Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
    ((SyKwi__Smz_t*)row)->CurrentScreen = screen;
    return row;
  }
  u8* Screens(u32 count) { return Rows(JIWX_SCREENS, kScreenBytes, count); }
};

TEST_F(Menu, SessionRequestsCarryTheirCodes) {
  const struct {
    u64 (*Handler)(HriKx_v*);
    u8 Code;
  } kCases[] = {{JiWx__SyKwi__BriDzYi, 4},     {JiWx__SyKwi__BriMu, 6},        {JiWx__SyKwi__Poweroff, 8},
                {JiWx__SyKwi__Empty_Cache, 11}, {JiWx__SyKwi__Dbg_Toggle, 12}};
  for (const auto& c : kCases) {
    // Emptied for each case, so that Seen[0] belongs to the handler just called.
    Seen.clear();
    c.Handler(B);
    ASSERT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{1, 0}})) << (int)c.Code;
    EXPECT_EQ(Seen[0].SlotType, JIWX_SESSION_REQUEST);
    EXPECT_EQ(Seen[0].Value[0], c.Code);
  }
}

TEST_F(Menu, TheExclusiveRequestIsBit0OfTheGovernPreferences) {
  // The first toggle finds no preferences row and sends 0, which is the first of the five codes
  // compared below.
  JiWx__SyKwi__Exclusive_Smz__Toggle(B);
  u8* row = Rows(JIWX_GOVERN_PREFERENCES, 96);
  // Only bit 0 counts: 0 and 2 send 0, while 1 and 3 send 1.
  const i32 words[] = {0, 1, 3, 2};
  for (i32 w : words) {
    memcpy(row + 80, &w, 4);
    JiWx__SyKwi__Exclusive_Smz__Toggle(B);
  }
  std::vector<u8> codes;
  for (const ChainCall& c : Seen) codes.push_back(c.Value[0]);
  EXPECT_EQ(codes, (std::vector<u8>{0, 0, 1, 1, 0})) << "absent row first";
  // No gate may stay held after a toggle, whether or not the row was there.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Menu, TheChannelStepFollowsTheWholePartOfW) {
  Session(1);
  Screens(2);
  const struct {
    f32 W;
    const char* Step;
  } kCases[] = {{-0.5f, "+1"}, {-1.0f, "-1"}, {0.0f, "+1"}, {3.0f, "+1"}, {NAN, "+1"}};
  for (const auto& c : kCases) {
    // StubLines counts over the whole log, so the lines of earlier cases are removed first.
    ClearLog();
    B->Mind->NeWx[3] = c.W;
    JiWx__SyKwi__MxPo__HriKu_Ye(B);
    EXPECT_EQ(StubLines(std::string("Hry0_Bri__MxPo__HriKu_Zo ") + c.Step), 1u) << c.W << All();
  }
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Menu, TheWalksWorkOnScreensWithABoundTarget) {
  ScriptedList();
  u8* rows = Screens(3);
  const u64 bound = 0x1234;
  // Eight nonzero bytes at +608 make a screen bound. Screens 0 and 2 get them, so each walk must
  // leave two lines for its operation.
  memcpy(rows + 0 * kScreenBytes + 608, &bound, 8);
  memcpy(rows + 2 * kScreenBytes + 608, &bound, 8);  // screen 1 is inactive
  for (u32 i = 0; i < 3; ++i) {
    List.Elements.push_back(ToVy{i, JIWX_SCREENS, {JIWX_SCREEN, 7}});
    List.Data.push_back(rows + i * kScreenBytes);
  }
  JiWx__SyKwi__MxPo__Gry__JoYy(B);
  EXPECT_EQ(StubLines("Hry0_Bri__MxPo__GwzVe_Yy"), 2u) << All();
  // The first walk has used up the scripted list, so it is rewound for the second. The log is not
  // cleared, because the two walks leave lines of different names.
  List.Next = 0;
  JiWx__SyKwi__MxPo__Gry__HriKuYy(B);
  EXPECT_EQ(StubLines("Hry0_Bri__MxPo__Vy__HriKu_Ye"), 2u);
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Menu, AWalkStopsAtAnElementThatIsNoScreen) {
  ScriptedList();
  u8* rows = Screens(2);
  const u64 bound = 1;
  memcpy(rows + 608, &bound, 8);
  memcpy(rows + kScreenBytes + 608, &bound, 8);
  // Both rows are bound and both data pointers are valid. The text element type of the second
  // entry is what ends the walk, after one line for the first screen.
  List.Elements = {ToVy{0, JIWX_SCREENS, {JIWX_SCREEN, 7}}, ToVy{1, JIWX_SCREENS, {JIWX_TEXT_ELEMENT, 7}}};
  List.Data = {rows, rows + kScreenBytes};
  JiWx__SyKwi__MxPo__Gry__JoYy(B);
  EXPECT_EQ(StubLines("Hry0_Bri__MxPo__GwzVe_Yy"), 1u);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  // A walk after a failure does nothing at all.
  JiWx__SyKwi__MxPo__Gry__JoYy(B);
  // The log still holds the line of the first walk, so a count of 1 means that the second added
  // none.
  EXPECT_EQ(StubLines("Hry0_Bri__MxPo__GwzVe_Yy"), 1u);
}

TEST_F(Menu, CameraSwitchesAndReportRequestsSetTheirBits) {
  u8* prefs = Rows(JIWX_COMMUNICATE_PREFERENCES, 8);
  JiWx__SyKwi__All_MzPo__Upd(B);
  JiWx__SyKwi__All_MzPe__Upd(B);
  // Switching the same camera bit a second time takes it back, which leaves 0x2 from the call in
  // between.
  JiWx__SyKwi__All_MzPo__Upd(B);
  u16 switches;
  // The switches are a u16 at byte 2 of the preferences row.
  memcpy(&switches, prefs + 2, 2);
  EXPECT_EQ(switches, 0x2);
  Session(1);
  u8* rows = Screens(2);
  JiWx__SyKwi__Hry5_Smz__Sma_MoYx(B);
  JiWx__SyKwi__Hry5_Smz__Sma_SuCho(B);
  u32 requests[2];
  memcpy(&requests[0], rows + 588, 4);
  // Two requests on the current screen combine to 0x18 in the word at +588: the second keeps the
  // bit set by the first.
  memcpy(&requests[1], rows + kScreenBytes + 588, 4);
  EXPECT_EQ(requests[0], 0u);
  EXPECT_EQ(requests[1], 0x18u);
  EXPECT_TRUE(Logged(219, "SPATIAL__COMMAND REPORT REQUESTED"));
  EXPECT_TRUE(Logged(219, "SPATIAL__REPLICA REPORT REQUESTED"));
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Menu, LogOnlyEntriesWriteTheirOneLine) {
  const struct {
    u64 (*Handler)(HriKx_v*);
    u32 Code;
    const char* Text;
  } kCases[] = {
      {JiWx__SyKwi__Hrx5_Ji__DeVa, 216, "TBD: Default Vocab"},
      {JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__HaGri_HALVENDRIX, 217, " Halvendrix Run Eval and Verify"},
      {JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFry, 217, "- DRIVE_ICON: Ku6_SpoHo @ Caution"},
      {JiWx__SyKwi__Hrz0_Yx__Sma__Wz, 219, "TBD: WORK REPORT"},
  };
  for (const auto& c : kCases) {
    ClearLog();
    c.Handler(B);
    const auto lines = LogLines();
    // Asserted, because lines[0] is read next. Exactly one line may be written per entry.
    ASSERT_EQ(lines.size(), 1u) << c.Text << All();
    EXPECT_EQ(lines[0], std::make_pair(c.Code, std::string(c.Text)));
  }
  ClearLog();
  // The exception among these entries: it leaves the log empty and the status at 0.
  JiWx__SyKwi__Hrx5_Ji__Cha(B);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(B->Status, 0);
}

}  // namespace
