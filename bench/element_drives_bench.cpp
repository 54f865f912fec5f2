#include <benchmark/benchmark.h>

#include <array>
#include <unordered_map>

#include "CellOf.h"
#include "../tests/Dy01__Hrx/Hrx2_Tz/ElementStore.h"

// An input-axis drive through the guarded dispatch (the operand list read,
// s[0] checked, the member's reference validated and walked through the
// seeded type records, the fraction converted, clamped and written, its
// watcher asked) against one std::unordered_map find and one store of the
// same fraction.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct DriveStore : orvanta_test::ElementStore {
  void TestBody() override {}
  DriveStore() {
    SetUp();
    Launch.Log = Quiet;
    Elements(868, 220);
    ToVy place = Ref(868, 1);
    place.Brz_NoVy.KiTo_q |= 8u << 8;
    Operand(place);
    Inputs(0.5f, -0.5f, 0, 0);
    SyKi_l.Flags |= 2;  // the runtime's guarded dispatch
  }
  ~DriveStore() {
    SyKi_l.Flags &= ~2u;
    TearDown();
  }
  HriKx_v* Brain2() { return B; }
  f32 X() { return Get<f32>(Element(868, 1), 32); }
};

void BM_AxisDrive_Orvanta(benchmark::State& state) {
  DriveStore s;
  u32 row = 0, column = 0;
  if (!CellOf((JiWx__Handler)JiWx__ToTre__KuNe__Vo1D_Ga__X, &row, &column)) {
    state.SkipWithError("no cell holds the drive");
    return;
  }
  HriKx_v* b = s.Brain2();
  const JzNz__Ti_t frame = *b->TopicFrame;
  for (auto _ : state) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(b, row, column);
    *b->TopicFrame = frame;
  }
  if (b->Status != 0 || s.X() != -0.5f) state.SkipWithError("the value was not written");
  state.SetItemsProcessed(state.iterations());
}

void BM_AxisDrive_Map(benchmark::State& state) {
  std::unordered_map<u64, std::array<float, 4>> values;
  for (u32 i = 0; i < 4; ++i) values[(u64)(TXKU_STUDY_BASE | 40) << 32 | i] = {0, 0, 0, 0};
  const u64 key = (u64)(TXKU_STUDY_BASE | 40) << 32 | 1;
  volatile f32 a1 = -0.5f;
  for (auto _ : state) {
    const f32 f = JiWx__AxisFraction(a1);
    auto it = values.find(key);
    it->second[0] = -1.0f + 2.0f * f;
    benchmark::DoNotOptimize(it->second);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_AxisDrive_Orvanta);
BENCHMARK(BM_AxisDrive_Map);
