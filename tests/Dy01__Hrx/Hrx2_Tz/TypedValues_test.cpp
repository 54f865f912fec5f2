// Typed value operations through the dispatch (row 52): copies, exchanges,
// combinations, the setters and the typed-value browser. Every value case
// compares all bytes of the values.
#include "ValueHandlers.h"

using namespace orvanta_test;

namespace {

// The second index of the dispatch, with 52 as the first. A renumbered operation table needs the
// same change here, since nothing ties these literals to it.
enum : u32 {
  kIsText = 0, kBothTyped = 7, kCopy = 17, kCopyBack = 18, kExchange = 19, kMove = 20, kLoggedCopy = 21, kAdd = 22,
  kMultiply = 23, kPower = 24, kLarger = 25, kSmaller = 26, kSignUp = 27, kSignDown = 28, kReset = 29, kDefault = 30,
  kMaximum = 31, kMinimum = 32, kMidpoint = 33, kToggle = 34, kRangeUp = 35, kRangeDown = 36, kHalf = 37, kNone = 38,
  kWhole = 39, kFocus = 40, kMeaning = 41, kBrowser = 42,
};

using V4 = Hro1_Zz__Vec4;

// Expected results are whole images of the value store: Put sets the live start values, With edits
// a copy, and the test compares that copy with Values() after the run.
class TypedValues : public ValueHandlers {
 protected:
  // The early return matters because a failed ASSERT in the base class does not end this function.
  // What follows needs the finished store.
  void SetUp() override {
    ValueHandlers::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
  }
  // Components past the member's size are dropped, so callers may pass a full V4 for a kScalar or
  // kVec3 member.
  void Put(u32 element, u32 member, V4 v) {
    const f32 c[4] = {v.x, v.y, v.z, v.w};
    const u32 n = member == kVec4 ? 4 : member == kVec3 ? 3 : 1;
    for (u32 i = 0; i < n; ++i) *Number(element, member, i) = c[i];
  }
  // The values as they should be: `v` put into a copy of `from`.
  std::vector<u8> With(std::vector<u8> from, u32 element, u32 member, V4 v) {
    const f32 c[4] = {v.x, v.y, v.z, v.w};
    const u32 n = member == kVec4 ? 4 : member == kVec3 ? 3 : 1;
    // Byte arithmetic on the copied image, without a bounds check: the element must exist in the
    // store the image came from.
    memcpy(from.data() + element * kValueBytes + kOffsets[member], c, 4 * n);
    return from;
  }
};

TEST_F(TypedValues, CopiesExchangesAndCombinations) {
  const V4 a{1, 2, 3, 4}, b{2, 2, 2, 2};
  // Element 1 is s[0] and element 2 is s[1]. Copy writes s[0] from s[1], while copy back and the
  // logged copy write s[1] from s[0]. Power is taken per component: {1, 2, 3, 4} to the power 2
  // gives {1, 4, 9, 16}.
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
  // Both start values are written again for each case because the case before has changed them.
  for (const auto& c : kCases) {
    Put(1, kVec4, c.S0);
    Put(2, kVec4, c.S1);
    const std::vector<u8> want = With(With(Values(), 1, kVec4, c.Want0), 2, kVec4, c.Want1);
    Operands({Ref(1, kVec4), Ref(2, kVec4)});
    Run(52, c.Column);
    EXPECT_EQ(B->Status, 0) << c.What;
    EXPECT_EQ(Values(), want) << c.What;
  }
  EXPECT_TRUE(Seen.empty());
  EXPECT_TRUE(FatalRecords().empty());
}

// Only the stored values are compared here; neither the status nor the log is part of this rule.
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

TEST_F(TypedValues, ACopyIntoAReferenceWithoutTypeDoesNothing) {
  Put(2, kVec4, {7, 7, 7, 7});
  const std::vector<u8> before = Values();
  // The untyped slot stands in the target's place and the valid source behind it, so the source
  // alone must not cause an error or a write.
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
    for (u32 stale : {0u, 1u}) {
      Seen.clear();
      const u16 s[2] = {Slot(Ref(1, kVec4)), Slot(Ref(2, kVec4))};
      // The slot is made from a good reference first and spoiled afterwards, so what goes stale is
      // the reference inside the slot, not the slot number.
      Hri1_Sz__JzSpy_p(B, s[stale])->Reference.Ti = 99;
      List({s[0], s[1]});
      Run(52, column);
      ExpectWrongOperand(std::to_string(column).c_str());
    }
  }
  // One comparison covers the ten runs, so neither half of an exchange or a move may have been
  // carried out.
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(TypedValues, UntypedOperandsAreWrongOperands) {
  const std::vector<u8> before = Values();
  // The second operand is a valid vector throughout, so the rejection comes from the untyped first
  // one.
  for (u32 column : {(u32)kIsText, (u32)kBothTyped, 8u, (u32)kCopyBack, (u32)kMove, (u32)kAdd, (u32)kLarger, (u32)kSignUp, (u32)kRangeUp, (u32)kHalf}) {
    Seen.clear();
    List({Untyped(), Slot(Ref(2, kVec4))});
    Run(52, column);
    ExpectWrongOperand(std::to_string(column).c_str());
  }
  EXPECT_EQ(Values(), before);
}

TEST_F(TypedValues, SettersOfOneValue) {
  // Minimum, maximum and midpoint of the scalar give 0, 10 and 5, and toggle takes 3 to 10. For
  // the vector, none, half and all of the range from -50 to 50 give -50, 0 and 50 whatever the
  // start of 20 was.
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
    const V4 want{c.Want, c.Member == kVec3 ? c.Want : 0, c.Member == kVec3 ? c.Want : 0, 0};
    // Built after Put, so components the setter should not touch are expected at their present
    // values.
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
  // Slot 0 keeps an operand of an earlier step out of play; the target comes from the situation's
  // FocusValue.
  B->TopicFrame->CurrentSlot = 0;
  Run(52, kFocus);
  EXPECT_EQ(Values(), want);
  // A gate slot still set after the run would mean that a gate was not given back.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(TypedValues, ChecksAndLogs) {
  u16 text = 0;
  ASSERT_NE(JiWx__Push(B, JIWX_TEXT_ELEMENT, nullptr, &text), nullptr);
  for (u32 column = kIsText; column <= 6; ++column) {
    List({text});
    Run(52, column);
    EXPECT_EQ(B->Status, 0) << column;
    List({Slot(Ref(1, kScalar))});
    Run(52, column);
    ExpectWrongOperand(std::to_string(column).c_str());
    Seen.clear();
  }
  // Lines from the checks above are dropped so that the count below covers the two kMeaning runs
  // alone.
  ClearLog();
  Operands({Ref(1, kScalar)});
  Run(52, kMeaning);
  List({Untyped()});
  Run(52, kMeaning);
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(FindLog("MEANING'S ACTION CHANGED!", 209).size(), 1u) << All();

  ClearLog();
  Operands({Ref(1, kScalar), Ref(2, kScalar)});
  Run(52, kLoggedCopy);
  EXPECT_FALSE(FindLog("COPY SOURCE ", 211).empty()) << All();
  EXPECT_FALSE(FindLog("COPY DESTINATION ", 211).empty()) << All();
  // The logged copy also writes a line of one single space under code 209, which is looked for by
  // exact comparison.
  bool blank = false;
  for (const auto& [code, line] : LogLines()) blank |= code == 209 && line == " ";
  EXPECT_TRUE(blank) << All();
}

TEST_F(TypedValues, EmptyOperationsDoNothing) {
  Put(1, kScalar, {3, 0, 0, 0});
  const std::vector<u8> before = Values();
  // Column numbers without a name above; an untyped operand gives status 0, no change of values
  // and no record in Seen.
  for (u32 column = 11; column <= 16; ++column) {
    List({Untyped()});
    Run(52, column);
    EXPECT_EQ(B->Status, 0) << column;
  }
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(Seen.empty());
}

}  // namespace
