/*
 * Measures insert, exact find, find-then-remove and ordered walk on an intrusive tree and on
 * std::multimap, at three sizes. Tree owns a flat byte vector and points a block header and a
 * cursor at it; the library routines then work through those two. Both sides of a pair draw the
 * same keys from Keys. Sized picks the link type from the benchmark argument and forwards to the
 * matching template through small functor structs.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

#include "Hrx0_Ta.h"
#include "LongBench.h"

// The collection index's balanced tree against std::multimap doing the same
// work: u32 keys with duplicates in 32-byte elements (key at 0, link record
// at 8). Up to 60,000 elements use 16-bit links, larger blocks 32-bit ones.

namespace {

struct Payload {
  u8 Bytes[28];
};

// The generator is seeded with n, so each call with the same n returns the same sequence and both
// containers see equal work. Keys fall in 0 to n / 4: for n = 1000 that is 251 possible values,
// about four elements per key.
std::vector<u32> Keys(u32 n) {
  std::vector<u32> keys(n);
  std::mt19937 rng(n);
  for (u32& k : keys) k = rng() % (n / 4 + 1);
  return keys;
}

// A tree over n fixed 32-byte elements, with L as the link record. An 8-byte L selects the 16-bit
// routines and another size the 32-bit ones, at compile time. The cursor holds raw pointers into
// memory and to block, so a Tree must not be copied or moved while it is in use.
template <typename L>
struct Tree {
  static constexpr u32 kNone = sizeof(L) == 8 ? TUKZ_NONE16 : TUKZ_NONE32;
  std::vector<u8> memory;
  KuTi block{};
  Hrx0_Ta__Cursor cursor{};
  explicit Tree(u32 n) : memory((size_t)n * 32) {
    block.HrxKuHi = n;
    // IndexHead must not start at 0, because 0 is a valid element number; First uses it as the
    // index of the root.
    block.TiHo = block.IndexHead = 0xFFFFFFFF;
    cursor.ElementSize = 32;
    cursor.Element0 = memory.data();
    // Nodes are addressed by their link record, 8 bytes into the element, so KeyDistance is the
    // step back from a link to its key.
    cursor.NodeBase = memory.data() + 8;
    cursor.KeyDistance = 8;
    cursor.Block = &block;
    cursor.Compare = Hrx0_Ta__ZzKrz__p(sizeof(L) == 8 ? 1 : 2, 9);
  }
  // Turns an element number into its link record: element 3 starts at byte 96 and its link is at
  // byte 104.
  L* Link(u32 i) { return (L*)(memory.data() + (size_t)i * 32 + 8); }
  L* Slot() {
    if constexpr (sizeof(L) == 8) return Hrx0_Ta__TuKz__KuTi16_p(&cursor, &block);
    else return Hrx0_Ta__TuKz__KuTi32_p(&cursor, &block);
  }
  // The key is stored before the link is handed to the tree, since the insert places the element
  // by comparing keys. No more than n elements may be live, as the memory never grows.
  void Insert(u32 key) {
    L* e = Slot();
    *(u32*)((u8*)e - 8) = key;
    if constexpr (sizeof(L) == 8) Hrx0_Ta__Tree__Cha16_y(&cursor, &block, e);
    else Hrx0_Ta__Tree__Cha32_y(&cursor, &block, e);
  }
  void Remove(L* e) {
    if constexpr (sizeof(L) == 8) Hrx0_Ta__Tree__Chi16_y(&cursor, &block, e);
    else Hrx0_Ta__Tree__Chi32_y(&cursor, &block, e);
  }
  // The index's exact search: the first element met whose key equals the
  // probe's.
  L* Find(u32 key) {
    if constexpr (sizeof(L) == 8) return Hrx0_Ta__Tree__Fy16_p(&cursor, &block, &key);
    else return Hrx0_Ta__Tree__Fy32_p(&cursor, &block, &key);
  }
  // Follows left links from the root to the smallest key. The tree must hold at least one element,
  // because the head is used as an index without a check.
  L* First() {
    u32 x = block.IndexHead;
    while (Link(x)->Left != kNone) x = Link(x)->Left;
    return Link(x);
  }
  L* Next(L* x) {
    if constexpr (sizeof(L) == 8) return Hrx0_Ta__Tree__Nx16_p(&cursor, &block, x);
    else return Hrx0_Ta__Tree__Nx32_p(&cursor, &block, x);
  }
};

template <typename L>
void InsertOrvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::vector<u32> keys = Keys(n);
  // Building and destroying the container is part of the timed work here, for the tree and for the
  // multimap alike.
  for (auto _ : state) {
    Tree<L> t(n);
    for (u32 k : keys) t.Insert(k);
    benchmark::DoNotOptimize(t.block.IndexHead);
  }
  state.SetItemsProcessed((i64)state.iterations() * n);
}
void InsertMultimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::vector<u32> keys = Keys(n);
  for (auto _ : state) {
    std::multimap<u32, Payload> m;
    for (u32 k : keys) m.emplace(k, Payload{});
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed((i64)state.iterations() * n);
}

template <typename L>
void FindOrvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::vector<u32> keys = Keys(n);
  Tree<L> t(n);
  for (u32 k : keys) t.Insert(k);
  for (auto _ : state)
    for (u32 k : keys) benchmark::DoNotOptimize(t.Find(k));
  state.SetItemsProcessed((i64)state.iterations() * n);
}
void FindMultimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::vector<u32> keys = Keys(n);
  std::multimap<u32, Payload> m;
  for (u32 k : keys) m.emplace(k, Payload{});
  for (auto _ : state)
    for (u32 k : keys) benchmark::DoNotOptimize(m.find(k));
  state.SetItemsProcessed((i64)state.iterations() * n);
}

template <typename L>
void RemoveOrvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::vector<u32> keys = Keys(n);
  for (auto _ : state) {
    state.PauseTiming();
    Tree<L> t(n);
    for (u32 k : keys) t.Insert(k);
    state.ResumeTiming();
    // Each key occurs in the list as often as it was inserted, so every Find still has an element
    // to return, and the tree is empty after the pass. Which of several equal elements goes first
    // does not matter.
    for (u32 k : keys) t.Remove(t.Find(k));
    benchmark::DoNotOptimize(t.block.Fo);
  }
  state.SetItemsProcessed((i64)state.iterations() * n);
}
void RemoveMultimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::vector<u32> keys = Keys(n);
  for (auto _ : state) {
    state.PauseTiming();
    std::multimap<u32, Payload> m;
    for (u32 k : keys) m.emplace(k, Payload{});
    state.ResumeTiming();
    for (u32 k : keys) m.erase(m.find(k));
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed((i64)state.iterations() * n);
}

template <typename L>
void WalkOrvanta(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  Tree<L> t(n);
  for (u32 k : Keys(n)) t.Insert(k);
  for (auto _ : state) {
    u64 sum = 0;
    // Next ends the walk with null. Adding up Self makes the loop read every link record; the
    // multimap loop adds keys for the same reason, so the two sums are not comparable.
    for (L* x = t.First(); x; x = t.Next(x)) sum += x->Self;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed((i64)state.iterations() * n);
}
void WalkMultimap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  std::multimap<u32, Payload> m;
  for (u32 k : Keys(n)) m.emplace(k, Payload{});
  for (auto _ : state) {
    u64 sum = 0;
    for (auto& [k, v] : m) sum += k;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed((i64)state.iterations() * n);
}

// The width follows the size: 16-bit links up to 60,000 elements.
template <template <typename> class F>
void Sized(benchmark::State& state) {
  // 16-bit links cannot number 100,000 elements, so the larger sizes need the 32-bit type.
  if (state.range(0) <= 60000) F<TuKz__16_t>::Run(state);
  else F<TuKz__32_t>::Run(state);
}
// A function template cannot be a template template argument, so each benchmark body is wrapped in
// a class template with a static Run that Sized can take.
template <typename L> struct InsertF { static void Run(benchmark::State& s) { InsertOrvanta<L>(s); } };
template <typename L> struct FindF { static void Run(benchmark::State& s) { FindOrvanta<L>(s); } };
template <typename L> struct RemoveF { static void Run(benchmark::State& s) { RemoveOrvanta<L>(s); } };
template <typename L> struct WalkF { static void Run(benchmark::State& s) { WalkOrvanta<L>(s); } };

}  // namespace

static void BM_IndexInsert_Orvanta(benchmark::State& s) { Sized<InsertF>(s); }
static void BM_IndexInsert_Multimap(benchmark::State& s) { InsertMultimap(s); }
static void BM_IndexFind_Orvanta(benchmark::State& s) { Sized<FindF>(s); }
static void BM_IndexFind_Multimap(benchmark::State& s) { FindMultimap(s); }
static void BM_IndexRemove_Orvanta(benchmark::State& s) { Sized<RemoveF>(s); }
static void BM_IndexRemove_Multimap(benchmark::State& s) { RemoveMultimap(s); }
static void BM_IndexWalk_Orvanta(benchmark::State& s) { Sized<WalkF>(s); }
static void BM_IndexWalk_Multimap(benchmark::State& s) { WalkMultimap(s); }
// 100,000 elements take the 32-bit links as 1,000,000 do (ORVANTA_LONG_BENCH),
// in a tenth of the time.
#define INDEX_SIZES ->Arg(1000)->Arg(60000)->Arg(LongBench() ? 1000000 : 100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_IndexInsert_Orvanta) INDEX_SIZES;
BENCHMARK(BM_IndexInsert_Multimap) INDEX_SIZES;
BENCHMARK(BM_IndexFind_Orvanta) INDEX_SIZES;
BENCHMARK(BM_IndexFind_Multimap) INDEX_SIZES;
BENCHMARK(BM_IndexRemove_Orvanta) INDEX_SIZES;
BENCHMARK(BM_IndexRemove_Multimap) INDEX_SIZES;
BENCHMARK(BM_IndexWalk_Orvanta) INDEX_SIZES;
BENCHMARK(BM_IndexWalk_Multimap) INDEX_SIZES;
