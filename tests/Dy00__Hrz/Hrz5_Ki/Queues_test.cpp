// The three work queues as the store keeps them (package 1's priority,
// scheduled and idle tables with their catalogue layouts) behind the real
// cursor, add and take cells, against a model: a std::deque per FIFO queue
// and a std::multimap by start time for the scheduled one. A worker takes
// priority work first, then scheduled work that is due, then idle work.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hrz3_By.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"
#include "SystemTables.h"

using namespace orvanta_test;

namespace {

f64 gNow = 0;
f64 Now() { return gNow; }

std::vector<i32> gRan;  // the caller word of every plan run, in order
u64 RecordRun(HriKx_v* ctx) {
  gRan.push_back(ctx->RunningPlan->CallerWord1);
  return 0;
}

class Queues : public RuntimeStore {
 protected:
  void SetUp() override {
    RuntimeStore::SetUp();
    if (HasFatalFailure()) return;
    Launch.SinceStart = Now;
    gNow = 1.0;
    gRan.clear();
    StoreQueueTables();
    if (HasFatalFailure()) return;
    Cell(9, 1, RecordRun);
    B = MindBrain(3);  // an odd brain also takes idle work
    ASSERT_EQ(B->Status, 0) << All();
    for (u32 q : {HRZ5_QUEUE_PRIORITY, HRZ5_QUEUE_SCHEDULED, HRZ5_QUEUE_IDLE})
      ASSERT_EQ(Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(B, q)), 543u) << "no cursor in slot " << q;
  }
  // Adds a plan carrying word to queue q (scheduled: due at start).
  u32 Add(u32 q, i32 word, f64 start = 0) {
    return Hrz5_Ki__WzSz__Cha__wTi(B, q, 9, 1, 1, 0, start, word);
  }
  HriKx_v* B = nullptr;
};

// The caller words of the scheduled block's plans in tree order, read from
// the block itself; false when a link leaves the block or the walk is deeper
// than a valid tree gets.
bool ScheduledOrder(std::vector<i32>* words) {
  const KuTi* b = &Hrx2_Tz__Jx_p(1, TxVx_Index(SYKWI_SCHEDULED))->JxKz_KuTi;
  auto link = [&](u32 i) { return (const TuKz__32_t*)(b->Data + (size_t)i * b->ElementSize + b->TuKz__Ge_su); };
  auto walk = [&](auto&& self, u32 i, u32 depth) -> bool {
    if (i == TUKZ_NONE32) return true;
    if (i >= b->Most || depth > 64) return false;
    if (!self(self, link(i)->Left, depth + 1)) return false;
    words->push_back(((const Hrz5_Ki__WzSz_t*)(b->Data + (size_t)i * b->ElementSize))->CallerWord1);
    return self(self, link(i)->Right, depth + 1);
  };
  return walk(walk, b->IndexHead, 0) && words->size() == b->Fo;
}

TEST_F(Queues, TakesFollowPriorityThenDueScheduledThenIdle) {
  ASSERT_NE(Add(HRZ5_QUEUE_IDLE, 1), HRZ5_NOT_ADDED) << All();
  ASSERT_NE(Add(HRZ5_QUEUE_SCHEDULED, 2, 3.0), HRZ5_NOT_ADDED) << All();
  ASSERT_NE(Add(HRZ5_QUEUE_SCHEDULED, 3, 2.0), HRZ5_NOT_ADDED) << All();
  ASSERT_NE(Add(HRZ5_QUEUE_PRIORITY, 4), HRZ5_NOT_ADDED) << All();
  ASSERT_NE(Add(HRZ5_QUEUE_PRIORITY, 5), HRZ5_NOT_ADDED) << All();
  const u16 next = B->TopicFrame->NextFree;
  // At 1.0 nothing scheduled is due: priority in order, then idle.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 1u);
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 0u);
  EXPECT_EQ(B->TopicFrame->NextFree, next);
  gNow = 2.5;
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 1u);
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 0u);
  gNow = 3.0;
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 1u);
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 0u);
  EXPECT_EQ(gRan, (std::vector<i32>{4, 5, 1, 3, 2}));
  EXPECT_EQ(B->Status, 0);
}

// A plan that adds itself again one period on, as the runtime's recurring
// work does: it must wait its period in the scheduled queue, leaving the
// brain free for the idle queue meanwhile.
constexpr f64 kPeriod = 0.1;
u64 RunAgainLater(HriKx_v* ctx) {
  gRan.push_back(ctx->RunningPlan->CallerWord1);
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 9, 2, 1, 0, -kPeriod, ctx->RunningPlan->CallerWord1);
  return 0;
}

