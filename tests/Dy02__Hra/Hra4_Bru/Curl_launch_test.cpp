// The whole program without libcurl: it says so and goes on.
#include <gtest/gtest.h>

#include "OrvantaTest.h"

using namespace orvanta_test;

TEST(CurlLaunch, StartsWithoutLibcurl) {
  TempDir home;
  TempDir empty;
  // The loader is given an empty folder and a file name that is in no library folder, so the load
  // fails even on a machine with libcurl installed.
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"},
                           {"LD_LIBRARY_PATH=" + empty.Path, "ORVANTA_CURL_LIBRARY=libcurl-orvanta-missing.so.4"});
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("NETSERV libcurl missing (libcurl-orvanta-missing.so.4)"), std::string::npos) << r.Out;
  // This closing line shows that the run reached its end without the library.
  EXPECT_NE(r.Out.find("*MoDz BRIDGE Closed: LAUNCH (Gate) Ends*"), std::string::npos) << r.Out;
}

TEST(CurlLaunch, StartsAndReleasesLibcurl) {
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Out.find("NETSERV libcurl missing"), std::string::npos) << r.Out;
}
