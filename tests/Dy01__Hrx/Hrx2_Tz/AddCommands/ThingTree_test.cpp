// Things through the dispatch (row 54): the add from the selection's bank
// item, and the removal of its tree checked against a model of the tree
// built with the real tree links.
#include <map>
#include <random>
#include <set>

#include "Hri3_Ne.h"
#include "ValueHandlers.h"

using namespace orvanta_test;

namespace {

// Columns of dispatch row 54. Command passes them on unchanged, so the values must match the order
// of that row's handlers.
enum : u32 { kAdd = 0, kInstance = 1, kRemove = 2 };
constexpr u32 kBank = TXKU_STUDY_BASE | 120, kThings = TXKU_STUDY_BASE | 121;
// A bank row is 88 bytes of item followed by a 32-byte link node, 120 in all: row 3 starts at byte
// 360 and its node at 448.
constexpr u32 kItemBytes = 88, kNode = 88, kBankRows = 256;

class ThingTree : public ValueHandlers {
 protected:
  ContainerState* State = nullptr;
  u8* Bank = nullptr;

  void SetUp() override {
    ValueHandlers::SetUp();
    // A fatal assertion in the base SetUp only returns from that function; without this check the
    // rest would build on a half-made fixture.
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Recorder<4, 4>();
    Recorder<4, 5>();
    CreationCells();
    State = (ContainerState*)Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    JxKo__Ti_t* bank = MakeCollection(TXKU_STUDY, TxVx_Index(kBank), JIWX_BANK_ITEM, kNode + 32, kBankRows, 0);
    ASSERT_TRUE(bank && State);
    bank->JxKz_KuTi.NodeOffset = kNode;
    Bank = bank->JxKz_KuTi.Data;
    Rows(kThings, 96, 4);
  }
  // Zeroes all 256 rows, so no link of an earlier round survives into the next forest, and empties
  // the removals the tests count.
  void Clean() {
    memset(Bank, 0, (u64)(kNode + 32) * kBankRows);
    Script.Removed.clear();
    Seen.clear();
  }
  static u64 Node(u32 i) { return Hrx0_Ta__ElementRefMake(kBank, i); }
  // Thing 1 names bank item `item`; the situation selects it.
  void Select(u64 item) {
    // Rows here are 96 bytes, so this is row 1; its last 8 bytes, 88 to 95, hold the item
    // reference.
    u8* thing = Collection(TXKU_STUDY, TxVx_Index(kThings))->JxKz_KuTi.Data + 96;
    memcpy(thing + 88, &item, 8);
    Situation()->ThingRef = Hrx0_Ta__ElementRefMake(kThings, 1);
  }
  void Command(u32 column) {
    B->TopicFrame->CurrentSlot = 0;
    Run(54, column);
  }
};

TEST_F(ThingTree, WithoutASelectionNothingHappens) {
  for (u32 column : {kAdd, kInstance, kRemove}) {
    Situation()->ThingRef = 0;
    Command(column);
    // The second empty case: a thing is selected, but the item reference in it is zero.
    Select(0);
    Command(column);
    EXPECT_EQ(B->Status, 0) << column;
  }
  EXPECT_TRUE(Script.Operands.empty());
  EXPECT_TRUE(Seen.empty());
}

TEST_F(ThingTree, AddingTwiceKeepsTheSecondThing) {
  Select(Node(7));
  Script.Last = ToVy{20, kBank, {JIWX_BANK_ITEM, 7}};
  for (u32 made : {21u, 22u}) {
    Script.Made = ToVy{made, kBank, {JIWX_BANK_ITEM, 7}};
    Command(kAdd);
    EXPECT_EQ(B->Status, 0);
  }
  EXPECT_EQ(Situation()->AddedThing.Ti, 22u);
  ASSERT_EQ(Script.Operands.size(), 2u);
  EXPECT_EQ(Script.Operands[0].Ti, 7u);
  EXPECT_EQ(Script.Operands[0].Brz_NoVy.TiNy_wJy, JIWX_BANK_ITEM);
  // The instance alone stops at the cursor: no add.
  Command(kInstance);
  EXPECT_EQ(Script.Adds.size(), 2u);
}

// Random forests: the selected root's subtree is removed node by node,
// children before their parent, each once; no other node is named.
TEST_F(ThingTree, RemovalTakesTheSubtreeChildrenFirst) {
  // The fixed seed gives the same forests on each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(64);
  const int rounds = getenv("ORVANTA_LONG") ? 2000 : 60;
  for (int round = 0; round < rounds; ++round) {
    Clean();
    const u32 n = 1 + random() % 200;
    std::map<u32, u32> parent;
    for (u32 i = 1; i < n; ++i) {
      if (random() % 8 == 0) continue;  // a root of its own
      // A parent's index is below its child's, so the model has no cycle and the climb to the root
      // below ends.
      parent[i] = random() % i;
      Hrx0_Ta__TiGwe__DyTru(B, Node(i), 2, Node(parent[i]));
    }
    const u32 root = random() % n;
    std::set<u32> subtree{root};
    // Climbs from each node until it meets the root or runs out of parents. With 5 under 2, 2
    // under 0 and root 2, node 5 joins the subtree and node 0 stays out.
    for (u32 i = 0; i < n; ++i)
      for (u32 p = i; parent.count(p);) {
        p = parent[p];
        if (p == root) subtree.insert(i);
        if (p == root) break;
      }
    State->Current = 0;
    // Nonzero marks, so the zeros expected after the command can only come from it; Focus gets one
    // that must survive.
    State->Pending = State->DragTarget = 0x1234;
    memset(State->DragPlan, 0x5A, sizeof State->DragPlan);
    State->Focus = 0x99;
    Situation()->AddedThing = ToVy{5, kBank, {JIWX_BANK_ITEM, 7}};
    Select(Node(root));
    B->Status = 0;
    Command(kRemove);
    ASSERT_EQ(B->Status, 0) << round;
    std::map<u32, u32> at;
    for (u32 k = 0; k < Script.Removed.size(); ++k) {
      const ToVy& r = Script.Removed[k];
      ASSERT_EQ(r.TxVx, kBank);
      ASSERT_EQ(r.Brz_NoVy.TiNy_wJy, JIWX_BANK_ITEM);
      ASSERT_TRUE(at.emplace(r.Ti, k).second) << "removed twice: " << r.Ti << " round " << round;
    }
    std::set<u32> removed;
    for (const auto& [i, k] : at) removed.insert(i);
    ASSERT_EQ(removed, subtree) << "round " << round;
    // The root is skipped because its own parent, if it has one, is not removed. For the others
    // both keys are in the map, as the sets were just found equal.
    for (const auto& [child, p] : parent)
      if (child != root && subtree.count(child)) ASSERT_LT(at[child], at[p]) << child << " after " << p;
    EXPECT_EQ(Situation()->AddedThing.Ti, 0u);
    EXPECT_EQ(State->Pending, 0u);
    EXPECT_EQ(State->DragTarget, 0u);
    EXPECT_EQ(State->DragPlan[0] | State->DragPlan[95], 0);
    EXPECT_EQ(State->Focus, 0x99u);
    // One (4,5) per removed node, inside one bracket.
    u32 brackets = 0, steps = 0;
    for (const auto& c : Chained()) brackets += c == std::make_pair(4u, 4u), steps += c == std::make_pair(4u, 5u);
    EXPECT_EQ(brackets, 1u);
    EXPECT_EQ(steps, subtree.size());
  }
}

TEST_F(ThingTree, ALinkCycleEndsTheRemoval) {
  Clean();
  for (u32 i = 1; i < 4; ++i) Hrx0_Ta__TiGwe__DyTru(B, Node(i), 2, Node(i - 1));
  // Node 3's first child is node 1 again: no tree any more.
  const u64 back = Node(1);
  // Overwrites the link directly in row 3, at byte 448 plus the field's offset, leaving nodes 1, 2
  // and 3 in a ring.
  memcpy(Bank + (u64)(kNode + 32) * 3 + kNode + offsetof(TiGwe, MeFz), &back, 8);
  Select(Node(0));
  Command(kRemove);
  std::set<u32> once;
  // No exact count is asked for: the removal must end and name none of the four nodes twice.
  for (const ToVy& r : Script.Removed) EXPECT_TRUE(once.insert(r.Ti).second) << r.Ti;
  EXPECT_LE(Script.Removed.size(), 4u);
}

TEST_F(ThingTree, ALeafRootIsRemovedInOneStep) {
  Clean();
  Select(Node(9));
  ClearLog();
  Command(kRemove);
  ASSERT_EQ(Script.Removed.size(), 1u);
  EXPECT_EQ(Script.Removed[0].Ti, 9u);
  EXPECT_EQ(FindLog("TiChi__TiFz 9", 208).size(), 1u) << All();
  EXPECT_EQ(FindLog("SuKa__Chi: Ta__Fx ( Root Remove! )", 208).size(), 1u) << All();
}

}  // namespace
