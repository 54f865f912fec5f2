// Handlers allocate nothing per call (the export and the developer commands
// aside): malloc is counted around repeated calls after a first one.
#include <stdlib.h>

#include <functional>

#include "Hru5_Smz.h"
#include "ValueHandlers.h"

#if !defined(__SANITIZE_ADDRESS__)
// The count is taken only while a test asks for it; every call goes on to
// the C library's own allocator, whose free takes the blocks back.
namespace {
bool gCounting = false;
u64 gAllocations = 0;
}  // namespace
extern "C" void* __libc_malloc(size_t n);
extern "C" void* malloc(size_t n) {
  if (gCounting) gAllocations++;
  return __libc_malloc(n);
}

using namespace orvanta_test;

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

// Allocations in `rounds` calls of f after a first call.
template <class F>
u64 Count(F f, u32 rounds = 100) {
  f();
  gAllocations = 0;
  gCounting = true;
  for (u32 i = 0; i < rounds; ++i) f();
  gCounting = false;
  return gAllocations;
}

class Allocations : public HandlerStore {};
class ValueAllocations : public ValueHandlers {};

TEST_F(Allocations, HandlersAllocateNothingPerCall) {
  // The counter sees the program's own allocations.
  ASSERT_EQ(Count([] { free(malloc(24)); }), 100u);
  Launch.Log = Quiet;
  Rows(JIWX_SOUND_REQUEST, 64);
  Rows(JIWX_CAPTURE_REQUEST, 232);
  Rows(HRU5_VOICE_TEXTS, 80);
  Recorder<7, 0>();
  Calls = nullptr;  // the recording cells' vector would allocate
  Cell(7, 0, [](HriKx_v*) -> u64 { return 0; });
  Cell(3, 3, [](HriKx_v*) -> u64 { return 0; });
  const u64 text = Text("All is well");
  const u16 mark = B->TopicFrame->NextFree;
  const u32 used = B->TopicFrame->DataUsed;
  auto reset = [&] {
    B->TopicFrame->NextFree = mark;
    B->TopicFrame->DataUsed = used;
  };
  const struct {
    const char* What;
    std::function<void()> Call;
  } kCases[] = {
      {"sound request", [&] { JiWx__ToSme__MxJaPeHu(B); }},
      {"screenshot request", [&] { JiWx__ToSme__MxPo__Sma(B); }},
      {"session request", [&] { JiWx__SyKwi__Dbg_Toggle(B), reset(); }},
      {"spoken note", [&] { Hrz4_Bu__KeSma__DruMe__DruKz(B, 309, DruVy_Collection(text), DruVy_Group(text)), reset(); }},
      {"placeholder", [&] { JiWx__ToJe__Bri(B); }},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Count(c.Call), 0u) << c.What;
    EXPECT_EQ(B->Status, 0) << c.What;
  }
}

TEST_F(ValueAllocations, ValueCalculatorAddAndThingHandlersAllocateNothingPerCall) {
  Launch.Log = Quiet;
  Rows(JIWX_SOUND_REQUEST, 64);
  Elements(kTexts, 256, 730, JIWX_TEXT_ELEMENT);
  Elements(kPictures, 220, 160, 868);
  Elements(kShapes, 192, 440, 870);
  Calls = nullptr;
  for (u32 column : {2u, 3u}) Cell(2, column, [](HriKx_v* ctx) -> u64 {
      Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, JIWX_LIST, nullptr);
      return 0;
    });
  for (u32 column : {7u, 17u, 21u}) Cell(2, column, [](HriKx_v*) -> u64 { return 0; });
  for (u32 column : {4u, 5u}) Cell(4, column, [](HriKx_v*) -> u64 { return 0; });
  Situation()->ThingRef = Hrx0_Ta__ElementRefMake(kShapes, 1);
  const u64 root = Hrx0_Ta__ElementRefMake(kShapes, 7);
  memcpy(RowAt(Collection(TXKU_STUDY, TxVx_Index(kShapes))->JxKz_KuTi.Data, 192, 1) + 88, &root, 8);
  SyKi_l.KalCounters.LineCount = 3;
  // The operands are pushed once; each call starts from the stack above them.
  Operands({Ref(1, kWide), Ref(2, kWide)});
  const u16 list = B->TopicFrame->CurrentSlot;
  const u16 mark = B->TopicFrame->NextFree;
  const u32 used = B->TopicFrame->DataUsed;
  auto on = [&](u32 row, u32 column) {
    B->TopicFrame->NextFree = mark;
    B->TopicFrame->DataUsed = used;
    B->TopicFrame->CurrentSlot = list;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column);
  };
  const struct {
    const char* What;
    std::function<void()> Call;
  } kCases[] = {
      {"digit key", [&] { on(24, 21); }},
      {"division", [&] { on(24, 13); }},
      {"value copy", [&] { on(52, 17); }},
      {"sign step", [&] { on(52, 27); }},
      {"browser", [&] { on(52, 42); }},
      {"clear all", [&] { on(24, 24); }},
      {"toggle", [&] { on(53, 16); }},
      {"remove", [&] { on(54, 2); }},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Count(c.Call), 0u) << c.What;
    EXPECT_EQ(B->Status, 0) << c.What;
  }
  SyKi_l.KalCounters.LineCount = 0;
}

}  // namespace
#endif
