/*
 * Builds an attic store and compares what it holds with literal tables of expected rows, texts,
 * counts and log lines. The AtticBuild tests let a whole build finish, then read it back: Item
 * gives a row of a collection, LaneElement an element of a lane's block, and Name, Part and Room
 * resolve the text references found in them. The AtticChecks tests run the builders singly or
 * disturb the store first, to see how a build stops or adapts. Some tests replace a handler in the
 * verb table; in the test process itself the old handler goes back before results are checked.
 */
#include <math.h>

#include "AtticStore.h"
#include "Hre5_Kwy.h"
#include "Hri3_Ne.h"
#include "Hro1_Zz.h"
#include "Hro2_Wy.h"

namespace orvanta_test {
namespace {

// An empty subclass gives these tests their own suite name while all helpers come from AtticStore.
class AtticBuild : public AtticStore {};

// Gives the float's stored word, so that a comparison is exact to the bit and a table of u32 can
// mix floats with raw words. Bits(0.5f) is 0x3F000000. The copy through memcpy avoids reading a
// float through a u32 pointer.
u32 Bits(f32 f) {
  u32 b;
  memcpy(&b, &f, 4);
  return b;
}

TEST_F(AtticBuild, ThirtySixCollectionsInTableOrderSavedOnce) {
  ClearLog();
  Build();
  // The streamed message is evaluated only when an assertion fails, so front() in the next check
  // never runs on an empty list.
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_TRUE(FatalRecords().empty()) << FatalRecords().front().Text;
  // The total counts from index 0, while the loop below starts at DXDI_FIRST: the collections
  // before that are counted here but have no entry in the table.
  EXPECT_EQ(Package(kAttic)->Collections.Fo, DXDI_COUNT);
  // Rows each collection starts with.
  const u32 rows[DXDI_COUNT - DXDI_FIRST] = {1, 8, 0, 8, 4, 8, 8, 8, 32, 8, 4, 4, 8, 8, 10, 0, 0, 4, 1, 8, 8};
  for (u32 k = DXDI_FIRST; k < DXDI_COUNT; ++k) {
    // The table starts at the first dialog collection, so a collection index must be reduced by
    // DXDI_FIRST. With that at 15, collection 29 uses entry 14, whose expected row count is 10.
    const DxDi__Collection& c = DxDi__Collections[k - DXDI_FIRST];
    SCOPED_TRACE(c.ShortName);
    JxKo__Ti_t* box = Box(k);
    // An ASSERT leaves the test at once, which the reads through box below depend on.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Name(box->NameRef), c.ShortName);
    EXPECT_EQ(Part(box->NameRef, 0x100005001ull), c.Title);
    // The stored description shows without its closing code.
    const std::string description = c.Description;
    // Cuts the last five characters, the closing code, from the expected text. A description in
    // the table must be at least that long: with three characters the count would wrap to a huge
    // value and substr would keep the whole text.
    EXPECT_EQ(Part(box->NameRef, 0x100009001ull), description.substr(0, description.size() - 5));
    EXPECT_EQ(box->ItemType, c.Type);
    // Size and capacity are lower bounds, as the store may round them up; the type and the number
    // of rows must match exactly.
    EXPECT_GE(box->JxKz_KuTi.ElementSize, c.Size);
    EXPECT_EQ(box->JxKz_KuTi.Fo, rows[k - DXDI_FIRST]);
    // A table capacity of 0 means that no item memory is allocated at all, so such a collection
    // has no row to read until something is appended.
    if (c.Capacity == 0) {
      EXPECT_EQ(box->JxKz_KuTi.Data, nullptr) << "no item memory";
    } else {
      EXPECT_GE(box->JxKz_KuTi.HrxKuHi, c.Capacity);
    }
  }
  // Comparing the whole list catches a second save of the attic as well as a save of another
  // store.
  EXPECT_EQ(Saves(), (std::vector<u32>{kAttic}));
  // The duration line comes first, each line once.
  std::vector<std::string> lines;
  // Both expected lines contain the same phrase, so the filter keeps them in log order with their
  // code in front.
  for (const auto& [code, text] : LogLines())
    if (text.find("Made New Attic") != std::string::npos) lines.push_back(std::to_string(code) + " " + text);
  ASSERT_EQ(lines.size(), 2u) << All();
  // rfind with position 0 can match only at the start, so this is a prefix test; the measured time
  // after the colon differs from run to run.
  EXPECT_EQ(lines[0].rfind("82 Made New Attic Duration:", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "86 LAUNCH_SERV: Made New Attic");
}

TEST_F(AtticBuild, DialogRowTextsInCreationOrderWithTheirRooms) {
  Build();
  ASSERT_EQ(Items(DxDi__DruSmz__Jx).Fo, 1u);
  const u8* row = Item(DxDi__DruSmz__Jx, 0);
  ASSERT_NE(row, nullptr);
  // The dialog texts all live in collection 8 of the attic, and only their group numbers tell them
  // apart.
  const u32 culture = kBase | 8;
  u32 last = 0;
  for (u32 i = 0; i < DXDI_DIALOG_TEXTS; ++i) {
    const DxDi__DialogText& t = DxDi__DialogTexts[i];
    SCOPED_TRACE(t.Offset);
    const u64 text = At<u64>(row, t.Offset);
    EXPECT_EQ(DruVy_Collection(text), culture);
    // Groups must rise strictly in table order, so reordering the table or the creation calls
    // breaks this. The first text has nothing before it to compare with.
    if (i) {
      EXPECT_GT(DruVy_Group(text), last) << "made after the one before";
    }
    last = DruVy_Group(text);
    EXPECT_EQ(Room(text), t.Room);
    // Only the text at offset 128 starts with words; the others are made with room but empty.
    EXPECT_EQ(Name(text), t.Offset == 128 ? "No history yet...!" : "");
  }
  // Everything else in the row is zero.
  std::vector<u8> rest(row, row + sizeof(TypingTextRecord));
  // Blanks each 8-byte text reference in a copy of the row, so that any byte still set belongs to
  // a field the build should have left alone.
  for (const DxDi__DialogText& t : DxDi__DialogTexts) memset(rest.data() + t.Offset, 0, 8);
  EXPECT_EQ(std::count(rest.begin(), rest.end(), 0), (long)rest.size());
}

TEST_F(AtticBuild, MarkersInfosignsAndProjects) {
  Build();
  const ContainerState* m = (const ContainerState*)Item(DxDi__Drz__Jx, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ViewMode, 0x21);
  EXPECT_EQ(m->ViewCode, 20);
  EXPECT_EQ(m->PreviousView[0], 0x22);
  EXPECT_EQ(m->ForwardView[0], 0x21);
  EXPECT_EQ(m->Words144[0], 2u);
  EXPECT_EQ(m->Words144[1], 41u);
  EXPECT_EQ(m->Focus, Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 113, 288));
  EXPECT_EQ(m->HitFadeDelay, 500);
  EXPECT_EQ(m->HitFadeSpan, 900);
  EXPECT_EQ(m->StillFadeDelay, 5000);
  EXPECT_EQ(m->StillFadeSpan, 3000);
  // Matching the remaining rows byte for byte with row 0 extends the field checks above to all of
  // them.
  for (u32 i = 1; i < DXDI_MARKER_ROWS; ++i)
    EXPECT_EQ(memcmp(Item(DxDi__Drz__Jx, i), m, sizeof *m), 0) << "row " << i;

  JxKo__Ti_t* signs = Box(DxDi__ToVyNi__Jx);
  // The counts are unsigned, so one sum of zero shows that all three blocks are empty. The room
  // checked below is therefore reserved ahead of use.
  EXPECT_EQ(signs->JxWy_KuTi.Fo + signs->JxRe_KuTi.Fo + signs->JxKz_KuTi.Fo, 0u);
  EXPECT_GE(signs->JxWy_KuTi.HrxKuHi, 4u);
  EXPECT_GE(signs->JxRe_KuTi.HrxKuHi, 16u);
  const struct {
    const KuTi* Block;
    u32 Type, Kind, Layout;
  } kLayouts[] = {{&signs->JxWy_KuTi, 440, 5, 0x00031045},
                  {&signs->JxRe_KuTi, 441, 6, 0x00021065},
                  {&signs->JxKz_KuTi, 167, 7, 0x00021125}};
  for (const auto& l : kLayouts) {
    EXPECT_EQ(l.Block->Ta.ElementType, l.Type);
    EXPECT_EQ(l.Block->Ta.KindWord, l.Kind);
    // Takes the four layout bytes as one word in the machine's byte order, so every bit is
    // compared, not just the fields that have names.
    u32 word;
    memcpy(&word, &l.Block->Ta.LayoutBits, 4);
    EXPECT_EQ(word, l.Layout);
  }
  // These two collections have rows, counted in the first test, but each byte of them is zero
  // after the build.
  for (u32 c : {18u, 19u}) {
    const KuTi& items = Items(c);
    EXPECT_EQ(std::count(items.Data, items.Data + (size_t)items.Fo * items.ElementSize, 0),
              (long)items.Fo * items.ElementSize);
  }
}

TEST_F(AtticBuild, FrustumAndArrangementRows) {
  Build();
  auto frustum = [&](u32 i) { return Item(DxDi__Choreo_Frustum__Jx, i); };
  EXPECT_EQ(memcmp(frustum(0), frustum(31), 40), 0);
  // This word is the float 883.3459, which the table below checks again as a number.
  EXPECT_EQ(At<u32>(frustum(0), 12), 0x445CD623u);
  const struct {
    u32 Row;
    f32 Values[4];
  } kFloats[] = {{0, {883.3459f, 0.5f, 0.5f, 1.0f}}, {1, {2, 1, 1, 1}}, {2, {100, 0.5f, 0.5f, -1}}};
  // Checks the four floats of a row, then blanks them in copies of that row and of row 0. What is
  // left of the 40 bytes must be equal, so a change to any other field of rows 1 or 2 shows up
  // here.
  for (const auto& f : kFloats) {
    std::vector<u8> a(frustum(f.Row), frustum(f.Row) + 40), b(frustum(0), frustum(0) + 40);
    const u32 at[4] = {12, 24, 28, 32};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(At<f32>(a.data(), at[i]), f.Values[i]) << f.Row << " at " << at[i];
      memset(a.data() + at[i], 0, 4);
      memset(b.data() + at[i], 0, 4);
    }
    EXPECT_TRUE(a == b) << "row " << f.Row << " differs only in the four floats";
  }

