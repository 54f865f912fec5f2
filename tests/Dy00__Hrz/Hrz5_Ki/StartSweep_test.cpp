// The start's sweep in its child process: a file left torn with its journal
// by a kill, in a folder of its own (the share) and the state folder beside
// it. The sweep puts it back from its child; with the share on a file system
// that stops answering (SilentFuse) the wait ends at its bound or at a stop
// signal with the journal kept, whether the child can be killed or not; each
// call and allocation of the child failed in turn, and the child that cannot
// be made or watched, leave the file whole or its journal as it was. After
// each case a sweep in the test's own process (the file's next settle) puts
// the file back whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "AllocationFaults.h"
#include "CallFaults.h"
#include "Hre5_Kwy.h"
#include "JournalLeft.h"
#include "OrvantaTest.h"
#include "SilentFuse.h"

using namespace orvanta_test;

namespace {

const std::string kOld = JournalBytes(300000, 1);
const std::string kNew = JournalBytes(420000, 2);
// What a cut part-way through a commit's copy leaves in the file.
const std::string kTorn = kNew.substr(0, 65536) + kOld.substr(65536);

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A step's answer from a run of the bounded sweep: its result, and its error
// or signal.
int Encode(const Hrz5_Ki__SweepRun& run) { return run.Result * 1000 + run.Error + run.Signal; }

// The state of a process (its /proc stat's third field), 0 when it is gone.
char ProcessState(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? 0 : stat[end + 2];
}

class StartSweep : public OrvantaEnv {
 protected:
  TempDir Dir;
  std::string State, Share;  // with "/"
  std::map<std::string, std::string> Left;  // the journals as the kill left them

  void SetUp() override {
    OrvantaEnv::SetUp();
    State = Dir.Path + "/state/";
    Share = Dir.Path + "/share/";
    ASSERT_EQ(mkdir(State.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(Share.c_str(), 0700), 0);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(State.c_str());
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    OrvantaEnv::TearDown();
  }

  // The share's file with its old bytes, journalled for a commit of kNew
  // and left torn as a cut commit leaves it.
  void LayTorn() {
    std::filesystem::remove(Share + "f");
    for (const auto& e : std::filesystem::directory_iterator(State)) std::filesystem::remove(e.path());
    WriteFile(Share + "f", kOld);
    ASSERT_NE(JournalLeft(Share + "f", kNew), "");
    WriteFile(Share + "f", kTorn);
    Left = Held(State);
    ASSERT_EQ(Left.size(), 1u);
  }

  // Left as the kill left it: the journal whole and the file torn.
  void ExpectKept() {
    EXPECT_EQ(Held(State), Left) << "the journal as the kill left it";
    EXPECT_TRUE(ReadFile(Share + "f") == kTorn) << "the file as the kill left it";
  }

  // The file put back whole (its journal gone, or kept where its removal
  // failed), or the journal and the file as the kill left them.
  void ExpectWholeOrKept() {
    if (ReadFile(Share + "f") != kOld) return ExpectKept();
    const std::map<std::string, std::string> held = Held(State);
    EXPECT_TRUE(held.empty() || held == Left);
  }

  // The file's next settle (a sweep in this process) finds it whole or puts
  // it back whole, and nothing is left in the state folder.
  void ExpectPutBack() {
    EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
    EXPECT_TRUE(ReadFile(Share + "f") == kOld) << "the file's last good save";
    EXPECT_TRUE(Held(State).empty());
  }
};

TEST_F(StartSweep, ItsChildPutsTheFileBack) {
  LayTorn();
  const Hrz5_Ki__SweepRun run = Hrz5_Ki__JournalSweepBounded(HRZ5_SWEEP_SECONDS);
  EXPECT_EQ(run.Result, HRZ5_SWEEP_DONE);
  EXPECT_EQ(run.Left, -1);
  EXPECT_TRUE(ReadFile(Share + "f") == kOld);
  EXPECT_TRUE(Held(State).empty());
}

// Each file call of the sweep (the child's, and the start's look at it)
// failed in turn: the sweep's end says the failure it met, or that it ended,
// and the file is put back whole or left with its journal as it was.
TEST_F(StartSweep, EachCallFailedLeavesTheFileWholeOrItsJournal) {
  int calls = 0;
  for (int n = 1;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + " failed with " + strerror(error));
    LayTorn();
    const CallFault run = FailCall([] { return Encode(Hrz5_Ki__JournalSweepBounded(HRZ5_SWEEP_SECONDS)); }, n, error);
    ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, HRZ5_SWEEP_DONE * 1000);
      calls = run.Calls;
      break;
    }
    // A failure the sweep passes over (a journal it cannot open is another's
    // node) ends it whole; any other is the one it met.
    EXPECT_TRUE(run.Answer == HRZ5_SWEEP_DONE * 1000 || run.Answer == HRZ5_SWEEP_FAILED * 1000 + error)
        << "answer " << run.Answer << ", call " << run.Failed;
    ExpectWholeOrKept();
    ExpectPutBack();
    if (HasFailure()) return;
  }
  EXPECT_GT(calls, 8) << "the child's calls were watched";
}

