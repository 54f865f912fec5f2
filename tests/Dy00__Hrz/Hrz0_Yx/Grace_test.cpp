// The epochs of retired memory: an epoch has passed only once every thread
// online at its start has reported a quiet point since; a thread that never
// read the registry holds nothing up, a thread that ended holds nothing up,
// and the rows of threads that ended serve the threads after them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "GateLock.h"
#include "Hrz0_Yx.h"

namespace {

// A thread that looked the registry up and then waits, online, until told
// to report a quiet point, and then until told to end.
struct Looker {
  std::atomic<int> Step{0};
  std::thread Thread;

  Looker() {
    Thread = std::thread([this] {
      hrz0_yx::PackageRegistry();
      Step = 1;
      Step.notify_all();
      Step.wait(1);
      Hrz0_Yx__GraceQuiet();
      Step = 3;
      Step.notify_all();
      Step.wait(3);
    });
    Step.wait(0);
  }
  void Quiet() {
    Step = 2;
    Step.notify_all();
    while (Step != 3) Step.wait(2);
  }
  void End() {
    Step = 4;
    Step.notify_all();
    Thread.join();
  }
};

TEST(Grace, AnEpochWaitsForEveryOnlineThreadsNextQuietPoint) {
  Looker a, b;
  const u64 epoch = Hrz0_Yx__GraceRetire();
  EXPECT_EQ(Hrz0_Yx__GracePassed(epoch), 0u) << "two threads online since before the epoch";
  a.Quiet();
  EXPECT_EQ(Hrz0_Yx__GracePassed(epoch), 0u) << "one thread has not reported yet";
  b.Quiet();
  // This thread may have a row of its own (a lookup of an earlier test): it
  // reports too, so that the answer is the lookers'.
  Hrz0_Yx__GraceQuiet();
  EXPECT_EQ(Hrz0_Yx__GracePassed(epoch), 1u);
  // A later epoch waits for the next quiet points again.
  const u64 later = Hrz0_Yx__GraceRetire();
  EXPECT_EQ(Hrz0_Yx__GracePassed(later), 0u);
  a.End();
  EXPECT_EQ(Hrz0_Yx__GracePassed(later), 0u) << "the other thread is still online";
  b.End();
  Hrz0_Yx__GraceQuiet();
  EXPECT_EQ(Hrz0_Yx__GracePassed(later), 1u) << "threads that ended hold nothing up";
}

TEST(Grace, ThreadsThatEndedGiveTheirRowsBack) {
  // More threads than rows, one after another: each gives its row back.
  for (u32 i = 0; i < 2 * HRZ0_YX_GRACE_ROWS; ++i) {
    std::thread t([] { hrz0_yx::PackageRegistry(); });
    t.join();
  }
  // A thread that joins after an epoch began does not hold it up: it finds
  // only what was published after.
  const u64 epoch = Hrz0_Yx__GraceRetire();
  std::atomic<bool> joined{false}, go{false};
  std::thread late([&] {
    hrz0_yx::PackageRegistry();
    joined = true;
    joined.notify_all();
    go.wait(false);
  });
  joined.wait(false);
  Hrz0_Yx__GraceQuiet();
  EXPECT_EQ(Hrz0_Yx__GracePassed(epoch), 1u);
  go = true;
  go.notify_all();
  late.join();
}

}  // namespace
