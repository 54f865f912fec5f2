// The page's periodic refresh on the real scheduled queue (package 1's table
// behind the real cursor, add and take cells): taken when due, it re-queues
// itself with the period stored in element 0 of the preference record, one
// period after its own start, or one period from now when it fell behind.
#include <gtest/gtest.h>

#include <string.h>

#include <limits>
#include <vector>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz3_By.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"

namespace orvanta_test {
namespace {

f64 gNow = 0;
f64 Now() { return gNow; }

struct Taken {
  f64 Start;
  u32 Row, Column;
};
std::vector<Taken> gTaken;
bool gStackKept = true;

// The real refresh cell, noting the plan it runs as.
u64 Refresh(HriKx_v* ctx) {
  const Hrz5_Ki__WzSz_t* plan = ctx->RunningPlan;
  gTaken.push_back({plan->StartTime, plan->Row, plan->Column});
  const u16 next = ctx->TopicFrame->NextFree, current = ctx->TopicFrame->CurrentSlot;
  const u64 r = JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__SmzYe(ctx);
  // The refresh leaves the working stack as it found it.
  gStackKept = gStackKept && ctx->TopicFrame->NextFree == next && ctx->TopicFrame->CurrentSlot == current;
  return r;
}

class PageRefresh : public RuntimeStore {
 protected:
  static constexpr u32 kPreferences = 0x8D;  // study box 0x8D
  void SetUp() override {
    RuntimeStore::SetUp();
    if (HasFatalFailure()) return;
    Launch.SinceStart = Now;
    gNow = 1.0;
    gTaken.clear();
    gStackKept = true;
    StoreQueueTables();
    if (HasFatalFailure()) return;
    Cell(5, 6, Refresh);
    B = MindBrain(3);
    ASSERT_EQ(B->Status, 0) << All();
  }
  // Element 0 of the preference record leads with the refresh period.
  void StorePeriod(f32 period) {
    JxKo__Ti_t* prefs = MakeCollection(TXKU_STUDY, kPreferences, 143, 64, 1, 0);
    ASSERT_NE(prefs, nullptr);
    memset(prefs->JxKz_KuTi.Data, 0, 64);
    memcpy(prefs->JxKz_KuTi.Data, &period, 4);
  }
  // The first refresh, due at `start`.
  void Schedule(f64 start) {
    ASSERT_NE(Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 5, 6, 1, 0, start, 1), HRZ5_NOT_ADDED) << All();
  }
  // Takes work at `now`: 1 when a plan ran.
  u32 TakeAt(f64 now) {
    gNow = now;
    return Hrz3_By__THREAD_Work_y(B);
  }
  HriKx_v* B = nullptr;
};

TEST_F(PageRefresh, RequeuesItselfWithTheStoredPeriod) {
  StorePeriod(4.0f);
  Schedule(2.0);
  EXPECT_EQ(TakeAt(1.5), 0u);
  ASSERT_EQ(TakeAt(2.0), 1u) << All();
  // Taken on time: the next one is due one period after this one's start.
  EXPECT_EQ(TakeAt(5.99), 0u);
  ASSERT_EQ(TakeAt(6.0), 1u) << All();
  // Taken late (the one due at 10): due one period from now, not in a burst.
  ASSERT_EQ(TakeAt(100.0), 1u) << All();
  EXPECT_EQ(TakeAt(100.0), 0u);
  EXPECT_EQ(TakeAt(103.99), 0u);
  ASSERT_EQ(TakeAt(104.0), 1u) << All();
  ASSERT_EQ(gTaken.size(), 4u);
  const f64 starts[4] = {2.0, 6.0, 10.0, 104.0};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(gTaken[k].Start, starts[k]) << k;
    EXPECT_EQ(gTaken[k].Row, 5u) << k;
    EXPECT_EQ(gTaken[k].Column, 6u) << k;
  }
  EXPECT_EQ(B->Status, 0);
  EXPECT_TRUE(gStackKept);
}

// A period of 0 (minus zero is a start of now) would have the refresh run
// without pause, a NaN one give it a start no clock meets, an infinite one
// never repeat it: each repeats at the pulse period, said once in the log.
TEST_F(PageRefresh, AnUnusablePeriodRepeatsAtThePulsePeriod) {
  const f32 periods[] = {0.0f, -0.0f, -2.0f, std::numeric_limits<f32>::quiet_NaN(),
                         std::numeric_limits<f32>::infinity()};
  StorePeriod(0.0f);
  KuTi* prefs = &Collection(TXKU_STUDY, kPreferences)->JxKz_KuTi;
  const u32 most = prefs->Most;
  f64 start = 2.0;
  for (f32 period : periods) {
    SCOPED_TRACE(period);
    prefs->Most = most;
    memcpy(prefs->Data, &period, 4);
    gTaken.clear();
    const size_t said = Find("WzSz Period Unusable : JiWx_x5_x6 ").size();
    gNow = start - 1.0;
    Schedule(start);
    ASSERT_EQ(TakeAt(start), 1u) << All();
    EXPECT_EQ(TakeAt(start), 0u) << "due again at once";
    ASSERT_EQ(TakeAt(start + HRZ5_PULSE_PERIOD), 1u) << All();
    ASSERT_EQ(gTaken.size(), 2u);
    EXPECT_EQ(gTaken[1].Start, start + HRZ5_PULSE_PERIOD);
    EXPECT_EQ(gTaken[1].Column, 6u);
    EXPECT_EQ(Find("WzSz Period Unusable : JiWx_x5_x6 ").size(), said + 1) << All();
    EXPECT_EQ(B->Status, 0);
    EXPECT_TRUE(gStackKept);
    // Without element 0 the last one queued runs once more and ends it.
    prefs->Most = 0;
    ASSERT_EQ(TakeAt(start + 1.0), 1u);
    EXPECT_EQ(TakeAt(start + 2.0), 0u);
    start += 10.0;
  }
}

TEST_F(PageRefresh, NoPeriodNoRepeat) {
  for (bool record : {false, true}) {
    SCOPED_TRACE(record ? "record without element 0" : "no preference record");
    gTaken.clear();
    gNow = 1.0;
    if (record) {
      StorePeriod(4.0f);
      Collection(TXKU_STUDY, kPreferences)->JxKz_KuTi.Fo = 0;
      Collection(TXKU_STUDY, kPreferences)->JxKz_KuTi.Most = 0;
    }
    Schedule(2.0);
    ASSERT_EQ(TakeAt(2.0), 1u) << All();
    EXPECT_EQ(TakeAt(1e9), 0u);
    EXPECT_EQ(gTaken.size(), 1u);
    EXPECT_EQ(B->Status, 0);
    EXPECT_TRUE(gStackKept);
  }
}

}  // namespace
}  // namespace orvanta_test
