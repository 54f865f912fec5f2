/*
 * Opens the platform and WELD bridges twice each, then closes them twice in reverse order,
 * checking that both tables in SyKi_l are set in between and null afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "OrvantaTest.h"

using namespace orvanta_test;

class BridgeTest : public OrvantaEnv {};

TEST_F(BridgeTest, OpeningAndClosingTwiceIsHarmless) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  std::string launch = Home.Path + "/";
  SyKi_l.Strings.LaunchPath = (char*)launch.c_str();
  for (int i = 0; i < 2; ++i) Hrz5_Ki__PlatformOpen(nullptr);
  for (int i = 0; i < 2; ++i) Hrz5_Ki__WeldOpen(nullptr);
  EXPECT_EQ(SyKi_l.SyGwo, &SyGwo__Table);
  EXPECT_EQ(SyKi_l.SyTro, &SyTro__Table);
  char now[4096];
  ASSERT_NE(getcwd(now, sizeof now), nullptr);
  EXPECT_EQ(std::string(now) + "/", launch) << "WELD leaves the working folder at the launch path";
  for (int i = 0; i < 2; ++i) Hrz5_Ki__WeldClose(nullptr);
  for (int i = 0; i < 2; ++i) Hrz5_Ki__PlatformClose(nullptr);
  EXPECT_EQ(SyKi_l.SyGwo, nullptr);
  EXPECT_EQ(SyKi_l.SyTro, nullptr);
  // The pointer aims into launch, which ends with this test.
  SyKi_l.Strings.LaunchPath = nullptr;
  // The working folder is process-wide, so later tests would inherit the change.
  ASSERT_EQ(chdir(cwd), 0);
}
