// Resolving a resident item (one resolution) and a field descriptor (type
// record, group, item: three) against std::unordered_map::find on the same
// (record, index) keys.
#include <benchmark/benchmark.h>

#include "BenchBlocks.h"

#include <deque>
#include <unordered_map>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "ResolveResident.h"
#include "Resolution.h"

namespace {

constexpr u32 kItems = 4096, kCollection = 10, kFields = 11, kType = 331, kMembers = 7;

struct BenchStore : BenchBlocks {
  JxKo__Ti_t Registry{};
  JxKo__Ti_t* Lanes;
  std::unordered_map<u64, void*> Map;

  BenchStore() {
    TxKu__Header* h = (TxKu__Header*)Give(&Registry.JxKz_KuTi, sizeof(TxKu__Header), 1);
    Lanes = (JxKo__Ti_t*)Give(&h->Collections, sizeof(JxKo__Ti_t), 16);
    for (u32 c = 0; c < 16; ++c) ((u32*)&Lanes[c])[3] = 1;
    Lanes[1].JxKz_KuTi = h->Collections;
    u8* items = Give(&Lanes[kCollection].JxKz_KuTi, 16, kItems);
    JyNo__Ti_t* fields = (JyNo__Ti_t*)Give(&Lanes[kFields].JxKz_KuTi, sizeof(JyNo__Ti_t), kMembers + 1);
    JxRe__Ti_t* group = (JxRe__Ti_t*)Give(&Lanes[kFields].JxRe_KuTi, sizeof(JxRe__Ti_t), 1);
    *group = {0, kMembers + 1, kMembers + 1, 0};
    JyKo__Ti_t* types = (JyKo__Ti_t*)Give(&Lanes[7].JxKz_KuTi, sizeof(JyKo__Ti_t), kType + 1);
    ((u32*)&types[kType])[3] = 1;
    types[kType].Groups[0] = Hrx0_Ta__ElementRefMake(kFields, 0);
    Map.reserve(kItems + kMembers + 1);
    for (u32 i = 0; i < kItems; ++i) Map[(u64)kCollection << 32 | i] = items + 16 * i;
    for (u32 j = 0; j <= kMembers; ++j) Map[(u64)kType << 32 | j] = &fields[j];
    SyKi_l.PackageRegistry = &Registry;
    KuTi__Changed();  // laid out by hand: nothing kept of an earlier store may be used
  }
  ~BenchStore() { SyKi_l.PackageRegistry = nullptr; }
};

void BM_ResolveItem(benchmark::State& state) {
  BenchStore s;
  HriKx_v ctx{};
  u32 i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Jx_Te__JxKz_p(&ctx, kCollection, i, 0));
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_ResolveItem);

void BM_ResolveFieldDescriptor(benchmark::State& state) {
  BenchStore s;
  HriKx_v ctx{};
  u32 j = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Jy_Te__JyNo_p(&ctx, kType, j, 0));
    j = j == kMembers ? 1 : j + 1;
  }
}
BENCHMARK(BM_ResolveFieldDescriptor);

// The same fetches as the store's own callers make them: the kept resolution
// inlined (ResolveResident.h), the walk and the resolver out of line.
void BM_ResolveItemInline(benchmark::State& state) {
  BenchStore s;
  HriKx_v ctx{};
  // The record is not known to the compiler, as it is not in the store.
  u32 id = kCollection, i = 0;
  benchmark::DoNotOptimize(id);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hrx2_tz::Fetch(&ctx, i, id, 1, Tx_TiJy__JxKz_k, 0));
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_ResolveItemInline);

void BM_ResolveFieldDescriptorInline(benchmark::State& state) {
  BenchStore s;
  HriKx_v ctx{};
  u32 type = kType, j = 1;
  benchmark::DoNotOptimize(type);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hrx2_tz::Fetch(&ctx, j, type, 331, Tx_TiJy__JyNo_k, 0));
    j = j == kMembers ? 1 : j + 1;
  }
}
BENCHMARK(BM_ResolveFieldDescriptorInline);

void BM_UnorderedMapFind(benchmark::State& state) {
  BenchStore s;
  u32 i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Map.find((u64)kCollection << 32 | i));
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_UnorderedMapFind);

// The map on the descriptor benchmark's keys, in its order.
void BM_UnorderedMapFindFieldDescriptor(benchmark::State& state) {
  BenchStore s;
  u32 j = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Map.find((u64)kType << 32 | j));
    j = j == kMembers ? 1 : j + 1;
  }
}
BENCHMARK(BM_UnorderedMapFindFieldDescriptor);

}  // namespace
