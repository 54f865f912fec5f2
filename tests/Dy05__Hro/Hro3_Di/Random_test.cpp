/*
 * Pins the random generators and the 1-D noise to exact numbers. The generators keep their state
 * with the caller, so the tests compare returned values and state together, or run a second
 * generator from the same seed in step. The lattice hash keeps no state and feeds the 1-D noise,
 * whose smoothing, interpolation and octaves are rebuilt from it here.
 */
#include <gtest/gtest.h>


#include <cmath>

#include <set>
#include <string>
#include <vector>

#include "Hro3_Di.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

TEST(Lcg, Sequences) {
  u32 s = 1;
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_wu(&s), 16807u);
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_wu(&s), 282475249u);
  // The product 282475249 * 16807 is 4747561509943, whose low 32 bits are this value: the step
  // wraps at 2^32.
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_wu(&s), 1622647863u);
  EXPECT_EQ(s, 1622647863u);
  // Zero maps to itself, so a state of 0 stays there for good.
  u32 zero = 0;
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_wu(&zero), 0u);
  u64 pair = 2ull << 32 | 1;
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_du(&pair), 33614ull << 32 | 16807);
  u64 wide = 0xFFFFFFFFFFFFFFFFull;  // each lane wraps on its own
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_du(&wide), (u64)(0xFFFFFFFFu * 16807u) << 32 | (0xFFFFFFFFu * 16807u));
}

TEST(Lcg, FloatForms) {
  u32 s = 1;
  f32 lo = 10, hi = -10, nlo = 10, nhi = -10;
  for (int i = 0; i < 100000; ++i) {
    f32 a = Hro3_Di_LCG__ChyFa_wfa(&s);
    lo = std::min(lo, a), hi = std::max(hi, a);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LT(hi, 1.0f);
  s = 7;
  for (int i = 0; i < 100000; ++i) {
    f32 a = Hro3_Di_LCG__ChyFa_wfn(&s);
    nlo = std::min(nlo, a), nhi = std::max(nhi, a);
  }
  EXPECT_GE(nlo, -1.0f);
  EXPECT_LT(nhi, 3.0f);
  EXPECT_GT(nhi, 2.9f);  // the range really reaches towards 3
  // The state whose top 23 bits are all ones: the largest values.
  u32 top = 0xFFFFFE00u * 1278498327u;  // 1278498327 = 16807^-1 mod 2^32
  // The copy is needed because each call advances its state. Thanks to the inverse factor the next
  // step lands exactly on 0xFFFFFE00; with k = 2^23 - 1 in the top 23 bits, the results are k /
  // 2^23 and 4k / 2^23 - 1.
  u32 t2 = top;
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_wfa(&top), 1.0f - 1.0f / 8388608.0f);
  EXPECT_EQ(Hro3_Di_LCG__ChyFa_wfn(&t2), 3.0f - 2.0f / 4194304.0f);
}

TEST(Lcg, ScrambledStep) {
  u32 s = 0;
  u32 a = 715136305u;
  // From state 0 the product vanishes and only the addend is left; its halves are swapped and then
  // xored. The result is both returned and stored.
  u32 expect = ((a << 16) | (a >> 16)) ^ 0x31415926u;
  EXPECT_EQ(Hro3_Di_LCG__YzChyYa(&s), expect);
  EXPECT_EQ(s, expect);
  u32 b = expect * 2147001325u + 715136305u;
  EXPECT_EQ(Hro3_Di_LCG__YzChyYa(&s), (((b << 16) | (b >> 16)) ^ 0x31415926u));
}

