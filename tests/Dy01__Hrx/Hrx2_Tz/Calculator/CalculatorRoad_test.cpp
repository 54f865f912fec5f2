// A sample description made into an app and used: its loader's cell parses
// it into the study store's models, and pressing a key runs the plan its text
// model holds (its first 96 bytes), as a met condition runs it. The keys work
// on the numbers the items show, addressed as the parser addresses them
// (member path 1.11 of the text element); the numbers stay with the study
// store through its files.
#include <math.h>
#include <string.h>

#include <string>

#include "ElementStore.h"
#include "Hri2_Ke.h"
#include "Hrx5_Ji.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

constexpr u32 kTexts = 0x61, kGraphics = 0x64, kLines = 0x69, kBodies = 0x6F, kFrames = 0x71;
constexpr u32 kTextFirst = 592, kGraphicFirst = 301;
// The loaders' cells: the Calculator and the DEMO TESTS samples.
constexpr u32 kLoaderRow = 40, kCalculator = 10, kDemoTests = 13;

class CalculatorRoad : public ElementStore {
 protected:
  void SetUp() override {
    ElementStore::SetUp();
    if (HasFatalFailure()) return;
    Parser();
    if (HasFatalFailure()) return;
    StoreFiles(Root.Path, {TXKU_STUDY});
  }
  void TearDown() override {
    CloseStoreFiles({TXKU_STUDY});
    memset(&SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    memset(&SyKi_l.KalCounters, 0, sizeof SyKi_l.KalCounters);
    ElementStore::TearDown();
  }

  // What a parse reads and writes: the typing row and its texts in the
  // attic, the pictures and the model collections in the study.
  void Parser() {
    JxKo__Ti_t* texts = MakeCollection(TXKU_ATTIC, kTextBox, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    ASSERT_NE(MakeCollection(TXKU_ATTIC, TxVx_Index(KAL_TYPING_TEXT), TYPING_TEXT_TYPE, sizeof(TypingTextRecord), 1, 0),
              nullptr);
    ASSERT_NE(MakeCollection(TXKU_STUDY, TxVx_Index(KAL_PICTURES), JIWX_PICTURE, 224, 160, 0), nullptr);
    ASSERT_NE(MakeCollection(TXKU_STUDY, kTexts, JIWX_TEXT_ELEMENT, 256, 738, 0), nullptr);
    ASSERT_NE(MakeCollection(TXKU_STUDY, kGraphics, 870, 192, 430, 0), nullptr);
    ASSERT_NE(MakeCollection(TXKU_STUDY, kLines, 875, 224, 189, 0), nullptr);
    ASSERT_NE(MakeCollection(TXKU_STUDY, kFrames, 379, 344, 4, 0), nullptr);
    ASSERT_NE(MakeTreeCollection(TXKU_STUDY, kBodies, 238, 88, 128), nullptr);
    auto* row = (TypingTextRecord*)StoreFixture::Record(TXKU_ATTIC, TxVx_Index(KAL_TYPING_TEXT), 0);
    u64 typed = DruVy_Make(TXKU_ATTIC_BASE | kTextBox, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &typed, DRUVY_MAX_BYTES), 0u);
    row->TypedLine = typed;
    for (u64& text : row->ParserTexts) {
      text = DruVy_Make(TXKU_ATTIC_BASE | kTextBox, 0);
      ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &text, 20000), 0u);
    }
    memset(&SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    memset(&SyKi_l.KalCounters, 0, sizeof SyKi_l.KalCounters);
  }

