/*
 * Runs the collection operations one at a time and checks what they leave behind. A test builds a
 * block, gets the stack slot of a cursor over it, puts a value or a position in the cursor's
 * ElementSlot and runs an operation column; the outcome is read back from the top slot, the
 * cursor, the block header and Brain.Status. Adds and re-keys come in two halves, and a linked
 * element counts only after the second. Some tests replace cells of the dispatch table, which have
 * to be put back, and others open and resolve from several threads.
 */
#include <atomic>
#include <thread>

#include "CursorStore.h"

namespace orvanta_test {
namespace {

constexpr u32 kNone = 0xFFFFFFFF;
// Collection numbers inside package 5; a test that builds the same number again starts with a
// fresh block.
constexpr u32 kList16 = 14, kList32 = 15, kTree32 = 16, kGroupTree = 17, kArray = 18, kTimedTree = 19;

class Operations : public CursorStore {
 protected:
  // Index i holds key 100 + i, so a test can tell from a key which element was reached. The result
  // is the cursor's stack slot, not a pointer.
  u16 List16(u32 n, u32 capacity = 16) {
    MakeBlock(kList16, 3, kLinks16 | kListed, 0, 8, capacity);
    const u16 s = CursorOverItems(kList16);
    for (u32 i = 0; i < n; ++i) Add(s, 100 + i);
    return s;
  }
  // Indices follow the order of the arguments while the walk follows the keys: for {10, 20, 30,
  // 40} key 10 sits at index 0, and for {3, 1} the walk begins at index 1.
  u16 Tree32(std::initializer_list<u32> keys) {
    MakeBlock(kTree32, 10, kLinks32 | kListed, 9, 8, 16);
    const u16 s = CursorOverItems(kTree32);
    for (u32 k : keys) Add(s, k);
    return s;
  }
  u32 KeyAt(u16 cursor, u32 i) {
    u32 k;
    memcpy(&k, CursorAt(cursor)->Block->Data + (size_t)i * CursorAt(cursor)->ElementSize, 4);
    return k;
  }
  // The key the pushed result (top slot) stands on, or none.
  u32 TopKey() {
    if (TypeAt(Top()) == 0) return kNone;
    u32 k;
    memcpy(&k, At(Top()).Data, 4);
    return k;
  }
};

// Repeat counts extra steps beyond the first one reached: FIRST with 2 gives 102, LAST with 3
// gives 101, and 5 in a list of five runs off the end and leaves the slot empty.
TEST_F(Operations, FirstAndLastWithRepeatCount) {
  const u16 s = List16(5);
  const struct {
    u32 column, repeat, want;
  } rows[] = {
      {HRX0_TA_COL_FIRST, 0, 100}, {HRX0_TA_COL_FIRST, 2, 102}, {HRX0_TA_COL_FIRST, 4, 104},
      {HRX0_TA_COL_FIRST, 5, kNone}, {HRX0_TA_COL_LAST, 0, 104}, {HRX0_TA_COL_LAST, 3, 101},
  };
  for (auto& r : rows) {
    CursorAt(s)->Repeat = r.repeat;
    Run(r.column, s);
    EXPECT_EQ(TopKey(), r.want) << r.column << " repeat " << r.repeat;
    EXPECT_EQ(CursorAt(s)->ElementSlot, Top());
  }
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Operations, StepsAndWrapsAtBothEnds) {
  const u16 s = List16(3);
  Run(HRX0_TA_COL_LAST, s);
  // A plain step reuses this slot for its result, so it is the one that becomes empty at the tail.
  const u16 e = Top();
  Run(HRX0_TA_COL_NEXT, s);
  EXPECT_EQ(TypeAt(e), 0u) << "next at the tail empties the slot";
  Run(HRX0_TA_COL_LAST, s);
  Run(HRX0_TA_COL_NEXT_WRAP, s);
  EXPECT_EQ(TopKey(), 100u);
  Run(HRX0_TA_COL_PREVIOUS, s);
  EXPECT_EQ(TypeAt(Top()), 0u) << "previous from the head empties the slot";
  Run(HRX0_TA_COL_FIRST, s);
  Run(HRX0_TA_COL_PREVIOUS_WRAP, s);
  EXPECT_EQ(TopKey(), 102u);
  Run(HRX0_TA_COL_PREVIOUS, s);
  EXPECT_EQ(TopKey(), 101u);
  CursorAt(s)->Repeat = 3;  // four steps from 101 around a ring of three
  // The steps are 102, 100, 101, 102.
  Run(HRX0_TA_COL_NEXT_WRAP, s);
  EXPECT_EQ(TopKey(), 102u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Operations, EmptyBlock) {
  MakeBlock(kTree32, 10, kLinks32 | kListed, 9, 8, 16);
  const u16 s = CursorOverItems(kTree32);
  for (u32 column : {HRX0_TA_COL_FIRST, HRX0_TA_COL_LAST}) {
    Run(column, s);
    EXPECT_EQ(TypeAt(Top()), 0u);
    Run(HRX0_TA_COL_NEXT, s);
    EXPECT_EQ(TypeAt(Top()), 0u);
    Run(HRX0_TA_COL_NEXT_WRAP, s);
    EXPECT_EQ(TypeAt(Top()), 0u);
  }
  EXPECT_EQ(Count(s), 0u);
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(Operations, StandsOn) {
  const u16 s = List16(2);
  Run(HRX0_TA_COL_LAST, s);
  Run(HRX0_TA_COL_STANDS_ON, s);
  // The answer is a byte value of its own, pushed on the stack, and comes back as 0 rather than as
  // an error when the slot is empty.
  EXPECT_EQ(*(u8*)At(Top()).Data, 1);
  EXPECT_EQ(TypeAt(Top()), (u32)HRX0_TA_BYTE_TYPE);
  Run(HRX0_TA_COL_NEXT, s);
  Run(HRX0_TA_COL_STANDS_ON, s);
  EXPECT_EQ(*(u8*)At(Top()).Data, 0) << "an emptied slot stands on nothing";
}

TEST_F(Operations, ExactAndNearestSearch) {
  const u16 s = Tree32({50, 10, 30, 30, 70, 30, 90});
  const struct {
    u32 column, key;
    // Several answers are allowed, because nearest may stop at either neighbour of a key that is
    // not held: 31 lies between 30 and 50. Key 30 is stored three times.
    std::vector<u32> want;
  } rows[] = {
      {HRX0_TA_COL_SEARCH, 30, {30}},      {HRX0_TA_COL_SEARCH, 90, {90}},
      {HRX0_TA_COL_SEARCH, 31, {kNone}},   {HRX0_TA_COL_SEARCH, 0, {kNone}},
      {HRX0_TA_COL_NEAREST, 31, {30, 50}}, {HRX0_TA_COL_NEAREST, 60, {50, 70}},
      {HRX0_TA_COL_NEAREST, 100, {90}},    {HRX0_TA_COL_NEAREST, 0, {10}},
      {HRX0_TA_COL_NEAREST, 70, {70}},
  };
  for (auto& r : rows) {
    CursorAt(s)->ElementSlot = PushKey(r.key);
    Run(r.column, s);
    const u32 got = TopKey();
    EXPECT_NE(std::find(r.want.begin(), r.want.end(), got), r.want.end()) << r.column << " key " << r.key << " gave " << got;
    // Current must name the same element as the result slot, or the 32-bit none value after a
    // miss.
    EXPECT_EQ(CursorAt(s)->Current, got == kNone ? kNone : At(Top()).Reference.Ti);
  }
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Operations, ExactSearchOnAListFindsNothing) {
  const u16 s = List16(3);
  CursorAt(s)->ElementSlot = PushKey(101u);
  Run(HRX0_TA_COL_SEARCH, s);
  EXPECT_EQ(TypeAt(Top()), 0u);
  // In a 16-bit block the value for no element is 0xFFFF, not kNone.
  EXPECT_EQ(CursorAt(s)->Current, 0xFFFFu);
  Run(HRX0_TA_COL_NEAREST, s);
  EXPECT_EQ(TopKey(), 100u) << "the nearest of a list is its head";
}

// Float keys: the search stops on the key type's equality, wider than the
// tree's order.
TEST_F(Operations, FloatKeysStopOnTheirEquality) {
  // Key type 4 accepts 3.75 for a stored 3.25 but not 4.5 for 3.0. Key type 13 accepts the next
  // float above 1.0, 2^-23 away, but not a difference of 0.001.
  const struct {
    u8 key_type;
    f32 stored, probe;
    bool found;
  } rows[] = {
      {4, 3.25f, 3.75f, true}, {4, 3.0f, 4.5f, false}, {13, 1.0f, 1.0f + 1.0f / (1 << 23), true},
      {13, 1.0f, 1.001f, false},
  };
  u32 c = 20;
  for (auto& r : rows) {
    MakeBlock(c, 9, kLinks16 | kListed, r.key_type, 8, 8);
    const u16 s = CursorOverItems(c);
    Add(s, 100.0f);
    // The keys 100 and -50 on both sides make the search compare its way through a tree with more
    // than one element.
    Add(s, r.stored);
    Add(s, -50.0f);
    CursorAt(s)->ElementSlot = PushKey(r.probe);
    Run(HRX0_TA_COL_SEARCH, s);
    EXPECT_EQ(TypeAt(Top()) != 0, r.found) << "key type " << (int)r.key_type << " probe " << r.probe;
    ++c;
  }
}

TEST_F(Operations, CountOfOneGroup) {
  MakeBlock(kGroupTree, 8, kLinks16 | kListed | kGroupedBit, 9, 8, 32, 3);
  const u16 g0 = CursorOverGroup(kGroupTree, 0), g2 = CursorOverGroup(kGroupTree, 2);
  for (u32 k : {5u, 1u, 9u}) Add(g0, k);
  for (u32 k : {7u, 3u}) Add(g2, k);
  EXPECT_EQ(Count(g0), 3u);
  EXPECT_EQ(Count(g2), 2u);
  // The block's own figure covers its groups together, 3 + 0 + 2, while Count answers for one
  // group.
  EXPECT_EQ(Items(kGroupTree)->Fo, 5u);
  Run(HRX0_TA_COL_FIRST, g2);
  EXPECT_EQ(KeyAt(g2, At(Top()).Reference.Ti), 3u);
  Run(HRX0_TA_COL_NEXT, g2);
  EXPECT_EQ(KeyAt(g2, At(Top()).Reference.Ti), 7u);
  // Group 0 still has keys, among them 9, but the walk must end inside group 2.
  Run(HRX0_TA_COL_NEXT, g2);
  EXPECT_EQ(TypeAt(Top()), 0u);
}

TEST_F(Operations, SixteenBitListIsFullAt65535) {
  const u16 s = List16(0);
  // Pretends the list is full instead of making 65535 adds. 0xFFFF marks no element in a 16-bit
  // block, so 65534 is the highest index and 65535 the highest count.
  Items(kList16)->Fo = 65535;
  CursorAt(s)->ElementSlot = PushKey(1u);
  Run(HRX0_TA_COL_ADD_BEGIN, s);
  EXPECT_EQ(Brain.Status, ORV_INVALID);
  EXPECT_FALSE(Find("Ta Add is filled to Max KuTi Capacity for this TuKz size = 65535. Accept or redesign.", 68).empty())
      << All();
  EXPECT_FALSE(Find("Add Begin Failed", 68).empty());
  EXPECT_EQ(TypeAt(CursorAt(s)->ElementSlot), 0u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Operations, FullArrayGrowsByHalf) {
  MakeBlock(kArray, 0, 0, 0, 16, 10);
  Items(kArray)->HrxKuHi = 10;  // the pool may have given room for more
  const u16 s = CursorOverItems(kArray);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(Add(s, i), i);
  EXPECT_EQ(Items(kArray)->HrxKuHi, 10u);
  EXPECT_EQ(Add(s, 10u), 10u);
  // 18 asked for (12 + 6); the pool keeps whatever more its chunk holds.
  EXPECT_GE(Items(kArray)->HrxKuHi, 18u);
  // Doubling the 12 would ask for 24, so this bound tells growth by half from growth by two.
  EXPECT_LT(Items(kArray)->HrxKuHi, 24u);
  EXPECT_EQ(Count(s), 11u);
  for (u32 i = 0; i <= 10; ++i) EXPECT_EQ(KeyAt(s, i), i);
}

// The value of an add may be an element of the same block, which moves
// when the block grows.
TEST_F(Operations, AddACopyOfAnElementWhileGrowing) {
  MakeBlock(kArray, 0, 0, 0, 16, 4);
  Items(kArray)->HrxKuHi = 4;
  const u16 s = CursorOverItems(kArray);
  for (u32 i = 0; i < 4; ++i) Add(s, 70 + i);
  // Makes element 2, key 72, the value to add. The add must still copy 72 into index 4 although
  // the block it reads from grows on the way.
  Point(s, 2);
  Run(HRX0_TA_COL_ADD_BEGIN, s);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_GT(Items(kArray)->HrxKuHi, 4u);
  EXPECT_EQ(KeyAt(s, 4), 72u);
}

TEST_F(Operations, TimedTreeTakesOnlyWhatIsDue) {
  MakeBlock(kTimedTree, 9, kLinks16 | kTimed, 14, 8, 8);
  const u16 s = CursorOverItems(kTimedTree);
  Add(s, 10.0);
  Add(s, 20.0);
  // A key is due when it is not above the threshold: 9.5 leaves both, 10.0 takes key 10, and 19.0
  // leaves key 20.
  const struct {
    f64 threshold;
    bool taken;
  } rows[] = {{9.5, false}, {10.0, true}, {19.0, false}};
  for (auto& r : rows) {
    CursorAt(s)->ElementSlot = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, 113, &r.threshold);
    Run(HRX0_TA_COL_TAKE_FIRST, s);
    ASSERT_EQ(Brain.Status, 0) << All();
    EXPECT_EQ(TypeAt(CursorAt(s)->ElementSlot) != 0, r.taken) << r.threshold;
    if (r.taken) {
      f64 k;
      memcpy(&k, At(CursorAt(s)->ElementSlot).Data, 8);
      EXPECT_EQ(k, 10.0);
    }
  }
  EXPECT_EQ(Count(s), 1u);
}

TEST_F(Operations, ClearedListReusesSlotsInOrder) {
  const u16 s = List16(5);
  CursorAt(s)->ElementSlot = PushKey(999u);
  Run(HRX0_TA_COL_ADD_BEGIN, s);  // a detached element the clear takes back
  // Five listed elements plus the one begun but never ended.
  EXPECT_EQ(Items(kList16)->Most, 6u);
  Run(HRX0_TA_COL_CLEAR, s);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Items(kList16)->Fo, 0u);
  EXPECT_EQ(Items(kList16)->IndexHead, 0xFFFFu);
  // The clear gives back all six slots, so the adds get indices 0 to 5 and Most does not rise.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Add(s, 200 + i), i);
  EXPECT_EQ(Items(kList16)->Most, 6u);
  EXPECT_EQ(Count(s), 6u);
}

TEST_F(Operations, AddBeginWithoutAddEndIsNotCounted) {
  const u16 s = Tree32({3, 1});
  CursorAt(s)->ElementSlot = PushKey(2u);
  Run(HRX0_TA_COL_ADD_BEGIN, s);
  EXPECT_EQ(Count(s), 2u);
  CursorAt(s)->Repeat = 0;
  Run(HRX0_TA_COL_FIRST, s);
  // The walk goes from 1 straight to 3; key 2 was begun but never linked.
  Run(HRX0_TA_COL_NEXT, s);
  EXPECT_EQ(TopKey(), 3u);
}

TEST_F(Operations, RemoveFromArrays) {
  MakeBlock(kArray, 0, 0, 0, 16, 8);
  const u16 s = CursorOverItems(kArray);
  for (u32 i = 0; i < 4; ++i) Add(s, i);
  Point(s, 1);
  // Kept because the remove empties the slot it was pointed at even though the element stays in
  // the array.
  const u16 e = CursorAt(s)->ElementSlot;
  Run(HRX0_TA_COL_REMOVE, s);
  EXPECT_EQ(Count(s), 4u) << "a middle element stays";
  EXPECT_EQ(TypeAt(e), 0u);
  Point(s, 3);
  Run(HRX0_TA_COL_REMOVE, s);
  EXPECT_EQ(Count(s), 3u);
  EXPECT_EQ(Items(kArray)->Most, 3u);
  EXPECT_EQ(Add(s, 7u), 3u) << "the slot is taken again";
}

TEST_F(Operations, RemoveLastOfAGroupedArray) {
  MakeBlock(kArray, 1, kGroupedBit, 0, 16, 8, 1);
  const u16 s = CursorOverGroup(kArray, 0);
  for (u32 i = 0; i < 3; ++i) Add(s, i);
  Point(s, 2);
  Run(HRX0_TA_COL_REMOVE, s);
  EXPECT_EQ(Items(kArray)->Most, 2u);
  EXPECT_EQ(Items(kArray)->Fo, 2u);
  EXPECT_EQ(Count(s), 2u);
  EXPECT_EQ(Add(s, 9u), 2u);
}

TEST_F(Operations, TreeWithoutComparatorRefusesAdds) {
  // Key type 0 gives the cursor no comparison, without which a tree add has no place for the
  // element.
  MakeBlock(kTree32, 10, kLinks32 | kListed, 0, 8, 8);
  const u16 s = CursorOverItems(kTree32);
  EXPECT_EQ(CursorAt(s)->Compare, nullptr);
  CursorAt(s)->ElementSlot = PushKey(1u);
  Run(HRX0_TA_COL_ADD_BEGIN, s);
  EXPECT_EQ(Brain.Status, ORV_INVALID);
  Brain.Status = 0;
  CursorAt(s)->ElementSlot = PushKey(1u);
  Run(HRX0_TA_COL_SEARCH, s);
  EXPECT_EQ(TypeAt(Top()), 0u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Operations, ReKeyKeepsTheTreeOrdered) {
  const u16 s = Tree32({10, 20, 30, 40});
  Point(s, 0);  // key 10
  Run(HRX0_TA_COL_REKEY_BEGIN, s);
  EXPECT_EQ(Count(s), 3u);
  u32 key = 35;
  // Index 0 lies at the start of the data. Its key goes from 10 to 35 while it is unlinked, which
  // moves it from the front to between 30 and 40.
  memcpy(Items(kTree32)->Data, &key, 4);
  Run(HRX0_TA_COL_REKEY_END, s);
  EXPECT_EQ(Count(s), 4u);
  std::vector<u32> order;
  Run(HRX0_TA_COL_FIRST, s);
  while (TypeAt(CursorAt(s)->ElementSlot) != 0) {
    order.push_back(KeyAt(s, At(CursorAt(s)->ElementSlot).Reference.Ti));
    Run(HRX0_TA_COL_NEXT, s);
  }
  EXPECT_EQ(order, (std::vector<u32>{20, 30, 35, 40}));
  // Re-key end on a linked element changes nothing.
  Point(s, 0);
  Run(HRX0_TA_COL_REKEY_END, s);
  EXPECT_EQ(Count(s), 4u);
}

TEST_F(Operations, RepeatedAdd) {
  const u16 s = List16(0);
  CursorAt(s)->ElementSlot = PushKey(5u);
  CursorAt(s)->Repeat = 3;
  const u16 before = Frames[1].NextFree;
  Run(HRX0_TA_COL_ADD_REPEATED, s);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Frames[1].NextFree, before + 1) << "one slot left: the last add's reference";
  EXPECT_EQ(Count(s), 4u);
}

// Handlers are plain functions without captures, so the counter is global.
std::atomic<u32> gBlockOperations;
u64 CountBlockOperation(HriKx_v*) {
  gBlockOperations++;
  return 0;
}

// Does the same work through another address, which makes the dispatch cell look like one of
// another module.
u64 DispatchedAddBegin(HriKx_v* ctx) { return JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Ya(ctx); }

// Each repetition shares one open between its two halves when the cells are
// this module's own, and dispatches each half otherwise (a cell of another
// module in (2,15)): both leave the same elements, block operations, slots
// and gates, and a begin that fails ends the repetitions with its status.
TEST_F(Operations, RepeatedAddSharedOrDispatchedLeavesTheSame) {
  const struct {
    const char* what;
    bool dispatched;
    bool fails;  // a tree without its comparison: the first begin fails
  } rows[] = {{"shared open", false, false}, {"dispatched halves", true, false},
              {"shared open, begin fails", false, true}, {"dispatched, begin fails", true, true}};
  for (const auto& r : rows) {
    JiWx__Handler old = r.dispatched ? Hrx5_Ji__VerbTable__Set(2, HRX0_TA_COL_ADD_BEGIN, DispatchedAddBegin) : nullptr;
    Brain.Status = 0;
    const u16 s = r.fails ? Tree32({}) : List16(0);
    Items(r.fails ? kTree32 : kList16)->Ta.Operation = Hrx5_Ji__VerbPack(2, 40);
    JiWx__Handler counter = Hrx5_Ji__VerbTable__Set(2, 40, CountBlockOperation);
    gBlockOperations = 0;
    // Tree32 builds its block with a comparison, so it is removed from the cursor to make the
    // begin fail.
    if (r.fails) CursorAt(s)->Compare = nullptr;
    CursorAt(s)->ElementSlot = PushKey(5u);
    CursorAt(s)->Repeat = 3;
    const u16 before = Frames[1].NextFree;
    Run(HRX0_TA_COL_ADD_REPEATED, s);
    if (r.fails) {
      EXPECT_EQ(Brain.Status, ORV_INVALID) << r.what;
      EXPECT_EQ(gBlockOperations.load(), 0u) << r.what;
      EXPECT_EQ(CursorAt(s)->Block->Most, 0u) << r.what;
    } else {
      ASSERT_EQ(Brain.Status, 0) << r.what << All();
      // The last add's reference and each block operation's block reference.
      EXPECT_EQ(Frames[1].NextFree - before, 5) << r.what;
      EXPECT_EQ(gBlockOperations.load(), 4u) << r.what;
      EXPECT_EQ(Standing(s), 3u) << r.what << ": the last add is the current element";
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(KeyAt(s, i), 5u) << r.what << " element " << i;
      EXPECT_EQ(Count(s), 4u) << r.what;
    }
    EXPECT_TRUE(GatesEmpty()) << r.what;
    Hrx5_Ji__VerbTable__Set(2, 40, counter);
    if (r.dispatched) Hrx5_Ji__VerbTable__Set(2, HRX0_TA_COL_ADD_BEGIN, old);
  }
  Brain.Status = 0;
}

TEST_F(Operations, AddInPlace) {
  const u16 s = List16(2);
  CursorAt(s)->ElementSlot = PushKey(1u);
  // This single operation also raises the count, from 2 to 3, where a begin alone would not.
  Run(HRX0_TA_COL_ADD_IN_PLACE, s);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Count(s), 3u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Operations, FlagBitZeroKeepsTheBlockOperationsBack) {
  JiWx__Handler old = Hrx5_Ji__VerbTable__Set(2, 40, CountBlockOperation);
  const u16 s = List16(0);
  Items(kList16)->Ta.Operation = Hrx5_Ji__VerbPack(2, 40);
  Items(kList16)->Ta.RemoveOperation = Hrx5_Ji__VerbPack(2, 40);
  const struct {
    u16 flags;
    // With flags 0 one add and one remove run one block operation each, 2 together; with bit 0 set
    // neither runs.
    u32 want;
  } rows[] = {{0, 2}, {1, 0}};
  for (auto& r : rows) {
    gBlockOperations = 0;
    CursorAt(s)->Flags = r.flags;
    const u32 i = Add(s, 1u);
    Point(s, i);
    Run(HRX0_TA_COL_REMOVE, s);
    EXPECT_EQ(gBlockOperations.load(), r.want) << "flags " << r.flags;
  }
  gBlockOperations = 0;
  CursorAt(s)->Flags = 0;
  Hrx0_Ta__JiKy__Tra(&Brain, CursorAt(s), 0);
  EXPECT_EQ(gBlockOperations.load(), 1u);
  EXPECT_TRUE(GatesEmpty());
  Hrx5_Ji__VerbTable__Set(2, 40, old);
}

// Two brains on real threads: shared opens hold the gate together, an
// exclusive open waits until both have closed.
TEST_F(Operations, SharedOpensTogetherExclusiveWaits) {
  const u16 s = List16(1);
  // Copied out so that each thread opens through a cursor of its own.
  Hrx0_Ta__Cursor cursor = *CursorAt(s);
  HriKx_v a{}, b{}, w{};
  a.BrainNumber = 3, b.BrainNumber = 4, w.BrainNumber = 5;
  ASSERT_EQ(Hrx0_Ta__YxTo__Ya_y(&a, &cursor, 0), 1u);
  // Stage 1 means the second reader is in; stage 2 tells it to close.
  std::atomic<int> stage{0};
  std::thread second([&] {
    Hrx0_Ta__Cursor c = cursor;
    EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&b, &c, 0), 1u);
    stage = 1;
    while (stage.load() < 2) std::this_thread::yield();
    Hrx0_Ta__YxTo__Yi(&b, nullptr, 0);
  });
  while (stage.load() < 1) std::this_thread::yield();
  EXPECT_EQ(Collection(5, kList16)->Gate.Readers, 2u);
  std::atomic<bool> writer_in{false};
  std::thread writer([&] {
    Hrx0_Ta__Cursor c = cursor;
    EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&w, &c, 1), 1u);
    writer_in = true;
    Hrx0_Ta__YxTo__Yi(&w, nullptr, 1);
  });
  // The pause gives a writer that failed to wait time to show itself; a slow thread could hide
  // such a failure but not cause a false one.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(writer_in.load());
  // With a closed, b still holds the gate, so the writer must keep waiting until stage 2 lets b
  // go.
  Hrx0_Ta__YxTo__Yi(&a, nullptr, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(writer_in.load());
  stage = 2;
  second.join();
  writer.join();
  EXPECT_TRUE(writer_in.load());
}

