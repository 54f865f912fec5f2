// The model elements, bodies and connector links a parse writes into the
// study store's collections of the fixture.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "Hrx0_Ta.h"
#include "ParserStore.h"

using namespace orvanta_test;

namespace {

// A time that stands still, so whatever a parse takes from the clock is the same on each run and
// can be compared with fixed numbers.
f64 HeldClock() { return 40.0; }

// Reads a field at a byte offset of an element. Copying the bytes avoids both alignment trouble
// and reading a byte array through a pointer of another type.
template <typename T>
T At(const u8* e, u32 offset) {
  T v;
  memcpy(&v, e + offset, sizeof v);
  return v;
}

// Whole collection ids, with the study base in them, as the references inside the models and
// bodies hold them.
constexpr u32 kStudyTexts = KAL_STUDY_BASE | 0x61, kStudyGraphics = KAL_STUDY_BASE | 0x64,
              kStudyLines = KAL_STUDY_BASE | 0x69, kStudyBodies = KAL_STUDY_BASE | 0x6F;

class Models : public ParserStore {
 protected:
  void SetUp() override {
    ParserStore::SetUp();
    // Set after the base fixture's own setup, so that nothing done there can put another clock in
    // its place.
    Launch.SinceStart = HeldClock;
  }
  // Asks for relation 0 of a body, its parent. The result starts at 0, so a body without a parent
  // reads as 0 here.
  u64 Parent(u32 body) {
    u64 out = 0;
    Hrx0_Ta__TiGwe__MyTu(&Brain, Hrx0_Ta__ElementRefMake(kStudyBodies, body), 0, &out);
    return out;
  }
};

TEST_F(Models, TextModelsCarryTheHeaderAndTheTimersState) {
  Parse("Call it Total\nShow spinning timer. set to 2\nAdd a countdown set to 35\nincrease Total by Item_9\n");
  const u8* timer = TextModel(592 + 1);
  ASSERT_EQ(Item(1).IdeaKind, 13);
  EXPECT_EQ(At<i32>(timer, 164), 1000);
  EXPECT_EQ(At<u32>(timer, 60), 0xE43u);
  // The spinning timer's value is scaled by 60, so 2 would give 120. The countdown further down
  // keeps its 35 unscaled.
  EXPECT_FLOAT_EQ(At<f32>(timer, 48), Item(1).Value * 60);
  EXPECT_FLOAT_EQ(Item(1).State, Item(1).Value * 60);
  EXPECT_EQ(Item(1).RangeLow, 1.0f);
  EXPECT_EQ(Item(1).RangeHigh, 40.0f);
  ASSERT_EQ(Item(2).IdeaKind, 14);
  EXPECT_EQ(At<i32>(TextModel(592 + 2), 164), 1000);
  EXPECT_FLOAT_EQ(Item(2).State, 35.0f);
  // A plain print model and the header's references.
  const u8* total = TextModel(592 + 0);
  EXPECT_EQ(At<i32>(total, 164), -2);
  EXPECT_EQ(At<u32>(total, 12), ~0u) << "no verb: every flag bit set";
  EXPECT_EQ(At<u64>(total, 80), 0u);
  const u8* sum = TextModel(592 + 3);
  ASSERT_EQ(Item(3).Verb, 10);
  EXPECT_EQ(At<u32>(sum, 12) & 3u, 1u);
  // Two 32-bit fields read at once: on a little-endian machine the 10 at offset 80 is the low half
  // and the 24 at offset 84 the high half. The 10 is the verb checked above.
  EXPECT_EQ(At<u64>(sum, 80), (u64)24 << 32 | 10);
  const ToVy subject = At<ToVy>(sum, 16);
  // The subject is the text model of the line the verb acts on, not the line's record: the record
  // number is moved up by 592.
  EXPECT_EQ(subject.Ti, 592u + Item(3).ToStx_bu);
  EXPECT_EQ(subject.TxVx, kStudyTexts);
  EXPECT_EQ(subject.Brz_NoVy.TiNy_wJy, 867u);
  EXPECT_EQ(subject.Brz_NoVy.KiTo_q, 0x2C107u);
  EXPECT_EQ(At<u32>(sum, 60), 0x643u);
  EXPECT_EQ(At<u64>(sum, 240), (u64)(KAL_STUDY_BASE | 0x14) << 32 | 17);
  // A printed line's model is drawn unless the line is hidden; a model
  // behind no print line keeps its own enabled bit.
  EXPECT_EQ(At<u32>(total, 96) & 2u, 2u);
  Parse("Add item called Answer secret.\nAdd label called Guess\n");
  ASSERT_EQ(Item(0).ModelKind, 1);
  ASSERT_EQ(Item(0).Hidden, 1);
  EXPECT_EQ(At<u32>(TextModel(592 + 0), 96) & 2u, 0u);
  EXPECT_EQ(At<u32>(TextModel(592 + 1), 96) & 2u, 2u);
  // The first text is parsed again because the parse in between has overwritten its models.
  Parse("Call it Total\nShow spinning timer. set to 2\nAdd a countdown set to 35\nincrease Total by Item_9\n");
  // Behind the last line the handed-on record gets an empty print model and
  // the walk ends there.
  EXPECT_EQ(At<i32>(TextModel(592 + 4), 164), -2);
  EXPECT_EQ(At<i32>(TextModel(592 + 5), 164), 0);
  // Four lines and the handed-on record make five.
  EXPECT_EQ(Counts().Texts, 5);
}

TEST_F(Models, GraphicModelsByKind) {
  // Template rows the graphic models copy.
  for (u32 t = 0; t < 301; ++t) GraphicModel(t)[100] = (u8)t;
  Parse("Add Firework called IGNITE ontop secret.\nAdd Firework called SHOWN\nAdd a Pushbutton\nAdd slider ruler.\n"
        "Add a panel\n");
  // The expected result for each line. The first two rows are the same kind of graphic, and the
  // drawn bit tells the secret one from the shown one.
  const struct {
    u32 Line;
    u32 Idea;
    i32 State;
    bool Shown;
    u32 SubjectKind;
  } cases[] = {
      {0, 3, 40, false, 0x2C107},
      {1, 3, 40, true, 0x2C107},
      {2, 15, 200, true, 0x5E3},
      {3, 17, 33, true, 0x5E3},
      {4, 8, 40, true, 0x2C107},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    const KalItem& r = Item(c.Line);
    ASSERT_EQ(r.ModelKind, 4);
    EXPECT_EQ(r.IdeaKind, c.Idea);
    const u8* e = GraphicModel(301 + c.Line);
    EXPECT_EQ(At<i32>(e, 164), c.State);
    EXPECT_EQ((At<u32>(e, 96) & 2u) != 0, c.Shown);
    EXPECT_EQ(At<u32>(e, 28), c.SubjectKind);
    EXPECT_EQ(At<u64>(e, 128), 0x0000002900000002ull);
    // Rows below 301 are the templates marked above. From 301 on the elements belong to the lines,
    // so their byte says nothing about a template.
    if (r.GraphicId < 301) {
      EXPECT_EQ(e[100], (u8)r.GraphicId) << "the template's bytes";
    }
    EXPECT_EQ(At<i32>(TextModel(592 + c.Line), 164), 1100) << "no print model";
  }
  EXPECT_EQ(At<u32>(GraphicModel(301 + 3), 16), 0u) << "a slider's subject element";
}

TEST_F(Models, APlainPanelKeepsMinusOne) {
  Parse("Add a panel\n");
  Item(0);
  KalItem& r = SyKi_l.KalItems[0];
  ASSERT_EQ(r.IdeaKind, 8);
  // Style 168 is the panel without art: rerun the walk on the record as set.
  r.GraphicId = 168;
  // Runs the model step alone. A full parse would build the record again and lose the style set by
  // hand.
  KAL__Models__Cha(&Brain, 1);
  EXPECT_EQ(At<i32>(GraphicModel(301), 164), -1);
}

TEST_F(Models, SectionsNestTheBodiesAndReparsesKeepTheTree) {
  const std::string text = "Add Area in layout 3x3 at 6\nInside panel bluprint fill\nAdd SM text called Principal\n";
  Parse(text);
  ASSERT_EQ(Item(1).ParentItem, 0);
  // "Inside" names the section's record: the area is line 0 here only when
  // it is the open section; find the parent the parse recorded.
  for (u32 i = 0; i < 3; ++i) {
    const u32 p = Item(i).ParentItem;
    // A parent of 0 counts as none, and so does a record that names itself. A line whose
    // ParentItem is 0 therefore has no parent link in the tree.
    EXPECT_EQ(Parent(i), p && p != i ? Hrx0_Ta__ElementRefMake(kStudyBodies, p) : 0u) << i;
  }
  u8 tree[3][32];
  // The 32 bytes at offset 88 are compared whole: parsing the same text again must leave the
  // body's place in the tree byte for byte as it was.
  for (u32 i = 0; i < 3; ++i) memcpy(tree[i], Body(i) + 88, 32);
  const u16 changes = At<u16>(Body(0), 66);
  Parse(text);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(memcmp(tree[i], Body(i) + 88, 32), 0) << i;
  EXPECT_EQ(At<u16>(Body(0), 66), changes + 1);
  u16 full = 0xFFFF;
  memcpy(Body(0) + 66, &full, 2);
  Parse(text);
  // From 0xFFFF the count goes on to 1, not to 0: the wrap skips zero.
  EXPECT_EQ(At<u16>(Body(0), 66), 1);
}

TEST_F(Models, AnInsideLineIsAChildOfItsArea) {
  Parse("Add a panel Industry fill\nOutside Add area in a huge square on newline.\n"
        "Inside Explain SLAB as panel dark fill\nAdd text\n");
  ASSERT_EQ(Item(2).ParentItem, 1) << "the line sits in the area";
  EXPECT_EQ(Parent(2), Hrx0_Ta__ElementRefMake(kStudyBodies, 1));
  EXPECT_EQ(Parent(1), 0u);
}

TEST_F(Models, BodiesPointAtTheLinesModels) {
  Parse("Add text\nAdd a panel\nAdd area\n");
  EXPECT_EQ(At<u64>(Body(0), 0), Hrx0_Ta__ElementRefMake(kStudyTexts, 592));
  EXPECT_EQ(At<u32>(Body(0), 8), 681u) << "a text line, size 1, starting a line";
  EXPECT_EQ(At<u64>(Body(1), 0), Hrx0_Ta__ElementRefMake(kStudyGraphics, 302));
  const KalItem& area = Item(2);
  // An area of this kind has no model of its own. Its body points straight at the graphic it
  // names, in another collection.
  if (area.ModelKind == 0) {
    EXPECT_EQ(At<u64>(Body(2), 0), Hrx0_Ta__ElementRefMake(KAL_STUDY_BASE | 0x71, area.GraphicId));
  }
  // Bodies behind the last line are emptied, both reference and template, so nothing of a longer
  // earlier text stays on show.
  for (u32 i = 3; i < 128; ++i) {
    EXPECT_EQ(At<u64>(Body(i), 0), 0u) << i;
    EXPECT_EQ(At<u32>(Body(i), 8), 0u) << i;
  }
}

TEST_F(Models, TemplatesByLayoutAndSize) {
  // Which field picks the template depends on the layout: layout 9 goes by NewLine (635 or 636),
  // layouts 12, 14 and 31 are tried with a slot, and layout 8 with a size. A result of 0 means no
  // template, as for the unknown layouts 32 and 255.
  const struct {
    u8 Layout, Size, NewLine, Slot;
    u32 Template;
  } cases[] = {
      {0, 1, 0, 0, 0},   {1, 0, 0, 0, 167},  {3, 5, 0, 0, 696},  {8, 1, 1, 0, 681}, {8, 6, 0, 0, 0},
      {9, 0, 1, 0, 635}, {9, 0, 0, 0, 636},  {11, 2, 0, 0, 660}, {12, 0, 0, 3, 677}, {13, 0, 0, 0, 15},
      {14, 0, 0, 2, 170}, {31, 0, 0, 35, 531}, {32, 0, 0, 0, 0},  {255, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // All other fields are zero, so the result rests on the four set here.
    KalItem r{};
    r.LayoutKind = c.Layout, r.Size = c.Size, r.NewLine = c.NewLine, r.Slot = c.Slot;
    EXPECT_EQ(KAL__Template(r), c.Template) << (int)c.Layout << " " << (int)c.Size;
  }
}

TEST_F(Models, ConnectorsLinkTheirEndsAndRefuseTheirOwnLine) {
  Parse("Call it A\nCall it B\nConnect A to B big\nConnect A to A\n");
  ASSERT_EQ(Item(2).IdeaKind, 11);
  u64 from = 0, to = 0;
  // Relation 7 holds the end the connector starts from and relation 6 the end it goes to.
  Hrx0_Ta__TiGwe__MyTu(&Brain, Hrx0_Ta__ElementRefMake(kStudyBodies, 2), 7, &from);
  Hrx0_Ta__TiGwe__MyTu(&Brain, Hrx0_Ta__ElementRefMake(kStudyBodies, 2), 6, &to);
  EXPECT_EQ(from, Hrx0_Ta__ElementRefMake(kStudyBodies, Item(2).ToStx_bu));
  EXPECT_EQ(to, Hrx0_Ta__ElementRefMake(kStudyBodies, Item(2).ToSta_bu));
  // The width grows by a quarter per size step from a base of an eighth: size 2 gives 0.625.
  EXPECT_FLOAT_EQ(At<f32>(LineModel(60 + 2), 200), Item(2).Size * 0.25f + 0.125f);
  ASSERT_EQ(Item(3).IdeaKind, 11);
  EXPECT_EQ(Hrx0_Ta__TiGwe__GwxJy_y(&Brain, Hrx0_Ta__ElementRefMake(kStudyBodies, 3)), 0u);
  EXPECT_EQ(Find("KAL__CONNECTOR #3", 213).size(), 1u) << All();
  EXPECT_EQ(At<f32>(LineModel(60 + 3), 200), 0.0f);
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(Models, AMissingTemplateSkipsItsElementAndIsNamedOnce) {
  Parse("Add a panel\nAdd a panel\n");
  KalItem* r = SyKi_l.KalItems;
  // Far past the end of the graphic collection, and the same for both panels, so the single
  // message expected below shows that a repeat is not logged again.
  r[0].GraphicId = r[1].GraphicId = 5000;
  ClearLog();
  // Wiped so that any write by the rerun would show.
  memset(GraphicModel(301), 0, 192);
  KAL__Models__Cha(&Brain, 2);
  EXPECT_EQ(Find("KAL__MODEL_MISSING", 213).size(), 1u) << All();
  EXPECT_EQ(At<i32>(GraphicModel(301), 164), 0) << "the element is left whole";
  EXPECT_EQ(Brain.Status, 0);
}

TEST_F(Models, TheFixedElementsShowTheParseCount) {
  // With nothing hidden the element shows 65535. Otherwise it shows the number of lines parsed: 3
  // lines less 1 give 2, and hiding 5 of 3 still leaves 1.
  const struct {
    u16 Hide;
    f32 Shown;
  } cases[] = {{0, 65535.0f}, {1, 2.0f}, {5, 1.0f}};
  for (const auto& c : cases) {
    Counts().HideLines = c.Hide;
    // A value other than 0, so that the reset to 0 by the parse can be seen.
    TextModel(4)[182] = 9;
    TextModel(585)[182] = 9;
    Parse("Add text\nAdd text\nAdd text\n");
    EXPECT_EQ(At<f32>(TextModel(4), 212), c.Shown) << c.Hide;
    EXPECT_EQ(At<u16>(TextModel(4), 182), 0);
    EXPECT_EQ(At<u16>(TextModel(585), 182), 0);
  }
}

}  // namespace
