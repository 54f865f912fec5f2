/*
 * Checks collection 115 of the built study against fixed numbers. SetUp finishes the build, copies
 * each bank item into Items, so that the position in the vector is the row number, and walks the
 * tree links into Children. The tests read those copies; the group sizes alone come straight from
 * the store. The first test checks totals over the bank, the second its groups, parents, owners
 * and connectors, and the third single rows and runs of rows. Parents must come before their
 * children in row order, or the depths cannot be worked out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ModelBankStore.h"

namespace orvanta_test {
namespace {

// The Interface Model Bank as loaded, one record per item, read once.
class InterfaceBank : public ModelBankStore {
 protected:
  // Plain copy of one bank item with its references already split. Owner keeps 0xFFFFFFFF when no
  // row owns the item. From and To mean something only when Connector is true and stay 0
  // otherwise.
  struct Item {
    u32 Row, Group;
    u32 Collection, Element, B;
    u32 Flags, Mark, Owner;
    i32 Parent;  // -1: a root
    bool Connector;
    u32 From, To;
    u32 Depth;
  };
  std::vector<Item> Items;
  // Only rows with at least one child get an entry here, so the size of the map is the number of
  // parents.
  std::map<u32, std::vector<u32>> Children;  // in the order the tree links them

  void SetUp() override {
    ModelBankStore::SetUp();
    StepDone();
    // A failed ASSERT in the base SetUp returns from that function only, so the failure is looked
    // for here before the bank is read.
    if (HasFatalFailure()) return;
    const u32 n = ModelBankStore::Items(115).Fo;
    ASSERT_EQ(n, 787u);
    for (u32 k = 0; k < n; ++k) {
      const auto* i = (const Hri_SuKa__BankItem*)ModelBankStore::Item(115, k);
      const TiGwe node = Node(115, k);
      // A reference is a 64-bit value with the collection in its upper half and the element in its
      // lower half, so 113/11 gives Collection 113 and Element 11. For the parent the whole link
      // is tested against 0, not just the row in its lower half, since row 0 is a valid row.
      Item it{k, GroupOf(115, k), TxVx_Index((u32)(i->Thing >> 32)), (u32)i->Thing, (u32)i->Model, i->Flags,
              i->Mark, i->Owners[0], node.MiFz ? (i32)(u32)node.MiFz : -1, false, 0, 0, 0};
      it.Connector = Hrx0_Ta__TiGwe__GwxJy_y(&Brain, Ref(115, k));
      if (it.Connector) {
        it.From = (u32)node.HeFi;
        it.To = (u32)node.HeFa;
      }
      // The parent must already be in Items, so its row has to be lower than this one. Row 217 is
      // a root with depth 0, 218 is its child with depth 1, and so on down to 224 with depth 7.
      it.Depth = it.Parent < 0 ? 0 : Items[it.Parent].Depth + 1;
      Items.push_back(it);
    }
    // Children by the tree's own links: first child, then next siblings.
    for (const Item& it : Items) {
      u64 v = 0;
      // Selector 1 asks for the first child and selector 4 for the next sibling; a v of 0 ends the
      // walk.
      Hrx0_Ta__TiGwe__MyTu(&Brain, Ref(115, it.Row), 1, &v);
      while (v) {
        Children[it.Row].push_back((u32)v);
        Hrx0_Ta__TiGwe__MyTu(&Brain, v, 4, &v);
      }
    }
  }
  u32 CountOf(const std::function<bool(const Item&)>& match) const {
    u32 n = 0;
    for (const Item& i : Items) n += match(i);
    return n;
  }
  static bool Box(const Item& i) { return i.Collection == 113; }
  // The two flag words differ only in bit 0x4000. Connectors pass this test as well as containers:
  // 95 + 155 rows match, which is 211 containers and 39 connectors.
  static bool Header(const Item& i) { return i.Mark == 255 && (i.Flags == 0x27000000 || i.Flags == 0x27004000); }
};

// The bank's summary: each line a count over all items.
TEST_F(InterfaceBank, HoldsEverySummaryLine) {
  struct Line {
    const char* What;
    std::function<bool(const InterfaceBank::Item&)> Match;
    u32 Want;
  };
  using I = const InterfaceBank::Item&;
  auto flags = [](u32 f, u32 m) { return [=](I i) { return i.Flags == f && i.Mark == m; }; };
  auto in = [](u32 c) { return [=](I i) { return i.Collection == c; }; };
  auto header_on = [](u32 k) { return [=](I i) { return Box(i) && i.Element == k && Header(i); }; };
  auto depth = [](u32 d) { return [=](I i) { return i.Depth == d; }; };
  // The lines cross-check each other. The first seven split the bank by flags and mark and add up
  // to 787: 482 + 155 + 95 + 46 + 5 + 3 + 1. The seven collection lines add up to 787 too, and 518
  // roots plus 269 children give the same total. A row added to the bank therefore changes several
  // lines at once.
  const Line kLines[] = {
      {"plain", flags(0x25004000, 1), 482},       {"h", flags(0x27004000, 255), 155},
      {"H", flags(0x27000000, 255), 95},          {"owned mark", flags(0x25004000, 4), 46},
      {"D", flags(0x2D004000, 1), 5},             {"s", flags(0x35004000, 1), 3},
      {"255 plain", flags(0x25004000, 255), 1},   {"A 97", in(97), 309},
      {"containers", in(113), 211},               {"A 100", in(100), 138},
      {"A 98", in(98), 60},                       {"A 105", in(105), 39},
      {"A 103", in(103), 29},                     {"A 99", in(99), 1},
      {"370", header_on(370), 22},                {"334", header_on(334), 13},
      {"356", header_on(356), 11},                {"351", header_on(351), 11},
      {"352", header_on(352), 10},                {"15", header_on(15), 10},
      {"12", header_on(12), 10},                  {"118", header_on(118), 8},
      {"11", header_on(11), 6},                   {"roots", depth(0), 518},
      {"depth 1", depth(1), 246},                 {"depth 2", depth(2), 9},
      {"depth 8", depth(8), 9},                   {"connectors", [](I i) { return i.Connector; }, 39},
      {"owned", [](I i) { return i.Owner != 0xFFFFFFFF; }, 46},
      {"children", [](I i) { return i.Parent >= 0; }, 269},
      {"container rows that are no header", [](I i) { return Box(i) && !Header(i); }, 0},
      {"connectors outside 105 or headers", [](I i) { return i.Connector && (i.Collection != 105 || !Header(i)); }, 0},
      {"owned rows without mark 4", [](I i) { return (i.Owner != 0xFFFFFFFF) != (i.Mark == 4); }, 0},
      {"B below 5 or above 1078", [](I i) { return i.B < 5 || i.B > 1078; }, 0},
      {"B 5", [](I i) { return i.B == 5; }, 0},
  };
  for (const Line& l : kLines) {
    // This label is a switch, and its Want is not compared. The line before it in the table rules
    // out values of B outside 5 to 1078; here both end values must occur at least once, so the
    // range is exact.
    if (std::string(l.What) == "B 5") {
      EXPECT_GT(CountOf(l.Match), 0u);
      EXPECT_GT(CountOf([](I i) { return i.B == 1078; }), 0u);
      continue;
    }
    EXPECT_EQ(CountOf(l.Match), l.Want) << l.What;
  }
  // No container but the nine above heads more than five rows.
  std::map<u32, u32> uses;
  for (const Item& i : Items)
    if (Box(i)) ++uses[i.Element];
  for (const auto& [k, n] : uses)
    if (k != 370 && k != 334 && k != 356 && k != 351 && k != 352 && k != 15 && k != 12 && k != 118 && k != 11)
      EXPECT_LE(n, 5u) << "container " << k;
  for (u32 d = 3; d <= 7; ++d) EXPECT_EQ(CountOf(depth(d)), 1u) << d;
}

TEST_F(InterfaceBank, KeepsItsGroupsTreesOwnersAndConnectors) {
  // One size per group, in group order; 0 is a group with no items. The sizes add up to the 787
  // rows that SetUp demands, so a row moved between groups changes two of them.
  const u32 kSizes[112] = {0, 0, 0, 0, 0, 1, 20, 6, 1, 1, 7, 8, 3, 9, 11, 17, 0, 0, 0, 0, 9, 5, 7, 1, 1, 4, 2, 2,
                           2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 5, 10, 2, 6, 6, 9, 7, 17, 1, 5, 5, 6, 1, 17, 7, 11,
                           6, 30, 29, 3, 7, 17, 6, 5, 7, 7, 8, 6, 7, 6, 6, 7, 7, 17, 33, 1, 10, 8, 1, 44, 2, 3,
                           1, 3, 11, 10, 4, 17, 8, 7, 6, 6, 6, 6, 5, 4, 1, 1, 1, 1, 8, 9, 5, 6, 9, 5, 4, 9, 25,
                           25, 25, 24};
  ASSERT_EQ(Groups(115).Fo, 112u);
  for (u32 g = 0; g < 112; ++g) {
    const auto* r = (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Groups(115), g);
    EXPECT_EQ(r->ItemCount, kSizes[g]) << "group " << g;
  }
  // Parents with their children, linked in row order.
  std::map<u32, u32> parents = {{1, 2},    {4, 2},    {7, 2},    {10, 2},   {13, 7},   {29, 6},   {47, 8},
                                {108, 1},  {144, 7},  {224, 9},  {242, 5},  {253, 4},  {418, 14}, {433, 17},
                                {451, 14}, {468, 8},  {477, 1},  {479, 1},  {481, 1},  {483, 1},  {486, 19},
                                {506, 23}, {550, 2},  {564, 1},  {565, 2},  {573, 2},  {574, 2},  {577, 3},
                                {633, 6},  {641, 5},  {645, 1},  {691, 21}, {716, 21}, {741, 21}, {764, 21}};
  // Rows 217 to 223 form a chain with one child each. With them the counts add up to 269, the
  // number of children in the summary test.
  for (u32 r = 217; r <= 223; ++r) parents[r] = 1;
  // Checked before the lookups below: the [] of a map adds an empty entry for a missing key, which
  // would hide a missing parent from the size.
  EXPECT_EQ(Children.size(), parents.size());
  for (const auto& [p, n] : parents) {
    const std::vector<u32>& c = Children[p];
    EXPECT_EQ(c.size(), n) << p;
    for (size_t k = 1; k < c.size(); ++k) EXPECT_LT(c[k - 1], c[k]) << p;
    for (u32 child : c) EXPECT_EQ(Items[child].Parent, (i32)p) << child;
  }
  for (u32 r = 217; r <= 223; ++r) EXPECT_EQ(Children[r], std::vector<u32>{r + 1});
  EXPECT_EQ(Items[224].Depth, 7u);
  for (const Item& i : Items)
    if (i.Row < 220 || i.Row > 233) EXPECT_LE(i.Depth, 2u) << i.Row;
  // Owners.
  std::map<u32, u32> owners = {{354, 351}, {568, 564}, {690, 689}, {715, 714}, {740, 739}, {786, 764}};
  for (u32 r = 543; r <= 545; ++r) owners[r] = 539;
  for (u32 r = 553; r <= 559; ++r) owners[r] = 550;
  for (u32 r = 662; r <= 669; ++r) owners[r] = 661;
  // The two rows after each head belong to it, as 585 and 586 do to 584. The list and loops name
  // 38 owned rows; the full count of 46 is held by the summary test.
  for (u32 head : {584u, 592u, 599u, 605u, 611u, 617u, 622u}) owners[head + 1] = owners[head + 2] = head;
  for (const auto& [r, o] : owners) EXPECT_EQ(Items[r].Owner, o) << r;
  // Connectors, all in collection 105 and never children.
  struct Link {
    u32 Row, From, To;
  };
  // These 39 links are as many as the summary test counts, so no connector is left out of the
  // list.
  const Link kLinks[] = {
      {248, 242, 245}, {249, 245, 243}, {250, 245, 244}, {251, 246, 245}, {271, 259, 269}, {272, 259, 260},
      {273, 259, 261}, {274, 259, 262}, {275, 259, 263}, {276, 259, 264}, {277, 260, 265}, {278, 261, 266},
      {279, 261, 267}, {280, 261, 268}, {281, 262, 265}, {282, 262, 266}, {283, 262, 267}, {284, 262, 268},
      {285, 263, 267}, {286, 264, 265}, {287, 264, 268}, {300, 289, 299}, {301, 289, 290}, {302, 289, 291},
      {303, 289, 292}, {304, 289, 293}, {305, 289, 294}, {306, 290, 295}, {307, 291, 296}, {308, 291, 297},
      {309, 291, 298}, {310, 292, 295}, {311, 292, 296}, {312, 292, 297}, {313, 292, 298}, {314, 293, 297},
      {315, 294, 295}, {316, 294, 298}, {648, 642, 643}};
  for (const Link& l : kLinks) {
    const Item& i = Items[l.Row];
    EXPECT_TRUE(i.Connector) << l.Row;
    EXPECT_EQ(i.From, l.From) << l.Row;
    EXPECT_EQ(i.To, l.To) << l.Row;
    EXPECT_EQ(i.Collection, 105u) << l.Row;
    EXPECT_EQ(i.Parent, -1) << l.Row;
  }
}

// Rows whose values the bank's design gives (0 for a value it leaves open).
TEST_F(InterfaceBank, HoldsTheTellingRows) {
  struct Told {
    u32 Row, Collection, Element, B, Flags, Mark;
  };
  constexpr u32 H = 0x27000000, h = 0x27004000, P = 0x25004000;
  const Told kTold[] = {
      {0, 100, 38, 168, P, 1},    {1, 113, 11, 205, H, 255},  {2, 98, 98, 167, P, 1},     {3, 97, 588, 607, P, 1},
      {10, 113, 11, 208, H, 255}, {13, 113, 11, 443, H, 255}, {14, 100, 285, 167, P, 1},  {20, 100, 196, 615, P, 1},
      {29, 113, 349, 333, H, 255}, {47, 113, 13, 333, H, 255}, {105, 113, 373, 323, h, 255},
      {106, 113, 372, 240, h, 255}, {107, 113, 327, 323, h, 255}, {108, 113, 17, 378, H, 255},
      {111, 113, 334, 187, h, 255}, {112, 113, 328, 188, h, 255}, {136, 113, 342, 188, h, 255},
      {144, 113, 0, 90, h, 255},  {166, 113, 309, 0, 0, 0},   {167, 98, 0, 0, P, 1},     {168, 97, 488, 0, P, 1},
      {183, 98, 117, 377, P, 1},  {184, 97, 346, 377, P, 1},  {198, 97, 353, 384, P, 1}, {199, 97, 185, 350, P, 1},
      {200, 113, 98, 0, h, 255},  {216, 113, 98, 0, h, 255},  {217, 113, 56, 168, h, 255},
      {218, 113, 57, 179, h, 255}, {224, 113, 63, 179, h, 255}, {225, 97, 452, 607, P, 1},
      {226, 97, 552, 614, P, 1},  {233, 97, 559, 615, P, 1},  {242, 113, 0, 326, H, 255},
      {253, 113, 24, 217, H, 255}, {254, 97, 720, 0, 0, 0},   {257, 97, 735, 0, 0, 0},   {270, 98, 98, 0, 0, 0},
      {271, 105, 0, 11, 0, 0},    {287, 105, 0, 13, 0, 0},    {300, 105, 0, 14, 0, 0},   {316, 105, 0, 12, 0, 0},
      {319, 97, 4, 0, 0x2D004000, 1}, {321, 97, 4, 0, 0x2D004000, 1}, {326, 97, 4, 0, 0x35004000, 1},
      {328, 97, 528, 0, 0, 0},    {343, 97, 543, 0, 0, 0},    {354, 103, 0, 304, P, 4},  {416, 0, 0, 0, P, 255},
      {418, 113, 11, 347, H, 255}, {433, 113, 15, 224, H, 255}, {451, 113, 12, 185, H, 255},
      {468, 113, 10, 354, H, 255}, {477, 113, 15, 205, H, 255}, {478, 97, 588, 606, P, 1},
      {484, 97, 591, 606, P, 1},  {485, 113, 377, 0, h, 255}, {486, 113, 15, 201, H, 255},
      {506, 113, 12, 202, H, 255}, {539, 113, 358, 0, h, 255}, {550, 113, 12, 350, H, 255},
      {564, 113, 12, 0, 0, 0},    {565, 113, 12, 0, 0, 0},    {573, 113, 12, 0, 0, 0},   {574, 113, 12, 0, 0, 0},
      {577, 113, 12, 0, 0, 0},    {581, 100, 14, 168, P, 1},  {582, 113, 370, 369, h, 255},
      {583, 97, 737, 573, P, 1},  {584, 113, 110, 302, h, 255}, {585, 0, 0, 228, 0, 4},  {586, 0, 0, 231, 0, 4},
      {587, 113, 358, 0, h, 255}, {588, 113, 359, 0, h, 255}, {595, 113, 359, 0, h, 255},
      {616, 100, 74, 302, P, 1},  {617, 113, 100, 302, h, 255}, {622, 113, 108, 302, h, 255},
      {628, 113, 102, 302, h, 255}, {688, 113, 370, 0, h, 255}, {689, 98, 0, 0, 0, 0},  {690, 103, 0, 308, P, 4},
      {691, 113, 15, 224, H, 255}, {763, 113, 370, 0, h, 255}, {764, 113, 15, 224, H, 255},
      {786, 103, 0, 308, P, 4},
  };
  for (const Told& t : kTold) {
    const Item& i = Items[t.Row];
    SCOPED_TRACE(t.Row);
    if (t.Collection) EXPECT_EQ(i.Collection, t.Collection);
    // Outside collections 98 and 105 a 0 in the table is a real element number: row 144 must be
    // 113/0. In those two, and in rows with Collection 0, it leaves the element open.
    if (t.Collection && t.Collection != 98 && t.Collection != 105) EXPECT_EQ(i.Element, t.Element);
    if (t.Collection == 98 && t.Element) EXPECT_EQ(i.Element, t.Element);
    // The table holds 0 as the element of a connector; the real one must lie in the range 41 to
    // 53.
    if (t.Collection == 105) EXPECT_TRUE(i.Element >= 41 && i.Element <= 53) << i.Element;
    if (t.B) EXPECT_EQ(i.B, t.B);
    if (t.Flags) EXPECT_EQ(i.Flags, t.Flags);
    if (t.Mark) EXPECT_EQ(i.Mark, t.Mark);
  }
  // The image-stack headers in order, and the thirteen menu pairs.
  const u32 kStacks[] = {305, 318, 308, 0, 306, 307, 311, 310, 317, 309, 315, 316, 312, 304, 313};
  // Filled in row order, so both the set of containers and their order count; the 0 in the list is
  // element 0 of 113, not a gap.
  std::vector<u32> stacks;
  for (const Item& i : Items)
    if (i.Group >= 40 && i.Group <= 47 && Box(i)) stacks.push_back(i.Element);
  EXPECT_EQ(stacks, std::vector<u32>(std::begin(kStacks), std::end(kStacks)));
  const u32 kEntries[] = {328, 329, 330, 331, 332, 335, 336, 337, 338, 339, 340, 341, 342};
  for (u32 k = 0; k < 13; ++k) {
    EXPECT_EQ(Items[111 + 2 * k].Element, 334u) << k;
    EXPECT_EQ(Items[112 + 2 * k].Element, kEntries[k]) << k;
  }
  const u32 kThemes[] = {98, 110, 111, 112, 113, 99, 104, 103, 102, 100, 101, 105, 106, 107, 108, 109, 98};
  for (u32 k = 0; k < 17; ++k) {
    EXPECT_EQ(Items[200 + k].Element, kThemes[k]) << k;
    EXPECT_TRUE(Items[200 + k].B >= 228 && Items[200 + k].B <= 233) << k;
  }
  // The eight theme units of groups 88-95.
  const u32 kUnitThemes[] = {110, 111, 112, 103, 105, 100, 108, 102};
  u32 unit = 0;
  // Containers 358 and 359 also head rows among the units, such as 587 and 588, and are passed
  // over.
  for (const Item& i : Items)
    if (i.Group >= 88 && i.Group <= 95 && Box(i) && i.B == 302 && i.Element != 358 && i.Element != 359) {
      EXPECT_EQ(i.Element, kUnitThemes[unit]) << unit;
      // The first seven units own the row after their header, as 584 owns 585; the eighth is
      // exempt from this.
      if (unit < 7) EXPECT_EQ(Items[i.Row + 1].Owner, i.Row);
      ++unit;
    }
  EXPECT_EQ(unit, 8u);
}

}  // namespace
}  // namespace orvanta_test
