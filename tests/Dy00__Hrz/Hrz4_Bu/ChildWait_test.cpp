// How long the runner waits for a program: until it exits, though something
// it started holds its output on; a run with a setting until its bound, past
// which the program is ended with its process group and the log says so.
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "Hrz4_Bu.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"
#include "SilentFuse.h"

using namespace orvanta_test;
using log_recorder::RecordingEnv;

namespace {

class ChildWaitTest : public RecordingEnv {
 protected:
  TempDir Work;
  // The process id a script wrote into the file, once it is there.
  pid_t PidIn(const std::string& file) {
    for (int i = 0; i < 2000 && !FileExists(file); ++i) usleep(5000);
    return (pid_t)atoi(ReadFile(file).c_str());
  }
  static bool Alive(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
  }
};

// A program that exits while what it started (in a session of its own, or a
// background job of its group) keeps its output open: the run answers with
// the program's exit, with all it wrote before it, and what it started lives
// on. With a setting or without, captured or not.
TEST_F(ChildWaitTest, AProgramThatExitedIsReapedThoughItsOutputIsHeld) {
  const struct {
    const char* What;
    const char* Start;
    bool Setting;
  } cases[] = {
      {"a daemon in its own session", "setsid sleep 300 &", true},
      {"a background job of its group", "sleep 300 &", true},
      {"a daemon, run without a setting", "setsid sleep 300 &", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string pid_file = Work / (std::string(c.What) + ".pid");
    const std::string script = std::string(c.Start) + " echo $! > '" + pid_file + "'; echo before-exit; exit 3";
    const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
    Hrz4_Bu__ChildSetting setting{};
    char out[256];
    u32 length = 0;
    const int status = Hrz4_Bu__ChildRun(nullptr, 1, argv, c.Setting ? &setting : nullptr, out, sizeof out, &length);
    const pid_t started = PidIn(pid_file);
    ASSERT_GT(started, 0);
    // Answered while what it started still holds the output: not at its end.
    EXPECT_TRUE(Alive(started)) << "the run waited for what the program started";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_STREQ(out, "before-exit\n");
    EXPECT_EQ(length, 13u);
    EXPECT_TRUE(Find("ended:").empty()) << All();
    kill(started, SIGKILL);
  }
}

// A run with a setting past its bound: the program and what it started in its
// group are ended, the run answers the killed program's status, and the log
// names the program and the bound. A run that ends within it is not touched.
TEST_F(ChildWaitTest, ARunPastItsBoundIsEndedWithItsGroup) {
  const std::string pid_file = Work / "job.pid";
  const std::string script = "sleep 300 & echo $! > '" + pid_file + "'; echo waiting; wait";
  const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
  Hrz4_Bu__ChildSetting setting{};
  setting.Seconds = 1;
  char out[256];
  const int status = Hrz4_Bu__ChildRun(nullptr, 1, argv, &setting, out, sizeof out, nullptr);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_STREQ(out, "waiting\n");
  const pid_t job = PidIn(pid_file);
  ASSERT_GT(job, 0);
  for (int i = 0; i < 2000 && Alive(job); ++i) usleep(5000);
  EXPECT_FALSE(Alive(job)) << "what the program started in its group is ended with it";
  EXPECT_EQ(Find("sh ended: still running after 1 s", 33).size(), 1u) << All();

  const char* quick[] = {"sh", "-c", "sleep 0.2; echo done", nullptr};
  setting.Seconds = 30;
  EXPECT_EQ(Hrz4_Bu__ChildRun(nullptr, 1, quick, &setting, out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "done\n");
  EXPECT_EQ(Find("ended:").size(), 1u) << All();
}

// A program that waits where no signal reaches it (a read of a file system
// whose server took the request and went away): the run ends at its bound
// all the same, a little after the kill, answering the status the kill
// gives; the program is left unreaped until the file system goes.
TEST_F(ChildWaitTest, AProgramNoSignalEndsHoldsTheRunNoLongerThanItsBound) {
  const std::string share = Work / "share";
  ASSERT_EQ(mkdir(share.c_str(), 0700), 0);
  SilentFuse fuse(share, SilentFuse::kUnanswered);
  if (!fuse.Why.empty()) GTEST_SKIP() << fuse.Why;
  const std::string pid_file = Work / "cat.pid";
  const std::string script = "echo $$ > '" + pid_file + "'; exec cat '" + share + "/file'";
  const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
  Hrz4_Bu__ChildSetting setting{};
  setting.Seconds = 1;
  char out[64];
  // Should the run wait for the program, the share is taken away after a
  // minute, so that the test fails rather than hangs.
  std::mutex done_lock;
  std::condition_variable done_cv;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> hold(done_lock);
    if (!done_cv.wait_for(hold, std::chrono::seconds(60), [&] { return done; })) umount2(share.c_str(), MNT_FORCE);
  });
  timespec begun{}, ended{};
  clock_gettime(CLOCK_MONOTONIC, &begun);
  const int status = Hrz4_Bu__ChildRun(nullptr, 1, argv, &setting, out, sizeof out, nullptr);
  clock_gettime(CLOCK_MONOTONIC, &ended);
  {
    std::lock_guard<std::mutex> hold(done_lock);
    done = true;
  }
  done_cv.notify_all();
  watchdog.join();
  const double took = (double)(ended.tv_sec - begun.tv_sec) + (double)(ended.tv_nsec - begun.tv_nsec) / 1e9;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_GT(fuse.Unanswered(), 0) << "the program's read reached the share";
  // Its bound and the grace after the kill, with room for a loaded machine:
  // without the grace's end the run would wait as long as the share.
  EXPECT_LT(took, 30.0);
  EXPECT_EQ(Find("sh ended: still running after 1 s", 33).size(), 1u) << All();
  const pid_t left = PidIn(pid_file);
  ASSERT_GT(left, 0);
  fuse.End();
  int reaped = 0;
  ASSERT_EQ(waitpid(left, &reaped, 0), left) << "left for the caller's process, never reaped by the run";
  EXPECT_TRUE(WIFSIGNALED(reaped) && WTERMSIG(reaped) == SIGKILL) << reaped;
}

}  // namespace
