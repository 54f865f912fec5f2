// The layout context's initialisation and the emitters, with the append
// operation (2,21) replaced by a recorder of what the queue cursor names.
#include <math.h>

#include <vector>

#include "HandlerFrame.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hrx0_Ta.h"
#include "Hry5_Smz.h"

using namespace orvanta_test;

namespace {

struct Appended {
  HryVisualCommand Command;
  // The value of the cursor's Current at the moment of the append, that is, the command the new
  // one is chained to.
  u32 Link;
};

class Emitters : public HandlerStore {
 protected:
  // The recorder is a lambda without captures, so it can reach the running test's Got only through
  // a static. SetUp points it there and TearDown clears it.
  static std::vector<Appended>* Queue;
  std::vector<Appended> Got;
  HryMoYx* L = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Queue = &Got;
    L = new HryMoYx{};
    Cell(2, 21, [](HriKx_v* ctx) -> u64 {
      // The handler follows the topic's current slot to the queue cursor, and the cursor's
      // ElementSlot to the command block the emitter has filled.
      JzSpy__Ti_t* q = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot);
      auto* c = (Hrx0_Ta__Cursor*)q->Data;
      const JzSpy__Ti_t* value = Hri1_Sz__JzSpy_At(ctx, c->ElementSlot);
      Appended a{};
      // The bytes have to be copied, since the emitters fill the same L->Command block again for
      // the next command.
      memcpy(&a.Command, value->Data, sizeof a.Command);
      a.Link = c->Current;
      Queue->push_back(a);
      // The reply names the added item, numbered from 100: the first append leaves one entry, and
      // 1 + 99 = 100. The emitters take their links from this, which is why the tests expect
      // values such as 103 for the fourth command.
      const ToVy added{(u32)Queue->size() + 99, JIWX_SCREENS, {HRY_VISUAL_COMMAND_TYPE, 7}};
      Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, &added, &Queue->back().Command);
      return 0;
    });
    // The dispatch's two slots: the command block and the queue cursor.
    const ToVy block{0, 0, {HRY_VISUAL_COMMAND_TYPE, 0}};
    L->CommandSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, JZSPY_KIND_REFERENCE, &block, &L->Command);
    L->QueueSlot = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 543, nullptr);
    ASSERT_EQ(Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_At(B, L->CommandSlot)), HRY_VISUAL_COMMAND_TYPE);
  }
  void TearDown() override {
    delete L;
    Queue = nullptr;
    HandlerStore::TearDown();
  }
  Hra5_Ka__MxPo_t Screen(u32 w, u32 h) {
    Hra5_Ka__MxPo_t s{};
    s.Display.Width = w, s.Display.Height = h;
    return s;
  }
  void Init(const Hra5_Ka__MxPo_t& s, u16 budget = 0) {
    Hry5_Smz__LayoutBlock block{};
    block.GroupBudget = budget;
    // The reset would clear the slot numbers, so they are kept across it. The context is assigned
    // in place rather than allocated anew, because CommandSlot refers to the address of
    // L->Command.
    const u16 q = L->QueueSlot, c = L->CommandSlot;
    *L = HryMoYx{};
    L->QueueSlot = q, L->CommandSlot = c;
    Hry0_Bri__MoYx__SuTe__Yy(B, &block, &s, L);
  }
  std::vector<u32> Codes() const {
    std::vector<u32> v;
    for (const Appended& a : Got) v.push_back(a.Command.Mode & 0x3F);
    return v;
  }
};
std::vector<Appended>* Emitters::Queue = nullptr;

