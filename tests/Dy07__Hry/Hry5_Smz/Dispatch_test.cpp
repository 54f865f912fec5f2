// The element dispatch and the element kinds: the per-element rules as
// tables, then whole frames over a small art bank (one instance, its element
// table typed per case) read back from the modelled write queue.
#include <algorithm>
#include <memory>
#include <string.h>

#include "CommandQueues.h"
#include "Hri3_Ne.h"
#include "HostBox.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

namespace orvanta_test {
namespace {

// The cases fix the timing rule. With Last 1000 and period 100, 1099 is too early and 1100 is due.
// At 1150 the step is late by less than a period, so Last moves by the period to 1100. At 1350 it
// is late by more, so Last jumps to now, and still only one frame is stepped. The last case needs
// unsigned arithmetic: 0x10 - 0xFFFFFFF0 wraps to 0x20, exactly one period.
TEST(Animation, StepsOnceWhenDueAndWraps) {
  const struct {
    const char* Name;
    u32 Last, Period;
    i16 Frame;
    u32 Now;
    u32 Moved;
    u32 WantLast;
    i16 WantFrame;
  } cases[] = {
      {"350 ms back, period 100: one step, last = now", 1000, 100, 4, 1350, 1, 1350, 5},
      {"just due: last = last + period", 1000, 100, 4, 1100, 1, 1100, 5},
      {"late by less than a period keeps the beat", 1000, 100, 4, 1150, 1, 1100, 5},
      {"not due", 1000, 100, 4, 1099, 0, 1000, 4},
      {"-1 goes to 1", 1000, 100, -1, 1100, 1, 1100, 1},
      {"32,767 goes to 1", 1000, 100, 32767, 1100, 1, 1100, 1},
      {"no animation", 0, HRY_NO_ANIMATION, 4, 5000, 0, 0, 4},
      {"times wrap modulo 2^32", 0xFFFFFFF0u, 0x20, 2, 0x10, 1, 0x10, 3},
  };
  for (const auto& c : cases) {
    // The step writes through both pointers, so it works on copies, and a step that is not due
    // must leave them as they were.
    u32 last = c.Last;
    i16 frame = c.Frame;
    EXPECT_EQ(Hry5_Smz__AnimationStep(&last, c.Period, &frame, c.Now), c.Moved) << c.Name;
    EXPECT_EQ(last, c.WantLast) << c.Name;
    EXPECT_EQ(frame, c.WantFrame) << c.Name;
  }
}

TEST(Pointer, OnlyStrictlyInsideIsOnTheScreen) {
  // The order is left, right, top, bottom, not corner by corner. A pointer on an edge is outside:
  // x = 100 fails and 100.01 passes, y = 530 fails and 529.9 passes.
  const f32 r[4] = {100, 740, 50, 530};  // left, right, top, bottom
  const struct {
    f32 X, Y;
    u32 In;
  } cases[] = {{100, 200, 0}, {100.01f, 200, 1}, {740, 200, 0}, {300, 50, 0}, {300, 530, 0}, {300, 529.9f, 1}};
  for (const auto& c : cases) EXPECT_EQ(Hry5_Smz__PointerInside(r, c.X, c.Y), c.In) << c.X << ", " << c.Y;
}

TEST(Kinds, TableHoldsTheRecordSizes) {
  const std::pair<u32, u32> sizes[] = {{867, 256}, {868, 220}, {869, 200}, {870, 192}, {871, 224}, {872, 200},
                                       {873, 312}, {874, 208}, {875, 224}, {876, 272}, {877, 208}, {379, 344}};
  for (auto [type, bytes] : sizes) {
    const HryElementKindRow* k = Hry5_Smz__ElementKind(type);
    ASSERT_NE(k, nullptr) << type;
    EXPECT_EQ(k->RecordBytes, bytes) << type;
    // A record is copied into a buffer of this fixed size, so a kind larger than the limit would
    // not fit. Kind 379, with 344 bytes, is the largest here.
    EXPECT_LE(bytes, HRY_ELEMENT_COPY_BYTES);
  }
  // 866 and 878 lie just outside the run 867 to 877, so they catch a range check that is off by
  // one. A type without a row gives null, which callers have to expect.
  for (u32 type : {0u, 240u, 866u, 878u}) EXPECT_EQ(Hry5_Smz__ElementKind(type), nullptr) << type;
}

TEST(Text, RunsEndAtClasses5And27) {
  const struct {
    std::vector<u8> Classes;
    u32 Most;
    // A wanted pair is the first glyph and the glyph count. The glyph that ends a run belongs to
    // it: classes 1, 1, 5, 1 give glyphs 0 to 2, then glyph 3 alone. In the case cut at 4, the two
    // glyphs past the limit get no run of their own.
    std::vector<std::pair<u32, u32>> Want;
  } cases[] = {
      {{1, 1, 5, 1}, 100, {{0, 3}, {3, 1}}},
      {{27, 1, 1}, 100, {{0, 1}, {1, 2}}},
      {{1, 1, 1, 1, 1, 1}, 4, {{0, 4}}},  // never ending: cut at the glyph limit
      {{}, 100, {}},
  };
  for (const auto& c : cases) {
    u32 runs[8][2];
    const u32 n = Hry5_Smz__TextRuns(c.Classes.data(), (u32)c.Classes.size(), c.Most, runs, 8);
    std::vector<std::pair<u32, u32>> got;
    for (u32 i = 0; i < n; ++i) got.emplace_back(runs[i][0], runs[i][1]);
    EXPECT_EQ(got, c.Want);
  }
}

TEST(Text, WeightAndSceneViewWords) {
  // The weight is linear in two pieces that meet at 1.0 for 0x7FFFFFFF. Below that it rises from
  // 1/256 at word 0; above it the slope is steeper, so 1,000,000 further gives about 1.119.
  EXPECT_FLOAT_EQ(Hry5_Smz__TextWeight(0x7FFFFFFF), 1.0f);
  EXPECT_FLOAT_EQ(Hry5_Smz__TextWeight(0), 0.00390625f);
  EXPECT_NEAR(Hry5_Smz__TextWeight(0x7FFFFFFE), 0x7FFFFFFE * 4.638423e-10 + 0.00390625, 1e-5);
  EXPECT_NEAR(Hry5_Smz__TextWeight(0x7FFFFFFF + 1000000u), 1000000 * 1.1874363e-7 + 1, 1e-5);
  // Four distinct arguments show the packing: from the high 16 bits down come the third, the
  // second, the first and the fourth.
  EXPECT_EQ(Hry5_Smz__SceneView(0x1111, 0x2222, 0x3333, 0x4444), 0x3333222211114444ull);
  EXPECT_EQ(Hry5_Smz__SceneView(0xFFFF, 0, 0xFFFF, 0), 0xFFFF0000FFFF0000ull);
}

// ---------------------------------------------------------------------------

class Dispatch : public CommandQueueStore {
 protected:
  static constexpr u32 kBank = TXKU_ATTIC_BASE | 30;
  static constexpr u32 kElements = TXKU_ATTIC_BASE | 40;
  // The tree node follows the instance record directly, so an item of this bank is kNode + 32
  // bytes long, and the bank's NodeOffset must say the same.
  static constexpr u32 kNode = sizeof(ArtInstance);
  static constexpr u32 kWrite = 0x600;
  std::unique_ptr<Hra5_Ka__MxPo_t> Screen = std::make_unique<Hra5_Ka__MxPo_t>();
  std::unique_ptr<HryMoYx> L = std::make_unique<HryMoYx>();
  Hry5_Smz__LayoutBlock Block{};
  ContainerState* State = nullptr;
  SyKwi__Smz_t* Session = nullptr;
  // The dispatch writes both of these and Frame does not reset them, so a test that runs several
  // frames has to clear the flag itself.
  u64 Event = 0;
  u32 EventFlag = 0;