TEST_F(Queues, AReaddedPeriodicPlanWaitsItsPeriodAndIdleWorkRuns) {
  Cell(9, 2, RunAgainLater);
  ASSERT_NE(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 2, 1, 0, 1.0, 7), HRZ5_NOT_ADDED) << All();
  for (i32 word : {1, 2, 3}) ASSERT_NE(Add(HRZ5_QUEUE_IDLE, word), HRZ5_NOT_ADDED) << All();
  // Each round takes at most one plan; a periodic plan taken before it is
  // due would fill every round and never leave one for the idle plans.
  auto rounds = [&](int n) {
    for (int k = 0; k < n; ++k) Hrz3_By__THREAD_Work_y(B);
  };
  rounds(6);
  EXPECT_EQ(gRan, (std::vector<i32>{7, 1, 2, 3}));
  gNow = 1.0 + kPeriod / 2;
  rounds(3);
  EXPECT_EQ(gRan.size(), 4u);
  gNow = 1.0 + kPeriod;
  rounds(3);
  EXPECT_EQ(gRan, (std::vector<i32>{7, 1, 2, 3, 7}));
  EXPECT_EQ(B->Status, 0);
}

// A plan that ends in the error convention leaves its status for its own
// caller; the next plan the brain takes starts without it, so that plan's
// own add (a periodic re-add here) still works.
TEST_F(Queues, AFailedPlansStatusDoesNotReachTheNextPlan) {
  Cell(9, 3, [](HriKx_v* ctx) -> u64 {
    gRan.push_back(ctx->RunningPlan->CallerWord1);
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  });
  Cell(9, 2, RunAgainLater);
  ASSERT_NE(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_PRIORITY, 9, 3, 1, 0, 0, 1), HRZ5_NOT_ADDED) << All();
  ASSERT_NE(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 2, 1, 0, 1.0, 2), HRZ5_NOT_ADDED) << All();
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 1u);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 1u);
  gNow = 1.0 + kPeriod;
  EXPECT_EQ(Hrz3_By__THREAD_Work_y(B), 1u);
  EXPECT_EQ(gRan, (std::vector<i32>{1, 2, 2}));
  EXPECT_EQ(B->Status, 0) << All();
}

// Once the add's commit lets go of the queue, the element it filled is the
// queue's: here a second brain takes the plan at once and adds its own, due
// at 7.0, into the element freed, before the add has noted its due time.
// The wake times known must still be the two plans' own (the first one's
// may be stale, never lost).
HriKx_v* gSecond = nullptr;
u64 CommitThenSecondBrainTakesAndAdds(HriKx_v* ctx) {
  JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Yi(ctx);
  if (ctx == gSecond) return 0;
  std::thread t([] {
    HriKx_v* b = gSecond;
    gNow = 3.0;
    Hri1_Sz__HriKx__JzKo__ChyStz(b);
    b->WorkPlan->StartTime = 1e18;
    *(u16*)Hri1_Sz__JzSpy_p(b, HRZ5_QUEUE_SCHEDULED)->Data = 3;
    b->TopicFrame->CurrentSlot = HRZ5_QUEUE_SCHEDULED;
    Hrx5_Ji__JiWxTra__TxTi__Gru(b, 2, 20);
    const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(b, HRZ5_RUNNING_SLOT);
    EXPECT_EQ(Hri1_Sz__JzSpy__Jy_wu(s), HRZ5_PLAN_TYPE) << "the second brain took no plan";
    Hri1_Sz__HriKx__JzKo__ChyStz(b);
    EXPECT_NE(Hrz5_Ki__WzSz__Cha__wTi(b, HRZ5_QUEUE_SCHEDULED, 9, 1, 1, 0, 7.0, 2), HRZ5_NOT_ADDED);
  });
  t.join();
  return 0;
}

TEST_F(Queues, TheDueTimeNotedIsTheAddedPlansOwn) {
  gSecond = MindBrain(2);
  Cell(2, 16, CommitThenSecondBrainTakesAndAdds);
  Hrz5_Ki__DueForget();
  ASSERT_NE(Add(HRZ5_QUEUE_SCHEDULED, 1, 3.0), HRZ5_NOT_ADDED) << All();
  EXPECT_EQ(Hrz5_Ki__DueFirst(), 3.0);
  Hrz5_Ki__DueNone(3.0);
  EXPECT_EQ(Hrz5_Ki__DueFirst(), 7.0);
  std::vector<i32> left;
  ASSERT_TRUE(ScheduledOrder(&left));
  EXPECT_EQ(left, (std::vector<i32>{2}));
  Hrz5_Ki__DueForget();
  gSecond = nullptr;
}

