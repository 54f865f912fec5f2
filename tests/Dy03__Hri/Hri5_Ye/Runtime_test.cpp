// The app-description runtime: the per-line rules as tables, then one pass
// over real rows (values, controls, an action under a condition that stays
// true) and the re-queue of both entries.
#include <string.h>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hri5_Ye.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {
namespace {

// Checks the value, shown and condition rules by direct calls on a local item array, then runs
// whole passes through a fixture. The fixture supplies value rows, control rows, a running plan in
// slot 10, fake queues and a scripted scene list. A test fills the global items and the rows,
// calls Tick, and reads back the rows, their change counters, the recorded runs and the scheduled
// plans. The items outlive a test, so both SetUp and TearDown clear them.
KalItem Item(u8 kind, f32 value, f32 lo, f32 hi, u8 compare = 0, u8 linked = 0, u8 second = KAL_NO_ITEM) {
  KalItem k{};
  k.IdeaKind = kind;
  k.Value = value;
  k.RangeLow = lo;
  k.RangeHigh = hi;
  k.Compare = compare;
  k.ToSta_bu = linked;
  k.RefItem = second;
  return k;
}

// V is the incoming value and Now the clock. The range fields change meaning with the kind: a
// number has its bounds there, while a timer has its running flag in RangeLow and the time of its
// last pass in RangeHigh. A running timer at 3.0 last seen at 10.0 therefore shows 3.0 - (10.5 -
// 10.0) = 2.5. For numbers, Compare 1 wraps and 0 clamps.
struct ValueCase {
  const char* Name;
  KalItem It;
  f32 V;
  f64 Now;
  f32 Want;
};

TEST(KalValue, TimersCountDownAndNumbersWrapOrClamp) {
  const ValueCase cases[] = {
      {"time left 3.0 after 0.5 s", Item(KAL_TIME_LEFT, 0, 1, 10.0f), 3.0f, 10.5, 2.5f},
      {"time left never below 0", Item(KAL_TIME_LEFT, 0, 1, 10.0f), 0.25f, 10.5, 0.0f},
      {"duration stopped keeps its value", Item(KAL_TIME_DURATION, 0, 0, 10.0f), 3.0f, 10.5, 3.0f},
      {"a running flag past the integers runs", Item(KAL_TIME_LEFT, 0, 1e30f, 10.0f), 3.0f, 10.5, 2.5f},
      {"a NaN running flag is stopped", Item(KAL_TIME_LEFT, 0, __builtin_nanf(""), 10.0f), 3.0f, 10.5, 3.0f},
      {"wrap above", Item(KAL_NUMBER, 0, 1, 10, 1), 11.0f, 0, 1.0f},
      {"wrap below", Item(KAL_NUMBER, 0, 1, 10, 1), 0.0f, 0, 10.0f},
      {"wrap far above stops at the top", Item(KAL_NUMBER, 0, 1, 10, 1), 40.0f, 0, 10.0f},
      {"clamp above", Item(KAL_NUMBER, 0, 1, 10, 0), 11.0f, 0, 10.0f},
      {"clamp below", Item(KAL_NUMBER, 0, 1, 10, 0), -3.0f, 0, 1.0f},
      {"inside stays", Item(KAL_NUMBER, 0, 1, 10, 1), 5.0f, 0, 5.0f},
  };
  for (const ValueCase& c : cases) {
    // Each case gets a fresh array, because the call writes into a timer's item.
    KalItem items[KAL_ITEMS] = {};
    items[0] = c.It;
    EXPECT_FLOAT_EQ(Hri5_Ye__Kal__Value(items, 0, 0, c.V, c.Now), c.Want) << c.Name;
    // A timer takes over the clock even while stopped, so the time it stood still is not
    // subtracted once it runs again. For a number the same field is the upper bound, so it is left
    // out here.
    if (c.It.IdeaKind != KAL_NUMBER) {
      EXPECT_FLOAT_EQ(items[0].RangeHigh, (f32)c.Now) << c.Name;
    }
  }
}

// A slider or dial shows where its linked value lies in the linked item's range: (7.5 - 5) / (10 -
// 5) = 0.5. An empty range would divide by zero and has to give 0. A switch compares the linked
// value with its own RangeLow plus the second item's value, where comparison 0 is equal, 2 greater
// and 3 less.
TEST(KalShown, SlidersDialsAndSwitches) {
  KalItem items[KAL_ITEMS] = {};
  items[1] = Item(KAL_NUMBER, 7.5f, 5, 10);  // the linked value
  items[2] = Item(KAL_NUMBER, 4.0f, 4, 4);   // an empty range
  items[3] = Item(KAL_NUMBER, 2.0f, 0, 0);   // a second item
  struct {
    const char* Name;
    KalItem It;
    f32 Want;
  } cases[] = {
      {"slider half way", Item(KAL_SLIDER, 0, 0, 0, 0, 1), 0.5f},
      {"dial half way", Item(KAL_DIAL, 0, 0, 0, 0, 1), 0.5f},
      {"slider with an empty range", Item(KAL_SLIDER, 0, 0, 0, 0, 2), 0.0f},
      {"slider linked past the lines", Item(KAL_SLIDER, 0, 0, 0, 0, 200), 0.0f},
      {"switch 7.5 > 5.5 (5.5 = 3.5 + second 2)", Item(KAL_SWITCH, 0, 3.5f, 0, 2, 1, 3), 1.0f},
      {"switch 7.5 < 5.5", Item(KAL_SWITCH, 0, 3.5f, 0, 3, 1, 3), 0.0f},
      {"switch with second item none", Item(KAL_SWITCH, 0, 7.5f, 0, 0, 1, 128), 1.0f},
      {"switch comparison 6", Item(KAL_SWITCH, 0, 7.5f, 0, 6, 1), 0.0f},
      {"other kinds keep the row", Item(KAL_NUMBER, 0, 0, 0), 0.75f},
  };
  for (const auto& c : cases) {
    // The item under test sits at index 4, which is also the line count passed, so the last line
    // itself still counts as in use while links to 128 or 200 find nothing.
    items[4] = c.It;
    EXPECT_FLOAT_EQ(Hri5_Ye__Kal__Shown(items, 4, 4, 0.75f), c.Want) << c.Name;
  }
  EXPECT_EQ(Hri5_Ye__Kal__Item(items, 4, 5), nullptr);
  // Index 200 is within the line count given but past the array, so the lookup checks both limits;
  // 128 passes both.
  EXPECT_EQ(Hri5_Ye__Kal__Item(items, 200, 200), nullptr);
  EXPECT_EQ(Hri5_Ye__Kal__Item(items, 200, 128), items + 128);
}

// The condition keeps its last outcome in RangeHigh and runs only when that goes from false to
// true. Against the limit 2, the value 3 runs once and then holds for two ticks, 1 resets the
// state, and 4 runs again, which gives 1, 0, 0, 0, 1.
TEST(KalCondition, RunsOnTheRisingEdgeOnly) {
  KalItem items[KAL_ITEMS] = {};
  items[0] = Item(KAL_NUMBER, 3.0f, 0, 10);
  items[1] = Item(0, 0, 2.0f, 0, 2, 0);  // item 0 > 2
  items[1].Verb = KAL_VERB_CONDITION;
  std::vector<u32> runs;
  for (u32 tick = 0; tick < 3; tick++) runs.push_back(Hri5_Ye__Kal__Condition(items, 1, 1));
  items[0].Value = 1.0f;
  runs.push_back(Hri5_Ye__Kal__Condition(items, 1, 1));
  items[0].Value = 4.0f;
  runs.push_back(Hri5_Ye__Kal__Condition(items, 1, 1));
  EXPECT_EQ(runs, (std::vector<u32>{1, 0, 0, 0, 1}));
  // An unknown comparison resets the state and never runs.
  items[1].Compare = 9;
  EXPECT_EQ(Hri5_Ye__Kal__Condition(items, 1, 1), 0u);
  EXPECT_EQ(items[1].RangeHigh, 0.0f);
  // A line that is no condition is left alone.
  items[0].Verb = 0;
  EXPECT_EQ(Hri5_Ye__Kal__Condition(items, 1, 0), 0u);
}

// ---------------------------------------------------------------------------

class AppRuntime : public HandlerStore {
 protected:
  // These are static because the cell handlers are lambdas without captures and can reach no
  // fixture object.
  static inline u32 ActionRuns = 0;
  static inline JiWx__Handler QueueList = nullptr, SceneList = nullptr;
  u8* Values = nullptr;
  u8* Controls = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    // The count is the index of the last line in use, so items 0 to 3 all take part in a pass.
    SyKi_l.KalCounters.LineCount = 3;
    SyKi_l.KalCounters.Busy = 0;
    FakeQueueCells();
    // (2,3) serves the queues' cursors and, for the scene record, an empty
    // scripted list: no scene events.
    QueueList = Hrx5_Ji__VerbTable__Cell(2, 3);
    ScriptedList();
    SceneList = Hrx5_Ji__VerbTable__Cell(2, 3);
    // Both earlier handlers must be saved before this one takes over the cell, since it passes
    // each call on to one of them. The record in the current slot decides: the scene goes to the
    // scripted list, anything else to the queue cursors.
    Cell(2, 3, [](HriKx_v* ctx) -> u64 {
      ToVy r;
      memcpy(&r, Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Data, sizeof r);
      return r.TxVx == HRI5_SCENE ? SceneList(ctx) : QueueList(ctx);
    });
    B = MindBrain(2);
    const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, 578, nullptr);
    // Tick and the tests reach the plan through the fixed index 10, so setup stops if the record
    // lands in another slot.
    ASSERT_EQ(n, 10);
    auto* p = (Hrz5_Ki__WzSz_t*)B->Slots[10].Data;
    p->StartTime = 5.0;
    p->Flags = 2;
    // Four rows are made past the base, so ValueRow and ControlRow accept 0 to 3 only.
    Values = Rows(HRI5_VALUE_ROWS, HRI5_ROW_BYTES, HRI5_VALUE_ROW_BASE + 4);
    Controls = Rows(HRI5_CONTROL_ROWS, HRI5_ROW_BYTES, HRI5_CONTROL_ROW_BASE + 4);
    ASSERT_TRUE(Values && Controls);
    ActionRuns = 0;
    Cell(1, 1, [](HriKx_v*) -> u64 {
      ActionRuns++;
      return 0;
    });
  }
  void TearDown() override {
    memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    SyKi_l.KalCounters.LineCount = 0;
    HandlerStore::TearDown();
  }
  u8* ValueRow(u32 i) { return Values + (u64)HRI5_ROW_BYTES * (HRI5_VALUE_ROW_BASE + i); }
  u8* ControlRow(u32 i) { return Controls + (u64)HRI5_ROW_BYTES * (HRI5_CONTROL_ROW_BASE + i); }
  static f32 F(const u8* row, u32 at) {
    f32 v;
    memcpy(&v, row + at, 4);
    return v;
  }
  static u16 Counter(const u8* row) {
    u16 c;
    memcpy(&c, row + HRI5_COUNTER_AT, 2);
    return c;
  }
  // Runs one pass from a clean start. The status is cleared so that an error from an earlier tick
  // does not carry over, the plan names the entry that is expected to be queued again, and the
  // scripted list is rewound so that every tick walks the scene events from the first.
  void Tick() {
    B->Status = 0;
    auto* p = (Hrz5_Ki__WzSz_t*)B->Slots[10].Data;
    p->Row = 4;
    p->Column = 39;
    List.Next = 0;
    JiWx__SyTz3__Hri__Hri5_Ye__JoGrx__BriYe(B);
  }
};

