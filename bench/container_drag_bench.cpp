// One simulated frame of a container drag: the drag step and a size move of
// the current container through the dispatch (the plan's operation a
// counting cell) against the same reads and writes on a
// std::unordered_map<u64, row> with a std::shared_mutex per record open, the
// 96-byte plan copy and clamped float writes. One brain, then four brains on
// the same container state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "../tests/Dy01__Hrx/Hrx2_Tz/ContainerHandlerStore.h"

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

// Counts plan runs from up to four threads. Relaxed order is enough, as the value is only read as
// a total after the loop.
std::atomic<u64> gPlans{0};

struct DragStore : orvanta_test::ContainerHandlerStore {
  void TestBody() override {}
  DragStore() {
    SetUp();
    Launch.Log = Quiet;
    Cell(kPlanRow, kPlanColumn, [](HriKx_v*) -> u64 {
      gPlans.fetch_add(1, std::memory_order_relaxed);
      return 0;
    });
    Art(1)->Shows = ItemRef(2);
    PlanBytes(ItemRow(2));
    // The chain a drag step follows: the state names art 1, art 1 shows item 2, and item 2's row
    // holds the plan.
    State->DragTarget = State->Current = ArtRef(1);
    State->DragStep = 2;
    const f32 scale[4] = {1, 1, 1, 1}, pointer[3] = {0.25f, 0.1f, 0}, step[2] = {1, 1};
    memcpy(State->MoveScale, scale, 16);
    memcpy(State->Pointer, pointer, 12);
    memcpy(State->StepScale, step, 8);
    // Thread k drives brain k + 1, so the brains from 1 up are prepared here.
    for (u32 n = 1; n < kBrainRows; ++n) MindBrain(n);
  }
  ~DragStore() { TearDown(); }
  HriKx_v* Brain(u32 n) { return BrainRow(n); }
};

// Owned by thread 0, which makes it before the loop and deletes it after; the other threads may
// read it only inside the loop.
DragStore* gStore;

void Frame(HriKx_v* b) {
  Hrx5_Ji__JiWxTra__TxTi__Gru(b, 48, 1);  // drag step
  Hrx5_Ji__JiWxTra__TxTi__Gru(b, 49, 3);  // size: x, upper edge
}

void BM_DragFrame_Orvanta(benchmark::State& state) {
  if (state.thread_index() == 0) {
    gStore = new DragStore;
    gPlans = 0;
  }
  // The loop's start waits for every thread: the store is made by then.
  bool first = true;
  HriKx_v* b = nullptr;
  for (auto _ : state) {
    if (first) b = gStore->Brain(1 + (u32)state.thread_index()), first = false;
    Frame(b);
  }
  // The end of the loop waits for all threads as well, so none still uses the store when it is
  // deleted.
  if (state.thread_index() == 0) {
    if (gPlans.load() == 0) state.SkipWithError("no plan ran");
    delete gStore;
    gStore = nullptr;
  }
  state.SetItemsProcessed(state.iterations());
}

// The peer: rows by element reference, a gate per record.
struct Record {
  // Taken shared to read a row and exclusive to write one. The maps get no new rows after the
  // constructor, so finding a row needs no further lock.
  std::shared_mutex Gate;
  std::unordered_map<u64, std::vector<u8>> Rows;
};
struct Peer {
  Record Markers, Art, Items;
  std::atomic<u64> Plans{0};
  static constexpr u64 kState = 0, kArt = 1, kItem = 2;
  Peer() {
    Markers.Rows[kState].assign(sizeof(ContainerState), 0);
    Art.Rows[kArt].assign(264, 0);
    Items.Rows[kItem].assign(406, 0);
    auto* s = (ContainerState*)Markers.Rows[kState].data();
    s->DragTarget = s->Current = kArt;
    // Starting at 2 and only counting up, the step never equals 1, so the start place and span in
    // PeerFrame stay at their zero fill.
    s->DragStep = 2;
    const f32 scale[4] = {1, 1, 1, 1}, pointer[3] = {0.25f, 0.1f, 0}, step[2] = {1, 1};
    memcpy(s->MoveScale, scale, 16);
    memcpy(s->Pointer, pointer, 12);
    memcpy(s->StepScale, step, 8);
    memcpy(Art.Rows[kArt].data(), &kItem, 8);
    Hrz5_Ki__WzSz_t plan{};
    // A nonzero Row is what makes PeerFrame count the plan as run.
    plan.Row = 48;
    memcpy(Items.Rows[kItem].data(), &plan, 96);
  }
};
Peer* gPeer;
// One set per thread, so the inputs are written without a lock.
thread_local f32 gInputs[4];

