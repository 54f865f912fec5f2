// The box event through the real collection operations: the box's content
// group takes one bank item per line, and the number of lines follows the
// line limit, the room and the art bank's bound.
#include <math.h>
#include <string.h>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "Hri3_Ne.h"

namespace orvanta_test {
namespace {

class BoxEvent : public EditorStore {
 protected:
  static constexpr u32 kBank = 24, kBoxes = 25, kContent = 26, kTextRows = 28, kGroupRows = 29, kEditorRows = 30;
  static constexpr u32 kLine = 256, kItem = 64;
  u32 TypeRecords() const override { return 900; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    return {{HRI3_BANK_ITEM_TYPE, kItem}, {HRI3_TEXT_ELEMENT_TYPE, kLine}, {HRI3_GROUP_ELEMENT_TYPE, 192},
            {BYBZ_TYPE, (u32)sizeof(ByBz)}, {ART_INSTANCE_TYPE, (u32)sizeof(ArtInstance)}};
  }
  // A grouped array of `type` elements with `groups` empty groups.
  void Rows(u32 c, u32 type, u32 size, u32 groups) {
    MakeBlock(c, 1, kGroupedBit, 0, size, 8, groups);
    JxKo__Ti_t* jx = Collection(5, c);
    jx->ItemType = jx->ItemTypeCopy = type;
    jx->JxKz_KuTi.Ta.ElementType = type;
  }
  void SetUp() override {
    EditorStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(MakeCollection(5, kBank, ART_INSTANCE_TYPE, sizeof(ArtInstance), 2, 0));
    ASSERT_TRUE(MakeCollection(5, kBoxes, BYBZ_TYPE, sizeof(ByBz), 2, 0));
    ASSERT_TRUE(MakeCollection(5, kEditorRows, 700, 256, 1, 0));
    memset(Collection(5, kBank)->JxKz_KuTi.Data, 0, sizeof(ArtInstance) * 2);
    memset(Collection(5, kBoxes)->JxKz_KuTi.Data, 0, sizeof(ByBz) * 2);
    memset(Record(5, kEditorRows, 0), 0, 256);
    Rows(kContent, HRI3_BANK_ITEM_TYPE, kItem, 2);
    Rows(kTextRows, HRI3_TEXT_ELEMENT_TYPE, kLine, 1);
    Rows(kGroupRows, HRI3_GROUP_ELEMENT_TYPE, 192, 1);
    // Group 0 of the content holds element 0, the blank bank item.
    const u16 s = CursorOverGroup(kContent, 0);
    CursorAt(s)->ElementSlot = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(&Brain, HRI3_BANK_ITEM_TYPE, nullptr);
    Run(HRX0_TA_COL_ADD_BEGIN, s);
    Run(HRX0_TA_COL_ADD_END, s);
    ASSERT_EQ(Brain.Status, 0) << All();
    ASSERT_EQ(Items(kContent)->Fo, 1u);

    u8* editor = Record(5, kEditorRows, 0);
    const u64 texts = R(kTextRows, 0), groups = R(kGroupRows, 0);
    memcpy(editor + 160, &texts, 8);
    memcpy(editor + 184, &groups, 8);
    ByBz& b = Box();
    b.ContentGroup = R(kContent, 1);
    b.Editor = R(kEditorRows, 0);
    const ToVy subject{1, TxVx_Make(5, kBoxes), {BYBZ_TYPE, Tx_TiJy__JxKz_k}};
    memcpy(&b.Subject, &subject, 16);
    Art().Shows = R(kBoxes, 0);
    Art().State = 1u << 19;
  }
  static u64 R(u32 c, u32 i) { return Hrx0_Ta__ElementRefMake(TxVx_Make(5, c), i); }
  ArtInstance& Art() { return *(ArtInstance*)Record(5, kBank, 0); }
  ByBz& Box() { return *(ByBz*)Record(5, kBoxes, 0); }
  u32 Lines() { return ((JxRe__Ti_t*)Collection(5, kContent)->JxRe_KuTi.Data)[1].ItemCount; }
};

// Mode 0 adds its subject again every round until the limit or the room
// ends it; the first line comes before the room is tested.
TEST_F(BoxEvent, LinesFollowTheLimitTheRoomAndTheBound) {
  const struct {
    u32 Limit, Height;
    f32 H;
    u32 Want;
    const char* What;
  } kCases[] = {
      {3, 100, 1.0f, 3, "a limit of 3"},
      {0, 12, 1.0f, 5, "no limit: room 12 - 4 ends after 5 lines"},
      {0, 100, 0.0f, 1, "line height 0: room 0, one line"},
      {0, 100, NAN, 1, "a room that is not a number counts as 0"},
      {0, 100, -1.0f, 1, "a negative room counts as 0"},
      {0, 100, 1e-30f, HRI3_BOX_LINES_MOST, "a tiny line height stops at the bank's bound"},
  };
  for (const auto& c : kCases) {
    if (&c != kCases) {
      TearDown();
      SetUp();
    }
    Box().FillWord = c.Limit << 14;
    Art().Size[1] = c.Height;
    Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), c.H);
    EXPECT_EQ(Brain.Status, 0) << c.What << All();
    EXPECT_EQ(Lines(), c.Want) << c.What;
    EXPECT_EQ(Art().State & (1u << 19), 0u) << c.What;
    EXPECT_TRUE(GatesEmpty()) << c.What;
  }
}

