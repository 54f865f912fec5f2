/*
 * Tests how cursors are built, opened, closed and refused, and how references to elements and
 * containers map onto each other. A reference slot goes through the operation table, which leaves
 * a cursor slot current; opening that cursor fills its block pointers and records the held gate in
 * Brain.GateSlots until the matching close. Tests put Brain.Status back to 0 after an expected
 * failure, so the next check sees only its own call's status. Fatal reports are checked in child
 * processes.
 */
#include "CursorStore.h"

namespace orvanta_test {
namespace {

// As a container index this means the holder is not known yet.
constexpr u32 kNone = 0xFFFFFFFF;

class Cursor : public CursorStore {};

TEST_F(Cursor, BuildFromEachForm) {
  const struct {
    const char* what;
    u32 c;
    u8 strategy, bits, key_type;
    u32 groups;
    bool compare;
  } rows[] = {
      {"array", 10, 0, 0, 0, 0, false},
      {"block list, 16-bit", 11, 3, kLinks16 | kListed, 0, 0, false},
      {"block tree, 32-bit", 12, 10, kLinks32 | kListed, 9, 0, true},
      {"grouped tree, 16-bit", 13, 8, kLinks16 | kListed | kGroupedBit, 9, 3, true},
  };
  for (auto& r : rows) {
    const u32 id = MakeBlock(r.c, r.strategy, r.bits, r.key_type, 8, 16, r.groups);
    // A grouped block is entered through one of its groups. Group 1 is used so that the container
    // index checked below differs from the 0 of an ungrouped block.
    const u16 s = r.groups ? CursorOverGroup(r.c, 1) : CursorOverItems(r.c);
    ASSERT_EQ(Brain.Status, 0) << r.what << "\n" << All();
    ASSERT_EQ(TypeAt(s), HRX0_TA_CURSOR_TYPE) << r.what;
    const Hrx0_Ta__Cursor* c = CursorAt(s);
    EXPECT_EQ(c->ElementSize, Items(r.c)->ElementSize) << r.what;
    EXPECT_EQ(c->ElementBlock.TxVx, id) << r.what;
    EXPECT_EQ(c->ElementBlock.Brz_NoVy.KiTo_q, (u32)Tx_TiJy__JxKz_k) << r.what;
    EXPECT_EQ(c->ElementBlock.Brz_NoVy.TiNy_wJy, kElementType) << r.what;
    EXPECT_EQ(c->Container.TxVx, id) << r.what;
    EXPECT_EQ(c->Container.Ti, r.groups ? 1u : 0u) << r.what;
    // Only the rows with key type 9 need ordering; a block without a key type gets no comparator
    // and a key distance of 0.
    EXPECT_EQ(c->Compare != nullptr, r.compare) << r.what;
    EXPECT_EQ(c->KeyDistance, r.key_type ? Items(r.c)->TuKz__Ge_su : 0u) << r.what;
    // Building must not leave a gate held, or a later open would find its slot occupied.
    EXPECT_TRUE(GatesEmpty()) << r.what;
  }
}

TEST_F(Cursor, OpenTakesAndCloseGivesBackTheGate) {
  MakeBlock(10, 9, kLinks16 | kListed, 9, 8, 16);
  const u16 s = CursorOverItems(10);
  Hrx0_Ta__Cursor* c = CursorAt(s);
  YxToGate* gate = &Collection(5, 10)->Gate;
  // The mode picks the gate slot: YXTO_B2 for exclusive, YXTO_B3 for shared.
  for (u32 exclusive : {1u, 0u}) {
    ASSERT_EQ(Hrx0_Ta__YxTo__Ya_y(&Brain, c, exclusive), 1u);
    EXPECT_EQ(Brain.GateSlots[exclusive ? YXTO_B2 : YXTO_B3], gate);
    EXPECT_EQ(c->Block, Items(10));
    // In an ungrouped block the block header itself serves as the index header.
    EXPECT_EQ(c->IndexHeader, (void*)Items(10));
    EXPECT_EQ(c->Element0, Items(10)->Data);
    // The base is moved by the link record's offset, so stepping by whole elements from here goes
    // from link record to link record.
    EXPECT_EQ(c->NodeBase, Items(10)->Data + Items(10)->TuKz__Ge_su);
    // The close is given no cursor, so the caller must pass the same mode as in the open for the
    // right slot to be emptied.
    Hrx0_Ta__YxTo__Yi(&Brain, nullptr, exclusive);
    EXPECT_TRUE(GatesEmpty());
    // An empty slot alone does not prove a release; the gate's own guard and reader count must be
    // back at 0 too.
    EXPECT_EQ(gate->Guard, 0u);
    EXPECT_EQ(gate->Readers, 0u);
  }
}

// Every failing open leaves the gate slots empty, so the next open works.
TEST_F(Cursor, FailedOpensReleaseTheGate) {
  MakeBlock(13, 8, kLinks16 | kListed | kGroupedBit, 9, 8, 16, 3);
  const u16 s = CursorOverGroup(13, 0);
  Hrx0_Ta__Cursor* c = CursorAt(s);
  c->Container.Ti = 3;  // past the groups
  EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&Brain, c, 1), 0u);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  EXPECT_TRUE(GatesEmpty());
  Brain.Status = 0;
  c->Container.Ti = 2;
  // Kept so that the valid reference can be put back after the failing one.
  const ToVy element = c->ElementBlock;
  c->ElementBlock.Brz_NoVy.KiTo_q = 4 * 2 + 1;  // lane 2, record 0 has no block there
  c->ElementBlock.TxVx = TxVx_Make(5, 7);
  Collection(5, 2)->JxKz_KuTi.Most = 0;
  EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&Brain, c, 1), 0u);
  EXPECT_TRUE(GatesEmpty());
  EXPECT_FALSE(Find("Ti__KuTi_v", 68).empty()) << All();
  // With the reference restored, a successful exclusive open shows that the earlier failures left
  // nothing held.
  c->ElementBlock = element;
  EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&Brain, c, 1), 1u);
  Hrx0_Ta__YxTo__Yi(&Brain, nullptr, 1);
  c->Container.TxVx = TxVx_Make(5, 31) + 100;  // no such collection record
  EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&Brain, c, 0), 0u);
  EXPECT_FALSE(Find("TzTra_v", 68).empty()) << All();
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Cursor, GroupZeroOpensWithNoGroups) {
  MakeBlock(13, 8, kLinks16 | kListed | kGroupedBit, 9, 8, 16, 1);
  const u16 s = CursorOverGroup(13, 0);
  // With no groups no index is in range, yet index 0 must still open. Other indexes past the end
  // are refused, as index 3 of three groups is above.
  Collection(5, 13)->JxRe_KuTi.Most = 0;
  EXPECT_EQ(Hrx0_Ta__YxTo__Ya_y(&Brain, CursorAt(s), 0), 1u);
  Hrx0_Ta__YxTo__Yi(&Brain, nullptr, 0);
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(Cursor, EveryOperationRefusesACursorNotBuilt) {
  MakeBlock(10, 0, 0, 0, 8, 16);
  // The slot has the cursor type but was given no contents, so the type check passes and the
  // operations must notice the unbuilt cursor themselves.
  const u16 s = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, HRX0_TA_CURSOR_TYPE, nullptr);
  for (u32 column : {4u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u}) {
    Brain.Status = 0;
    Run(column, s);
    EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE) << "column " << column;
    // Run makes the cursor's slot current beforehand, so the 0 is put there by the refusing
    // operation.
    EXPECT_EQ(Frames[1].CurrentSlot, 0u) << "column " << column;
  }
  Brain.Status = 0;
  Run(HRX0_TA_COL_ADD_IN_PLACE, s);
  // Adding in place reports a different status from the columns above, and counting is no error at
  // all: it answers 0.
  EXPECT_EQ(Brain.Status, ORV_INVALID);
  Brain.Status = 0;
  EXPECT_EQ(Count(s), 0u);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Cursor, OperandThatIsNoCursor) {
  // An ordinary element value is refused by its slot type, with a different status from that of an
  // unbuilt cursor.
  const u16 s = PushKey(7u);
  Run(HRX0_TA_COL_FIRST, s);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
}

