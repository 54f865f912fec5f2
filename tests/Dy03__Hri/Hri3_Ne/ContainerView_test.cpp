// Close, view mode, back and forward on the container state.
#include "ContainerStore.h"
#include "Dumps.h"

namespace orvanta_test {
namespace {

class ContainerView : public ContainerStore {
 protected:
  // Instance 3 is current and 5 pending unless a test says otherwise.
  static constexpr u64 kCurrent = Ref(kBank, 3), kPending = Ref(kBank, 5);
  static constexpr u32 kUnbound = 0;
};

TEST_F(ContainerView, CloseOfNoContainerOrWithNothingCurrentLogsNothing) {
  EXPECT_EQ(Hri3_Ne__ByBz__Chi_y(B, 0x1234), 0);
  EXPECT_EQ(Hri3_Ne__ByBz__Chi_y(B, kPending), 0);  // nothing current
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ContainerView, CloseReportsTheCurrentContainer) {
  State->Current = kCurrent;
  EXPECT_EQ(Hri3_Ne__ByBz__Chi_y(B, kPending), 1);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 5u);  // the bank keeps tree nodes: the SESSION line too
  EXPECT_EQ(lines[0], std::make_pair(217u, std::string(" ")));
  EXPECT_EQ(lines[1].second, "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~");
  EXPECT_EQ(lines[2], std::make_pair(218u, std::string("CLOSE: Container SuTe_x180001E_x5")));
  EXPECT_EQ(lines[3].first, 219u);
  EXPECT_EQ(lines[3].second.rfind("ToVy_Te: ", 0), 0u);
  EXPECT_EQ(lines[4].first, 216u);
  EXPECT_NE(lines[4].second.find("____[ SESSION ] TiGwe Sa_x180001E_x3 [ MiFz_x0_x0"), std::string::npos);
  // A container without a tree: four lines.
  ClearLog();
  Collection(TXKU_ATTIC, 30)->JxKz_KuTi.NodeOffset = 0;
  EXPECT_EQ(Hri3_Ne__ByBz__Chi_y(B, kPending), 1);
  EXPECT_EQ(LogLines().size(), 4u);
}

TEST_F(ContainerView, TheTreeNodeDumpShowsParentSiblingsThenFirstChild) {
  const TiGwe node{Ref(kBank, 1), Ref(kBank, 4), Ref(kBank, 5), Ref(kBank, 6)};
  memcpy((u8*)Art(kBank, 3) + kNode, &node, sizeof node);
  Sma__TiGwe(B, 296, Ref(kBank, 3), "L");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, 296u);
  EXPECT_EQ(lines[0].second.rfind("____[ L ] TiGwe Sa_x180001E_x3 [ MiFz_x180001E_x1 HeFa_x180001E_x5 "
                                  "HeFi_x180001E_x6 MeFz_x180001E_x4 ] ", 0),
            0u)
      << lines[0].second;
  // A collection that is not there: nothing.
  Sma__TiGwe(B, 296, Ref(TXKU_ATTIC_BASE | 99, 0), "L");
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(ContainerView, NothingPendingRebindsUnchangedAndSetsTheToolMode) {
  State->Current = kCurrent;
  State->ViewMode = 0x21;
  for (u32 mode : {1u, 4u}) {
    ClearLog();
    memset(Tool, 0xEE, 52);
    Hri3_Ne__HriKu_Drz__ChyYz(B, mode);
    EXPECT_EQ(Bound(), 0x1FFFFFFFFull) << mode;
    EXPECT_EQ(ToolMode(), HRI3_TOOL_MODE_VIEWED);
    EXPECT_EQ(Tool[HRI3_POINTER_TOOL_AT + 2], 0);
    EXPECT_EQ(Tool[HRI3_POINTER_TOOL_AT - 1], 0xEE);  // only the odd u16 and its byte
    EXPECT_EQ(State->Current, kCurrent);
  }
}

TEST_F(ContainerView, APendingContainerBecomesCurrentAndIsRequested) {
  State->Current = kCurrent;
  State->Pending = kPending;
  State->ViewMode = 0x21;
  Hri3_Ne__HriKu_Drz__ChyYz(B, 11);  // unmasked to the binding, masked in the word
  EXPECT_EQ(State->Current, kPending);
  EXPECT_EQ(Bound(), (11ull << 32) | 0xFFFFFFFF);
  EXPECT_EQ(ToolMode(), HRI3_TOOL_MODE_VIEWED);
  const Hri1_Sz__WzSx_t* s = Situation();
  EXPECT_EQ(s->ViewRequest.Ti, 5u);
  EXPECT_EQ(s->ViewRequest.TxVx, kBank);
  EXPECT_EQ(s->ViewRequest.Brz_NoVy.TiNy_wJy, ART_INSTANCE_TYPE);
  EXPECT_EQ(s->ViewModeWord, 0x23);
  EXPECT_EQ(s->ViewCode, 20);
  EXPECT_EQ(s->ContainerElement, Hrx0_Ta__ElementRefMake(HRI3_MARKERS, 0));
}

TEST_F(ContainerView, APendingContainerOfTheUnopenedTemplatesNeverBecomesCurrent) {
  State->Current = kCurrent;
  State->Pending = kPending;
  State->ViewMode = 0x21;
  State->ViewCode = 20;
  Art(kBank, 5)->Source = Ref(HRI3_UNOPENED, 2);
  Hri3_Ne__HriKu_Drz__ChyYz(B, 3);
  EXPECT_EQ(State->Current, kCurrent);
  EXPECT_EQ(Situation()->ViewModeWord, 0);  // no request
  EXPECT_EQ(Bound(), (3ull << 32) | 0xFFFFFFFF);
}

TEST_F(ContainerView, TheSameModeWithoutASwitchChangesNothing) {
  State->Current = kCurrent;
  State->Pending = kPending;
  State->ViewMode = 0x23;
  Art(kBank, 5)->Source = Ref(HRI3_UNOPENED, 2);
  SetU64(Tool, 48, ~0ull);
  Hri3_Ne__HriKu_Drz__ChyYz(B, 3);
  EXPECT_EQ(Bound(), 0u);
  EXPECT_EQ(ToolMode(), 0);
  EXPECT_EQ(State->Current, kCurrent);
}

TEST_F(ContainerView, LeavingAKeptViewRemembersItForForward) {
  State->Current = State->Pending = kCurrent;
  State->ViewMode = 0x24;
  State->ViewCode = 20;
  State->PreviousView[0] = 0x21;
  State->PreviousView[1] = 20;
  Hri3_Ne__HriKu_Drz__ChyYz(B, 2);
  EXPECT_EQ(State->ForwardView[0], 0x24);
  EXPECT_EQ(State->ForwardView[1], 20);
  // The same view as the one before: nothing remembered.
  State->ForwardView[0] = 0;
  State->PreviousView[0] = 0x24;
  Hri3_Ne__HriKu_Drz__ChyYz(B, 2);
  EXPECT_EQ(State->ForwardView[0], 0);
}

TEST_F(ContainerView, TheFocusOfTheBoundChannelIsLit) {
  State->Current = kCurrent;
  // The binding points the channel's fourth source at element 170 of the
  // broadcast bank (view mode 1), whose first word is the focus 9.
  u8* bank = Rows(HRY5_BROADCAST_BANK, 16, 171);
  SetU64(bank, 170 * 16, Ref(kBank, 9));
  Hri3_Ne__HriKu_Drz__ChyYz(B, 1);
  EXPECT_EQ(State->Focus, Ref(kBank, 9));
  f32 lit;
  memcpy(&lit, (u8*)Art(kBank, 9) + 224, 4);
  EXPECT_EQ(lit, 1.0f);
  // Without a screen there is no focus.
  SetU64(Screen, offsetof(Hra5_Ka__MxPo_t, Display.Channel), 0);
  const u16 none = 7;
  ((SyKwi__Smz_t*)Collection(1, TxVx_Index(HRZ4_BU_HOST_SESSION))->JxKz_KuTi.Data)->CurrentScreen = none;
  Hri3_Ne__HriKu_Drz__ChyYz(B, 1);
  EXPECT_EQ(State->Focus, 0u);
}

struct BackCase {
  i32 Mode, Code, Before, Forward;
  u32 Back, Ahead;
};
constexpr BackCase kBack[] = {
    {0x21, 20, 0x26, 0x23, 6, 3},
    {0x20, 20, 0x25, 0x22, 5, 2},
    {0x21, 19, 0x26, 0x23, 1, 1},  // another code
    {0x22, 20, 0x26, 0x23, 1, 1},  // above 33
};

TEST_F(ContainerView, BackAndForwardReadTheKeptViewsOnlyFromAPlainView) {
  // A pending container that never opens: the mode alone decides, and
  // going to the mode already set binds nothing.
  Art(kBank, 5)->Source = Ref(HRI3_UNOPENED, 0);
  const std::pair<u64 (*)(HriKx_v*), bool> kHandlers[] = {{JiWx__ToSmi__HriKu_Drz__YzRi__ChyYz, false},
                                                          {JiWx__ToSmi__HriKu_Drz__YzFi__ChyYz, true}};
  for (const BackCase& c : kBack) {
    for (auto [handler, forward] : kHandlers) {
      SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Code << (forward ? " forward" : " back"));
      // The screen refresh of the last case cleared the container references.
      State->Current = kCurrent;
      State->Pending = kPending;
      State->ViewMode = c.Mode;
      State->ViewCode = c.Code;
      State->PreviousView[0] = c.Before;
      State->ForwardView[0] = c.Forward;
      ClearLog();
      memset(Channel + 40, 0, 8);  // the last case's binding
      handler(B);
      const u32 mode = forward ? c.Ahead : c.Back;
      if ((i32)(0x20 | mode) == State->ViewMode)
        EXPECT_EQ(Bound(), 0u);
      else
        EXPECT_EQ(Bound(), (u64)mode << 32 | 0xFFFFFFFF);
    }
  }
}