TEST_F(Queues, RandomAddsAndTakesMatchTheModel) {
  const bool full = getenv("ORVANTA_FULL_MODEL") != nullptr;
  const u32 steps = full ? 2000000 : 100000;
  std::mt19937 rng(28);
  std::deque<i32> priority, idle;
  std::multimap<f64, i32> scheduled;
  std::vector<i32> expected;
  i32 word = 0;
  for (u32 step = 0; step < steps; ++step) {
    const u32 op = rng() % 100;
    u16 next = B->TopicFrame->NextFree;  // what the step leaves
    if (op < 20 && priority.size() < 500) {
      ASSERT_NE(Add(HRZ5_QUEUE_PRIORITY, ++word), HRZ5_NOT_ADDED) << step;
      priority.push_back(word);
    } else if (op < 45 && scheduled.size() < 500) {
      // Distinct start times at or after now: a tie has no order to model.
      const f64 start = gNow + (rng() % 4000) * 1e-3 + word * 1e-9;
      ASSERT_NE(Add(HRZ5_QUEUE_SCHEDULED, ++word, start), HRZ5_NOT_ADDED) << step;
      scheduled.emplace(start, word);
    } else if (op < 55 && idle.size() < 100) {
      ASSERT_NE(Add(HRZ5_QUEUE_IDLE, ++word), HRZ5_NOT_ADDED) << step;
      idle.push_back(word);
    } else if (op < 60) {
      gNow += (rng() % 1000) * 1e-3;
    } else {
      i32 want = 0;
      if (!priority.empty()) {
        want = priority.front();
        priority.pop_front();
      } else if (!scheduled.empty() && scheduled.begin()->first <= gNow) {
        want = scheduled.begin()->second;
        scheduled.erase(scheduled.begin());
      } else if (!idle.empty()) {
        want = idle.front();
        idle.pop_front();
      }
      const size_t ran = gRan.size();
      B->RunningPlan = nullptr;
      next = 10;  // a take starts from the mind's ten initial slots
      ASSERT_EQ(Hrz3_By__THREAD_Work_y(B), want ? 1u : 0u) << step;
      ASSERT_EQ(gRan.size(), ran + (want ? 1 : 0)) << step;
      if (want) ASSERT_EQ(gRan.back(), want) << step;
    }
    ASSERT_EQ(B->Status, 0) << step << All();
    // A plan that ran stays in slot 10 until the next take resets the stack;
    // adds and empty takes leave nothing pushed.
    if (B->RunningPlan == nullptr) ASSERT_EQ(B->TopicFrame->NextFree, next) << step;
    // The block itself holds the model's plans in its order, and no walk
    // found its links broken.
    if (step % 1000 == 999) {
      std::vector<i32> words, want;
      ASSERT_TRUE(ScheduledOrder(&words)) << step;
      for (const auto& [start, w] : scheduled) want.push_back(w);
      ASSERT_EQ(words, want) << step;
      ASSERT_TRUE(FindLog("TuKz Tree").empty()) << step << All();
    }
  }
}

// The add pair shares one exclusive open when the dispatch would call the
// two add cells and nothing else; the same random adds (every queue, committed
// or not, periodic with and without a running plan) and takes must leave the
// same bytes behind as the pair dispatched cell by cell, which the test forces
// by putting wrappers of the same two cells into the table. The clock raises
// the tick on every read, so an end that did not stamp the block again would
// leave the begin's stamps.
f64 TickingNow() {
  __atomic_add_fetch(&SyKi_l.Tick, 1, __ATOMIC_RELAXED);
  return gNow;
}
u64 BeginByCell(HriKx_v* ctx) { return JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Ya(ctx); }
u64 EndByCell(HriKx_v* ctx) { return JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Yi(ctx); }