  void SetUp() override {
    CommandQueueStore::SetUp();
    if (HasFatalFailure()) return;
    State = (ContainerState*)Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    Session = (SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
    JxKo__Ti_t* bank = MakeCollection(TXKU_ATTIC, 30, ART_INSTANCE_TYPE, kNode + 32, 4, 0);
    ASSERT_TRUE(State && Session && bank);
    bank->JxKz_KuTi.NodeOffset = kNode;
    // The items start as zero bytes, so an instance field that is not set below is 0, and the
    // nodes are blank as well.
    memset(bank->JxKz_KuTi.Data, 0, (u64)(kNode + 32) * 4);
    bank->JxKz_KuTi.Fo = 1;
    Screen->Display.Width = 640, Screen->Display.Height = 480;
    Screen->ArtBank = kBank;
    Screen->KaDru.WriteQueue = kWrite;
    Screen->KaDru.ScreenIndex = 1;
    Screen->KaDru.UpdateTime = 5000;
    ArtInstance* a = Art();
    a->State = ART_STATE_SHOWN;
    // The one instance shows element 0 of kElements, which does not exist until a test calls
    // Element. That call has to come before Frame.
    a->Shows = Hrx0_Ta__ElementRefMake(kElements, 0);
    const f32 extent[6] = {100, 300, 50, 250, 0, 1};
    memcpy(a->Extent, extent, sizeof extent);
    for (u32& t : a->Tanks) t = 0xFFFFFFFF;
    a->Zoom = 1;
    // Clearing the log last keeps lines written during the set-up out of what FindLog returns.
    ClearLog();
  }
  ArtInstance* Art() { return (ArtInstance*)Collection(TXKU_ATTIC, 30)->JxKz_KuTi.Data; }
  u8* Element(u32 type) {
    // One row of 344 bytes, the largest size in the kind table, is enough for whichever type is
    // asked for. Calling this again gives the instance an element of another type for the next
    // case.
    u8* e = Rows(kElements, 344, 1, type);
    // The defaults are a visible element that neither animates nor fades, so a test changes just
    // the field it is about through the returned pointer. The fields are byte offsets into the
    // record, hence the memcpy calls.
    const u32 flags = HRY_ELEMENT_ENABLED, none = HRY_NO_ANIMATION;
    memcpy(e + HRY_ELEMENT_FLAGS_AT, &flags, 4);
    memcpy(e + HRY_ELEMENT_PERIOD_AT, &none, 4);
    const u16 no_fade = 0xFFFF;
    memcpy(e + HRY_ELEMENT_FADE_AT, &no_fade, 2);
    return e;
  }
  // Runs one frame: a fresh context, its initialisation from the screen, then the dispatch, which
  // appends to the kWrite queue. Neither the queue nor the log is emptied here, so a test that
  // wants one frame's commands clears Queue.Queues first.
  void Frame() {
    *L = HryMoYx{};
    Hry0_Bri__MoYx__SuTe__Yy(B, &Block, Screen.get(), L.get());
    // The status is cleared after the initialisation, so what a test reads afterwards comes from
    // the dispatch alone.
    B->Status = 0;
    Hry5_Smz__HriKu__ChyMo(B, &Block, L.get(), &Screen->KaDru, nullptr, &Event, &EventFlag);
  }
  std::vector<u32> Codes() { return CodesOf(kWrite); }
  u32 Count(u32 op) {
    const std::vector<u32> c = Codes();
    return (u32)std::count(c.begin(), c.end(), op);
  }
};

TEST_F(Dispatch, AnUnknownItemTypeGivesNoCommands) {
  Element(999);
  Frame();
  EXPECT_EQ(B->Status, 0) << All();
  const std::vector<u32> screen_only = Codes();
  // back() on an empty vector is undefined, so the test has to stop here if nothing was queued.
  ASSERT_FALSE(screen_only.empty());
  EXPECT_EQ(screen_only.back(), 7u);  // the screen chain and op 7, nothing after
  // The type is recorded in the context even though no kind row exists for it, and an unknown type
  // leaves the status at 0.
  EXPECT_EQ(L->ElementKind, 999u);
}

TEST_F(Dispatch, ASceneEmitsTheTwelveBindingCommands) {
  Element(HRY_KIND_MZ);
  Frame();
  // These two counts are needed beside the loop below, which would pass without checking anything
  // if no binding command had been queued.
  EXPECT_EQ(Count(18), 6u) << All();
  EXPECT_EQ(Count(29), 6u);
  const u32 words[6] = {0x10030002, 0x10040032, 0x1005002A, 0x00060040, 0x00070040, 0x00080080};
  const u32 tables[6] = {0x27, 0x28, 0x2D, 0x2E, 0x2F, 0x30};
  u32 n = 0;
  for (const HryVisualCommand& c : Queue.Queues[kWrite]) {
    const u32 op = c.Mode & 0x3F;
    if (op != 18 && op != 29) continue;
    // The order is six op 18 and then six op 29, not pairs. Both groups carry the same parameters
    // and tables, so n % 6 picks the row for either: n = 7 is the second op 29 and uses words[1]
    // and tables[1].
    EXPECT_EQ(op, n < 6 ? 18u : 29u) << n;
    EXPECT_EQ(c.Parameter, words[n % 6]) << n;
    EXPECT_EQ(c.Words[0], 0u);
    EXPECT_EQ(c.Words[1], 0x10000u);
    EXPECT_EQ(c.Words[2], 0u);
    EXPECT_EQ(c.Words[3], TXKU_STUDY_BASE | tables[n % 6]) << n;
    ++n;
  }
}

TEST_F(Dispatch, EachKindNotBuiltLogsItsTextAndDrawsItsOverlay) {
  const struct {
    u32 Type;
    const char* File;
    u32 Line;
  } kinds[] = {{871, "Hry0_Bri__HryKy05__Ku", 14},   {872, "Hry0_Bri__HryKy06__We", 14},
               {874, "Hry0_Bri__HryKy08__Gwz", 14},  {876, "Hry0_Bri__HryKy10__Gwa", 14},
               {877, "Hry0_Bri__HryKy11__Gwi", 14},  {869, "Hry0_Bri__HryKy03__MiNu", 45}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Type);
    // Frame adds to the queue, so without this the search for op 7 would find the one from an
    // earlier kind.
    Queue.Queues.clear();
    Element(k.Type);
    Frame();
    // The log text spans two lines, and the number is part of it: kind 869 differs from the others
    // by 45 instead of 14.
    const std::string line = std::string("- ToKz: ") + k.File + "\n- Gwx: " + std::to_string(k.Line);
    EXPECT_FALSE(FindLog(line, 455).empty()) << All();
    const std::vector<u32> c = Codes();
    // After op 7: the overlay chain of abort 22's class.
    const auto seven = std::find(c.begin(), c.end(), 7u);
    ASSERT_NE(seven, c.end());
    EXPECT_EQ(std::vector<u32>(seven + 1, c.end()), (std::vector<u32>{4, 36, 20, 21, 37, 31}));
    HryVisualCommand last_21{};
    // The overlay comes at the end of the queue, so the last op 21 is the overlay's.
    for (const HryVisualCommand& q : Queue.Queues[kWrite])
      if ((q.Mode & 0x3F) == 21) last_21 = q;
    EXPECT_EQ((last_21.Parameter >> 16) & 0x3F, 22u);  // the code in the level byte
  }
  // Once per kind.
  Element(871);
  // The log has not been cleared since the set-up, so a count of 1 shows that this second frame of
  // kind 871 added no further line.
  Frame();
  EXPECT_EQ(FindLog("Hry0_Bri__HryKy05__Ku", 455).size(), 1u);
}

// The rebuild leaves a root's extents, size and zoom at 0 and its tank
// words at 0: the root still lies in the screen, and no tank is looked up.
TEST_F(Dispatch, ARebuiltRootLiesInTheScreenAndLooksNoTankUp) {
  Element(871);  // drawn as the overlay of abort 22
  ArtInstance* a = Art();
  // These lines undo the values from SetUp. The frame has to work out the size from the display,
  // 640 x 480, and treat a zero tank word like the 0xFFFFFFFF used elsewhere: as no tank.
  memset(a->Extent, 0, sizeof a->Extent);
  memset(a->Size, 0, sizeof a->Size);
  memset(a->Tanks, 0, sizeof a->Tanks);
  a->Zoom = 0;
  Frame();
  EXPECT_TRUE(FindLog("INCOMPLETE: SuTe", 449).empty()) << All();
  EXPECT_EQ(a->Size[0], 640u);
  EXPECT_EQ(a->Size[1], 480u);
  HryVisualCommand colour{};
  for (const HryVisualCommand& q : Queue.Queues[kWrite])
    if ((q.Mode & 0x3F) == 21) colour = q;
  EXPECT_EQ((colour.Parameter >> 16) & 0x3F, 22u) << "the element was laid out";
  EXPECT_EQ(colour.Words[2], 640u);
  EXPECT_EQ(colour.Words[3], 480u);
}

TEST_F(Dispatch, HoverWriteBackChangesTheHoverScreenNeverTheDragStep) {
  Element(999);
  // The start values differ from the screen's index, 1, so a write shows up. The old hover screen,
  // 7, has to move to PreviousHoverScreen before 1 replaces it.
  State->HoverScreen = 7;
  State->DragStep = 0x1234;
  State->MarkerWord = 0xFFF80000u | 1;
  Session->Pointer[0] = 200, Session->Pointer[1] = 150;  // inside the screen and the instance
  Frame();
  EXPECT_EQ(State->HoverScreen, 1u);
  EXPECT_EQ(State->PreviousHoverScreen, 7u);
  EXPECT_EQ(State->DragStep, 0x1234u);
  // Bits 1 to 4 of the marker word are masked out because the frame may change them; the remaining
  // bits have to survive.
  EXPECT_EQ(State->MarkerWord & ~0x1Eu, 0xFFF80000u | 1);
  EXPECT_EQ(Session->CurrentScreen, 1u);
  EXPECT_FLOAT_EQ(State->ScreenReciprocal[0], 1.0f / 640);
  // 560 is the mean of the two sides, (640 + 480) / 2, while the first reciprocal uses the width
  // alone.
  EXPECT_FLOAT_EQ(State->ScreenReciprocal[2], 1.0f / 560);

  // On the left edge the pointer is on no screen: nothing is written back.
  State->HoverScreen = 9;
  // x = 0 equals the left edge, which the strict pointer test counts as outside.
  Session->Pointer[0] = 0;
  Frame();
  EXPECT_EQ(State->HoverScreen, 9u);
}

TEST_F(Dispatch, AnimationAdvancesTheInstanceFrameAndItsCounter) {
  u8* e = Element(HRY_KIND_MZ);
  // The screen's update time is 5000, so the last step lies 350 ms back at period 100. That is
  // late by more than a period, and the new last step is 5000 rather than 4750.
  const u32 last = 5000 - 350, period = 100;
  memcpy(e + HRY_ELEMENT_LAST_STEP_AT, &last, 4);
  memcpy(e + HRY_ELEMENT_PERIOD_AT, &period, 4);
  const i16 none = -1;
  memcpy(e + HRY_ELEMENT_FRAME_AT, &none, 2);
  // The counter wraps like the frame but skips 0: 0xFFFF goes to 1. The frame itself is stored in
  // the element and copied to the instance.
  const u16 full = 0xFFFF;
  memcpy((u8*)Art() + HRY_ART_FRAME_COUNTER_AT, &full, 2);
  Frame();
  u32 got_last;
  i16 frame, shown;
  u16 counter;
  memcpy(&got_last, e + HRY_ELEMENT_LAST_STEP_AT, 4);
  memcpy(&frame, e + HRY_ELEMENT_FRAME_AT, 2);
  memcpy(&shown, (u8*)Art() + HRY_ART_FRAME_AT, 2);
  memcpy(&counter, (u8*)Art() + HRY_ART_FRAME_COUNTER_AT, 2);
  EXPECT_EQ(got_last, 5000u);
  EXPECT_EQ(frame, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(counter, 1u);
}

TEST_F(Dispatch, ACulledInstanceIsLoggedAndSkipped) {
  u8* e = Element(HRY_KIND_MZ);
  memset(e + HRY_ELEMENT_FLAGS_AT, 0, 4);  // not enabled
  Frame();
  EXPECT_FALSE(FindLog("ByBz_CULLED ( Layout Chain Fail? ): SuKa_x", 489).empty()) << All();
  // The element has the scene kind, which queues six op 18 when it is enabled, so a count of 0
  // proves that it was skipped.
  EXPECT_EQ(Count(18), 0u);
}

TEST_F(Dispatch, TextRunsEmitTheirCommands) {
  // This test calls the run emitter directly, without Frame, so it has to bind the queue and start
  // an unlinked chain itself.
  Bind(L.get(), kWrite);
  L->QuadBase = 40;
  L->CurrentLink = HRY_LINK_NONE;
  const u8 classes[] = {1, 1, 5, 1};
  Hry5_Smz__DruRuns__Cha(B, L.get(), classes, 4, 100);
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 4, 6);
  // The classes make two runs, of three glyphs and of one. A run opens with 37, 45, 21, 47 and
  // adds one op 13 per glyph.
  EXPECT_EQ(Codes(), (std::vector<u32>{37, 45, 21, 47, 13, 13, 13, 37, 45, 21, 47, 13}));
  std::vector<std::pair<u32, u32>> op45, op47;
  for (const HryVisualCommand& c : Queue.Queues[kWrite]) {
    if ((c.Mode & 0x3F) == 45) {
      // 0x102D is op 45 in the low six bits plus the flag 0x1000.
      EXPECT_EQ(c.Mode, 0x102Du);
      op45.emplace_back(c.Words[0], c.Words[1]);
    }
    if ((c.Mode & 0x3F) == 47) op47.emplace_back(c.Words[0], c.Words[1]);
  }
  // Op 45 counts six indices per glyph: three glyphs take 0 to 17, and the fourth starts at 18
  // with 6. Op 47 carries the glyph count and a base that moves on by the glyphs already emitted,
  // 10 + 3 = 13.
  EXPECT_EQ(op45, (std::vector<std::pair<u32, u32>>{{0, 18}, {18, 6}}));
  EXPECT_EQ(op47, (std::vector<std::pair<u32, u32>>{{3, 10}, {1, 13}}));
}

// A hit keeps the instance's rectangle (centre and half sizes) for the view
// change, whatever the pointer's place inside it.
TEST_F(Dispatch, AHitRecordsTheRectanglesCentreAndHalfSizes) {
  Element(871);
  // A point away from the middle tells the rectangle's centre, 320, 240, apart from the pointer's
  // own place.
  Session->Pointer[0] = 250, Session->Pointer[1] = 100;
  Frame();
  // The instance is the tree's root: it lies over the whole 640 x 480 screen.
  EXPECT_EQ(State->Pending, Hrx0_Ta__ElementRefMake(kBank, 0)) << All();
  EXPECT_FLOAT_EQ(State->HitCentre[0], 320.0f);
  EXPECT_FLOAT_EQ(State->HitCentre[1], 240.0f);
  EXPECT_FLOAT_EQ(State->HitHalfSize[0], 320.0f);
  EXPECT_FLOAT_EQ(State->HitHalfSize[1], 240.0f);
}

TEST_F(Dispatch, ABoxEventIsReportedOnceAndDisarmed) {
  Element(HRY_KIND_BYBZ);
  // An event needs both bits. The frame reports the instance's reference, not the element's, and
  // clears the two bits, so it cannot fire again until something arms it anew.
  Art()->State |= ART_STATE_EVENT | ART_STATE_EVENT_ARMED;
  Frame();
  EXPECT_EQ(EventFlag, 1u) << All();
  EXPECT_EQ(Event, Hrx0_Ta__ElementRefMake(kBank, 0));
  EXPECT_EQ(Art()->State & (ART_STATE_EVENT | ART_STATE_EVENT_ARMED), 0u);
  EventFlag = 0;
  Art()->State |= ART_STATE_EVENT;  // one bit alone is no event
  Frame();
  EXPECT_EQ(EventFlag, 0u);
}

TEST_F(Dispatch, TheTexturedRectangleSamplesTheFirstPassWithTheInstanceColour) {
  Bind(L.get(), kWrite);
  L->CurrentLink = HRY_LINK_NONE;
  L->ArtInstance = Art();
  Art()->Colour = 0x1234567800000009ull;
  L->Opacity = 1.0f;
  L->Passes[0].Transposed = 0x10;
  const f32 area[4] = {1, 2, 3, 4};
  memcpy(L->Passes[0].Area, area, sizeof area);
  Hry_MoYx__Ha__MzKy01__GwaZi(B, 0, L.get());
  Hrx5_Ji__JiWxTra__TxTi__Gru(B, 4, 6);
  // Compared with the plain overlay's chain there is one more command, the op 13 at index 2.
  EXPECT_EQ(Codes(), (std::vector<u32>{4, 36, 13, 20, 21, 37, 31}));
  const std::deque<HryVisualCommand>& q = Queue.Queues[kWrite];
  ASSERT_EQ(q.size(), 7u);
  EXPECT_EQ(q[2].Mode & (1u << 20), 1u << 20);
  EXPECT_EQ(q[2].Floats[2], 3.0f);  // transposed: the x words change places
  EXPECT_EQ(q[2].Floats[4], 1.0f);
  EXPECT_EQ(q[3].Words[1], 3u);
  // The colour is the full 64-bit word of the instance. The parameter's top byte is the opacity
  // scaled to 0..255, so 1.0 gives 255, and the byte below it is the level.
  EXPECT_EQ(q[4].Wide[0], 0x1234567800000009ull);
  EXPECT_EQ(q[4].Words[3], TXKU_STUDY_BASE | 0x16);
  EXPECT_EQ((q[4].Parameter >> 16) & 0xFF, 1u);
  EXPECT_EQ(q[4].Parameter >> 24, 255u);
}

}  // namespace
}  // namespace orvanta_test
