#include <benchmark/benchmark.h>

#include <mutex>
#include <shared_mutex>
#include <vector>

#include "../tests/Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "HandlerFrame.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

// One frame of a screen as the frame update builds it: the layout context
// initialised, 512 commands appended through the emitters (256 single draws)
// to the write queue, the flip, the emission of the queue written in the
// frame before through a counting per-command output, the queue emptied; the
// queues are collections made by the collection creator and walked by the
// real operations. The peer appends the same 512 32-byte records with their predecessor
// links to a std::vector under a std::mutex, reads them back in order under a
// std::shared_mutex into the same counting output and clears it. The frame
// may cost at most 10x its peer; per_command is the cost of one command.

namespace {

constexpr u32 kDraws = 256, kCommands = 2 * kDraws;

void Quiet(HriKx_v*, u32, const char*, ...) {}

u64 gCounted = 0;
void CountCommand(HriKx_v*, Hry5_Smz__Sy_t*, const Hry5_Smz__WzTra_t*, const HryVisualCommand* c) { gCounted += c->Mode; }

// A queue collection with the descriptor the screen add gives both queues.
u32 Queue(HriKx_v* ctx, const char* name) {
  constexpr u32 d = HRY5_QUEUE_DESCRIPTOR;
  const TaDx items{0, 0, HRY_VISUAL_COMMAND_TYPE, 7, 0, (u8)d, (u8)(d >> 8), (u8)(d >> 16), (u8)(d >> 24)};
  return Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, 1, name, name, "", HRY_VISUAL_COMMAND_TYPE, 0, 0, &items, nullptr, nullptr);
}

// The editor's store: collections are made and walked by the real operations.
struct FrameStore : orvanta_test::EditorStore {
  void TestBody() override {}
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = EditorStore::TypeSizes();
    sizes.push_back({HRY_VISUAL_COMMAND_TYPE, sizeof(HryVisualCommand)});
    return sizes;
  }
  HriKx_v* B = &Brain;
  Hra5_Ka__MxPo_t Screen{};
  Hry5_Smz__Sy_t Target{};
  Hry5_Smz__OutputHooks Saved{};
  HryMoYx* L = new HryMoYx{};
  FrameStore() {
    SetUp();
    Launch.Log = Quiet;
    Saved = Hry5_Smz__Output;
    Hry5_Smz__Output.Command = CountCommand;
    Screen.Display.Width = 1920, Screen.Display.Height = 1080;
    Screen.KaDru.WriteQueue = Queue(B, "MoJiDru_Odd");
    Screen.KaDru.ReadQueue = Queue(B, "MoJiDru_Even");
  }
  ~FrameStore() {
    Hry5_Smz__Output = Saved;
    delete L;
    TearDown();
  }
  bool Ready() const { return Screen.KaDru.WriteQueue && Screen.KaDru.ReadQueue && B->Status == 0; }
  bool Failed() const { return B->Status != 0; }

  void Frame() {
    *L = HryMoYx{};
    Hry0_Bri__MoYx__SuTe__Yy(B, &Target.Layout, &Screen, L);
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 4, 4);
    const ToVy command{0, 0, {HRY_VISUAL_COMMAND_TYPE, 0}};
    L->CommandSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, JZSPY_KIND_REFERENCE, &command, &L->Command);
    ToVy queue{0, Screen.KaDru.WriteQueue, {442, 0x504}};
    B->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(B, JIWX_MEMBER_REFERENCE, &queue);
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 2, 3);
    L->QueueSlot = (u16)(B->TopicFrame->NextFree - 1);
    for (u32 k = 0; k < kDraws; ++k) {
      L->DrawWord = k;
      Hry_MoYx__Ha__MzKy00__Stz(B, 0, L);
    }
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 4, 6);
    Hry0_Bri__KaDru__ChyFa(0, &Screen.KaDru);
    Hry5_Smz__WzTra_t header{};
    Hry5_Smz__Sy__MoJiDru__WzTra(B, &Target, &header, &Screen.KaDru);
  }
};

void BM_ScreenFrame_Orvanta(benchmark::State& state) {
  FrameStore s;
  if (!s.Ready()) {
    state.SkipWithError("the queues were not made");
    return;
  }
  s.Frame();  // the first frame emits the empty queue
  gCounted = 0;
  for (auto _ : state) s.Frame();
  // Each frame emits the 512 commands of the frame before: op 4 and op 15 per draw.
  if (s.Failed() || gCounted != (u64)state.iterations() * kDraws * (4 + 15))
    state.SkipWithError("the frames did not emit what they appended");
  state.SetItemsProcessed(state.iterations() * kCommands);
  state.counters["per_command"] = benchmark::Counter((f64)state.iterations() * kCommands,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Linked {
  HryVisualCommand Command;
  u32 Link;
};

void BM_ScreenFrame_VectorMutex(benchmark::State& state) {
  std::vector<Linked> queues[2];
  std::mutex append;
  std::shared_mutex read;
  Hry5_Smz__Sy_t target{};
  Hry5_Smz__WzTra_t header{};
  u32 frame = 0;
  gCounted = 0;
  for (auto _ : state) {
    std::vector<Linked>& write = queues[frame & 1];
    u32 link = 0xFFFFFFFF;
    for (u32 k = 0; k < kCommands; ++k) {
      HryVisualCommand c{};
      c.Mode = k & 1 ? 15 : 4;
      c.Words[k & 1 ? 0 : 3] = k & 1 ? k / 2 : 1;
      std::lock_guard<std::mutex> hold(append);
      write.push_back({c, link});
      link = (u32)write.size() - 1;
    }
    std::vector<Linked>& emit = queues[++frame & 1];
    {
      std::shared_lock<std::shared_mutex> hold(read);
      for (const Linked& l : emit) CountCommand(nullptr, &target, &header, &l.Command);
    }
    emit.clear();
  }
  benchmark::DoNotOptimize(gCounted);
  state.SetItemsProcessed(state.iterations() * kCommands);
  state.counters["per_command"] = benchmark::Counter((f64)state.iterations() * kCommands,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ScreenFrame_Orvanta);
BENCHMARK(BM_ScreenFrame_VectorMutex);
