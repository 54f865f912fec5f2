// Container views and screen channels through the operation table, on the
// container services' store: the mode the view service binds, the channel
// steps and the binding over a scripted screen list, and the re-show of the
// session's screen.
#include <math.h>

#include "../../../Dy03__Hri/Hri3_Ne/ContainerStore.h"

using namespace orvanta_test;

namespace {

constexpr u32 kRow = 47;
constexpr u32 kScreenBytes = sizeof(Hra5_Ka__MxPo_t);

class Views : public ContainerStore {
 protected:
  static constexpr u64 kCurrent = Ref(kBank, 3), kPending = Ref(kBank, 5);

  void SetUp() override {
    ContainerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    // A pending container that never opens: the mode alone decides.
    Art(kBank, 5)->Source = Ref(HRI3_UNOPENED, 0);
  }
  void TearDown() override {
    SyKi_l.ModeToggle = 0;
    ContainerStore::TearDown();
  }
  // The mode the view service bound running column c; the view before is a
  // mode word no handler selects.
  u64 ModeOf(u32 column) {
    State->Current = kCurrent;
    State->Pending = kPending;
    State->ViewMode = 0x28;
    memset(Channel + 40, 0, 8);
    B->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    for (auto *g : B->GateSlots) EXPECT_EQ(g, nullptr);
    const u64 bound = Bound();
    return bound ? bound >> 32 : ~0ull;
  }
};

TEST_F(Views, TheFixedModesAndTheTypingSwitch) {
  for (u32 mode = 0; mode < 8; ++mode) EXPECT_EQ(ModeOf(mode), mode) << All();
  EXPECT_EQ(ModeOf(10), 4u);
  SyKi_l.ModeToggle = 1;
  EXPECT_EQ(ModeOf(10), 1u);
}

TEST_F(Views, BackAndForwardReadTheDefaultRow) {
  // The attic's default container state: view {0x21, 20}, second {0x22, 20},
  // saved {0x21, 20}.
  State->ViewCode = 20;
  State->BaseView[0] = 0x22, State->BaseView[1] = 20;
  State->SavedView[0] = 0x21, State->SavedView[1] = 20;
  auto run = [&](u32 column, i32 view, i32 code) {
    State->Current = kCurrent;
    State->Pending = kPending;
    State->ViewMode = view;
    State->ViewCode = code;
    memset(Channel + 40, 0, 8);
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    return Bound() >> 32;
  };
  EXPECT_EQ(run(8, 0x21, 20), 2u);
  EXPECT_EQ(run(9, 0x22, 20),
            1u);  // 0x22 is above 0x21: mode 1 whatever is saved
  State->BaseView[0] = 0x26;
  EXPECT_EQ(run(8, 0x21, 20), 6u);
  EXPECT_EQ(run(8, 0x20, 19), 1u);
}

// Three screens on channel 1 of a table of three channels; the real list
// walks hand out the screens and, inside the screen service, the channels.
class Channels : public Views {
 protected:
  static constexpr u32 kTable = TXKU_STUDY_BASE | 0x80;
  u8 *Screens = nullptr;

