#include <benchmark/benchmark.h>

#include <string.h>

#include <unordered_map>
#include <vector>

#include "../tests/Dy01__Hrx/Hrx1_To/CreatorStore.h"
#include "Hrx1_To.h"

// Replica tiles: claim and release of a level (3, 2) tile on a 2-D replica of
// 64 x 64 cells, with a merge every 100 cycles, against a plain buddy
// allocator over the same grid (per-key free lists in std::vector); and the
// kept-tile placement (same key, sizes updated) against an
// std::unordered_map<u64, tile> lookup and update.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct ReplicaStore : orvanta_test::CreatorStore {
  SuCho__Ti_t R{};
  SuCho__Request Q{};
  SuCho__DaWz_t* W = nullptr;
  u8 Value[56]{};
  void TestBody() override {}
  ReplicaStore() {
    SetUp();
    Launch.Log = Quiet;
    JxKo__Ti_t* ws = MakeCollection(5, 24, SUCHO_WORKSTATE_TYPE, sizeof(SuCho__DaWz_t), 8, 0);
    ws->JxKz_KuTi.Most = ws->JxKz_KuTi.Fo = 0;
    TaDx tile{};
    tile.KindWord = Tx_TiJy__JxKz_k;
    Hrx1_To__SuCho__TaSu__Chz(&Brain, &R, "Replica", 2, &tile, nullptr, 0, 1, 1, 1024, 16, 0, 0);
    Q.Identity = 1;
    Q.Owner = (u64)TxVx_Make(5, 24) << 32;
    Q.TileCollection = R.TileCollection;
    Q.Size[0] = 100, Q.Size[1] = 40;
    const u16 s = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(&Brain, SUCHO_WORKSTATE_TYPE, Value);
    W = Hrx1_To__SuCho__DaWz_p(&Brain, &Q, s);
    Q.Key = 8, Q.LevelX = 3, Q.LevelY = 2, Q.KeyCount = R.KeyCount, Q.Dimension = 2;
  }
  ~ReplicaStore() { TearDown(); }
  HriKx_v* Ctx() { return &Brain; }
};

