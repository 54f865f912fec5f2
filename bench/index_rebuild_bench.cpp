#include <benchmark/benchmark.h>

#include <mutex>
#include <random>
#include <set>
#include <shared_mutex>
#include <vector>

#include "../tests/Dy01__Hrx/Hrx0_Ta/CursorStore.h"

// The store's index rebuild of a 32-bit tree box whose items came in without
// an index, every item entered through the dispatch under the box's exclusive
// gate, against std::multiset inserting the same keys in item order, each
// insert under an exclusively held std::shared_mutex.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

constexpr u32 kBox = 10;

std::vector<u32> Keys(u32 n) {
  std::vector<u32> keys(n);
  std::mt19937 rng(n);
  for (u32& k : keys) k = rng() % (n / 4 + 1);
  return keys;
}

struct RebuildStore : orvanta_test::CursorStore {
  void TestBody() override {}
  explicit RebuildStore(const std::vector<u32>& keys) {
    SetUp();
    Launch.Log = Quiet;
    const u32 n = (u32)keys.size();
    MakeBlock(kBox, 10, orvanta_test::kLinks32 | orvanta_test::kListed, 9, 8, n);
    KuTi* b = Items(kBox);
    for (u32 i = 0; i < n; ++i) memcpy(b->Data + (size_t)i * b->ElementSize, &keys[i], 4);
    b->Most = b->Fo = n;
  }
  ~RebuildStore() { TearDown(); }
  // The box as a builder leaves it: every item counted, no index.
  void Forget() {
    KuTi* b = Items(kBox);
    b->IndexHead = b->TiHo = 0xFFFFFFFF;
  }
  void Rebuild() { Hrx2_Tz__TxKuChz__JxKri__ChaTa(&Brain, 5); }
  bool Rebuilt(u32 n) { return Brain.Status == 0 && Items(kBox)->Fo == n && Items(kBox)->IndexHead < n; }
};

void BM_IndexRebuild_Orvanta(benchmark::State& state) {
  const std::vector<u32> keys = Keys((u32)state.range(0));
  RebuildStore s(keys);
  for (auto _ : state) {
    state.PauseTiming();
    s.Forget();
    state.ResumeTiming();
    s.Rebuild();
  }
  if (!s.Rebuilt((u32)keys.size())) state.SkipWithError("the rebuild failed");
  state.SetItemsProcessed(state.iterations() * (i64)keys.size());
}

void BM_IndexRebuild_Multiset(benchmark::State& state) {
  const std::vector<u32> keys = Keys((u32)state.range(0));
  std::shared_mutex gate;
  for (auto _ : state) {
    std::multiset<u32> index;
    for (u32 k : keys) {
      std::unique_lock<std::shared_mutex> hold(gate);
      index.insert(k);
    }
    benchmark::DoNotOptimize(index.size());
    state.PauseTiming();
    index.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (i64)keys.size());
}

}  // namespace

BENCHMARK(BM_IndexRebuild_Orvanta)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexRebuild_Multiset)->Arg(100000)->Unit(benchmark::kMillisecond);