// A resolver finds a block's last element by its Most, without the gate,
// while another brain adds under it: the slot it reaches is already the
// element's (its link names its own index). A count raised before its slot
// is filled, or read plainly beside the store, is what the thread sanitizer
// reports here; 16-bit and 32-bit links take their slots apart.
TEST_F(Operations, AResolverBesideAddsReachesOnlyFilledSlots) {
  constexpr u32 kAdds = 3000;
  const struct {
    u32 Collection;
    u8 Strategy, Links;
    const char* What;
  } kCases[] = {{kList16, 3, kLinks16, "16-bit links"}, {kList32, 4, kLinks32, "32-bit links"}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.What);
    MakeBlock(k.Collection, k.Strategy, k.Links | kListed, 0, 8, kAdds + 1);  // room for all: no growth
    const u16 s = CursorOverItems(k.Collection);
    // One element exists before the resolver starts, so Most - 1 never wraps below zero.
    ASSERT_EQ(Add(s, 0u), 0u);
    const KuTi* items = Items(k.Collection);
    const u32 id = TxVx_Make(5, k.Collection), link = items->TuKz__Ge_su;
    std::atomic<bool> done{false};
    std::atomic<u32> reached{0};
    // Written by the resolver thread and read after the join, so it needs no lock.
    std::vector<u32> torn;
    std::thread resolver([&] {
      HriKx_v other{};
      other.BrainNumber = 6;
      while (!done.load()) {
        // The acquire load needs a matching release store on the adding side; then whoever sees
        // the new Most also sees the slot that was filled before it.
        const u32 last = __atomic_load_n(&items->Most, __ATOMIC_ACQUIRE) - 1;
        const u8* e = (const u8*)Jx_Te__JxKz_p(&other, id, last, 0);
        if (!e) {
          torn.push_back(last);
          continue;
        }
        const u32 self =
            k.Links == kLinks16 ? ((const TuKz__16_t*)(e + link))->Self : ((const TuKz__32_t*)(e + link))->Self;
        if (self != last) torn.push_back(last);
        reached.fetch_add(1);
      }
    });
    while (reached.load() == 0) std::this_thread::yield();
    // Adding begins once the resolver has reached an element, so the two overlap.
    for (u32 i = 1; i < kAdds; ++i)
      if (Add(s, i) != i) {
        ADD_FAILURE() << "add " << i << " failed";
        break;
      }
    done = true;
    resolver.join();
    EXPECT_TRUE(torn.empty()) << torn.size() << " resolutions met a slot not yet filled, first at " << torn[0];
    EXPECT_EQ(items->Most, kAdds);
  }
}

