// The system start, the phase machine with real worker threads, pause,
// resume and stop, on the runtime tables of the test store. The queue cells
// are the model queues of the fixture; the other cells are the system's own
// (their stand-ins log their addresses).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <string>

#include "Hra6_Ku.h"
#include "Hre1_Dru.h"
#include "Hri1_Sz.h"
#include "Hru5_Smz.h"
#include "Hro0_Bri.h"
#include "Hry0_Bri.h"
#include "Hrx5_Ji.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz3_By.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"

using namespace orvanta_test;

namespace {

int Notified(HriKx_v*, int severity, const char* title, const char* text, const char*) {
  fprintf(stderr, "NOTIFY %d %s: %s\n", severity, title, text);
  return 0;
}

class Runtime : public RuntimeStore {
 protected:
  void SetUp() override {
    RuntimeStore::SetUp();
    if (HasFatalFailure()) return;
    Launch.Notify = Notified;
    FakeQueueCells();
    // The user's stores are not what these tests run: this store has no
    // study file and no editor to make one with, so the start's store cells
    // (the store tests run them) stay out.
    Cell(30, 1, [](HriKx_v*) -> u64 { return 0; });
    Cell(30, 2, [](HriKx_v*) -> u64 { return 0; });
    JxKo__Ti_t* cpus = MakeCollection(1, 36, 400, 304, 1, 0);
    ASSERT_NE(cpus, nullptr);
    memset(cpus->JxKz_KuTi.Data, 0, 304);
    const u32 processors = 8;
    memcpy(cpus->JxKz_KuTi.Data + HRZ5_PROCESSORS_COUNT_AT, &processors, 4);
    JxKo__Ti_t* boxes = MakeCollection(1, 19, 390, sizeof(Hrz4_Bu__Yz_t), 1, 0);
    ASSERT_NE(boxes, nullptr);
    memset(boxes->JxKz_KuTi.Data, 0, sizeof(Hrz4_Bu__Yz_t));
    // The known-users table, whose first row the seeding hands to the user note.
    ASSERT_NE(MakeCollection(1, 11, 319, 184, 1, 0), nullptr);
    // No verb-row records: the guarded dispatch runs the table's cells.
    Collection(0, 3)->JxKz_KuTi.Most = 0;
    SyKi_l.Phase = 0;
    SyKi_l.Tick = 3;
    SyKi_l.ProfileRate = 0.25f;
    A = BrainRow(1);
  }
  void TearDown() override {
    if (SyKi_l.Phase != 15 && (SyKi_l.Flags & 2)) Hrz__SyBri__Yi(A);
    RuntimeStore::TearDown();
  }
  static void WaitFor(const std::function<bool()>& done, double seconds = 10) {
    for (int i = 0; i < seconds * 1000 && !done(); ++i) usleep(1000);
  }
  // A worker's phase seen and the tick, as the workers publish them.
  i32 Seen(u32 brain) { return __atomic_load_n(&BrainRow(brain)->PhaseSeen, __ATOMIC_ACQUIRE); }
  static u32 Tick() { return __atomic_load_n(&SyKi_l.Tick, __ATOMIC_ACQUIRE); }
  HriKx_v* A = nullptr;
};

TEST_F(Runtime, StartRunPauseResumeStop) {
  Hrz__SyBri__Ya(A);
  ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text << All();
  EXPECT_EQ(SyKi_l.Phase, 12u);
  EXPECT_EQ(SyKi_l.ActiveBrains, 3u);
  EXPECT_TRUE(SyKi_l.Flags & 2);
  EXPECT_EQ(CodeOf("App using 3 Brains"), 26) << All();
  EXPECT_FALSE(Find("Hrz_Ya ").empty());
  EXPECT_FALSE(Find("Total Launch Duration:").empty());
  // The admin's mind and the groups of all four brains.
  EXPECT_EQ(A->BrainNumber, 1u);
  EXPECT_EQ(A->TopicFrame->NextFree, 14);  // ten initial slots and the start-up record
  for (u32 r = 0; r < 4; ++r) {
    const JxRe__Ti_t* g = (const JxRe__Ti_t*)Collection(1, 30)->JxRe_KuTi.Data + r;
    EXPECT_EQ(g->FirstItem, r * 65535);
  }
  // Brains 2-4 run on CPUs 0-2 where the machine allows it.
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  for (u32 r = 2; r < 5; ++r) {
    ASSERT_NE(BrainRow(r)->Thread, 0u);
    cpu_set_t set;
    ASSERT_EQ(pthread_getaffinity_np(BrainRow(r)->Thread, sizeof set, &set), 0);
    if (CPU_ISSET(r - 2, &allowed)) {
      EXPECT_TRUE(CPU_ISSET(r - 2, &set));
      EXPECT_EQ(CPU_COUNT(&set), 1);
    }
  }
  // The workers nap in phase 12 and have seen it.
  for (u32 r = 2; r < 5; ++r) EXPECT_EQ(Seen(r), 12) << "brain " << r;
  // Pausing outside phase 5 and resuming outside phase 6 do nothing.
  Hrz__SyBri__YoMu(A);
  Hrz__SyBri__YoMo(A);
  EXPECT_EQ(SyKi_l.Phase, 12u);
  EXPECT_TRUE(Find("App Pausing").empty());

  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  for (u32 r = 2; r < 5; ++r) EXPECT_EQ(Seen(r), 5);
  // The seeded plans run: the priority queue drains and the pulse repeats.
  auto drained = [&] {
    std::lock_guard<std::mutex> hold(Queues.Lock);
    return Queues.Priority.empty();
  };
  // A brain pinned to a busy CPU may still be running the first plan when
  // the others have finished the last.
  WaitFor([&] {
    return drained() && !Find("Fn STUB_ONLY = JiWx_x8_x4").empty() && !Find("Fn STUB_ONLY = JiWx_x2_x46").empty();
  });
  EXPECT_TRUE(drained());
  EXPECT_FALSE(Find("Fn STUB_ONLY = JiWx_x2_x46").empty()) << All();
  const u32 tick = Tick();
  WaitFor([&] { return Tick() > tick + 3; });
  EXPECT_GT(Tick(), tick + 3);  // the pulse re-added itself

  Hrz__SyBri__YoMo(A);
  EXPECT_EQ(SyKi_l.Phase, 6u);
  EXPECT_FALSE(Find("App Pausing").empty());
  const u32 paused_tick = Tick();
  usleep(100000);
  EXPECT_LE(Tick(), paused_tick + 1);  // nothing runs in phase 6
  const f64 before = SyKi_l.StartClock;
  Hrz__SyBri__YoMu(A);
  EXPECT_EQ(SyKi_l.Phase, 5u);
  EXPECT_GE(SyKi_l.StartClock - before, 0.09);  // the pause is skipped
  EXPECT_FALSE(Find("App Resuming").empty());

  Hrz__SyBri__Yi(A);
  EXPECT_EQ(SyKi_l.Phase, 15u);
  EXPECT_FALSE(SyKi_l.Flags & 2);
  EXPECT_FALSE(Find("Organize Shutdown Duration:").empty());
  for (u32 r = 2; r < 5; ++r) {
    EXPECT_EQ(BrainRow(r)->Thread, 0u);
    EXPECT_EQ(BrainRow(r)->ThinkingSpace, nullptr);
  }
  // No plan met a fatal on the way (the fatal slot here returns, so one
  // would not end the run).
  EXPECT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  // A second stop returns at once.
  ClearLog();
  Hrz__SyBri__Yi(A);
  EXPECT_TRUE(Find("Organize Shutdown").empty());
}

// Broadcasts in quick succession, through phases where the workers run work,
// sleep on the queues or sleep on the phase. Each returns once every active
// worker has taken its phase, and counts each worker once: an
// acknowledgement arriving late from the phase before would be counted for
// the next and let it return early.
TEST_F(Runtime, EveryBroadcastIsSeenByEveryWorker) {
  Hrz__SyBri__Ya(A);
  ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  const u32 phases[] = {5, 6, 7, 10, 5, 7, 6, 10};
  timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  for (u32 i = 0; i < 2000; ++i) {
    const u32 phase = phases[i % 8];
    Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(phase);
    for (u32 r = 2; r < 5; ++r) ASSERT_EQ(Seen(r), (i32)phase) << "broadcast " << i << ", brain " << r;
    ASSERT_EQ(__atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE), 3u) << "broadcast " << i;
  }
  clock_gettime(CLOCK_MONOTONIC, &t1);
  EXPECT_LT((t1.tv_sec - t0.tv_sec) + 1e-9 * (t1.tv_nsec - t0.tv_nsec), 20.0);
  Hrz__SyBri__Yi(A);
  EXPECT_EQ(SyKi_l.Phase, 15u);
}

