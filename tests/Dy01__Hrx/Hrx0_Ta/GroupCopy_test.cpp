/*
 * Copying one group into another of the same block must add the source's items in key order, keep
 * both groups' own items, and fail when the source slot holds no cursor.
 */
#include <vector>

#include "CursorStore.h"

namespace orvanta_test {
namespace {

constexpr u32 kGroupTree = 17;

class GroupCopy : public CursorStore {
 protected:
  // Three empty groups of one tree-ordered block.
  void SetUp() override {
    CursorStore::SetUp();
    MakeBlock(kGroupTree, 8, kLinks16 | kListed | kGroupedBit, 9, 8, 32, 3);
  }
  // The group's keys in order, walked with first and next.
  std::vector<u32> Keys(u16 cursor) {
    std::vector<u32> keys;
    Run(HRX0_TA_COL_FIRST, cursor);
    const u16 item = CursorAt(cursor)->ElementSlot;
    // Type 0 in the item slot ends the walk; the cap of 64 keys keeps a ring that never ends from
    // hanging the test.
    while (TypeAt(item) != 0 && keys.size() < 64) {
      u32 k;
      memcpy(&k, At(item).Data, 4);
      keys.push_back(k);
      Run(HRX0_TA_COL_NEXT, cursor);
    }
    return keys;
  }
  void Copy(u16 into, u16 from) {
    // The target cursor's ElementSlot names the source cursor's slot, so it must be set before the
    // run.
    CursorAt(into)->ElementSlot = from;
    Run(HRX0_TA_COL_COPY_GROUP, into);
  }
};

TEST_F(GroupCopy, EveryItemOfTheSourceJoinsTheTarget) {
  const u16 g0 = CursorOverGroup(kGroupTree, 0), g2 = CursorOverGroup(kGroupTree, 2);
  for (u32 k : {5u, 1u, 9u}) Add(g0, k);
  Add(g2, 7u);
  Copy(g2, g0);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_EQ(Keys(g2), (std::vector<u32>{1, 5, 7, 9}));
  EXPECT_EQ(Keys(g0), (std::vector<u32>{1, 5, 9}));
  // 3 source items + 3 copies + the target's own 7 = 7 used items in the block.
  EXPECT_EQ(Items(kGroupTree)->Fo, 7u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(GroupCopy, AnEmptySourceChangesNothing) {
  const u16 g1 = CursorOverGroup(kGroupTree, 1), g2 = CursorOverGroup(kGroupTree, 2);
  Add(g2, 3u);
  Copy(g2, g1);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Keys(g2), (std::vector<u32>{3}));
}

TEST_F(GroupCopy, ASourceThatIsNoCursorIsTheErrorPath) {
  const u16 g2 = CursorOverGroup(kGroupTree, 2);
  Copy(g2, PushKey(4u));
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Items(kGroupTree)->Fo, 0u);
}

}  // namespace
}  // namespace orvanta_test
