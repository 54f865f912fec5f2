/*
 * Times one content placement by two routes: a verb reached through the dispatch table, and a
 * hand-written equivalent on standard containers. The fixture prepares the container state and
 * operand list, then points the container service at a stub that adds to a shared counter. The
 * placement's cell is searched for before timing starts, so the search is not part of the result.
 * Afterwards the counter shows whether the stub was reached.
 */
#include <benchmark/benchmark.h>

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "../tests/Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hri3_Ne.h"

// A content placement through the dispatch (the operand list, the is-a test
// against 240, the container state under its shared gate, the container
// service a counting stub) against a std::shared_mutex shared lock, an
// std::unordered_map find, the 16-byte content copy and the same stub.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

u64 gPlaced = 0;
u64 Counted(HriKx_v*, u64, u64, u64 c, const void* content, const void*) {
  gPlaced += c + ((const u8*)content)[0];
  return 0;
}

struct PlaceStore : orvanta_test::HandlerStore {
  static constexpr u32 kBank = TXKU_ATTIC_BASE | 30;
  void TestBody() override {}
  PlaceStore() {
    SetUp();
    Launch.Log = Quiet;
    auto* state = (ContainerState*)Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    Rows(kBank, sizeof(ArtInstance), 8, ART_INSTANCE_TYPE);
    // The cast comes before the shift, so kBank lands whole in the high 32 bits and 3 stays in the
    // low 32.
    state->Pending = (u64)kBank << 32 | 3;
    const ToVy operand{4, kBank, {ART_INSTANCE_TYPE, 7}};
    const u16 slot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &operand);
    u16 list = 0;
    JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list);
    // The list's data holds the operand's two-byte slot number, not the operand itself.
    memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &slot, 2);
    B->TopicFrame->CurrentSlot = list;
    JiWx__ToSmi__Box_l = Counted;
  }
  ~PlaceStore() {
    // The service pointer is global and outlives the store, so leaving the stub in place would
    // affect later callers.
    JiWx__ToSmi__Box_l = Hri3_Ne__ByBz__Cha;
    TearDown();
  }
  HriKx_v* Brain2() { return B; }
};

// Returns the first match in row order, starting at row 1; without a match, the outputs stay
// untouched.
bool Cell(u32* row, u32* column) {
  for (u32 r = 1; r < kVerbRows; ++r)
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
      if (Hrx5_Ji__VerbTable__Cell(r, c) == (JiWx__Handler)JiWx__ToSmi__ByBz__Cha__HriKu) {
        *row = r, *column = c;
        return true;
      }
  return false;
}

void BM_Placement_Orvanta(benchmark::State& state) {
  PlaceStore s;
  u32 row = 0, column = 0;
  if (!Cell(&row, &column)) {
    state.SkipWithError("no cell holds the placement");
    return;
  }
  HriKx_v* b = s.Brain2();
  const u64 before = gPlaced;
  for (auto _ : state) Hrx5_Ji__JiWxTra__TxTi__Gru(b, row, column);
  if (b->Status != 0 || gPlaced == before) state.SkipWithError("nothing was placed");
  state.SetItemsProcessed(state.iterations());
}

void BM_Placement_SharedMutex(benchmark::State& state) {
  std::shared_mutex gate;
  std::unordered_map<u32, ContainerState> states;
  states[HRI3_MARKERS].Pending = (u64)PlaceStore::kBank << 32 | 3;
  const ToVy operand{4, PlaceStore::kBank, {ART_INSTANCE_TYPE, 7}};
  for (auto _ : state) {
    u64 container;
    {
      // The lock covers only the lookup and the read of Pending; the copy and the stub run after
      // its release.
      std::shared_lock<std::shared_mutex> hold(gate);
      container = states.find(HRI3_MARKERS)->second.Pending;
    }
    ToVy content;
    memcpy(&content, &operand, sizeof content);
    Counted(nullptr, 0, 0, container, &content, &operand);
    benchmark::DoNotOptimize(content);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Placement_Orvanta);
BENCHMARK(BM_Placement_SharedMutex);
