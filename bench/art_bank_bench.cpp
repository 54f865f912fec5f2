#include <benchmark/benchmark.h>

#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "../tests/Dy03__Hri/Hri3_Ne/RebuildStore.h"

// The art bank rebuild of a 4,034-instance bank in three levels (a box of 63
// items, each showing a box of 63 leaves), through the cursor operations and
// the gates, against the same pre-order copy, anchor translation and link
// re-map over a std::vector of 240-byte records and a
// std::unordered_map<u64, u64>, each record read and written under a
// std::shared_mutex. The rebuild must also stay under 16 ms.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

constexpr u32 kItems = 63;

struct ArtBankStore : orvanta_test::RebuildStore {
  void TestBody() override {}
  ArtBankStore() {
    SetUp();
    Launch.Log = Quiet;
    MakeBank(kBank, 4200);
    Content({kItems, kItems});
    Box(0)->ContentGroup = Ref(kBankItems, 0);
    Box(1)->ContentGroup = Ref(kBankItems, 1);
    Box(0)->ItemsShown = Box(1)->ItemsShown = kItems;
    for (u32 i = 0; i < kItems; ++i) Item(i)->Shows = Ref(kBoxRows, 1);
    for (u32 i = 0; i < 2 * kItems; ++i) {
      Item(i)->Mask = 1;
      Item(i)->Anchors[0] = (i + 1) % (2 * kItems);
    }
    Art(kTemplates, 0)->Shows = Ref(kBoxRows, 0);
    Sources(Ref(kTemplates, 0));
  }
  ~ArtBankStore() { TearDown(); }
  void Rebuild() { Run(); }
  u32 Instances() { return Count(); }
  bool Failed() { return B->Status != 0; }
};

void BM_ArtBankRebuild_Orvanta(benchmark::State& state) {
  ArtBankStore s;
  for (auto _ : state) s.Rebuild();
  if (s.Failed() || s.Instances() != 2 + kItems + kItems * kItems) state.SkipWithError("the rebuild failed");
  state.SetItemsProcessed(state.iterations() * (i64)s.Instances());
}

// The peer: records of the same size, a template table and a bank, the map
// from template to copy, and one shared_mutex per table taken for each
// record access as the rebuild takes its gates.
struct Record {
  u64 Shows;
  u32 State;
  u32 Anchors[4];
  u64 Source;
  u64 Parent;
  u32 BankAnchors[4];
  u8 Rest[240 - 64];
};
static_assert(sizeof(Record) == 240);

struct Peer {
  std::vector<Record> Templates, Bank;
  std::vector<std::vector<u32>> Groups;  // box -> template indices of its items
  std::vector<u32> Shows;                // template -> box, or ~0
  std::unordered_map<u64, u64> Map;
  std::shared_mutex TemplateGate, BankGate;

  Peer() {
    // 0 the root, 1..63 the first level, 64..126 the leaves.
    Templates.resize(1 + 2 * kItems);
    Shows.assign(Templates.size(), ~0u);
    Groups.resize(2);
    Shows[0] = 0;
    for (u32 i = 0; i < kItems; ++i) {
      Groups[0].push_back(1 + i);
      Groups[1].push_back(1 + kItems + i);
      Shows[1 + i] = 1;
    }
    for (u32 i = 0; i < Templates.size(); ++i) Templates[i].Anchors[0] = (i + 1) % (u32)Templates.size();
    Bank.reserve(4200);
  }

  void Rebuild() {
    Bank.clear();
    Map.clear();
    struct Entry {
      u32 Source;
      u64 Parent;
    };
    std::vector<Entry> stack{{0, 0}};
    while (!stack.empty()) {
      const Entry e = stack.back();
      stack.pop_back();
      Record r;
      {
        std::shared_lock<std::shared_mutex> hold(TemplateGate);
        memcpy(&r, &Templates[e.Source], 88);
      }
      memset((u8*)&r + 88, 0, sizeof r - 88);
      r.Source = e.Source;
      r.Parent = e.Parent;
      u64 made;
      {
        std::unique_lock<std::shared_mutex> hold(BankGate);
        made = Bank.size();
        Bank.push_back(r);
      }
      Map[e.Source] = made;
      if (Shows[e.Source] == ~0u) continue;
      const std::vector<u32>& g = Groups[Shows[e.Source]];
      for (u32 k = (u32)g.size(); k-- > 0 && stack.size() < 128;) stack.push_back({g[k], made});
    }
    for (Record& r : Bank) {
      std::unique_lock<std::shared_mutex> hold(BankGate);
      for (u32 k = 0; k < 4; ++k) {
        const auto it = r.Anchors[k] == ~0u ? Map.end() : Map.find(r.Anchors[k]);
        r.BankAnchors[k] = it == Map.end() ? ~0u : (u32)it->second;
      }
      const auto p = Map.find(r.Parent);
      if (p != Map.end()) r.Parent = p->second;
    }
  }
};

void BM_ArtBankRebuild_Std(benchmark::State& state) {
  Peer p;
  for (auto _ : state) {
    p.Rebuild();
    benchmark::DoNotOptimize(p.Bank.data());
  }
  state.SetItemsProcessed(state.iterations() * (i64)p.Bank.size());
}

}  // namespace

BENCHMARK(BM_ArtBankRebuild_Orvanta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArtBankRebuild_Std)->Unit(benchmark::kMillisecond);