// A worker whose thread has not begun still shows the 15 of a retired brain,
// which a broadcast counts as done: the start returns only once every worker
// has taken phase 12, however late its thread begins, so the first broadcast
// after it is met by all of them.
TEST_F(Runtime, TheStartReturnsOnceEveryWorkerHasTakenItsFirstPhase) {
  Cell(1, 1, [](HriKx_v* ctx) -> u64 {
    if (ctx->BrainNumber >= 2) usleep(50000);  // a worker's first step, slow
    return JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYu(ctx);
  });
  Hrz__SyBri__Ya(A);
  ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  for (u32 r = 2; r < 5; ++r) EXPECT_EQ(Seen(r), 12) << "brain " << r;
  EXPECT_EQ(__atomic_load_n(&SyKi_l.PhaseAcks, __ATOMIC_ACQUIRE), 3u);
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  for (u32 r = 2; r < 5; ++r) EXPECT_EQ(Seen(r), 5) << "brain " << r;
}

f64 CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (f64)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * (f64)(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

f64 WallSeconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + 1e-9 * (f64)t.tv_nsec;
}

// A started runtime with nothing to do: the pulse, the page refresh and the
// upkeep's scheduler repeat, the pool upkeep re-adds itself to the idle
// queue. With the stored period 0 or NaN none of them may keep a core busy:
// the process's CPU time over the wall time of the same second, far under
// one core (a busy worker alone would be near 1).
class Quiet : public Runtime {
 protected:
  void Measure(f32 period) {
    JxKo__Ti_t* prefs = MakeCollection(TXKU_STUDY, 0x8D, 767, 108, 4, 0);
    ASSERT_NE(prefs, nullptr);
    memset(prefs->JxKz_KuTi.Data, 0, 4 * 108);
    for (u32 k = 0; k < 4; ++k) memcpy(prefs->JxKz_KuTi.Data + k * 108, &period, 4);
    Hrz__SyBri__Ya(A);
    ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
    Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
    auto queued = [&](u32 row, u32 column) {
      std::lock_guard<std::mutex> hold(Queues.Lock);
      for (const auto& [due, plan] : Queues.Scheduled)
        if (plan.Row == row && plan.Column == column) return true;
      for (const auto& plan : Queues.Idle)
        if (plan.Row == row && plan.Column == column) return true;
      return false;
    };
    auto settled = [&] {
      std::lock_guard<std::mutex> hold(Queues.Lock);
      return Queues.Priority.empty() && Queues.Idle.size() == 1;
    };
    WaitFor([&] { return settled() && queued(5, 6) && queued(2, 67) && queued(2, 66); }, 60);
    ASSERT_TRUE(settled()) << All();
    const u32 tick = Tick();
    const f64 cpu = CpuSeconds(), wall = WallSeconds();
    usleep(1000000);
    const f64 share = (CpuSeconds() - cpu) / (WallSeconds() - wall);
    RecordProperty("cpu_share", std::to_string(share));
    EXPECT_LT(share, 0.25) << "CPU seconds per wall second";
    EXPECT_GT(Tick(), tick) << "the pulse still runs";
    EXPECT_TRUE(queued(5, 6) && queued(2, 67) && queued(2, 66)) << "each still repeats";
    EXPECT_EQ(Find("WzSz Period Unusable : JiWx_x5_x6 ").size(), 1u) << All();
    EXPECT_EQ(Find("WzSz Period Unusable : JiWx_x2_x43 ").size(), 1u) << All();
  }
};

