#include <stdarg.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "CursorStore.h"

namespace orvanta_test {
namespace {

// An operand of type 557 is used here as 8 bytes: the cursor's slot as 16 bits at offset 0 and the
// element index as 32 bits at offset 4.
constexpr u32 kList = 28, kOperandType = 557;

// A 16-bit list of keys 100, 101, 102 in collection 28 of package 5, its
// cursor in slot `Cursor`, and a mind that can open topics.
class CollectionRoutines : public CursorStore {
 protected:
  u16 Cursor = 0;
  u32 Id = 0;
  // The base set-up comes first because it provides the mind and the frames changed here. Each add
  // must return its own position, so key 100 + i sits at index i, which the walk and step tests
  // rely on.
  void SetUp() override {
    CursorStore::SetUp();
    Brain.Mind->Depth = 1;
    Brain.Mind->MaxDepth = 128;
    Id = MakeBlock(kList, 3, kLinks16 | kListed, 0, 8, 16);
    Cursor = CursorOverItems(kList);
    for (u32 i = 0; i < 3; ++i) ASSERT_EQ(Add(Cursor, 100 + i), i);
  }
};

// The walk body: records the key of the element the operand names.
std::vector<u32> gVisited;
// Reads the slot out of the current operand at every call rather than keeping it, so it sees
// whatever element the walk has just put there.
u64 CountingBody(HriKx_v* ctx) {
  const JzSpy__Ti_t* o = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  u16 slot;
  memcpy(&slot, o->Data, 2);
  u32 key;
  memcpy(&key, Hri1_Sz__JzSpy_p(ctx, slot)->Data, 4);
  gVisited.push_back(key);
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kOperandType, nullptr);  // left for the unwind to drop
  return 0;
}

TEST_F(CollectionRoutines, WalksVisitEveryElementInOrder) {
  using Walk = u64 (*)(HriKx_v*);
  const Walk walks[] = {JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Gry, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Dy,
                        JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Du, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Zx};
  // The table outlives the test, so the previous handler is kept and restored at the end;
  // otherwise later walks would still run this body.
  const JiWx__Handler stand_in = Hrx5_Ji__VerbTable__Set(2, 72, CountingBody);
  for (Walk walk : walks) {
    gVisited.clear();
    u8 operand[8] = {};
    memcpy(operand, &Cursor, 2);
    const u16 o = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, kOperandType, operand);
    Frames[1].CurrentSlot = o;
    // Taken after the operand is pushed: an equal value after the walk shows that the three slots
    // the body left were dropped and the operand itself was kept.
    const u16 stack = Frames[1].NextFree;
    walk(&Brain);
    EXPECT_EQ(gVisited, (std::vector<u32>{100, 101, 102}));
    EXPECT_EQ(Frames[1].NextFree, stack);
    EXPECT_EQ(Brain.Mind->Depth, 1);
    u32 last;
    memcpy(&last, (u8*)At(o).Data + 4, 4);
    EXPECT_EQ(last, 2u);  // the operand's element index follows the walk
  }
  // An operand that names no cursor: nothing runs.
  gVisited.clear();
  u8 operand[8] = {};
  const u16 o = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, kOperandType, operand);
  Frames[1].CurrentSlot = o;
  JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Gry(&Brain);
  EXPECT_TRUE(gVisited.empty());
  Hrx5_Ji__VerbTable__Set(2, 72, stand_in);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(CollectionRoutines, StepsFromAnElement) {
  // The result is the index of the following element: 0 gives 1, 1 gives 2.
  EXPECT_EQ(JxKz_Ti__ChyKwe(&Brain, kElementType, Id, 0), 1u);
  EXPECT_EQ(JxKz_Ti__ChyKwe(&Brain, kElementType, Id, 1), 2u);
  const ToVy r{1, Id, {kElementType, Tx_TiJy__JxKz_k}};
  ClearLog();
  const u16 stack = Frames[1].NextFree;
  EXPECT_EQ(Hrx0_Ta__ToVy__Va_Kwe__wTi(&Brain, &r), 2u);
  EXPECT_TRUE(Logged(80, "NAME_STEP: 1 -> 2 [2]")) << All();
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  // Index 2 is the last of three elements, so the step returns 0. That cannot be mistaken for an
  // element, because a step forward never lands on index 0.
  const ToVy last{2, Id, {kElementType, Tx_TiJy__JxKz_k}};
  EXPECT_EQ(Hrx0_Ta__ToVy__Va_Kwe__wTi(&Brain, &last), 0u);
  EXPECT_TRUE(GatesEmpty());
}

std::vector<u32> gSingles;
// Ignores its context; only the number of calls matters.
u64 Single(HriKx_v*) {
  gSingles.push_back(1);
  return 0;
}

