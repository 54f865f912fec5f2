#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Hrx0_Ta.h"
#include "Hrx3_Gu.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

// Items of 48 bytes with the tree node at byte 8, in collection 18 of
// package 5 (and a second such collection, 19, for the cross-collection
// cases).
class ElementTrees : public StoreFixture {
 protected:
  static constexpr u32 kPackage = 5;
  static constexpr u32 kNode = 8;
  static constexpr u32 kItems = 500;
  u32 Coll = TxVx_Make(kPackage, 18);
  JxKo__Ti_t* Jx = nullptr;

  void SetUp() override {
    StoreFixture::SetUp();
    Jx = MakeTreeCollection(18);
    ASSERT_NE(MakeTreeCollection(19), nullptr);
  }
  JxKo__Ti_t* MakeTreeCollection(u32 c) {
    JxKo__Ti_t* jx = MakeCollection(kPackage, c, 700, 48, kItems, 0);
    if (!jx) return nullptr;
    jx->JxKz_KuTi.NodeOffset = kNode;
    memset(jx->JxKz_KuTi.Data, 0, 48 * kItems);
    return jx;
  }
  u64 R(u32 i, u32 c = 18) { return Hrx0_Ta__ElementRefMake(TxVx_Make(kPackage, c), i); }
  TiGwe& N(u32 i) { return *(TiGwe*)(Jx->JxKz_KuTi.Data + 48 * i + kNode); }
  u64 Query(u32 i, u32 relation) {
    u64 out = 0x1234;
    Hrx0_Ta__TiGwe__MyTu(&Brain, R(i), relation, &out);
    return out;
  }
  void Append(u32 a, u32 b) { Hrx0_Ta__TiGwe__AppendChild(&Brain, R(a), R(b)); }
  void Link(u32 a, u32 relation, u32 b) { Hrx0_Ta__TiGwe__DyTru(&Brain, R(a), relation, R(b)); }
  void ExpectRing(std::initializer_list<u32> ring) {
    const std::vector<u32> v(ring);
    for (size_t k = 0; k < v.size(); ++k) {
      EXPECT_EQ(N(v[k]).HeFa, R(v[(k + 1) % v.size()])) << "next of " << v[k];
      EXPECT_EQ(N(v[k]).HeFi, R(v[(k + v.size() - 1) % v.size()])) << "previous of " << v[k];
    }
  }
  bool GatesFree() {
    for (auto* g : Brain.GateSlots)
      if (g) return false;
    return Jx->Gate.Guard == 0;
  }
};

const TiGwe kZero{};
constexpr u32 P = 1, A = 2, B = 3, C = 4, D = 5;

TEST_F(ElementTrees, AppendedChildrenAndTheirRelations) {
  Append(B, P);
  EXPECT_EQ(N(B).HeFa, R(B));
  EXPECT_EQ(N(B).HeFi, R(B));
  EXPECT_EQ(N(P).MeFz, R(B));
  Append(C, P);
  Append(D, P);
  ExpectRing({B, C, D});
  EXPECT_EQ(N(P).MeFz, R(B));
  EXPECT_EQ(N(B).HeFi, R(D));
  for (u32 x : {B, C, D}) EXPECT_EQ(N(x).MiFz, R(P));
  const struct {
    u32 element, relation;
    u64 want;
  } rows[] = {
      {B, 0, R(P)}, {P, 1, R(B)}, {B, 3, 0},    {P, 3, R(D)}, {D, 4, 0},    {D, 6, R(B)}, {B, 5, 0},
      {B, 7, R(D)}, {C, 5, R(B)}, {C, 4, R(D)}, {B, 2, 0},    {P, 0, 0},    {B, 8, 0},
  };
  for (auto& r : rows) EXPECT_EQ(Query(r.element, r.relation), r.want) << r.element << " relation " << r.relation;
  // Relation 2 reads the parent's node: P has no ring of its own.
  Append(P, A);
  EXPECT_EQ(Query(B, 2), R(P));
  EXPECT_TRUE(GatesFree());
}

