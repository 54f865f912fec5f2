// Add + take on the scheduled work queue holding 1,000 plans: the store's own
// queue table behind the real add and take cells on one brain, against a
// std::mutex and a std::multimap of 184-byte plans keyed by start time. Every
// take finds the earliest plan due; every add puts one back at a random time.
#include <benchmark/benchmark.h>

#include <map>
#include <mutex>
#include <random>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"

namespace {

constexpr u32 kPlans = 1000;

void Quiet(HriKx_v*, u32, const char*, ...) {}
f64 Zero() { return 0.0; }

std::vector<f64> Starts() {
  std::vector<f64> s(4096);
  std::mt19937 rng(1000);
  for (f64& t : s) t = (f64)(rng() % 1000000) * 1e-3;
  return s;
}

struct QueueStore : orvanta_test::RuntimeStore {
  HriKx_v* B = nullptr;
  void TestBody() override {}
  QueueStore() {
    SetUp();
    Launch.Log = Quiet;
    Launch.SinceStart = Zero;
    StoreQueueTables();
    B = MindBrain(2);
  }
  ~QueueStore() { TearDown(); }
  void Add(f64 start) { Hrz5_Ki__WzSz__Cha__wTi(B, HRZ5_QUEUE_SCHEDULED, 9, 1, 1, 0, start, 1); }
  // The worker's take: back to the mind's ten slots, then the earliest plan
  // whose start is not after slot 3's time, copied into slot 10.
  bool Take() {
    Hri1_Sz__HriKx__JzKo__ChyStz(B);
    B->WorkPlan->StartTime = 1e18;
    *(u16*)Hri1_Sz__JzSpy_p(B, HRZ5_QUEUE_SCHEDULED)->Data = 3;
    B->TopicFrame->CurrentSlot = HRZ5_QUEUE_SCHEDULED;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 2, 20);
    return B->TopicFrame->NextFree == HRZ5_RUNNING_SLOT + 1 &&
           Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(B, HRZ5_RUNNING_SLOT)) == HRZ5_PLAN_TYPE;
  }
};

void BM_ScheduledAddTake_Orvanta(benchmark::State& state) {
  const std::vector<f64> starts = Starts();
  QueueStore s;
  for (u32 i = 0; i < kPlans; ++i) s.Add(starts[i % starts.size()]);
  u32 i = 0;
  for (auto _ : state) {
    if (!s.Take()) state.SkipWithError("the queue ran empty");
    s.Add(starts[++i & 4095]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScheduledAddTake_Orvanta);

void BM_ScheduledAddTake_MutexMultimap(benchmark::State& state) {
  const std::vector<f64> starts = Starts();
  std::mutex lock;
  std::multimap<f64, Hrz5_Ki__WzSz_t> queue;
  Hrz5_Ki__WzSz_t plan{};
  for (u32 i = 0; i < kPlans; ++i) queue.emplace(starts[i % starts.size()], plan);
  u32 i = 0;
  for (auto _ : state) {
    {
      std::lock_guard<std::mutex> hold(lock);
      plan = queue.begin()->second;
      queue.erase(queue.begin());
    }
    benchmark::DoNotOptimize(plan);
    plan.StartTime = starts[++i & 4095];
    std::lock_guard<std::mutex> hold(lock);
    queue.emplace(plan.StartTime, plan);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScheduledAddTake_MutexMultimap);

}  // namespace
