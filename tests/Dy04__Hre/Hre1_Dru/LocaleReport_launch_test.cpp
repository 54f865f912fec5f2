#include <gtest/gtest.h>

#include "OrvantaTest.h"

using namespace orvanta_test;

// The start-up runs the real report: the list with at least the "C" locale and
// the configured language's lines, and no stand-in.
TEST(LocaleReportLaunch, StartLogsTheReport) {
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Out.find("Fn STUB_ONLY = Hre1_Dru__Query"), std::string::npos) << r.Out;
  size_t heading = r.Out.find("Languages Supported:");
  ASSERT_NE(heading, std::string::npos) << r.Out;
  size_t c = r.Out.find("< C >      [ $ = ", heading);
  EXPECT_NE(c, std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Codeset: ", c), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Country: ", c), std::string::npos) << r.Out;
}