TEST_F(ElementTrees, LinkRelations) {
  Append(B, P);
  Append(C, P);
  Link(A, 0, P);
  ExpectRing({A, B, C});
  EXPECT_EQ(N(P).MeFz, R(A));
  EXPECT_EQ(N(A).MiFz, R(P));

  // a after b in b -> c -> b.
  Hrx0_Ta__TiGwe__Try(&Brain, R(A));
  ExpectRing({B, C});
  Link(A, 6, B);
  ExpectRing({B, A, C});
  EXPECT_EQ(N(A).MiFz, R(P));
  // d before the first child joins the ring's end; the first child stays.
  Link(D, 7, B);
  ExpectRing({B, A, C, D});
  EXPECT_EQ(N(P).MeFz, R(B));
  EXPECT_EQ(N(D).MiFz, R(P));

  // Undefined relations are logged and change nothing.
  const std::vector<u8> before(Jx->JxKz_KuTi.Data, Jx->JxKz_KuTi.Data + 48 * 8);
  for (u32 relation : {1u, 3u, 4u, 5u, 9u}) {
    ClearLog();
    Link(A, relation, P);
    EXPECT_TRUE(Logged(67, "TiGwe__Tru Relationship Not Defined = " + std::to_string(relation))) << All();
  }
  // Refused quietly: itself, across collections, a none reference, a sibling
  // insert next to a root, and linking under its own descendant.
  Hrx0_Ta__TiGwe__DyTru(&Brain, R(A), 2, R(A));
  Hrx0_Ta__TiGwe__DyTru(&Brain, R(A), 2, R(7, 19));
  Hrx0_Ta__TiGwe__DyTru(&Brain, R(A), 2, 5);
  Link(A, 6, P);
  Link(P, 2, A);
  EXPECT_EQ(memcmp(Jx->JxKz_KuTi.Data, before.data(), before.size()), 0);
  Append(6, A);
  Link(P, 0, 6);  // under a grandchild
  EXPECT_EQ(N(P).MiFz, 0u);
  EXPECT_EQ(N(6).MiFz, R(A));
  EXPECT_TRUE(GatesFree());
}

TEST_F(ElementTrees, MovingAnItemTakesItsSubtreeOutOfTheOldRing) {
  Append(B, P);
  Append(C, P);
  Append(D, P);
  Append(7, C);
  Append(A, 6);
  Append(C, A);  // C (with child 7) moves from P to A
  ExpectRing({B, D});
  EXPECT_EQ(N(P).MeFz, R(B));
  EXPECT_EQ(N(C).MiFz, R(A));
  EXPECT_EQ(N(A).MeFz, R(C));
  ExpectRing({C});
  EXPECT_EQ(N(7).MiFz, R(C));
  // Moving the first child makes the next one first.
  Link(B, 6, C);
  EXPECT_EQ(N(P).MeFz, R(D));
  ExpectRing({D});
  ExpectRing({C, B});
}

TEST_F(ElementTrees, Unlinking) {
  Append(B, P);
  Hrx0_Ta__TiGwe__Try(&Brain, R(B));
  EXPECT_EQ(N(P).MeFz, 0u);
  EXPECT_EQ(memcmp(&N(B), &kZero, 32), 0);

  Append(B, P);
  Append(C, P);
  Append(D, P);
  Hrx0_Ta__TiGwe__Try(&Brain, R(B));
  EXPECT_EQ(N(P).MeFz, R(C));
  ExpectRing({C, D});

  // The children of an unlinked item take its place in the parent's ring.
  Append(7, C);
  Append(8, C);
  Hrx0_Ta__TiGwe__Try(&Brain, R(C));
  EXPECT_EQ(N(P).MeFz, R(7));
  ExpectRing({7, 8, D});
  for (u32 x : {7u, 8u, D}) EXPECT_EQ(N(x).MiFz, R(P));

  // Without a parent its children become separate roots.
  Hrx0_Ta__TiGwe__Try(&Brain, R(P));
  for (u32 x : {7u, 8u, D}) EXPECT_EQ(memcmp(&N(x), &kZero, 32), 0) << x;
  EXPECT_TRUE(GatesFree());
}

TEST_F(ElementTrees, LinkElements) {
  Append(B, P);
  Hrx0_Ta__TiGwe__GwxTru(&Brain, R(A), R(B), R(C));
  EXPECT_EQ(Hrx0_Ta__TiGwe__GwxJy_y(&Brain, R(A)), 1u);
  EXPECT_EQ(N(A).HeFi, R(B));
  EXPECT_EQ(N(A).HeFa, R(C));
  EXPECT_EQ(Hrx0_Ta__TiGwe__GwxJy_y(&Brain, R(B)), 0u);
  EXPECT_EQ(Hrx0_Ta__TiGwe__GwxJy_y(&Brain, R(D)), 0u);
  EXPECT_EQ(Hrx0_Ta__TiGwe__GwxJy_y(&Brain, 7), 0u);
  const TiGwe b = N(B), p = N(P);
  Hrx0_Ta__TiGwe__Try(&Brain, R(A));
  EXPECT_EQ(memcmp(&N(A), &kZero, 32), 0);
  EXPECT_EQ(memcmp(&N(B), &b, 32), 0);
  EXPECT_EQ(memcmp(&N(P), &p, 32), 0);
  // b = c makes no link element; the parent read and the clear.
  Hrx0_Ta__TiGwe__GwxTru(&Brain, R(D), R(B), R(B));
  EXPECT_EQ(Hrx0_Ta__TiGwe__GwxJy_y(&Brain, R(D)), 0u);
  u64 parent = 9;
  Hrx0_Ta__TiGwe__ParentRef(&Brain, R(B), &parent);
  EXPECT_EQ(parent, R(P));
  Hrx0_Ta__TiGwe__ChyStz(&Brain, R(B));
  EXPECT_EQ(memcmp(&N(B), &kZero, 32), 0);
  EXPECT_EQ(N(P).MeFz, R(B));  // neighbours are not relinked
}

