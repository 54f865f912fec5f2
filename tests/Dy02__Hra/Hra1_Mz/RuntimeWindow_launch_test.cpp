// The runtime beside the window: opt-in through runtime_window, SDL's
// keyboard as an input device whose summaries the runtime stop dumps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// Whether the log file under home comes to hold part (a sanitizer build takes
// minutes to make its devices; the cap only keeps a broken run from hanging).
bool LogShows(const std::string& home, const std::string& part) {
  for (int i = 0; i < 2400; ++i) {
    if (ReadFile(home + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt").find(part) != std::string::npos) return true;
    usleep(250000);
  }
  return false;
}

// Two presses of "a", each held 150 ms (a tap), then Ctrl+Alt+Q; with the
// runtime, the keys are sent once its devices are fed and the window has
// shown its first frame: the main thread hands the runtime its input only
// between frames, and a slow first frame (a sanitizer build compiles its
// shaders for many seconds) would hand it the presses and the quit at once.
RunResult TwoTapsThenQuit(const XvfbDisplay& xvfb, const std::string& home, const std::vector<std::string>& extra) {
  std::vector<std::string> env = xvfb.Env();
  for (const std::string& e : extra) env.push_back(e);
  std::thread t([&] {
    const std::string id = WindowId(env);
    if (id.empty()) return;
    Xdo({"mousemove", "--window", id, "100", "100"}, env);
    Xdo({"windowfocus", "--sync", id}, env);
    if (!extra.empty() && LogShows(home, "devices fed")) LogShows(home, "First frame presented");
    usleep(200000);  // the classifying plan runs every 1/60 s: well past a few runs
    for (int i = 0; i < 2; ++i) {
      Xdo({"keydown", "a"}, env);
      usleep(150000);
      Xdo({"keyup", "a"}, env);
      usleep(250000);
    }
    Xdo({"key", "ctrl+alt+q"}, env);
  });
  RunResult r = RunOrvanta(home, {}, env, 180);
  t.join();
  return r;
}

TEST(RuntimeWindow, KeysReachTheRuntimeAndItStopsOnQuit) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  RunResult r = TwoTapsThenQuit(xvfb, home.Path, {"ORVANTA_RUNTIME_WINDOW=1"});
  EXPECT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_NE(r.Out.find("App using 3 Brains"), std::string::npos) << Tail(r.Out);
  // A mouse: two axes and five buttons after the four summaries.
  EXPECT_NE(r.Out.find("class 3, 11 channels"), std::string::npos) << Tail(r.Out);
  // The devices' collections are all made before a worker makes the
  // screen's: no two threads make collections at once.
  const size_t fed = r.Out.find("devices fed"), screen = r.Out.find("Added New Screen #0");
  ASSERT_NE(fed, std::string::npos) << Tail(r.Out);
  ASSERT_NE(screen, std::string::npos) << Tail(r.Out);
  EXPECT_LT(fed, screen) << "the devices were made while the workers ran";
  // The key 'a' is scancode 4: its channel is record 4, and the peak sample a
  // full press.
  EXPECT_NE(r.Out.find("Peak_Val Si#0 MoBe#4 [Unnamed]"), std::string::npos) << Tail(r.Out, 120);
  EXPECT_NE(r.Out.find("[ 1.00 0.00 0.00 0.00 ]"), std::string::npos) << Tail(r.Out, 120);
  EXPECT_NE(r.Out.find("Orvanta Log Ends"), std::string::npos) << Tail(r.Out);
  EXPECT_EQ(r.Out.find("UNEXPECTED ERROR"), std::string::npos) << Tail(r.Out);
  EXPECT_EQ(r.Out.find("!-CODE TODO-!"), std::string::npos) << Tail(r.Out);
}

TEST(RuntimeWindow, WithoutTheSettingNoBrainAndNoDevice) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  RunResult r = TwoTapsThenQuit(xvfb, home.Path, {});
  EXPECT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_EQ(r.Out.find("App using"), std::string::npos) << Tail(r.Out);
  EXPECT_EQ(r.Out.find("MzMo[ "), std::string::npos) << Tail(r.Out);
  EXPECT_EQ(r.Out.find("Peak_Val"), std::string::npos) << Tail(r.Out);
}

}  // namespace
