#include <benchmark/benchmark.h>

#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "CellOf.h"
#include "../tests/Dy01__Hrx/Hrx2_Tz/HandlerStore.h"

// A sound request through the dispatch (the cell's handler opens the study's
// sound request row by identifier, fetches element 0, writes three bytes,
// closes) against std::shared_mutex, std::unordered_map find and the same
// three-byte write.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct SoundStore : orvanta_test::HandlerStore {
  void TestBody() override {}
  SoundStore() {
    SetUp();
    Launch.Log = Quiet;
    Row = Rows(JIWX_SOUND_REQUEST, 64);
  }
  ~SoundStore() { TearDown(); }
  HriKx_v* Brain2() { return B; }
  u8* Row = nullptr;
};

void BM_SoundRequest_Orvanta(benchmark::State& state) {
  SoundStore s;
  u32 row = 0, column = 0;
  if (!CellOf((JiWx__Handler)JiWx__ToSme__MxJaPeHu, &row, &column)) {
    state.SkipWithError("no cell holds the sound request");
    return;
  }
  HriKx_v* b = s.Brain2();
  for (auto _ : state) Hrx5_Ji__JiWxTra__TxTi__Gru(b, row, column);
  if (b->Status != 0 || s.Row[50] != 1) state.SkipWithError("the request was not written");
  state.SetItemsProcessed(state.iterations());
}

void BM_SoundRequest_SharedMutex(benchmark::State& state) {
  std::shared_mutex gate;
  std::unordered_map<u32, std::vector<u8>> rows;
  rows[JIWX_SOUND_REQUEST].assign(64, 0);
  for (auto _ : state) {
    std::unique_lock<std::shared_mutex> hold(gate);
    auto it = rows.find(JIWX_SOUND_REQUEST);
    u8* row = it->second.data();
    const u16 request = 1 << 8;
    memcpy(row + JIWX_SOUND_AT, &request, 2);
    row[JIWX_SOUND_AT + 2] = 0;
    benchmark::DoNotOptimize(row);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SoundRequest_Orvanta);
BENCHMARK(BM_SoundRequest_SharedMutex);