TEST_F(Emitters, TheContextStartsEveryFrameFromTheScreen) {
  Hra5_Ka__MxPo_t s = Screen(1920, 1080);
  s.KaDru.ScreenIndex = 3, s.KaDru.FrameCounter = 7, s.KaDru.UpdateTime = 5000, s.KaDru.PreviousUpdateTime = 4983;
  s.Display.PositionX = 100, s.Display.OffsetX = 20, s.Display.PositionY = -50, s.Display.OffsetY = 10;
  s.Display.SpanX = 3, s.Display.SpanY = 2;
  const f32 span[4] = {0.25f, 0.5f, 0.75f, 0.5f};
  memcpy(s.Display.BySpan, span, sizeof span);
  s.Display.BySmaller[0] = 1, s.Display.BySmaller[1] = 2, s.Display.SmallerSize[0] = 4, s.Display.SmallerSize[1] = 2;
  s.Governor.Level = 65535;
  Init(s, 40);
  // The links have to be unset at the start of a frame, or a chain would continue from a command
  // of the frame before.
  for (u32 link : L->Links) EXPECT_EQ(link, HRY_LINK_NONE);
  u32 detail;
  memcpy(&detail, &L->DetailScale, 4);
  EXPECT_EQ(detail, 0x8000Cu);
  // The low 32 bits are the frame counter, 7, and the 16 bits above them are 0x28 = 40, equal to
  // the group budget.
  EXPECT_EQ(L->FrameRef, 0x40002800000007ull);
  EXPECT_EQ(L->Emission[0], 16u);
  EXPECT_EQ(L->EmissionTail, 0u);
  EXPECT_EQ(L->LevelConstant, 136);
  // 1920 x 1080 is 2,073,600 pixels, between 2^20 and 2^21, and the logarithm is rounded up.
  EXPECT_EQ(L->Log2Pixels, 21);
  EXPECT_EQ(L->UpdateMs[0], 5000u);
  EXPECT_EQ(L->UpdateMs[1], 5000u);
  EXPECT_EQ(L->PreviousUpdateMs, 4983u);
  EXPECT_EQ(L->GroupBudget, 40u);
  EXPECT_EQ(L->ScaleWords[0], 1.0f);
  // Position and offset add up to the near edges, and the size then gives the far ones: 100 + 20 =
  // 120 and 120 + 1920 = 2040; -50 + 10 = -40 and -40 + 1080 = 1040.
  const f32 rect[4] = {120, 2040, -40, 1040};
  EXPECT_EQ(memcmp(L->ScreenRect, rect, sizeof rect), 0);
  EXPECT_EQ(L->ArrangeAspect, 1.5f);
  // The span runs from 0.25 to 0.75 in x and from 0.5 to 0.5 in y. Dividing by that zero height is
  // avoided by taking the width, 0.5, as it is.
  EXPECT_EQ(L->SpanCoords.Aspect, 0.5f) << "a zero height gives the width difference";
  // The far edge is the origin plus the size, 1 + 4 = 5, and the aspect is 4 / 2 = 2.
  EXPECT_EQ(L->SmallRect.Rect[2], 5.0f);
  EXPECT_EQ(L->SmallRect.Aspect, 2.0f);
  const f32 unit[4] = {0, 0, 1, 1};
  EXPECT_EQ(memcmp(L->UnitRect.Rect, unit, sizeof unit), 0);
}

TEST_F(Emitters, PixelCountsGiveTheCeilingOfTheirLog2) {
  const struct {
    // An empty screen gives 0 instead of the logarithm of zero. An exact power of two is not
    // rounded up: 1024 x 1024 gives 20, and one more column gives 21. 65535 x 65535 still fits in
    // 32 bits.
    u32 W, H;
    u8 Log2;
  } kCases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {1920, 1080, 21}, {1024, 1024, 20}, {1025, 1024, 21},
                {65535, 65535, 32}};
  for (const auto& c : kCases) {
    Init(Screen(c.W, c.H));
    EXPECT_EQ(L->Log2Pixels, c.Log2) << c.W << " x " << c.H;
  }
}

