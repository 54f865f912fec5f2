/*
 * Times one digit-key entry in two ways, over four-float values held in a real store and in a hash
 * map. DigitStore builds the frame and operand list once and remembers the frame's list slot and
 * free mark; the dispatch loop restores both before each call. Both loops zero the sum first, so
 * an iteration computes 0 + 1 = 1 instead of growing tenfold.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <unordered_map>

#include "../tests/Dy01__Hrx/Hrx2_Tz/ValueHandlers.h"

// The calculator's digit key through the guarded dispatch (two typed reads,
// one x-only write through the value services) against std::unordered_map
// with two finds and one store of the same four-float values.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct DigitStore : orvanta_test::ValueHandlers {
  void TestBody() override {}
  DigitStore() {
    SetUp();
    Launch.Log = Quiet;
    SyKi_l.Flags |= 0x2;
    Operands({Ref(1, kWide), Ref(2, kWide)});
    List = B->TopicFrame->CurrentSlot;
    Mark = B->TopicFrame->NextFree;
  }
  ~DigitStore() {
    // SyKi_l outlives the store, so the bit set in the constructor is cleared before teardown.
    SyKi_l.Flags &= ~0x2u;
    TearDown();
  }
  HriKx_v* Ctx() { return B; }
  f32* Digit() { return Number(1, kWide); }
  f32* Sum() { return Number(2, kWide); }
  u16 List = 0, Mark = 0;
};

constexpr u32 kDigitColumn = 21;

void BM_DigitKey_Orvanta(benchmark::State& state) {
  DigitStore s;
  HriKx_v* b = s.Ctx();
  f32* sum = s.Sum();
  *s.Digit() = 1;
  for (auto _ : state) {
    *sum = 0;
    // Puts back the two frame fields saved after Operands, so each dispatch starts from the same
    // list and free mark.
    b->TopicFrame->CurrentSlot = s.List;
    b->TopicFrame->NextFree = s.Mark;
    Hrx5_Ji__JiWxTra__TxTi__Gru(b, 24, kDigitColumn);
  }
  // The sum is zeroed in each iteration, so this checks the last dispatch only.
  if (b->Status != 0 || *sum != 1) state.SkipWithError("the digit was not entered");
  state.SetItemsProcessed(state.iterations());
}

void BM_DigitKey_UnorderedMap(benchmark::State& state) {
  std::unordered_map<u64, std::array<float, 4>> values;
  for (u32 i = 0; i < 8; ++i) values[(u64)29 << 32 | i] = {0, 0, 0, 0};
  values[(u64)29 << 32 | 1][0] = 1;
  for (auto _ : state) {
    const std::array<float, 4> digit = values.find((u64)29 << 32 | 1)->second;
    std::array<float, 4> sum = values.find((u64)29 << 32 | 2)->second;
    sum[0] = 0;
    sum[0] = (sum[0] > 0 ? sum[0] * 10 : sum[0]) + digit[0];
    values[(u64)29 << 32 | 2] = sum;
    benchmark::DoNotOptimize(values);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_DigitKey_Orvanta);
BENCHMARK(BM_DigitKey_UnorderedMap);
