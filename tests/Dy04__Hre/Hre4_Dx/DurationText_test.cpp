// The tests' reader of duration texts against the formatter that writes them.
#include <gtest/gtest.h>
#include <math.h>

#include <random>
#include <string>

#include "DurationText.h"
#include "Hre4_Dx.h"

using namespace orvanta_test;

namespace {

TEST(DurationText, ReadsEachUnitTheFormatterWrites) {
  const struct {
    const char* Text;
    double Seconds;  // -1: not a duration text
  } kCases[] = {
      {"439ms", 0.439},
      {"0s", 0},
      {"7s", 7},
      {"7.5s", 7.5},
      {"1m 15.5s", 75.5},
      {"2m", 120},
      {"2m 5s", 125},
      {"1h 1m 40s", 3700},
      {"2h 0m", 7200},
      {"1d 1h 0m", 90000},
      {"1y 0d 0h 0m", 31536000},
      {"3 years", 3 * 31536000.0},
      {"500_\xC2\xB5s", 0.0005},
      {"500_ns", 0.0000005},
      {"250ms 0.00_\xC2\xB5s", 0.25},
      {"7s 500.00ms", 7.5},
      {"1m 15s 500.00ms", 75.5},
      {"  439ms", 0.439},                  // the space after a label
      {"439ms\nnext line 5s", 0.439},      // the line ends the text
      {"2m 5s of the run", 125},           // so do words after it
      {"", -1},
      {"ms", -1},
      {"439", -1},
      {"439 ms", -1},
      {"439x", -1},
      {"5sec", -1},
      {"5s 3m", -1},                       // units that do not descend
      {"5m 3m", -1},
      {"1.s", -1},
      {"-1s", -1},
  };
  for (const auto& c : kCases) EXPECT_DOUBLE_EQ(DurationSeconds(c.Text), c.Seconds) << "\"" << c.Text << "\"";
}

TEST(DurationText, AfterALabel) {
  const std::string out = "x Total Launch Duration: 439ms\ny Application Active Time 2.3s\n";
  EXPECT_DOUBLE_EQ(DurationAfter(out, "Total Launch Duration:"), 0.439);
  EXPECT_DOUBLE_EQ(DurationAfter(out, "Application Active Time"), 2.3);
  EXPECT_EQ(DurationAfter(out, "Organize Shutdown Duration:"), -1);
  EXPECT_EQ(DurationAfter("Total Launch Duration:\n5s", "Total Launch Duration:"), -1) << "not on its line";
}

// The precision of a duration text: the unit of its last part, times the
// decimals that part shows.
double Precision(const std::string& t) {
  const size_t space = t.rfind(' ');
  const std::string part = space == std::string::npos ? t : t.substr(space + 1);
  const size_t digits = part.find_first_not_of("0123456789.");
  const std::string number = part.substr(0, digits);
  const size_t dot = number.find('.');
  const double decimals = dot == std::string::npos ? 0 : (double)(number.size() - dot - 1);
  return DurationSeconds("1" + part.substr(digits)) * pow(10.0, -decimals);
}

// What the formatter writes reads back as the seconds it was given, to the
// precision of its last part. Below a day: the day and year counts are taken
// in single precision by design, and the table above reads those forms.
TEST(DurationText, FormatterTextsReadBack) {
  std::mt19937_64 random(76);
  std::uniform_real_distribution<double> exponent(-9.5, 4.9);
  for (int k = 0; k < 20000; ++k) {
    const double s = pow(10.0, exponent(random));
    for (u32 style : {1u, 2u}) {
      char text[256];
      Utf8__Timeelapsed__Fo_wu(text, sizeof text, style, s, 24);
      const std::string t = text;
      const double read = DurationSeconds(t);
      ASSERT_GE(read, 0) << "\"" << t << "\" for " << s;
      ASSERT_LE(fabs(read - s), Precision(t) * (1 + 1e-9)) << "\"" << t << "\" for " << s << " style " << style;
    }
  }
}

}  // namespace
