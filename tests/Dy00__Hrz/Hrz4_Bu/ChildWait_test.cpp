// How long the runner waits for a program: until it exits, though something
// it started holds its output on; a run with a setting until its bound, past
// which the program is ended with its process group and the log says so.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "Hrz4_Bu.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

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

}  // namespace
