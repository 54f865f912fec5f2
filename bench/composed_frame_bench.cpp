// One frame update of a composed screen, dispatch to emission: screen 0 made
// by the real add from a root box holding 63 boxes and 64 text elements
// (128 elements in two levels), laid out by the element dispatch (walk,
// extents, element copy, the kind's routine, its overlay) into the write
// queue, flipped, and the queue of the frame before emitted through a
// counting per-command output. As in the program today no replica tool is
// bound, so each element ends at its work state and draws its overlay chain
// (six commands).
//
// The peer lays out the same 128 elements over plain structs
// (bench/LayoutPeer.h: the same walk and extents formulas), copies each
// element's record under a std::shared_mutex, appends the same number of
// 32-byte commands to a std::vector under a std::mutex and reads the vector
// of the frame before back into the same counting output. The frame may cost
// at most 5x its peer; per_element is the cost of one element and
// frame_share the frame's share of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <string.h>

#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "../tests/Dy07__Hry/Hry5_Smz/ComposedScreen.h"
#include "LayoutPeer.h"

namespace {

constexpr u32 kBoxes = 64, kTexts = 64, kElements = kBoxes + kTexts;
constexpr u32 kTextBytes = 256;
constexpr u32 kScreenChain = 5, kPerElement = 6;
constexpr u32 kCommands = kScreenChain + kPerElement * kElements;

using namespace orvanta_test::composed;

void Quiet(HriKx_v*, u32, const char*, ...) {}

u64 gCounted = 0;
void CountCommand(HriKx_v*, Hry5_Smz__Sy_t*, const Hry5_Smz__WzTra_t*, const HryVisualCommand* c) {
  gCounted += c ? 1 : 0;
}

// Where child i lies in the root: one of four quarters-and-halves.
void ChildPlace(u32 i, At* at) {
  static constexpr At kPlaces[4][4] = {{At::Low, At::Mid, At::Low, At::Mid},
                                       {At::Mid, At::High, At::Low, At::Mid},
                                       {At::Low, At::Mid, At::Mid, At::High},
                                       {At::Low, At::High, At::Mid, At::High}};
  memcpy(at, kPlaces[i % 4], sizeof kPlaces[0]);
}

struct ComposedBench : orvanta_test::ComposedScreen {
  void TestBody() override {}
  // View template 0 (the root the rebuild seeds) shows box 0, whose content
  // holds boxes 1-63 and the 64 text elements.
  void Templates() override {
    JxKo__Ti_t* view = Bank(HRI3_VIEW_TEMPLATES, 180);
    const u32 items = kElements - 1;
    JxKo__Ti_t* content = MakeCollection(TXKU_STUDY, TxVx_Index(kContent), HRI3_BANK_ITEM_TYPE, kRowBytes, items, 1, 0x20);
    u8* boxes = Rows(kBoxRows, sizeof(ByBz), kBoxes, BYBZ_TYPE);
    u8* texts = Rows(kShapes, kTextBytes, kTexts, HRY_KIND_DRU);
    if (!view || !content || !boxes || !texts) return;
    memset(content->JxKz_KuTi.Data, 0, (u64)kRowBytes * items);
    const JxRe__Ti_t group{0, items, items, 0};
    memcpy(content->JxRe_KuTi.Data, &group, sizeof group);
    for (u32 k = 0; k < kBoxes; ++k) {
      ByBz* b = (ByBz*)(boxes + sizeof(ByBz) * k);
      Enable((u8*)b);
      b->ShowMask = 0xFF;
      b->Zoom = 1;
    }
    for (u32 k = 0; k < kTexts; ++k) Enable(texts + kTextBytes * k);
    ByBz* root = (ByBz*)boxes;
    root->ContentGroup = Ref(kContent, 0);
    root->ItemsShown = (f32)items;
    ArtInstance* r = Row(view, 0);
    r->Shows = Ref(kBoxRows, 0);
    r->State = ART_STATE_SHOWN;
    r->Mask = 0xFF;
    Place(r, At::Low, At::High, At::Low, At::High);
    for (u32 i = 0; i < items; ++i) {
      ArtInstance* a = Row(content, i);
      a->Shows = i < kBoxes - 1 ? Ref(kBoxRows, i + 1) : Ref(kShapes, i - (kBoxes - 1));
      a->State = ART_STATE_SHOWN;
      a->Mask = 0xFF;
      At at[4];
      ChildPlace(i, at);
      Place(a, at[0], at[1], at[2], at[3]);
    }
  }
  ComposedBench() {
    SetUp();
    Launch.Log = Quiet;
    Add();
    Hry5_Smz__Output.Command = CountCommand;
  }
  ~ComposedBench() { TearDown(); }
  using ComposedScreen::Frame;
  bool Ready() { return S->ArtBank && B->Status == 0 && BankCount() == kElements; }
};

// The cost of one element, and the frame's share of a 60 Hz frame (a plain
// fraction: 0.01 is a hundredth of 16.7 ms) from the loop's own clock.
void Counters(benchmark::State& state, f64 seconds) {
  state.SetItemsProcessed(state.iterations() * kElements);
  state.counters["per_element"] = benchmark::Counter((f64)state.iterations() * kElements,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (state.iterations() > 0) state.counters["frame_share"] = seconds / (f64)state.iterations() * 60.0;
}

f64 Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<f64>(std::chrono::steady_clock::now() - t).count();
}

void BM_ComposedFrame_Orvanta(benchmark::State& state) {
  ComposedBench s;
  if (!s.Ready()) return state.SkipWithError("the screen's art bank was not built");
  // The first frame emits the empty queue; from the second on, a whole one.
  for (u32 warm = 0; warm < 2; ++warm) s.Frame();
  gCounted = 0;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) s.Frame();
  const f64 seconds = Since(began);
  if (gCounted != (u64)state.iterations() * kCommands) state.SkipWithError("a frame did not emit every element's chain");
  Counters(state, seconds);
}