  auto arrangement = [&](u32 i) { return Item(24, i); };
  // Rows 6 and 7 have the same spacing and must match throughout; row 1 shows that the rows are
  // not all copies of one.
  EXPECT_EQ(memcmp(arrangement(6), arrangement(7), 264), 0);
  EXPECT_NE(memcmp(arrangement(6), arrangement(1), 264), 0);
  EXPECT_EQ(At<u16>(arrangement(0), 192), 0x1F);
  // The expected words follow from N: the float at 204 is 2 * (N + 1) and the one at 208 is 1 / (N
  // + 1). N = 7 gives 16 and 0.125, N = 4 gives 10 and 0.2 (0x3E4CCCCD), and N = 0 gives 2 and 1.
  const struct {
    u32 N, At204, At208;
  } kSpacing[8] = {{7, Bits(16), Bits(0.125f)},   {64, Bits(130), 0x3C7C0FC1}, {4, Bits(10), 0x3E4CCCCD},
                   {11, Bits(24), 0x3DAAAAAB},    {64, Bits(130), 0x3C7C0FC1}, {7, Bits(16), Bits(0.125f)},
                   {0, Bits(2), Bits(1)},         {0, Bits(2), Bits(1)}};
  for (u32 k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const u8* r = arrangement(k);
    EXPECT_EQ(std::count(r, r + 192, 0), 192);
    EXPECT_EQ(At<u32>(r, 204), kSpacing[k].At204);
    // The reciprocal is stored three times in a row, and the copies must stay equal.
    for (u32 at : {208u, 212u, 216u}) EXPECT_EQ(At<u32>(r, at), kSpacing[k].At208);
    EXPECT_EQ(At<u16>(r, 194), 64);
    EXPECT_EQ(At<f32>(r, 220), 0.5f);
    EXPECT_EQ(At<f32>(r, 236), 0.25f);
    EXPECT_EQ(At<f32>(r, 240), 1.0f);
    EXPECT_EQ(At<f32>(r, 252), 3.0f);
  }
  EXPECT_EQ(At<f32>(arrangement(4), 232), 5.0f);
  EXPECT_EQ(At<f32>(arrangement(5), 224), 0.5f);
  EXPECT_EQ(At<u16>(arrangement(3), 202), 11);
}

TEST_F(AtticBuild, BothSituationBoxesHoldTheSameFourRows) {
  Build();
  const u8* first = Item(DxDi__So__WzSx__Jx, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(At<u64>(first, 16), Hrx0_Ta__ElementRefMake(kBase | 14, 0)) << "the attic's first editor scheme";
  EXPECT_EQ(At<u64>(first, 144), Hrx0_Ta__ElementRefMake(kBase, 2));
  // These references point into the study store: items 0 and 1 of its collection 16 and item 0 of
  // its collection 156.
  const struct {
    u32 Offset, Index, Collection;
  } kStudy[] = {{224, 0, TXKU_STUDY_BASE | 16}, {240, 1, TXKU_STUDY_BASE | 16}, {256, 0, TXKU_STUDY_BASE | 156}};
  for (const auto& s : kStudy) {
    const ToVy r = At<ToVy>(first, s.Offset);
    EXPECT_EQ(r.Ti, s.Index);
    EXPECT_EQ(r.TxVx, s.Collection);
    EXPECT_EQ(r.Brz_NoVy.KiTo_q, 7u);
  }
  // One row of the first box is the model for both boxes, so a change to the rows of one has to be
  // made to the other too.
  for (u32 c : {DxDi__So__WzSx__Jx, DxDi__Ye__WzSx__Jx})
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(memcmp(Item(c, i), first, 352), 0) << c << " row " << i;
}

TEST_F(AtticBuild, TheCurrentSpacetimeHoldsItsSceneAndTwelveThings) {
  Build();
  ASSERT_NE(Record(kAttic, 5, 0), nullptr);
  EXPECT_EQ(Name(At<u64>(Record(kAttic, 5, 0), 8)), "Current Spacetimes");
  const KuTi* scenes = LaneBlock(5, 1);
  const KuTi* things = LaneBlock(5, 2);
  const KuTi* elements = LaneBlock(5, 3);
  // The counts are asserted before any element is read, because the loops below index the blocks
  // by these numbers.
  ASSERT_EQ(elements->Fo, 4u);
  ASSERT_EQ(scenes->Fo, 1u);
  ASSERT_EQ(things->Fo, DXDI_THINGS);
  for (u32 i = 0; i < 4; ++i) {
    const u8* e = LaneElement(5, 3, i);
    // The four elements exist but are blank: all 216 bytes of each are zero.
    EXPECT_EQ(std::count(e, e + 216, 0), 216) << i;
  }

  const Hro2_Wy__SceneHeader* scene = (const Hro2_Wy__SceneHeader*)LaneElement(5, 1, 0);
  EXPECT_EQ(Name(scene->Name), "Scene #1");
  EXPECT_EQ(scene->ThingRoom, 64u);
  EXPECT_EQ(scene->ThingCount, DXDI_THINGS) << "the scene heads its things";
  EXPECT_EQ(scene->Situation, Hrx0_Ta__ElementRefMake(kBase | DxDi__So__WzSx__Jx, 0));
  EXPECT_EQ(scene->Word80, 1977111.0);
  EXPECT_EQ(scene->Word112, 30.0);
  EXPECT_EQ(scene->Speed, 1.0f);
  EXPECT_EQ(scene->Mode, 0x0E);
  EXPECT_EQ(scene->Word136, 19771111u);
  EXPECT_EQ(scene->Words140[3], -5.0f);
  EXPECT_EQ(scene->Words172[2], -0.5f);
  EXPECT_EQ(scene->Word188, 19.6f);
  EXPECT_EQ(scene->Models, TXKU_STUDY_BASE | 40);
  EXPECT_EQ(scene->Shapes, TXKU_STUDY_BASE | 45);

  // One line for each thing, in block order. A and B are item numbers in study collections 40 and
  // 45. Turns counts only where Face is false. SBits is compared as a raw word; 0x3727C5AC is the
  // float 1e-5.
  const struct {
    const char* Title;
    u32 A, B;
    bool Face;
    f32 Turns[3], Position[3];
    u32 SBits;
    u16 Word96;
  } kThings[DXDI_THINGS] = {
      {"EMPTY", 0, 0, true, {}, {0, 0, 0}, 0x3727C5AC, 0},
      {"CAM_#1", 0, 27, false, {0, 0, 0}, {0, 0.5f, -8}, Bits(1), 0},
      {"SUN", 49, 28, false, {-0.25f, 0, 0}, {0, 1.5f, 0}, Bits(0.5f), 0},
      {"KEY LIGHT", 48, 26, false, {0.08f, -0.117f, 0}, {-1.5f, 1.5f, 0}, Bits(0.33f), 0},
      {"HILITE BOX", 1, 3, true, {}, {0, 0, 0}, Bits(1), 0},
      {"GROUND PLANE", 47, 1, true, {}, {0, -1, 0}, Bits(1), 7},
      {"BACK WALL SLAB", 30, 7, false, {0, -0.1f, 0}, {1.5f, 0, 4}, Bits(3), 17},
      {"CENTER OBJECT", 46, 38, false, {0, 0, 0}, {0, 1, -2}, Bits(1), 17},
      {"RIGHT BALL", 16, 5, true, {}, {1, 8, 0}, Bits(0.3f), 87},
      {"LEFT BALL", 18, 5, true, {}, {-1, 8, 0}, Bits(0.15f), 87},
      {"RAMP RIGHT", 47, 7, false, {0, -0.25f, 0.125f}, {2, -0.25f, 0}, Bits(1), 7},
      {"RAMP LEFT", 47, 7, false, {0, 0.25f, -0.125f}, {-2, -0.25f, 0}, Bits(1), 7},
  };
  for (u32 k = 0; k < DXDI_THINGS; ++k) {
    SCOPED_TRACE(kThings[k].Title);
    const u8* t = LaneElement(5, 2, k);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Part(At<u64>(t, 0), 0x100005001ull), kThings[k].Title);
    EXPECT_EQ(Part(At<u64>(t, 0), 0x100009001ull), "Things Information.");
    EXPECT_EQ(At<u64>(t, 80), Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 40, kThings[k].A));
    EXPECT_EQ(At<u64>(t, 120), Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 45, kThings[k].B));
    Hro1_Zz__Matrix4 r;
    // The expected rotation comes from the same library functions, because the cells are compared
    // exactly and hand-typed decimals would miss in the last bits.
    if (kThings[k].Face)
      Hro1_Zz__Do09__TaVe__ChyGoVeRz(&r, 4);
    else
      Hro1_Zz__Do09__TaVe__ChyGo__EULER(&r, Hro1_Zz__Vec2{kThings[k].Turns[0], kThings[k].Turns[1]},
                                        kThings[k].Turns[2]);
    // Block elements keep the store's alignment, not the matrix's: copied out.
    Hro2_Wy__MovingBody copy;
    memcpy(&copy, t, sizeof copy);
    const Hro2_Wy__MovingBody* body = &copy;
    for (u32 i = 0; i < 3; ++i) {
      f32 norm = 0;
      for (u32 j = 0; j < 3; ++j) {
        EXPECT_EQ(body->Transform.m[i][j], r.m[i][j]) << i << "," << j;
        norm += body->Transform.m[i][j] * body->Transform.m[i][j];
      }
      // Each rotation row must have length 1, so a thing's size is not multiplied into it. BACK
      // WALL SLAB has 3 in the corner cell and still has unit rows.
      EXPECT_NEAR(norm, 1.0f, 1e-5f) << "row " << i;
      EXPECT_EQ(body->Transform.m[3][i], kThings[k].Position[i]);
    }
    // The fourth column holds marker numbers and the corner value instead of 0, 0, 0, 1, so the
    // matrix cannot be multiplied as an ordinary affine transform as it stands.
    EXPECT_EQ(body->Transform.m[0][3], 111.0f);
    EXPECT_EQ(body->Transform.m[1][3], 222.0f);
    EXPECT_EQ(body->Transform.m[2][3], 333.0f);
    EXPECT_EQ(Bits(body->Transform.m[3][3]), kThings[k].SBits);
    EXPECT_EQ(At<u16>(t, 96), kThings[k].Word96);
  }
  // The last argument is the position in kThings: 4 is HILITE BOX, 7 CENTER OBJECT, 8 RIGHT BALL
  // and 9 LEFT BALL. Inserting a thing shifts these numbers.
  EXPECT_EQ(At<u32>(LaneElement(5, 2, 4), 8), 9u);
  EXPECT_EQ(At<u32>(LaneElement(5, 2, 4), 12), 31u);
  EXPECT_EQ(At<f32>(LaneElement(5, 2, 8), 68), 1.0f);
  EXPECT_EQ(At<f32>(LaneElement(5, 2, 9), 68), 0.6f);
  EXPECT_EQ(At<f32>(LaneElement(5, 2, 7), 68), 0.0f);
}