// Lane records: a record reference walks the lane's records from record 0.
TEST_F(Cursor, ContainerOfARecordIsItsLane) {
  ToVy q{}, e{5, TxVx_Make(5, 5), {508, 4 * 5}};
  // The call rewrites e as well as filling q: e becomes item 0, of kind 7, in the collection that
  // holds the lane, so the walk starts at the first record instead of record 5.
  Hrx0_Ta__Ti_ToVy__DoFy__Ya(&Brain, &q, &e);
  EXPECT_EQ(q.Ti, 0u);
  EXPECT_EQ(q.TxVx, TxVx_Make(5, 5));
  EXPECT_EQ(q.Brz_NoVy.TiNy_wJy, JXKO_ITEM_TYPE);
  EXPECT_EQ(q.Brz_NoVy.KiTo_q, 0x504u);
  EXPECT_EQ(e.Ti, 0u);
  EXPECT_EQ(e.TxVx, TxVx_Make(5, 5));
  EXPECT_EQ(e.Brz_NoVy.KiTo_q, 7u);
}

TEST_F(Cursor, RecordCursorWalksTheLaneFromRecordZero) {
  // Kind 4 * 5 selects lane 5. The index 5 is dropped, so the count covers the whole lane.
  const u16 s = CursorOver(ToVy{5, TxVx_Make(5, 0), {508, 4 * 5}}, HRX0_TA_COL_ELEMENT_CURSOR);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(CursorAt(s)->Current, 0u);
  EXPECT_EQ(Count(s), kLaneRecords);
  Run(HRX0_TA_COL_FIRST, s);
  // The result slot points at the record itself, not at a copy.
  EXPECT_EQ(At(Top()).Data, Record(5, 5, 0));
  Run(HRX0_TA_COL_NEXT, s);
  EXPECT_EQ(At(Top()).Data, Record(5, 5, 1));
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Cursor, ContainerTableForLanesOneToSix) {
  const u32 b = TxVx_Make(5, 3);
  // Two patterns appear. With index 0 the wanted kind is ((kind & 3) + 2) << 8 | (kind & ~3), so
  // 15 gives 5 << 8 | 12 = 0x50C. Otherwise the container is an element of the kind one lower, and
  // its index stays kNone.
  const struct {
    u32 kind;
    ToVy want;
  } rows[] = {
      {5, {0, b, {442, 0x304}}},          {6, {kNone, b, {440, 5}}},   {7, {kNone, b, {441, 6}}},
      {9, {0, b, {452, 0x308}}},          {10, {0, b, {452, 0x408}}},  {11, {0, b, {452, 0x508}}},
      {13, {0, b, {488, 0x30C}}},         {14, {kNone, b, {486, 13}}}, {15, {0, b, {488, 0x50C}}},
      {17, {0, b, {492, 0x310}}},         {18, {kNone, b, {489, 17}}}, {19, {kNone, b, {490, 18}}},
      {21, {0, b, {508, 0x314}}},         {22, {kNone, b, {506, 21}}}, {23, {0, b, {508, 0x514}}},
      {25, {0, b, {515, 0x318}}},         {26, {0, b, {515, 0x418}}},  {27, {0, b, {515, 0x518}}},
  };
  for (auto& r : rows) {
    // The element type is left 0, so the answer has to come from the kind alone.
    ToVy q{}, e{3, b, {0, r.kind}};
    Hrx0_Ta__Ti_ToVy__DoFy__Ya(&Brain, &q, &e);
    EXPECT_EQ(q.Ti, r.want.Ti) << "kind " << r.kind;
    EXPECT_EQ(q.TxVx, r.want.TxVx) << "kind " << r.kind;
    EXPECT_EQ(q.Brz_NoVy.TiNy_wJy, r.want.Brz_NoVy.TiNy_wJy) << "kind " << r.kind;
    EXPECT_EQ(q.Brz_NoVy.KiTo_q, r.want.Brz_NoVy.KiTo_q) << "kind " << r.kind;
    // Unlike a lane record, these elements keep their own index.
    EXPECT_EQ(e.Ti, 3u) << "kind " << r.kind;
  }
}