  void SetUp() override {
    Views::SetUp();
    if (HasFatalFailure()) return;
    Screens = Rows(JIWX_SCREENS, kScreenBytes, 3, JIWX_SCREEN);
    Rows(kTable, 48, 3, 380);
  }
  Hra5_Ka__MxPo_t *S(u32 i) { return (Hra5_Ka__MxPo_t *)(Screens + i * kScreenBytes); }
  // Screens in `active` have a bound target; every screen has `bank` as its
  // art bank (0: none yet).
  void Reset(std::initializer_list<u32> active, u32 bank = 0) {
    for (u32 i = 0; i < 3; ++i) {
      S(i)->Display.Channel = (u64)kTable << 32 | 1;
      S(i)->Active = 0;
      S(i)->ArtBank = bank;
    }
    for (u32 i : active) S(i)->Active = 0x77;
    B->Status = 0;
  }
  std::vector<u32> Shown() {
    std::vector<u32> v;
    for (u32 i = 0; i < 3; ++i) v.push_back((u32)S(i)->Display.Channel);
    return v;
  }
  void Run(u32 column) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    for (auto *g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
};

TEST_F(Channels, TheStepFollowsTheSignOfTheTruncatedW) {
  const struct {
    f32 W;
    u32 Fa, Fi;  // the channel active screens reach from 1
  } kCases[] = {{-2.0f, 0, 2}, {0.7f, 2, 0}, {-0.5f, 2, 0}, {0.0f, 2, 0}, {NAN, 2, 0}};
  for (const auto &c : kCases) {
    for (u32 column : {11u, 12u}) {
      SCOPED_TRACE(testing::Message() << c.W << " column " << column);
      Reset({1});
      B->Mind->NeWx[3] = c.W;
      Run(column);
      const u32 to = column == 11 ? c.Fa : c.Fi;
      EXPECT_EQ(Shown(), (std::vector<u32>{1, to, 1})) << All();
    }
  }
}

// A step refreshes the screen it moves, with or without an art copy to
// rebuild; neither ends the walk nor stays behind as a status.
TEST_F(Channels, EveryActiveScreenStepsAndBinds) {
  const struct {
    u32 Column;
    std::vector<u32> Shown;
  } kCases[] = {{11, {2, 2, 2}}, {12, {0, 0, 0}}, {13, {2, 2, 2}}};
  for (const auto &c : kCases) {
    for (u32 bank : {0u, kBank}) {
      SCOPED_TRACE(testing::Message() << "column " << c.Column << " bank " << bank);
      Reset({0, 1, 2}, bank);
      B->Mind->NeWx[3] = 1.0f;
      const ToVy channel{2, kTable, {380, 7}};
      B->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &channel);
      Run(c.Column);
      EXPECT_EQ(Shown(), c.Shown) << All();
      EXPECT_EQ(B->Status, 0) << All();
    }
  }
}

TEST_F(Channels, AVisitsOwnPushesAreTakenBack) {
  // A visit that walks a table of its own leaves the screen walk going.
  Reset({});
  static u32 visits;
  visits = 0;
  JiWx__ScreenWalk(
      B,
      [](HriKx_v *ctx, JzSpy__Ti_t *, void *) {
        ++visits;
        static const ToVy channels{0, kTable, {442, 0x504}};
        ctx->TopicFrame->CurrentSlot =
            Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, (void *)&channels);
        Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 3);
      },
      nullptr);
  EXPECT_EQ(visits, 3u);
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Channels, AStatusOnEntryStepsNothing) {
  Reset({0, 1, 2});
  B->Status = 24;
  Run(11);
  EXPECT_EQ(Shown(), (std::vector<u32>{1, 1, 1}));
}

TEST_F(Channels, TheOperandsChannelGoesOnEveryActiveScreen) {
  Reset({1});
  const ToVy channel{2, kTable, {380, 7}};
  B->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &channel);
  Run(13);
  EXPECT_EQ(Shown(), (std::vector<u32>{1, 2, 1})) << All();
  EXPECT_EQ(S(1)->Display.Channel >> 32, kTable);
}

TEST_F(Channels, AListElementThatIsNoScreenIs28) {
  // The screens table made of rows of another type: the walk hands out
  // elements that are not screens.
  Rows(JIWX_SCREENS, kScreenBytes, 3, 380);
  Reset({0, 1, 2});
  Run(11);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE) << All();
  EXPECT_EQ(Shown(), (std::vector<u32>{1, 1, 1}));
}

TEST_F(Channels, TheReshowsRefreshTheSessionsScreen) {
  auto *session = (SyKwi__Smz_t *)Collection(1, TxVx_Index(HRZ4_BU_HOST_SESSION))->JxKz_KuTi.Data;
  const struct {
    u16 Screen;
    bool Refreshed;
  } kCases[] = {{2, true}, {0, true}, {7, false}};
  for (u32 column = 14; column <= 17; ++column) {
    for (const auto &c : kCases) {
      SCOPED_TRACE(testing::Message() << column << " screen " << c.Screen);
      Reset({});
      session->CurrentScreen = c.Screen;
      State->Pending = kPending;
      Run(column);
      EXPECT_EQ(State->Pending == 0, c.Refreshed);
      EXPECT_EQ(Shown(), (std::vector<u32>{1, 1, 1}));
    }
  }
}

}  // namespace