TEST_F(Quiet, WithAZeroStoredPeriod) { Measure(0.0f); }
TEST_F(Quiet, WithANaNStoredPeriod) { Measure(std::numeric_limits<f32>::quiet_NaN()); }

// What the process printed while the runtime ran reaches the log before the
// stop closes the capture pipes, also when it is more than one drain's worth.
TEST_F(Runtime, TheStopDrainsCapturedOutputIntoTheLog) {
  Hrz__SyBri__Ya(A);
  ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  std::string out;
  for (int i = 0; i < 300; ++i) out += "captured line " + std::to_string(i) + "\n";
  ASSERT_GT(out.size(), 4096u);
  ASSERT_EQ(write(1, out.data(), out.size()), (ssize_t)out.size());
  const char err[] = "captured error line\n";
  ASSERT_EQ(write(2, err, sizeof err - 1), (ssize_t)(sizeof err - 1));
  Hrz__SyBri__Yi(A);
  std::string logged;
  for (const LogRecord& r : Find("Stdout_", 32)) logged += r.Text.substr(r.Text.find("<br> ") + 5);
  EXPECT_NE(logged.find(out), std::string::npos) << logged.size() << " bytes logged";
  EXPECT_FALSE(Find("captured error line", 36).empty()) << All();
  EXPECT_EQ(SyKi_l.StdCapture.OutRead, -1);
}