TEST_F(ContainerView, MakingCurrentWithIndexMinusOneOnlyTouches) {
  // 4 under 2 under 1: 2 is 4's channel root.
  Hrx0_Ta__TiGwe__AppendChild(B, Ref(kBank, 2), Ref(kBank, 1));
  Hrx0_Ta__TiGwe__AppendChild(B, Ref(kBank, 4), Ref(kBank, 2));
  State->Current = kCurrent;
  KuTi& bank = Collection(TXKU_ATTIC, 30)->JxKz_KuTi;
  const u32 tick = SyKi_l.Tick;
  SyKi_l.Tick = 77;
  KuTi_Header(&bank)->LastTouch = 0;
  Hri3_Ne__HriKu__SuTe__GeGy_ChyBreNi(B, Ref(kBank, 4), -1, 0, 0);
  EXPECT_EQ(State->Current, kCurrent);
  EXPECT_EQ(KuTi_Header(&bank)->LastTouch, 77u);
  SyKi_l.Tick = tick;
  Hri3_Ne__HriKu__SuTe__GeGy_ChyBreNi(B, Ref(kBank, 4), 0, 0, 0);
  EXPECT_EQ(State->Current, Ref(kBank, 4));
  EXPECT_EQ(State->Previous, kCurrent);
  // No channel root (a direct child of the top): nothing at all.
  Hri3_Ne__HriKu__SuTe__GeGy_ChyBreNi(B, Ref(kBank, 2), 0, 0, 0);
  EXPECT_EQ(State->Current, Ref(kBank, 4));
}

}  // namespace
}  // namespace orvanta_test
