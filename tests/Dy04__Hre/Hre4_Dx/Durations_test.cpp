#include <gtest/gtest.h>

#include "Hre4_Dx.h"

#include <float.h>
#include <math.h>
#include <string.h>

#include <string>

namespace {

std::string Elapsed(u32 style, f64 seconds, f64 hours_per_day = 24) {
  char out[256];
  u32 n = Utf8__Timeelapsed__Fo_wu(out, sizeof out, style, seconds, hours_per_day);
  EXPECT_EQ(n, strlen(out) + 1) << seconds;
  return out;
}

struct Case {
  f64 Seconds;
  u32 Style;
  const char* Text;
};

// One row per rule of the unit table, in both the short (0, 1) and long forms
// where they differ, and the three fixed-unit styles.
const Case kCases[] = {
    {0, 1, "0s"},
    {0.25, 1, "250ms"},
    {0.25, 2, "250ms 0.00_µs"},
    {0.25, 0, "250ms"},
    {75.5, 1, "1m 15.5s"},
    {75.5, 2, "1m 15s 500.00ms"},
    {3700, 1, "1h 1m 40s"},
    {7200, 1, "2h 0m"},
    {90000, 1, "1d 1h 0m"},
    {86400, 1, "1d 0h 0m"},
    {31536000, 1, "1y 0d 0h 0m"},
    {2 * 31536000.0 + 3 * 86400 + 4 * 3600 + 5 * 60, 1, "2y 3d 4h 5m"},
    {120, 1, "2m"},
    {125, 1, "2m 5s"},
    {125.5, 3, "2m 5s 500.00ms"},
    {7, 1, "7s"},
    {7.5, 1, "7.5s"},
    {7.5, 2, "7s 500.00ms"},
    {0.0005, 1, "500_µs"},
    {0.0005, 2, "500_µs 0.00_ns"},
    {0.0000005, 2, "500_ns"},
    {5400, 9, "1.5 hours"},
    {400 * 86400.0, 10, "1 years 1 months"},
    {250 * 31536000.0, 11, "2.5 centuries"},
    {86400 * 364.0, 1, "364d 0h 0m"},
};

TEST(Durations, UnitTable) {
  for (const Case& c : kCases)
    EXPECT_EQ(Elapsed(c.Style, c.Seconds), c.Text) << c.Seconds << " style " << c.Style;
}

TEST(Durations, ZeroHoursPerDayLeavesOutDaysAndHours) {
  EXPECT_EQ(Elapsed(1, 3700, 0), "1m 40s");  // 61 minutes, shown modulo the hour
  EXPECT_EQ(Elapsed(1, 3700, -24), "1m 40s");
  EXPECT_EQ(Elapsed(1, 3700, NAN), "1m 40s");
  EXPECT_EQ(Elapsed(1, 3700, 8), "1h 1m 40s");
  EXPECT_EQ(Elapsed(1, 9 * 3600.0, 8), "1d 1h 0m");  // an 8-hour working day
}

TEST(Durations, UnusableSecondsGiveZero) {
  const f64 bad[] = {NAN, -NAN, INFINITY, -INFINITY, -1, -0.25, -1e300};
  for (f64 s : bad)
    for (u32 style : {0u, 1u, 2u, 9u, 10u, 11u}) EXPECT_EQ(Elapsed(style, s), "0s") << s << " style " << style;
}

// Beyond 2^32 - 1 minutes the count is clamped: the text stays that of the
// longest duration instead of coming from an undefined conversion.
TEST(Durations, HugeSecondsAreClamped) {
  std::string longest = Elapsed(1, 60.0 * 4294967295.0);
  EXPECT_EQ(longest.substr(0, 5), "8171y");
  for (f64 s : {1e12, 1e20, 1e300, DBL_MAX}) EXPECT_EQ(Elapsed(1, s), longest) << s;
  EXPECT_EQ(Elapsed(11, 1e300), "81.7 centuries");
  EXPECT_EQ(Elapsed(1, 1e300, 1e-30).empty(), false);
}

// Every size keeps a prefix of the whole text, terminates it and returns the
// kept length + 1; size 0 writes nothing.
TEST(Durations, EverySizeCutsAndTerminates) {
  for (const Case& c : kCases) {
    std::string whole = Elapsed(c.Style, c.Seconds);
    for (u32 size = 1; size <= whole.size() + 2; size++) {
      char out[256];
      memset(out, 'X', sizeof out);
      u32 n = Utf8__Timeelapsed__Fo_wu(out, size, c.Style, c.Seconds, 24);
      u32 kept = size - 1 < whole.size() ? size - 1 : (u32)whole.size();
      ASSERT_EQ(n, kept + 1) << c.Text << " size " << size;
      ASSERT_EQ(std::string(out), whole.substr(0, kept)) << c.Text << " size " << size;
      ASSERT_EQ(out[size], 'X') << "wrote past the size";
    }
  }
  char untouched = 'X';
  EXPECT_EQ(Utf8__Timeelapsed__Fo_wu(&untouched, 0, 1, 75.5, 24), 0u);
  EXPECT_EQ(untouched, 'X');
}

}  // namespace