// Workers with nothing to do wait offline (Hrz0_Yx.h, Grace): memory a
// close retires goes back without waiting for them to wake, napping in the
// start's phase or paused. A worker is online only for the moment between
// its wake and its next wait, so of a few epochs begun while they wait
// nearly every one has passed at once.
TEST_F(Runtime, IdleWorkersHoldNoEpochUp) {
  Hrz__SyBri__Ya(A);
  ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  for (u32 phase : {12u, 6u}) {
    if (phase != 12) {
      Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
      Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(phase);
    }
    usleep(20000);  // the workers are in their waits
    u32 passed = 0;
    constexpr u32 kEpochs = 5;
    for (u32 i = 0; i < kEpochs; ++i) {
      const u64 epoch = Hrz0_Yx__GraceRetire();
      Hrz0_Yx__GraceQuiet();
      passed += Hrz0_Yx__GracePassed(epoch);
      usleep(7000);
    }
    EXPECT_GE(passed, kEpochs - 2) << "phase " << phase << ": the workers hold epochs up while they wait";
  }
  Hrz__SyBri__Yi(A);
}

TEST_F(Runtime, RetireOnlyTheSurplusBrain) {
  Hrz__SyBri__Ya(A);
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  __atomic_exchange_n(&SyKi_l.ActiveBrains, 2u, __ATOMIC_ACQ_REL);
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(13);
  // The retiring brain's own acknowledgement counts, so brain 3 may still be
  // finishing a plan when the broadcast returns.
  WaitFor([&] { return Seen(4) == 15 && Seen(3) == 13; });
  usleep(20000);
  EXPECT_EQ(Seen(4), 15);
  EXPECT_EQ(Seen(2), 13);
  EXPECT_EQ(Seen(3), 13);
  EXPECT_EQ(SyKi_l.ActiveBrains, 2u);
  // Later broadcasts still complete.
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  EXPECT_EQ(Seen(2), 5);
  Hrz__SyBri__Yi(A);
  EXPECT_EQ(SyKi_l.Phase, 15u);
}

// The editor the admin's situation row names is stamped for package 1 before
// the blocks are bound: the binding walks package 1, so a block of package 1
// has its type pointers refreshed (a type without a record leaves them null).
TEST_F(Runtime, TheAdminSituationsEditorIsStampedBeforeTheBlocksAreBound) {
  constexpr u32 kEditors = 14, kRow = 2;
  JxKo__Ti_t* editors = MakeCollection(1, kEditors, 365, sizeof(Hrx7_Trz__SuSpe_t), 4, 0);
  ASSERT_NE(editors, nullptr);
  memset(editors->JxKz_KuTi.Data, 0, 4 * sizeof(Hrx7_Trz__SuSpe_t));
  Hrx7_Trz__SuSpe_t* editor = (Hrx7_Trz__SuSpe_t*)Record(1, kEditors, kRow);
  editor->Stamp = 0x1234;
  Hrx7_Trz__SuSpe_t* other = (Hrx7_Trz__SuSpe_t*)Record(1, kEditors, kRow + 1);
  other->Stamp = 0x1234;
  // The situation names its editor in its third word, where the mind's path
  // reads it too; its first word is something else.
  const u64 situation = (u64)TxVx_Make(1, kEditors) << 32 | kRow, first = situation + 1;
  memcpy(Record(1, 27, 0), &first, 8);
  memcpy(Record(1, 27, 0) + 16, &situation, 8);
  editors->JxKz_KuTi.TypeRecord = (void*)1;
  const u32 package0 = Package(0)->Collections.Fo;
  Hrz__SyBri__Ya(A);
  EXPECT_EQ(editor->Stamp, 0x404481u);
  EXPECT_EQ(other->Stamp, 0x1234u);
  EXPECT_NE(editors->JxKz_KuTi.TypeRecord, (void*)1);
  EXPECT_EQ(Package(0)->Collections.Fo, package0) << "a loaded package 0 is not made again";
  Hrz__SyBri__Yi(A);
}

