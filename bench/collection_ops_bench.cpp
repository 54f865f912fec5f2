/*
 * Times collection add, search and remove as dispatched operations on one cursor, next to the same
 * steps on std::multimap. OpsStore sets up the block and the cursor once and keeps them for the
 * whole benchmark, so state carries over between iterations and the add and remove loops clear it
 * with the clock paused. Each keyed operation first rewinds the frame to the marks taken after
 * setup, then pushes its key and runs.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

#include "../tests/Dy01__Hrx/Hrx0_Ta/CursorStore.h"

// The collection operations as the runtime runs them, through the dispatch on
// one brain (cursor open and close, gate, slot work on top of the index),
// against std::multimap doing the same work: add pairs, exact searches, and
// search-then-remove, u32 keys with duplicates, in a 32-bit block tree.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct OpsStore : orvanta_test::CursorStore {
  u16 Cursor = 0;
  u16 Base = 0;
  u32 DataBase = 0;
  void TestBody() override {}
  explicit OpsStore(u32 n) {
    SetUp();
    Launch.Log = Quiet;
    // The block has room for n elements and 16 more: 1016 for the 1000 run. Adding the key list
    // twice without a Clear between would not fit.
    MakeBlock(10, 10, orvanta_test::kLinks32 | orvanta_test::kListed, 9, 8, n + 16);
    Cursor = CursorOverItems(10);
    // Both marks are read after the cursor is made, so rewinding to them keeps the cursor's own
    // slot.
    Base = Frames[1].NextFree;
    DataBase = Frames[1].DataUsed;
  }
  ~OpsStore() { TearDown(); }
  // Gives back the frame space taken by earlier operations. Without it the marks would advance
  // with each pushed key over thousands of calls.
  void Reset() {
    Frames[1].NextFree = Base;
    Frames[1].DataUsed = DataBase;
  }
  void AddKey(u32 key) {
    Reset();
    Add(Cursor, key);
  }
  // Leaves the found element as the cursor's current element.
  void Search(u32 key) {
    Reset();
    // The key is pushed after the rewind; in the other order its space would count as free again
    // while the search still uses it.
    CursorAt(Cursor)->ElementSlot = PushKey(key);
    Run(HRX0_TA_COL_SEARCH, Cursor);
  }
  // Acts on the cursor's current element, so a Search that found something must come directly
  // before it.
  void Remove() { Run(HRX0_TA_COL_REMOVE, Cursor); }
  void Clear() {
    Reset();
    Run(HRX0_TA_COL_CLEAR, Cursor);
  }
};

std::vector<u32> Keys(u32 n) {
  std::vector<u32> keys(n);
  std::mt19937 rng(n);
  for (u32& k : keys) k = rng() % (n / 4 + 1);
  return keys;
}

void BM_CollectionAdd_Orvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = Keys(n);
  OpsStore s(n);
  for (auto _ : state) {
    state.PauseTiming();
    // The store outlives the iteration, so the previous round's n elements are dropped before the
    // same keys are added again.
    s.Clear();
    state.ResumeTiming();
    for (u32 k : keys) s.AddKey(k);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_CollectionAdd_Multimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = Keys(n);
  std::multimap<u32, orvanta_test::CursorStore*> m;
  for (auto _ : state) {
    state.PauseTiming();
    m.clear();
    state.ResumeTiming();
    for (u32 k : keys) m.emplace(k, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_CollectionSearch_Orvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = Keys(n);
  OpsStore s(n);
  for (u32 k : keys) s.AddKey(k);
  u32 i = 0;
  // One iteration is one search, cycling through the keys in insertion order, so items equal
  // iterations here rather than iterations times n.
  for (auto _ : state) {
    s.Search(keys[i]);
    if (++i == n) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CollectionSearch_Multimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = Keys(n);
  std::multimap<u32, orvanta_test::CursorStore*> m;
  for (u32 k : keys) m.emplace(k, nullptr);
  u32 i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.find(keys[i]));
    if (++i == n) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CollectionRemove_Orvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = Keys(n);
  OpsStore s(n);
  for (auto _ : state) {
    state.PauseTiming();
    s.Clear();
    for (u32 k : keys) s.AddKey(k);
    state.ResumeTiming();
    // Every search hits, because a key is looked up exactly as many times as it was added; the
    // collection ends empty.
    for (u32 k : keys) {
      s.Search(k);
      s.Remove();
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_CollectionRemove_Multimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = Keys(n);
  std::multimap<u32, orvanta_test::CursorStore*> m;
  for (auto _ : state) {
    state.PauseTiming();
    m.clear();
    for (u32 k : keys) m.emplace(k, nullptr);
    state.ResumeTiming();
    for (u32 k : keys) m.erase(m.find(k));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_CollectionAdd_Orvanta)->Arg(1000)->Arg(60000);
BENCHMARK(BM_CollectionAdd_Multimap)->Arg(1000)->Arg(60000);
BENCHMARK(BM_CollectionSearch_Orvanta)->Arg(1000)->Arg(60000);
BENCHMARK(BM_CollectionSearch_Multimap)->Arg(1000)->Arg(60000);
BENCHMARK(BM_CollectionRemove_Orvanta)->Arg(1000)->Arg(60000);
BENCHMARK(BM_CollectionRemove_Multimap)->Arg(1000)->Arg(60000);