// A stepping-mode line of a class-0 subject and the bank item that shows it.
TEST_F(BoxEvent, LineAndBankItemWords) {
  Box().FillWord = 1u << 14;
  Art().Size[1] = 100;
  Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), 1.0f);
  ASSERT_EQ(Lines(), 1u) << All();
  const JxRe__Ti_t& g = ((JxRe__Ti_t*)Collection(5, kContent)->JxRe_KuTi.Data)[1];
  const u8* item = Record(5, kContent, g.FirstItem);
  u64 shown, kind;
  u32 state;
  memcpy(&shown, item, 8);
  memcpy(&kind, item + 8, 8);
  memcpy(&state, item + 56, 4);
  EXPECT_EQ(shown >> 32, TxVx_Make(5, kTextRows));
  EXPECT_EQ(kind, Hrx0_Ta__ElementRefMake(HRI3_KIND_ELEMENTS, 615));
  EXPECT_EQ(state & 0x1C000u, 0x8000u);
  const u8* line = Record(5, kTextRows, (u32)shown);
  u32 w[2], colour;
  u64 style;
  memcpy(w, line + 80, 8);
  memcpy(&colour, line + 252, 4);
  memcpy(&style, line + 240, 8);
  EXPECT_EQ(memcmp(line + 16, &Box().Subject, 16), 0);
  EXPECT_EQ(memcmp(line + 32, Box().BoxParams, 32), 0);
  EXPECT_EQ(w[0], 45u);
  EXPECT_EQ(w[1], 37u);
  EXPECT_EQ(colour, 0x7FFFFFFFu);
  EXPECT_EQ(style, Hrx0_Ta__ElementRefMake(HRI3_TEXT_STYLES, 17));
}

TEST_F(BoxEvent, NoInstanceOrNoContentGroupAddsNothing) {
  EXPECT_EQ(Hri3_Ne__ByBz__KwzChyBra(&Brain, 0, 1.0f), 0u);
  Box().ContentGroup = R(kContent, 7);  // past the groups
  Art().Size[1] = 100;
  EXPECT_EQ(Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), 1.0f), 0u);
  EXPECT_EQ(Items(kContent)->Fo, 1u);
  EXPECT_EQ(Art().State & (1u << 19), 0u);
  EXPECT_TRUE(GatesEmpty());
}


// Placement stops before it changes anything: no container, a container
// without bank item, and a container whose group is the template's own
// content group (the box would contain itself).
TEST_F(BoxEvent, PlacementThatWouldContainItselfDoesNothing) {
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

}  // namespace
}  // namespace orvanta_test
