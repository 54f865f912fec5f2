// Work plans on an injected clock: the start-time rule, failures, taking and
// running, the seeding, the timers, the pulse and the sample items.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <string>
#include <thread>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz1_Ha.h"
#include "Hrz3_By.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"

using namespace orvanta_test;

namespace {

f64 gNow = 0, gMonotonic = 0, gWall = 0;
f64 Now() { return gNow; }
f64 Mono() { return gMonotonic; }
f64 Wall() { return gWall; }

std::vector<u64> gRan;  // the addresses the recording cell ran
u64 RecordRun(HriKx_v* ctx) {
  gRan.push_back(ctx->TopicFrame->Dispatch);
  return 0;
}

class Work : public RuntimeStore {
 protected:
  void SetUp() override {
    RuntimeStore::SetUp();
    if (HasFatalFailure()) return;
    Launch.SinceStart = Now;
    Launch.Monotonic = Mono;
    Launch.Now = Wall;
    gNow = 1.0, gMonotonic = 50.0, gWall = 1.7e9;
    gRan.clear();
    FakeQueueCells();
    B = MindBrain(2);
    ASSERT_EQ(B->Status, 0) << All();
  }
  // Pushes a running plan into slot 10.
  Hrz5_Ki__WzSz_t* Running(f64 start, u32 row, u32 column) {
    EXPECT_EQ(B->TopicFrame->NextFree, 10);
    const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 578, nullptr);
    EXPECT_EQ(n, 10);
    Hrz5_Ki__WzSz_t* p = (Hrz5_Ki__WzSz_t*)B->Slots[10].Data;
    p->StartTime = start;
    p->Row = row;
    p->Column = column;
    p->ArgumentType = 558;
    p->Flags = 2;
    p->Arguments[1] = ToVy{7, 0x400019, {122, 7}};
    return p;
  }
  HriKx_v* B = nullptr;
};

// The due times the idle watch sleeps by: the first one known, times up to a
// take that found nothing due dropped, and none known once more were added
// than are kept (the watch then looks at its short pace).
TEST_F(Work, DueTimesKeepTheFirstPlanStillWaiting) {
  Hrz5_Ki__DueForget();
  EXPECT_EQ(Hrz5_Ki__DueFirst(), INFINITY);
  for (f64 t : {3.0, 1.0, 2.0}) Hrz5_Ki__DueAdded(t);
  const struct {
    f64 NothingDueAt, First;
  } steps[] = {{0.5, 1.0}, {1.5, 2.0}, {2.0, 3.0}, {10.0, INFINITY}};
  for (const auto& s : steps) {
    Hrz5_Ki__DueNone(s.NothingDueAt);
    EXPECT_EQ(Hrz5_Ki__DueFirst(), s.First) << s.NothingDueAt;
  }
  for (int i = 0; i < 300; ++i) Hrz5_Ki__DueAdded(20.0 + i);
  EXPECT_TRUE(isnan(Hrz5_Ki__DueFirst()));
  Hrz5_Ki__DueForget();
  EXPECT_EQ(Hrz5_Ki__DueFirst(), INFINITY);
}

