// Close and reopen rounds of package 5 (1,000 by default) beside a thread
// that looked the package up once and then waits: offline, as every wait
// that holds no looked-up address is (the grace pair, the task road's wait
// for its end), while the closing thread passes its quiet point between
// rounds as a brain does between operations. The memory the closes retire
// goes back round after round: the pool's use stays bounded and every open
// finds its memory. The closing thread alone, with no quiet point at all,
// gets its own retired memory back when its pool runs short.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "SaveSweep.h"

namespace {

using orvanta_test::SaveSweep;

constexpr u32 kBox = 10;  // collection 10: 300 items of 32 bytes

// The other thread's wait, until `done`.
void OfflineWait(const std::atomic<bool>& done) {
  Hrz0_Yx__GraceOffline();
  done.wait(false);
  Hrz0_Yx__GraceOnline();
}

// The task road waits for its end in a stop wait (here a short one again
// and again: a stop signal noted would end it for the whole process).
void TaskWait(const std::atomic<bool>& done) {
  while (!done) Hrz5_Ki__StopWait(0.02);
}

struct Beside {
  const char* Name;
  void (*Wait)(const std::atomic<bool>& done);  // null: no other thread
  bool Quiet;  // the closing thread passes its quiet point after each round
};
void PrintTo(const Beside& b, std::ostream* out) { *out << b.Name; }

class ClosesBesideWaits : public SaveSweep, public ::testing::WithParamInterface<Beside> {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    MakeCloser();
  }
  // Collection 10's record, looked up as the resolver's callers do.
  static bool LookedUp(HriKx_v* ctx) {
    const auto* r = (const JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, TxVx_Make(kN, kBox), 0);
    return r && r->JxKz_KuTi.ElementSize == 32 && r->JxKz_KuTi.Most == 300;
  }
};

const Beside kBeside[] = {
    {"AThreadWaitingOffline", OfflineWait, true},
    {"TheTaskRoadsWait", TaskWait, true},
    {"TheClosingThreadAlone", nullptr, false},
};

TEST_P(ClosesBesideWaits, ThePoolsUseStaysBounded) {
  const Beside& b = GetParam();
  u32 free_closed = 0, package = 0;
  ASSERT_NO_FATAL_FAILURE(MeasurePackage(&free_closed, &package));
  const u32 free_loaded = free_closed - package;

  std::atomic<bool> waiting{false}, done{false}, looked_after{false};
  std::thread other;
  // The other thread's wait ends however the rounds end.
  struct End {
    std::atomic<bool>& Done;
    std::thread& Thread;
    void Now() {
      Done = true;
      Done.notify_all();
      if (Thread.joinable()) Thread.join();
    }
    ~End() { Now(); }
  } end{done, other};
  if (b.Wait)
    other = std::thread([&] {
      HriKx_v ctx = OtherBrain(5);
      const bool looked = LookedUp(&ctx);  // online from here on
      waiting = looked;
      waiting.notify_all();
      if (!looked) return;
      b.Wait(done);
      looked_after = LookedUp(&ctx);
    });
  if (b.Wait) {
    waiting.wait(false);
    ASSERT_TRUE(waiting) << "the other thread's lookup";
  }
  // Rounds enough to empty the pool many times over, were nothing to come
  // back: no shortage ever, and with quiet points at most the round's own
  // closes wait.
  const u32 rounds = SweepRounds(1000);
  ASSERT_GT((u64)rounds * package, 4ull * Pool->Usable) << "the rounds would not empty the pool";
  u32 round = 0, most_waiting = 0, least_free = free_loaded;
  for (; round < rounds; ++round) {
    const u64 closed = CloserClose();
    const u32 opened = Hrx2_Tz__TxKu__Open(&Brain, kN);
    ASSERT_EQ(closed, 0u) << "round " << round << "\n" << All();
    ASSERT_EQ(opened, 0u) << "round " << round << ": " << Hrx2_Tz__RetiredWaiting() << " hand-overs wait\n" << All();
    if (!b.Quiet) continue;
    Hrx2_Tz__QuietPoint(&Brain);
    most_waiting = std::max(most_waiting, Hrx2_Tz__RetiredWaiting());
    least_free = std::min(least_free, FreeBytes());
    ASSERT_LE(Hrx2_Tz__RetiredWaiting(), 2u) << "round " << round << ": the closes pile up";
    ASSERT_GE(FreeBytes() + 2 * package, free_loaded) << "round " << round;
  }
  end.Now();
  if (b.Wait) EXPECT_TRUE(looked_after) << "a lookup after the wait";
  RecordProperty("most_waiting", std::to_string(most_waiting));
  RecordProperty("least_free", std::to_string(least_free));
  // At this thread's quiet point everything the closes retired is back.
  ASSERT_EQ(CloserClose(), 0u) << All();
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  EXPECT_EQ(FreeBytes(), free_closed) << "memory the closes retired is not back";
}

INSTANTIATE_TEST_SUITE_P(Waits, ClosesBesideWaits, ::testing::ValuesIn(kBeside),
                         [](const ::testing::TestParamInfo<Beside>& info) { return std::string(info.param.Name); });

}  // namespace
