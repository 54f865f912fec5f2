#include <gtest/gtest.h>

#include <vector>

#include "Hra1_Mz.h"
#include "LogRecorder.h"

namespace {

// A device's channel records as creation leaves them: summaries 0-3, then one
// channel per control, each with its index and the dead zone.
std::vector<MoBe> Device(u32 controls) {
  std::vector<MoBe> r(MOBE_SUMMARIES + controls);
  for (u32 i = 0; i < r.size(); ++i) {
    r[i] = MoBe{};
    r[i].Index = (i16)i;
    r[i].DeadZone = MOBE_DEAD_ZONE;
  }
  return r;
}

u32 Feed(std::vector<MoBe>& d, u32 control, f32 x, u32 limit = 400, i32 t = 60) {
  const f32 s[4] = {x, 0, 0, 0};
  return Hra1_Mz__MoBe__ChyYe(d.data(), control, limit, t, s);
}

TEST(Classifier, TwoTapsGiveTapPendingThenDoubleTap) {
  struct Step {
    f32 Sample;
    u32 Flags;
  };
  const Step steps[] = {{1e-6f, 0x43}, {1e-6f, 0x01}, {0.5e-6f, 0x9C}, {0.5e-6f, 0x08},
                        {1e-6f, 0x49}, {1e-6f, 0x09}, {0.5e-6f, 0xB0}};
  auto d = Device(1);
  for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(Feed(d, 0, steps[i].Sample), steps[i].Flags) << "step " << i;
}

// A hold of h ms is one press sample, then samples that add up to h, then a
// release: a tap exactly when limit/8 < h < limit.
TEST(Classifier, TapNeedsHoldStrictlyInsideTheLimits) {
  struct Case {
    u32 Hold;
    bool Tap;
  };
  for (const Case c : {Case{60, true}, Case{399, true}, Case{50, false}, Case{400, false}, Case{51, true}}) {
    auto d = Device(1);
    Feed(d, 0, 1.0f);
    Feed(d, 0, 1.0f, 400, (i32)c.Hold);
    const u32 f = Feed(d, 0, 0.0f);
    EXPECT_EQ((f & MOBE_TAP) != 0, c.Tap) << c.Hold;
    EXPECT_EQ((f & MOBE_TAP_PENDING) != 0, c.Tap) << c.Hold;
    EXPECT_TRUE(f & MOBE_RELEASE);
    EXPECT_EQ(d[4].HoldMs, 0u);
  }
}

TEST(Classifier, OwnerBitsSurviveAndLimitZeroClearsTheClassByte) {
  auto d = Device(2);
  d[5].Flags = 0xABCD0000u;
  const f32 xs[] = {1.0f, 1.0f, 0.0f, 0.0f, 2.0f};
  for (f32 x : xs) EXPECT_EQ(Feed(d, 1, x) & 0xFFFFFF00u, 0xABCD0000u);
  Feed(d, 1, 3.0f);
  EXPECT_EQ(Feed(d, 1, 3.0f, 0), 0xABCD0000u);
  EXPECT_EQ(d[5].HoldMs, 0u);
  // The change is still taken with limit 0.
  EXPECT_EQ(d[5].Sample[0], 3.0f);
}

TEST(Classifier, ExactThresholdIsActiveOnEitherSide) {
  for (f32 x : {1e-6f, -1e-6f}) {
    auto d = Device(1);
    EXPECT_EQ(Feed(d, 0, x) & MOBE_ACTIVE, MOBE_ACTIVE) << x;
  }
  auto d = Device(1);
  EXPECT_EQ(Feed(d, 0, 0.99e-6f), MOBE_IDLE);
}

// Summaries: sums of active samples and their time, the strongest sample; the
// peak change is replaced only when its stored change is the larger one, so a
// zero record keeps its zeroes.
TEST(Classifier, SummariesFollowActiveSamples) {
  auto d = Device(2);
  Feed(d, 0, 0.5f, 400, 10);
  Feed(d, 1, 2.0f, 400, 20);
  Feed(d, 0, 0.0f, 400, 30);  // inactive: not summed
  EXPECT_EQ(d[1].HoldMs, 30u);
  EXPECT_FLOAT_EQ(d[1].Sample[0], 2.5f);
  EXPECT_EQ(d[2].Index, 5);
  EXPECT_FLOAT_EQ(d[2].Sample[0], 2.0f);
  EXPECT_EQ(d[3].Index, 3);
  EXPECT_FLOAT_EQ(d[3].Change[0], 0.0f);
  EXPECT_EQ(d[4].Count, 1u);
}

}  // namespace
