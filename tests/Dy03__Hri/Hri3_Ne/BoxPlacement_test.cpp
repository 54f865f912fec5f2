// Placing a layout box through the real collection operations: the template
// box copied with its subject, the template's content cloned by kind into a
// new content group, and a bank item for the box in the container's group.
#include <string.h>

#include <vector>

#include "BoxStore.h"

namespace orvanta_test {
namespace {

class BoxPlacement : public BoxStore {
 protected:
  // The template's content (its own groups receive the new content groups),
  // the boxes the editor makes, the kind elements (element k is kind k) and
  // the things the content items show.
  static constexpr u32 kTemplateContent = 31, kNewBoxes = 32, kKinds = 33, kTexts = 34, kShapes = 35,
                       kLinks = 36;
  static constexpr u32 kBlankPackage = 4, kCollectionsNeeded = 40;
  static constexpr u32 kKindCount = 16;
  u64 Subject[2] = {};  // the picked thing: box 1
  const u32 Second[4] = {0x3F800000u, 2, 3, 4};

  void SetUp() override {
    BoxStore::SetUp();
    if (HasFatalFailure()) return;
    const ToVy picked{1, TxVx_Make(5, kBoxes), {BYBZ_TYPE, Tx_TiJy__JxKz_k}};
    memcpy(Subject, &picked, 16);
    GrowCollections(5, kCollectionsNeeded);
    // The blank bank item the container's new item is copied from.
    MakePackage(kBlankPackage);
    GrowCollections(kBlankPackage, TxVx_Index(HRI3_BLANK_BANK_ITEMS) + 1);
    JxKo__Ti_t* blank =
        MakeCollection(kBlankPackage, TxVx_Index(HRI3_BLANK_BANK_ITEMS), HRI3_BANK_ITEM_TYPE, kItem, 1, 0);
    ASSERT_TRUE(blank);
    memset(blank->JxKz_KuTi.Data, 0, kItem);
    const u32 blank_state = 0xFFFFFFFFu;  // the kept bits show through
    memcpy(blank->JxKz_KuTi.Data + 56, &blank_state, 4);

    Rows(kTemplateContent, HRI3_BANK_ITEM_TYPE, kItem, 1);
    Rows(kNewBoxes, BYBZ_TYPE, sizeof(ByBz), 1);
    ASSERT_TRUE(MakeCollection(5, kKinds, 700, 16, kKindCount, 0));
    ASSERT_TRUE(MakeCollection(5, kTexts, HRI3_TEXT_ELEMENT_TYPE, kLine, 4, 0));
    ASSERT_TRUE(MakeCollection(5, kShapes, HRI3_GROUP_ELEMENT_TYPE, kShape, 2, 0));
    ASSERT_TRUE(MakeCollection(5, kLinks, HRI3_LINK_ELEMENT_TYPE, 32, 2, 0));
    for (u32 k = 0; k < kKindCount; ++k) {
      u8* e = Record(5, kKinds, k);
      memset(e, 0, 16);
      const u64 kind = 0xF0 | k;  // only the low four bits count
      memcpy(e + 8, &kind, 8);
    }
    memset(Collection(5, kTexts)->JxKz_KuTi.Data, 0, kLine * 4);
    for (u32 i = 0; i < 4; ++i) {
      const u16 mode_bits = 0xFFFF;
      memcpy(Record(5, kTexts, i) + 248, &mode_bits, 2);
      Record(5, kTexts, i)[100] = (u8)(0x40 + i);  // tells the copies apart
    }
    memset(Collection(5, kShapes)->JxKz_KuTi.Data, 0, kShape * 2);
    memset(Collection(5, kLinks)->JxKz_KuTi.Data, 0, 32 * 2);

    u8* editor = Record(5, kEditorRows, 0);
    const u32 groups = TxVx_Make(5, kTemplateContent);
    const u64 boxes = R(kNewBoxes, 0);
    memcpy(editor + 140, &groups, 4);
    memcpy(editor + 144, &boxes, 8);
    Box().ContentGroup = R(kTemplateContent, 0);

    // The container: art instance 1, whose bank item V is the one item of
    // the content's group 1.
    const u32 v = AddItem(kContent, 1, 0, 0);
    ASSERT_EQ(Brain.Status, 0) << All();
    V = R(kContent, v);
    memcpy(Record(5, kBank, 1) + 88, &V, 8);
    ClearLog();
  }