#if defined(ORVANTA_ALLOCATIONS_FAILED)
// Each allocation of the child failed in turn (the child takes the armed
// count with its memory).
TEST_F(StartSweep, EachAllocationFailedLeavesTheFileWholeOrItsJournal) {
  LayTorn();
  AllocationFaultsArm(1L << 40);
  ASSERT_EQ(Hra6_Ku__JournalSweep(), 0);
  const long allocations = allocation_faults::gAllocations;
  AllocationFaultsDisarm();
  ASSERT_GT(allocations, 0) << "the sweep allocates";
  for (long n = 1; n <= allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " failed");
    LayTorn();
    AllocationFaultsArm(n);
    const Hrz5_Ki__SweepRun run = Hrz5_Ki__JournalSweepBounded(HRZ5_SWEEP_SECONDS);
    AllocationFaultsDisarm();
    EXPECT_TRUE(run.Result == HRZ5_SWEEP_DONE || (run.Result == HRZ5_SWEEP_FAILED && run.Error == ENOMEM))
        << "result " << run.Result << ", error " << run.Error << ", signal " << run.Signal;
    ExpectWholeOrKept();
    ExpectPutBack();
    if (HasFailure()) return;
  }
}
#endif

// The share stops answering: the start waits the bound, and no longer, with
// the journal kept; the killed child ends at once where its request was
// never read, and is left where it waits for good (and ends once the file
// system is taken away).
TEST_F(StartSweep, AShareThatDoesNotAnswerHoldsTheStartItsBound) {
  constexpr double kBound = 1.0;
  // How far past its bound a loaded machine may take the start (the grace
  // for the killed child, and a start not scheduled): a wait of the share's
  // would never end.
  constexpr double kLate = 30.0;
  const struct {
    const char* Name;
    SilentFuse::Mode Mode;
  } cases[] = {{"its requests unread", SilentFuse::kUnread}, {"its requests read, never answered", SilentFuse::kUnanswered}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayTorn();
    SilentFuse share(Share, c.Mode);
    if (!share.Why.empty()) GTEST_SKIP() << share.Why;
    const double begun = Now();
    const Hrz5_Ki__SweepRun run = Hrz5_Ki__JournalSweepBounded(kBound);
    const double took = Now() - begun;
    EXPECT_EQ(run.Result, HRZ5_SWEEP_UNFINISHED);
    EXPECT_GE(took, kBound);
    EXPECT_LT(took, kBound + kLate);
    EXPECT_TRUE(share.RequestCame(0)) << "the sweep asked the share";
    if (c.Mode == SilentFuse::kUnanswered) {
      EXPECT_GT(share.Unanswered(), 0);
      ASSERT_GT(run.Left, 0) << "a child in a request its server took cannot end";
      // Killed, it turns from its first wait to one no signal ends.
      char state = 0;
      for (const double end = Now() + kLate; (state = ProcessState(run.Left)) != 'D' && Now() < end;) usleep(1000);
      EXPECT_EQ(state, 'D') << "it waits for good";
      EXPECT_EQ(ReadFile("/proc/" + std::to_string(run.Left) + "/wchan"), "request_wait_answer") << "in the share";
    }
    share.End();
    if (run.Left > 0) {
      int status = 0;
      ASSERT_EQ(waitpid(run.Left, &status, 0), run.Left);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    ExpectKept();
    ExpectPutBack();
  }
}

// A stop signal while the sweep waits on the share ends the wait at once,
// long before its bound, in a process of its own (a stop is noted for the
// process's life), the signal's disposition the program's.
TEST_F(StartSweep, AStopSignalEndsTheWait) {
  const struct {
    SilentFuse::Mode Mode;
    int Signal;
  } cases[] = {{SilentFuse::kUnread, SIGTERM},
               {SilentFuse::kUnread, SIGINT},
               {SilentFuse::kUnanswered, SIGTERM},
               {SilentFuse::kUnanswered, SIGHUP}};
  constexpr double kNever = 60.0;  // a bound the test never waits out: a stop not seen ends the wait there
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Mode == SilentFuse::kUnread ? "unread" : "unanswered") + ", " + sigabbrev_np(c.Signal));
    LayTorn();
    SilentFuse share(Share, c.Mode);
    if (!share.Why.empty()) GTEST_SKIP() << share.Why;
    const std::string folder = Share;
    const CallFault run = FailCall(
        [&] {
          signal(c.Signal, SIG_DFL);  // a test run in the background starts with SIGINT ignored
          Hrz5_Ki__StopSignalsInstall();
          double sent = 0;
          std::thread stop([&] {
            if (!share.RequestCame(kNever)) return;
            sent = Now();
            kill(getpid(), c.Signal);
          });
          const Hrz5_Ki__SweepRun r = Hrz5_Ki__JournalSweepBounded(kNever);
          const double took = Now() - sent;
          stop.join();
          // Taken away here: the child left in the request would hold this
          // process's session, which the test's end kills and waits for.
          umount2(folder.c_str(), MNT_FORCE);
          if (r.Left > 0) waitpid(r.Left, nullptr, 0);
          return sent > 0 && took < HRZ5_SWEEP_SECONDS ? Encode(r) : -2;
        },
        0, 0);
    EXPECT_EQ(run.Answer, HRZ5_SWEEP_STOPPED * 1000 + c.Signal) << "-2: not within the start's bound of the stop";
    share.End();
    ExpectKept();
    ExpectPutBack();
  }
}

