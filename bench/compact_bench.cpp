/*
 * Compares two nearly equal texts in their encoded form, bytewise and by collation, with strcmp
 * and strcoll on the plain strings as reference. ComparePair encodes both texts once.
 */
#include <benchmark/benchmark.h>

#include <string.h>

#include <string>

#include "Hre7_Me.h"

// Two 100-byte texts that differ near the end, as collection keys do.
struct ComparePair {
  std::string A, B;
  u8 CompactA[256], CompactB[256];
  u32 LengthA = 0;
  ComparePair() {
    for (int i = 0; i < 100; ++i) A += (char)('a' + i % 26);
    B = A;
    // Position 97 holds 't' (97 % 26 = 19), so the texts agree for 97 characters and a compare
    // must pass nearly all of them before it finds the difference.
    B[97] = 'Z';
    Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    // Each text gets its own zeroed decoder state, so nothing carries over from the first
    // encoding.
    Hre7_Me__DecoderState s1{}, s2{};
    LengthA = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, CompactA, sizeof CompactA, A.c_str(), 0, &s1, &view);
    Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, CompactB, sizeof CompactB, B.c_str(), 0, &s2, &view);
  }
};

static void BM_CompactCompareBytes(benchmark::State& state) {
  // Static, so the encoding happens once, before the timed loop.
  static ComparePair p;
  for (auto _ : state) benchmark::DoNotOptimize(Hre7_Me__NuDru__KrzKra__wi(p.CompactA, p.CompactB, p.LengthA));
}
BENCHMARK(BM_CompactCompareBytes);

static void BM_CompactCompareCollate(benchmark::State& state) {
  static ComparePair p;
  for (auto _ : state) benchmark::DoNotOptimize(Hre7_Me__NuDru__KrzKry__wi(p.CompactA, p.CompactB, p.LengthA));
}
BENCHMARK(BM_CompactCompareCollate);

static void BM_Strcmp(benchmark::State& state) {
  static ComparePair p;
  for (auto _ : state) benchmark::DoNotOptimize(strcmp(p.A.c_str(), p.B.c_str()));
}
BENCHMARK(BM_Strcmp);

static void BM_Strcoll(benchmark::State& state) {
  static ComparePair p;
  for (auto _ : state) benchmark::DoNotOptimize(strcoll(p.A.c_str(), p.B.c_str()));
}
BENCHMARK(BM_Strcoll);
