// The binding pass over a store: the active device list, its profile
// entries, their binding groups, a device's channels, targets and stored plans
// whose cells record each run.
#include <gtest/gtest.h>

#include "InputStore.h"

namespace orvanta_test {
namespace {

constexpr u32 Source(u32 s) { return s; }
constexpr u32 SetMode(u32 m) { return m << 6; }
constexpr u32 InMode(u32 m) { return m << 8; }
constexpr u32 OnPositive(u32 target, u32 plan) { return 1u << 14 | target << 15 | plan << 20; }
constexpr u32 OnNegative(u32 target, u32 plan) { return 1u << 23 | target << 24 | plan << 29; }
constexpr u32 kPress = 1, kChange = 3, kTap = 5;
constexpr u32 kKey = MOBE_SUMMARIES + 0, kAxis = MOBE_SUMMARIES + 1;

class BindingPass : public InputStore {
 protected:
  void SetUp() override {
    InputStore::SetUp();
    if (HasFatalFailure()) return;
    // Target 0 slot 0 -> column 8, target 1 slot 2 -> column 9,
    // target 2 slot 5 -> column 10.
    Plan(0, 0, 0, kPlanColumn);
    Plan(1, 2, 1, kPlanColumn + 1);
    Plan(2, 5, 2, kPlanColumn + 2);
    Channel(kKey)->Flags = MOBE_ACTIVE | MOBE_PRESS;
    Channel(kAxis)->Flags = MOBE_ACTIVE | MOBE_MOVING;
    Channel(kAxis)->Change[0] = -0.5f;
    Activate();
  }
};

TEST_F(BindingPass, AFixtureBindingRunsItsPlanOnce) {
  Profile(Bindings({{Binding(Source(kPress) | OnPositive(0, 0), kKey)}}));
  Pass();
  EXPECT_EQ(Ctx->Status, 0) << All();
  EXPECT_EQ(Runs, (std::vector<u32>{kPlanColumn}));
}

// A negative value acts only through bit 23 and takes its target from bits
// 24-28 and its plan slot from bits 29-31; the positive fields are not read.
TEST_F(BindingPass, ANegativeValueUsesItsOwnSlots) {
  const struct {
    const char* What;
    u32 Word;
    std::vector<u32> Runs;
  } cases[] = {
      {"negative slots", Source(kChange) | OnPositive(0, 0) | OnNegative(1, 2), {kPlanColumn + 1}},
      {"positive only", Source(kChange) | OnPositive(0, 0), {}},
      {"other negative slots", Source(kChange) | OnNegative(2, 5), {kPlanColumn + 2}},
  };
  for (const auto& c : cases) {
    ClearProfiles();
    Profile(Bindings({{Binding(c.Word, kAxis)}}));
    Pass();
    EXPECT_EQ(Ctx->Status, 0) << c.What;
    EXPECT_EQ(Runs, c.Runs) << c.What;
  }
}

// The mode set by one device's bindings holds for its later bindings but not
// for the next device's.
TEST_F(BindingPass, ModeResetsPerDevice) {
  const MoSz__Intent_t to_mode_1 = Binding(Source(kPress) | SetMode(1), kKey);
  const MoSz__Intent_t in_mode_0 = Binding(Source(kPress) | InMode(0) | OnPositive(0, 0), kKey);
  const MoSz__Intent_t in_mode_1 = Binding(Source(kTap) | InMode(1) | OnPositive(1, 2), kKey);
  Channel(kKey)->Flags |= MOBE_TAP;
  Profile(Bindings({{to_mode_1, in_mode_0, in_mode_1}}));
  Profile(Bindings({{in_mode_0}, {in_mode_1}}));
  Pass();
  EXPECT_EQ(Ctx->Status, 0) << All();
  EXPECT_EQ(Runs, (std::vector<u32>{kPlanColumn + 1, kPlanColumn}));
}

// A stored plan naming an empty cell skips its binding with status 24; the
// bindings after it still run.
TEST_F(BindingPass, APlanOnAnEmptyCellIsSkipped) {
  Plan(3, 0, 3, 15);
  const MoSz__Intent_t bad = Binding(Source(kPress) | OnPositive(3, 0), kKey);
  Profile(Bindings({{bad, Binding(Source(kPress) | OnPositive(0, 0), kKey)}}));
  Pass();
  EXPECT_EQ(Ctx->Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(Runs, (std::vector<u32>{kPlanColumn}));
  EXPECT_TRUE(FatalRecords().empty());
}

// Bindings that are unbound, name a channel the device lacks, or a channel
// collection of another type do nothing.
TEST_F(BindingPass, UnusableChannelsAreSkipped) {
  MoSz__Intent_t unbound = Binding(Source(kPress) | OnPositive(0, 0), kKey);
  unbound.ChannelRef[1] = 0;
  MoSz__Intent_t past = Binding(Source(kPress) | OnPositive(0, 0), MOBE_SUMMARIES + 8);
  MoSz__Intent_t other = Binding(Source(kPress) | OnPositive(0, 0), 0);
  other.ChannelRef[1] = Id(kTargets);
  Profile(Bindings({{unbound, past, other}}));
  Pass();
  EXPECT_EQ(Ctx->Status, 0) << All();
  EXPECT_TRUE(Runs.empty());
}

TEST_F(BindingPass, NoActiveListRunsNothing) {
  Profile(Bindings({{Binding(Source(kPress) | OnPositive(0, 0), kKey)}}));
  memset(Item(kPreferences, 0) + 40, 0, 8);
  Pass();
  EXPECT_EQ(Ctx->Status, 0);
  EXPECT_TRUE(Runs.empty());
}

}  // namespace
}  // namespace orvanta_test