// The same 128 elements over plain structs: element 0 the root in the
// screen, the others its children placed as the templates place them.
struct PeerScreen {
  layout_peer::Bank Bank{kElements};
  layout_peer::Edge Edges[kElements][6];
  layout_peer::Units Units{{0, 0, 0}, {0, 0}, {0, 0, 0}};  // the layout context's: no units, no axis scales
  std::vector<u8> Records = std::vector<u8>((size_t)kElements * sizeof(ByBz));
  std::shared_mutex RecordGate;
  u8 Copy[sizeof(ByBz)];
  std::vector<HryVisualCommand> Queues[2];
  std::mutex Append;
  std::shared_mutex Read;
  u32 Parity = 0;
  Hry5_Smz__Sy_t Target{};
  Hry5_Smz__WzTra_t Header{};

  static layout_peer::Edge EdgeOf(u32 k, At at) {
    const bool low_edge = (k & 1) == 0;
    const u16 ref = at == At::Mid ? 2 : (at == At::Low) == low_edge ? 0 : 1;
    return {(u16)(2 | ref << 8), 0, 0};
  }
  PeerScreen() {
    layout_peer::Element& root = Bank.Elements[0];
    const f32 e[6] = {0, kWidth, 0, kHeight, 0, 1};
    std::copy(e, e + 6, root.Extent);
    root.Size[0] = kWidth, root.Size[1] = kHeight, root.Size[2] = 1;
    for (u32 i = 0; i < kElements; ++i) {
      At at[4] = {At::Low, At::High, At::Low, At::High};
      if (i) {
        ChildPlace(i - 1, at);
        Bank.Elements[i].Parent = 0;
        Bank.Elements[i].Next = i + 1 < kElements ? (i32)(i + 1) : -1;
        Bank.Elements[i].Previous = i > 1 ? (i32)(i - 1) : -1;
      }
      for (u32 k = 0; k < 4; ++k) Edges[i][k] = EdgeOf(k, at[k]);
      Edges[i][4] = {2 | 3u << 8, 0, 0};
      Edges[i][5] = {2 | 3u << 8, 1, 0};
    }
    for (auto& q : Queues) q.reserve(kCommands);
  }
  void Command(std::vector<HryVisualCommand>& q, u32 mode, u32 word) {
    HryVisualCommand c{};
    c.Mode = mode;
    c.Words[0] = word;
    std::lock_guard<std::mutex> hold(Append);
    q.push_back(c);
  }
  u32 Frame() {
    std::vector<HryVisualCommand>& write = Queues[Parity & 1];
    for (u32 op : {4u, 6u, 4u, 15u, 7u}) Command(write, op, 0);
    u32 placed = 0;
    for (u32 i = 0; i < kElements; ++i) {
      {
        std::shared_lock<std::shared_mutex> hold(RecordGate);
        memcpy(Copy, Records.data() + (size_t)i * sizeof(ByBz), i < kBoxes ? sizeof(ByBz) : kTextBytes);
      }
      placed += Bank.Place(i, Edges[i], Units);
      for (u32 op : {4u, 36u, 20u, 21u, 37u, 31u}) Command(write, op, Bank.Elements[i].Size[0]);
    }
    std::vector<HryVisualCommand>& emit = Queues[++Parity & 1];
    {
      std::shared_lock<std::shared_mutex> hold(Read);
      for (const HryVisualCommand& c : emit) CountCommand(nullptr, &Target, &Header, &c);
    }
    emit.clear();
    return placed;
  }
};

void BM_ComposedFrame_PlainStructs(benchmark::State& state) {
  PeerScreen p;
  p.Frame();
  u32 placed = 0;
  gCounted = 0;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(placed = p.Frame());
  const f64 seconds = Since(began);
  if (placed != kElements) state.SkipWithError("not every element was placed");
  if (gCounted != (u64)state.iterations() * kCommands) state.SkipWithError("a frame did not emit every command");
  Counters(state, seconds);
}

}  // namespace

BENCHMARK(BM_ComposedFrame_Orvanta)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposedFrame_PlainStructs)->Unit(benchmark::kMicrosecond);
