// Container drags on the container store: begin, step and end through their
// cells, the plans they run (a recording cell), the drop, the hand-over and
// the moving-body walk on a scene record of the attic.
#include "ContainerHandlerStore.h"

using namespace orvanta_test;

namespace {

// Drives the drag operations in row 48 and watches two records of what they do: Ran holds the
// plans that reached the recording cell, Seen the operations handed on to the three recorder cells
// set up here. Both keep growing within a test, so a test that runs several operations clears them
// before it counts again.
class Drags : public ContainerHandlerStore {
 protected:
  void SetUp() override {
    ContainerHandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<23, 37>();
    Recorder<20, 33>();
    Recorder<34, 4>();
    // Element 1 is dragged; its +0 names the plan item 2.
    Art(1)->Shows = ItemRef(2);
    // Both plans name the recording cell, but different operations read them: begin and step run
    // the one in item 2, reached through the dragged element's Shows, while the end runs the
    // state's DragPlan.
    PlanBytes(ItemRow(2));
    PlanBytes(State->DragPlan);
  }
  void Run(u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(B, 48, column); }
  void Begin() { Run(0); }
  void Step() { Run(1); }
  void End() { Run(2); }
};

// A begin takes the pending container and the pointer only while no target is set, but it puts the
// step count back to 1 every time.
TEST_F(Drags, TheFirstBeginTakesTargetAndOriginAndALaterOneKeepsThem) {
  u8* sound = Rows(JIWX_SOUND_REQUEST, JIWX_SOUND_ROW_BYTES);
  ASSERT_NE(sound, nullptr);
  // Filled with non-zero bytes so that the zeroes checked below must have been written by the
  // begin.
  memset(sound + 49, 0xAA, 3);
  State->HoverScreen = 7;
  State->Pending = ArtRef(1);
  const f32 first[3] = {0.1f, 0.2f, 0.3f};
  memcpy(State->Pointer, first, 12);
  Begin();
  EXPECT_EQ(sound[49] | sound[50] | sound[51], 0);
  EXPECT_EQ(State->DragTarget, ArtRef(1));
  EXPECT_EQ(memcmp(State->DragOrigin, first, 12), 0);
  EXPECT_EQ(State->DragStep, 1);
  EXPECT_EQ(Ran.size(), 1u) << "the pending container is the dragged one: its plan runs";
  Ran.clear();

  // Pending container, pointer and count all differ from the first begin's, so a target or origin
  // taken again, or a count left alone, would show.
  State->Pending = ArtRef(2);
  State->Pointer[0] = 0.9f;
  State->DragStep = 3;
  Begin();
  EXPECT_EQ(State->DragTarget, ArtRef(1));
  EXPECT_EQ(memcmp(State->DragOrigin, first, 12), 0);
  EXPECT_EQ(State->DragStep, 1);
  EXPECT_TRUE(Ran.empty()) << "the pending container is not the dragged one";
  Step();
  End();
  EXPECT_EQ(State->HoverScreen, 7) << "the frame's hover screen is no drag field";
  EXPECT_TRUE(GatesFree());
}

TEST_F(Drags, BeginStepsAndEndCountTheSteps) {
  State->Pending = ArtRef(1);
  // With this flag the end runs its plan too, which makes five runs: the begin, three steps and
  // the end.
  State->MarkerFlags = 0x800;
  Begin();
  EXPECT_EQ(State->DragStep, 1);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(State->DragStep, 4);
  End();
  EXPECT_EQ(State->DragStep, 0);
  EXPECT_EQ(State->DragTarget, 0u);
  ASSERT_EQ(Ran.size(), 5u) << All();
  // Ran[0] is the begin's. A step raises the count before its plan runs, so the first step already
  // hands over 2 and the third 4.
  for (u32 i = 1; i <= 3; ++i) EXPECT_EQ(Ran[i].Inputs[2], (f32)(i + 1)) << "step count of step " << i;
}

TEST_F(Drags, AStepHandsTheScaledDeltaTheCountAndTheDragValue) {
  State->DragTarget = ArtRef(1);
  // The count stops at 0xFFFF: one more step neither wraps it to 0 nor hands the plan anything but
  // 65535.
  State->DragStep = 0xFFFF;
  State->DragRef = 0x1234567890ull;
  // The delta is pointer less last pointer, times the scale: (0.5 - 0.25) * 2 = 0.5 and (0.25 - 0)
  // * 4 = 1. These values are exact in binary, so the checks can compare for equality.
  const f32 pointer[2] = {0.5f, 0.25f}, last[2] = {0.25f, 0.0f}, scale[2] = {2.0f, 4.0f};
  memcpy(State->Pointer, pointer, 8);
  memcpy(State->LastPointer, last, 8);
  memcpy(State->StepScale, scale, 8);
  const ToVy value{9, 10, {11, 12}};
  memcpy(ItemRow(2) + 32, &value, 16);  // inside the plan: its second argument
  Step();
  EXPECT_EQ(State->DragStep, 0xFFFF);
  ASSERT_EQ(Ran.size(), 1u) << All();
  EXPECT_EQ(Ran[0].Inputs[0], 0.5f);
  EXPECT_EQ(Ran[0].Inputs[1], 1.0f);
  EXPECT_EQ(Ran[0].Inputs[2], 65535.0f);
  EXPECT_EQ(Ran[0].Aux, 0x1234567890ull);
  EXPECT_EQ(memcmp(&Situation()->DragValue, &value, 16), 0);
  EXPECT_EQ(Situation()->SceneRef, (u64)JIWX_SPACE_TIME << 32);
  EXPECT_TRUE(GatesFree());
}

// No target is set here, so the step clears the count of 5 and runs no plan.
TEST_F(Drags, AStepWithoutTargetEndsTheDrag) {
  State->DragStep = 5;
  Step();
  EXPECT_EQ(State->DragStep, 0);
  EXPECT_TRUE(Ran.empty());
}

// The plan runs in the cases with 0x800 set and 0x1000 clear; 0x1800 shows that 0x1000 wins over
// 0x800. Target and count are cleared whether or not it runs.
TEST_F(Drags, TheEndRunsThePlanOnlyWhenTheMarkerFlagsAllowIt) {
  struct Case {
    u32 Flags;
    bool Runs;
  } const kCases[] = {{0x1800, false}, {0x1000, false}, {0x0000, false}, {0x0800, true}, {0x0801, true}};
  for (const Case& c : kCases) {
    Ran.clear();
    State->MarkerFlags = c.Flags;
    // Set again for each case, because the end before it cleared them.
    State->DragTarget = ArtRef(1);
    State->DragStep = 9;
    const f32 args[2] = {0.75f, -0.5f};
    memcpy(&State->DragArgs, args, 8);
    State->DragRef = 77;
    End();
    EXPECT_EQ(State->DragStep, 0) << c.Flags;
    EXPECT_EQ(State->DragTarget, 0u) << c.Flags;
    ASSERT_EQ(Ran.size(), c.Runs ? 1u : 0u) << c.Flags;
    if (!c.Runs) continue;
    EXPECT_EQ(Ran[0].Inputs[0], 0.75f);
    EXPECT_EQ(Ran[0].Inputs[1], -0.5f);
    EXPECT_EQ(Ran[0].Inputs[2], 0.0f);
    EXPECT_EQ(Ran[0].Inputs[3], 0.0f);
    EXPECT_EQ(Ran[0].Aux, 77u);
    // The operation is packed with its row in the high 32 bits and its column in the low, here 48
    // and 12.
    EXPECT_EQ(Ran[0].Verb, (u64)kPlanRow << 32 | kPlanColumn);
  }
  EXPECT_TRUE(GatesFree());
}

TEST_F(Drags, APlanWhoseOperationIsNotInTheTableIsLoggedAndNotRun) {
  // The first pair is the column next to the recording cell's, in a row that does exist. Each miss
  // leaves one log line, no fatal record and a zero status.
  for (auto [row, column] : {std::pair<u32, u32>{48, 13}, {99, 1}, {2, 999}}) {
    ClearLog();
    PlanBytes(State->DragPlan, row, column);
    State->MarkerFlags = 0x800;
    State->DragTarget = ArtRef(1);
    End();
    EXPECT_TRUE(Ran.empty());
    EXPECT_EQ(FindLog("not in the table", 46).size(), 1u) << row << "," << column << All();
    EXPECT_TRUE(FatalRecords().empty());
    EXPECT_EQ(B->Status, 0);
  }
}

// The target's content goes into the current container 4 and into 5, which 4 names as its Source;
// then one operation is chained. The empty drop leaves the target set, as the second run relies on
// it.
TEST_F(Drags, TheDropFillsTheCurrentContainerAndItsLinkedElement) {
  State->Current = ArtRef(4);
  State->DragTarget = ArtRef(6);
  Art(4)->Source = ArtRef(5);
  Art(6)->Shows = 0;
  Run(3);
  EXPECT_EQ(Art(4)->Shows, 0u);
  EXPECT_TRUE(Seen.empty()) << "empty content: nothing chained";

  Art(6)->Shows = ItemRef(7);
  Run(3);
  EXPECT_EQ(Art(4)->Shows, ItemRef(7));
  EXPECT_EQ(Art(5)->Shows, ItemRef(7));
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{23, 37}}));
  EXPECT_TRUE(GatesFree());
}