TEST(LatticeHash, Values) {
  // h(0) = 1376312589.
  EXPECT_FLOAT_EQ(Hro3_Di_BroHu__ChyFa_wfn(0), 1.0f - 1376312589.0f / 1073741824.0f);
  EXPECT_FLOAT_EQ(Hro3_Di_BroHu__ChyFa_wfa(0), (2.0f - 1376312589.0f / 1073741824.0f) / 2);
  for (i32 x = -5000; x < 5000; ++x) {
    f32 n = Hro3_Di_BroHu__ChyFa_wfn(x), a = Hro3_Di_BroHu__ChyFa_wfa(x);
    ASSERT_GE(n, -1.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_GE(a, 0.0f);
    ASSERT_LE(a, 1.0f);
    ASSERT_NEAR(a, (n + 1) / 2, 1e-6);
  }
}

TEST(Pcg32, PublishedSequence) {
  u64 rng[2];
  Hro3_Di_PCG__YzChyYa_Cfg(rng, 42, 54);
  EXPECT_EQ(rng[0], 0x185706B82C2E03F8ull);
  // The increment is 2 * 54 + 1 = 109, odd as the generator's full period requires.
  EXPECT_EQ(rng[1], 109u);
  const u32 expected[] = {0xA15C02B7, 0x7B47F409, 0xBA1D3330, 0x83D2F293, 0xBFA4784B, 0xCBED606E};
  for (u32 e : expected) EXPECT_EQ(Hro3_Di_PCG__ChyFa_wu(rng), e);
}

TEST(Pcg32, BoundedDraw) {
  u64 rng[2], ref[2];
  Hro3_Di_PCG__YzChyYa_Cfg(rng, 7, 3);
  Hro3_Di_PCG__YzChyYa_Cfg(ref, 7, 3);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) {
    u32 v = Hro3_Di_PCG__ChyFa__Rng_wu(rng, 0x10006);  // only the low 16 bits count
    ASSERT_LT(v, 6u);
    counts[v]++;
    // Same as drawing outputs until one reaches the threshold 4.
    u32 r;
    // 2^32 mod 6 is 4, so dropping outputs 0 to 3 leaves a multiple of 6 and no remainder is
    // favoured. Equal states afterwards show that both sides used the same number of outputs.
    do r = Hro3_Di_PCG__ChyFa_wu(ref);
    while (r < 4);
    ASSERT_EQ(v, r % 6);
    ASSERT_EQ(rng[0], ref[0]);
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  // A bound whose low 16 bits are 0 is an empty range: 0, nothing drawn.
  u64 before = rng[0];
  EXPECT_EQ(Hro3_Di_PCG__ChyFa__Rng_wu(rng, 0x10000), 0u);
  EXPECT_EQ(Hro3_Di_PCG__ChyFa__Rng_wu(rng, 0), 0u);
  EXPECT_EQ(rng[0], before);
  EXPECT_EQ(Hro3_Di_PCG__ChyFa__Rng_wu(rng, 1), 0u);
}

class PcgDemo : public orvanta_test::RecordingEnv {};

TEST_F(PcgDemo, LogsFlipsDiceAndAShuffledDeck) {
  Hro3_Di_PCG__HaGri_Distrib(nullptr);
  const auto lines = orvanta_test::LogLines();
  const std::string sep = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";
  // A wrong count stops the test here, because the checks below index lines without bounds tests:
  // two headings, 64 results, a separator and the card heading, 52 cards and 4 more separators.
  ASSERT_EQ(lines.size(), 1u + 32 + 1 + 32 + 2 + 52 + 4);

  // The demo must start from this same seed and draw in the same order, flips before dice, for the
  // replay to match.
  u64 rng[2];
  Hro3_Di_PCG__YzChyYa_Cfg(rng, 42, 54);
  size_t at = 0;
  EXPECT_EQ(lines[at].first, 331u);
  EXPECT_EQ(lines[at++].second, "Heads_Tails");
  for (int i = 0; i < 32; ++i, ++at) {
    EXPECT_EQ(lines[at].first, 329u);
    EXPECT_EQ(lines[at].second, (Hro3_Di_PCG__ChyFa_wu(rng) & 1) ? "Heads" : "Tails");
  }
  EXPECT_EQ(lines[at].first, 331u);
  EXPECT_EQ(lines[at++].second, "Dice");
  for (int i = 0; i < 32; ++i, ++at) {
    u32 d;
    do d = Hro3_Di_PCG__ChyFa_wu(rng);
    while (d < 4);
    EXPECT_EQ(lines[at].second, std::to_string(1 + d % 6));
  }
  EXPECT_EQ(lines[at++].second, sep);
  EXPECT_EQ(lines[at++].second, " Cards:");
  std::set<std::string> cards;
  for (int i = 0; i < 52; ++i) {
    const std::string& line = lines[at++].second;
    // The prefix counts 1 to 13 by position and restarts after thirteen cards, while the name
    // behind it comes from the shuffle. Only the names go into the set, so a repeated card would
    // shrink it.
    std::string prefix = std::to_string(i % 13 + 1) + ") ";
    ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
    cards.insert(line.substr(prefix.size()));
    if (i % 13 == 12) {
      EXPECT_EQ(lines[at++].second, sep);
    }
  }
  EXPECT_EQ(cards.size(), 52u);  // a permutation of the deck
  EXPECT_TRUE(cards.count("Ace of Hearts") && cards.count("King of Spades") && cards.count("Ten of Diamonds"));
  for (const auto& c : lines) EXPECT_TRUE(c.first == 329 || c.first == 331);
}

TEST(Noise1D, SmoothingAndInterpolation) {
  auto n = [](i32 k) { return Hro3_Di_BroHu__ChyFa_wfn(k); };
  for (i32 k : {-3, 0, 1, 77, 2147483647, -2147483647 - 1}) {
    f32 s = Calc_Noise__Smooth_wfn(k);
    // The neighbours are computed in u32 so that 2147483647 + 1 wraps to the lowest index instead
    // of overflowing.
    f32 expect = n(k) / 2 + (n((i32)((u32)k - 1)) + n((i32)((u32)k + 1))) / 4;
    EXPECT_NEAR(s, expect, 1e-6) << k;
    EXPECT_NEAR(Calc_Noise__Smooth_wfa(k), (s + 1) / 2, 1e-6);
  }
  // Truncation toward zero: -0.5 lies between S(0) and S(1) with weights 1.5, -0.5.
  EXPECT_NEAR(Calc_Noise__BreGwxVo_Smooth_wfn(-0.5f), 1.5f * Calc_Noise__Smooth_wfn(0) - 0.5f * Calc_Noise__Smooth_wfn(1),
              1e-6);
  EXPECT_NEAR(Calc_Noise__BreGwxVo_Smooth_wfn(2.25f), 0.75f * Calc_Noise__Smooth_wfn(2) + 0.25f * Calc_Noise__Smooth_wfn(3),
              1e-6);
  EXPECT_EQ(Calc_Noise__BreGwxVo_Smooth_wfn(5.0f), Calc_Noise__Smooth_wfn(5));
}

TEST(Noise1D, Octaves) {
  for (f32 x : {0.0f, 0.3f, -1.7f, 12.5f}) {
    EXPECT_EQ(Calc_Noise__Octave_wfn(0, x), Calc_Noise__BreGwxVo_Smooth_wfn(x));
    f32 expect = 0, amp = 1, xs = x;
    // The count is inclusive: 3 gives four terms with amplitudes 1, 0.5, 0.25 and 0.125.
    for (int k = 0; k <= 3; ++k, amp *= 0.5f, xs *= 2) expect += amp * Calc_Noise__BreGwxVo_Smooth_wfn(xs);
    EXPECT_NEAR(Calc_Noise__Octave_wfn(3, x), expect, 1e-6);
  }
  // Once the doubled x overflows every further octave contributes NaN; the
  // largest count finishes at once with the same answer as a long run.
  EXPECT_TRUE(std::isnan(Calc_Noise__Octave_wfn(0xFFFFFFFFu, 0.3f)));
  EXPECT_TRUE(std::isnan(Calc_Noise__Octave_wfn(400, 0.3f)));
  // 0.3 * 2^k leaves the float range at k = 130, so 100 octaves are still finite.
  EXPECT_FALSE(std::isnan(Calc_Noise__Octave_wfn(100, 0.3f)));
  // At x = 0 doubling changes nothing, and the amplitude has underflowed to 0 well before 300
  // octaves.
  EXPECT_EQ(Calc_Noise__Octave_wfn(0xFFFFFFFFu, 0.0f), Calc_Noise__Octave_wfn(300, 0.0f));
  EXPECT_FALSE(std::isnan(Calc_Noise__Octave_wfn(0xFFFFFFFFu, 0.0f)));
}
