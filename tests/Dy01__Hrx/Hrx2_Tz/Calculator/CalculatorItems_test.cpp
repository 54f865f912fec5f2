// The calculator's item keys through the dispatch (row 24): they reach the
// description's items and the elements the parser made for them.
#include "Hre7_Me.h"
#include "Hru5_Smz.h"
#include "ValueHandlers.h"

using namespace orvanta_test;

namespace {

// These are columns of the dispatch's row 24; Key passes them to Run as they stand, so each value
// must stay the column of its key.
enum : u32 {
  kClearAll = 24, kSpeak = 32, kSound = 33, kStyleA = 36, kStyleB = 37, kRestart = 40, kPlayPause = 41,
  kSlider = 44, kReveal = 45, kConceal = 46,
};
constexpr u32 kTextBytes = 256, kShapeBytes = 192, kPictureBytes = 224;

// The items and counters the keys work on are global and outlive a test, so the fixture zeroes
// them both before and after each one.
class CalculatorItems : public ValueHandlers {
 protected:
  u8* Texts = nullptr;
  u8* Shapes = nullptr;
  u8* Pictures = nullptr;

  // A fatal failure in the base SetUp only leaves that function, hence the check before going on.
  // Clear zeroes the counters too, so LineCount can be set only after it. The tests treat
  // LineCount 3 as the last valid index: items 0 to 3 count as parsed.
  void SetUp() override {
    ValueHandlers::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Clear();
    SyKi_l.KalCounters.LineCount = 3;
    Texts = Elements(kTexts, kTextBytes, 730, JIWX_TEXT_ELEMENT);
    Shapes = Elements(kShapes, kShapeBytes, 440, 870);
    Pictures = Elements(kPictures, 220, 160, 868);
    ASSERT_TRUE(Texts && Shapes && Pictures);
  }
  void TearDown() override {
    Clear();
    ValueHandlers::TearDown();
  }
  static void Clear() {
    memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    memset(&SyKi_l.KalCounters, 0, sizeof SyKi_l.KalCounters);
  }
  // Item n shows its number in text element 592 + n, as a f32 at byte 48 of the row; Shown copies
  // it out because the row is raw bytes.
  u8* Text(u32 i) { return RowAt(Texts, kTextBytes, i); }
  f32 Shown(u32 i) {
    f32 v;
    memcpy(&v, Text(i) + 48, 4);
    return v;
  }
  static ToVy Element(u32 index, u32 id, u32 type) { return ToVy{index, id, {type, Tx_TiJy__JxKz_k}}; }
  // The operand order matters: the timer, slider and speak keys are given their element in s[0],
  // the reveal and conceal keys in s[1].
  void Key(u32 column, const ToVy& s0, const ToVy& s1) {
    Operands({s0, s1});
    Run(24, column);
  }
  // Everything a key may touch, for "nothing changed".
  std::vector<u8> State() {
    // Whole collections are copied, not just the rows under test, so a write that lands on a wrong
    // element shows up as well. The counters are not part of the snapshot.
    std::vector<u8> v(Texts, Texts + 730 * kTextBytes);
    v.insert(v.end(), Shapes, Shapes + 440 * kShapeBytes);
    v.insert(v.end(), Pictures, Pictures + 160 * kPictureBytes);
    const u8* items = (const u8*)SyKi_l.KalItems;
    v.insert(v.end(), items, items + sizeof SyKi_l.KalItems);
    return v;
  }
};

// Numbers outside the parsed items and foreign types end the key quietly.
TEST_F(CalculatorItems, ElementsOutsideTheDescriptionDoNothing) {
  const ToVy value = Ref(1, kWide);
  // Items map to elements by a fixed offset: text 592 + n and shape 301 + n. So 591 and 300 lie
  // just before item 0, while 721 and 430 would both be item 129. The slider case has a valid
  // index, 592, and fails on its type alone.
  const struct {
    u32 Column;
    ToVy S0, S1;
  } kCases[] = {
      {kRestart, Element(591, kTexts, JIWX_TEXT_ELEMENT), value},
      {kRestart, Element(721, kTexts, JIWX_TEXT_ELEMENT), value},
      {kPlayPause, Element(591, kTexts, JIWX_TEXT_ELEMENT), value},
      {kPlayPause, Element(596, kTexts, JIWX_TEXT_ELEMENT), value},  // item 4 of 0..3
      {kReveal, value, Element(300, kShapes, 870)},
      {kConceal, value, Element(430, kShapes, 870)},
      {kSlider, value, Element(592, kTexts, 869)},
  };
  // A restart writes 0 to RangeLow and a pause turns 1 into 0, so starting from 1 makes a stray
  // write to one of these items visible in the comparison.
  for (u32 i = 0; i < 4; ++i) SyKi_l.KalItems[i].RangeLow = 1;
  const std::vector<u8> before = State();
  for (const auto& c : kCases) {
    Key(c.Column, c.S0, c.S1);
    EXPECT_EQ(B->Status, 0) << c.Column;
  }
  EXPECT_TRUE(State() == before);
  EXPECT_TRUE(Seen.empty());
}

TEST_F(CalculatorItems, ClearAllZeroesTheSumsOfTheParsedLines) {
  // Only kind 22 within the parsed lines is cleared. Item 1 has another kind and keeps its 7;
  // items 0, 2 and 3 go to 0; item 4 has the right kind but the wrong position.
  const u8 kinds[5] = {22, 1, 22, 22, 22};
  for (u32 n = 0; n < 5; ++n) {
    SyKi_l.KalItems[n].IdeaKind = kinds[n];
    const f32 seven = 7;
    memcpy(Text(592 + n) + 48, &seven, 4);
  }
  // Neither operand names a text element: the key finds what to clear through the items
  // themselves.
  Key(kClearAll, Ref(1, kWide), Ref(2, kWide));
  EXPECT_EQ(B->Status, 0);
  const f32 want[5] = {0, 7, 0, 0, 7};  // line 4 lies past LineCount 3
  for (u32 n = 0; n < 5; ++n) EXPECT_EQ(Shown(592 + n), want[n]) << n;
}

// Text element 594 is item 2 (594 - 592). Play/pause flips RangeLow between 1 and 0, and a NaN
// there becomes 1, so the flip recovers from a value that is neither. Restart sets RangeLow to 0
// and copies the item's State, 90, into the number the element shows.
TEST_F(CalculatorItems, TimersRestartAndPause) {
  KalItem& item = SyKi_l.KalItems[2];
  item.State = 90;
  item.RangeLow = 1;
  const ToVy timer = Element(594, kTexts, JIWX_TEXT_ELEMENT);
  Key(kPlayPause, timer, Ref(1, kWide));
  EXPECT_EQ(item.RangeLow, 0);
  Key(kPlayPause, timer, Ref(1, kWide));
  EXPECT_EQ(item.RangeLow, 1);
  item.RangeLow = NAN;
  Key(kPlayPause, timer, Ref(1, kWide));
  EXPECT_EQ(item.RangeLow, 1);
  Key(kRestart, timer, Ref(1, kWide));
  EXPECT_EQ(item.RangeLow, 0);
  EXPECT_EQ(Shown(594), 90);
}

TEST_F(CalculatorItems, StylesGoToTheLastImportedPicture) {
  // The style is an eight-byte element reference at byte 184 of the picture's row.
  auto style = [&](u32 i) {
    u64 v;
    memcpy(&v, RowAt(Pictures, kPictureBytes, i) + 184, 8);
    return v;
  };
  // With a count of 0 there is no last picture, and a count of 10 is refused as well: the key ends
  // without a change.
  for (u8 count : {0, 10}) {
    SyKi_l.KalCounters.Pictures = count;
    const std::vector<u8> before = State();
    Key(kStyleA, Ref(1, kWide), Ref(2, kWide));
    EXPECT_TRUE(State() == before) << (int)count;
  }
  // The last imported picture is row 149 + count, so a count of 3 gives row 152. Row 151, which a
  // count of 2 would give, must stay unstyled; that catches an index off by one.
  SyKi_l.KalCounters.Pictures = 3;
  Key(kStyleA, Ref(1, kWide), Ref(2, kWide));
  EXPECT_EQ(style(152), Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 0x26, 1));
  Key(kStyleB, Ref(1, kWide), Ref(2, kWide));
  EXPECT_EQ(style(152), Hrx0_Ta__ElementRefMake(TXKU_STUDY_BASE | 0x44, 1));
  EXPECT_EQ(style(151), 0u);
}