TEST_F(Drags, TheHandOverNamesTheContainerState) {
  Run(4);
  ASSERT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{20, 33}}));
  const ToVy& r = Seen[0].Reference;
  EXPECT_EQ(r.Ti, 0u);
  EXPECT_EQ(r.TxVx, JIWX_MARKERS);
  EXPECT_EQ(r.Brz_NoVy.TiNy_wJy, CONTAINER_STATE_TYPE);
  EXPECT_EQ(r.Brz_NoVy.KiTo_q, 7u);
}

// Builds a scene record with a one-element head block, giving the first body and the count, and a
// block of four bodies linked by index.
class BodyWalk : public Drags {
 protected:
  static constexpr u32 kBodies = 4, kLink = 8, kBodyBytes = 64;
  JxKo__Ti_t* Scene = nullptr;
  void SetUp() override {
    Drags::SetUp();
    if (HasFatalFailure()) return;
    Scene = (JxKo__Ti_t*)StoreFixture::Record(TXKU_ATTIC, Tx_KyJy__Jo__Jx, 0);
    ASSERT_NE(Scene, nullptr);
    MakeCollectionBlock(&Scene->JxWy_KuTi, JIWX_SPACE_TIME, 506, Tx_TiJy__JoDi_k, 16, 1);
    MakeCollectionBlock(&Scene->JxRe_KuTi, JIWX_SPACE_TIME, 198, Tx_TiJy__JoDz_k, kBodyBytes, kBodies);
    Scene->JxRe_KuTi.TuKz__Ge_su = kLink;
    memset(Scene->JxRe_KuTi.Data, 0, kBodyBytes * kBodies);
  }
  void Head(u32 first, u32 count) {
    const u32 h[2] = {first, count};
    memcpy(Scene->JxWy_KuTi.Data, h, 8);
  }
  // The next index is 16 bits wide, two bytes into the link: for body 1 it lies at 64 + 8 + 2 =
  // 74.
  void Next(u32 i, u16 next) { memcpy(Scene->JxRe_KuTi.Data + kBodyBytes * i + kLink + 2, &next, 2); }
};

TEST_F(BodyWalk, ARingEndsAfterTheCountAndTheWalkAlwaysChains) {
  // No link in the ring ends the walk, so for a count of 3 only the count can. The other cases are
  // an empty list, a first index beyond the four bodies and a count far above them; each must
  // still return and chain exactly once.
  Next(1, 2), Next(2, 3), Next(3, 1);  // a ring
  for (auto [first, count] : {std::pair<u32, u32>{1, 3}, {1, 0}, {0xFFFF, 3}, {1, 0xFFFFFFFF}}) {
    Seen.clear();
    Head(first, count);
    Run(5);
    EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{34, 4}})) << first << " " << count;
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 2);
    EXPECT_TRUE(GatesFree());
  }
  EXPECT_EQ(Situation()->SceneRef, (u64)JIWX_SPACE_TIME << 32);
}

TEST_F(Drags, TheEmptyMembersChangeNothing) {
  // A byte copy of the whole state, so that a change to any field shows.
  const std::vector<u8> before((u8*)State, (u8*)State + sizeof *State);
  Run(6);
  Run(7);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), (u8*)State));
  EXPECT_TRUE(LogLines().empty()) << All();
}

}  // namespace
