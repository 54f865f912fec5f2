// The phase broadcast answered by three worker brains against std::barrier(4),
// and the CPU share of the workers while paused, while in phase 5 with
// nothing due, and in a started runtime with nothing to do but its repeating
// plans (counters "cpu_share": CPU seconds per wall second, all threads).
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <barrier>
#include <thread>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz3_By.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"
#include "TestBrain.h"

namespace {

constexpr u32 kRows = 5;

// Brain rows 0-4 with their own stacks and minds; nothing of the store.
struct Brains {
  JxKo__Ti_t Table{};
  std::vector<HriKx_v> Rows = std::vector<HriKx_v>(kRows);
  std::vector<orvanta_test::TestBrain*> Stacks;
  std::vector<JzKo__Ti_t> Minds = std::vector<JzKo__Ti_t>(kRows);
  std::vector<Hrz5_Ki__WzSz_t> Plans = std::vector<Hrz5_Ki__WzSz_t>(kRows);
  std::vector<VxGi__GiHa_t> Profiles = std::vector<VxGi__GiHa_t>(kRows);
  u8 Cursors[kRows][3][112] = {};
  JiWx__Handler SavedTake = nullptr;

  static u64 NothingDue(HriKx_v* ctx) {
    Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
    return 0;
  }

  Brains() {
    SyKi_l.MoDz = &MoDz__Table;
    Table.JxKz_KuTi.Data = (u8*)Rows.data();
    Table.JxKz_KuTi.Most = Table.JxKz_KuTi.Fo = kRows;
    Table.JxKz_KuTi.ElementSize = sizeof(HriKx_v);
    SyKi_l.BrainTable = &Table;
    SavedTake = Hrx5_Ji__VerbTable__Set(2, 20, NothingDue);
    for (u32 n = 0; n < kRows; ++n) {
      auto* s = new orvanta_test::TestBrain(n, 10, 0);
      Stacks.push_back(s);
      HriKx_v& b = Rows[n];
      b = s->Ctx;
      s->Ctx.ThinkingSpace = nullptr;  // the row owns it now
      Minds[n].Depth = 1;
      Minds[n].MaxDepth = 128;
      b.Mind = &Minds[n];
      b.WorkPlan = &Plans[n];
      b.PhaseSeen = 15;
      s->Slots[1].Data = &Profiles[n];
      for (u32 q = 0; q < 3; ++q) s->Slots[7 + q].Data = Cursors[n][q];
    }
    __atomic_store_n(&SyKi_l.Phase, 12u, __ATOMIC_RELEASE);
    __atomic_store_n(&SyKi_l.ActiveBrains, kRows - 2, __ATOMIC_RELEASE);
    // As the system start does: the workers' first acknowledgements (of
    // phase 12) are in before the first broadcast. One landing after that
    // broadcast cleared the counter would let it return before a worker took
    // its phase, and that worker could then miss the next phase altogether
    // and never acknowledge the one after it.
    Hrz0_Yx__SyGry__AcksClear();
    for (u32 n = 2; n < kRows; ++n) Hrz3_By__THREAD_Chz_Yz_wq(&Rows[n]);
    Hrz0_Yx__SyGry__AcksWait(kRows - 2);
  }
  ~Brains() {
    Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(15);
    for (u32 n = 2; n < kRows; ++n) Hrz3_By__THREAD_Chx_Yz_wq(&Rows[n]);
    for (u32 n = 0; n < kRows; ++n) Hri1_Sz__HriKx__Yi(&Rows[n]);
    for (auto* s : Stacks) delete s;
    Hrx5_Ji__VerbTable__Set(2, 20, SavedTake);
    SyKi_l.BrainTable = nullptr;
    SyKi_l.Phase = 0;
  }
};

f64 CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

void BM_PhaseBroadcast(benchmark::State& state) {
  Brains brains;
  u32 phase = 7;
  for (auto _ : state) {
    Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(phase);
    phase = phase == 7 ? 10 : 7;
  }
}
BENCHMARK(BM_PhaseBroadcast)->UseRealTime();

// std::barrier(4) with three threads; placed: each on CPU (n - 2) mod p for
// n = 2, 3, 4, as the worker brains are, so that the synchronisation alone is
// compared under the same placement.
void Barrier4(benchmark::State& state, bool placed) {
  std::barrier<> sync(4);
  std::atomic<bool> stop{false};
  std::vector<std::thread> workers;
  const long p = sysconf(_SC_NPROCESSORS_ONLN);
  for (int i = 0; i < 3; ++i) {
    workers.emplace_back([&] {
      // Leaving drops out of the barrier, so the phase the main thread
      // waits in completes whichever side of it a worker saw the stop.
      while (true) {
        if (stop.load()) {
          sync.arrive_and_drop();
          break;
        }
        sync.arrive_and_wait();
      }
    });
    if (!placed) continue;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(i % (p > 0 ? p : 1), &set);
    pthread_setaffinity_np(workers.back().native_handle(), sizeof set, &set);
  }
  for (auto _ : state) sync.arrive_and_wait();
  stop = true;
  sync.arrive_and_wait();
  for (auto& w : workers) w.join();
}

void BM_Barrier4(benchmark::State& state) { Barrier4(state, false); }
BENCHMARK(BM_Barrier4)->UseRealTime();

void BM_Barrier4_PlacedLikeTheBrains(benchmark::State& state) { Barrier4(state, true); }
BENCHMARK(BM_Barrier4_PlacedLikeTheBrains)->UseRealTime();

void CpuShare(benchmark::State& state, u32 phase) {
  Brains brains;
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  if (phase != 5) Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(phase);
  f64 share = 0;
  for (auto _ : state) {
    const f64 cpu = CpuSeconds();
    timespec t{0, 500 * 1000 * 1000};
    nanosleep(&t, nullptr);
    share = (CpuSeconds() - cpu) / 0.5;
  }
  state.counters["cpu_share"] = share;
}
void BM_CpuWhilePaused(benchmark::State& state) { CpuShare(state, 6); }
void BM_CpuWhileNothingDue(benchmark::State& state) { CpuShare(state, 5); }
BENCHMARK(BM_CpuWhilePaused)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CpuWhileNothingDue)->Iterations(2)->UseRealTime();