TEST_F(AtticBuild, RecognizerRowsAndSession) {
  Build();
  const u8* first = Item(DxDi__JaTry_KzDy__Jx, 0);
  ASSERT_NE(first, nullptr);
  for (u32 k = 0; k < 10; ++k) {
    const u8* r = Item(DxDi__JaTry_KzDy__Jx, k);
    char name[16];
    // Row 0 has its own prefix: k = 0 gives KzDe_000__ and k = 3 gives KzDy_003__, ten characters
    // and a terminator in the 16 bytes.
    snprintf(name, sizeof name, "%s%03u__", k ? "KzDy_" : "KzDe_", k);
    EXPECT_EQ(Name(At<u64>(r, 0)), name);
    EXPECT_EQ(Name(At<u64>(r, 8)), "no special instructions");
    EXPECT_EQ(At<u32>(r, 28), 0x400002u);
    EXPECT_EQ(At<u32>(r, 32), k);
    std::vector<u8> a(r, r + 88), b(first, first + 88);
    // Clears the name reference at 0 and the number at 32 in both copies; the remaining bytes of
    // the 88 must equal those of row 0.
    for (auto* v : {&a, &b}) {
      memset(v->data(), 0, 8);
      memset(v->data() + 32, 0, 4);
    }
    EXPECT_TRUE(a == b) << "row " << k << " differs only in name and number";
  }
  for (u32 c : {30u, 31u}) {
    EXPECT_EQ(Items(c).Fo, 0u);
    EXPECT_EQ(Items(c).Data, nullptr);
  }
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(Name(At<u64>(Item(32, i), 0)), "Scene Layout");
    // Compares the references themselves, which is stricter than equal text: two separate copies
    // of the same words would fail.
    EXPECT_EQ(At<u64>(Item(32, i), 8), At<u64>(Item(32, 0), 8)) << "one interned text";
  }
  const u8* s = Item(33, 0);
  EXPECT_EQ(Name(At<u64>(s, 0)), "Extract Session");
  EXPECT_EQ(Room(At<u64>(s, 0)), 512u);
  const struct {
    u32 Offset, Width, Value;
  } kSession[] = {{16, 2, 6}, {18, 2, 0x20}, {22, 2, 192}, {44, 2, 10}, {58, 2, 4}, {64, 1, 0x7F}, {66, 2, 0x7F00},
                  {140, 4, Bits(22300.0f)}, {160, 4, 0x3E12F114}};
  for (const auto& f : kSession) {
    // Fields are 1, 2 or 4 bytes wide, so the word is cleared first and a narrow field fills its
    // low bytes on a little-endian machine. Without that, bytes of the previous field would remain
    // in it.
    u32 v = 0;
    memcpy(&v, s + f.Offset, f.Width);
    EXPECT_EQ(v, f.Value) << f.Offset;
  }
}