TEST_F(AppRuntime, ValuesControlsAndAnActionOnceThenReQueued) {
  KalItem* k = SyKi_l.KalItems;
  k[0] = Item(KAL_NUMBER, 0, 1, 10, 1);
  k[1] = Item(KAL_SLIDER, 0, 0, 0, 0, 0);
  // The condition guards the action on the line after it; that action takes its plan from the
  // start of its own value row, row 3.
  k[2] = Item(0, 0, 5.0f, 0, 4, 0);  // item 0 >= 5
  k[2].Verb = KAL_VERB_CONDITION;
  k[3].Compare = KAL_ACTION_MARK;
  Hrz5_Ki__WzSz_t plan{};
  plan.Row = 1;
  plan.Column = 1;
  memcpy(ValueRow(3), &plan, HRI5_PLAN_BYTES);
  const f32 eleven = 11.0f;
  memcpy(ValueRow(0) + HRI5_VALUE_AT, &eleven, 4);
  u16 full = 0xFFFF;
  memcpy(ValueRow(0) + HRI5_COUNTER_AT, &full, 2);

  Tick();
  EXPECT_EQ(B->Status, 0) << All();
  EXPECT_FLOAT_EQ(F(ValueRow(0), HRI5_VALUE_AT), 1.0f);  // wrapped
  EXPECT_FLOAT_EQ(k[0].Value, 1.0f);
  EXPECT_EQ(Counter(ValueRow(0)), 1u);  // 0xFFFF goes on to 1
  // The slider already sees the value wrapped in this same pass, 1 and not 11.
  EXPECT_FLOAT_EQ(F(ControlRow(1), HRI5_SHOWN_AT), 0.0f);  // item 0's range is [1, 10]: (1 - 1) / 9
  EXPECT_EQ(ActionRuns, 0u);

  // The value 7 meets the condition on all three ticks, but only the first is a rising edge, so
  // the action runs once.
  const f32 seven = 7.0f;
  for (u32 t = 0; t < 3; t++) {
    memcpy(ValueRow(0) + HRI5_VALUE_AT, &seven, 4);
    Tick();
  }
  EXPECT_EQ(ActionRuns, 1u);
  EXPECT_EQ(Counter(ValueRow(0)), 2u);  // changed once, then steady
  EXPECT_FLOAT_EQ(F(ControlRow(1), HRI5_SHOWN_AT), 6.0f / 9.0f);
  // The first pass showed 0, which the row already held, so only the move to 6/9 counts.
  EXPECT_EQ(Counter(ControlRow(1)), 1u);
  ASSERT_FALSE(Queues.Scheduled.empty());
  for (const auto& [start, p] : Queues.Scheduled) {
    EXPECT_EQ(p.Row, 4u);
    EXPECT_EQ(p.Column, 39u);
    // The plan's StartTime stays 5.0 throughout, so every tick queues its successor for the same
    // moment, a thirtieth of a second later.
    EXPECT_NEAR(start, 5.0 + 0.03333333, 1e-9);
  }
}