// Whether a thread of this process sleeps ('S' in its stat).
bool Asleep(long tid) {
  const std::string stat = ReadFile("/proc/self/task/" + std::to_string(tid) + "/stat");
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

// The watch sleeps until the first due time (here a thousand seconds on,
// within a minute's limit): a plan due later leaves it asleep, a plan due
// sooner wakes it.
TEST_F(Work, ASleepingWatchIsWokenOnlyForAPlanDueBeforeItWakes) {
  Hrz5_Ki__DueForget();
  gNow = 100.0;
  Hrz5_Ki__DueAdded(1100.0);
  std::atomic<long> tid{0};
  std::atomic<bool> back{false};
  std::thread watch([&] {
    tid = syscall(SYS_gettid);
    Hrz5_Ki__WorkIdle(Hrz5_Ki__WorkSeen(), 60.0);
    back = true;
  });
  // Asleep in its wait (and not merely scheduled out) until the next step.
  auto waitAsleep = [&] {
    for (int i = 0; i < 2000 && !back; ++i) {
      if (tid && Asleep(tid)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (Asleep(tid)) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  waitAsleep();
  ASSERT_FALSE(back) << "the watch did not sleep";
  Hrz5_Ki__DueAdded(2000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(back) << "a plan due after the watch wakes woke it";
  Hrz5_Ki__DueAdded(101.0);
  for (int i = 0; i < 3000 && !back; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(back) << "a plan due before the watch wakes left it asleep";
  watch.join();
  Hrz5_Ki__DueForget();
}

f64 gRunFor = 0;  // how far the lasting cell moves the clock
u64 LastingRun(HriKx_v*) {
  gNow += gRunFor;
  return 0;
}

// A brain about to run a plan while another is due already wakes a sleeper
// for that one only when its own run may outlast the watch's pace (its last
// run was long); after a short last run it leaves the sleeper asleep and
// takes the next due plan itself.
TEST_F(Work, ASleeperIsWokenForADuePlanOnlyBehindALongRun) {
  Cell(9, 7, LastingRun);
  Cell(9, 8, LastingRun);
  const struct {
    const char* Name;
    f64 LastRun;
    bool Woken;
  } cases[] = {{"short last run", 0.0001, false}, {"long last run", 0.05, true}};
  for (const auto& c : cases) {
    Hrz5_Ki__DueForget();
    // The run (9,7) is known by.
    gRunFor = c.LastRun;
    Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 7, 1, 0, gNow, 1);
    ASSERT_EQ(Hrz5_Ki__WzTra_y(B, HRZ5_QUEUE_SCHEDULED), 1u) << c.Name;
    B->TopicFrame->NextFree = 10;
    gRunFor = 0;
    // Both due now; a sleeper waits for work.
    Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 7, 1, 0, gNow, 1);
    Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 8, 1, 0, gNow, 1);
    std::atomic<long> tid{0};
    std::atomic<bool> back{false};
    std::thread sleeper([&] {
      tid = syscall(SYS_gettid);
      Hrz5_Ki__WorkWait(Hrz5_Ki__WorkSeen(), 60.0);
      back = true;
    });
    for (int i = 0; i < 2000 && !(tid && Asleep(tid)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(tid && Asleep(tid) && !back) << c.Name << ": the sleeper did not sleep";
    ASSERT_EQ(Hrz5_Ki__WzTra_y(B, HRZ5_QUEUE_SCHEDULED), 1u) << c.Name;
    B->TopicFrame->NextFree = 10;
    if (c.Woken) {
      for (int i = 0; i < 3000 && !back; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(back) << c.Name << ": the due plan waited behind a long run";
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_FALSE(back) << c.Name << ": a sleeper was woken behind a short run";
    }
    ASSERT_EQ(Hrz5_Ki__WzTra_y(B, HRZ5_QUEUE_SCHEDULED), 1u) << c.Name << ": the second plan";
    B->TopicFrame->NextFree = 10;
    while (!back) {
      Hrz5_Ki__WorkWake();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sleeper.join();
  }
  Hrz5_Ki__DueForget();
}

TEST_F(Work, ScheduledStartTimes) {
  struct Case {
    const char* Name;
    f64 Now, Start;
    f64 RunningStart;  // < 0: no running plan needed
    f64 Due;
  };
  const Case cases[] = {
      {"past start: now", 7.2, 5.0, -1, 7.2},
      {"future start kept", 7.2, 9.0, -1, 9.0},
      {"period from the running start", 10.2, -0.5, 10.0, 10.5},
      {"fallen behind: a period from now", 11.0, -0.5, 10.0, 11.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    B = MindBrain(2);
    Queues.Scheduled.clear();
    gNow = c.Now;
    Hrz5_Ki__WzSz_t* running = c.RunningStart >= 0 ? Running(c.RunningStart, 1, 9) : nullptr;
    B->WorkPlan->Arguments[0] = ToVy{1, 2, {3, 4}};
    B->TopicFrame->CurrentSlot = 4;
    const u16 next = B->TopicFrame->NextFree;
    const u32 index = Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 1, 5, 1, 6, c.Start, 7);
    EXPECT_NE(index, HRZ5_NOT_ADDED);
    EXPECT_EQ(B->Status, 0);
    EXPECT_EQ(B->TopicFrame->NextFree, next);
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 4);
    ASSERT_EQ(Queues.Scheduled.size(), 1u);
    const Hrz5_Ki__WzSz_t& plan = Queues.Scheduled.begin()->second;
    EXPECT_DOUBLE_EQ(plan.StartTime, c.Due);
    EXPECT_EQ(plan.CallerWord1, 7);
    EXPECT_EQ(plan.CallerWord2, 6);
    if (running) {
      // The periodic plan repeats the running one, arguments and operation.
      EXPECT_EQ(memcmp(&plan, running, 88), 0);
      EXPECT_EQ(plan.Column, 9u);
    } else {
      EXPECT_EQ(plan.Row, 1u);
      EXPECT_EQ(plan.Column, 5u);
      EXPECT_EQ(plan.Arguments[0].TxVx, 2u);
    }
  }
}

TEST_F(Work, AddFailures) {
  // No plan from the append: the name, status 19, nothing left pushed.
  Queues.FailAppend = true;
  const u16 next = B->TopicFrame->NextFree;
  EXPECT_EQ(Hrz5_Ki__AddPriorityWork(B, 1, 18), HRZ5_NOT_ADDED);
  EXPECT_EQ(B->Status, 19);
  EXPECT_EQ(B->TopicFrame->NextFree, next);
  EXPECT_EQ(CodeOf("WzCha Ta Failed : JiWx_x1_x12"), 41) << All();
  Queues.FailAppend = false;
  // A queue slot holding no cursor.
  B->Status = 0;
  EXPECT_EQ(Hrz5_Ki__WzSz__Cha__wTi(B, 3, 1, 5, 1, 0, 0.0, 1), HRZ5_NOT_ADDED);
  EXPECT_EQ(B->Status, 28);
  // A periodic add with no running plan in slot 10.
  B->Status = 0;
  EXPECT_EQ(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 1, 5, 1, 0, -1.0, 1), HRZ5_NOT_ADDED);
  EXPECT_EQ(B->Status, 28);
  EXPECT_EQ(B->TopicFrame->NextFree, next);
  EXPECT_TRUE(Queues.Scheduled.empty());
}

TEST_F(Work, TakeFromAnEmptyQueueRunsNothing) {
  for (u32 q : {HRZ5_QUEUE_PRIORITY, HRZ5_QUEUE_SCHEDULED, HRZ5_QUEUE_IDLE}) {
    EXPECT_EQ(Hrz5_Ki__WzTra_y(B, q), 0u);
    EXPECT_EQ(B->TopicFrame->NextFree, 10);
  }
  // A scheduled plan not yet due stays.
  Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 1, 1, 0, 5.0, 1);
  EXPECT_EQ(Hrz5_Ki__WzTra_y(B, HRZ5_QUEUE_SCHEDULED), 0u);
  EXPECT_EQ(Queues.Scheduled.size(), 1u);
}

TEST_F(Work, TakeRunsThePlanBetweenTheTimers) {
  Cell(9, 1, RecordRun);
  B->WorkPlan->Arguments[0] = ToVy{0, 0x400019, {122, 7}};
  Hrz5_Ki__AddPriorityWork(B, 9, 1);
  VxGi__GiHa_t* profile = (VxGi__GiHa_t*)Record(1, 25, 2);
  gMonotonic = 60.0;
  EXPECT_EQ(Hrz5_Ki__WzTra_y(B, HRZ5_QUEUE_PRIORITY), 1u);
  ASSERT_EQ(gRan.size(), 1u);
  EXPECT_EQ(gRan[0], Hrx5_Ji__VerbPack(9, 1));
  EXPECT_EQ(B->RunningPlan, (Hrz5_Ki__WzSz_t*)B->Slots[10].Data);
  EXPECT_EQ(B->RunningPlan->Row, 9u);
  EXPECT_EQ(profile->Count, 1u);
  EXPECT_DOUBLE_EQ(profile->MeasureStart, 60.0);
}

TEST_F(Work, EndingAMeasurementTwiceCountsBoth) {
  VxGi__GiHa_t* profile = (VxGi__GiHa_t*)Record(1, 25, 2);
  B->TopicFrame->CurrentSlot = 1;
  gNow = 3.0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 1);
  EXPECT_DOUBLE_EQ(profile->ProfileStart, 3.0);
  gMonotonic = 10.0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 3);
  gMonotonic = 10.5;
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 4);
  gMonotonic = 11.0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 4);
  EXPECT_EQ(profile->Count, 2u);
  EXPECT_DOUBLE_EQ(profile->LastDuration, 1.0);
  EXPECT_DOUBLE_EQ(profile->Total, 1.5);
  SyKi_l.ProfileRate = 0.25f;
  gNow = 5.0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 2);
  EXPECT_DOUBLE_EQ(profile->Average, 0.75);
  EXPECT_DOUBLE_EQ(profile->Elapsed, 2.0);
  EXPECT_FLOAT_EQ(profile->Load, 0.5f * 1.5f * 0.25f);
  // A profile that measured nothing: average and load 0.
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 1, 2);
  EXPECT_EQ(profile->Average, 0.0);
  EXPECT_EQ(profile->Load, 0.0f);
}