  // A bank item of group g showing `thing` with kind element k.
  u32 AddItem(u32 c, u32 g, u64 thing, u32 k) {
    u8 item[kItem] = {};
    const u64 kind = R(kKinds, k);
    memcpy(item, &thing, 8);
    memcpy(item + 8, &kind, 8);
    return Append(c, g, HRI3_BANK_ITEM_TYPE, item);
  }
  u64 Place() { return Hri3_Ne__ByBz__Cha(&Brain, R(kBoxes, 0), R(kKinds, 9), R(kBank, 1), Subject, Second); }
  const u8* Item(u32 c, u32 i) { return Record(5, c, i); }
  // The items of group g in order.
  std::vector<const u8*> Members(u32 c, u32 g) {
    std::vector<const u8*> out;
    const JxRe__Ti_t& r = Group(c, g);
    for (u32 i = 0; i < r.ItemCount; ++i) out.push_back(Item(c, r.FirstItem + i));
    return out;
  }
  u64 V = 0;
};

using PlacementStop = BoxStore;

// Placement stops before it changes anything: no container, a container
// without bank item, and a container whose group is the template's own
// content group (the box would contain itself).
TEST_F(PlacementStop, ContainingItselfOrNoBankItemDoesNothing) {
  const u16 s = CursorOverGroup(kContent, 1);
  CursorAt(s)->ElementSlot = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, HRI3_BANK_ITEM_TYPE, nullptr);
  Run(HRX0_TA_COL_ADD_BEGIN, s);
  Run(HRX0_TA_COL_ADD_END, s);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Lines(), 1u);
  const u64 v = R(kContent, 1);
  // New content groups would go to the content collection's groups.
  const u32 groups = TxVx_Make(5, kContent);
  memcpy(Record(5, kEditorRows, 0) + 140, &groups, 4);
  u8* container = Record(5, kBank, 1);
  const u64 subject[2] = {R(kBoxes, 1), 0}, second[2] = {};
  const struct {
    u64 Container, Item;
    const char* What;
  } kCases[] = {
      {0, v, "no container"},
      {R(kBank, 1), 0, "a container without bank item"},
      {R(kBank, 1), v, "the container's group is the template's content group"},
  };
  for (const auto& c : kCases) {
    memcpy(container + 88, &c.Item, 8);
    EXPECT_EQ(Hri3_Ne__ByBz__Cha(&Brain, R(kBoxes, 0), 0, c.Container, subject, second), 0u) << c.What;
    EXPECT_EQ(Brain.Status, 0) << c.What << All();
    EXPECT_EQ(Items(kContent)->Fo, 2u) << c.What;
    EXPECT_EQ(Lines(), 1u) << c.What;
    EXPECT_EQ(Box().AncestorConnector, 0u) << c.What;
    EXPECT_EQ(((JxRe__Ti_t*)Collection(5, kContent)->JxRe_KuTi.Data)[0].ItemCount, 1u) << c.What;
    EXPECT_EQ(Collection(5, kContent)->JxRe_KuTi.Fo, 2u) << c.What;
    EXPECT_TRUE(GatesEmpty()) << c.What;
  }
}

struct ContentItem {
  u32 Kind;
  u32 Things;  // collection of the thing, 0 for none
  u32 Thing;
};