// A pass that finds every row as it was leaves the rows alone: no counter
// moves and no block is stamped written, even for a value that is NaN
// (which never equals itself). The first real change marks its row.
TEST_F(AppRuntime, ReadingSteadyRowsMarksNothing) {
  KalItem* k = SyKi_l.KalItems;
  const f32 nan = __builtin_nanf("");
  k[0] = Item(KAL_NUMBER, 5.0f, 1, 10);
  k[1] = Item(KAL_SLIDER, 0, 0, 0, 0, 0);
  k[2] = Item(KAL_NUMBER, nan, 1, 10);
  k[3] = Item(KAL_SLIDER, 0, 0, 0, 0, 2);
  // The rows are seeded with exactly what the pass will compute, here (5 - 1) / (10 - 1) = 4/9,
  // and NaN for the slider linked to the NaN number. Any other seed would count as a change on the
  // first tick.
  const f32 five = 5.0f, shown = 4.0f / 9.0f;
  memcpy(ValueRow(0) + HRI5_VALUE_AT, &five, 4);
  memcpy(ValueRow(2) + HRI5_VALUE_AT, &nan, 4);
  memcpy(ControlRow(1) + HRI5_SHOWN_AT, &shown, 4);
  memcpy(ControlRow(3) + HRI5_SHOWN_AT, &nan, 4);
  // The block's header lies directly before its data, so the touch stamp is found by stepping back
  // from the first row.
  auto touched = [](const u8* data) { return ((const KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES))->LastTouch; };
  auto untouch = [](u8* data) { ((KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES))->LastTouch = 0; };
  const u32 tick = SyKi_l.Tick;
  // A tick number other than 0 tells a fresh stamp from the cleared one. It is global, so the old
  // value is put back after the last pass; the checks in between are all EXPECTs, which do not
  // leave the test early.
  SyKi_l.Tick = 4321;
  untouch(Values);
  untouch(Controls);
  for (u32 t = 0; t < 3; t++) Tick();
  EXPECT_EQ(B->Status, 0) << All();
  for (u32 i = 0; i < 4; i++) {
    EXPECT_EQ(Counter(ValueRow(i)), 0u) << "value row " << i;
    EXPECT_EQ(Counter(ControlRow(i)), 0u) << "control row " << i;
  }
  EXPECT_EQ(touched(Values), 0u);
  EXPECT_EQ(touched(Controls), 0u);

  const f32 seven = 7.0f;
  memcpy(ValueRow(0) + HRI5_VALUE_AT, &seven, 4);
  Tick();
  SyKi_l.Tick = tick;
  EXPECT_EQ(Counter(ValueRow(0)), 1u);
  EXPECT_EQ(Counter(ControlRow(1)), 1u);
  EXPECT_FLOAT_EQ(F(ControlRow(1), HRI5_SHOWN_AT), 6.0f / 9.0f);
  EXPECT_EQ(touched(Values), 4321u);
  EXPECT_EQ(touched(Controls), 4321u);
}

