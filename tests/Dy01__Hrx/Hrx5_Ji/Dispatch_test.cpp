/*
 * Tests dispatch through a table of handlers addressed by row and column. Tests put small
 * recording handlers into cells, run a dispatch entry on a test brain and then look at the slots
 * pushed, the current slot, the status and the calls noted in two globals. The entries differ in
 * how they bind arguments: none, packed references, or a plan with a mode. Addresses without an
 * operation are run in child processes, because they end the process.
 */
#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "TestBrain.h"

using namespace orvanta_test;

namespace {

// Handlers are plain functions without room for test state, so they report through these globals.
// Cells clears the list but leaves gCurrent as it was.
std::vector<std::string> gCalls;
u16 gCurrent;

u64 Record(HriKx_v* c, const char* name) {
  gCalls.push_back(name);
  gCurrent = c->TopicFrame->CurrentSlot;
  return 0;
}
// The distinct result 77 shows that a dispatch entry passes on what the handler returned.
u64 Seven(HriKx_v* c) {
  Record(c, "7,3");
  return 77;
}
u64 Push44(HriKx_v* c) { return Record(c, "4,4"); }
u64 Pop46(HriKx_v* c) { return Record(c, "4,6"); }
// Leaves two slots behind on purpose, so the bracketed dispatch has something above its starting
// point.
u64 PushesTwo(HriKx_v* c) {
  Record(c, "7,4");
  Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(c);
  Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(c);
  return 0;
}

// Sets cells for one test and puts the old handlers back.
struct Cells {
  std::vector<std::pair<std::pair<u32, u32>, JiWx__Handler>> Old;
  Cells(std::initializer_list<std::tuple<u32, u32, JiWx__Handler>> cells) {
    // Set returns the handler it replaces, and that is kept for the destructor.
    for (auto [r, c, h] : cells) Old.push_back({{r, c}, Hrx5_Ji__VerbTable__Set(r, c, h)});
    gCalls.clear();
  }
  ~Cells() {
    // Undone in reverse, so a cell listed twice ends with the handler it had at first.
    for (auto it = Old.rbegin(); it != Old.rend(); ++it) Hrx5_Ji__VerbTable__Set(it->first.first, it->first.second, it->second);
  }
};

class DispatchTest : public RecordingEnv {};

TEST_F(DispatchTest, TableShape) {
  EXPECT_EQ(Hrx5_Ji__VerbTable[0].Count, 0u);
  for (u32 r = 1; r < kVerbRows; ++r) EXPECT_GT(Hrx5_Ji__VerbTable[r].Count, 0u) << r;
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(4, 1), JiWx__SyTz3__Hri__Hri1_Sz__ErrorVerb);
  // Setting a cell past its row's count changes nothing.
  const u32 past = Hrx5_Ji__VerbTable[5].Count;
  EXPECT_EQ(Hrx5_Ji__VerbTable__Set(5, past, Seven), nullptr);
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(5, past), nullptr);
  EXPECT_EQ(Hrx5_Ji__VerbTable__Set(74, 0, Seven), nullptr);
}

TEST_F(DispatchTest, PlainDispatch) {
  Cells cells{{7, 3, Seven}};
  TestBrain b(1, 12);
  b.Frame().Dispatch = 0x1234;
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 0, 7), 0u);
  EXPECT_EQ(b.Frame().Dispatch, 0x1234u);  // row 0 changes nothing
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, 3), 77u);
  // The frame notes the address with the row in the high half and the column in the low half.
  EXPECT_EQ(b.Frame().Dispatch, (7ull << 32) | 3);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"7,3"}));
}

TEST_F(DispatchTest, RowCheck) {
  TestBrain b;
  const struct {
    u32 Row;
    i32 Result;
  } cases[] = {{0, 0}, {1, 1}, {73, 1}};
  for (const auto& c : cases) EXPECT_EQ(Hrx5_Ji__JiWxGri(&b.Ctx, c.Row), c.Result) << c.Row;
}

TEST_F(DispatchTest, ErrorConvention) {
  TestBrain b(3, 12);
  // Starts at a nonzero slot, so the 0 expected below proves a reset.
  b.Frame().CurrentSlot = 9;
  Hrx5_Ji__ErrorVerb(&b.Ctx, ORV_NOT_FOUND);
  EXPECT_EQ(b.Ctx.Status, ORV_NOT_FOUND);  // the error operation keeps it
  EXPECT_EQ(b.Frame().CurrentSlot, 0);
  EXPECT_EQ(b.Frame().NextFree, 12);  // and pushes nothing
  EXPECT_EQ(b.Frame().Dispatch, (4ull << 32) | 1);
  const auto lines = Find("Brain#3 Operation Failed Status 25");
  ASSERT_EQ(lines.size(), 1u) << All();
  EXPECT_EQ(lines[0].Code, 205u);
}