TEST_F(ElementTrees, IndexOutOfRangeAndItemsWithoutNodes) {
  Append(B, P);
  Brain.Status = 0;
  const TiGwe p = N(P);
  Hrx0_Ta__TiGwe__AppendChild(&Brain, R(kItems), R(P));
  EXPECT_EQ(Brain.Status, 24);
  EXPECT_EQ(memcmp(&N(P), &p, 32), 0);
  u64 out = 5;
  Hrx0_Ta__TiGwe__ParentRef(&Brain, R(kItems + 3), &out);
  EXPECT_EQ(out, 0u);
  // A collection whose items carry no node: nothing happens, outputs 0.
  Jx->JxKz_KuTi.NodeOffset = 0;
  Brain.Status = 0;
  Hrx0_Ta__TiGwe__MyTu(&Brain, R(B), 0, &out);
  EXPECT_EQ(out, 0u);
  Hrx0_Ta__TiGwe__Try(&Brain, R(B));
  Jx->JxKz_KuTi.NodeOffset = kNode;
  EXPECT_EQ(N(B).MiFz, R(P));
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(GatesFree());
}

TEST_F(ElementTrees, RemapAfterCopy) {
  Hrx3_Gu__VxTu* map = Hrx3_Gu__VxTu__Ya(&Brain, 64, 6);
  ASSERT_NE(map, nullptr);
  // Old tree in collection 19: 1 -> {2, 3}; 1 and 2 copied to 11 and 12 of
  // collection 18, 3 not copied.
  const u32 old_c = 19;
  Hrx0_Ta__TiGwe__AppendChild(&Brain, R(2, old_c), R(1, old_c));
  Hrx0_Ta__TiGwe__AppendChild(&Brain, R(3, old_c), R(1, old_c));
  JxKo__Ti_t* old_jx = Collection(kPackage, old_c);
  memcpy(Jx->JxKz_KuTi.Data + 48 * 11, old_jx->JxKz_KuTi.Data + 48 * 1, 48);
  memcpy(Jx->JxKz_KuTi.Data + 48 * 12, old_jx->JxKz_KuTi.Data + 48 * 2, 48);
  ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, map, R(1, old_c), R(11)), 1u);
  ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, map, R(2, old_c), R(12)), 1u);

  // The copied child: its parent maps, its sibling 3 does not.
  u64 out = 0;
  Hrx0_Ta__TiGwe__YyChyNu(&Brain, map, R(2, old_c), &out, nullptr);
  EXPECT_EQ(out, R(12));
  EXPECT_EQ(N(12).MiFz, R(11));
  EXPECT_EQ(N(12).HeFa, ~0ull);
  EXPECT_EQ(N(12).HeFi, ~0ull);

  // A copied child whose parent is not in the map: all ones.
  memcpy(Jx->JxKz_KuTi.Data + 48 * 13, old_jx->JxKz_KuTi.Data + 48 * 3, 48);
  ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, map, R(3, old_c), R(13)), 1u);
  Hrx3_Gu__VxTu* bare = Hrx3_Gu__VxTu__Ya(&Brain, 64, 6);
  ASSERT_NE(bare, nullptr);
  ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, bare, R(3, old_c), R(13)), 1u);
  Hrx0_Ta__TiGwe__YyChyNu(&Brain, bare, R(3, old_c), &out, nullptr);
  EXPECT_EQ(N(13).MiFz, ~0ull);
  Hrx3_Gu__VxTu__Yi(&Brain, bare);

  // The copied root with a given parent is appended under it.
  Hrx0_Ta__TiGwe__YyChyNu(&Brain, map, R(1, old_c), &out, nullptr);
  EXPECT_EQ(N(11).MiFz, 0u);
  EXPECT_EQ(N(11).MeFz, R(12));
  const u64 given = R(40);
  Hrx0_Ta__TiGwe__YyChyNu(&Brain, map, R(1, old_c), &out, &given);
  EXPECT_EQ(N(11).MiFz, R(40));
  EXPECT_EQ(N(40).MeFz, R(11));
  ExpectRing({11});
  // No collection part: out 0.
  Hrx0_Ta__TiGwe__YyChyNu(&Brain, map, 4, &out, &given);
  EXPECT_EQ(out, 0u);
  Hrx3_Gu__VxTu__Yi(&Brain, map);
  EXPECT_TRUE(GatesFree());
}