TEST_F(Emitters, AnEmptyFrameEmitsTheScreenChain) {
  Init(Screen(640, 480));
  // This stale value has to be gone from the first command, which shows that the emitter clears
  // the shared block before filling it.
  L->Command.Parameter = 0xABCD;
  Hry_MoYx__Se__MxPo__ChyFz(B, nullptr, L);
  ASSERT_EQ(Codes(), (std::vector<u32>{4, 6, 4, 15}));
  EXPECT_EQ(Got[0].Command.Words[3], 0xFFFFFFFFu);
  EXPECT_EQ(Got[0].Command.Parameter, 0u);
  EXPECT_EQ(Got[1].Command.Mode, 0x806u);
  const u32 size[4] = {640, 480, 0, 0};
  EXPECT_EQ(memcmp(Got[1].Command.Words, size, sizeof size), 0);
  EXPECT_EQ(Got[1].Command.Floats[4], 1.0f);
  EXPECT_EQ(Got[1].Command.Floats[5], 1.0f);
  EXPECT_EQ(Got[2].Command.Words[3], 1u);
  EXPECT_EQ(Got[3].Command.Words[0], 0u) << "the draw word is cleared";
  // Each command names the one before it; the chain starts unlinked.
  EXPECT_EQ(Got[0].Link, HRY_LINK_NONE);
  for (u32 i = 1; i < Got.size(); ++i) EXPECT_EQ(Got[i].Link, 99 + i) << i;
  // The screen chain keeps its last link in Links[2]. The fourth append is number 103, and
  // CurrentLink follows it.
  EXPECT_EQ(L->Links[2], 103u);
  EXPECT_EQ(L->CurrentLink, 103u);
  EXPECT_EQ(B->Mind->Depth, 1) << "every emitter closes its topic";
}

TEST_F(Emitters, AnUnsetChainStartsFromTheLastLinkBeforeIt) {
  Init(Screen(8, 8));
  // Links[2] is still unset, so the chain takes the nearest link set before it, 42 from Links[1],
  // rather than 41.
  L->Links[0] = 41, L->Links[1] = 42;
  Hry_MoYx__Se__MxPo__ChyFz(B, nullptr, L);
  ASSERT_FALSE(Got.empty());
  EXPECT_EQ(Got[0].Link, 42u);
}

TEST_F(Emitters, GroupsStayWithinTheirBudget) {
  const struct {
    u16 Budget;
    u32 Pairs;
    u32 Commands;
  } kCases[] = {{0, 2, 0}, {1, 2, 3}, {3, 2, 6}, {4, 3, 9}};
  for (const auto& c : kCases) {
    // The item numbers follow the size of Got, so emptying it makes them start at 100 again, as
    // the link checks below need.
    Got.clear();
    Hra5_Ka__MxPo_t s = Screen(8, 8);
    s.KaDru.ScreenIndex = 2, s.KaDru.FrameCounter = 1;
    Init(s, c.Budget);
    for (u32 p = 0; p < c.Pairs; ++p) {
      Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Ya(B, nullptr, L, nullptr);
      Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Yi(B, nullptr, L, nullptr);
    }
    EXPECT_EQ(Got.size(), c.Commands) << c.Budget;
  }
  // The last case: the parameter is the group count plus (parity + 2 x screen) x 128.
  ASSERT_EQ(Got.size(), 9u);
  EXPECT_EQ(Got[0].Command.Mode, 0x108u);
  // The frame counter is 1 and the screen is 2, so the factor is 1 + 2 x 2 = 5 and the parameter
  // is 640.
  EXPECT_EQ(Got[0].Command.Parameter, 5u * 128);
  EXPECT_EQ(Got[2].Command.Words[0], 5u);
  EXPECT_EQ(Got[1].Command.Mode & 0x3F, 8u);
  EXPECT_EQ(Got[2].Command.Mode, 9u);
  EXPECT_EQ(Got[2].Link, HRY_LINK_NONE) << "the group chain starts on its own";
  EXPECT_EQ(Got[3].Command.Parameter, 5u * 128);
  EXPECT_EQ(Got[3].Link, 100u + 1) << "the opener follows the closer, not the group chain";
  EXPECT_EQ(Got[5].Link, 100u + 2) << "the second op 9 follows the first";
  EXPECT_EQ(L->ElementsLaidOut, 3u);
}

}  // namespace