TEST_F(DispatchTest, PackedDispatchKeepsFullSlotIndices) {
  Cells cells{{7, 3, Seven}};
  // Slot numbers from 299 up do not fit in a byte: 301 cut to eight bits would read 45.
  TestBrain b(1, 299);
  const u32 r0[4] = {1, 0x16, 442, 0x3743}, r1[4] = {0, 0, 5, 0}, r2[4] = {2, 0x17, 442, 0x3743};
  Hrx5_Ji__JiSxChy__JiWxTra__ToSti(&b.Ctx, Hrx5_Ji__VerbPack(7, 3), 558, (const ToVy*)r0, (const ToVy*)r1,
                                   (const ToVy*)r2);
  // The record at 299, then reference 2 at 300, reference 0 at 301; the
  // invalid reference 1 is not pushed.
  EXPECT_EQ(b.Frame().NextFree, 302);
  const u16* words = (const u16*)b.Slot(299).Data;
  // Each word of the record holds the slot of the argument with that number, and 0 where the
  // argument was not pushed.
  EXPECT_EQ(words[0], 301);
  EXPECT_EQ(words[1], 0);
  EXPECT_EQ(words[2], 300);
  EXPECT_EQ(b.Slot(300).Kind, JZSPY_KIND_REFERENCE);
  EXPECT_EQ(memcmp(&b.Slot(300).Reference, r2, 16), 0);
  EXPECT_EQ(gCurrent, 299);
  EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(DispatchTest, PackedAddressWithoutRowRunsNothing) {
  TestBrain b(1, 20);
  const u32 r[4] = {1, 0x16, 442, 0x3743};
  // The low half is all ones but the row is 0, so the arguments are bound and no handler runs. The
  // record takes slot 20 and the four references 21 to 24, last argument first, which puts
  // argument 0 at 24 and argument 3 at 21.
  EXPECT_EQ(Hrx5_Ji__JiSxChy__JiWxTra__ToSte(&b.Ctx, 0xFFFFFFFFull, 558, (const ToVy*)r, (const ToVy*)r,
                                             (const ToVy*)r, (const ToVy*)r),
            0u);
  EXPECT_EQ(b.Frame().NextFree, 25);
  EXPECT_EQ(b.Frame().CurrentSlot, 20);
  const u16* words = (const u16*)b.Slot(20).Data;
  EXPECT_EQ(words[0], 24);
  EXPECT_EQ(words[3], 21);
  EXPECT_EQ(b.Frame().Dispatch, 0u);

  // The form with one reference makes no record: the reference itself is pushed at 25 and becomes
  // current.
  EXPECT_EQ(Hrx5_Ji__JiSxChy__JiWxTra__ToStx(&b.Ctx, 5, (const ToVy*)r), 0u);
  EXPECT_EQ(b.Frame().CurrentSlot, 25);
  EXPECT_EQ(b.Slot(25).Kind, JZSPY_KIND_REFERENCE);
}

TEST_F(DispatchTest, PlanBindingModes) {
  Cells cells{{7, 3, Seven}};
  Hrz5_Ki__WzSz_t plan{};
  plan.Row = 7;
  plan.Column = 3;
  plan.ArgumentType = 558;
  for (u32 i = 0; i < 4; ++i) {
    const u32 r[4] = {i, 0x16 + i, 442, 0x3743};
    memcpy(&plan.Arguments[i], r, 16);
  }
  const struct {
    u32 Mode;
    u16 NextFree;         // after binding, from 40
    u16 Words[4];         // argument record words
  } cases[] = {
      {1, 43, {42, 41, 0, 0}},
      {2, 44, {43, 42, 41, 0}},
      {3, 45, {44, 43, 42, 41}},
  };
  for (const auto& c : cases) {
    TestBrain b(1, 40);
    plan.Flags = c.Mode;
    gCalls.clear();
    EXPECT_EQ(Hrx5_Ji__JiWxTra__KiPy(&b.Ctx, &plan), 77u);
    EXPECT_EQ(b.Frame().NextFree, c.NextFree) << c.Mode;
    EXPECT_EQ(gCurrent, 40) << c.Mode;
    // Compares all four words, so those without an argument must be 0.
    EXPECT_EQ(memcmp(b.Slot(40).Data, c.Words, 8), 0) << c.Mode;
    // The argument pushed last is reference 0.
    EXPECT_EQ(b.Slot(c.NextFree - 1).Reference.TxVx, 0x16u) << c.Mode;
  }
  // Mode 0: the first reference itself, kind 2, made current.
  TestBrain b(1, 40);
  plan.Flags = 0;
  EXPECT_EQ(Hrx5_Ji__JiWxTra__KiPy(&b.Ctx, &plan), 77u);
  EXPECT_EQ(b.Frame().NextFree, 41);
  EXPECT_EQ(gCurrent, 40);
  EXPECT_EQ(b.Slot(40).Kind, 2u);
  EXPECT_EQ(memcmp(&b.Slot(40).Reference, &plan.Arguments[0], 16), 0);
  // No plan, or row 0: nothing.
  plan.Row = 0;
  gCalls.clear();
  EXPECT_EQ(Hrx5_Ji__JiWxTra__KiPy(&b.Ctx, &plan), 0u);
  EXPECT_EQ(Hrx5_Ji__JiWxTra__KiPy(&b.Ctx, nullptr), 0u);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(DispatchTest, BracketedDispatchRestoresTheCurrentSlot) {
  Cells cells{{4, 4, Push44}, {4, 6, Pop46}, {7, 4, PushesTwo}};
  TestBrain b(1, 50);
  b.Frame().CurrentSlot = 12;
  Hrx5_Ji__JiWxTra__JzNzMu(&b.Ctx, 7, 4);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"4,4", "7,4", "4,6"}));
  // What comes back is the top slot at entry, 49 with 50 as the next free one, and not the 12 that
  // was current before.
  EXPECT_EQ(b.Frame().CurrentSlot, 49);

  Hrz5_Ki__WzSz_t plan{};
  plan.Row = 7;
  plan.Column = 4;
  gCalls.clear();
  Hrx5_Ji__JiWxTra__KiPy__JzNzMu(&b.Ctx, &plan);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"4,4", "7,4", "4,6"}));
  EXPECT_EQ(b.Frame().CurrentSlot, 51);  // the first call left two slots pushed
  plan.Row = 0;
  gCalls.clear();
  Hrx5_Ji__JiWxTra__KiPy__JzNzMu(&b.Ctx, &plan);
  // A plan with row 0 runs no operation, but the calls around it still happen.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"4,4", "4,6"}));
}