// Shape 302 is item 1 (302 - 301). Bit 1 of byte 96 is set while the shape is shown, and the
// item's Hidden moves the opposite way. The other bits must survive: 0x41 has bit 1 clear already,
// so conceal leaves 0x41, and reveal gives 0x41 | 2 = 0x43.
TEST_F(CalculatorItems, RevealAndConcealAShape) {
  u8* shape = RowAt(Shapes, kShapeBytes, 302);
  shape[96] = 0x41;
  Key(kConceal, Ref(1, kWide), Element(302, kShapes, 870));
  EXPECT_EQ(shape[96], 0x41 & ~2);
  EXPECT_EQ(SyKi_l.KalItems[1].Hidden, 1);
  Key(kReveal, Ref(1, kWide), Element(302, kShapes, 870));
  EXPECT_EQ(shape[96], 0x43);
  EXPECT_EQ(SyKi_l.KalItems[1].Hidden, 0);
}

// The input range -1 to 1 maps linearly onto low to high: 2 + (6 - 2) * (0 + 1) / 2 = 4 for input
// 0. Inputs outside are clamped, so -3 gives 2 and 3 gives 6. NaN gives the high end, so the
// slider never passes a NaN on.
TEST_F(CalculatorItems, TheSliderFollowsTheFirstInput) {
  const struct {
    f32 A, Want;
  } kCases[] = {{-1, 2}, {-3, 2}, {0, 4}, {1, 6}, {3, 6}, {NAN, 6}};
  for (const auto& c : kCases) EXPECT_EQ(JiWx__SliderValue(2, 6, c.A), c.Want) << c.A;
}