TEST_F(Work, SeedingFillsTheQueuesInOrderAndRunsTheStartUp) {
  static std::vector<u32> types;
  types.clear();
  Cell(30, 1, [](HriKx_v* ctx) -> u64 {
    const JzSpy__Ti_t* record = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
    types.push_back(Hri1_Sz__JzSpy__Jy_wu(record));
    const u16* words = (const u16*)record->Data;
    for (int i = 0; i < 3; ++i) types.push_back(Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, words[i])));
    const JzSpy__Ti_t* text = Hri1_Sz__JzSpy_p(ctx, words[0]);
    types.push_back(((const u32*)text->Data)[0]);
    types.push_back(((const u32*)text->Data)[1]);
    types.push_back(Hri1_Sz__JzSpy_p(ctx, words[2])->Reference.TxVx);
    return 0;
  });
  Queues.Priority.push_back(Hrz5_Ki__WzSz_t{});  // cleared by (2,4)
  Hrz5_Ki__WzSz__Ya__ChyDe(B);
  EXPECT_EQ(B->Status, 0) << All();
  EXPECT_EQ(Queues.Clears[0] + Queues.Clears[1] + Queues.Clears[2], 3u);
  std::vector<std::pair<u32, u32>> priority;
  for (const auto& p : Queues.Priority) priority.emplace_back(p.Row, p.Column);
  const std::vector<std::pair<u32, u32>> expected = {
      {2, 70}, {1, 7}, {1, 8}, {1, 5}, {1, 18}, {1, 6}, {7, 13}, {7, 14}, {3, 74}, {3, 62},
      {3, 1},  {5, 6}, {5, 4}, {2, 67}, {4, 37}, {4, 38}, {4, 39}, {6, 27}, {8, 3}, {8, 4}};
  EXPECT_EQ(priority, expected);
  for (const auto& p : Queues.Priority) {
    EXPECT_EQ(p.Flags & 3, 0u);
    EXPECT_EQ(p.CallerWord1, 1);
  }
  EXPECT_EQ(Queues.Priority[5].Arguments[0].TxVx, 0x400024u);
  EXPECT_EQ(Queues.Priority[5].Arguments[0].Brz_NoVy.KiTo_q, 0x8107u);
  ASSERT_EQ(Queues.Idle.size(), 6u);
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(Queues.Idle[k].Column, 61u);
    EXPECT_EQ(Queues.Idle[k].Arguments[0].Ti, k + 1);
    EXPECT_EQ(Queues.Idle[k].Arguments[0].TxVx, 0x100009Bu);
  }
  EXPECT_EQ(Queues.Idle[5].Row, 2u);
  EXPECT_EQ(Queues.Idle[5].Column, 66u);
  EXPECT_TRUE(Queues.Scheduled.empty());
  const std::vector<u32> record = {558, 13, 557, 319, 1, 8, 0x40000B};
  EXPECT_EQ(types, record);
}

