// The three work queues as the store keeps them (package 1's priority,
// scheduled and idle tables with their catalogue layouts) behind the real
// cursor, add and take cells, against a model: a std::deque per FIFO queue
// and a std::multimap by start time for the scheduled one. A worker takes
// priority work first, then scheduled work that is due, then idle work.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <deque>
#include <map>
#include <random>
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

}  // namespace