TEST_F(CalculatorItems, TheSoundKeyAsksForTheSoundItsSecondOperandNames) {
  u8* row = Rows(JIWX_SOUND_REQUEST, 52);
  // The request takes the index in the second operand's reference, 5, at byte 50; the first
  // operand's index, 1, appears in none of the three bytes checked.
  Key(kSound, Ref(1, kWide), Ref(5, kWide));
  EXPECT_EQ(row[49], 0);
  EXPECT_EQ(row[50], 5);
  EXPECT_EQ(row[51], 0);
}

TEST_F(CalculatorItems, SpeakingATextElementHandsItsTextToTheVoice) {
  u8* dialog = Rows(HRU5_VOICE_TEXTS, 80);
  const u64 spoken = HandlerStore::Text(std::string(200, ' ').c_str());
  memcpy(dialog + HRU5_TEXT_REFERENCE_AT, &spoken, 8);
  const u64 label = HandlerStore::Text("Total");
  memcpy(Text(592), &label, 8);
  // The view record: every part of an entry text.
  const u32 views = TXKU_STUDY_BASE | 20;
  u8* view = Rows(views, 32, 18);
  const Hre7_Me__TextView all = Hre7_Me__View(0x1000FF001ull);
  memcpy(view + 32 * 17, &all, 32);
  const u64 view_ref = Hrx0_Ta__ElementRefMake(views, 17);
  // The element names its view by the reference at byte 240, here row 17, the last of the 18 made
  // above.
  memcpy(Text(592) + 240, &view_ref, 8);

  // A picture is a foreign type for this key: it says nothing, yet ends with status 0 like a
  // normal run.
  Key(kSpeak, Element(150, kPictures, 868), Ref(2, kWide));
  EXPECT_EQ(B->Status, 0);
  EXPECT_TRUE(Said.empty());
  Key(kSpeak, Element(592, kTexts, JIWX_TEXT_ELEMENT), Ref(2, kWide));
  EXPECT_EQ(B->Status, 0);
  ASSERT_EQ(Said.size(), 1u) << All();
  EXPECT_EQ(Said[0].first, 2u);
  // The view can add other parts around the label, so the test searches for it instead of
  // comparing the whole text.
  EXPECT_NE(Said[0].second.find("Total"), std::string::npos) << Said[0].second;
  // A gate slot still filled here would mean that the key returned without releasing a record it
  // had opened.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

}  // namespace