TEST_F(Cursor, ContentsOfContainers) {
  const u32 a = TxVx_Make(5, kGrouped);
  // The reverse direction, from container to contents: 0x40C leads to (4 - 2) | 12 = 14, and a
  // plain kind leads to the next one, as 5 to 6. The result starts at index 0 even for container
  // 2.
  const struct {
    ToVy q;
    u32 kind, type;
  } rows[] = {
      {{0, a, {440, 5}}, 6, 441},          {{2, a, {441, 6}}, 7, kGroupedItemType},
      {{0, a, {442, 0x304}}, 5, 440},      {{0, a, {442, 0x404}}, 6, 441},
      {{0, a, {442, 0x504}}, 7, kGroupedItemType},
      {{0, a, {488, 0x30C}}, 13, 486},     {{0, a, {488, 0x40C}}, 14, 483},  {{0, a, {488, 0x50C}}, 15, 167},
      {{0, a, {492, 0x310}}, 17, 489},     {{0, a, {492, 0x410}}, 18, 490},  {{0, a, {492, 0x510}}, 19, 491},
      {{0, a, {508, 0x314}}, 21, 506},     {{0, a, {508, 0x414}}, 22, 198},  {{0, a, {508, 0x514}}, 23, 505},
      {{0, a, {515, 0x318}}, 25, 512},     {{0, a, {515, 0x418}}, 26, 513},
      {{0, a, {489, 17}}, 18, 490},        {{0, a, {490, 18}}, 19, 491},     {{0, a, {506, 21}}, 22, 198},
      {{0, a, {512, 25}}, 26, 513},        {{0, a, {486, 13}}, 14, 483},
  };
  for (auto& r : rows) {
    ToVy o{};
    Hrx0_Ta__Do_ToVy__TiFy(&Brain, &r.q, &o);
    EXPECT_EQ(o.Ti, 0u) << std::hex << r.q.Brz_NoVy.KiTo_q;
    EXPECT_EQ(o.TxVx, a) << std::hex << r.q.Brz_NoVy.KiTo_q;
    EXPECT_EQ(o.Brz_NoVy.KiTo_q, r.kind) << std::hex << r.q.Brz_NoVy.KiTo_q;
    EXPECT_EQ(o.Brz_NoVy.TiNy_wJy, r.type) << std::hex << r.q.Brz_NoVy.KiTo_q;
  }
  // Kind 7 has no contents here. The output starts filled with ones, so the zeros show that the
  // call clears it.
  ToVy none{1, a, {0, 7}}, o{1, 1, {1, 1}};
  Hrx0_Ta__Do_ToVy__TiFy(&Brain, &none, &o);
  EXPECT_EQ(o.TxVx, 0u);
  EXPECT_EQ(o.Brz_NoVy.KiTo_q, 0u);
}