TEST_F(Work, PulseWrapsTheTickAndReAddsItself) {
  JxKo__Ti_t* boxes = MakeCollection(1, 19, 390, sizeof(Hrz4_Bu__Yz_t), 1, 0);
  ASSERT_NE(boxes, nullptr);
  Hrz4_Bu__Yz_t* host = (Hrz4_Bu__Yz_t*)boxes->JxKz_KuTi.Data;
  memset(host, 0, sizeof *host);
  host->StartMark = 1.7e9 - 30;
  host->EndMark = 1.7e9 + 100;
  Running(10.0, 1, 5);
  VxGi__GiHa_t* hostProfile = (VxGi__GiHa_t*)Record(1, 25, 0);
  hostProfile->MeasureStart = 20.0;
  gMonotonic = 32.0;  // twelve seconds since the last pulse
  gNow = 10.01;
  KuTi__BlockHeader* stamp = KuTi_Header(&Collection(1, 26)->JxKz_KuTi);
  stamp->LastUse = 7;
  SyKi_l.Tick = 0xFFFFFFFF;
  JiWx__SyTz0__Hrz__Hrz3_By__YzHa__Ye(B);
  EXPECT_EQ(SyKi_l.Tick, 3u);
  EXPECT_EQ(stamp->LastUse, 3u);  // pool 1 pulsed
  EXPECT_EQ(hostProfile->Count, 1u);
  EXPECT_DOUBLE_EQ(hostProfile->LastDuration, 12.0);
  EXPECT_EQ(hostProfile->Load, 1.0f);
  EXPECT_EQ(CodeOf("App Delayed 12.0 seconds since last update pulse"), 29) << All();
  EXPECT_DOUBLE_EQ(host->Time, 1.7e9);
  EXPECT_DOUBLE_EQ(host->TotalTime, 30.0);
  EXPECT_DOUBLE_EQ(host->ActiveTime, 10.01);
  EXPECT_DOUBLE_EQ(host->Remaining, 100.0);
  ASSERT_EQ(Queues.Scheduled.size(), 1u);
  EXPECT_DOUBLE_EQ(Queues.Scheduled.begin()->first, 10.0 + (f64)(1.0f / 60.0f));
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  // Without a wrap the pools keep their stamps.
  stamp->LastUse = 7;
  JiWx__SyTz0__Hrz__Hrz3_By__YzHa__Ye(B);
  EXPECT_EQ(SyKi_l.Tick, 4u);
  EXPECT_EQ(stamp->LastUse, 7u);
}

