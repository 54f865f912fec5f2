// The grace wait: it returns only once every stretch under way at its call
// has ended (a thread between a record's lookup and its gate), and the rows
// of threads that ended serve the threads after them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "GateLock.h"
#include "Hrz0_Yx.h"

namespace {

TEST(Grace, TheWaitOutlastsAStretchUnderWay) {
  std::atomic<int> step{0};
  std::thread looker([&] {
    hrz0_yx::GraceEnter();
    step = 1;
    step.notify_all();
    step.wait(1);  // until the waiter is waiting
    // Still inside: the waiter must not have returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    step = 3;
    hrz0_yx::GraceLeave();
  });
  step.wait(0);
  std::atomic<bool> returned{false};
  std::thread waiter([&] {
    Hrz0_Yx__GraceWait();
    returned = true;
    EXPECT_EQ(step.load(), 3) << "the wait returned while a stretch under way went on";
  });
  step = 2;
  step.notify_all();
  waiter.join();
  looker.join();
  EXPECT_TRUE(returned);
}

TEST(Grace, StretchesThatEndedAndThreadsThatEndedHoldNothingUp) {
  // More threads than rows, one after another: each gives its row back.
  for (u32 i = 0; i < 2 * HRZ0_YX_GRACE_ROWS; ++i) {
    std::thread t([] {
      hrz0_yx::GraceEnter();
      hrz0_yx::GraceLeave();
    });
    t.join();
  }
  // Stretches of live threads that ended before the wait do not hold it up.
  std::vector<std::thread> done;
  std::atomic<u32> left{0}, go{0};
  for (u32 i = 0; i < 8; ++i)
    done.emplace_back([&] {
      hrz0_yx::GraceEnter();
      hrz0_yx::GraceLeave();
      ++left;
      go.wait(0);
    });
  while (left < 8) std::this_thread::yield();
  Hrz0_Yx__GraceWait();
  go = 1;
  go.notify_all();
  for (std::thread& t : done) t.join();
}

}  // namespace