struct Digest {
  u64 h = 1469598103934665603ull;
  void Add(const void* p, size_t n) {
    for (size_t k = 0; k < n; ++k) h = (h ^ ((const u8*)p)[k]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) { Add(&v, sizeof v); }
};

class PairedAdds : public Queues {
 protected:
  // One step's state: the three queue blocks (counts, heads, stamps and, with
  // bytes, every element byte), the stack's references and counters, the queue cursors'
  // slot and position, the status and the fatal reports.
  u64 State(bool bytes) {
    Digest d;
    for (u32 id : {SYKWI_PRIORITY, SYKWI_SCHEDULED, SYKWI_IDLE}) {
      const KuTi* b = &Hrx2_Tz__Jx_p(1, TxVx_Index(id))->JxKz_KuTi;
      d.Add(b->Fo), d.Add(b->Most), d.Add(b->IndexHead), d.Add(b->TiHo);
      if (!b->Data) continue;
      d.Add(KuTi_Header(b)->LastUse), d.Add(KuTi_Header(b)->LastTouch);
      if (bytes) d.Add(b->Data, (size_t)b->Most * b->ElementSize);
    }
    const JzNz__Ti_t* f = B->TopicFrame;
    d.Add(f->NextFree), d.Add(f->CurrentSlot), d.Add(f->Dispatch), d.Add(B->Status);
    for (u32 n = 0; n < f->NextFree + 2u; ++n) {
      const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(B, n);
      d.Add(s->Kind), d.Add(s->Reference);
    }
    for (u32 q : {HRZ5_QUEUE_PRIORITY, HRZ5_QUEUE_SCHEDULED, HRZ5_QUEUE_IDLE}) {
      const auto* c = (const Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_p(B, q)->Data;
      d.Add(c->ElementSlot), d.Add(c->Current), d.Add(c->Flags);
    }
    d.Add(FatalRecords().size());
    return d.h;
  }
  static std::string WithoutRowStubLine(std::string log) {
    const std::string line = "guarded row without verb-row record";
    for (size_t at; (at = log.find(line)) != std::string::npos;) {
      const size_t begin = log.rfind('\n', at);
      const size_t end = log.find('\n', at);
      log.erase(begin == std::string::npos ? 0 : begin, end == std::string::npos ? std::string::npos : end - begin);
    }
    return log;
  }
  // Guarded dispatch with a verb-row record for row 2 whose first block
  // lets every queue column run (the store's own record has none).
  void Guarded() {
    SyKi_l.Flags |= 0x2;
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(B, YXTO_B3, 3, 2, 3);
    ASSERT_NE(r, nullptr);
    KuTi* first = TxKo_KuTi(r, 1);
    RowMemory.emplace_back(KUTI_HEADER_BYTES + 32 * 8, 0);
    first->Ta.ElementType = 1;
    first->ElementSize = 8;
    first->Most = first->Fo = first->HrxKuHi = 32;
    first->Data = RowMemory.back().data() + KUTI_HEADER_BYTES;
    Hrz_YxTo__Yi__My(B, YXTO_B3);
  }
  void Compare(bool guarded);
  std::deque<std::vector<u8>> RowMemory;
  void Run(u32 steps, std::vector<u64>* states, std::vector<u32>* results) {
    Launch.SinceStart = TickingNow;
    SyKi_l.Tick = 3;
    std::mt19937 rng(2815);
    i32 word = 0;
    for (u32 step = 0; step < steps; ++step) {
      const u32 op = rng() % 100;
      const u32 q = op % 3 == 0 ? HRZ5_QUEUE_PRIORITY : op % 3 == 1 ? HRZ5_QUEUE_SCHEDULED : HRZ5_QUEUE_IDLE;
      const KuTi* b = &Hrx2_Tz__Jx_p(1, TxVx_Index(SYKWI_SCHEDULED))->JxKz_KuTi;
      if (op < 45 && b->Fo < 300) {
        results->push_back(Hrz5_Ki__WzSz__Cha__wTi(B, q, 9, 1, 1, (i32)step, gNow + (rng() % 3000) * 1e-3, ++word));
      } else if (op < 48) {
        results->push_back(Hrz5_Ki__WzSz__Cha__wTi(B, q, 9, 1, 0, 0, 0.5, ++word));
      } else if (op < 55) {
        // Periodic: copies the running plan's bytes, or fails without one.
        results->push_back(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 1, 1, 0, -0.25, ++word));
        B->Status = 0;
      } else if (op < 60) {
        gNow += (rng() % 1000) * 1e-3;
      } else {
        B->RunningPlan = nullptr;
        results->push_back(Hrz3_By__THREAD_Work_y(B));
      }
      states->push_back(State(step % 16 == 0 || step + 1 == steps));
    }
  }
};

// Every add once through the one-open pair and once through the two cells
// dispatched apart (wrapped so that the pair is refused); in guarded dispatch
// the row's hold is taken once around both halves instead of once each.
void PairedAdds::Compare(bool guarded) {
  const u32 steps = getenv("ORVANTA_FULL_MODEL") ? 200000 : 10000;
  std::vector<u64> paired, dispatched;
  std::vector<u32> paired_results, dispatched_results;
  if (guarded) Guarded();
  Run(steps, &paired, &paired_results);
  // The guarded row's missing-record line is logged once per process.
  const std::string paired_log = WithoutRowStubLine(All());
  const u32 paired_tick = SyKi_l.Tick;
  TearDown();
  SetUp();
  ASSERT_FALSE(HasFatalFailure());
  if (guarded) Guarded();
  Cell(2, 15, BeginByCell);
  Cell(2, 16, EndByCell);
  Run(steps, &dispatched, &dispatched_results);
  ASSERT_EQ(paired_results, dispatched_results);
  for (u32 step = 0; step < steps; ++step) ASSERT_EQ(paired[step], dispatched[step]) << "first difference at " << step;
  EXPECT_EQ(paired_log, WithoutRowStubLine(All()));
  EXPECT_EQ(paired_tick, SyKi_l.Tick);
  EXPECT_NE(std::count(paired_results.begin(), paired_results.end(), HRZ5_NOT_ADDED), 0)
      << "no periodic add met an empty running slot";
}

TEST_F(PairedAdds, OneOpenLeavesWhatTheDispatchedPairLeaves) { Compare(false); }
TEST_F(PairedAdds, OneOpenUnderTheGuardedRowLeavesWhatTheGuardedPairLeaves) { Compare(true); }

// Two brains on real threads add to and take from the scheduled queue at
// once, each add paired under one open: no plan is lost or taken twice, and
// the block's tree holds exactly the plans not taken, in start order.
TEST_F(Queues, TwoBrainsAddAndTakeAtOnceThroughThePairedAdd) {
  constexpr u32 kPerBrain = 3000;
  HriKx_v* brains[2] = {MindBrain(2), B};
  std::vector<i32> taken[2];
  std::vector<f64> start(2 * kPerBrain + 1);
  auto work = [&](u32 t) {
    HriKx_v* b = brains[t];
    std::mt19937 rng(77 + t);
    for (u32 k = 0; k < kPerBrain; ++k) {
      const i32 word = (i32)(t * kPerBrain + k + 1);
      start[word] = 1.0 + (rng() % 100000) * 1e-5;
      if (Hrz5_Ki__WzSz__Cha__wTi(b, HRZ5_QUEUE_SCHEDULED, 9, 1, 1, 0, start[word], word) == HRZ5_NOT_ADDED)
        return;
      if (k % 3 == 2) continue;
      Hri1_Sz__HriKx__JzKo__ChyStz(b);
      b->WorkPlan->StartTime = 1e18;
      *(u16*)Hri1_Sz__JzSpy_p(b, HRZ5_QUEUE_SCHEDULED)->Data = 3;
      b->TopicFrame->CurrentSlot = HRZ5_QUEUE_SCHEDULED;
      Hrx5_Ji__JiWxTra__TxTi__Gru(b, 2, 20);
      const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(b, HRZ5_RUNNING_SLOT);
      if (b->TopicFrame->NextFree == HRZ5_RUNNING_SLOT + 1 && Hri1_Sz__JzSpy__Jy_wu(s) == HRZ5_PLAN_TYPE)
        taken[t].push_back(((const Hrz5_Ki__WzSz_t*)s->Data)->CallerWord1);
    }
  };
  std::thread other(work, 0);
  work(1);
  other.join();
  ASSERT_EQ(brains[0]->Status, 0) << All();
  ASSERT_EQ(B->Status, 0) << All();
  std::vector<i32> left;
  ASSERT_TRUE(ScheduledOrder(&left));
  std::vector<i32> all(left);
  for (const auto& t : taken) all.insert(all.end(), t.begin(), t.end());
  std::sort(all.begin(), all.end());
  std::vector<i32> want(2 * kPerBrain);
  for (u32 k = 0; k < want.size(); ++k) want[k] = (i32)(k + 1);
  EXPECT_EQ(all, want) << "plans lost or taken twice";
  EXPECT_EQ(left.size(), 2 * kPerBrain - taken[0].size() - taken[1].size());
  for (size_t k = 1; k < left.size(); ++k) ASSERT_LE(start[left[k - 1]], start[left[k]]) << k;
  EXPECT_TRUE(FindLog("TuKz Tree").empty()) << All();
}

}  // namespace
