// The screen scheduler on the handlers' store: fake work queues, a scripted
// screen walk, an injected clock and display timing.
#include "HandlerFrame.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hry5_Smz.h"

using namespace orvanta_test;

namespace {

constexpr f64 kNow = 5000.0;
std::vector<u32>* Updated = nullptr;

class Scheduler : public HandlerStore {
 protected:
  Hry5_Smz__OutputHooks Saved{};
  std::vector<u32> Ran;
  Hra5_Ka__MxPo_t* S = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    FakeQueueCells();
    B = MindBrain(2);  // its queue slots open on the fake queues
    ScriptedList();
    Saved = Hry5_Smz__Output;
    Hry5_Smz__Output.Clock = [] { return kNow; };
    // Screen 0 presents 2 ms from now at 60 Hz; screen 1 has no presenter.
    Hry5_Smz__Output.DisplayTiming = [](HriKx_v*, const Hra5_Ka__MxPo_t* s) -> const Hry5_Smz__YeYyGi_t* {
      static Hry5_Smz__YeYyGi_t t;
      if (s->KaDru.ScreenIndex != 0) return nullptr;
      t = Hry5_Smz__YeYyGi_t{};
      t.NextPresentation = kNow + 0.002;
      t.RefreshRate = 60.0f;
      return &t;
    };
    Updated = &Ran;
    Cell(8, 2, [](HriKx_v* ctx) -> u64 {
      const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot);
      Updated->push_back(((const Hra5_Ka__MxPo_t*)s->Data)->KaDru.ScreenIndex);
      return 0;
    });
    S = (Hra5_Ka__MxPo_t*)Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), 2, HRY5_SCREEN_TYPE);
    for (u32 i = 0; i < 2; ++i) {
      S[i].KaDru.ScreenIndex = (u16)i;
      S[i].Active = 1;
      List.Elements.push_back(ToVy{i, JIWX_SCREENS, {HRY5_SCREEN_TYPE, 7}});
      List.Data.push_back(&S[i]);
    }
    SyKi_l.Flags = 0x400;
  }
  void TearDown() override {
    Hry5_Smz__Output = Saved;
    Updated = nullptr;
    SyKi_l.Flags = 0;
    HandlerStore::TearDown();
  }
};

TEST_F(Scheduler, DueScreensUpdateAndTheNextWakeIsTheEarlierOne) {
  JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(B);
  EXPECT_EQ(Ran, (std::vector<u32>{0})) << "no presenter, no screen due";
  EXPECT_EQ(S[0].DueCount, 1u);
  EXPECT_EQ(S[1].DueCount, 0u);
  EXPECT_EQ(S[0].Display.RefreshRate, 60.0f);
  EXPECT_EQ(S[0].Display.ReportedRate[1], 60.0f);
  ASSERT_EQ(Queues.Scheduled.size(), 1u) << All();
  const Hrz5_Ki__WzSz_t& plan = Queues.Scheduled.begin()->second;
  EXPECT_EQ(plan.Row, 8u);
  EXPECT_EQ(plan.Column, 3u);
  EXPECT_NEAR(plan.StartTime, kNow + 0.002 + 0.25 / 60.0, 1e-9);

  // Without due screens the scheduler wakes 1/90 s later.
  Queues.Scheduled.clear();
  Ran.clear();
  SyKi_l.Flags = 0;
  JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(B);
  EXPECT_TRUE(Ran.empty());
  ASSERT_EQ(Queues.Scheduled.size(), 1u);
  EXPECT_NEAR(Queues.Scheduled.begin()->second.StartTime, kNow + 0.011111111, 1e-9);
}

TEST_F(Scheduler, NothingRunsWhileTheSystemCloses) {
  SyKi_l.Phase = 15;
  JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(B);
  SyKi_l.Phase = 0;
  EXPECT_TRUE(Ran.empty());
  EXPECT_TRUE(Queues.Scheduled.empty());
}

}  // namespace