void QuietLog(HriKx_v*, u32, const char*, ...) {}

// The runtime started on the test store, its queues kept by the test
// support's model cells (the real queue cells need the store's verb rows,
// which the test store lacks); the seeded plans run once (the cells of later
// subsystems only log, here into nothing), after which only the repeating
// plans are left: the pulse every sixtieth of a second, the page refresh and
// the pool upkeep's scheduler with the period stored in the preference
// record (0 and NaN here, as an empty store leaves it), and the pool upkeep,
// which re-adds itself to the idle queue.
struct NothingToDo : orvanta_test::RuntimeStore {
  HriKx_v* A = nullptr;
  void TestBody() override {}
  explicit NothingToDo(f32 period) {
    SetUp();
    Launch.Log = QuietLog;
    FakeQueueCells();
    // No study file and no editor to make one with: the store cells stay out.
    Cell(30, 1, [](HriKx_v*) -> u64 { return 0; });
    Cell(30, 2, [](HriKx_v*) -> u64 { return 0; });
    JxKo__Ti_t* cpus = MakeCollection(1, 36, 400, 304, 1, 0);
    memset(cpus->JxKz_KuTi.Data, 0, 304);
    const u32 processors = (u32)sysconf(_SC_NPROCESSORS_ONLN);
    memcpy(cpus->JxKz_KuTi.Data + HRZ5_PROCESSORS_COUNT_AT, &processors, 4);
    JxKo__Ti_t* boxes = MakeCollection(1, 19, 390, sizeof(Hrz4_Bu__Yz_t), 1, 0);
    memset(boxes->JxKz_KuTi.Data, 0, sizeof(Hrz4_Bu__Yz_t));
    MakeCollection(1, 11, 319, 184, 1, 0);
    JxKo__Ti_t* prefs = MakeCollection(TXKU_STUDY, 0x8D, 767, 108, 1, 0);
    memset(prefs->JxKz_KuTi.Data, 0, 108);
    memcpy(prefs->JxKz_KuTi.Data, &period, 4);
    // No verb-row records: the guarded dispatch runs the table's cells.
    Collection(0, 3)->JxKz_KuTi.Most = 0;
    SyKi_l.Phase = 0;
    SyKi_l.Tick = 3;
    SyKi_l.ProfileRate = 0.25f;
    A = BrainRow(1);
  }
  ~NothingToDo() {
    if (SyKi_l.Phase != 15 && (SyKi_l.Flags & 2)) Hrz__SyBri__Yi(A);
    TearDown();
  }
};

void CpuWhileNothingToDo(benchmark::State& state, f32 period) {
  NothingToDo runtime(period);
  Hrz__SyBri__Ya(runtime.A);
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != 12) {
    state.SkipWithError("the runtime did not start");
    return;
  }
  Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(5);
  timespec settle{0, 300 * 1000 * 1000};
  nanosleep(&settle, nullptr);
  f64 share = 0, pulses = 0;
  for (auto _ : state) {
    const f64 cpu = CpuSeconds();
    const u32 tick = __atomic_load_n(&SyKi_l.Tick, __ATOMIC_ACQUIRE);
    timespec t{0, 500 * 1000 * 1000};
    nanosleep(&t, nullptr);
    share = (CpuSeconds() - cpu) / 0.5;
    pulses = (__atomic_load_n(&SyKi_l.Tick, __ATOMIC_ACQUIRE) - tick) / 0.5;
  }
  state.counters["cpu_share"] = share;
  state.counters["pulses_per_s"] = pulses;
}
void BM_CpuWhileNothingToDo_ZeroPeriod(benchmark::State& state) { CpuWhileNothingToDo(state, 0.0f); }
void BM_CpuWhileNothingToDo_NaNPeriod(benchmark::State& state) { CpuWhileNothingToDo(state, __builtin_nanf("")); }
BENCHMARK(BM_CpuWhileNothingToDo_ZeroPeriod)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CpuWhileNothingToDo_NaNPeriod)->Iterations(2)->UseRealTime();

}  // namespace