// Every kind of content item once: kinds 11-15 are not copied, only the first
// kind-0 item that shows a link element becomes the connector, text and group
// elements are copied into the editor's rows with the words their kind gives.
TEST_F(BoxPlacement, ClonesTheTemplateContentByKind) {
  const ContentItem kContentItems[] = {
      {0, kTexts, 3},   // kind 0 without a link element: copied, nothing more
      {0, kLinks, 0},   // the connector
      {0, kLinks, 1},   // a second link: copied only
      {12, kTexts, 3},  // skipped
      {3, kTexts, 0},   // text, placement subject, mode 0x080
      {4, kShapes, 0},  // group element naming member 9 of the new box
      {8, kTexts, 1},   // text naming member 19.1 of the template
      {15, kLinks, 0},  // skipped
      {10, kTexts, 2},  // text, placement subject, mode 0x380
      {6, 0, 0},        // names no element: copied, nothing more
  };
  for (const auto& c : kContentItems) AddItem(kTemplateContent, 0, c.Things ? R(c.Things, c.Thing) : 0, c.Kind);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Group(kTemplateContent, 0).ItemCount, 10u);

  Place();
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_TRUE(GatesEmpty());
  EXPECT_EQ(Group(kTemplateContent, 0).ItemCount, 10u) << "the template's content is left as it was";

  // The new box: one element of the editor's box group.
  ASSERT_EQ(Group(kNewBoxes, 0).ItemCount, 1u);
  const u32 b = Group(kNewBoxes, 0).FirstItem;
  const ByBz& box = *(const ByBz*)Item(kNewBoxes, b);
  const u64 n = R(kTemplateContent, 1);
  EXPECT_EQ(memcmp(&box.Subject, Subject, 16), 0);
  EXPECT_EQ(memcmp(box.BoxParams, Second, 16), 0);
  EXPECT_EQ(box.ContentGroup, n);
  EXPECT_EQ(box.Editor, Box().Editor);

  // N holds the copies of every item but kinds 11-15, in order.
  ASSERT_EQ(Collection(5, kTemplateContent)->JxRe_KuTi.Fo, 2u);
  const std::vector<const u8*> copies = Members(kTemplateContent, 1);
  std::vector<const ContentItem*> kept;
  for (const auto& c : kContentItems)
    if (c.Kind < 11) kept.push_back(&c);
  ASSERT_EQ(copies.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(Word<u64>(copies[i], 8), R(kKinds, kept[i]->Kind)) << "copy " << i;
  EXPECT_EQ(box.AncestorConnector, R(kTemplateContent, Group(kTemplateContent, 1).FirstItem + 1));

  // Items of kinds 0 and 6 keep their thing; the others name a new element.
  for (size_t i : {0, 1, 2, 7}) {
    const ContentItem& c = *kept[i];
    EXPECT_EQ(Word<u64>(copies[i], 0), c.Things ? R(c.Things, c.Thing) : 0) << "copy " << i;
  }
  struct Text {
    size_t Copy;
    u32 From;
    u64 Subject[2];
    u16 Mode;
    u32 Colour;
  };
  const ToVy template_member{0, TxVx_Make(5, kBoxes), {BYBZ_TYPE, 0x5307}};
  u64 member19[2];
  memcpy(member19, &template_member, 16);
  const Text kMade[] = {
      {3, 0, {Subject[0], Subject[1]}, 0x080, 0x80808080u},
      {5, 1, {member19[0], member19[1]}, 0x380, 0x7FFFFFFFu},
      {6, 2, {Subject[0], Subject[1]}, 0x380, 0x8010100Fu},
  };
  ASSERT_EQ(Group(kTextRows, 0).ItemCount, 3u);
  for (const Text& t : kMade) {
    const u64 made = Word<u64>(copies[t.Copy], 0);
    ASSERT_EQ(made >> 32, TxVx_Make(5, kTextRows)) << "copy " << t.Copy;
    const u8* e = Item(kTextRows, (u32)made);
    EXPECT_EQ(e[100], 0x40 + t.From) << "copy " << t.Copy;
    EXPECT_EQ(memcmp(e + 16, t.Subject, 16), 0) << "copy " << t.Copy;
    EXPECT_EQ(Word<u16>(e, 248), (0xFFFF & 0xFC7F) | t.Mode) << "copy " << t.Copy;
    EXPECT_EQ(Word<u32>(e, 252), t.Colour) << "copy " << t.Copy;
  }
  ASSERT_EQ(Group(kGroupRows, 0).ItemCount, 1u);
  const u64 shape = Word<u64>(copies[4], 0);
  ASSERT_EQ(shape >> 32, TxVx_Make(5, kGroupRows));
  const ToVy member9{b, TxVx_Make(5, kNewBoxes), {BYBZ_TYPE, 0x907}};
  EXPECT_EQ(memcmp(Item(kGroupRows, (u32)shape) + 16, &member9, 16), 0);

  // The container's group: V and the box's bank item.
  const std::vector<const u8*> in = Members(kContent, 1);
  ASSERT_EQ(in.size(), 2u);
  const u8* item = Word<u64>(in[0], 0) ? in[0] : in[1];
  EXPECT_EQ(Word<u64>(item, 0), R(kNewBoxes, b));
  EXPECT_EQ(Word<u64>(item, 8), R(kKinds, 9));
  EXPECT_EQ(Word<u32>(item, 56), 0xFFDEBFFFu | 0x588000u);
}