  // Saves the study store, closes it and opens it again from its files.
  void Reopen() {
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, TXKU_STUDY), 0u) << All();
    UnloadPackage(TXKU_STUDY);
    CloseStoreFiles(TXKU_STUDY);
    Hrx2_Tz__TxKu__CheKz_p(TXKU_STUDY)->Revision = 0;
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, TXKU_STUDY), 0u) << All();
  }

  void Load(u32 column) {
    B->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kLoaderRow, column);
    ASSERT_EQ(B->Status, 0) << All();
  }
  // The first parsed item with the label (and value, when given).
  static i32 Item(const char* label, f32 value = NAN) {
    const i32 lines = SyKi_l.KalCounters.LineCount;
    for (i32 i = 0; i < lines; ++i) {
      const KalItem& r = SyKi_l.KalItems[i];
      if (!strcmp(r.Label, label) && (isnan(value) || r.Value == value)) return i;
    }
    ADD_FAILURE() << "no item " << label << " " << value;
    return 0;
  }
  // The parsed key of verb `verb` and value `value`.
  static i32 Key(u32 verb, f32 value) {
    const i32 lines = SyKi_l.KalCounters.LineCount;
    for (i32 i = 0; i < lines; ++i)
      if (SyKi_l.KalItems[i].Verb == verb && SyKi_l.KalItems[i].Value == value) return i;
    ADD_FAILURE() << "no key of verb " << verb << " and value " << value;
    return 0;
  }
  // Presses item i: runs the plan its model holds.
  void Press(i32 i) {
    const KalItem& r = SyKi_l.KalItems[i];
    const bool graphic = r.ModelKind == 4;
    const u8* model = (const u8*)Hrx2_Tz__JxKz_p(TXKU_STUDY, graphic ? kGraphics : kTexts,
                                                  (u32)i + (graphic ? kGraphicFirst : kTextFirst));
    ASSERT_NE(model, nullptr);
    Hrz5_Ki__WzSz_t plan{};
    memcpy(&plan, model, 96);
    ASSERT_EQ(plan.Row, 24u) << "item " << i << " runs no key";
    B->Status = 0;
    Hrx5_Ji__JiWxTra__KiPy__JzNzMu(B, &plan);
    EXPECT_EQ(B->Status, 0) << All();
  }
  // The number item i shows, as the parser addresses it.
  static ToVy Shown(i32 i) {
    return ToVy{kTextFirst + (u32)i, TXKU_STUDY_BASE | kTexts, {JIWX_TEXT_ELEMENT, 0x2C107}};
  }
  f32 Number(i32 i) {
    const ToVy r = Shown(i);
    Hro1_Zz__Vec4 v{NAN, NAN, NAN, NAN};
    ToVy__Tu_MyVu_wf4(B, &r, &v);
    return v.x;
  }
  f32 Stored(i32 i) {
    f32 v;
    memcpy(&v, (const u8*)Hrx2_Tz__JxKz_p(TXKU_STUDY, kTexts, kTextFirst + (u32)i) + 48, 4);
    return v;
  }
  void Enter(i32 i, f32 x) {
    const ToVy r = Shown(i);
    const Hro1_Zz__Vec4 v{x, 0, 0, 0};
    ToVy__Tu_ChyNu_wf4(B, &r, &v, 1);
  }

  TempDir Root;
};

TEST_F(CalculatorRoad, KeysEnterMultiplyAndTheTotalStaysWithTheStore) {
  Load(kCalculator);
  ASSERT_EQ(SyKi_l.KalCounters.LineCount, 60);
  const i32 total = Item("Total"), fresh = Item("New"), times = Item("X");
  EXPECT_EQ(Number(total), 0);
  Press(Key(21, 4));
  EXPECT_EQ(Number(total), 4);
  Press(Key(21, 2));
  EXPECT_EQ(Number(total), 42);
  EXPECT_EQ(Stored(total), 42) << "the number the element shows";
  EXPECT_EQ(Number(Key(21, 4)), 4) << "a key's own value stays";
  Enter(fresh, 3);
  Press(times);
  EXPECT_EQ(Number(total), 126);
  EXPECT_EQ(Number(fresh), 3);
  EXPECT_EQ(FindLog("DIGIT [ ToStx_").size(), 2u);

  Reopen();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Number(total), 126);
  EXPECT_EQ(Stored(total), 126);
  // The reopened store's plans still work on it.
  Press(times);
  EXPECT_EQ(Number(total), 378);
}

// The DEMO TESTS sample's slider drives the number its item (SCORE, range 0
// to 12) shows from the brain's first input.
TEST_F(CalculatorRoad, ASliderWritesTheNumberItsItemShows) {
  Load(kDemoTests);
  const i32 score = Item("SCORE"), slide = Item("SLIDE");
  ASSERT_EQ(SyKi_l.KalItems[slide].Verb, 44u);
  EXPECT_EQ(Number(score), 4);
  const struct {
    f32 Input, Want;
  } kCases[] = {{0.5f, 9}, {-1, 0}, {0, 6}, {1, 12}, {3, 12}, {-0.5f, 3}};
  for (const auto& c : kCases) {
    B->Mind->NeWx[0] = c.Input;
    ClearLog();
    Press(slide);
    EXPECT_EQ(Number(score), c.Want) << c.Input;
    EXPECT_EQ(Stored(score), c.Want) << c.Input;
    EXPECT_EQ(FindLog("Fn STUB_ONLY").size(), 0u) << All();
  }
}

}  // namespace
