// The focus highlight: fade in on a hit, fade out while still, the 1/255
// floor, no write when nothing changed, and its own re-queue.
#include "ContainerStore.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {
namespace {

class Highlight : public ContainerStore {
 protected:
  void SetUp() override {
    ContainerStore::SetUp();
    if (HasFatalFailure()) return;
    FakeQueueCells();
    B = MindBrain(2);  // its queue slots now name the model queues
    // The running plan the re-queue repeats.
    const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 578, nullptr);
    ASSERT_EQ(n, 10);
    auto* p = (Hrz5_Ki__WzSz_t*)B->Slots[10].Data;
    p->StartTime = 5.0;
    p->Row = 4;
    p->Column = 37;
    p->Flags = 2;
    State->Focus = Ref(kBank, 9);
  }
  f32 Lit() {
    f32 v;
    memcpy(&v, (u8*)Art(kBank, 9) + 224, 4);
    return v;
  }
};

struct FadeCase {
  u16 Still, StillDelay, StillSpan, Hit, HitDelay, HitSpan;
  f32 Want;
};
constexpr FadeCase kFades[] = {
    {0, 5000, 0, 0, 500, 0, 1.0f / 255.0f},        // no spans: the floor
    {0, 5000, 3000, 0, 500, 900, 1.0f},            // not still yet: fully lit
    {6500, 5000, 3000, 0, 500, 900, 0.5f},         // half faded out
    {9000, 5000, 3000, 0, 500, 900, 1.0f / 255.0f},  // faded out: the floor
    {9000, 5000, 3000, 950, 500, 900, 0.5f},       // a hit fades in again
};

TEST_F(Highlight, FadesBetweenTheFloorAndOne) {
  for (const FadeCase& c : kFades) {
    SCOPED_TRACE(testing::Message() << c.Still << " " << c.Hit);
    State->StillTimer = c.Still;
    State->StillFadeDelay = c.StillDelay;
    State->StillFadeSpan = c.StillSpan;
    State->HitTimer = c.Hit;
    State->HitFadeDelay = c.HitDelay;
    State->HitFadeSpan = c.HitSpan;
    State->Highlight = -1.0f;
    JiWx__SyTz3__Hri__Hri3_Ne__HriKu__BriYe(B);
    EXPECT_EQ(B->Status, 0);
    EXPECT_FLOAT_EQ(State->Highlight, c.Want);
    EXPECT_FLOAT_EQ(Lit(), c.Want);
  }
}

TEST_F(Highlight, AnUnchangedValueIsNotWrittenAndTheWorkRepeats) {
  State->Highlight = 1.0f / 255.0f;
  const f32 sentinel = 0.25f;
  memcpy((u8*)Art(kBank, 9) + 224, &sentinel, 4);
  JiWx__SyTz3__Hri__Hri3_Ne__HriKu__BriYe(B);
  EXPECT_EQ(B->Status, 0) << All();
  EXPECT_EQ(Lit(), sentinel);
  ASSERT_EQ(Queues.Scheduled.size(), 1u);
  const Hrz5_Ki__WzSz_t& plan = Queues.Scheduled.begin()->second;
  EXPECT_EQ(plan.Row, 4u);
  EXPECT_EQ(plan.Column, 37u);
  EXPECT_NEAR(Queues.Scheduled.begin()->first, 5.0 + 0.03333333, 1e-9);
  // Without a focus nothing is lit, whatever the value.
  State->Focus = 0;
  State->Highlight = 0.5f;
  JiWx__SyTz3__Hri__Hri3_Ne__HriKu__BriYe(B);
  EXPECT_EQ(State->Highlight, 0.5f);
  EXPECT_EQ(Lit(), sentinel);
}

}  // namespace
}  // namespace orvanta_test