// A template whose +240 names no group still places its box and bank item,
// with a new content group that stays empty.
TEST_F(BoxPlacement, TemplateWithoutContentGroupPlacesNone) {
  AddItem(kTemplateContent, 0, R(kTexts, 0), 3);
  const struct {
    u64 Group;
    const char* What;
  } kCases[] = {
      {R(kTemplateContent, 4), "a group index past the groups"},
      {0x0000000700000001ull, "a word that names no collection"},
      {0, "none"},
  };
  u32 placed = 0;
  for (const auto& c : kCases) {
    Box().ContentGroup = c.Group;
    Place();
    ++placed;
    ASSERT_EQ(Brain.Status, 0) << c.What << All();
    EXPECT_TRUE(GatesEmpty()) << c.What;
    ASSERT_EQ(Group(kNewBoxes, 0).ItemCount, placed) << c.What;
    const ByBz& box = *(const ByBz*)Item(kNewBoxes, Group(kNewBoxes, 0).FirstItem + placed - 1);
    const u32 n = placed;  // group 0 is the template's
    EXPECT_EQ(box.ContentGroup, R(kTemplateContent, n)) << c.What;
    EXPECT_EQ(Group(kTemplateContent, n).ItemCount, 0u) << c.What;
    EXPECT_EQ(box.AncestorConnector, 0u) << c.What;
    EXPECT_EQ(Group(kTextRows, 0).ItemCount, 0u) << c.What;
    EXPECT_EQ(Lines(), 1u + placed) << c.What;
  }
  EXPECT_EQ(Group(kTemplateContent, 0).ItemCount, 1u);
}

// The new bank item goes under V when V is a container, else under V's own
// parent; bit 20 of a bank item marks a container only when the item shows
// a layout box (stored rows use the bit for other things).
TEST_F(BoxPlacement, ContainerBitCountsOnlyOnAnItemThatShowsABox) {
  const struct {
    u32 State;
    u32 Things, Thing;
    bool UnderV;
    const char* What;
  } kCases[] = {
      {HRI3_BANK_ITEM_CONTAINER, kBoxes, 1, true, "bit 20 on an item showing a box"},
      {HRI3_BANK_ITEM_CONTAINER, kTexts, 0, false, "bit 20 on an item showing a text element"},
      {HRI3_BANK_ITEM_CONTAINER, 0, 0, false, "bit 20 on an item showing nothing"},
      {0, kBoxes, 1, false, "no bit 20"},
  };
  for (const auto& c : kCases) {
    if (&c != kCases) {
      TearDown();
      SetUp();
    }
    // The container's items keep a tree: V is a child of the blank item 0.
    Items(kContent)->NodeOffset = 24;
    memset(Record(5, kContent, 0) + 24, 0, 32);
    memset(Record(5, kContent, (u32)V) + 24, 0, 32);
    const u64 p = R(kContent, 0);
    Hrx0_Ta__TiGwe__DyTru(&Brain, V, 2, p);
    u8* v = Record(5, kContent, (u32)V);
    const u64 thing = c.Things ? R(c.Things, c.Thing) : 0;
    memcpy(v, &thing, 8);
    memcpy(v + 56, &c.State, 4);
    Place();
    ASSERT_EQ(Brain.Status, 0) << c.What << All();
    const std::vector<const u8*> in = Members(kContent, 1);
    ASSERT_EQ(in.size(), 2u) << c.What;
    const u8* item = in[0] == v ? in[1] : in[0];
    const u64 made = R(kContent, (u32)((item - Record(5, kContent, 0)) / kItem));
    u64 parent = 0;
    Hrx0_Ta__TiGwe__MyTu(&Brain, made, 0, &parent);
    EXPECT_EQ(parent, c.UnderV ? V : p) << c.What;
    EXPECT_TRUE(GatesEmpty()) << c.What;
  }
}

}  // namespace
}  // namespace orvanta_test
