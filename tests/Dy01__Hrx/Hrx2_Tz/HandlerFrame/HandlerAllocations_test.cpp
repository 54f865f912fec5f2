// Handlers allocate nothing per call (the export and the developer commands
// aside): malloc is counted around repeated calls after a first one.
#include <stdlib.h>

#include <functional>

#include "ElementStore.h"
#include "Camera.h"
#include "HandlerStore.h"
#include "Hri3_Ne.h"
#include "Hru5_Smz.h"
#include "SceneStore.h"
#include "ScreenshotStore.h"
#include "ValueHandlers.h"

// A sanitizer replaces malloc itself (and the thread sanitizer's runtime
// allocates before its own set-up is done): no count under either.
#include "../ThreadAllocationFaults.h"
#if ORVANTA_ALLOCATIONS_FAILED
// The count is taken only while a test asks for it; every call goes on to
// the C library's own allocator, whose free takes the blocks back, unless a
// test of the binary fails it (AllocationFaults.h).
namespace {
bool gCounting = false;
u64 gAllocations = 0;
}  // namespace
extern "C" void* __libc_malloc(size_t n);
extern "C" void* __libc_calloc(size_t n, size_t size);
extern "C" void* __libc_realloc(void* p, size_t n);
extern "C" void* malloc(size_t n) {
  if (gCounting) gAllocations++;
  return orvanta_test::AllocationFails() ? nullptr : __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  return orvanta_test::AllocationFails() ? nullptr : __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  return orvanta_test::AllocationFails() ? nullptr : __libc_realloc(p, n);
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

// A screenshot allocates the exported PNG file's image and nothing else:
// the request, the clone and the frames take nothing, and the export (3,22)
// one block a picture (the encoder's scratch lives in its tail); the walk to
// its folder keeps its texts in room of its own.
class ScreenshotAllocations : public ScreenshotStore {
 protected:
  TempDir Folder;
};

TEST_F(ScreenshotAllocations, AScreenshotAllocatesOnlyItsPicture) {
  Launch.Log = Quiet;
  Calls = nullptr;
  ASSERT_TRUE(Prepare(Folder.Path, 960, 540));
  EXPECT_EQ(Count([&] { Shot(); }, 5), 5u);
  EXPECT_EQ(Count([&] { Hrx5_Ji__JiWxTra__TxTi__Gru(B, 3, 22); }, 5), 5u);
  EXPECT_EQ(B->Status, 0);
  EXPECT_NE(JiWx__ExportedPath(B)[0], 0) << "each call exported";
}

// The element families step members through the typed setters on the
// seeded types, and read the scene and the session rows in place.
class ElementAllocations : public ElementStore {};

TEST_F(ElementAllocations, ElementHandlersAllocateNothingPerCall) {
  Launch.Log = Quiet;
  Calls = nullptr;
  Cell(4, 1, [](HriKx_v*) -> u64 { return 0; });
  ASSERT_NE(Elements(868, 220), nullptr);
  ASSERT_NE(Elements(870, 192), nullptr);
  ASSERT_NE(Elements(867, 256), nullptr);
  ASSERT_NE(Elements(379, 344), nullptr);
  ASSERT_NE(Elements(ART_INSTANCE_TYPE, 232), nullptr);
  memset(Element(868), 0, (u64)Stride(868) * kRows);
  memset(Element(870), 0, (u64)Stride(870) * kRows);
  Rows(JIWX_RECOGNIZER_SESSION, sizeof(TryNi__Session), 1, 854);
  Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
  Inputs(0.001f, -0.001f, 0.001f, 0.001f);
  ToVy place = Ref(868, 1);
  place.Brz_NoVy.KiTo_q |= 8u << 8;
  const struct {
    const char* What;
    ToVy Operand;
    u32 Row, Column;
  } kCases[] = {
      {"picture move", Ref(868, 1), 64, 2},     {"picture reset", Ref(868, 1), 64, 5},
      {"imagined zoom and its line", Ref(870, 1), 64, 17},
      {"axis drive", place, 65, 4},             {"two-axis drive", place, 65, 12},
      {"box scroll", Ref(379, 1), 65, 13},      {"timed drive without a scene", place, 65, 18},
      {"text step", Ref(867, 1), 66, 1},        {"text scale", Ref(867, 1), 66, 2},
      {"creation without a container", Ref(ART_INSTANCE_TYPE, 1), 66, 9},
      {"recognizer click", Ref(868, 1), 67, 0}, {"list step", Ref(868, 1), 67, 1},
  };
  for (const auto& c : kCases) {
    Operand(c.Operand, JIWX_NAVIGATION_ARGUMENTS);
    const JzNz__Ti_t frame = *B->TopicFrame;
    EXPECT_EQ(Count([&] {
                Run(c.Row, c.Column);
                *B->TopicFrame = frame;
              }),
              0u)
        << c.What;
    EXPECT_EQ(B->Status, 0) << c.What;
  }
}

class SceneAllocations : public SceneStore {};

TEST_F(SceneAllocations, SceneAndCameraHandlersAllocateNothingPerCall) {
  Launch.Log = Quiet;
  u8* cameras = Rows(TXKU_STUDY_BASE | 120, sizeof(JiWx__Camera), 1, JIWX_SCENE_ELEMENT);
  Rows(JIWX_CAPTURE_REQUEST, 224);
  Rows(JIWX_MARKERS, 432, 1, 678);
  JiWx__Camera c{};
  c.SceneId = kScene, c.CameraBody = 1, c.CurrentBody = 1, c.RigBody = 7;
  memcpy(cameras, &c, sizeof c);
  Calls = nullptr;
  for (u32 column : {54u, 55u, 56u}) Cell(17, column, [](HriKx_v*) -> u64 { return 0; });
  Cell(4, 1, [](HriKx_v*) -> u64 { return 0; });
  Sx->TargetBody = BodyRef(5);
  Sx->SubjectBody = BodyRef(2);
  Mind(0.25f, -0.5f, 0.125f, 0.5f);
  const f32 view[2] = {480, 270};
  memcpy(&B->Mind->NeWxAux, view, 8);
  const u16 body = Reference(ToVy{3, kScene, {198, 22}});
  const u16 camera = Reference(ToVy{0, TXKU_STUDY_BASE | 120, {JIWX_SCENE_ELEMENT, 7}});
  Operands({body});
  const u16 list = B->TopicFrame->CurrentSlot;
  Operands({camera, camera});
  const u16 cameras_list = B->TopicFrame->CurrentSlot;
  const u16 mark = B->TopicFrame->NextFree;
  auto with = [&](u16 current, JiWx__Handler h) {
    return [=, this] {
      B->TopicFrame->CurrentSlot = current;
      h(B);
      B->TopicFrame->NextFree = mark;
    };
  };
  const struct {
    const char* What;
    std::function<void()> Call;
  } kCases[] = {
      {"motion request", with(list, JiWx__JoSme__JoDz__Wi_Ye)},
      {"list walk", with(list, JiWx__JoSme__JoDi__ByBz__Kwz_Ye)},
      {"steering", with(body, JiWx__KaDri__GoDri__Se)},
      {"yaw", with(body, JiWx__KaDri__GoDri__GiTy)},
      {"pick request", with(cameras_list, JiWx__MzHra__DroNe__DzTi)},
      {"pick result", with(list, JiWx__MzHra__DroSmx__MoDzTi)},
      {"rotate", with(cameras_list, JiWx__MzHra__HryMz__KwyDri__GoChy)},
      {"play", with(list, JiWx__MoDx__GiBri_Play)},
      {"restore self view", with(list, JiWx__MoDx__GiBri_Sa_Restore)},
  };
  for (const auto& k : kCases) {
    EXPECT_EQ(Count(k.Call), 0u) << k.What;
    EXPECT_EQ(B->Status, 0) << k.What;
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
