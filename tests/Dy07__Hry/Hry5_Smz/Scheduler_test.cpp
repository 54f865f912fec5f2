// The screen scheduler on the handlers' store: fake work queues, a scripted
// screen walk, an injected clock and display timing.
#include <vector>

#include "HandlerFrame.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hrz1_Ha.h"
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

// The pacing through the program's own display timing: presenter 0 (screen
// 0's) is given its presents as the render loop publishes them, the clock is
// scripted, and the scheduler's own wake is the next time it runs.
class Pacing : public Scheduler {
 protected:
  static inline f64 tNow = 0;
  KiVK Vk{};
  KiVK__KaGwa Presenter[1]{};
  void* SavedVk = nullptr;
  std::vector<f64> Updates;  // the times screen 0 updated

  void SetUp() override {
    Scheduler::SetUp();
    if (HasFatalFailure()) return;
    SavedVk = SyKi_l.KiVK_v;
    Vk.Presenters = Presenter;
    Vk.PresentersMade = 1;
    SyKi_l.KiVK_v = &Vk;
    Hry5_Smz__Output.Clock = [] { return tNow; };
    Hry5_Smz__Output.DisplayTiming = Hry5_Smz__DisplayTiming;
  }
  void TearDown() override {
    Vk.PresentersMade = 0;
    Hry5_Smz__Presenters__Publish();
    SyKi_l.KiVK_v = SavedVk;
    Scheduler::TearDown();
  }
  // The last present at `now` published (ready when `last` >= 0), one
  // scheduler run: whether screen 0 was due, and the wake it scheduled.
  bool Run(f64 now, f64 last, f64* wake) {
    tNow = now;
    Presenter[0].State = last >= 0 ? 5 : 0;
    Presenter[0].LastFrameTime = last;
    Hry5_Smz__Presenters__Publish();
    Ran.clear();
    Queues.Scheduled.clear();
    List.Next = 0;  // the walk lists the screens from the first again
    JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(B);
    EXPECT_EQ(Queues.Scheduled.size(), 1u) << "the scheduler always comes back";
    *wake = Queues.Scheduled.empty() ? now : Queues.Scheduled.begin()->second.StartTime;
    const bool due = !Ran.empty();
    if (due) Updates.push_back(now);
    return due;
  }
};

constexpr f64 kLongestWake = 0.011111111;

// A screen is due while its presenter's next presentation (last + one
// period) is ahead; the scheduler then wakes a quarter period after that
// presentation if that is sooner than 1/90 s.
TEST_F(Pacing, DueWhileTheNextPresentationIsAheadWakingAQuarterPeriodAfterIt) {
  const struct {
    f32 Rate;
    f64 SinceLast;  // seconds since the last present; -1: no ready presenter
    bool Due;
    f64 Wake;       // after now
  } kSteps[] = {
      {60, 0.001, true, kLongestWake},                      // next in 15.7 ms: 1/90 s comes first
      {60, 0.010, true, 1 / 60.0 - 0.010 + 0.25 / 60.0},   // next in 6.7 ms, + a quarter: 10.8 ms
      {60, 0.017, false, kLongestWake},                     // the next presentation passed
      {30, 0.030, true, kLongestWake},                      // next in 3.3 ms + 8.3 ms: 1/90 s first
      {30, 0.031, true, 1 / 30.0 - 0.031 + 0.25 / 30.0},
      {144, 0.001, true, 1 / 144.0 - 0.001 + 0.25 / 144.0},
      {60, -1, false, kLongestWake},                        // no presenter: never due
  };
  for (const auto& s : kSteps) {
    S[0].Display.RefreshRate = s.Rate;
    f64 wake;
    EXPECT_EQ(Run(kNow, s.SinceLast < 0 ? -1 : kNow - s.SinceLast, &wake), s.Due) << s.Rate << " Hz " << s.SinceLast;
    EXPECT_NEAR(wake - kNow, s.Wake, 1e-6) << s.Rate << " Hz " << s.SinceLast;
  }
}

// Ten seconds of presents at a steady rate, then none: while they come,
// each present is followed by an update before the next one and the wakes
// are never more than 1/90 s apart; once they stop, the screen updates no
// more after its last next presentation, and the scheduler keeps waking.
// Updates may follow each other closer than half a period (what the frame
// update logs as too fast): how often depends on the present rate, so no
// count of them is a property of the rule.
TEST_F(Pacing, UpdatesKeepPaceWithThePresentsAndStopWithThem) {
  for (const f64 fps : {60.0, 43.0, 30.0, 20.0}) {
    SCOPED_TRACE(fps);
    S[0].Display.RefreshRate = 60.0f;
    Updates.clear();
    const f64 start = kNow, presents_end = kNow + 10.0, end = kNow + 11.0;
    std::vector<f64> presents;
    for (f64 p = start; p < presents_end; p += 1.0 / fps) presents.push_back(p);
    f64 t = start + 0.0005;
    size_t shown = 0;
    u32 wakes = 0;
    while (t < end) {
      while (shown < presents.size() && presents[shown] <= t) ++shown;
      f64 wake;
      Run(t, presents[shown - 1], &wake);
      ASSERT_GT(wake, t) << "at " << t - start;
      ASSERT_LE(wake - t, kLongestWake + 1e-9) << "at " << t - start;
      t = wake;
      ++wakes;
    }
    EXPECT_GE(wakes, (u32)(11.0 * 90));
    size_t u = 0;
    for (size_t k = 0; k + 1 < presents.size(); ++k) {
      while (u < Updates.size() && Updates[u] <= presents[k]) ++u;
      ASSERT_TRUE(u < Updates.size() && Updates[u] < presents[k + 1])
          << "no update between the presents at " << presents[k] - start << " and " << presents[k + 1] - start;
    }
    ASSERT_FALSE(Updates.empty());
    EXPECT_LT(Updates.back(), presents.back() + 1 / 60.0) << "no update once the next presentation passed";
  }
}

TEST_F(Scheduler, NothingRunsWhileTheSystemCloses) {
  SyKi_l.Phase = 15;
  JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(B);
  SyKi_l.Phase = 0;
  EXPECT_TRUE(Ran.empty());
  EXPECT_TRUE(Queues.Scheduled.empty());
}

}  // namespace