TEST_F(AtticBuild, CurrentItemsOfSignalsChroniclesAndBeliefs) {
  Build();
  EXPECT_EQ(Name(At<u64>(Record(kAttic, 2, 0), 8)), "Snapshots");
  EXPECT_EQ(Name(At<u64>(Record(kAttic, 2, 1), 8)), "Drawings");
  EXPECT_EQ(Name(At<u64>(Record(kAttic, 4, 0), 8)), "Current Chronologies");
  EXPECT_EQ(Name(At<u64>(Record(kAttic, 6, 0), 8)), "Current Beliefs");
  ASSERT_EQ(LaneBlock(4, 1)->Fo, 4u);
  ASSERT_EQ(LaneBlock(6, 1)->Fo, 4u);
  for (u32 i = 0; i < 4; ++i) {
    const u8* c = LaneElement(4, 1, i);
    EXPECT_EQ(At<u32>(c, 20), 1u);
    const u8* b = LaneElement(6, 1, i);
    // The names count from 1 while the elements count from 0, so element 0 is JuKrx #1.
    EXPECT_EQ(Name(At<u64>(b, 16)), "JuKrx #" + std::to_string(i + 1));
    EXPECT_EQ(Part(At<u64>(b, 16), 0x100009001ull), "Details about this Scene.");
  }
}

}  // namespace
}  // namespace orvanta_test