TEST_F(AppRuntime, BusyParserSkipsTheItemsAndABadStoredOperationIsSkipped) {
  KalItem* k = SyKi_l.KalItems;
  k[0] = Item(KAL_NUMBER, 0, 1, 10, 1);
  const f32 eleven = 11.0f;
  memcpy(ValueRow(0) + HRI5_VALUE_AT, &eleven, 4);
  SyKi_l.KalCounters.Busy = 1;
  Tick();
  SyKi_l.KalCounters.Busy = 0;
  EXPECT_FLOAT_EQ(F(ValueRow(0), HRI5_VALUE_AT), 11.0f);
  // A busy parser holds back only the items: 11 stays unwrapped in its row, yet the pass still
  // queues the next one.
  EXPECT_EQ(Queues.Scheduled.size(), 1u);

  k[1] = Item(0, 0, 0, 0, 0, 0);  // item 0 == 0: false, then true below
  k[1].Verb = KAL_VERB_CONDITION;
  k[2].Compare = KAL_ACTION_MARK;
  k[0] = Item(KAL_TIME_LEFT, 0, 0, 0);
  memset(ValueRow(0) + HRI5_VALUE_AT, 0, 4);
  Hrz5_Ki__WzSz_t plan{};
  plan.Row = 72;
  plan.Column = 999;  // no such cell
  memcpy(ValueRow(2), &plan, HRI5_PLAN_BYTES);
  // The state must read false beforehand, or 0 == 0 would be no rising edge and the action would
  // not be tried.
  k[1].RangeHigh = 0;
  Tick();
  EXPECT_EQ(B->Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(ActionRuns, 0u);
  EXPECT_FALSE(FindLog("JiWx_x48_x3E7").empty()) << All();
}

// The scene heads its event items in the kind-22 block, elements of that
// block's own type (the attic keeps its things there, type 198), not of the
// scene's 506. Each runs the operation at its +8 with the item current; a
// bad address is named once, skipped, and the items after it still run.
TEST_F(AppRuntime, SceneEventsRunTheOperationsOfTheItemsTheSceneHeads) {
  constexpr u32 kThingType = 198, kThingBytes = 32, kThings = 4;
  auto* scene = (JxKo__Ti_t*)StoreFixture::Record(TXKU_ATTIC, Tx_KyJy__Jo__Jx, 0);
  ASSERT_NE(scene, nullptr);
  MakeCollectionBlock(&scene->JxWy_KuTi, HRI5_SCENE, HRI5_SCENE_TYPE, Tx_TiJy__JoDi_k, 64, 1);
  MakeCollectionBlock(&scene->JxRe_KuTi, HRI5_SCENE, kThingType, Tx_TiJy__JoDz_k, kThingBytes, kThings);
  // An operation packs the row in the high half and the column in the low half. Item 0 has none,
  // item 1 names (71, 998), which is not in the table, and items 2 and 3 name the recording cell
  // (1, 1).
  const u64 operations[kThings] = {0, (u64)71 << 32 | 998, (u64)1 << 32 | 1, (u64)1 << 32 | 1};
  for (u32 i = 0; i < kThings; i++) {
    u8* thing = scene->JxRe_KuTi.Data + (u64)i * kThingBytes;
    memset(thing, 0, kThingBytes);
    memcpy(thing + HRI5_EVENT_OPERATION_AT, &operations[i], 8);
  }
  static std::vector<u32> current;
  // The vector is static so that the handler can reach it without a capture, and it would
  // otherwise keep entries from an earlier run of the test.
  current.clear();
  Cell(1, 1, [](HriKx_v* ctx) -> u64 {
    current.push_back(Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Reference.Ti);
    return 0;
  });
  // Elements and Data are parallel: entry i of one describes the item that entry i of the other
  // points to.
  for (u32 i = 0; i < kThings; i++) {
    List.Elements.push_back(ToVy{i, HRI5_SCENE, {kThingType, Tx_TiJy__JoDz_k}});
    List.Data.push_back(scene->JxRe_KuTi.Data + (u64)i * kThingBytes);
  }
  for (u32 t = 0; t < 2; t++) {
    Tick();
    EXPECT_EQ(B->Status, ORV_OUT_OF_RANGE) << All();
  }
  EXPECT_EQ(current, (std::vector<u32>{2, 3, 2, 3}));
  // The status reports the bad address on both ticks, while the log names it once for the two
  // together.
  EXPECT_EQ(FindLog("JiWx_x47_x3E6 not in the table").size(), 1u) << All();
  EXPECT_EQ(Queues.Scheduled.size(), 2u) << "re-queued at every tick";
}

TEST_F(AppRuntime, TheChronicleTickRunsTheMediaCellsAndReQueues) {
  static u32 runs;
  runs = 0;
  // The two cells add different amounts, so a total of 11 shows that each ran exactly once; one
  // cell running twice would give 2 or 20.
  Cell(10, 7, [](HriKx_v*) -> u64 { return runs += 1, 0; });
  Cell(10, 8, [](HriKx_v*) -> u64 { return runs += 10, 0; });
  auto* p = (Hrz5_Ki__WzSz_t*)B->Slots[10].Data;
  p->Row = 4;
  p->Column = 38;
  JiWx__SyTz3__Hri__Hri5_Ye__JeDa__BriYe(B);
  EXPECT_EQ(runs, 11u);
  ASSERT_EQ(Queues.Scheduled.size(), 1u) << All();
  EXPECT_EQ(Queues.Scheduled.begin()->second.Row, 4u);
  EXPECT_EQ(Queues.Scheduled.begin()->second.Column, 38u);
  EXPECT_NEAR(Queues.Scheduled.begin()->first, 5.0 + 0.03333333, 1e-9);
}

}  // namespace
}  // namespace orvanta_test
