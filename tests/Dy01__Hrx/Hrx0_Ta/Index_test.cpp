/*
 * Checks trees, slots and lists on small cases with exact expected links, counts and states, and
 * compares longer runs with std::list and with a sorted array of texts. A tree element gets a
 * slot, then its key, then its place; the tree removal detaches it and the list removal puts its
 * slot on the released chain. A list element is released by the list removal alone. Equal keys
 * stand in index order, which the fixed tree, the ascending walk and the text sort rely on. The
 * damage cases change links or keys by hand and expect an answer of 0 or null.
 */
#include <algorithm>
#include <list>
#include <random>

#include <locale.h>

#include "Hre7_Me.h"
#include "IndexSupport.h"
#include "LogRecorder.h"

namespace orvanta_test {
namespace {

class Index : public RecordingEnv {};

// Inserts elements with the given keys (element i gets keys[i]) into a 16-bit
// block tree.
void Fill(IndexBlock<TuKz__16_t>& b, const std::vector<u32>& keys) {
  for (u32 key : keys) {
    TuKz__16_t* e = Hrx0_Ta__TuKz__KuTi16_p(&b.Cursor, &b.Block);
    ASSERT_NE(e, nullptr);
    b.Key(e->Self) = key;
    ASSERT_EQ(Hrx0_Ta__Tree__Cha16_y(&b.Cursor, &b.Block, e), 1u);
  }
}

// In State, 0 means linked and black, 1 linked and red.
struct Node {
  u32 Index, Left, Right, State;
};
void ExpectNodes(IndexBlock<TuKz__16_t>& b, const std::vector<Node>& nodes, const char* what) {
  for (const Node& n : nodes) {
    TuKz__16_t* l = b.Link(n.Index);
    EXPECT_EQ(l->Left, n.Left) << what << " element " << n.Index;
    EXPECT_EQ(l->Right, n.Right) << what << " element " << n.Index;
    EXPECT_EQ(l->State, n.State) << what << " element " << n.Index;
  }
}

TEST_F(Index, GoldenSevenElements) {
  const u32 N = 0xFFFF;
  // Seven equal keys are ordered by index, so they must build the same tree as the keys 0 to 6,
  // where key and index agree.
  for (bool equal : {false, true}) {
    IndexBlock<TuKz__16_t> b(16);
    Fill(b, equal ? std::vector<u32>(7, 4) : std::vector<u32>{0, 1, 2, 3, 4, 5, 6});
    const char* what = equal ? "equal keys" : "keys 0-6";
    EXPECT_EQ(b.Block.IndexHead, 3u) << what;
    EXPECT_EQ(b.Block.Fo, 7u) << what;
    ExpectNodes(b, {{3, 1, 5, 0}, {1, 0, 2, 0}, {5, 4, 6, 0}, {0, N, N, 0}, {2, N, N, 0}, {4, N, N, 0}, {6, N, N, 0}},
                what);
    ASSERT_EQ(Hrx0_Ta__Tree__Chi16_y(&b.Cursor, &b.Block, b.Link(3)), 1u);
    EXPECT_EQ(b.Block.IndexHead, 4u) << what;
    EXPECT_EQ(b.Block.Fo, 6u) << what;
    // Element 4, the successor of 3, takes its place, and 1 and 5 are now red. The path 4, 1, 0
    // has the blacks 4 and 0, the path 4, 6, 5 has 4 and 6, so both still count two.
    ExpectNodes(b, {{4, 1, 6, 0}, {1, 0, 2, 1}, {6, 5, N, 0}, {5, N, N, 1}}, what);
    EXPECT_EQ(b.Link(3)->State, TUKZ_DETACHED) << what;
  }
}

TEST_F(Index, AscendingThousandStaysBalancedAndWalksInOrder) {
  IndexBlock<TuKz__16_t> b(1100);
  for (u32 k = 1; k <= 1000; k++) {
    // Step 10 inserts key 9 a second time, as element 9 beside element 8.
    Fill(b, {k % 10 == 0 ? k - 1 : k});  // some equal neighbours
    std::vector<std::pair<u32, u32>> order;
    ASSERT_EQ(CheckTree(b, b.Block.IndexHead, &order), "") << "after " << k;
  }
  // Element 0 holds key 1, the smallest, so the walk starts there. The pairs carry the index, so
  // is_sorted also demands index order among equal keys.
  std::vector<std::pair<u32, u32>> walk;
  TuKz__16_t* x = b.Link(0);
  for (; x; x = Hrx0_Ta__Tree__Nx16_p(&b.Cursor, &b.Block, x)) walk.push_back({b.KeyOf(x), x->Self});
  ASSERT_EQ(walk.size(), 1000u);
  EXPECT_TRUE(std::is_sorted(walk.begin(), walk.end()));
}

TEST_F(Index, RemovalEdges) {
  IndexBlock<TuKz__16_t> b(8);
  Fill(b, {5});
  ASSERT_EQ(Hrx0_Ta__Tree__Chi16_y(&b.Cursor, &b.Block, b.Link(0)), 1u);
  EXPECT_GE(b.Block.IndexHead, b.Block.Most);
  EXPECT_EQ(b.Block.Fo, 0u);
  // A red leaf: 2 -> left 1 red.
  IndexBlock<TuKz__16_t> r(8);
  // Element 0 holds 2, and element 1 with key 1 hangs red on its left. Taking out a red leaf
  // shortens no black path, so the root loses its left link and keeps its colour.
  Fill(r, {2, 1});
  ASSERT_EQ(r.Link(1)->State, TUKZ_RED);
  ASSERT_EQ(Hrx0_Ta__Tree__Chi16_y(&r.Cursor, &r.Block, r.Link(1)), 1u);
  EXPECT_EQ(r.Block.IndexHead, 0u);
  EXPECT_EQ(r.Link(0)->Left, 0xFFFF);
  EXPECT_EQ(r.Link(0)->State, TUKZ_LINKED);
  // Removing what is not linked changes nothing.
  EXPECT_EQ(Hrx0_Ta__Tree__Chi16_y(&r.Cursor, &r.Block, r.Link(1)), 0u);
  EXPECT_EQ(r.Block.Fo, 1u);
}

TEST_F(Index, ReleasedSlotIsReusedFirst) {
  IndexBlock<TuKz__16_t> b(16);
  Fill(b, {0, 1, 2, 3, 4, 5, 6, 7});
  // Two calls are needed: the tree removal only detaches element 5, and the list removal then
  // makes its slot available. The next request gets slot 5 instead of a fresh slot 8, so Most
  // stays 8 and the chain is empty again.
  ASSERT_EQ(Hrx0_Ta__Tree__Chi16_y(&b.Cursor, &b.Block, b.Link(5)), 1u);
  ASSERT_EQ(Hrx0_Ta__List__Chi16_y(&b.Cursor, &b.Block, b.Link(5)), 1u);
  EXPECT_EQ(b.Block.TiHo, 5u);
  TuKz__16_t* e = Hrx0_Ta__TuKz__KuTi16_p(&b.Cursor, &b.Block);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Self, 5u);
  EXPECT_EQ(b.Block.Most, 8u);
  EXPECT_GE(b.Block.TiHo, b.Block.Most);
}

TEST_F(Index, SlotsRefuseWhenFull) {
  IndexBlock<TuKz__32_t> b(2);
  EXPECT_NE(Hrx0_Ta__TuKz__KuTi32_p(&b.Cursor, &b.Block), nullptr);
  EXPECT_NE(Hrx0_Ta__TuKz__KuTi32_p(&b.Cursor, &b.Block), nullptr);
  EXPECT_EQ(Hrx0_Ta__TuKz__KuTi32_p(&b.Cursor, &b.Block), nullptr);
  // 16-bit orders never hand out 0xFFFF, their none.
  IndexBlock<TuKz__16_t> w(1);
  // The limits are raised far past the block's one real element, so the call must refuse on the
  // numbers alone, before it touches memory. With Most at 0xFFFF, the next fresh index would be
  // the none value itself.
  w.Block.HrxKuHi = 0x10000;
  w.Block.Most = 0xFFFF;
  EXPECT_EQ(Hrx0_Ta__TuKz__KuTi16_p(&w.Cursor, &w.Block), nullptr);
  JxRe__Ti_t g{};
  w.Block.Fo = 0xFFFF;  // a grouped order's fresh slot is its used count
  EXPECT_EQ(Hrx0_Ta__TuKz__TaKu_p(&w.Cursor, &g), nullptr);
  EXPECT_EQ(g.FirstItem, 0xFFFFFFFFu);  // an empty group's start is none before anything else
}

TEST_F(Index, GroupArraySlots) {
  IndexBlock<TuKz__16_t> b(32);
  // The block counts seven elements as used, so the empty group starts at slot 7 and takes 7, 8
  // and 9. Slot 10 then goes to h, which leaves g no room to grow.
  b.Block.Fo = b.Block.Most = 7;
  JxRe__Ti_t g{};
  for (u32 i = 0; i < 3; i++) {
    u8* p = (u8*)Hrx0_Ta__GwxVe__TaKu_p(&b.Cursor, &g);
    ASSERT_EQ(p, b.Memory.data() + (7 + i) * 32);
  }
  EXPECT_EQ(g.FirstItem, 7u);
  EXPECT_EQ(g.ItemCount, 3u);
  EXPECT_EQ(b.Block.Fo, 10u);
  // A group that no longer ends at the block's end may not grow into the
  // next group's range; inside its reserved room it may.
  JxRe__Ti_t h{};
  ASSERT_NE(Hrx0_Ta__GwxVe__TaKu_p(&b.Cursor, &h), nullptr);
  EXPECT_EQ(Hrx0_Ta__GwxVe__TaKu_p(&b.Cursor, &g), nullptr);
  EXPECT_EQ(b.Block.Fo, 11u);
  // Start 2, one used, room for four: the next slot is 2 + 1 = 3, and Fo stays at 11 because the
  // slot lies in room already set aside. With four of four used, as in full below, the call
  // refuses.
  JxRe__Ti_t roomy{2, 1, 4, 0};
  EXPECT_EQ(Hrx0_Ta__GwxVe__TaKu_p(&b.Cursor, &roomy), b.Memory.data() + 3 * 32);
  EXPECT_EQ(roomy.ItemCount, 2u);
  JxRe__Ti_t full{2, 4, 4, 0};
  EXPECT_EQ(Hrx0_Ta__GwxVe__TaKu_p(&b.Cursor, &full), nullptr);
  // Strategy 0: the next slot at Fo.
  EXPECT_EQ(Hrx0_Ta__GwxVe__KuTi_wu(&b.Cursor, &b.Block), 11u);
  b.Block.Most = b.Block.HrxKuHi;
  EXPECT_EQ(Hrx0_Ta__GwxVe__KuTi_wu(&b.Cursor, &b.Block), 0xFFFFFFFFu);
}

// Lists against std::list, for the three list kinds.
template <typename L>
struct ListOps;
template <>
struct ListOps<TuKz__16_t> {
  static TuKz__16_t* Slot(IndexBlock<TuKz__16_t>& b, JxRe__Ti_t* g) {
    return g ? Hrx0_Ta__TuKz__TaKu_p(&b.Cursor, g) : Hrx0_Ta__TuKz__KuTi16_p(&b.Cursor, &b.Block);
  }
  static u32 In(IndexBlock<TuKz__16_t>& b, JxRe__Ti_t* g, TuKz__16_t* e) {
    return g ? Hrx0_Ta__List__ChaG16_y(&b.Cursor, g, e) : Hrx0_Ta__List__Cha16_y(&b.Cursor, &b.Block, e);
  }
  static u32 Out(IndexBlock<TuKz__16_t>& b, JxRe__Ti_t* g, TuKz__16_t* e) {
    return g ? Hrx0_Ta__List__ChiG16_y(&b.Cursor, g, e) : Hrx0_Ta__List__Chi16_y(&b.Cursor, &b.Block, e);
  }
};
// The 32-bit calls work on the block-wide list and ignore the group, so RunList must be called
// with grouped false for this width.
template <>
struct ListOps<TuKz__32_t> {
  static TuKz__32_t* Slot(IndexBlock<TuKz__32_t>& b, JxRe__Ti_t*) {
    return Hrx0_Ta__TuKz__KuTi32_p(&b.Cursor, &b.Block);
  }
  static u32 In(IndexBlock<TuKz__32_t>& b, JxRe__Ti_t*, TuKz__32_t* e) {
    return Hrx0_Ta__List__Cha32_y(&b.Cursor, &b.Block, e);
  }
  static u32 Out(IndexBlock<TuKz__32_t>& b, JxRe__Ti_t*, TuKz__32_t* e) {
    return Hrx0_Ta__List__Chi32_y(&b.Cursor, &b.Block, e);
  }
};

// Mirrors random inserts and removals in a std::list of element indexes. start and count refer to
// the group's fields or to the block's, so the rest of the body need not know which list it
// drives.
template <typename L>
void RunList(bool grouped, u32 seed) {
  typedef ListOps<L> Ops;
  constexpr u32 kNone = IndexBlock<L>::kNone;
  IndexBlock<L> b(600);
  JxRe__Ti_t group{};
  JxRe__Ti_t* g = grouped ? &group : nullptr;
  u32& start = grouped ? group.FirstItem : b.Block.IndexHead;
  u32& count = grouped ? group.ItemCount : b.Block.Fo;
  std::list<u32> model;
  std::mt19937 rng(seed);
  auto check = [&](u32 step) {
    std::vector<u32> want(model.begin(), model.end()), forward, backward;
    if (start < b.Block.Most) {
      // The head's Left names the tail, except in a list of one, where it is none and the head is
      // also the tail.
      u32 tail = b.Link(start)->Left == kNone ? start : b.Link(start)->Left;
      // Both walks stop once they are one past the expected length, so a cycle ends as a mismatch
      // instead of running on.
      for (u32 i = start; i != kNone && forward.size() <= want.size(); i = b.Link(i)->Right) forward.push_back(i);
      for (u32 i = tail; forward.size() && backward.size() <= want.size(); i = b.Link(i)->Left) {
        backward.push_back(i);
        // The head's Left leads round to the tail again, so the backward walk has to stop at the
        // head itself.
        if (i == start) break;
      }
      std::reverse(backward.begin(), backward.end());
      if (want.size() == 1) ASSERT_EQ(b.Link(start)->Left, kNone) << "step " << step;
    }
    ASSERT_EQ(forward, want) << "step " << step;
    ASSERT_EQ(backward, want) << "step " << step;
    ASSERT_EQ(count, want.size()) << "step " << step;
    ASSERT_EQ(CheckChain(b), "") << "step " << step;
  };
  for (u32 step = 0; step < 20000; step++) {
    // Below 300 elements, 55 of 100 steps insert, and from there on 40, so the list hovers around
    // 300 of its 600 slots.
    if (rng() % 100 < (model.size() < 300 ? 55u : 40u) || model.empty()) {
      L* e = Ops::Slot(b, g);
      ASSERT_NE(e, nullptr) << "step " << step;
      // After a random element, or with none / a released one: at the tail.
      auto at = model.begin();
      std::advance(at, model.empty() ? 0 : rng() % model.size());
      u32 choice = rng() % 4;
      // Current is the element to insert after. With 4, 7, 9 in the list, a new element 2 and
      // Current 7, the list becomes 4, 7, 2, 9; with Current none or released, it becomes 4, 7, 9,
      // 2.
      b.Cursor.Current = choice == 0 ? kNone : choice == 1 ? b.Block.TiHo : model.empty() ? kNone : *at;
      bool after = choice >= 2 && !model.empty();
      ASSERT_EQ(Ops::In(b, g, e), 1u) << "step " << step;
      if (after) model.insert(std::next(at), e->Self);
      else model.push_back(e->Self);
    } else {
      auto at = model.begin();
      std::advance(at, rng() % model.size());
      // Unlike a tree element, a list element is unlinked and released in one call, and its slot
      // becomes the new head of the released chain.
      ASSERT_EQ(Ops::Out(b, g, b.Link(*at)), 1u) << "step " << step;
      ASSERT_EQ(b.Link(*at)->State, TUKZ_RELEASED);
      EXPECT_EQ(b.Block.TiHo, *at);
      model.erase(at);
    }
    if (step % 500 == 0) check(step);
    if (step == 10000) b.Move();
  }
  check(20000);
}

TEST_F(Index, ListsAgainstStdList) {
  RunList<TuKz__16_t>(false, 1);
  RunList<TuKz__16_t>(true, 2);
  RunList<TuKz__32_t>(false, 3);
}

TEST_F(Index, ListEdges) {
  IndexBlock<TuKz__16_t> b(8);
  // Unlinking the only element: start none, count 0, state 4, TiHo names it.
  TuKz__16_t* e = Hrx0_Ta__TuKz__KuTi16_p(&b.Cursor, &b.Block);
  ASSERT_EQ(Hrx0_Ta__List__Cha16_y(&b.Cursor, &b.Block, e), 1u);
  ASSERT_EQ(Hrx0_Ta__List__Chi16_y(&b.Cursor, &b.Block, e), 1u);
  EXPECT_GE(b.Block.IndexHead, b.Block.Most);
  EXPECT_EQ(b.Block.Fo, 0u);
  EXPECT_EQ(e->State, TUKZ_RELEASED);
  EXPECT_EQ(b.Block.TiHo, 0u);
  // Link-in after the tail: the new tail, and the head's left names it.
  IndexBlock<TuKz__16_t> l(8);
  for (u32 i = 0; i < 3; i++) {
    l.Cursor.Current = i == 0 ? 0xFFFF : i - 1;
    ASSERT_EQ(Hrx0_Ta__List__Cha16_y(&l.Cursor, &l.Block, Hrx0_Ta__TuKz__KuTi16_p(&l.Cursor, &l.Block)), 1u);
  }
  EXPECT_EQ(l.Link(0)->Left, 2u);
  EXPECT_EQ(l.Link(2)->Right, 0xFFFF);
  EXPECT_EQ(l.Link(1)->Right, 2u);
  // Emptying a grouped list releases every element.
  IndexBlock<TuKz__16_t> gb(8);
  JxRe__Ti_t g{};
  for (u32 i = 0; i < 5; i++) ASSERT_EQ(Hrx0_Ta__List__ChaG16_y(&gb.Cursor, &g, Hrx0_Ta__TuKz__TaKu_p(&gb.Cursor, &g)), 1u);
  EXPECT_EQ(gb.Block.Fo, 5u);
  // One call empties the group: its elements leave the block's count as well, and Current ends at
  // none rather than on a released element.
  ASSERT_EQ(Hrx0_Ta__List__KoChiG16_y(&gb.Cursor, &g), 1u);
  EXPECT_EQ(g.ItemCount, 0u);
  EXPECT_EQ(gb.Block.Fo, 0u);
  EXPECT_EQ(gb.Cursor.Current, 0xFFFFu);
  EXPECT_EQ(CheckChain(gb), "");
}

// Damaged blocks from a store file: a link past Most or a cycle ends in a
// log line, and nothing outside the block is read (the block's memory ends
// at its capacity, so AddressSanitizer sees any stray read).
TEST_F(Index, DamagedTreeFailsWithLogLine) {
  // Each case breaks one link of the tree from GoldenSevenElements, here with key i + 1 in element
  // i and element 3 at the root.
  enum { kPastMost, kLeftCycle, kSuccessorCycle };
  for (int damage : {kPastMost, kLeftCycle, kSuccessorCycle}) {
    IndexBlock<TuKz__16_t> b(8);
    Fill(b, {1, 2, 3, 4, 5, 6, 7});
    ClearLog();
    u32 fo = b.Block.Fo;
    if (damage == kPastMost) {
      b.Link(6)->Right = 9;
      EXPECT_EQ(Hrx0_Ta__Tree__Chi16_y(&b.Cursor, &b.Block, b.Link(6)), 0u);
      EXPECT_EQ(Hrx0_Ta__Tree__Nx16_p(&b.Cursor, &b.Block, b.Link(6)), nullptr);
    } else if (damage == kLeftCycle) {
      // The leftmost element now points back to the root, so the way down for key 0 runs 3, 1, 0,
      // 3 and never reaches a none.
      b.Link(0)->Left = 3;
      TuKz__16_t* e = Hrx0_Ta__TuKz__KuTi16_p(&b.Cursor, &b.Block);
      ASSERT_NE(e, nullptr);
      b.Key(e->Self) = 0;
      EXPECT_EQ(Hrx0_Ta__Tree__Cha16_y(&b.Cursor, &b.Block, e), 0u);
      EXPECT_EQ(e->State, TUKZ_DETACHED);
    } else {
      // The successor of 3 is found from its right child 5 along left links, which now run 5, 4, 5
      // without end.
      b.Link(4)->Left = 5;
      EXPECT_EQ(Hrx0_Ta__Tree__Nx16_p(&b.Cursor, &b.Block, b.Link(3)), nullptr);
    }
    EXPECT_EQ(b.Block.Fo, fo) << damage;
    EXPECT_FALSE(FindLog("TuKz Tree", 68).empty()) << damage << "\n" << All();
  }
  // A remove whose wind misses its element changes nothing.
  IndexBlock<TuKz__16_t> b(8);
  Fill(b, {1, 2, 3});
  // The root is element 1 with key 2, so a search for key 0 turns left while element 2 still hangs
  // on the right.
  b.Key(2) = 0;  // element 2's key changed behind the tree's back
  // Comparing the whole memory also shows a rotation or a colour change left behind by the failed
  // removal.
  std::vector<u8> before = b.Memory;
  EXPECT_EQ(Hrx0_Ta__Tree__Chi16_y(&b.Cursor, &b.Block, b.Link(2)), 0u);
  EXPECT_EQ(b.Memory, before);
  EXPECT_EQ(b.Block.Fo, 3u);
}

// A tree of text keys walks in the order the compact-text comparisons sort
// the same texts (collation under C.UTF-8).
TEST_F(Index, TextTreeWalksInCollationOrder) {
  const char* saved = setlocale(LC_COLLATE, nullptr);
  // Copied because a later setlocale call may overwrite the returned text.
  std::string restore = saved ? saved : "C";
  ASSERT_NE(setlocale(LC_COLLATE, "C.UTF-8"), nullptr);
  const u32 kKey = 32, kCount = 2000;
  // Keys take 32 bytes here, so the link record sits at offset 32 and the key starts 32 bytes
  // before e.
  IndexBlock<TuKz__32_t> b(kCount, 17, kKey);
  std::mt19937 rng(17);
  static const char* pieces[] = {"a", "B", "é", "z", "ж", "0", " ", "ß", "Z"};
  std::vector<std::vector<u8>> texts;
  for (u32 i = 0; i < kCount; i++) {
    std::string s;
    // Zero to five pieces out of nine, so empty and repeated texts occur among the 2,000.
    for (u32 n = rng() % 6; n; n--) s += pieces[rng() % 9];
    std::vector<u8> key(kKey, 0);
    Hre7_Me__DecoderState state{};
    Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, key.data(), kKey, s.c_str(), (u32)s.size(), &state, &view);
    TuKz__32_t* e = Hrx0_Ta__TuKz__KuTi32_p(&b.Cursor, &b.Block);
    ASSERT_NE(e, nullptr);
    memcpy((u8*)e - kKey, key.data(), kKey);
    ASSERT_EQ(Hrx0_Ta__Tree__Cha32_y(&b.Cursor, &b.Block, e), 1u);
    texts.push_back(key);
  }
  std::vector<u32> want(kCount);
  for (u32 i = 0; i < kCount; i++) want[i] = i;
  std::vector<u8> padded(16384 + kKey);
  // Stable, so equal texts keep their index order, as the tree keeps them.
  std::stable_sort(want.begin(), want.end(), [&](u32 x, u32 y) {
    std::fill(padded.begin(), padded.end(), 0);
    memcpy(padded.data(), texts[y].data(), kKey);
    return Hre7_Me__NuDru__KrzKry__wi(texts[x].data(), padded.data(), kKey) < 0;
  });
  std::vector<u32> got;
  u32 first = b.Block.IndexHead;
  while (b.Link(first)->Left != TUKZ_NONE32) first = b.Link(first)->Left;
  for (TuKz__32_t* x = b.Link(first); x; x = Hrx0_Ta__Tree__Nx32_p(&b.Cursor, &b.Block, x)) got.push_back(x->Self);
  // Put back before the final check, since the locale belongs to the whole process and other tests
  // share it.
  setlocale(LC_COLLATE, restore.c_str());
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace orvanta_test