namespace orvanta_test {
namespace {

// Gives access to the single builders, so a test can step in between two of them. Entry n of
// kSteps is the builder numbered 15 + n, which makes step 7 the one ending in Cha22__Je.
class AtticChecks : public AtticStore {
 protected:
  // The builders in step order.
  static constexpr void (*kSteps[9])(HriKx_v*) = {
      JiKwz_Ha__Hrx2_Tz__TxKu_Cha15__BriGro, JiKwz_Ha__Hrx2_Tz__TxKu_Cha16__GeDx,
      JiKwz_Ha__Hrx2_Tz__TxKu_Cha17__JaPo,   JiKwz_Ha__Hrx2_Tz__TxKu_Cha18__Jo,
      JiKwz_Ha__Hrx2_Tz__TxKu_Cha19__JaTry,  JiKwz_Ha__Hrx2_Tz__TxKu_Cha20__SaVx,
      JiKwz_Ha__Hrx2_Tz__TxKu_Cha21__SaVy,   JiKwz_Ha__Hrx2_Tz__TxKu_Cha22__Je,
      JiKwz_Ha__Hrx2_Tz__TxKu_Cha23__Ju};
};

// One stray collection or lane record made before a builder shifts what it
// creates: the report names both expressions, the two places, the builder
// and its source.
TEST_F(AtticChecks, AShiftedIndexEndsTheBuildWithTheReport) {
  // In this style each death test runs in a fresh process that repeats the test up to that
  // statement, so the strays made there never reach the store of the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each report is a regular expression, hence the escaped brackets. The numbers are the index
  // obtained and the index expected: a stray made before step 0 takes 15, so the builder's own
  // collection lands on 16.
  const struct {
    u32 Step;  // index into kSteps
    u32 Lane;  // 1: a stray collection; else a stray record of this lane
    const char* Report;
  } kCases[] = {
      {0, 1,
       "\\(\\( DruSmz__Jx \\) & TxVx__TxGeVx__ViBra_qk \\) KrzZe \\(\\( DxDi__DruSmz__Jx \\) & "
       "TxVx__TxGeVx__ViBra_qk \\)\n16 KrzZe 15\n0x10 KrzZe 0xF.*- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha15__BriGro\n"
       "- ToKz: Hrx2_Tz__TxKu_Cha15__BriGro"},
      {1, 1,
       "\\(\\( Choreo_Spawn__Jx \\) & TxVx__TxGeVx__ViBra_qk \\) KrzZe \\(\\( DxDi__Choreo_Spawn__Jx \\) & "
       "TxVx__TxGeVx__ViBra_qk \\)\n21 KrzZe 20.*- ToKz: Hrx2_Tz__TxKu_Cha16__GeDx"},
      {3, 1, "\\(\\( So__WzSx__Jx \\).*\n26 KrzZe 25.*- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha18__Jo"},
      {3, 5, "DxDi__Fz_wkJo KrzZe Fe_wJo.*- ToKz: Hrx2_Tz__TxKu_Cha18__Jo"},
      {4, 1, "\\(\\( JaTry_KzDy__Jx \\).*\n30 KrzZe 29.*- ToKz: Hrx2_Tz__TxKu_Cha19__JaTry"},
      {7, 4, "Fz_Je KrzZe ChzFe_Je.*- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha22__Je"},
      {8, 6, "Fz_Ju KrzZe ChzFe_Ju.*- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha23__Ju"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Report);
    // Passes only if the child ends with a failure and its error output matches, so the fatal
    // handler is replaced inside the statement. The steps before c.Step run undisturbed, and the
    // stray goes in just before the one under test.
    EXPECT_DEATH(
        {
          Launch.Fatal = PrintFatal;
          Create();
          for (u32 s = 0; s < c.Step; ++s) kSteps[s](&Brain);
          if (c.Lane == 1)
            KriChe__Jx_Chz__TiHo__Jx(&Brain, "Stray", "Stray", "Stray", 50, 16, 0, 0, 1, nullptr, nullptr, nullptr);
          else
            Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, c.Lane, "Stray", "Stray", "Stray", 0, 0, 0, nullptr, nullptr,
                                        nullptr);
          kSteps[c.Step](&Brain);
        },
        std::string("fatal 87/15:.*UNEXPECTED ERROR.*") + c.Report);
  }
}

// An append whose cursor never comes back is status 28 (the record itself
// is made with the first cursor); the entry's test after the builder ends the
// build naming it, before the save.
u64 NoCursor(HriKx_v*) { return 0; }
JiWx__Handler gCursor;
u32 gCursorsLeft;
// Hands out as many real cursors as gCursorsLeft allows, then answers 0. Both globals must be set
// before the first call; gCursor is the handler that was replaced.
u64 FewCursors(HriKx_v* ctx) {
  if (gCursorsLeft == 0) return 0;
  --gCursorsLeft;
  return gCursor(ctx);
}

TEST_F(AtticChecks, AMissingCursorEndsTheBuildNamingTheBuilder) {
  Create();
  // The first seven builders run with the real handler, so that the single cursor granted below is
  // left for step 7.
  for (u32 s = 0; s < 7; ++s) kSteps[s](&Brain);
  ASSERT_EQ(Brain.Status, 0);
  gCursorsLeft = 1;
  gCursor = Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, FewCursors);
  kSteps[7](&Brain);
  // Restored before the checks, since a failing ASSERT would leave the test with the limited
  // handler still in the table.
  Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, gCursor);
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  ASSERT_NE(LaneBlock(4, 1), nullptr) << "the chronology was made";
  EXPECT_EQ(LaneBlock(4, 1)->Fo, 0u) << "the builder stopped at its first append";
  // Clears the expected error so that the second half starts from a clean status.
  Brain.Status = 0;

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The handler is replaced inside the statement, so only the child process loses its cursors. The
  // pattern stops at Cha1 and so accepts any builder from 15 to 19.
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        Hrx5_Ji__VerbTable__Set(HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column, NoCursor);
        Build();
      },
      "fatal 87/15:.*HriKx_v->Status KrzZe Ho_k\n28 KrzZe 0.*- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha1");
}

