// The admin's waits for the workers beside a worker that has not taken the
// phase yet and closes and reopens package 5 round after round (1,000 by
// default), as a plan that closes packages does while a start, pause,
// resume or stop waits for it. The admin looked a record up and passed its
// quiet point before: it holds no address, so it waits offline, broadcasts
// too, and what the closes retire goes back meanwhile. The worker passes
// its quiet point after each round (a plan per round), or none (one long
// plan: its pool running short gets its own retired memory back). Every
// close and open answers 0; with quiet points the pool's use stays within a
// few packages; after the wait everything is back.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "SaveSweep.h"

namespace {

using orvanta_test::SaveSweep;

constexpr u32 kBox = 10;          // collection 10: 300 items of 32 bytes
constexpr u32 kBrainTable = 15;   // package 1's collection the brain table lives in
constexpr u32 kWorker = 2;        // the brain table's worker row
// The operations the pause and resume hooks run: the runtime's own, which
// this store has no tables for, stand aside.
constexpr u32 kHookCells[][2] = {{3, 77}, {3, 78}, {5, 11}, {5, 12}, {6, 21}, {6, 22}};

u64 Nothing(HriKx_v*) { return 0; }

// What the admin waits in: a step of the runtime from phase `Before` to
// `After`, or (Step null) a plain offline wait until the worker is done.
struct Wait {
  const char* Name;
  u32 Before, After;
  void (*Step)(HriKx_v* admin);
};
struct Beside {
  Wait W;
  bool Quiet;  // the worker passes its quiet point after each round
};
void PrintTo(const Beside& b, std::ostream* out) { *out << b.W.Name << (b.Quiet ? "/Quiet" : "/OneLongPlan"); }

const Wait kWaits[] = {
    {"TheStartsWait", 12, 5, [](HriKx_v*) { Hrz5_Ki__AdminBroadcast(5); }},
    {"ThePause", 5, 6, [](HriKx_v* a) { Hrz__SyBri__YoMo(a); }},
    {"TheResume", 6, 5, [](HriKx_v* a) { Hrz__SyBri__YoMu(a); }},
    {"TheStopsWait", 5, 15, [](HriKx_v*) { Hrz5_Ki__AdminBroadcast(15); }},
    {"APlainOfflineWait", 5, 5, nullptr},
};

class PhaseWaitsBesideCloses : public SaveSweep, public ::testing::WithParamInterface<Beside> {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    MakeCloser();
    if (HasFatalFailure()) return;
    // A lookup of a package a failed open left closed reports as the
    // store's lookups do; the report returns here.
    Launch.Fatal = orvanta_test::RecordFatal;
    Kept = {SyKi_l.BrainTable, SyKi_l.Phase, SyKi_l.ActiveBrains, SyKi_l.PhaseAcks, SyKi_l.StartClock,
            SyKi_l.PauseClock};
    JxKo__Ti_t* brains = MakeCollection(1, kBrainTable, 421, sizeof(HriKx_v), kWorker + 1, 0);
    ASSERT_NE(brains, nullptr);
    memset(brains->JxKz_KuTi.Data, 0, (kWorker + 1) * sizeof(HriKx_v));
    Hri1_Sz__HriKx__Ya(Row(1), 0);
    Row(1)->BrainNumber = 1;
    SyKi_l.BrainTable = brains;
    for (const auto& c : kHookCells) Cells.emplace_back(c[0], c[1], Hrx5_Ji__VerbTable__Set(c[0], c[1], Nothing));
  }
  void TearDown() override {
    for (const auto& [row, column, handler] : Cells) Hrx5_Ji__VerbTable__Set(row, column, handler);
    SyKi_l.BrainTable = Kept.Brains;
    SyKi_l.Phase = Kept.Phase;
    SyKi_l.ActiveBrains = Kept.Active;
    SyKi_l.PhaseAcks = Kept.Acks;
    SyKi_l.StartClock = Kept.Start;
    SyKi_l.PauseClock = Kept.Pause;
    SaveSweep::TearDown();
  }
  HriKx_v* Row(u32 n) { return (HriKx_v*)Record(1, kBrainTable, n); }
  static bool LookedUp(HriKx_v* ctx) {
    const auto* r = (const JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, TxVx_Make(kN, kBox), 0);
    return r && r->JxKz_KuTi.ElementSize == 32 && r->JxKz_KuTi.Most == 300;
  }

  struct {
    JxKo__Ti_t* Brains;
    u32 Phase, Active, Acks;
    f64 Start, Pause;
  } Kept{};
  std::vector<std::tuple<u32, u32, JiWx__Handler>> Cells;
};