// An item's cursor: the container is a group not yet known, the group
// search finds the one whose range holds the item.
TEST_F(Cursor, ItemCursorFindsItsGroup) {
  Collection(5, kGrouped)->JxKz_KuTi.Ta.Strategy = 1;
  // The indexes include both ends of the first two groups: 0 to 3 belong to group 0 and 4 to 6 to
  // group 1, while 9 falls in group 2.
  for (u32 item : {0u, 3u, 4u, 6u, 9u}) {
    ToVy q{}, e{item, TxVx_Make(5, kGrouped), {kGroupedItemType, 7}};
    Hrx0_Ta__Ti_ToVy__DoFy__Ya(&Brain, &q, &e);
    EXPECT_EQ(q.Ti, kNone);
    EXPECT_EQ(q.TxVx, TxVx_Make(5, kGrouped));
    EXPECT_EQ(q.Brz_NoVy.KiTo_q, 6u);
    EXPECT_EQ(q.Brz_NoVy.TiNy_wJy, JXRE_TYPE);
    // Needs q as the previous call left it; the search replaces the unknown index with the group's
    // number.
    Hrx0_Ta__Ti_ToVy__DoFy__Yi(&Brain, &q, &e);
    EXPECT_EQ(q.Ti, item < 4 ? 0u : item < 7 ? 1u : 2u) << "item " << item;
    EXPECT_TRUE(GatesEmpty());
  }
  const u16 s = CursorOver(ToVy{5, TxVx_Make(5, kGrouped), {kGroupedItemType, 7}}, HRX0_TA_COL_ELEMENT_CURSOR);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(CursorAt(s)->Container.Ti, 1u);
  EXPECT_EQ(CursorAt(s)->Current, 5u);
  // The count covers the item's group, items 4 to 6, not the whole collection.
  EXPECT_EQ(Count(s), 3u);
}