TEST_F(DispatchTest, GuardedWithoutVerbRowRecord) {
  Cells cells{{7, 3, Seven}};
  TestBrain b(1, 12);
  // With this bit set, a column past the row's count gives status ORV_OUT_OF_RANGE and a result of
  // 0. The death test below shows a column past the count ending the process.
  SyKi_l.Flags |= 0x2;
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, 3), 77u);
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, 3), 77u);
  // Two dispatches of the same cell leave one line.
  EXPECT_EQ(Find("Fn STUB_ONLY").size(), 1u) << All();
  EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 7, Hrx5_Ji__VerbTable[7].Count), 0u);
  EXPECT_EQ(b.Ctx.Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(b.Ctx.GateSlots[YXTO_B3], nullptr);
}

TEST_F(DispatchTest, ModuleCounter) {
  const i32 before = SyKi_l.ModuleCounter;
  EXPECT_EQ(Hrx5_Ji__JiSwiGryJiKo__Cha__KoVy_p(), nullptr);
  Hrx5_Ji__JiSwiGryJiKo__Cha__KoVy_p();
  // The counter outlives a single test, so it is compared with its earlier value and not with a
  // fixed number.
  EXPECT_EQ(SyKi_l.ModuleCounter, before + 2);
  Hrx5_Ji__JiSwiGryJiKo__Chi();
  EXPECT_EQ(SyKi_l.ModuleCounter, before + 1);
}

TEST_F(DispatchTest, TableCheckPassesWhenEveryCellIsThere) {
  TestBrain b;
  // The second entry is address 0, whose row 0 has no cells; the check must pass over it.
  const u64 verbs[] = {Hrx5_Ji__VerbPack(4, 1), 0};
  EXPECT_EQ(Hrx5_Ji__VerbTable__Gri(&b.Ctx, verbs, 2), 0);
}

