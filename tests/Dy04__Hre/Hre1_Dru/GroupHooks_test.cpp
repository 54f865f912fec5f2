#include <gtest/gtest.h>

#include "Hre1_Dru.h"
#include "DurationText.h"
#include "Hrx5_Ji.h"
#include "LogRecorder.h"

#include <time.h>

#include <string>

using namespace orvanta_test;

namespace {

// Operations (5,9) to (5,12) replaced by handlers that log their cell and
// answer a value of their own; the real cells come back afterwards.
class GroupHooks : public RecordingEnv {
 protected:
  JiWx__Handler Saved[4] = {};
  void Record() {
    Saved[0] = Hrx5_Ji__VerbTable__Set(5, 9, [](HriKx_v* ctx) -> u64 { return Ran(ctx, 9); });
    Saved[1] = Hrx5_Ji__VerbTable__Set(5, 10, [](HriKx_v* ctx) -> u64 {
      timespec pause{0, 30 * 1000 * 1000};
      nanosleep(&pause, nullptr);
      return Ran(ctx, 10);
    });
    Saved[2] = Hrx5_Ji__VerbTable__Set(5, 11, [](HriKx_v* ctx) -> u64 { return Ran(ctx, 11); });
    Saved[3] = Hrx5_Ji__VerbTable__Set(5, 12, [](HriKx_v* ctx) -> u64 { return Ran(ctx, 12); });
  }
  void TearDown() override {
    for (u32 i = 0; i < 4; i++)
      if (Saved[i]) Hrx5_Ji__VerbTable__Set(5, 9 + i, Saved[i]);
    RecordingEnv::TearDown();
  }
  static u64 Ran(HriKx_v* ctx, u32 column) {
    ORV_LOG(ctx, 41, "operation 5,%u", column);
    return 0x5000 + column;
  }
  // Index of the first record containing part with the code, or -1.
  int At(const std::string& part, u32 code) {
    auto lines = LogLines();
    for (size_t i = 0; i < lines.size(); i++)
      if (lines[i].first == code && lines[i].second.find(part) != std::string::npos) return (int)i;
    return -1;
  }
};

TEST_F(GroupHooks, StartRunsReportThenOperationThenTimes) {
  Record();
  Hre__SyBri__Ya(nullptr);
  int report = At("Languages Supported:", 266);
  int operation = At("operation 5,9", 41);
  int duration = At("Zeruravar Startup Duration: ", 298);
  int service = At("LAUNCH_SERV: Zeruravar Startup", 302);
  ASSERT_GE(report, 0) << All();
  EXPECT_LT(report, operation) << All();
  EXPECT_LT(operation, duration) << All();
  EXPECT_LT(duration, service) << All();
  EXPECT_EQ(At("operation 5,10", 41), -1);
}

// The shutdown line gives the time the operation took, not the time since start.
TEST_F(GroupHooks, StopRunsItsOperationAndTimesIt) {
  Record();
  Hre__SyBri__Yi(nullptr);
  EXPECT_EQ(At("Languages Supported:", 266), -1) << "the report belongs to the start only";
  ASSERT_GE(At("operation 5,10", 41), 0) << All();
  auto found = Find("Zeruravar Shutdown Duration: ", 298);
  ASSERT_EQ(found.size(), 1u) << All();
  // At least the 30 ms the operation slept; a loaded machine may make it seconds.
  EXPECT_GE(DurationAfter(found[0].Text, "Zeruravar Shutdown Duration:"), 0.030) << found[0].Text;
}

TEST_F(GroupHooks, PauseAndResumeAnswerTheirOperations) {
  Record();
  EXPECT_EQ(Hre__SyBri__YoMo(nullptr), 0x500Bu);
  EXPECT_EQ(Hre__SyBri__YoMu(nullptr), 0x500Cu);
  EXPECT_GE(At("operation 5,11", 41), 0);
  EXPECT_GE(At("operation 5,12", 41), 0);
}

// With the system's own table the four cells are the term stores' own: the
// start stops after store 0's placeholder open, the stop closes all five.
TEST_F(GroupHooks, RealCellsAreTheTermStores) {
  EXPECT_EQ(Hre__SyBri__YoMo(nullptr), 0u);
  EXPECT_EQ(Hre__SyBri__YoMu(nullptr), 0u);
  Hre__SyBri__Ya(nullptr);
  EXPECT_EQ(Find("Fn STUB_ONLY = Hre6_Ni__BryFy__Je_Ya_y").size(), 1u) << All();
  Hre__SyBri__Yi(nullptr);
  EXPECT_EQ(Find("Fn STUB_ONLY = Hre6_Ni__BryFy__Je_Yi").size(), 5u) << All();
  EXPECT_TRUE(Find("Hre4_Dx__TermStores__").empty()) << All();
}

}  // namespace