// Clearing a block of groups clears each group's items first, through the
// cursor operations and the topic operations, and leaves the topic as it was.
TEST_F(Operations, ClearOfGroupsClearsTheirItemsFirst) {
  MakeBlock(kArray, 1, kGroupedBit, 0, 16, 16, 3);
  for (u32 g = 0; g < 3; ++g) {
    const u16 s = CursorOverGroup(kArray, g);
    for (u32 i = 0; i <= g; ++i) Add(s, 10 * g + i);
  }
  const u16 groups = CursorOver(ToVy{0, TxVx_Make(5, kArray), {JXKO_ITEM_TYPE, 0x404}});
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(CursorAt(groups)->ElementBlock.Brz_NoVy.KiTo_q, (u32)Tx_TiJy__JxRe_k);
  EXPECT_EQ(Count(groups), 3u);
  JzNz__Ti_t* frame = Brain.TopicFrame;
  Run(HRX0_TA_COL_CLEAR, groups);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Brain.TopicFrame, frame);
  EXPECT_EQ(Brain.Mind->Depth, 1);
  // The group records stay readable in memory after the clear, and their zero item counts show
  // that the items were cleared as well as the groups.
  const JxRe__Ti_t* g = (const JxRe__Ti_t*)Collection(5, kArray)->JxRe_KuTi.Data;
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(g[i].ItemCount, 0u) << "group " << i;
  EXPECT_EQ(Collection(5, kArray)->JxRe_KuTi.Fo, 0u);
  EXPECT_TRUE(GatesEmpty());
}