TEST_F(DispatchTest, CalculationHooks) {
  Cells cells{{6, 21, Seven}};
  TestBrain b;
  // The hook has no address argument: it runs cell (6,21) and returns that handler's result.
  EXPECT_EQ(Hro__SyBri__YoMo(&b.Ctx), 77u);
  EXPECT_EQ(Calc_Validate_yes(), 1);
}

using DispatchDeathTest = DispatchTest;

// googletest matches this as a regular expression, so the square brackets are escaped.
constexpr const char* kNoOperation =
    "!-CODE TODO-!\n@ JiDru\\[ C11 \\]:\n- Va: Hrx5_Ji__JiWxTra__TxTi__Gru\n- ToKz: Hrx5_Ji__JiWx00__Tra\n- Gwx: 134";

// googletest runs suites whose names end in DeathTest before the others, which is what the alias
// is for.
TEST_F(DispatchDeathTest, InvalidAddressesEndTheProcess) {
  const struct {
    const char* Name;
    u64 (*Run)(HriKx_v*);
    const char* Expected;
  } cases[] = {
      {"row 74", [](HriKx_v* c) { return Hrx5_Ji__JiWxTra__TxTi__Gru(c, 74, 1); }, kNoOperation},
      {"empty cell", [](HriKx_v* c) { return Hrx5_Ji__JiWxTra__TxTi__Gru(c, 9, 2); }, kNoOperation},
      {"column past the row",
       [](HriKx_v* c) {
         // This change is made in the child process, so it needs no undoing and does not reach
         // other tests.
         Hrx5_Ji__VerbTable__Set(4, 1, Seven);
         return Hrx5_Ji__JiWxTra__TxTi__Gru(c, 4, Hrx5_Ji__VerbTable[4].Count + 1);
       },
       kNoOperation},
      {"packed row 74",
       [](HriKx_v* c) {
         const u32 r[4] = {1, 0x16, 442, 0x3743};
         return Hrx5_Ji__JiSxChy__JiWxTra__ToStx(c, 74ull << 32, (const ToVy*)r);
       },
       kNoOperation},
      {"pause hook with an empty cell",
       [](HriKx_v* c) {
         Hrx5_Ji__VerbTable__Set(6, 21, nullptr);
         return Hro__SyBri__YoMo(c);
       },
       kNoOperation},
      {"row check",
       [](HriKx_v* c) { return (u64)Hrx5_Ji__JiWxGri(c, 74); },
       "- Va: Hrx5_Ji__JiWxGri\n- ToKz: Hrx5_Ji__JiWx02__Gri\n- Gwx: 45"},
      {"table check",
       [](HriKx_v* c) {
         // The first address has a handler and the other two have none. The expected text wants
         // both missing ones listed, in hex, before the process ends with the name of the first.
         const u64 verbs[] = {Hrx5_Ji__VerbPack(4, 1), Hrx5_Ji__VerbPack(9, 0xA), Hrx5_Ji__VerbPack(10, 2)};
         return (u64)Hrx5_Ji__VerbTable__Gri(c, verbs, 3);
       },
       "JiWx_x9_xA.*JiWx_xA_x2.*- Va: JiWx_x9_xA"},
  };
  // EXPECT_EXIT looks at standard error, so standard output is joined to it first. If the call
  // returns after all, the child exits with 0 and the expected code 255 fails the case.
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          SyKi_l.MoDz = &MoDz__Table;
          TestBrain b;
          c.Run(&b.Ctx);
          exit(0);
        },
        ::testing::ExitedWithCode(255), c.Expected)
        << c.Name;
  }
}

}  // namespace

// The periodic entries run their open-for-good cells every 1/30 s: each cell
// logs its line once, a plain stand-in every time.
TEST_F(DispatchTest, PeriodicStandInsLogOncePerCell) {
  TestBrain b;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 26, 4), 0u);
    EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 10, 7), 0u);
    EXPECT_EQ(Hrx5_Ji__JiWxTra__TxTi__Gru(&b.Ctx, 3, 28), 0u);
  }
  // The log names cells in hex: (26,4) appears as x1A_x4 and (3,28) as x3_x1C. Over three rounds
  // the first two cells log once and the last one three times.
  EXPECT_EQ(Find("Fn STUB_ONLY = JiWx_x1A_x4").size(), 1u) << All();
  EXPECT_EQ(Find("Fn STUB_ONLY = JiWx_xA_x7").size(), 1u) << All();
  EXPECT_EQ(Find("Fn STUB_ONLY = JiWx_x3_x1C").size(), 3u) << All();
}