TEST_F(AtticChecks, APackageValueThatCannotBePushedMakesNothing) {
  ClearLog();
  // With the free list marked empty no value can be pushed. The old head is put back straight
  // after the build, because the calls that follow may need slots too.
  const u16 free = Brain.TopicFrame->NextFree;
  Brain.TopicFrame->NextFree = kSlotNone;
  Build();
  Brain.TopicFrame->NextFree = free;
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, kAttic), 0u) << "not even the skeleton";
  EXPECT_TRUE(Saves().empty());
  EXPECT_TRUE(FindLog("Made New Attic").empty()) << All();
}

// With the study store there, the situation rows' references carry the item
// types of study collections 16 and 156.
TEST_F(AtticChecks, SituationReferencesTakeTheStudyCollectionsTypes) {
  Current(TXKU_STUDY);
  ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(&Brain), 0u);
  // Index 156 needs a table of at least 157 places, so this is asserted before the boxes are made.
  ASSERT_GT(Package(TXKU_STUDY)->Collections.Most, 156u) << "the skeleton leaves room for the study's boxes";
  // The types 700 and 701 differ so that the checks can tell which study collection a reference
  // took its type from. Both boxes have to exist before Build writes the rows.
  ASSERT_NE(MakeCollection(TXKU_STUDY, 16, 700, 8, 2, 0), nullptr);
  ASSERT_NE(MakeCollection(TXKU_STUDY, 156, 701, 8, 1, 0), nullptr);
  Build();
  ASSERT_EQ(Brain.Status, 0) << All();
  const u8* row = Item(DxDi__Ye__WzSx__Jx, 3);
  EXPECT_EQ(At<ToVy>(row, 224).Brz_NoVy.TiNy_wJy, 700u);
  EXPECT_EQ(At<ToVy>(row, 240).Brz_NoVy.TiNy_wJy, 700u);
  EXPECT_EQ(At<ToVy>(row, 256).Brz_NoVy.TiNy_wJy, 701u);
}

}  // namespace
}  // namespace orvanta_test