// Operation 4 of the walk must leave a cursor; a cell that leaves none ends
// the clear with status 28.
u64 LeavesNoCursor(HriKx_v* ctx) {
  Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
  return 0;
}

TEST_F(Operations, ClearWalkWithoutACursorFails) {
  MakeBlock(kArray, 1, kGroupedBit, 0, 16, 16, 2);
  const u16 groups = CursorOver(ToVy{0, TxVx_Make(5, kArray), {JXKO_ITEM_TYPE, 0x404}});
  JiWx__Handler old = Hrx5_Ji__VerbTable__Set(HRX0_TA_ROW, HRX0_TA_COL_CONTENTS_CURSOR, LeavesNoCursor);
  Run(HRX0_TA_COL_CLEAR, groups);
  // Put back before the checks, so that later tests find the usual cell.
  Hrx5_Ji__VerbTable__Set(HRX0_TA_ROW, HRX0_TA_COL_CONTENTS_CURSOR, old);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Collection(5, kArray)->JxRe_KuTi.Fo, 2u) << "the groups stay";
  EXPECT_TRUE(GatesEmpty());
}

// A never-written link record (the pool's fill pattern, not a link of this
// block) ends a forward step with the three lines; a real link does not.
TEST_F(Operations, UnwrittenLinkEndsTheStep) {
  const u16 s = List16(3);
  Run(HRX0_TA_COL_FIRST, s);
  Run(HRX0_TA_COL_NEXT, s);
  EXPECT_TRUE(Find("MEM_CORRUPT").empty());
  // After FIRST and NEXT this is the middle element, and its link record starts 8 bytes into it.
  const u32 i = At(CursorAt(s)->ElementSlot).Reference.Ti;
  TuKz__16_t* l = (TuKz__16_t*)(Items(kList16)->Data + (size_t)i * Items(kList16)->ElementSize + 8);
  l->Left = 0x5555;
  Run(HRX0_TA_COL_NEXT, s);
  EXPECT_EQ(TypeAt(CursorAt(s)->ElementSlot), 0u);
  EXPECT_FALSE(Find("Collection__Next_Item: MEM_CORRUPT  x5555", 65).empty()) << All();
  EXPECT_FALSE(Find("%%-%%-%%-%%:%%-%%-%%-%%", 65).empty()) << All();
}

