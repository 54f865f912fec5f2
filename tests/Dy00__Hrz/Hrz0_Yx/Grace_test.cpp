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

// A thread that waits offline holds nothing up, however long it waits; back
// online, it holds up the epochs that begin after. A lookup made while
// offline brings it back online by itself.
TEST(Grace, AThreadOfflineHoldsNothingUpUntilItIsOnlineAgain) {
  // Each side moves the step on and waits for the other's.
  enum Step { kJoined = 1, kGoOffline, kOffline, kGoOnline, kOnline, kGoLook, kLooked, kEnd };
  std::atomic<int> step{0};
  auto to = [&](int s) {
    step = s;
    step.notify_all();
  };
  auto until = [&](int s) {
    for (int now = step; now < s; now = step) step.wait(now);
  };
  std::thread t([&] {
    hrz0_yx::PackageRegistry();
    to(kJoined);
    until(kGoOffline);
    Hrz0_Yx__GraceOffline();
    Hrz0_Yx__GraceOffline();  // offline already: nothing changes
    to(kOffline);
    until(kGoOnline);
    Hrz0_Yx__GraceOnline();
    to(kOnline);
    until(kGoLook);
    Hrz0_Yx__GraceOffline();
    hrz0_yx::PackageRegistry();
    to(kLooked);
    until(kEnd);
  });
  until(kJoined);
  // An epoch begun now, this thread past its quiet point.
  auto begin = [] {
    const u64 e = Hrz0_Yx__GraceRetire();
    Hrz0_Yx__GraceQuiet();
    return e;
  };
  const u64 joined = begin();
  EXPECT_EQ(Hrz0_Yx__GracePassed(joined), 0u) << "online since before the epoch";
  to(kGoOffline);
  until(kOffline);
  EXPECT_EQ(Hrz0_Yx__GracePassed(joined), 1u) << "offline with no quiet point";
  const u64 offline = begin();
  EXPECT_EQ(Hrz0_Yx__GracePassed(offline), 1u) << "an epoch begun while it waits";
  to(kGoOnline);
  until(kOnline);
  EXPECT_EQ(Hrz0_Yx__GracePassed(offline), 1u) << "online after the epoch began";
  EXPECT_EQ(Hrz0_Yx__GracePassed(begin()), 0u) << "online again: it holds the next epoch up";
  to(kGoLook);
  until(kLooked);
  EXPECT_EQ(Hrz0_Yx__GracePassed(begin()), 0u) << "a lookup made offline is online";
  to(kEnd);
  t.join();
}

// A thread that never looked anything up stays without a row through an
// offline wait.
TEST(Grace, AThreadWithoutARowStaysWithoutOne) {
  std::atomic<bool> waiting{false}, end{false};
  std::thread t([&] {
    Hrz0_Yx__GraceOffline();
    Hrz0_Yx__GraceOnline();
    waiting = true;
    waiting.notify_all();
    end.wait(false);
  });
  waiting.wait(false);
  const u64 epoch = Hrz0_Yx__GraceRetire();
  Hrz0_Yx__GraceQuiet();
  EXPECT_EQ(Hrz0_Yx__GracePassed(epoch), 1u);
  end = true;
  end.notify_all();
  t.join();
}

// The row a retiring thread names is left out of its own hand-over's
// check; every other online row is not.
TEST(Grace, TheRetiringThreadsRowIsLeftOutWhereNamed) {
  hrz0_yx::PackageRegistry();
  const u32 mine = Hrz0_Yx__GraceRetirer();
  ASSERT_NE(mine, 0u) << "online";
  const u64 epoch = Hrz0_Yx__GraceRetire();
  EXPECT_EQ(Hrz0_Yx__GracePassed(epoch), 0u) << "this thread has not reported since";
  EXPECT_EQ(Hrz0_Yx__GracePassedExcept(epoch, mine), 1u);
  Looker other;
  const u64 later = Hrz0_Yx__GraceRetire();
  EXPECT_EQ(Hrz0_Yx__GracePassedExcept(later, mine), 0u) << "the other thread still holds it up";
  other.Quiet();
  EXPECT_EQ(Hrz0_Yx__GracePassedExcept(later, mine), 1u);
  other.End();
  Hrz0_Yx__GraceOffline();
  EXPECT_EQ(Hrz0_Yx__GraceRetirer(), 0u) << "offline, it names no row";
  Hrz0_Yx__GraceOnline();
  EXPECT_EQ(Hrz0_Yx__GraceRetirer(), mine) << "back on its own row";
  Hrz0_Yx__GraceQuiet();
}

}  // namespace
