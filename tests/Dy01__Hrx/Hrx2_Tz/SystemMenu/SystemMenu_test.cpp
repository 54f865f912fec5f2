// The system menu on the handlers' store: session requests, the exclusive
// switch, the channel step, the screen walks, camera switches, report
// requests and the entries that only log.
#include <math.h>

#include "HandlerStore.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hri3_Ne.h"
#include "Hry0_Bri.h"

using namespace orvanta_test;

namespace {

// Stride of the screen table: screen i starts at byte i * kScreenBytes. It is taken from the
// struct because the tests cast that address straight to Hra5_Ka__MxPo_t.
constexpr u32 kScreenBytes = sizeof(Hra5_Ka__MxPo_t);

class Menu : public HandlerStore {
 protected:
  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal failure in the base SetUp ends only that function, so it has to be asked for here
    // before the store is used.
    if (HasFatalFailure()) return;
    Recorder<1, 0>();
    // Cell (4, 1) is recorded as well, so a handler that reaches it shows up as an extra pair in
    // Chained().
    Recorder<4, 1>();
  }
  // Makes the one host session row, whose CurrentScreen is the index of the screen the handlers
  // act on.
  u8* Session(u16 screen) {
    u8* row = Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
    ((SyKwi__Smz_t*)row)->CurrentScreen = screen;
    return row;
  }
  // Screens of 2 x 2 pixels: the metrics make their pixel count 4.
  u8* Screens(u32 count) {
    u8* rows = Rows(JIWX_SCREENS, kScreenBytes, count);
    for (u32 i = 0; i < count; ++i) {
      auto* s = (Hra5_Ka__MxPo_t*)(rows + i * kScreenBytes);
      s->Display.Width = s->Display.Height = 2;
    }
    return rows;
  }
  u32 Measured(const u8* rows, u32 count) {
    // Counts the screens that were measured: 2 x 2 gives a PixelCount of 4, while a screen no walk
    // has reached still holds 0.
    u32 n = 0;
    for (u32 i = 0; i < count; ++i) n += ((const Hra5_Ka__MxPo_t*)(rows + i * kScreenBytes))->Display.PixelCount == 4;
    return n;
  }
};

TEST_F(Menu, SessionRequestsCarryTheirCodes) {
  const struct {
    u64 (*Handler)(HriKx_v*);
    u8 Code;
  } kCases[] = {{JiWx__SyKwi__BriDzYi, 4},     {JiWx__SyKwi__BriMu, 6},        {JiWx__SyKwi__Poweroff, 8},
                {JiWx__SyKwi__Empty_Cache, 11}, {JiWx__SyKwi__Dbg_Toggle, 12}};
  for (const auto& c : kCases) {
    Seen.clear();
    c.Handler(B);
    // Asserted rather than expected, because the next lines index Seen[0].
    ASSERT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{1, 0}})) << (int)c.Code;
    EXPECT_EQ(Seen[0].SlotType, JIWX_SESSION_REQUEST);
    EXPECT_EQ(Seen[0].Value[0], c.Code);
  }
}