TEST_F(CollectionRoutines, SingleOperationsRunOneCellEach) {
  for (u32 column : {73u, 74u}) {
    const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(2, column, Single);
    gSingles.clear();
    if (column == 73) JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy(&Brain);
    else JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi(&Brain);
    EXPECT_EQ(gSingles.size(), 1u) << column;
    // Restoring inside the loop matters beyond tidiness: the check below needs column 74 to hold
    // its original handler again.
    Hrx5_Ji__VerbTable__Set(2, column, old);
  }
  // Until a caller fills them the cells say so.
  ClearLog();
  JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi(&Brain);
  EXPECT_TRUE(Logged(45, "Fn STUB_ONLY")) << All();
}

TEST_F(CollectionRoutines, QueryStubsLeaveTheStackAlone) {
  using Op = u64 (*)(HriKx_v*);
  const Op stubs[] = {
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__Tru,          JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__Try,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__Fo,           JiWx__SyTz1__Hrx__Hrx0_Ta__TiGwe__JzSpyMy__Ti,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Select,       JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Where,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Aggregate,    JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Join,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Take,         JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Skip,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Type,         JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Concat,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__OrderBy,      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Reverse,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__GroupBy,      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Unique,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Combine,      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__SequenceEqual,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Find,         JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Single,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__SingleOrDefault, JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Any_or_All,
      JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Contains,     JiWx__SyTz1__Hrx__Hrx0_Ta__TiBra__Count,
      JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__ChaDy,    JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__NxZe_ChaDy,
      JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__ChiDy,    JiWx__SyTz1__Hrx__Hrx0_Ta__JoDz_NoVy__ChxJe,
  };
  Frames[1].CurrentSlot = Cursor;
  // Both copies are taken once, before the loop, so a change made by one stub also shows up in the
  // checks of the ones after it.
  const JzNz__Ti_t before = Frames[1];
  const Hrx0_Ta__Cursor cursor = *CursorAt(Cursor);
  for (Op op : stubs) {
    op(&Brain);
    EXPECT_EQ(memcmp(&Frames[1], &before, sizeof before), 0);
    EXPECT_EQ(memcmp(CursorAt(Cursor), &cursor, sizeof cursor), 0);
  }
  EXPECT_EQ(sizeof stubs / sizeof stubs[0], 28u);
}

// Must not return: the exit tests match its exit code 3 and the text on stderr. The flush comes
// first because _exit does not flush stdio buffers.
void PrintAndExit(int, HriKx_v*, u32 code, u32 sub, const char* format, ...) {
  va_list args;
  va_start(args, format);
  fprintf(stderr, "fatal %u/%u: ", code, sub);
  vfprintf(stderr, format, args);
  va_end(args);
  fflush(stderr);
  _exit(3);
}

TEST_F(CollectionRoutines, UnfinishedOperationsStop) {
  Launch.Fatal = PrintAndExit;
  // Each expectation runs its statement in a child process, so the first stop does not keep the
  // second from being tested.
  EXPECT_EXIT(JiWx__SyTz1__Hrx__Hrx3_Gu__TxTi__ChyGu(&Brain), testing::ExitedWithCode(3),
              "fatal 71/15: !-CODE TODO-!\n.*JiWx__SyTz1__Hrx__Hrx3_Gu__TxTi__ChyGu\n- ToKz: Hrx0_Ta09__Tx1__Jx\n- "
              "Gwx: 316");
  EXPECT_EXIT(JiWx__SyTz1__Hrx__Hrx2_Tz__JoDi__TxKri(&Brain), testing::ExitedWithCode(3),
              "fatal 71/15: !-CODE TODO-!\n.*JiWx__SyTz1__Hrx__Hrx2_Tz__JoDi__TxKri\n- ToKz: Hrx0_Ta09__Tx5__Jo\n- "
              "Gwx: 80");
}

TEST_F(CollectionRoutines, GroupAndSuperGroupForms) {
  // Array blocks of groups and super-groups, neither grouped.
  JxKo__Ti_t* jx = Collection(5, kList);
  for (u32 sub : {1u, 2u}) {
    KuTi* d = TxKo_KuTi(jx, sub);
    TaDx layout{};
    layout.ElementType = sub == 1 ? JXWY_TYPE : JXRE_TYPE;
    // The layout and the pair must carry the same kind: 5 for sub 1, 6 for sub 2.
    layout.KindWord = 4 + sub;
    const KuTi__Pair pair{Id, 4 + sub};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, d, &pair, KUTI_FLAGS_PACKAGE, 16, 0, 4, &layout, 1), 0u);
  }
  const u16 stack = Frames[1].NextFree;
  Hrx2_Tz__Cha__JxRe(&Brain, Id);
  Hrx2_Tz__Cha__JxRe(&Brain, Id);
  Hrx2_Tz__Cha__JxWy(&Brain, Id);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(jx->JxRe_KuTi.Fo, 2u);
  EXPECT_EQ(jx->JxWy_KuTi.Fo, 1u);
  EXPECT_EQ(Frames[1].NextFree, stack);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  EXPECT_TRUE(GatesEmpty());
}

}  // namespace
}  // namespace orvanta_test