TEST_F(Runtime, AnEmptyCellEndsTheStartBeforeAnyThread) {
  Cell(3, 61, nullptr);
  Hrz__SyBri__Ya(A);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_NE(FatalRecords()[0].Text.find("JiWx_x3_x3D"), std::string::npos);
  EXPECT_EQ(CodeOf("Operation Cell Empty: JiWx_x3_x3D"), 46);
  EXPECT_NE(SyKi_l.Phase, 12u);
  EXPECT_FALSE(SyKi_l.Flags & 2);
  for (u32 r = 2; r < 5; ++r) EXPECT_EQ(BrainRow(r)->Thread, 0u);
}

TEST_F(Runtime, HookOrders) {
  const Hrz5_Ki__Hook start[] = {Hrx__SyBri__Ya, Hru__SyBri__Ya, Hry__SyBri__Ya, Hro__SyBri__Ya,
                                 Hra__SyBri__Ya, Hre__SyBri__Ya, Hri__SyBri__Ya};
  const Hrz5_Ki__Hook stop[] = {Hri__SyBri__Yi, Hre__SyBri__Yi, Hro__SyBri__Yi,
                                Hru__SyBri__Yi, Hry__SyBri__Yi, Hra__SyBri__Yi};
  EXPECT_EQ(memcmp(start, Hrz5_Ki__StartHooks, sizeof start), 0);
  EXPECT_EQ(memcmp(stop, Hrz5_Ki__StopHooks, sizeof stop), 0);
  // Pause and resume: record the operations the hooks dispatch.
  static std::vector<u64> ran;
  ran.clear();
  for (auto [r, c] : {std::pair{3u, 77u}, {3u, 78u}, {5u, 11u}, {5u, 12u}, {6u, 21u}, {6u, 22u}})
    Cell(r, c, [](HriKx_v* ctx) -> u64 {
      ran.push_back(ctx->TopicFrame->Dispatch);
      return 0;
    });
  HriKx_v* b = MindBrain(1);
  for (Hrz5_Ki__PauseHook h : Hrz5_Ki__PauseHooks) h(b);
  const std::vector<u64> pause = {Hrx5_Ji__VerbPack(5, 11), Hrx5_Ji__VerbPack(3, 77), Hrx5_Ji__VerbPack(6, 21)};
  EXPECT_EQ(ran, pause);
  ran.clear();
  for (Hrz5_Ki__PauseHook h : Hrz5_Ki__ResumeHooks) h(b);
  const std::vector<u64> resume = {Hrx5_Ji__VerbPack(6, 22), Hrx5_Ji__VerbPack(3, 78), Hrx5_Ji__VerbPack(5, 12)};
  EXPECT_EQ(ran, resume);
}

