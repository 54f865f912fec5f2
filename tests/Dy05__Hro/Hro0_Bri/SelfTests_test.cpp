/*
 * Runs the self-test routines and checks what they write to the log, since their results show up
 * there as text. The recording fixture collects pairs of a code and a line, and Texts picks out
 * the lines of one code for comparison with an expected list. Single items go out under 322 and
 * totals or one-off results under 321, so a changed format string or code breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hro0_Bri.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

class SelfTests : public orvanta_test::RecordingEnv {};

// Keeps logging order, so comparing two vectors checks the sequence of lines as well as their
// text.
static std::vector<std::string> Texts(u32 code) {
  std::vector<std::string> out;
  for (const auto& l : orvanta_test::LogLines())
    if (l.first == code) out.push_back(l.second);
  return out;
}

TEST_F(SelfTests, PiGroups) {
  Hro1_Bri__VxFy__DIGITS_PI(nullptr);
  // The bracketed label falls by 14 per group: 100, 86, 72 and so on down to 2.
  const std::vector<std::string> want = {"Pi_Digits[100]: 3141", "Pi_Digits[86]: 5926", "Pi_Digits[72]: 5358",
                                         "Pi_Digits[58]: 9793",  "Pi_Digits[44]: 2384", "Pi_Digits[30]: 6264",
                                         "Pi_Digits[16]: 3383",  "Pi_Digits[2]: 2787"};
  EXPECT_EQ(Texts(321), want) << All();
}

TEST_F(SelfTests, PrimesInRange) {
  Hro1_Bri__VxFy__PRIMES_IN_RANGE(nullptr, 3, 20);
  const std::vector<std::string> want = {"Prime#1 = 3",  "Prime#2 = 5",  "Prime#3 = 7", "Prime#4 = 11",
                                         "Prime#5 = 13", "Prime#6 = 17", "Prime#7 = 19"};
  EXPECT_EQ(Texts(322), want);
  auto total = Texts(321);
  ASSERT_EQ(total.size(), 1u) << All();
  // rfind with position 0 is a starts-with test; the duration that follows differs from run to
  // run.
  EXPECT_EQ(total[0].rfind(" 7 Total Primes from 3 to 20 Duration: ", 0), 0u) << total[0];

  // Lines pile up until cleared, so the emptiness check below needs a fresh log. A start of 2 and
  // an empty range both log nothing, not even a total.
  orvanta_test::ClearLog();
  Hro1_Bri__VxFy__PRIMES_IN_RANGE(nullptr, 2, 20);
  Hro1_Bri__VxFy__PRIMES_IN_RANGE(nullptr, 20, 20);
  EXPECT_TRUE(orvanta_test::LogLines().empty());
  // Above 2^24 the integer remainder still finds a prime.
  Hro1_Bri__VxFy__PRIMES_IN_RANGE(nullptr, 16777259, 16777260);
  // A float cannot hold this number: above 2^24 floats are 2 apart, and 16777259 would round to
  // 16777260.
  EXPECT_EQ(Texts(322), std::vector<std::string>{"Prime#1 = 16777259"});
}

TEST_F(SelfTests, Factors) {
  struct Case {
    u32 N;
    std::vector<std::string> Want;
  };
  // Factors come out ascending and repeated, so 360 gives 2, 2, 2, 3, 3, 5. An empty list means
  // that not even the heading is logged, as for 2.
  const Case cases[] = {
      {360,
       {"Factors of 360", "Factor[1] = * 2", "Factor[2] = * 2", "Factor[3] = * 2", "Factor[4] = * 3",
        "Factor[5] = * 3", "Factor[6] = * 5"}},
      {2, {}},
      {7, {"Factors of 7", "Factor[1] = * 7"}},
      {8, {"Factors of 8", "Factor[1] = * 2", "Factor[2] = * 2", "Factor[3] = * 2"}},
      {98, {"Factors of 98", "Factor[1] = * 2", "Factor[2] = * 7", "Factor[3] = * 7"}},
      {4294967291u, {"Factors of -5", "Factor[1] = * -5"}},  // logged with %d, as the lines are formatted
  };
  for (const Case& c : cases) {
    orvanta_test::ClearLog();
    Hro1_Bri__VxFy__DIV_FACTORS(nullptr, c.N);
    EXPECT_EQ(Texts(322), c.Want) << c.N;
  }
}

TEST(Halton, Values) {
  // The arguments are the base and the index, whose digits are mirrored behind the point: 3 is 11
  // in base 2, giving 0.11 = 0.75, and 6 is 110, giving 0.011 = 0.375. Bases 0 and 1 return -1.
  EXPECT_EQ(Hro1_Bri__VxFy__HALTON_f(2, 3), 0.75f);
  EXPECT_NEAR(Hro1_Bri__VxFy__HALTON_f(3, 1), 0.3333333f, 1e-7f);
  EXPECT_EQ(Hro1_Bri__VxFy__HALTON_f(1, 5), -1.0f);
  EXPECT_EQ(Hro1_Bri__VxFy__HALTON_f(0, 5), -1.0f);
  EXPECT_EQ(Hro1_Bri__VxFy__HALTON_f(2, 0), 0.0f);
  EXPECT_EQ(Hro1_Bri__VxFy__HALTON_f(2, 6), 0.375f);
}

TEST_F(SelfTests, FloatingPointTrapsLogTheirLines) {
  Hro1_Bri__VxSme__MullerKahan(nullptr);
  Hro1_Bri__VxSme__ChaoticBank(nullptr);
  Hro1_Bri__VxSme__RumpFunc(nullptr);
  // The digits are compared as text, so a change in evaluation order or precision that alters the
  // rounding fails here.
  const std::vector<std::string> want = {
      "MullerKahan 99.8985692661829 ( Exact Math -> 6, intel FPU -> 99.8985692661829 )",
      "ChaoticBank 1201807247.4104486 ( Exact Math -> 0, intel FPU -> 1201807247.4104486 )",
      "RumpFunc -1.1805916207174113e+21 ( Exact Math ->  -0.827396, intel FPU -> -1.1805916207174113e+21",
  };
  EXPECT_EQ(Texts(321), want) << All();
}
