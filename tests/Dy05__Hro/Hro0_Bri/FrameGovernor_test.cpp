#include <gtest/gtest.h>

#include <math.h>
#include <random>

#include "Hro0_Bri.h"

namespace {

HroVu__SzTy_Kwe__Config Config(u16 quality, u8 gain, u8 band) {
  HroVu__SzTy_Kwe__Config c{};
  c.Quality = quality;
  c.Gain = gain;
  c.Band = band;
  return c;
}

TEST(FrameGovernor, Refresh) {
  const struct {
    f32 Rate;
    u16 Quality;
    i32 Effective;
    u16 Target, Shortest;
  } cases[] = {
      {60, 65535, 60, 1666, 1659},
      {60, 0, 24, 4166, 1659},
      {144, 65535, 144, 694, 693},
      {24, 65535, 24, 4166, 4123},
      // Below 24, and NaN, count as 24.
      {0, 65535, 24, 4166, 4123},
      {-5, 30000, 24, 4166, 4123},
      {NAN, 65535, 24, 4166, 4123},
  };
  for (const auto& c : cases) {
    HroVu__SzTy_Kwe__State s{};
    for (u8& r : s.Reserved) r = 0xFF;
    HroVu__SzTy_Kwe__Config config = Config(c.Quality, 51, 102);
    EXPECT_EQ(HroVu__SzTy_Kwe__Refresh(&s, &config, c.Rate), c.Effective) << c.Rate;
    EXPECT_EQ(config.Rate, c.Effective) << c.Rate;
    EXPECT_EQ(s.Target, c.Target) << c.Rate;
    EXPECT_EQ(s.Shortest, c.Shortest) << c.Rate;
    EXPECT_EQ(s.Longest, 4166) << c.Rate;
    EXPECT_EQ(s.Gain, 51);
    EXPECT_EQ(s.Band, 102);
    for (u8 r : s.Reserved) EXPECT_EQ(r, 0);
  }
}

// A state reconfigured for 60 frames a second with band 102 (0.1 of the
// target): m = 166, the band is [1583, 1832].
HroVu__SzTy_Kwe__State Sixty(u8 gain) {
  HroVu__SzTy_Kwe__State s{};
  HroVu__SzTy_Kwe__Config config = Config(65535, gain, 102);
  HroVu__SzTy_Kwe__Refresh(&s, &config, 60);
  s.Level = s.PreviousLevel = s.EarlierLevel = 32768;
  s.Smoothed = 1666;
  return s;
}

TEST(FrameGovernor, BandEdges) {
  const struct {
    u32 Time;
    bool InBand;
  } cases[] = {{1582, false}, {1583, true}, {1832, true}, {1833, false}};
  for (const auto& c : cases) {
    HroVu__SzTy_Kwe__State s = Sixty(255);
    s.Smoothed = (u16)c.Time;  // so that the smoothed time is the measured one
    HroVu__SzTy_Kwe__Upd(&s, c.Time);
    EXPECT_EQ(s.Smoothed, c.Time);
    EXPECT_EQ(s.InBandCount, c.InBand ? 1 : 0) << c.Time;
    EXPECT_EQ(s.OutOfBandCount, c.InBand ? 0 : 1) << c.Time;
  }
}

TEST(FrameGovernor, SmoothedTimeClamps) {
  HroVu__SzTy_Kwe__State s = Sixty(255);
  s.Smoothed = 0;
  HroVu__SzTy_Kwe__Upd(&s, 0);
  EXPECT_EQ(s.Smoothed, 1659 / 3);
  s = Sixty(255);
  s.Smoothed = 20000;
  HroVu__SzTy_Kwe__Upd(&s, 1000000);
  EXPECT_EQ(s.Smoothed, 3 * 4166);
  s = Sixty(255);  // a quarter of the way from 1666 to 2666
  HroVu__SzTy_Kwe__Upd(&s, 2666);
  EXPECT_EQ(s.Smoothed, 1916);
}

TEST(FrameGovernor, SlowFramesLowerAndFastFramesRaiseTheLevel) {
  HroVu__SzTy_Kwe__State s = Sixty(255);
  s.Smoothed = 2000;
  // Slow: s = 2000 > hi 1832; out-of-band count 1: A = (1/30)/3; the level
  // did not fall last step and not the step before: G = 0.5 A.
  HroVu__SzTy_Kwe__Upd(&s, 2000);
  const f64 w = 1.0 / (4166 - 1659 + 1);
  const f64 A = (1.0 / 30) / 3;
  EXPECT_EQ(s.Level, (u16)((32768 / 65535.0 - (2000 - 1832) * w * 0.5 * A) * 65535));
  EXPECT_EQ(s.PreviousLevel, 32768);
  EXPECT_EQ(s.EarlierLevel, 32768);
  const u16 fallen = s.Level;
  // Falling again: G = B = count x A / 2 with count 2.
  HroVu__SzTy_Kwe__Upd(&s, 2000);
  const f64 A2 = (1.0 / 30) / 4;
  EXPECT_EQ(s.Level, (u16)((fallen / 65535.0 - (2000 - 1832) * w * (2 * A2 / 2)) * 65535));
  // Fast frames raise it.
  HroVu__SzTy_Kwe__State f = Sixty(255);
  f.Smoothed = 1000;
  HroVu__SzTy_Kwe__Upd(&f, 1000);
  EXPECT_GT(f.Level, 32768);
}

TEST(FrameGovernor, InBandGainShrinksToATwelfth) {
  HroVu__SzTy_Kwe__State s = Sixty(255);
  for (int i = 0; i < 15; ++i) HroVu__SzTy_Kwe__Upd(&s, 1666);
  EXPECT_EQ(s.InBandCount, 10);
  EXPECT_EQ(s.InBandLevel, s.Level);
  // In band the band collapses to the target: 1600 is below it. The level
  // did not rise last step: G = 0.5 x (1/30)/12.
  const u16 before = s.Level;
  s.Smoothed = 1600;
  HroVu__SzTy_Kwe__Upd(&s, 1600);
  const f64 w = 1.0 / (4166 - 1659 + 1);
  EXPECT_EQ(s.Level, (u16)((before / 65535.0 + (1666 - 1600) * w * 0.5 * (1.0 / 30) / 12) * 65535));
  EXPECT_EQ(s.InBandCount, 10);
}

TEST(FrameGovernor, RandomStepsKeepTheLevelInRange) {
  std::mt19937 rng(11);
  const int steps = getenv("ORVANTA_LONG_TESTS") ? 1000000 : 10000;
  HroVu__SzTy_Kwe__State s{};
  HroVu__SzTy_Kwe__Config config = Config(65535, 255, 255);
  HroVu__SzTy_Kwe__Refresh(&s, &config, 60);
  s.Level = 65535;
  for (int i = 0; i < steps; ++i) {
    if (i % 500 == 0) {
      config = Config((u16)rng(), (u8)rng(), (u8)rng());
      HroVu__SzTy_Kwe__Refresh(&s, &config, (f32)(rng() % 300));
    }
    HroVu__SzTy_Kwe__Upd(&s, rng() % 3 == 0 ? rng() : rng() % 20000);
    ASSERT_GE(s.Level, 1) << i;
    ASSERT_LE(s.Smoothed, 3 * 4166) << i;
    ASSERT_GE(s.Target, s.Shortest) << i;
    ASSERT_LE(s.Target, s.Longest) << i;
  }
}

TEST(FloatEnvironment, FlushesDenormalsUntilRestored) {
  volatile f32 tiny = 1e-40f, one = 1.0f;
  ASSERT_NE(tiny * one, 0.0f);
  fenv_t saved;
  EXPECT_EQ(Hro__FlushDenormals__As_Zero(&saved), 0);
  EXPECT_EQ(tiny * one, 0.0f);
  volatile f32 small = 1e-30f;
  EXPECT_EQ(small * small * 1e10f * 0.0f + small * 1e-10f, 0.0f);  // a denormal result flushes
  EXPECT_EQ(Hro__FlushDenormals__Restore(&saved), 0);
  EXPECT_NE(tiny * one, 0.0f);
}

}  // namespace