// Each block holds a single gate and releases it before the next one is taken, so threads cannot
// deadlock on lock order. Values pass between blocks in locals, which means another thread may
// change the state between two steps of one frame.
void PeerFrame(Peer& p) {
  // Drag step.
  f32 dx, dy, count;
  u64 target;
  {
    // Exclusive, because the step counter is written here.
    std::unique_lock<std::shared_mutex> hold(p.Markers.Gate);
    auto* s = (ContainerState*)p.Markers.Rows.find(Peer::kState)->second.data();
    // LastPointer stays zero, so dx is (0.25 - 0) * 1 = 0.25 and dy is 0.1 in every frame.
    dx = (s->Pointer[0] - s->LastPointer[0]) * s->StepScale[0];
    dy = (s->Pointer[1] - s->LastPointer[1]) * s->StepScale[1];
    target = s->DragTarget;
    // The counter stops at 0xFFFF instead of wrapping, which would bring it back to 1 and trigger
    // the start capture again.
    if (s->DragStep != 0xFFFF) s->DragStep++;
    count = s->DragStep;
  }
  u64 item;
  {
    std::shared_lock<std::shared_mutex> hold(p.Art.Gate);
    memcpy(&item, p.Art.Rows.find(target)->second.data(), 8);
  }
  Hrz5_Ki__WzSz_t plan{};
  {
    std::shared_lock<std::shared_mutex> hold(p.Items.Gate);
    memcpy(&plan, p.Items.Rows.find(item)->second.data(), 96);
  }
  gInputs[0] = dx, gInputs[1] = dy, gInputs[2] = count;
  benchmark::DoNotOptimize(gInputs);
  if (plan.Row) p.Plans.fetch_add(1, std::memory_order_relaxed);
  // Size move: x, upper edge.
  u64 current;
  {
    std::shared_lock<std::shared_mutex> hold(p.Markers.Gate);
    current = ((const ContainerState*)p.Markers.Rows.find(Peer::kState)->second.data())->Current;
  }
  f32 place, span;
  {
    std::shared_lock<std::shared_mutex> hold(p.Art.Gate);
    const u8* a = p.Art.Rows.find(current)->second.data();
    memcpy(&place, a + 32, 4);
    memcpy(&span, a + 44, 4);
  }
  f32 new_place, new_span;
  {
    std::unique_lock<std::shared_mutex> hold(p.Markers.Gate);
    auto* s = (ContainerState*)p.Markers.Rows.find(Peer::kState)->second.data();
    // Place and span are captured only on a drag's first step; later steps work from that capture,
    // so the movement does not add up from frame to frame.
    if (s->DragStep == 1) s->StartPlace[0] = place, s->StartSpan[0] = span;
    // Half the pointer distance goes to both place and span: d = 0.25 * 0.5 * 1 = 0.125. Place
    // minus span is unchanged, while place plus span grows by the full 0.25, so only the upper
    // edge moves.
    const f32 d = (s->Pointer[0] - s->DragOrigin[0]) * 0.5f * s->MoveScale[0];
    new_place = s->StartPlace[0] + d;
    new_span = s->StartSpan[0] + d;
  }
  {
    std::unique_lock<std::shared_mutex> hold(p.Art.Gate);
    u8* a = p.Art.Rows.find(current)->second.data();
    // Span has a lower bound of 0, so dragging the edge past its opposite cannot make the size
    // negative.
    const f32 pv = std::clamp(new_place, -64.0f, 64.0f), sv = std::clamp(new_span, 0.0f, 64.0f);
    memcpy(a + 32, &pv, 4);
    memcpy(a + 44, &sv, 4);
  }
}

void BM_DragFrame_Std(benchmark::State& state) {
  if (state.thread_index() == 0) gPeer = new Peer;
  bool first = true;
  Peer* p = nullptr;
  for (auto _ : state) {
    // Read inside the loop for the same reason as in the dispatch version: thread 0 has made the
    // peer by then.
    if (first) p = gPeer, first = false;
    PeerFrame(*p);
  }
  if (state.thread_index() == 0) {
    if (gPeer->Plans.load() == 0) state.SkipWithError("no plan ran");
    delete gPeer;
    gPeer = nullptr;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Wall time is used because a thread blocked on a gate burns no CPU time, and the four-thread runs
// would otherwise hide that waiting.
BENCHMARK(BM_DragFrame_Orvanta)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_DragFrame_Std)->Threads(1)->Threads(4)->UseRealTime();
