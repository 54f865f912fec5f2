/*
 * Times checksums, pool chunks and hash maps, each beside a library counterpart: zlib, malloc and
 * std::unordered_map. The inputs come from fixed-seed generators and are made before the timed
 * loops, so both sides of a pair work on the same bytes, churn sizes or keys. The pool loops go
 * through PoolBench, which owns the context and the row and wraps each take and give in the gate.
 * Results pass through DoNotOptimize so that the compiler cannot drop the measured work.
 */
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx3_Gu.h"
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"

// ---- CRC-32 against zlib ------------------------------------------------------

static std::vector<u8>& CrcBytes() {
  // Filled once, on the first call, and shared by both CRC benchmarks. The 16 MiB equal the
  // largest Arg below; a larger Arg would read past the end.
  static std::vector<u8> bytes = [] {
    std::vector<u8> v(16 << 20);
    std::mt19937 rng(1);
    for (u8& b : v) b = (u8)rng();
    return v;
  }();
  return bytes;
}

static void BM_Crc32(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const u8* p = CrcBytes().data();
  for (auto _ : state) benchmark::DoNotOptimize(Hrx3_Gu__VaTu__HroDe_wu(p, n));
  // Widened before the multiplication: 256 iterations of 16 MiB are already 2^32 bytes, which a
  // u32 would wrap to 0.
  state.SetBytesProcessed((i64)state.iterations() * n);
}
BENCHMARK(BM_Crc32)->Arg(64)->Arg(4096)->Arg(1 << 20)->Arg(16 << 20);

static void BM_Crc32_Zlib(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const u8* p = CrcBytes().data();
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, p, n));
  state.SetBytesProcessed((i64)state.iterations() * n);
}
BENCHMARK(BM_Crc32_Zlib)->Arg(64)->Arg(4096)->Arg(1 << 20)->Arg(16 << 20);

// ---- Pool chunks against malloc -------------------------------------------------
// Churn: 10,000 live chunks of log-uniform sizes from 208 B to 64 KiB; each
// step gives one back and takes a new one. The pool call runs under its gate
// in slot A.2, as the blocks call it.

namespace {

constexpr u32 kLive = 10000;
// The churn loops walk these sizes in a circle. 65536 divides 2^32, so the circle stays unbroken
// even when the u32 counter wraps.
constexpr u32 kSizes = 1 << 16;

std::vector<u32> ChurnSizes() {
  std::vector<u32> s(kSizes);
  std::mt19937 rng(2);
  // Uniform in the exponent, so each doubling of size is equally likely: half of the sizes fall
  // below about 3692, the square root of 208 * 65536.
  std::uniform_real_distribution<double> d(log2(208.0), log2(65536.0));
  for (u32& v : s) v = (u32)exp2(d(rng));
  return s;
}

struct PoolBench {
  HriKx_v Brain{};
  Hrx6_Ku__BreKo Row{};
  PoolBench() {
    SyKi_l.MoDz = &MoDz__Table;
    Hri1_Sz__HriKx__Ya(&Brain, 2);
    Hrx6_Ku__BreKo__Chz_Yz_wq(nullptr, &Row, 1, 1u << 30, 1u << 30);
  }
  ~PoolBench() {
    // Reverse of the constructor: the row goes while the context it was set up beside still
    // exists.
    Hrx6_Ku__BreKo__Chx(&Row);
    Hri1_Sz__HriKx__Yi(&Brain);
  }
  KuTi__BlockHeader* Take(u32 n) {
    Hrz_YxTo__Ya__Gro_Chy(&Brain, YXTO_A2, &Row.Gate);
    KuTi__BlockHeader* c = Hrx6_Ku__Vu__ChzSi_p(&Brain, &Row, HRX6_KOGWE, n);
    // The comma keeps both assignments under the if. A failed take skips them, still leaves the
    // gate, and returns null to the caller.
    if (c) c->Owner = TxVx_Make(2, 40), c->OwnerKind = Tx_TiJy__JxKz_k;  // items of collection 40
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_A2);
    return c;
  }
  void Give(KuTi__BlockHeader* c, KuTi* owner) {
    Hrz_YxTo__Ya__Gro_Chy(&Brain, YXTO_A2, &Row.Gate);
    Hrx6_Ku__Vu__Chx(&Brain, &Row, c, owner);
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_A2);
  }
};

}  // namespace