TEST_F(Cursor, ATypedReferenceValueNamesTheContainer) {
  MakeBlock(10, 0, 0, 0, 8, 16);
  const ToVy r{0, TxVx_Make(5, 10), {JXKO_ITEM_TYPE, 0x504}};
  // Here the reference is the data of a typed value, not the slot's own reference; the operation
  // must accept this form too.
  const u16 v = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, HRX0_TA_REFERENCE_TYPE, &r);
  Run(HRX0_TA_COL_CONTENTS_CURSOR, v);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(CursorAt(Frames[1].CurrentSlot)->ElementBlock.TxVx, TxVx_Make(5, 10));
}

class CursorDeath : public CursorStore {
 protected:
  // Fills in the two references by hand, so that the builder meets combinations it must reject.
  // Output is redirected first because a death test matches only standard error.
  void BuildOn(const ToVy& element, const ToVy& container) {
    OutputToStderr();
    Hrx0_Ta__Cursor c{};
    c.ElementBlock = element;
    c.Container = container;
    Hrx0_Ta__JiSx__VzChy_y(&Brain, &c);
  }
  void OpenWithoutMemory() {
    OutputToStderr();
    MakeBlock(10, 9, kLinks16 | kListed, 9, 8, 16);
    // The cursor is built while the block still has its memory; taking the memory away only
    // afterwards puts the failure in the open.
    const u16 s = CursorOverItems(10);
    Items(10)->Most = 3;
    Items(10)->BackingLocation = 64;  // a load that cannot read
    Items(10)->Data = nullptr;
    Hrx0_Ta__YxTo__Ya_y(&Brain, CursorAt(s), 0);
  }
};

TEST_F(CursorDeath, FatalReports) {
  // The threadsafe style runs each child by starting the test program anew instead of continuing
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OutputToStderr(); CursorOverItems(kGrouped), testing::ExitedWithCode(255), "Error in using a BLOCK");
  // The pattern lets no digit stand between the name and 147, so 147 must be the first number
  // after it. The next case expects 155, which tells the two rejections apart.
  EXPECT_EXIT(BuildOn({0, TxVx_Make(5, 0), {0, 1}}, {0, TxVx_Make(5, 1), {442, 0x504}}),
              testing::ExitedWithCode(255), "Hrx0_Ta08__ToVy[^0-9]*147");
  EXPECT_EXIT(BuildOn({0, TxVx_Make(5, kTypeIndex), {331, 4 * 7 + 1}}, {1, TxVx_Make(5, kFields), {441, 6}}),
              testing::ExitedWithCode(255), "Hrx0_Ta08__ToVy[^0-9]*155");
  // The number is the id of collection 10 in package 5: 5 * 4194304 + 10 = 20971530.
  EXPECT_EXIT(OpenWithoutMemory(), testing::ExitedWithCode(255), "Ta Open Failed:  TxVx = 20971530");
}

}  // namespace
}  // namespace orvanta_test
