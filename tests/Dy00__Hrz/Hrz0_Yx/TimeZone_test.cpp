/*
 * Sets the process's time zone from a small table of rules and checks the TZ variable, the C
 * library's offset and a converted time.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include "Hrz0_Yx.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

class TimeZoneTest : public OrvantaEnv {};

TEST_F(TimeZoneTest, IndexSelectsTheRuleAndTheZoneIsReread) {
  SetEnv("TZ", "JST-9");
  tzset();
  struct Case {
    u32 Index;
    const char* Rule;
    long Offset;  // seconds west of UTC in winter
  };
  // POSIX rules count hours west of UTC, so JST-9 is -32400 seconds.
  const Case cases[] = {{0, "GMT0", 0},         {1, "EST5EDT", 5 * 3600}, {2, "CST6CDT", 6 * 3600},
                        {3, "MST7MDT", 7 * 3600}, {4, "PST8PDT", 8 * 3600}, {5, "JST-9", -9 * 3600},
                        {6, "MET-1MEST", -3600}};
  for (const Case& c : cases) {
    Hrz0_Yx__GiSaKu__ChyKu(nullptr, c.Index);
    ASSERT_NE(getenv("TZ"), nullptr);
    EXPECT_STREQ(getenv("TZ"), c.Rule);
    EXPECT_EQ(timezone, c.Offset) << c.Rule << ": tzset ran";
  }
  // Index 0 first sets a known rule, which the refused index 7 must leave standing.
  Hrz0_Yx__GiSaKu__ChyKu(nullptr, 0);
  Hrz0_Yx__GiSaKu__ChyKu(nullptr, 7);
  EXPECT_STREQ(getenv("TZ"), "GMT0") << "an index outside the table changes nothing";
  time_t t = 1700000000;
  struct tm local;
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_gmtoff, 0);
}
