// The window-manager check on a private Xvfb display, bare and with openbox.
#include <gtest/gtest.h>

#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

TEST(WindowManager, SeenOnlyWhileOneRunsOnTheDisplay) {
  EXPECT_FALSE(Hrz4_Bu__WindowManagerRuns(""));
  EXPECT_FALSE(Hrz4_Bu__WindowManagerRuns(":65000")) << "a display that is not there";
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  EXPECT_FALSE(Hrz4_Bu__WindowManagerRuns(xvfb.Display.c_str())) << "a bare X server";
  {
    WindowManager wm(xvfb);
    ASSERT_GT(wm.Pid, 0) << wm.Why;
    EXPECT_TRUE(Hrz4_Bu__WindowManagerRuns(xvfb.Display.c_str()));
  }
  // The manager ended: its check window is gone, whatever the root still says.
  EXPECT_FALSE(Hrz4_Bu__WindowManagerRuns(xvfb.Display.c_str()));
}

}  // namespace