// A forest of 500 items under random links, moves and unlinks, against a
// model of parent links and ordered child lists. ORVANTA_LONG=1 runs ten
// times the operations.
TEST_F(ElementTrees, RandomForestAgainstModel) {
  const u32 n = kItems;
  std::vector<int> parent(n, -1);
  std::vector<std::vector<u32>> children(n);
  auto remove_from_parent = [&](u32 a) {
    if (parent[a] < 0) return;
    auto& ring = children[parent[a]];
    ring.erase(std::find(ring.begin(), ring.end(), a));
    parent[a] = -1;
  };
  auto at_or_above = [&](u32 a, u32 b) {
    for (int x = (int)b; x >= 0; x = parent[x])
      if ((u32)x == a) return true;
    return false;
  };
  auto check = [&](u64 step) {
    for (u32 i = 0; i < n; ++i) {
      const TiGwe& node = N(i);
      ASSERT_EQ(node.MiFz, parent[i] < 0 ? 0 : R(parent[i])) << "item " << i << " after " << step;
      const auto& ring = children[i];
      ASSERT_EQ(node.MeFz, ring.empty() ? 0 : R(ring[0])) << "item " << i << " after " << step;
      for (size_t k = 0; k < ring.size(); ++k) {
        ASSERT_EQ(N(ring[k]).HeFa, R(ring[(k + 1) % ring.size()])) << "after " << step;
        ASSERT_EQ(N(ring[k]).HeFi, R(ring[(k + ring.size() - 1) % ring.size()])) << "after " << step;
      }
      if (parent[i] < 0) ASSERT_EQ(node.HeFa | node.HeFi, 0u) << "root " << i << " after " << step;
      // No cycle: the parent chain ends within n steps.
      u32 depth = 0;
      for (u64 x = node.MiFz; x; x = N((u32)x).MiFz) ASSERT_LT(++depth, n) << "cycle at " << i;
    }
  };
  std::mt19937 rng(31);
  const u64 ops = getenv("ORVANTA_LONG") ? 1000000 : 100000;
  auto apply = [&](u32 a, u32 b, u32 op) {
    if (op < 2) {
      Hrx0_Ta__TiGwe__Try(&Brain, R(a));
      // Children take a's place in its parent's ring, or become roots.
      const int p = parent[a];
      std::vector<u32> kids = children[a];
      children[a].clear();
      if (p >= 0) {
        auto& ring = children[p];
        auto it = ring.erase(std::find(ring.begin(), ring.end(), a));
        ring.insert(it, kids.begin(), kids.end());
      }
      for (u32 k : kids) parent[k] = p;
      parent[a] = -1;
      return;
    }
    const u32 relation = op < 5 ? 2 : op < 7 ? 0 : op < 9 ? 6 : 7;
    Link(a, relation, b);
    if (a == b || at_or_above(a, b)) return;
    if (relation == 0 || relation == 2) {
      remove_from_parent(a);
      auto& ring = children[b];
      ring.insert(relation == 0 ? ring.begin() : ring.end(), a);
      parent[a] = (int)b;
      return;
    }
    if (parent[b] < 0) return;  // b is a root: no ring to join
    remove_from_parent(a);
    const int p = parent[b];
    auto& ring = children[p];
    auto it = std::find(ring.begin(), ring.end(), b);
    if (relation == 6) {
      ring.insert(it + 1, a);
    } else if (it == ring.begin()) {
      ring.push_back(a);  // before the first child: the ring's end
    } else {
      ring.insert(it, a);
    }
    parent[a] = p;
  };
  for (u64 step = 1; step <= ops; ++step) {
    const u32 a = rng() % n, b = rng() % n, op = rng() % 10;
    apply(a, b, op);
    if (step % 1000 == 0) {
      check(step);
      if (HasFatalFailure()) return;
    }
  }
  check(ops);
  // The run built real trees, not a row of roots.
  EXPECT_GT(std::count_if(parent.begin(), parent.end(), [](int p) { return p >= 0; }), (long)n / 4);
  EXPECT_TRUE(GatesFree());
}

}  // namespace
}  // namespace orvanta_test
