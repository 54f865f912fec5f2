// The calculator's value keys through the dispatch: row 24, the column the
// description verb names. Every case compares all bytes of the values.
#include "ValueHandlers.h"

using namespace orvanta_test;

namespace {

class CalculatorKeys : public ValueHandlers {
 protected:
  void SetUp() override {
    ValueHandlers::SetUp();
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
  }
  // Runs key `column` on s[0] = wide scalar of element a, s[1] = of element b.
  void Key(u32 column, u32 a = 1, u32 b = 2) {
    Operands({Ref(a, kWide), Ref(b, kWide)});
    Run(24, column);
  }
};

// Columns of row 24. The binary keys read s[0] and s[1] and write s[0]; the entry keys and kCycle
// write s[1], and the exchange writes both.
enum : u32 {
  kChyNy = 4, kChyDry = 5, kZa = 6, kStz = 7, kVxFa = 8, kVxFi = 9, kZo = 10, kZe = 11, kZu = 12, kZiZu = 13,
  kZy = 14, kZyZi = 15, kSqrt = 16, kStxZi = 17, kSin = 18, kDigit = 21, kPoint = 22, kHex = 23, kCycle = 39,
};

// Entry keys take the digit from s[0] and build the number in s[1]. Digits: 0 * 10 + 4 = 4, then 4
// * 10 + 2 = 42, but a negative sum just adds, -3 + 5 = 2. Decimal: 42 / 10 + 5 = 9.2. Hex: 15 *
// 16 + 15 = 255. Undefined results have fixed answers: 7 / 0 gives 0 and a root with 0 gives 1,
// while the root of a negative, the reciprocal of 0 and 10 to the power 100, too large for a f32,
// leave s[0] as it was.
TEST_F(CalculatorKeys, KeysWriteTheFirstComponentOfTheirValue) {
  struct Step {
    u32 Column;
    f32 Digit;  // s[0] before the step; NAN keeps it
  };
  const struct {
    const char* What;
    f32 S0, S1;
    std::vector<Step> Steps;
    f32 Want0, Want1;
  } kCases[] = {
      {"4, 2 enter 42", 0, 0, {{kDigit, 4}, {kDigit, 2}}, 2, 42},
      {"a digit is added to a negative sum", 0, -3, {{kDigit, 5}}, 5, 2},
      {"42 then decimal 5", 0, 42, {{kPoint, 5}}, 5, 9.2f},
      {"a decimal digit on 0", 0, 0, {{kPoint, 7}}, 7, 7},
      {"F, F", 0, 0, {{kHex, 15}, {kHex, 15}}, 15, 255},
      {"0x2 then 10", 0, 2, {{kHex, 10}}, 10, 42},
      {"7 / 0", 7, 0, {{kZiZu, NAN}}, 0, 0},
      {"7 / 2", 7, 2, {{kZiZu, NAN}}, 3.5f, 2},
      {"root with 0", 5, 0, {{kZyZi, NAN}}, 1, 0},
      {"cube root", 27, 3, {{kZyZi, NAN}}, 3, 3},
      {"sum", 3, 4, {{kZo, NAN}}, 7, 4},
      {"difference", 3, 4, {{kZe, NAN}}, -1, 4},
      {"product", 3, 4, {{kZu, NAN}}, 12, 4},
      {"power", 2, 10, {{kZy, NAN}}, 1024, 10},
      {"sign change from s[1]", 3, 4, {{kZa, NAN}}, -4, 4},
      {"exchange", 3, 4, {{kChyDry, NAN}}, 4, 3},
      {"copy", 3, 4, {{kChyNy, NAN}}, 4, 4},
      {"clear", 3, 4, {{kStz, NAN}}, 0, 4},
      {"increment", 3, 4, {{kVxFa, NAN}}, 4, 4},
      {"decrement", 3, 4, {{kVxFi, NAN}}, 2, 4},
      {"square root", 9, 4, {{kSqrt, NAN}}, 3, 4},
      {"no root of a negative", -9, 4, {{kSqrt, NAN}}, -9, 4},
      {"reciprocal", 4, 1, {{kStxZi, NAN}}, 0.25f, 1},
      {"no reciprocal of 0", 0, 1, {{kStxZi, NAN}}, 0, 1},
      {"sine", 0, 1, {{kSin, NAN}}, 0, 1},
      {"an overflowing power is not written", 10, 100, {{kZy, NAN}}, 10, 100},
      {"cycle changes s[1]", 3, 4, {{kCycle, NAN}}, 3, 5},
  };
  for (const auto& c : kCases) {
    *Number(1, kWide) = c.S0;
    *Number(2, kWide) = c.S1;
    // s[1] carries over from step to step, which is how several digits make one number; s[0] is
    // replaced by the next digit unless the step holds NaN.
    for (const Step& s : c.Steps) {
      if (!isnan(s.Digit)) *Number(1, kWide) = s.Digit;
      // Taken after the digit is placed, so that only the key's own writes can differ from it.
      const std::vector<u8> before = Values();
      Key(s.Column);
      EXPECT_EQ(B->Status, 0) << c.What;
      // Nothing but the two first components may change.
      std::vector<u8> after = Values();
      // A wide scalar's first component lies 4 bytes into its row. Putting the old bytes back
      // there for both operands lets the comparison cover everything else, neighbouring elements
      // included.
      memcpy(after.data() + 1 * kValueBytes + 4, before.data() + 1 * kValueBytes + 4, 4);
      memcpy(after.data() + 2 * kValueBytes + 4, before.data() + 2 * kValueBytes + 4, 4);
      EXPECT_EQ(after, before) << c.What;
    }
    // Roots and decimal entry round, so the results are compared within a few units in the last
    // place, not bit for bit.
    EXPECT_FLOAT_EQ(*Number(1, kWide), c.Want0) << c.What;
    EXPECT_FLOAT_EQ(*Number(2, kWide), c.Want1) << c.What;
  }
  EXPECT_TRUE(Seen.empty());
}

// The sum key on (1, 2, 3) and 4 must give (5, 2, 3).
TEST_F(CalculatorKeys, AVectorChangesInItsFirstComponentOnly) {
  for (u32 i = 0; i < 3; ++i) *Number(1, kVec3, i) = (f32)(i + 1);
  *Number(2, kVec3) = 4;
  std::vector<u8> want = Values();
  const f32 five = 5;
  // A kVec3 value starts 8 bytes into its row, not 4 as a wide scalar does. Only this component is
  // patched, so the full comparison also proves that 2 and 3 stay.
  memcpy(want.data() + kValueBytes + 8, &five, 4);
  Operands({Ref(1, kVec3), Ref(2, kVec3)});
  Run(24, kZo);
  EXPECT_EQ(Values(), want);
}

TEST_F(CalculatorKeys, AnUntypedOperandIsAWrongOperandAndChangesNothing) {
  // Keys that test s[0] (or s[0] first), and keys that need only s[1].
  const u32 kFirst[] = {kChyNy, kChyDry, kZa, kStz, kVxFa, kZo, kZiZu, kZyZi, kSqrt, kDigit, kPoint, kHex, 25, 30, 38};
  // kCycle is listed here because s[1] is the value it changes; it does not need s[0].
  const u32 kSecond[] = {kCycle, 47, 48, 49, 50, 51, 52, 53, 54};
  *Number(1, kWide) = 3;
  *Number(2, kWide) = 4;
  const std::vector<u8> before = Values();
  for (u32 column : kFirst) {
    // Emptied before each run, so that the report checked below can only come from this column.
    Seen.clear();
    List({Untyped(), Slot(Ref(2, kWide))});
    Run(24, column);
    ExpectWrongOperand(std::to_string(column).c_str());
  }
  for (u32 column : kSecond) {
    Seen.clear();
    List({Slot(Ref(1, kWide)), Untyped()});
    Run(24, column);
    ExpectWrongOperand(std::to_string(column).c_str());
  }
  // The values are not reset between runs, so one comparison covers both loops.
  EXPECT_EQ(Values(), before);
}

// These keys write no value and no log line when both operands are typed. Columns 25, 30, 38 and
// 47 to 54 still check their operands: the test above has them report an untyped one.
TEST_F(CalculatorKeys, CheckOnlyKeysLeaveTypedValuesAlone) {
  *Number(1, kWide) = 3;
  *Number(2, kWide) = 4;
  const std::vector<u8> before = Values();
  for (u32 column : {0u, 25u, 26u, 27u, 28u, 29u, 30u, 31u, 38u, 47u, 48u, 49u, 50u, 51u, 52u, 53u, 54u}) {
    ClearLog();
    Key(column);
    EXPECT_EQ(B->Status, 0) << column;
    EXPECT_TRUE(LogLines().empty()) << column;
  }
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(Seen.empty());
}

TEST_F(CalculatorKeys, LogOnlyKeysWriteOneLineEach) {
  const struct {
    u32 Column, Code;
    const char* Text;
  } kKeys[] = {{34, 80, "OP_XX!!!"}, {35, 80, "OP_YY!!!"}, {1, 81, "WORK_TODO"}, {2, 81, "WORK_TODO"}, {3, 81, "WORK_TODO"}};
  const std::vector<u8> before = Values();
  for (const auto& k : kKeys) {
    ClearLog();
    // No operands are placed for these keys, so the frame's slot is set back by hand and each run
    // starts from the same one.
    B->TopicFrame->CurrentSlot = 0;
    Run(24, k.Column);
    EXPECT_EQ(FindLog(k.Text, (int)k.Code).size(), 1u) << All();
  }
  EXPECT_EQ(Values(), before);
}

TEST_F(CalculatorKeys, EntryKeysNameTheirValues) {
  *Number(3, kWide) = 2;
  *Number(4, kWide) = 4;
  // The line names both references by index and is written after the entry: s[1] was 4 and shows 4
  // * 10 + 2 = 42. The log is not cleared between the three keys, as each search looks for a
  // different text.
  Key(kDigit, 3, 4);
  EXPECT_EQ(FindLog("DIGIT [ ToStx_3 ] 2.000 vs [ ToSta_4 ] 42.000", 80).size(), 1u) << All();
  Key(kPoint, 3, 4);
  EXPECT_EQ(FindLog("DECIMALING", 80).size(), 1u) << All();
  Key(kHex, 3, 4);
  EXPECT_EQ(FindLog("HEXADIGITING", 80).size(), 1u) << All();
}

}  // namespace
