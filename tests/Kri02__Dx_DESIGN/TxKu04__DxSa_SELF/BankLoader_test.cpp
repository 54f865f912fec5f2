/*
 * Loads one small constant bank into a new container and checks what the loader leaves there. The
 * fixture's Load creates the container, runs the loader on it and hands back the index through
 * which the tests read groups, items and nodes. The tests compare the groups and items with the
 * rows, then the tree links between rows, then the container's add operation during and after the
 * load.
 */
#include <gtest/gtest.h>

#include "BankNotation.h"
#include "ModelBankStore.h"

namespace orvanta_test {
namespace {

using namespace suka;

// Breaks with empty groups between them, a range, two children of row 0 in
// row order, a connector, a connector onto one row, an owned row.
constexpr Row kSmall[] = {
    Break,                                            // group 0: empty
    Open(R(97, 5, 10)),                               // row 0
    suka::Run(97, 6, 8, 11, 'D'),                       // rows 1-3
    Parent(R(98, 1, 12), 0), Parent(R(98, 2, 12), 0), // rows 4, 5
    Break, Break,                                     // groups 2 and 3: empty
    Open(Link(R(105, 1, 15, 'H'), 1, 2)),             // row 6, group 4
    Link(R(105, 2, 15), 3, 3),                        // row 7
    Owner(Mark(R(103, 0, 353), 4), 6),                // row 8
};
static_assert(Checked(kSmall));
constexpr Hri_SuKa__Bank kSmallBank = Counted(kSmall);

class BankLoader : public ModelBankStore {
 protected:
  // The expectations here do not stop the test, so a failed creation still goes on to the loader.
  // The result is the index of the id, the form that Ref, Items, Groups and Node are given.
  u32 Load(const Hri_SuKa__Bank& bank) {
    const u32 id = KriChe__Jx_Chz__TiHo__Jx_Cap(&Brain, "Bank", "A bank", "A bank^HxHo", 238, 88, 0, nullptr,
                                                &KRI_TADX_TOOL_BANK_CONTAINER_GROUPS, &KRI_TADX_BANK_ITEMS);
    EXPECT_NE(id, 0u);
    Hri_SuKa__Bank__TaBrz(&Brain, kStudyBase, id, &bank);
    EXPECT_EQ(Brain.Status, 0) << All();
    return TxVx_Index(id);
  }
  const Hri_SuKa__BankItem& Bank(u32 index, u32 k) { return *(const Hri_SuKa__BankItem*)Item(index, k); }
};

TEST_F(BankLoader, GroupsOpenOnBreaksAndRowsBecomeItemsInOrder) {
  const u32 b = Load(kSmallBank);
  ASSERT_EQ(Items(b).Fo, 9u);
  ASSERT_EQ(Groups(b).Fo, 5u);
  // A Break and an Open each start a group, so three and two make five. Group 1 holds the opened
  // row, the run of three and two children (6); group 4 holds rows 6 to 8.
  const u32 counts[5] = {0, 6, 0, 0, 3};
  for (u32 g = 0; g < 5; ++g)
    EXPECT_EQ(((const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Groups(b), g))->ItemCount, counts[g]) << "group " << g;
  struct Want {
    u32 Collection, Element, B, Flags;
    u16 Mark;
    u32 Owner;
  };
  // The run over elements 6 to 8 gives three items sharing B 11. ~0u stands for no owner; only the
  // last row names one, row 6.
  const Want want[9] = {
      {97, 5, 10, 0x25004000, 1, ~0u},  {97, 6, 11, 0x2D004000, 1, ~0u}, {97, 7, 11, 0x2D004000, 1, ~0u},
      {97, 8, 11, 0x2D004000, 1, ~0u},  {98, 1, 12, 0x25004000, 1, ~0u}, {98, 2, 12, 0x25004000, 1, ~0u},
      {105, 1, 15, 0x27000000, 255, ~0u}, {105, 2, 15, 0x25004000, 1, ~0u}, {103, 0, 353, 0x25004000, 4, 6},
  };
  for (u32 k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const Hri_SuKa__BankItem& i = Bank(b, k);
    EXPECT_EQ(i.Thing, Ref(want[k].Collection, want[k].Element));
    EXPECT_EQ(i.Model, Ref(79, want[k].B));
    EXPECT_EQ(i.Limit, 0x7FFFu);
    EXPECT_EQ(i.Flags, want[k].Flags);
    EXPECT_EQ(i.Mark, want[k].Mark);
    EXPECT_EQ(i.Owners[0], want[k].Owner);
    // The AND is all ones only if each of the three unused owner slots is.
    EXPECT_EQ(i.Owners[1] & i.Owners[2] & i.Owners[3], 0xFFFFFFFFu);
    EXPECT_EQ(i.Zero16 | i.Zero84, 0u);
    for (u8 z : i.Zero24) EXPECT_EQ(z, 0);
    for (u8 z : i.Zero62) EXPECT_EQ(z, 0);
  }
}

TEST_F(BankLoader, ChildrenFollowRowOrderAndConnectorsLeaveTheirEndsAlone) {
  const u32 b = Load(kSmallBank);
  u64 v = 0;
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(b, 0), 1, &v);
  EXPECT_EQ(v, Ref(b, 4)) << "first child";
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(b, 4), 4, &v);
  EXPECT_EQ(v, Ref(b, 5)) << "the next sibling is the next row";
  Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(b, 0), 3, &v);
  EXPECT_EQ(v, Ref(b, 5)) << "last child";
  for (u32 k : {4u, 5u}) {
    Hrx0_Ta__TiGwe__ParentRef(&Brain, Ref(b, k), &v);
    EXPECT_EQ(v, Ref(b, 0));
    EXPECT_EQ(v, Node(b, k).MiFz) << "the parent reference reads as it is stored";
  }
  const TiGwe connector = Node(b, 6);
  EXPECT_EQ(connector.MiFz, 0u);
  EXPECT_EQ(connector.MeFz, 0u);
  EXPECT_EQ(connector.HeFa, Ref(b, 2)) << "to";
  EXPECT_EQ(connector.HeFi, Ref(b, 1)) << "from";
  // Rows 1 and 2 are the connector's ends, yet only the connector stores the link. Row 7 connects
  // row 3 to itself and keeps no ends, and row 8's owner is in its item, not in its node.
  for (u32 k : {1u, 2u, 3u, 7u, 8u}) {
    const TiGwe n = Node(b, k);
    EXPECT_EQ(n.MiFz | n.MeFz | n.HeFa | n.HeFi, 0u) << "row " << k << " untouched";
  }
}

TEST_F(BankLoader, TheAddOperationIsHeldOffWhileTheBankLoads) {
  static u32 calls;
  // The count is static because a lambda without captures is needed for the handler, so it must be
  // reset for a repeated run.
  calls = 0;
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(23, 40, [](HriKx_v*) -> u64 {
    ++calls;
    return 0;
  });
  const u32 b = Load(kSmallBank);
  const u32 during = calls;
  const TaDx& items = Items(b).Ta;
  const u64 after = items.Operation;
  Hri_SuKa__BankItem extra{};
  Hrx2_Tz__Cha__JxKz(&Brain, kStudyBase | b, &extra);
  // Put back before the expectations, so the table is restored whatever they find.
  Hrx5_Ji__VerbTable__Set(23, 40, old);
  EXPECT_EQ(during, 0u) << "{0, 0} during the appends";
  // The high word 0x17 is 23 and the low word 0x28 is 40.
  EXPECT_EQ(after, 0x1700000028ull) << "{40, 23} after";
  EXPECT_EQ(calls, 1u) << "a later add runs (23, 40)";
}

}  // namespace
}  // namespace orvanta_test