static void BM_PoolChurn(benchmark::State& state) {
  PoolBench p;
  const std::vector<u32> sizes = ChurnSizes();
  std::vector<KuTi__BlockHeader*> live(kLive);
  KuTi owner{};
  u32 failed = 0, k = 0;
  // Fills every slot before the timing, so the loop measures replacement among about 10,000 live
  // chunks. Each null adds 1 to failed.
  for (u32 i = 0; i < kLive; ++i) failed += !(live[i] = p.Take(sizes[k++ % kSizes]));
  // The same seed as in the malloc twin, so both replace the same slots in the same order.
  std::mt19937 rng(3);
  for (auto _ : state) {
    const u32 i = rng() % kLive;
    // A slot whose last take failed holds null and has nothing to give back; it is simply tried
    // again.
    if (live[i]) p.Give(live[i], &owner);
    live[i] = p.Take(sizes[k++ % kSizes]);
    failed += !live[i];
    benchmark::DoNotOptimize(live[i]);
  }
  state.counters["failed_takes"] = failed;
}
BENCHMARK(BM_PoolChurn);

static void BM_PoolChurn_Malloc(benchmark::State& state) {
  const std::vector<u32> sizes = ChurnSizes();
  std::vector<void*> live(kLive);
  u32 k = 0;
  for (u32 i = 0; i < kLive; ++i) live[i] = malloc(sizes[k++ % kSizes]);
  std::mt19937 rng(3);
  for (auto _ : state) {
    const u32 i = rng() % kLive;
    // Needs no null check, since free ignores null.
    free(live[i]);
    live[i] = malloc(sizes[k++ % kSizes]);
    benchmark::DoNotOptimize(live[i]);
  }
  for (void* v : live) free(v);
}
BENCHMARK(BM_PoolChurn_Malloc);

static void BM_Pool256(benchmark::State& state) {
  PoolBench p;
  KuTi owner{};
  for (auto _ : state) {
    KuTi__BlockHeader* c = p.Take(200);
    benchmark::DoNotOptimize(c);
    p.Give(c, &owner);
  }
}
BENCHMARK(BM_Pool256);

static void BM_Pool256_Malloc(benchmark::State& state) {
  for (auto _ : state) {
    void* v = malloc(256);
    benchmark::DoNotOptimize(v);
    free(v);
  }
}
BENCHMARK(BM_Pool256_Malloc);

// ---- Hash maps against std::unordered_map ------------------------------------------
// Build with n element-index keys (shuffled), then look each one up.

static std::vector<u32> MapKeys(u32 n) {
  std::vector<u32> keys(n);
  // Distinct keys, never 0: n = 1000 gives 1, 4, up to 2998.
  for (u32 i = 0; i < n; ++i) keys[i] = i * 3 + 1;
  std::shuffle(keys.begin(), keys.end(), std::mt19937(4));
  return keys;
}

static void BM_HashMap(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = MapKeys(n);
  HriKx_v brain{};
  Hri1_Sz__HriKx__Ya(&brain, 2);
  for (auto _ : state) {
    // Creating and destroying the map are inside the timing, as they are for the
    // std::unordered_map twin.
    Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(&brain, n, 3);
    for (u32 k : keys) Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(nullptr, m, k, k + 1);
    u32 sum = 0;
    for (u32 k : keys) sum += Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, m, k);
    benchmark::DoNotOptimize(sum);
    Hrx3_Gu__VxTu__Yi(&brain, m);
  }
  Hri1_Sz__HriKx__Yi(&brain);
}
BENCHMARK(BM_HashMap)->Arg(1000)->Arg(10000);

static void BM_HashMap_Unordered(benchmark::State& state) {
  const u32 n = (u32)state.range(0);
  const std::vector<u32> keys = MapKeys(n);
  for (auto _ : state) {
    std::unordered_map<u32, u32> m;
    m.reserve(n);
    for (u32 k : keys) m.emplace(k, k + 1);
    u32 sum = 0;
    // Every key was inserted above, so find cannot return end() here.
    for (u32 k : keys) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HashMap_Unordered)->Arg(1000)->Arg(10000);
