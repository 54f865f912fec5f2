// Speech with a stand-in synthesizer in a temporary SDK folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "Hru6_Kry.h"
#include "LogRecorder.h"

using namespace orvanta_test;

namespace {

std::atomic<int> gPipeSignals{0};
void CountPipe(int) { gPipeSignals++; }

class Speech : public RecordingEnv {
 protected:
  std::string Folder;
  struct sigaction Previous {};

  void SetUp() override {
    RecordingEnv::SetUp();
    SyKi_l.Paths[SYKI_PATH_SDK] = strdup((Home.Path + "/").c_str());
    Folder = Home.Path + "/Kri00__Ha_EVAL/Ha04__KeDruKz__SPEECHSYNTH/MoKeDru";
    ASSERT_EQ(orvanta_test::Run({"mkdir", "-p", Folder}).Status, 0);
    struct sigaction count {};
    count.sa_handler = CountPipe;
    sigemptyset(&count.sa_mask);
    sigaction(SIGPIPE, &count, &Previous);
    gPipeSignals = 0;
  }
  void TearDown() override {
    sigaction(SIGPIPE, &Previous, nullptr);
    free(SyKi_l.Paths[SYKI_PATH_SDK]);
    SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
    RecordingEnv::TearDown();
  }
  // The synthesizer: says it started, never reads its input, and exits once
  // the test lets it.
  void Synthesizer() {
    WriteFile(Folder + "/KeDru.elf",
              "#!/bin/sh\ntouch started\nwhile [ ! -e release ]; do sleep 0.01; done\nexit 0\n");
    chmod((Folder + "/KeDru.elf").c_str(), 0700);
  }
  static sighandler_t PipeAction() {
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    return now.sa_handler;
  }
};

// The speaking thread blocks in its write while the synthesizer holds its
// input unread; other threads keep the program's own SIGPIPE action the whole
// time, and the one the closed pipe raises never reaches the program.
TEST_F(Speech, ASynthesizerThatStopsReadingLeavesTheSignalActionAlone) {
  Synthesizer();
  const std::string text(1 << 20, 'a');  // far more than a pipe holds
  std::atomic<pid_t> speaker{0};
  std::atomic<bool> done{false};
  int status = -1;
  bool blocked_after = true, pending_after = true;
  std::thread t([&] {
    speaker = (pid_t)syscall(SYS_gettid);
    status = Hru6_Kry__KeDru_Chz__KoRi(nullptr, 0, text.c_str());
    sigset_t mask, pending;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    sigpending(&pending);
    blocked_after = sigismember(&mask, SIGPIPE);
    pending_after = sigismember(&pending, SIGPIPE);
    done = true;
  });
  // Waits for the events, not a time: the synthesizer started, and the
  // speaker sits in write(2) on the full pipe.
  while (!FileExists(Folder + "/started")) usleep(1000);
  const std::string where = "/proc/self/task/" + std::to_string(speaker.load()) + "/syscall";
  std::string call;
  for (;;) {
    call = ReadFile(where);
    if (call.rfind("1 ", 0) == 0 || done) break;
    usleep(1000);
  }
  EXPECT_FALSE(done.load()) << "the speaker never waited in its write";
  EXPECT_EQ(PipeAction(), CountPipe) << "the program's SIGPIPE action changed while the speaker wrote";
  WriteFile(Folder + "/release", "");
  t.join();
  EXPECT_EQ(PipeAction(), CountPipe);
  EXPECT_EQ(gPipeSignals.load(), 0) << "the closed pipe's signal reached the program";
  EXPECT_FALSE(blocked_after) << "the speaker's thread kept SIGPIPE blocked";
  EXPECT_FALSE(pending_after);
  (void)status;
}

}  // namespace
