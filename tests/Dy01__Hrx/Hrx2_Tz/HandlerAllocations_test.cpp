// Handlers allocate nothing per call (the export and the developer commands
// aside): malloc is counted around repeated calls after a first one.
#include <stdlib.h>

#include <functional>

#include "HandlerStore.h"
#include "Hru5_Smz.h"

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

class Allocations : public HandlerStore {
 protected:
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
};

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
  Cell(3, 71, [](HriKx_v*) -> u64 { return 0; });
  Rows(JIWX_MEDIA_BANKS, 336, 2, JIWX_CONTINUATION_ENTRY)[16] = 12;  // a shown media kind
  Rows(JIWX_PICTURE_BOX, 232, 100, 868);
  Rows(JIWX_PROFILES, 128);
  Rows(JIWX_VOICE_ROWS, 232, 9, 856);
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
      {"media tick", [&] { JiWx__SuHrx__HraSuKo__Ti_TxCho(B), reset(); }},
      {"media step", [&] { JiWx__SuHrx__HraSuKo__Ti_TxCho__ChyZo(B); }},
      {"timed update", [&] { JiWx__SuHrx__HraSuKo__Bri_Ye(B); }},
      {"item changed", [&] { JiWx__SuHrx__HraSuKo__ChyYe(B); }},
      {"slide step", [&] { JiWx__SuYe__SLIDE__ChyFa(B), reset(); }},
      {"movie begin", [&] { JiWx__SuYe__PePo_Ya(B), reset(); }},
      {"screenshot", [&] { JiWx__SuYe__MxPo__JaKu__TxCho(B); }},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Count(c.Call), 0u) << c.What;
    EXPECT_EQ(B->Status, 0) << c.What;
  }
}

}  // namespace
#endif