// The upkeep's scheduler repeats with the period that leads element 0 of the
// preference record; one that is 0, negative, NaN or infinite would have it
// due at once (again and again) or never, so the pulse period stands in. A
// record without element 0 holds no period at all.
TEST_F(Work, UpkeepSchedulerRepeatsWithAUsablePeriod) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  const f64 pulse = HRZ5_PULSE_PERIOD;
  struct Case {
    f32 Period;
    u32 Elements;
    f64 Due;  // < 0: not re-added
    bool Said;
  };
  const Case cases[] = {{4.0f, 1, 14.0, false},         {0.0f, 1, 10.0 + pulse, true},
                        {0.0f, 1, 10.0 + pulse, false},  {-1.5f, 1, 10.0 + pulse, true},
                        {nan, 1, 10.0 + pulse, true},    {inf, 1, 10.0 + pulse, true},
                        {4.0f, 0, -1, false}};
  JxKo__Ti_t* prefs = MakeCollection(TXKU_STUDY, 0x8D, 767, 108, 1, 0);
  ASSERT_NE(prefs, nullptr);
  memset(prefs->JxKz_KuTi.Data, 0, 108);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Period << " with " << c.Elements << " elements");
    B = MindBrain(2);
    Queues.Scheduled.clear();
    ClearLog();
    memcpy(prefs->JxKz_KuTi.Data, &c.Period, 4);
    prefs->JxKz_KuTi.Most = c.Elements;
    Running(10.0, 2, 67);
    gNow = 10.01;
    B->WorkPlan->Flags = 2;
    JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyBre(B);
    EXPECT_EQ(B->Status, 0) << All();
    EXPECT_EQ(B->TopicFrame->NextFree, 11);
    if (c.Due < 0) {
      EXPECT_TRUE(Queues.Scheduled.empty());
    } else {
      ASSERT_EQ(Queues.Scheduled.size(), 1u);
      EXPECT_DOUBLE_EQ(Queues.Scheduled.begin()->first, c.Due);
      EXPECT_EQ(Queues.Scheduled.begin()->second.Column, 67u);
      EXPECT_EQ(B->WorkPlan->Flags & 3, 0u);
    }
    // Said once for each unusable value, not at every repeat.
    EXPECT_EQ(Find("WzSz Period Unusable : JiWx_x2_x43 ").size(), c.Said ? 1u : 0u) << All();
  }
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// A NaN start is neither a time nor a period: refused, nothing queued.
TEST_F(Work, ANaNStartIsRefused) {
  Running(10.0, 1, 5);
  gNow = 10.01;
  EXPECT_EQ(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 1, 5, 1, 0, std::nan(""), 1), HRZ5_NOT_ADDED);
  EXPECT_EQ(B->Status, ORV_INVALID);
  EXPECT_EQ(B->TopicFrame->NextFree, 11);
  EXPECT_TRUE(Queues.Scheduled.empty());
}

