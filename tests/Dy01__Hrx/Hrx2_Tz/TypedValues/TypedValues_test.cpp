// Typed value operations through the dispatch (row 52): copies, exchanges,
// combinations, the setters and the typed-value browser. Every value case
// compares all bytes of the values.
#include "ValueHandlers.h"

using namespace orvanta_test;

namespace {

// Column numbers within row 52, written as literals, so they must follow the operation table.
// Columns 1 to 6, 8 and 11 to 16 are also run below, but as plain numbers without a name here.
enum : u32 {
  kIsText = 0, kBothTyped = 7, kCopy = 17, kCopyBack = 18, kExchange = 19, kMove = 20, kLoggedCopy = 21, kAdd = 22,
  kMultiply = 23, kPower = 24, kLarger = 25, kSmaller = 26, kSignUp = 27, kSignDown = 28, kReset = 29, kDefault = 30,
  kMaximum = 31, kMinimum = 32, kMidpoint = 33, kToggle = 34, kRangeUp = 35, kRangeDown = 36, kHalf = 37, kNone = 38,
  kWhole = 39, kFocus = 40, kMeaning = 41, kBrowser = 42,
};

using V4 = Hro1_Zz__Vec4;

// A test puts start values into the live elements, builds the expected image from a copy of them,
// runs a column and compares the whole image. A write to a neighbouring value therefore fails a
// test just as a wrong result does.
class TypedValues : public ValueHandlers {
 protected:
  // A fatal assertion in the base SetUp only leaves that function, so the failure is asked for
  // here before the store is used. The fatal handler is replaced by a recorder, whose list starts
  // empty for each test.
  void SetUp() override {
    ValueHandlers::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
  }
  // The member decides how many components are written: four for kVec4, three for kVec3, otherwise
  // one. Putting {3, 0, 0, 0} into kScalar writes the 3 and ignores the zeros.
  void Put(u32 element, u32 member, V4 v) {
    const f32 c[4] = {v.x, v.y, v.z, v.w};
    const u32 n = member == kVec4 ? 4 : member == kVec3 ? 3 : 1;
    for (u32 i = 0; i < n; ++i) *Number(element, member, i) = c[i];
  }
  // The values as they should be: `v` put into a copy of `from`.
  std::vector<u8> With(std::vector<u8> from, u32 element, u32 member, V4 v) {
    const f32 c[4] = {v.x, v.y, v.z, v.w};
    const u32 n = member == kVec4 ? 4 : member == kVec3 ? 3 : 1;
    // The place is the element's start plus the member's offset, and only the member's own bytes
    // are replaced: 12 for kVec3, so v.w is left out. `from` is taken by value, so calls can be
    // nested and the caller's image stays as it was.
    memcpy(from.data() + element * kValueBytes + kOffsets[member], c, 4 * n);
    return from;
  }
};

TEST_F(TypedValues, CopiesExchangesAndCombinations) {
  const V4 a{1, 2, 3, 4}, b{2, 2, 2, 2};
  // S0 and S1 are the start values of elements 1 and 2, the Want pair their values afterwards.
  // Larger and smaller look at x alone: {1, 9, 9, 9} against a has an equal x and changes nothing.
  // The sign step moves the target's x by one, by the sign of the source's w: 0.5 takes 1 to 2,
  // -0.5 takes it to 0, and 0.0004 is too small to count.
  const struct {
    const char* What;
    u32 Column;
    V4 S0, S1, Want0, Want1;
  } kCases[] = {
      {"copy", kCopy, a, b, b, b},
      {"copy back", kCopyBack, a, b, a, a},
      {"exchange", kExchange, a, b, b, a},
      {"move resets the source", kMove, a, b, b, {0, 0, 0, 0}},
      {"logged copy", kLoggedCopy, a, b, a, a},
      {"add", kAdd, a, b, {3, 4, 5, 6}, b},
      {"multiply", kMultiply, a, b, {2, 4, 6, 8}, b},
      {"power", kPower, a, b, {1, 4, 9, 16}, b},
      {"larger x", kLarger, a, {5, 0, 0, 0}, {5, 2, 3, 4}, {5, 0, 0, 0}},
      {"larger of equals", kLarger, a, {1, 9, 9, 9}, a, {1, 9, 9, 9}},
      {"smaller x", kSmaller, a, {0, 9, 9, 9}, {0, 2, 3, 4}, {0, 9, 9, 9}},
      {"sign step up", kSignUp, a, {0, 0, 0, 0.5f}, {2, 2, 3, 4}, {0, 0, 0, 0.5f}},
      {"sign step down", kSignUp, a, {0, 0, 0, -0.5f}, {0, 2, 3, 4}, {0, 0, 0, -0.5f}},
      {"inside the dead band", kSignUp, a, {0, 0, 0, 0.0004f}, a, {0, 0, 0, 0.0004f}},
      {"the other sign", kSignDown, a, {0, 0, 0, 0.5f}, {0, 2, 3, 4}, {0, 0, 0, 0.5f}},
  };
  for (const auto& c : kCases) {
    Put(1, kVec4, c.S0);
    Put(2, kVec4, c.S1);
    // The image has to be taken after both Put calls and before the run, otherwise it would hold
    // the previous case's values or the result itself.
    const std::vector<u8> want = With(With(Values(), 1, kVec4, c.Want0), 2, kVec4, c.Want1);
    Operands({Ref(1, kVec4), Ref(2, kVec4)});
    Run(52, c.Column);
    EXPECT_EQ(B->Status, 0) << c.What;
    EXPECT_EQ(Values(), want) << c.What;
  }
  EXPECT_TRUE(Seen.empty());
  EXPECT_TRUE(FatalRecords().empty());
}

// In the case table the step comes from the w of a four-component source. Here the source has a
// single component, and even a 5 in it must move x neither up nor down.
TEST_F(TypedValues, AOneComponentStepNeverMoves) {
  Put(1, kVec4, {1, 2, 3, 4});
  *Number(2, kWide) = 5;
  const std::vector<u8> before = Values();
  for (u32 column : {kSignUp, kSignDown}) {
    Operands({Ref(1, kVec4), Ref(2, kWide)});
    Run(52, column);
  }
  EXPECT_EQ(Values(), before);
}

// kCopy writes into s[0], and a target without a type is accepted with status 0. The same list
// given to kCopyBack, where the untyped slot is the source, is a wrong operand in the test further
// down.
TEST_F(TypedValues, ACopyIntoAReferenceWithoutTypeDoesNothing) {
  Put(2, kVec4, {7, 7, 7, 7});
  const std::vector<u8> before = Values();
  List({Untyped(), Slot(Ref(2, kVec4))});
  Run(52, kCopy);
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(Seen.empty());
}

// A reference that no longer validates is a wrong operand, not the value
// service's fatal stop.
TEST_F(TypedValues, AStaleReferenceIsAWrongOperand) {
  Put(1, kVec4, {1, 2, 3, 4});
  const std::vector<u8> before = Values();
  for (u32 column : {kCopy, kCopyBack, kExchange, kMove, kLoggedCopy}) {
    // Each operand is made stale in turn while the other stays good, so an operation that checks
    // only one of them, or writes before it has checked both, is caught.
    for (u32 stale : {0u, 1u}) {
      Seen.clear();
      // New slots are made for each pass, because the next line spoils the reference held in one
      // of them.
      const u16 s[2] = {Slot(Ref(1, kVec4)), Slot(Ref(2, kVec4))};
      Hri1_Sz__JzSpy_p(B, s[stale])->Reference.Ti = 99;
      List({s[0], s[1]});
      Run(52, column);
      ExpectWrongOperand(std::to_string(column).c_str());
    }
  }
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(TypedValues, UntypedOperandsAreWrongOperands) {
  const std::vector<u8> before = Values();
  // The casts give the list one element type; enumerators mixed with 8u would not deduce. kCopy is
  // left out because it accepts an untyped target.
  for (u32 column : {(u32)kIsText, (u32)kBothTyped, 8u, (u32)kCopyBack, (u32)kMove, (u32)kAdd, (u32)kLarger, (u32)kSignUp, (u32)kRangeUp, (u32)kHalf}) {
    Seen.clear();
    List({Untyped(), Slot(Ref(2, kVec4))});
    Run(52, column);
    ExpectWrongOperand(std::to_string(column).c_str());
  }
  EXPECT_EQ(Values(), before);
}

TEST_F(TypedValues, SettersOfOneValue) {
  // The wanted numbers follow from the ranges 0 to 10 for the scalar and -50 to 50 for the vector.
  // A whole range up from 3 would be 13 and is clamped to 10, a whole range down would be -7 and
  // ends at 0, and half of the vector's range is -50 + 0.5 * 100 = 0.
  const struct {
    const char* What;
    u32 Column;
    u32 Member;
    f32 Start, Want;
    bool Current;  // the setter takes the current slot, not s[0]
  } kCases[] = {
      {"reset", kReset, kScalar, 3, 0, true},       {"default", kDefault, kScalar, 3, 0, true},
      {"maximum", kMaximum, kScalar, 3, 10, true},  {"minimum", kMinimum, kScalar, 3, 0, true},
      {"midpoint", kMidpoint, kScalar, 3, 5, true}, {"toggle", kToggle, kScalar, 3, 10, true},
      {"a whole range up is clamped", kRangeUp, kScalar, 3, 10, false},
      {"a whole range down", kRangeDown, kScalar, 3, 0, false},
      {"half the range", kHalf, kVec3, 20, 0, false},
      {"none of the range", kNone, kVec3, 20, -50, false},
      {"all of the range", kWhole, kVec3, 20, 50, false},
  };
  for (const auto& c : kCases) {
    Put(1, c.Member, {c.Start, c.Start, c.Start, c.Start});
    // The zeros for a scalar are fillers: With copies one component for kScalar and three for
    // kVec3, so they never reach the expected image.
    const V4 want{c.Want, c.Member == kVec3 ? c.Want : 0, c.Member == kVec3 ? c.Want : 0, 0};
    const std::vector<u8> expected = With(Values(), 1, c.Member, want);
    if (c.Current)
      B->TopicFrame->CurrentSlot = Slot(Ref(1, c.Member));
    else
      Operands({Ref(1, c.Member)});
    Run(52, c.Column);
    EXPECT_EQ(B->Status, 0) << c.What;
    EXPECT_EQ(Values(), expected) << c.What;
  }
}

TEST_F(TypedValues, TheFocusValueGoesToTheBottomOfItsRange) {
  Put(3, kVec3, {1, 2, 3, 0});
  Situation()->FocusValue = Ref(3, kVec3);
  const std::vector<u8> want = With(Values(), 3, kVec3, {-50, -50, -50, 0});
  // No operand is offered, so the value can only be found through FocusValue.
  B->TopicFrame->CurrentSlot = 0;
  Run(52, kFocus);
  EXPECT_EQ(Values(), want);
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(TypedValues, ChecksAndLogs) {
  u16 text = 0;
  ASSERT_NE(JiWx__Push(B, JIWX_TEXT_ELEMENT, nullptr, &text), nullptr);
  // Columns 0 to 6 run twice each, first with a text element, which they accept, then with a
  // scalar, which they reject.
  for (u32 column = kIsText; column <= 6; ++column) {
    List({text});
    Run(52, column);
    EXPECT_EQ(B->Status, 0) << column;
    List({Slot(Ref(1, kScalar))});
    Run(52, column);
    ExpectWrongOperand(std::to_string(column).c_str());
    Seen.clear();
  }
  ClearLog();
  Operands({Ref(1, kScalar)});
  Run(52, kMeaning);
  List({Untyped()});
  Run(52, kMeaning);
  EXPECT_EQ(B->Status, 0);
  // The typed and the untyped run together must leave one such line, so exactly one of the two
  // operands logs.
  EXPECT_EQ(FindLog("MEANING'S ACTION CHANGED!", 209).size(), 1u) << All();

  ClearLog();
  Operands({Ref(1, kScalar), Ref(2, kScalar)});
  Run(52, kLoggedCopy);
  EXPECT_FALSE(FindLog("COPY SOURCE ", 211).empty()) << All();
  EXPECT_FALSE(FindLog("COPY DESTINATION ", 211).empty()) << All();
  bool blank = false;
  for (const auto& [code, line] : LogLines()) blank |= code == 209 && line == " ";
  EXPECT_TRUE(blank) << All();
}

TEST_F(TypedValues, EmptyOperationsDoNothing) {
  Put(1, kScalar, {3, 0, 0, 0});
  const std::vector<u8> before = Values();
  // These columns take even an untyped slot with status 0, where the checking operations above
  // report a wrong operand.
  for (u32 column = 11; column <= 16; ++column) {
    List({Untyped()});
    Run(52, column);
    EXPECT_EQ(B->Status, 0) << column;
  }
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(Seen.empty());
}

// The browser: a selection whose type has four members shows seven shape
// rows, three member rows and the page of four numbers around it.
TEST_F(TypedValues, TheBrowserFollowsTheSelectionsType) {
  // Picture rows are 220 bytes, kept 8-aligned in their block.
  constexpr u32 kPictureBytes = 224, kShapeBytes = 192, kTextBytes = 256;
  u8* pictures = Elements(kPictures, 220, 102, 868);
  u8* shapes = Elements(kShapes, kShapeBytes, 221, 870);
  u8* texts = Elements(kTexts, kTextBytes, 422, JIWX_TEXT_ELEMENT);
  ASSERT_TRUE(pictures && shapes && texts);
  ((JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, 0))->ItemCount = 4;
  // Fields are moved with memcpy because some offsets, such as 212, are not multiples of 8, so a
  // direct u64 access would be misaligned.
  auto put64 = [](u8* e, u32 at, u64 v) { memcpy(e + at, &v, 8); };
  auto get64 = [](const u8* e, u32 at) {
    u64 v;
    memcpy(&v, e + at, 8);
    return v;
  };
  u8* t = RowAt(pictures, kPictureBytes, 98);
  const u64 image = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 2), 0);
  put64(t, 192, image);
  // A pattern in the last eight bytes of the 220-byte row makes the copy into row 75 visible at
  // the end.
  memset(t + 212, 0x5A, 8);
  // Followers 74-81 take the selection only from the same record.
  put64(RowAt(pictures, kPictureBytes, 74), 184, (u64)ValuesId << 32);
  put64(RowAt(pictures, kPictureBytes, 82), 184, (u64)ValuesId << 32);

  // Pages start at 1, 5, 9 and so on: selections 1 and 4 share the page from 1, 5 opens the next,
  // and 0 falls back to the first page.
  const struct {
    u32 Selected, PageFirst;
  } kCases[] = {{1, 1}, {4, 1}, {0, 1}, {5, 5}, {9, 9}};
  for (const auto& c : kCases) {
    const u64 selected = Hrx0_Ta__ElementRefMake(ValuesId, c.Selected);
    put64(t, 184, selected);
    // Row 99 ends up holding the selection last shown. Zero makes it differ from the new one, so
    // the run has a change to act on.
    put64(RowAt(pictures, kPictureBytes, 99), 184, 0);
    // The fill shows which bytes a run leaves alone: of the 16 set here, a shown or hidden row
    // rewrites only the first 12.
    for (u32 i = 0; i < 221; ++i) memset(RowAt(shapes, kShapeBytes, i) + 32, 0x77, 16), RowAt(shapes, kShapeBytes, i)[96] = 0x12;
    for (u32 i = 0; i < 422; ++i) memset(RowAt(texts, kTextBytes, i) + 32, 0x66, 16), RowAt(texts, kTextBytes, i)[96] = 0x12;
    std::vector<u8> want_shapes(shapes, shapes + 221 * kShapeBytes), want_texts(texts, texts + 422 * kTextBytes);
    auto show = [&](std::vector<u8>& rows, u32 bytes, u32 i, bool on) {
      u8* e = rows.data() + (u64)bytes * i;
      e[96] = on ? 0x12 : 0x10;
      const u64 source = on ? selected : 0;
      const u32 type = on ? kType : 0;
      memcpy(e + 32, &source, 8);
      memcpy(e + 40, &type, 4);
    };
    for (u32 i = 197; i <= 220; ++i) show(want_shapes, kShapeBytes, i, i < 197 + 7);
    for (u32 i = 398; i <= 417; ++i) show(want_texts, kTextBytes, i, i < 398 + 3);
    for (u32 k = 0; k < 4; ++k) {
      // Only bits 8 to 13 of the last word change, to 3, and the fill around them survives:
      // 0x66666666 becomes 0x66664366. For selection 9 the four rows name elements 9 to 12.
      const ToVy page{c.PageFirst + k, ValuesId, {kType, (0x66666666u & ~0x3F00u) | 0x300u}};
      memcpy(want_texts.data() + (u64)kTextBytes * (418 + k) + 32, &page, 16);
    }
    B->TopicFrame->CurrentSlot = 0;
    Run(52, kBrowser);
    EXPECT_EQ(B->Status, 0);
    EXPECT_TRUE(std::vector<u8>(shapes, shapes + 221 * kShapeBytes) == want_shapes) << c.Selected;
    EXPECT_TRUE(std::vector<u8>(texts, texts + 422 * kTextBytes) == want_texts) << c.Selected;
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  EXPECT_EQ(get64(RowAt(pictures, kPictureBytes, 99), 184), get64(t, 184));
  for (u32 i : {74u, 97u, 99u, 100u, 101u}) EXPECT_EQ(get64(RowAt(pictures, kPictureBytes, i), 192), image) << i;
  EXPECT_EQ(get64(RowAt(pictures, kPictureBytes, 74), 184), get64(t, 184));
  EXPECT_EQ(get64(RowAt(pictures, kPictureBytes, 82), 184), (u64)ValuesId << 32);
  EXPECT_EQ(get64(RowAt(pictures, kPictureBytes, 75), 212), get64(t, 212));
  // No signal record of the RGBA format behind the image: the plain look.
  EXPECT_EQ(get64(t, 152), 0x2400000005ull);
  EXPECT_EQ(t[89] & 0x18, 0x18);

  // Nothing changed: the rows are left as they are.
  RowAt(shapes, kShapeBytes, 197)[96] = 0;
  Run(52, kBrowser);
  EXPECT_EQ(RowAt(shapes, kShapeBytes, 197)[96], 0);

  // An image in the RGBA format gets its own look.
  u8* signal = StoreFixture::Record(5, 2, 2);
  u32 kept;
  memcpy(&kept, signal + 88, 4);
  const u32 rgba = 0x1C0C12;
  memcpy(signal + 88, &rgba, 4);
  // The next element of the same collection differs from the image already taken over, so this run
  // sees a change. Starting the look byte at 0x10 means that both tested bits have to flip to
  // reach 0x08.
  put64(t, 192, image + 1);
  t[89] = 0x10;
  Run(52, kBrowser);
  memcpy(signal + 88, &kept, 4);
  EXPECT_EQ(get64(t, 128), 0x290000000Bull);
  EXPECT_EQ(get64(t, 80), 0x1300000003ull);
  EXPECT_EQ(get64(t, 152), 0x2400000003ull);
  EXPECT_EQ(t[89] & 0x18, 0x08);
}

}  // namespace