TEST_F(Runtime, WallClockOffsetsDifferByTheZone) {
  const char* saved = getenv("TZ");
  std::string keep = saved ? saved : "";
  setenv("TZ", "EST5", 1);
  tzset();
  Hrz0_Yx__GiKwuPo__Yy();
  EXPECT_NEAR(SyKi_l.LocalClockOffset - SyKi_l.WallClockOffset, -18000.0, 1e-6);
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  Hrz0_Yx__GiKwuPo__Yy();
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  EXPECT_NEAR(SyKi_l.LocalClockOffset - SyKi_l.WallClockOffset, local.tm_isdst ? 7200.0 : 3600.0, 1e-6);
  if (saved)
    setenv("TZ", keep.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(Runtime, SignalTable) {
  struct Case {
    int Signal;
    int Action;
    u32 Sub;
    const char* Head;
  };
  const Case cases[] = {
      {SIGINT, HRZ5_SIGNAL_STOP, 10, "Received SIGINT[ %d ](Application Interrupt)"},
      {SIGTERM, HRZ5_SIGNAL_STOP, 10, "Received SIGTERM[ %d ](Application Terminate)"},
      {SIGHUP, HRZ5_SIGNAL_STOP, 10, "Received SIGHUP[ %d ](Application Hang Up)"},
      {SIGSEGV, HRZ5_SIGNAL_FATAL, 14, "Received SIGSEGV[ %d ](Application Segmentation Violation)"},
      {SIGABRT, HRZ5_SIGNAL_FATAL, 14, "Received SIGABRT[ %d ]"},
      {SIGUSR2, HRZ5_SIGNAL_LOG, 0, "Received SIGUSR2: Restart Thread"},
      {SIGXCPU, HRZ5_SIGNAL_LOG, 0, "Received SIGXCPU"},
      {SIGWINCH, HRZ5_SIGNAL_LOG, 0, "Received Unknown Signal #%d Code[ %d ]"},
  };
  for (const Case& c : cases) {
    u32 sub;
    int action;
    const std::string text = Hrz5_Ki__SignalText(c.Signal, &sub, &action);
    EXPECT_EQ(action, c.Action) << c.Head;
    EXPECT_EQ(sub, c.Sub) << c.Head;
    EXPECT_EQ(text.rfind(c.Head, 0), 0u) << text;
  }
  siginfo_t info{};
  info.si_code = -6;
  Hrz__SyBri__OnSignal(SIGCHLD, &info);
  EXPECT_TRUE(LogLines().empty());
  Hrz__SyBri__OnSignal(SIGUSR2, &info);
  EXPECT_EQ(CodeOf("Received SIGUSR2: Restart Thread"), 28);
  Hrz__SyBri__OnSignal(SIGWINCH, &info);
  EXPECT_EQ(CodeOf("Received Unknown Signal #28 Code[ -6 ]"), 28);
  Hrz__SyBri__OnSignal(SIGFPE, &info);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 31u);
  EXPECT_EQ(FatalRecords()[0].Sub, 14u);
  EXPECT_EQ(FatalRecords()[0].Text.rfind("Received SIGFPE[ -6 ]", 0), 0u);
}

TEST_F(Runtime, HaltingAThreadIsUnfinished) {
  HriKx_v* b = MindBrain(2);
  EXPECT_EQ(Hrz3_By__THREAD_Halt_Yz_wq(b), 9u);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 31u);
  EXPECT_NE(FatalRecords()[0].Text.find("Hrz3_By__THREAD_Halt_Yz_wq\n- ToKz: Hrz3_By__Tra01__KoNoDz__THREAD\n- Gwx: 450"),
            std::string::npos);
}

using RuntimeDeath = Runtime;

TEST_F(RuntimeDeath, SignalsWhileTheRuntimeRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // SIGUSR2 twice: two log lines, the process lives on.
  EXPECT_EXIT(
      {
        Hrz5_Ki__SignalsStart(A);
        // Standard signals do not queue: the second is sent after the first line.
        for (size_t n = 1; n <= 2; ++n) {
          kill(getpid(), SIGUSR2);
          for (int i = 0; i < 200 && FindLog("Received SIGUSR2").size() < n; ++i) usleep(5000);
        }
        Hrz5_Ki__SignalsStop();
        _exit((int)FindLog("Received SIGUSR2").size() + 40);
      },
      testing::ExitedWithCode(42), "");
  // A fault writes its text and ends with 255.
  EXPECT_EXIT(
      {
        Hrz5_Ki__SignalsStart(A);
        raise(SIGSEGV);
      },
      testing::ExitedWithCode(255), "Received SIGSEGV\\[ -?[0-9]+ \\]\\(Application Segmentation Violation\\)");
  // While the runtime captures standard error into its pipe, the text still
  // reaches the console: nothing drains the pipe once the handler runs.
  EXPECT_EXIT(
      {
        Hra6_Ku__HrzBuKeDru__MiGry__Ya();
        Hrz5_Ki__SignalsStart(A);
        raise(SIGSEGV);
      },
      testing::ExitedWithCode(255), "Received SIGSEGV");
  // A console nobody reads (a full pipe): the fault still ends the process,
  // its text dropped after a bounded wait for room.
  EXPECT_EXIT(
      {
        int full[2];
        if (pipe2(full, O_NONBLOCK) != 0) _exit(3);
        fcntl(full[1], F_SETPIPE_SZ, 4096);
        const char block[512] = {};
        while (write(full[1], block, sizeof block) > 0) {
        }
        fcntl(full[1], F_SETFL, 0);
        dup2(full[1], 2);
        Hrz5_Ki__SignalsStart(A);
        raise(SIGSEGV);
      },
      testing::ExitedWithCode(255), "");
}

