/*
 * Times a find-and-stamp round over the same number of elements in two ways. The engine side first
 * builds a store with one work-state row and one single-tile collection per element; each timed
 * round then raises the layout's level stamp and reserves every element through its own replica
 * key. The map side looks each tile up twice under a lock and rewrites stale stamps. Setup stays
 * outside the timed loops, and both count elements as items, so the rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "../tests/Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hrx1_To.h"
#include "Hry5_Smz.h"

// The layout engine's work-state reservation with passes 0 and 1 (tiles
// kept, no emission) for 128 elements, against a std::unordered_map of
// 48-byte tiles under a std::shared_mutex doing the same find, stamp compare
// and stamp write.

namespace {

constexpr u32 kElements = 128;

void Quiet(HriKx_v*, u32, const char*, ...) {}

// One tool (work-state collection) and one tank per element: each tank is
// a replica's tile collection in the study with the element's one tile.
constexpr u32 kFirstTank = 40;

// A test fixture driven without the test runner: the empty TestBody makes it instantiable, and the
// constructor and destructor call SetUp and TearDown themselves.
struct WorkStateStore : orvanta_test::HandlerStore {
  const u32 Tool = TxVx_Make(5, 20);
  HryMoYx* L = nullptr;
  void TestBody() override {}
  u32 Tank(u32 e) const { return TXKU_STUDY_BASE | (kFirstTank + e); }
  WorkStateStore() {
    SetUp();
    Launch.Log = Quiet;
    JxKo__Ti_t* ws = MakeCollection(5, 20, SUCHO_WORKSTATE_TYPE, sizeof(SuCho__DaWz_t), kElements, 0);
    auto* w = (SuCho__DaWz_t*)ws->JxKz_KuTi.Data;
    memset(w, 0, kElements * sizeof *w);
    for (u32 e = 0; e < kElements; ++e) {
      JxKo__Ti_t* tiles = MakeCollection(TXKU_STUDY, kFirstTank + e, SUCHO_TILE_TYPE, sizeof(SuCho__TiKa_t), 1, 0);
      auto* t = (SuCho__TiKa_t*)tiles->JxKz_KuTi.Data;
      memset(t, 0, sizeof *t);
      t->Owner = (u64)Tool << 32 | e;
      t->SizeX = t->SizeY = 255;
      // Pairs the tool with the tank, the same two values the benchmark passes when reserving; the
      // tile's Owner pairs the tool with the element index instead.
      w[e].Identity = (u64)Tool << 32 | Tank(e);
      for (u16& slot : w[e].Slots) slot = 0;
    }
    L = new HryMoYx{};
  }
  ~WorkStateStore() {
    delete L;
    TearDown();
  }
  HriKx_v* Brain2() { return B; }
};

void BM_WorkStateReserve_Orvanta(benchmark::State& state) {
  WorkStateStore s;
  u32 stamp = 0;
  for (auto _ : state) {
    s.L->LevelStamp = ++stamp;
    for (u32 e = 0; e < kElements; ++e) {
      HryMoYx__ReplicaKey key{};
      key.TankId = s.Tank(e);
      key.Kind = 1;
      key.Level = 9;
      s.L->Abort = 0;
      Hry5_Smz__MoYx__Fy__SuChoDaWz_v(s.Brain2(), s.L, &key, s.Tool, 0x20, nullptr);
    }
  }
  if (s.L->Abort || s.Brain2()->Status) {
    char why[64];
    snprintf(why, sizeof why, "a reservation failed: abort %u, status %d", s.L->Abort, (int)s.Brain2()->Status);
    state.SkipWithError(why);
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

struct Tile {
  u8 Bytes[40];
  u32 Stamp, Pad;
};
static_assert(sizeof(Tile) == 48);

void BM_WorkStateReserve_Map(benchmark::State& state) {
  std::shared_mutex gate;
  std::unordered_map<u64, Tile> tiles;
  for (u32 e = 0; e < kElements; ++e) tiles[(u64)1 << 32 | e] = Tile{};
  u32 stamp = 0, redrawn = 0;
  for (auto _ : state) {
    ++stamp;
    for (u32 e = 0; e < kElements; ++e) {
      // Exclusive, since either pass may write the stamp, and taken once per element to cover both
      // passes.
      std::unique_lock<std::shared_mutex> hold(gate);
      for (u32 pass = 0; pass < 2; ++pass) {
        auto it = tiles.find((u64)1 << 32 | e);
        // Round 1 compares 1, then 2, against a stored 0 and writes twice. Round 2 finds 2 already
        // there and writes only 3, so later rounds cost one write per element.
        const u32 h = stamp + pass;
        if (it->second.Stamp != h) it->second.Stamp = h, ++redrawn;
      }
    }
  }
  benchmark::DoNotOptimize(redrawn);
  state.SetItemsProcessed(state.iterations() * kElements);
}

}  // namespace

BENCHMARK(BM_WorkStateReserve_Orvanta)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorkStateReserve_Map)->Unit(benchmark::kMicrosecond);