TEST_F(Menu, TheExclusiveRequestIsBit0OfTheGovernPreferences) {
  // Runs before the preferences row exists, and has to send code 0 all the same.
  JiWx__SyKwi__Exclusive_Smz__Toggle(B);
  u8* row = Rows(JIWX_GOVERN_PREFERENCES, 96);
  const i32 words[] = {0, 1, 3, 2};
  for (i32 w : words) {
    // The word lies at byte 80 of the 96-byte row. The values 3 and 2 differ from 1 and 0 only in
    // bit 1, so they show that this bit has no effect: 0, 1, 3, 2 give 0, 1, 1, 0.
    memcpy(row + 80, &w, 4);
    JiWx__SyKwi__Exclusive_Smz__Toggle(B);
  }
  std::vector<u8> codes;
  for (const ChainCall& c : Seen) codes.push_back(c.Value[0]);
  EXPECT_EQ(codes, (std::vector<u8>{0, 0, 1, 1, 0})) << "absent row first";
  // Each gate slot must be null again after the handlers return, on the path without a row too.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Menu, TheChannelStepFollowsTheWholePartOfW) {
  constexpr u32 kChannels = TXKU_STUDY_BASE | 0x80;
  Session(1);
  // Screen 1, the one the session row names as current.
  auto* screen = (Hra5_Ka__MxPo_t*)(Screens(2) + kScreenBytes);
  Rows(kChannels, 48, 3, 380);
  ScriptedList();
  for (u32 i = 0; i < 3; ++i) {
    // The list offers the three channel rows under type 380, the type their table was made with.
    List.Elements.push_back(ToVy{i, kChannels, {380, 7}});
    List.Data.push_back(nullptr);
  }
  const struct {
    f32 W;
    u32 To;  // from channel 1
  } kCases[] = {{-0.5f, 2}, {-1.0f, 0}, {0.0f, 2}, {3.0f, 2}, {NAN, 2}};
  for (const auto& c : kCases) {
    // Each step reads the scripted list from its start, so the position is rewound and the status
    // cleared before every case.
    List.Next = 0;
    B->Status = 0;
    // A channel reference keeps the table in its upper 32 bits and the row index in the lower 32,
    // which is why the check below casts to u32.
    screen->Display.Channel = (u64)kChannels << 32 | 1;
    B->Mind->NeWx[3] = c.W;
    JiWx__SyKwi__MxPo__HriKu_Ye(B);
    EXPECT_EQ((u32)screen->Display.Channel, c.To) << c.W << All();
  }
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(Menu, TheWalksWorkOnScreensWithABoundTarget) {
  ScriptedList();
  u8* rows = Screens(3);
  const u64 bound = 0x1234;
  // The eight bytes at +608 are the bound target. Any nonzero value will do here, and screen 1
  // keeps its 0.
  memcpy(rows + 0 * kScreenBytes + 608, &bound, 8);
  memcpy(rows + 2 * kScreenBytes + 608, &bound, 8);  // screen 1 is inactive
  for (u32 i = 0; i < 3; ++i) {
    List.Elements.push_back(ToVy{i, JIWX_SCREENS, {JIWX_SCREEN, 7}});
    List.Data.push_back(rows + i * kScreenBytes);
  }
  JiWx__SyKwi__MxPo__Gry__JoYy(B);
  EXPECT_EQ(Measured(rows, 3), 2u) << All();
  EXPECT_EQ(((Hra5_Ka__MxPo_t*)(rows + kScreenBytes))->Display.PixelCount, 0u);
  // A refresh clears the container references of the container state.
  auto* state = (ContainerState*)Rows(TXKU_ATTIC_BASE | 0x10, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
  // Set to a nonzero value first, so that the clearing can be seen.
  state->Pending = 1;
  List.Next = 0;
  JiWx__SyKwi__MxPo__Gry__HriKuYy(B);
  EXPECT_EQ(state->Pending, 0u);
}

TEST_F(Menu, AWalkStopsAtAnElementThatIsNoScreen) {
  ScriptedList();
  u8* rows = Screens(2);
  const u64 bound = 1;
  memcpy(rows + 608, &bound, 8);
  memcpy(rows + kScreenBytes + 608, &bound, 8);
  // The second element points at a proper screen row with a bound target, so its type alone can
  // stop the walk. The first screen has been measured by then and keeps its result.
  List.Elements = {ToVy{0, JIWX_SCREENS, {JIWX_SCREEN, 7}}, ToVy{1, JIWX_SCREENS, {JIWX_TEXT_ELEMENT, 7}}};
  List.Data = {rows, rows + kScreenBytes};
  JiWx__SyKwi__MxPo__Gry__JoYy(B);
  EXPECT_EQ(Measured(rows, 2), 1u);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  // A walk after a failure does nothing at all.
  ((Hra5_Ka__MxPo_t*)rows)->Display.PixelCount = 0;
  // The status is still the wrong type from the first walk. With the count set to 0 above, a new
  // measurement would show as 4.
  JiWx__SyKwi__MxPo__Gry__JoYy(B);
  EXPECT_EQ(Measured(rows, 2), 0u);
}

TEST_F(Menu, CameraSwitchesAndReportRequestsSetTheirBits) {
  u8* prefs = Rows(JIWX_COMMUNICATE_PREFERENCES, 8);
  JiWx__SyKwi__All_MzPo__Upd(B);
  JiWx__SyKwi__All_MzPe__Upd(B);
  // The second call of this switch undoes its first, so only the other switch's bit, 0x2, remains.
  JiWx__SyKwi__All_MzPo__Upd(B);
  u16 switches;
  memcpy(&switches, prefs + 2, 2);
  EXPECT_EQ(switches, 0x2);
  Session(1);
  u8* rows = Screens(2);
  JiWx__SyKwi__Hry5_Smz__Sma_MoYx(B);
  JiWx__SyKwi__Hry5_Smz__Sma_SuCho(B);
  u32 requests[2];
  // The request word is the u32 at +588 of a screen row. Both requests gather in the word of
  // screen 1, the current one, and screen 0 stays untouched.
  memcpy(&requests[0], rows + 588, 4);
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
    // The count is checked along with the text, so an additional line fails the case. Leading
    // blanks and dashes belong to the text compared.
    ASSERT_EQ(lines.size(), 1u) << c.Text << All();
    EXPECT_EQ(lines[0], std::make_pair(c.Code, std::string(c.Text)));
  }
  ClearLog();
  // This entry writes no line at all and still leaves the status at 0.
  JiWx__SyKwi__Hrx5_Ji__Cha(B);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(B->Status, 0);
}

}  // namespace