// The hooks of the lane records are their record kind's, elsewhere the
// layout's kind.
TEST_F(Operations, HookRow) {
  // A lane record takes 4 times its lane: collection 5 with type 508 gives 20 although its layout
  // says 7. Collection 26 is no lane, so the layout's kind 7 is used as it stands.
  const struct {
    ToVy element;
    u32 layout_kind, want;
  } rows[] = {
      {{0, TxVx_Make(5, 1), {442, 7}}, 7, 4},   {{0, TxVx_Make(5, 5), {508, 7}}, 7, 20},
      {{0, TxVx_Make(5, 0), {508, 20}}, 7, 20}, {{0, TxVx_Make(5, 26), {700, 7}}, 7, 7},
      {{0, TxVx_Make(5, 26), {441, 6}}, 6, 6},  {{0, TxVx_Make(5, 3), {198, 22}}, 22, 22},
  };
  for (auto& r : rows) {
    KuTi block{};
    block.Ta.KindWord = r.layout_kind;
    Hrx0_Ta__Cursor c{};
    c.Block = &block;
    c.ElementBlock = r.element;
    EXPECT_EQ(Hrx0_Ta__ChyYe__Jy_wu(&c), r.want) << std::hex << r.element.TxVx << " kind " << r.element.Brz_NoVy.KiTo_q;
  }
  for (u32 k = 0; k < 32; ++k) {
    // No cell may be null, and the destroy cells outside 4, 8 and so on up to 28 hold the default
    // hook.
    EXPECT_NE(TaTx__ChyYe__ChaTable[k], nullptr);
    EXPECT_NE(TaTx__ChyYe__ChiTable[k], nullptr);
    if (k % 4 || k == 0) EXPECT_EQ(TaTx__ChyYe__ChiTable[k], TaTx__ChyYe__Ti__Chi) << k;
  }
}