// The child cannot be made (the fork refused) or watched (no descriptor for
// it): said on the console with the reason, the journal kept for the file's
// next open.
TEST_F(StartSweep, AChildThatCannotBeMadeOrWatchedIsSaid) {
  const struct {
    std::vector<int> Calls;
    int Error;
    bool Started;  // the child ran (killed at once)
  } cases[] = {{{SYS_clone, SYS_clone3, SYS_fork, SYS_vfork}, EAGAIN, false},
               {{SYS_clone, SYS_clone3, SYS_fork, SYS_vfork}, ENOMEM, false},
               {{SYS_pidfd_open}, EMFILE, true},
               {{SYS_pidfd_open}, ENOMEM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Started ? "pidfd_open" : "fork") + " failed with " + strerror(c.Error));
    LayTorn();
    const std::string said = Dir.Path + "/said.txt";
    const CallFault run = FailCall(
        [&] {
          fflush(stdout);
          const int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
          if (out < 0 || dup2(out, 1) != 1) return -2;
          // Each fork (or watch) from the first on fails: the start's step
          // meets the same failure.
          const Hrz5_Ki__SweepRun r = Hrz5_Ki__JournalSweepBounded(HRZ5_SWEEP_SECONDS);
          Hrz5_Ki__StartSweep();
          fflush(stdout);
          if (r.Left > 0) waitpid(r.Left, nullptr, 0);
          return Encode(r);
        },
        1, c.Error, false, [&] { call_faults::TheWatch().Only = c.Calls; }, {}, false, true);
    ASSERT_TRUE(run.Reached);
    EXPECT_EQ(run.Answer, HRZ5_SWEEP_NOT_RUN * 1000 + c.Error);
    char reason[256];
    const std::string line =
        std::string("The journals' sweep could not be run: ") + Hre5_Kwy__ErrorReason(c.Error, reason, sizeof reason);
    EXPECT_NE(ReadFile(said).find(line), std::string::npos) << ReadFile(said);
    if (!c.Started) ExpectKept();
    ExpectPutBack();
  }
}

}  // namespace