TEST_P(PhaseWaitsBesideCloses, EveryRoundOpensAndTheMemoryComesBack) {
  const Beside& b = GetParam();
  u32 free_closed = 0, package = 0;
  ASSERT_NO_FATAL_FAILURE(MeasurePackage(&free_closed, &package));

  // One worker, yet to take the phase: this thread.
  HriKx_v* admin = Row(1);
  HriKx_v* worker = Row(kWorker);
  worker->PhaseSeen = (i32)b.W.Before;
  SyKi_l.ActiveBrains = 1;
  SyKi_l.PhaseAcks = 0;
  SyKi_l.Phase = b.W.Before;

  std::atomic<Hrz0_Yx__GraceRow*> admin_row{nullptr};
  std::atomic<bool> ready{false}, done{false}, looked_after{false};
  std::thread other([&] {
    const bool looked = LookedUp(admin);  // online from here on
    Hrx2_Tz__QuietPoint(admin);
    admin_row = looked ? Hrz0_Yx__GraceJoin() : nullptr;
    ready = true;
    ready.notify_all();
    if (!looked) return;
    if (b.W.Step) {
      b.W.Step(admin);
    } else {
      Hrz0_Yx__GraceOffline();
      done.wait(false);
      Hrz0_Yx__GraceOnline();
    }
    looked_after = LookedUp(admin);
  });
  // The worker takes the phase however the rounds end, and the admin's wait
  // ends with it.
  struct End {
    HriKx_v* Worker;
    u32 Phase;
    std::atomic<bool>& Done;
    std::thread& Thread;
    void Now() {
      if (!Done.exchange(true)) {
        __atomic_store_n(&Worker->PhaseSeen, (i32)Phase, __ATOMIC_RELEASE);
        Hrz0_Yx__SyGry__Ack();
        Done.notify_all();
      }
      if (Thread.joinable()) Thread.join();
    }
    ~End() { Now(); }
  } end{worker, b.W.After, done, other};
  ready.wait(false);
  Hrz0_Yx__GraceRow* const row = admin_row;
  ASSERT_NE(row, nullptr) << "the admin's lookup";
  // The admin is in its wait once the phase has moved and it went offline;
  // then it holds nothing back. That is looked for a while only: an admin
  // that waits online never shows it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != b.W.After ||
          __atomic_load_n(&row->Seen, __ATOMIC_ACQUIRE) != 0) &&
         std::chrono::steady_clock::now() < give_up)
    usleep(100);
  ASSERT_EQ(SyKi_l.Phase, b.W.After) << "the phase did not move";
  EXPECT_EQ(__atomic_load_n(&row->Seen, __ATOMIC_ACQUIRE), 0u) << "the admin waits online";

  // Rounds enough to empty the pool many times over, were nothing to come
  // back.
  const u32 rounds = SweepRounds(1000);
  ASSERT_GT((u64)rounds * package, 4ull * Pool->Usable) << "the rounds would not empty the pool";
  u32 most_used = 0;
  for (u32 round = 0; round < rounds; ++round) {
    const u64 closed = CloserClose();
    const u32 opened = Hrx2_Tz__TxKu__Open(&Brain, kN);
    ASSERT_EQ(closed, 0u) << "round " << round << "\n" << All();
    ASSERT_EQ(opened, 0u) << "round " << round << ": " << Hrx2_Tz__RetiredWaiting() << " hand-overs wait, "
                          << (free_closed - FreeBytes()) / package << " packages in use\n"
                          << All();
    if (!b.Quiet) continue;
    Hrx2_Tz__QuietPoint(&Brain);
    most_used = std::max(most_used, free_closed - FreeBytes());
    ASSERT_LE(free_closed - FreeBytes(), 4 * package) << "round " << round << ": the closes pile up";
  }
  end.Now();
  EXPECT_TRUE(looked_after) << "a lookup after the wait";
  EXPECT_EQ(SyKi_l.Phase, b.W.After);
  RecordProperty("most_used_per_package", std::to_string((f64)most_used / package));
  // At this thread's quiet point everything the closes retired is back.
  ASSERT_EQ(CloserClose(), 0u) << All();
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  EXPECT_EQ(FreeBytes(), free_closed) << "memory the closes retired is not back";
}

std::vector<Beside> AllBesides() {
  std::vector<Beside> v;
  for (const Wait& w : kWaits)
    for (bool quiet : {true, false}) v.push_back({w, quiet});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Waits, PhaseWaitsBesideCloses, ::testing::ValuesIn(AllBesides()),
                         [](const ::testing::TestParamInfo<Beside>& info) {
                           return std::string(info.param.W.Name) + (info.param.Quiet ? "_Quiet" : "_OneLongPlan");
                         });

}  // namespace