namespace orvanta_test {
namespace {

// The attic ensure: an attic that does not open is built on a person value
// through the build's cell, which saves it; nothing names a stand-in.
u32 gOpens;
// Reports not found on the first open only and success on later ones, through the status rather
// than the return value. The count is global, so a test resets it before use.
u64 NotThereOnce(HriKx_v* ctx) {
  ctx->Status = gOpens++ == 0 ? ORV_NOT_FOUND : 0;
  return 0;
}

TEST_F(AtticBuild, TheEnsureBuildsAMissingAttic) {
  gOpens = 0;
  // Set returns the handler it replaces, which is kept here and put back as soon as the ensure has
  // run.
  const JiWx__Handler open = Hrx5_Ji__VerbTable__Set(HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, NotThereOnce);
  ClearLog();
  JiKwz_Ha__Hrx2_Tz__TxKu__DxDi__TrzGry(&Brain);
  Hrx5_Ji__VerbTable__Set(HRX2_CELL_OPEN.Row, HRX2_CELL_OPEN.Column, open);
  EXPECT_EQ(Brain.Status, 0) << All();
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_EQ(CodeOf("TxKu Making NewHISTORY Dromelith for User  on "), 84) << All();
  EXPECT_EQ(Saves(), (std::vector<u32>{kAttic}));
  // The full count shows that the ensure ran the whole build and did not stop at an empty
  // skeleton.
  EXPECT_EQ(Package(kAttic)->Collections.Fo, DXDI_COUNT);
  EXPECT_TRUE(FindLog("Fn STUB_ONLY = JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxDi__Trz").empty()) << All();
  EXPECT_EQ(FindLog("LAUNCH_SERV: Made New Attic", 86).size(), 1u);
}

}  // namespace
}  // namespace orvanta_test