void BM_ReplicaClaimRelease_Orvanta(benchmark::State& state) {
  ReplicaStore s;
  for (auto _ : state) {
    for (u32 cycle = 0; cycle < 10000; ++cycle) {
      SuCho__TiKa_t* t = SuCho__TiKa__Split_p(s.Ctx(), &s.Q);
      SuCho__TiKa__Recycle_TiHo(s.Ctx(), t, &s.Q);
      if (cycle % 100 == 99) SuCho__KuHrx__TiHo_MERGE(s.Ctx(), &s.R);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

// The plain buddy allocator: blocks of 2^a x 2^b cells, per-key free lists.
struct Buddy {
  struct Block {
    u32 x, y, a, b;
  };
  static u32 Key(u32 a, u32 b) { return a * (a + 1) / 2 + b; }
  std::vector<std::vector<Block>> Free = std::vector<std::vector<Block>>(28);
  Buddy() { Free[Key(6, 6)].push_back({0, 0, 6, 6}); }
  bool Claim(u32 la, u32 lb, Block* out) {
    for (u32 k = Key(la, lb); k < Free.size(); ++k) {
      auto& list = Free[k];
      for (size_t i = 0; i < list.size(); ++i) {
        Block f = list[i];
        if (f.a < la || f.b < lb) continue;
        list[i] = list.back();
        list.pop_back();
        while (f.b > lb) {
          --f.b;
          Free[Key(f.a, f.b)].push_back({f.x, f.y + (1u << f.b), f.a, f.b});
        }
        while (f.a > la) {
          --f.a;
          Free[Key(f.a, f.b)].push_back({f.x + (1u << f.a), f.y, f.a, f.b});
        }
        *out = f;
        return true;
      }
    }
    return false;
  }
  void Release(const Block& b) { Free[Key(b.a, b.b)].push_back(b); }
  // Joins buddies until none is left: along X while X is narrower than... a
  // square block's buddy lies below it, a wider one's beside it.
  void Merge() {
    for (bool joined = true; joined;) {
      joined = false;
      for (auto& list : Free) {
        for (size_t i = 0; i < list.size() && !joined; ++i) {
          const Block f = list[i];
          const bool along_y = f.a == f.b;
          const u32 size = 1u << (along_y ? f.b : f.a);
          const u32 bx = along_y ? f.x : f.x ^ size, by = along_y ? f.y ^ size : f.y;
          for (size_t j = 0; j < list.size(); ++j) {
            if (j == i || list[j].x != bx || list[j].y != by) continue;
            Block u{f.x < bx ? f.x : bx, f.y < by ? f.y : by, along_y ? f.a : f.a + 1, along_y ? f.b + 1 : f.b};
            if (u.a < u.b) std::swap(u.a, u.b);
            const size_t hi = i > j ? i : j, lo = i > j ? j : i;
            list[hi] = list.back(), list.pop_back();
            list[lo] = list.back(), list.pop_back();
            Free[Key(u.a, u.b)].push_back(u);
            joined = true;
            break;
          }
        }
        if (joined) break;
      }
    }
  }
};

void BM_ReplicaClaimRelease_Buddy(benchmark::State& state) {
  Buddy b;
  for (auto _ : state) {
    for (u32 cycle = 0; cycle < 10000; ++cycle) {
      Buddy::Block got;
      b.Claim(3, 2, &got);
      benchmark::DoNotOptimize(got);
      b.Release(got);
      if (cycle % 100 == 99) b.Merge();
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

// The placement with the slot's tile in hand (as the renderer holds it after
// its lookup), and the lookup and placement together.
void KeptTile(benchmark::State& state, bool lookup) {
  ReplicaStore s;
  SuCho__TiKa_t* t = nullptr;
  s.Q.Stamp = 1;
  Hrx1_To__SuCho__DaWz__TiKa_ChyYe(s.Ctx(), &s.R, s.W, &t, &s.Q, 0);
  SuCho__TiKa_t* const kept = t;
  u32 size = 100;
  for (auto _ : state) {
    s.Q.Size[0] = size = size == 100 ? 120 : 100;
    s.Q.Size[1] = 40;
    ++s.Q.Stamp;
    t = lookup ? Hrx1_To__BriKri__SuCho__TiKa_p(s.Ctx(), &s.Q, s.W, 0) : kept;
    Hrx1_To__SuCho__DaWz__TiKa_ChyYe(s.Ctx(), &s.R, s.W, &t, &s.Q, 0);
    benchmark::DoNotOptimize(t);
  }
  if (t != kept) state.SkipWithError("the tile was not kept");
}
void BM_ReplicaKeptTile_Orvanta(benchmark::State& state) { KeptTile(state, false); }
void BM_ReplicaLookupKeptTile_Orvanta(benchmark::State& state) { KeptTile(state, true); }

void BM_ReplicaKeptTile_UnorderedMap(benchmark::State& state) {
  std::unordered_map<u64, SuCho__TiKa_t> tiles;
  for (u64 k = 0; k < 64; ++k) tiles[k << 32 | 5] = SuCho__TiKa_t{};
  u32 size = 100;
  for (auto _ : state) {
    size = size == 100 ? 120 : 100;
    SuCho__TiKa_t& t = tiles.find(7ull << 32 | 5)->second;
    t.SizeX = size, t.SizeY = 40;
    benchmark::DoNotOptimize(t);
  }
}

}  // namespace

BENCHMARK(BM_ReplicaClaimRelease_Orvanta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplicaClaimRelease_Buddy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplicaKeptTile_Orvanta);
BENCHMARK(BM_ReplicaLookupKeptTile_Orvanta);
BENCHMARK(BM_ReplicaKeptTile_UnorderedMap);
