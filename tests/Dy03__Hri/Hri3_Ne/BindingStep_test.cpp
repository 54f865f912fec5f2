/*
 * Hands single binding words and hand-built channels straight to Hri3_Ne__Binding__Decide, with no
 * store behind them. The field helpers pack a word, the call returns skip, state or act, and the
 * step passed in carries the scale, mode, slots, value and curve time out. Table cases start from
 * a fresh step; the mode test keeps one step across its calls, because a mode set by one word must
 * reach the next.
 */
#include <gtest/gtest.h>

#include "Hri3_Ne.h"

namespace {

// Binding words from their fields.
constexpr u32 Source(u32 s) { return s; }
constexpr u32 Modifier(u32 m) { return m << 3; }
constexpr u32 SetMode(u32 m) { return m << 6; }
constexpr u32 InMode(u32 m) { return m << 8; }
constexpr u32 Component(u32 c) { return c << 12; }
// Nothing is masked here: a target above 31 would spill into the plan bits. OnPositive(3, 1) is
// 0x4000 | 0x18000 | 0x100000 = 0x11C000.
constexpr u32 OnPositive(u32 target, u32 plan) { return 1u << 14 | target << 15 | plan << 20; }
constexpr u32 OnNegative(u32 target, u32 plan) { return 1u << 23 | target << 24 | plan << 29; }

// Only component 1 is filled, so a word that reads the sample or change needs Component(1);
// component 0 would read zero.
MoBe Channel(u32 flags, f32 sample, f32 change = 0, u32 hold = 120) {
  MoBe c{};
  c.Flags = flags;
  c.Sample[1] = sample;
  c.Change[1] = change;
  c.HoldMs = hold;
  return c;
}

TEST(BindingStep, ModifiersChangeTheScaleOnlyForAValue) {
  // The operand is value times factor: multiply gives 2 * (0.5 * 3) = 3, divide gives 2 / (0.5 *
  // 4) = 1, and a zero divisor yields scale 0. 1e-7 lies under 2^-23, about 1.19e-7, so it counts
  // as no value.
  struct Case {
    const char* What;
    u32 Word;
    f32 Sample, Factor, Scale;  // scale after, starting from 2
    u32 Result;
  } cases[] = {
      {"zero value: nothing", Source(2) | Component(1) | Modifier(1), 0.0f, 1.0f, 2.0f, HRI3_BINDING_SKIP},
      {"within 2^-23: nothing", Source(2) | Component(1) | Modifier(2), 1e-7f, 1.0f, 2.0f, HRI3_BINDING_SKIP},
      {"negate", Source(2) | Component(1) | Modifier(1), 0.5f, 1.0f, -2.0f, HRI3_BINDING_STATE},
      {"multiply", Source(2) | Component(1) | Modifier(2), 0.5f, 3.0f, 3.0f, HRI3_BINDING_STATE},
      {"divide", Source(2) | Component(1) | Modifier(3), 0.5f, 4.0f, 1.0f, HRI3_BINDING_STATE},
      {"divide by v*f = 0", Source(2) | Component(1) | Modifier(3), 0.5f, 0.0f, 0.0f, HRI3_BINDING_STATE},
  };
  for (const Case& c : cases) {
    const MoBe ch = Channel(0, c.Sample);
    Hri3_Ne__BindingStep s{2.0f, 0, 0, 0, 0, 0};
    EXPECT_EQ(Hri3_Ne__Binding__Decide(&ch, c.Word, c.Factor, &s), c.Result) << c.What;
    EXPECT_FLOAT_EQ(s.Scale, c.Scale) << c.What;
  }
}

TEST(BindingStep, ModeSetterThenActionsOfThatModeOnly) {
  const MoBe ch = Channel(MOBE_PRESS, 0);
  // Shared by the three calls below, whose order matters: the first leaves mode 2 here, which
  // rejects the mode 0 word and admits the mode 2 word.
  Hri3_Ne__BindingStep s{1.0f, 0, 0, 0, 0, 0};
  EXPECT_EQ(Hri3_Ne__Binding__Decide(&ch, Source(1) | SetMode(2), 1, &s), HRI3_BINDING_STATE);
  EXPECT_EQ(s.Mode, 2u);
  EXPECT_EQ(Hri3_Ne__Binding__Decide(&ch, Source(1) | InMode(0) | OnPositive(3, 1), 1, &s), HRI3_BINDING_SKIP);
  EXPECT_EQ(Hri3_Ne__Binding__Decide(&ch, Source(1) | InMode(2) | OnPositive(3, 1), 1, &s), HRI3_BINDING_ACT);
  EXPECT_EQ(s.Target, 3u);
  EXPECT_EQ(s.Plan, 1u);
}

// A negative value acts only with bit 23 and takes the second pair of slots.
TEST(BindingStep, SignPicksTheSlots) {
  struct Case {
    f32 Sample;
    u32 Word;
    u32 Result, Target, Plan;
  } cases[] = {
      {0.5f, OnPositive(4, 2) | OnNegative(17, 6), HRI3_BINDING_ACT, 4, 2},
      {-0.5f, OnPositive(4, 2) | OnNegative(17, 6), HRI3_BINDING_ACT, 17, 6},
      {-0.5f, OnPositive(4, 2), HRI3_BINDING_SKIP, 0, 0},
      {0.5f, OnNegative(17, 6), HRI3_BINDING_SKIP, 0, 0},
      {-0.5f, OnNegative(31, 7), HRI3_BINDING_ACT, 31, 7},
  };
  for (const Case& c : cases) {
    const MoBe ch = Channel(0, c.Sample);
    // Slots start at 0, so the skip rows also show that a rejected word leaves target and plan
    // unwritten.
    Hri3_Ne__BindingStep s{1.0f, 0, 0, 0, 0, 0};
    EXPECT_EQ(Hri3_Ne__Binding__Decide(&ch, Source(2) | Component(1) | c.Word, 1, &s), c.Result) << c.Sample;
    EXPECT_EQ(s.Target, c.Target);
    EXPECT_EQ(s.Plan, c.Plan);
  }
}

// Press, tap and double tap read the curve at 0xFFFFFFFF; the others at the
// channel's hold time.
TEST(BindingStep, SourcesAndCurveTime) {
  // With all five flags set, the flag sources read 1, while the distinct sample and change values
  // show which field sources 2 and 3 read.
  const MoBe ch = Channel(MOBE_IDLE | MOBE_PRESS | MOBE_RELEASE | MOBE_TAP | MOBE_DOUBLE_TAP, 0.25f, -0.75f, 120);
  struct Case {
    u32 Source;
    f32 Value;
    u32 Time;
  } cases[] = {{0, 1, 120},     {1, 1, 0xFFFFFFFF}, {2, 0.25f, 120},      {3, -0.75f, 120},
               {4, 1, 120},     {5, 1, 0xFFFFFFFF}, {6, 1, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    Hri3_Ne__BindingStep s{1.0f, 0, 0, 0, 0, 0};
    // Both directions are enabled because source 3 yields -0.75, which the positive action alone
    // would not accept.
    Hri3_Ne__Binding__Decide(&ch, Source(c.Source) | Component(1) | OnPositive(0, 0) | OnNegative(0, 0), 1, &s);
    EXPECT_FLOAT_EQ(s.Value, c.Value) << c.Source;
    EXPECT_EQ(s.Time, c.Time) << c.Source;
  }
  Hri3_Ne__BindingStep s{1.0f, 0, 0, 0, 0, 0};
  // Source 7 is skipped even on this channel with every flag above set.
  EXPECT_EQ(Hri3_Ne__Binding__Decide(&ch, Source(7) | OnPositive(0, 0), 1, &s), HRI3_BINDING_SKIP);
  const MoBe quiet = Channel(0, 0);
  EXPECT_EQ(Hri3_Ne__Binding__Decide(&quiet, Source(1) | OnPositive(0, 0), 1, &s), HRI3_BINDING_SKIP)
      << "a press bit that is clear reads 0";
}

}  // namespace