TEST_F(Work, PoolExpiryOnlyWhenShortOfFreeBytes) {
  struct Case {
    u32 Usable, Free, Expire;
  };
  const Case cases[] = {{0, 0, 1}, {1000, 399, 1}, {1000, 400, 0}, {1000, 950, 0}};
  for (const Case& c : cases) {
    Hrx6_Ku__BreKo pool{};
    pool.Usable = c.Usable;
    pool.ListBytes[HRX6_TIHO] = c.Free;
    EXPECT_EQ(Hrx6_Ku__BreKo__Expire_yes(&pool), c.Expire) << c.Usable << " " << c.Free;
  }
}

TEST_F(Work, SampleItemsRepeatThemselves) {
  struct Case {
    JiWx__Handler Item;
    f64 Start, Now, Due;
  };
  const Case cases[] = {
      {JiWx__SyTz0__Hrz__Ha__Gri05__Sme_C, 97, 100, 101},
      {JiWx__SyTz0__Hrz__Ha__Gri05__Sme_C, 97, 102, 106},
      {JiWx__SyTz0__Hrz__Ha__Gri05__Sme_A, 97, 100, 102},
      {JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Z, 95, 100, 105},
  };
  for (const Case& c : cases) {
    B = MindBrain(2);
    Queues.Scheduled.clear();
    Running(c.Start, 1, 11);
    gNow = c.Now;
    c.Item(B);
    EXPECT_EQ(B->Status, 0) << All();
    ASSERT_EQ(Queues.Scheduled.size(), 1u);
    EXPECT_DOUBLE_EQ(Queues.Scheduled.begin()->first, c.Due);
    EXPECT_EQ(B->TopicFrame->NextFree, 11);
  }
  Queues.FailAppend = true;
  JiWx__SyTz0__Hrz__Ha__Gri05__Sme_D(B);
  EXPECT_EQ(B->Status, 19);
  EXPECT_EQ(CodeOf("WzCha Ta Failed : JiWx_x1_xC"), 41);
}

}  // namespace