class OperationsDeath : public Operations {
 protected:
  // Runs whole inside the exit statement, so the list is built in the child process. The value has
  // type 113 and is made from a null pointer, where the operations want a key or an element. The
  // log goes to stderr because the exit pattern is matched against that.
  void WrongValue(u32 column, u32 n) {
    OutputToStderr();
    const u16 s = List16(n);
    CursorAt(s)->ElementSlot = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, 113, nullptr);
    Run(column, s);
  }
};

TEST_F(OperationsDeath, WrongValues) {
  // The child starts the test program afresh instead of continuing from a fork, which suits a
  // process that may have run threads before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(WrongValue(HRX0_TA_COL_ADD_BEGIN, 0), testing::ExitedWithCode(255),
              "COLLECTION_ADD_BEGIN__FAILED\\^TiCha__Ya");
  EXPECT_EXIT(WrongValue(HRX0_TA_COL_REKEY_BEGIN, 1), testing::ExitedWithCode(255),
              "Err: Ta TiYe__Ya using Invalid Jz");
  EXPECT_EXIT(WrongValue(HRX0_TA_COL_REKEY_END, 1), testing::ExitedWithCode(255),
              "Err: Ta TiYe__Yi using Invalid Jz");
}

}  // namespace
}  // namespace orvanta_test