// Endless recursion in a child: the stack runs into its guard page, and only
// a handler on a stack of its own can still write the fault's text. On the
// thread that starts the signals and on one that made its own fault stack, as
// every brain does.
[[gnu::noinline]] u64 Deeper(volatile u64* depth) {
  volatile char room[512];
  room[0] = (char)*depth;
  if (++*depth > (1ull << 40)) return 0;
  return Deeper(depth) + (u64)room[0];  // not a tail call: every level keeps its frame
}
void* OverflowOnAThread(void*) {
  Hrz5_Ki__FaultStackEnsure();
  volatile u64 depth = 0;
  Deeper(&depth);
  return nullptr;
}

TEST_F(RuntimeDeath, AStackOverflowStillWritesTheFaultText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool thread : {false, true}) {
    SCOPED_TRACE(thread ? "another thread" : "the starting thread");
    EXPECT_EXIT(
        {
          Hrz5_Ki__SignalsStart(A);
          if (thread) {
            pthread_t t;
            if (pthread_create(&t, nullptr, OverflowOnAThread, nullptr) == 0) pthread_join(t, nullptr);
          } else {
            volatile u64 depth = 0;
            Deeper(&depth);
          }
          _exit(3);
        },
        testing::ExitedWithCode(255), "Received SIGSEGV\\[ -?[0-9]+ \\]\\(Application Segmentation Violation\\)");
  }
}

// A stop signal is noted for the orderly shut-down, by the launch road's
// handler or by the runtime's signal thread: no fatal report ends the process
// under the brains, and a task's wait ends at once. The first signal is the
// one answered, by its own number (SIGHUP too). One the process was started
// ignoring is neither: sent first, it leaves the second to be answered.
// (In a child: the note lasts for the process. The child starts from the
// default actions: a run under nohup hands the test SIGHUP ignored.)
TEST_F(RuntimeDeath, StopSignalsAreNotedAndEndTheTaskWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enum Route { kHandler, kSignalThread, kCall };
  const struct {
    Route By;
    int First, Second;
    int Ignored = 0;  // ignored before the handlers are installed
  } cases[] = {{kHandler, SIGINT, SIGTERM},      {kSignalThread, SIGTERM, SIGINT},
               {kCall, SIGINT, SIGTERM},         {kSignalThread, SIGHUP, SIGTERM},
               {kHandler, SIGHUP, SIGINT},       {kSignalThread, SIGINT, SIGTERM, SIGINT},
               {kSignalThread, SIGHUP, SIGTERM, SIGHUP}, {kHandler, SIGINT, SIGTERM, SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.By) + " " + sigabbrev_np(c.First) + (c.Ignored ? " ignored" : ""));
    EXPECT_EXIT(
        {
          for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, s == c.Ignored ? SIG_IGN : SIG_DFL);
          Hrz5_Ki__StopSignalsInstall();
          if (Hrz5_Ki__StopWait(0.01) != 0) _exit(1);
          if (c.By == kSignalThread) Hrz5_Ki__SignalsStart(A);
          siginfo_t info{};
          for (int s : {c.First, c.Second}) {
            if (c.By == kCall)
              Hrz__SyBri__OnSignal(s, &info);
            else
              kill(getpid(), s);
            if (s == c.Ignored) continue;  // (the next signal's answer shows it was not noted)
            // A wait far longer than the test's own limit: only the note ends it.
            if (Hrz5_Ki__StopWait(600) != (c.Ignored == c.First ? c.Second : c.First)) _exit(2);
          }
          if (c.By == kSignalThread) Hrz5_Ki__SignalsStop();
          _exit(FatalRecords().empty() && FindLog("Received SIG").empty() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST_F(RuntimeDeath, FatalStopAboveNineExits255WithTheNotice) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HriKx_v* b = MindBrain(1);
        SyKi_l.ErrorBoxFlag = 1;
        Hrz5_Ki__BriDz__Yi(b, 0, 12, "broken beyond repair");
      },
      testing::ExitedWithCode(255), "NOTIFY 7 Orvanta ERROR: Please Read!: broken beyond repair");
  // A stop of level 8 or less ends the admin brain with 0.
  EXPECT_EXIT(
      {
        HriKx_v* b = MindBrain(1);
        Hrz5_Ki__BriDz__Yi(b, 0, 8, "minor");
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
