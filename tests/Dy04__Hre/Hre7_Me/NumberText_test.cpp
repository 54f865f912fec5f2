// Numbers and quantities as text.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "Hre7_Me.h"

namespace {

using Formatter = u32 (*)(char*, u32, u64);

// Text serves twice: as the exact string wanted and as the source of the wanted return value. Name
// only labels a failure.
struct UnsignedCase {
  const char* Name;
  Formatter Fn;
  u64 Value;
  const char* Text;
};

// These adapters give the three binary formatters the signature the table calls through. The cast
// keeps the low 32 bits, so a case value for them must fit in 32 bits.
u32 Bits8(char* o, u32 s, u64 v) { return Utf8__Vx_Binary_Bu__Fo_wu(o, s, (u32)v); }
u32 Bits16(char* o, u32 s, u64 v) { return Utf8__Vx_Binary_Su__Fo_wu(o, s, (u32)v); }
u32 Bits32(char* o, u32 s, u64 v) { return Utf8__Vx_Binary_wu__Fo_wu(o, s, (u32)v); }

TEST(NumberText, UnsignedFormsMatchTheirTexts) {
  // The "si" rows step to the next unit at half of it (511 stays in B, 512 is 0.5KiB), while
  // "classic" waits for a whole one: 0x33333333 is 0.8GiB in the first and 819.2MiBytes in the
  // second. The decimal entry prints 0x1FFFFFFFF as 4294967295, which equals its low 32 bits,
  // whereas the hex entry keeps digits above bit 31.
  const UnsignedCase cases[] = {
      {"words", Utf8__VxFo__Fo_wu, 1234567, "1.2 Million"},
      {"words", Utf8__VxFo__Fo_wu, 999, "999.0  "},
      {"words", Utf8__VxFo__Fo_wu, 1000, "1.0 Thousand"},
      {"words", Utf8__VxFo__Fo_wu, 2500000000000ull, "2.5 Trillion"},
      {"words", Utf8__VxFo__Fo_wu, 18446744073709551615ull, "18.4 Quintillion"},
      {"si", Utf8__Frz_SI__Fo_wu, 511, "511.0B"},
      {"si", Utf8__Frz_SI__Fo_wu, 512, "0.5KiB"},
      {"si", Utf8__Frz_SI__Fo_wu, 0x33333333, "0.8GiB"},
      {"classic", Utf8__Frz_Classic__Fo_wu, 0x33333333, "819.2MiBytes"},
      {"classic", Utf8__Frz_Classic__Fo_wu, 0x40000000, "1.0GiBytes"},
      {"classic", Utf8__Frz_Classic__Fo_wu, 100, "100.0Bytes"},
      {"bandwidth", Utf8__Bandwidth_SI__Fo_wu, 3 << 20, "3.0MiB/sec"},
      {"pixels", Utf8__PIX_SI__Fo_wu, 1920 * 1080, "2.0MiPIX"},
      {"bits8", Bits8, 0xA5, "1010-0101"},
      {"bits16", Bits16, 0x12F0, "0001-0010--1111-0000"},
      {"bits32", Bits32, 0x80000001, "1000-0000--0000-0000__0000-0000--0000-0001"},
      {"entry binary", Hre7_Me__Utf8_VxKz__ChyMeHy_wu__KoRi, 5, "0b101"},
      {"entry hex", Hre7_Me__Utf8_VxKz__ChyMeVy_wu__KoRi, 0xBEEF00000001ull, "0xBEEF00000001"},
      {"entry decimal", Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi, 0x1FFFFFFFFull, "4294967295"},
      {"entry decimal", Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi, 0, "0"},
  };
  for (const UnsignedCase& c : cases) {
    char out[128];
    u32 n = c.Fn(out, sizeof out, c.Value);
    EXPECT_STREQ(out, c.Text) << c.Name << " " << c.Value;
    // The return value counts the closing NUL: "1.2 Million" has 11 characters and returns 12.
    EXPECT_EQ(n, strlen(c.Text) + 1) << c.Name << " " << c.Value;
  }
}

TEST(NumberText, SignedWordsAndReals) {
  char out[64];
  EXPECT_EQ(Utf8__VxKz__Fo_wu(out, sizeof out, 0), 6u);  // the part after the sign
  EXPECT_STREQ(out, "+0.0  ");
  Utf8__VxKz__Fo_wu(out, sizeof out, -2500);
  EXPECT_STREQ(out, "-2.5 Thousand");
  // The magnitude of INT64_MIN is 2^63, one more than an i64 can hold, so plain signed negation
  // would overflow. The wanted text comes from 9.22e18.
  Utf8__VxKz__Fo_wu(out, sizeof out, INT64_MIN);
  EXPECT_STREQ(out, "-9.2 Quintillion");
  Utf8__VxKra_Gwy__Fo_wu(out, sizeof out, 2.26f);
  EXPECT_STREQ(out, "2.3");
  Utf8__VxKra_Hg__Fo_wu(out, sizeof out, 3.14159);
  EXPECT_STREQ(out, "3.14");
  Utf8__VxKrz__Fo_wu(out, sizeof out, 1.5f);
  EXPECT_STREQ(out, "1.50X");
  Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi(out, sizeof out, 0.5);
  EXPECT_STREQ(out, "0.500000");
}

TEST(NumberText, MetricLengths) {
  // Exactly 1.0 is still shown in centimetres and 0.01 is the first value that is. A negative
  // length stays in millimetres whatever its size, so -2.0 becomes -2000.0mm.
  const std::pair<f64, const char*> cases[] = {
      {0.005, "5.0mm"},         {1500.0, "1.5km"},          {1.0, "100.0cm"},       {0.5, "50.0cm"},
      {-2.0, "-2000.0mm"},      {0.01, "1.0cm"},            {2.5, "2.5m"},          {3.0e6, "3.0megameter"},
      {4.0e9, "4.0gigameter"},  {5.0e12, "5.0terameters"},  {6.0e15, "6.0petameters"}, {7.0e18, "7.0exameters"},
  };
  for (auto& c : cases) {
    char out[64];
    Utf8__Vx_Space__Fo_wu(out, sizeof out, c.first);
    EXPECT_STREQ(out, c.second) << c.first;
  }
}

TEST(NumberText, DigitsNeedRoomForEveryDigitAndTheNul) {
  char out[32];
  // Counting needs no buffer, and zero counts as one digit.
  EXPECT_EQ(Hre__Vx_Digits__Fo_wu(nullptr, 0, 0), 1u);
  EXPECT_EQ(Hre__Vx_Digits__Fo_wu(nullptr, 0, 18446744073709551615ull), 20u);
  EXPECT_EQ(Utf8__Vx_Digits__Fo_wu(out, 2, 0), 2u);
  EXPECT_STREQ(out, "0");
  EXPECT_EQ(Utf8__Vx_Digits__Fo_wu(out, 21, 18446744073709551615ull), 21u);
  EXPECT_STREQ(out, "18446744073709551615");
  // The largest u64 has 20 digits and needs 21 bytes. With 20 the number is not cut short: the
  // result is an empty string, and the 1 returned is its NUL.
  EXPECT_EQ(Utf8__Vx_Digits__Fo_wu(out, 20, 18446744073709551615ull), 1u);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Utf8__Vx_Digits__Fo_wu(out, sizeof out, 1000000007), 11u);
  EXPECT_STREQ(out, "1000000007");
}

TEST(NumberText, CodeTextAndItsInverse) {
  // Each byte is written low nibble first, so 0x01 gives "10", 0xAB gives "BA" and the last byte,
  // 0xF0, gives "0F".
  u8 code[32] = {0x01, 0xAB};
  code[31] = 0xF0;
  char text[80];
  // 32 bytes make 64 digits plus a NUL. A room of 64 is refused with 0 instead of losing the last
  // digit.
  EXPECT_EQ(Utf8__Vx_Code__Fo_wu(text, 64, code), 0u);
  EXPECT_EQ(Utf8__Vx_Code__Fo_wu(text, sizeof text, code), 65u);
  EXPECT_EQ(std::string(text).substr(0, 4), "10BA");
  EXPECT_EQ(std::string(text).substr(62), "0F");
  u8 back[32];
  EXPECT_EQ(Utf8__KrzHEXstring__Fo_wu(back, sizeof back, text, 1000), 32u);
  EXPECT_EQ(memcmp(back, code, 32), 0);
  u8 few[4];
  EXPECT_EQ(Utf8__KrzHEXstring__Fo_wu(few, sizeof few, "1zB", 1000), 2u);  // 'z' is not a digit: 0
  EXPECT_EQ(few[0], 0x01);
  EXPECT_EQ(few[1], 0x5B);  // one nibble reached the second byte
  // The array is not initialised here, so the 0x55 in an unreached byte, and the 5 left in the
  // high nibble of few[1], must come from the decoder filling its output first.
  EXPECT_EQ(few[2], 0x55);
  // The last argument limits the characters read: two of them make one byte, with 'A' as the low
  // nibble.
  EXPECT_EQ(Utf8__KrzHEXstring__Fo_wu(few, sizeof few, "ABCDEF", 2), 1u);
  EXPECT_EQ(few[0], 0xBA);
}

TEST(NumberText, NumberedLines) {
  char out[64];
  EXPECT_EQ(Utf8_ChyNyGwxVx__Fo_wu(out, sizeof out, "a\nb\n", ": ", '\n', 1), 11u);
  EXPECT_STREQ(out, "1: a\n2: b\n");
  // "tail" has no closing separator and is left out. The number grows from one digit to two
  // between the lines.
  Utf8_ChyNyGwxVx__Fo_wu(out, sizeof out, "x\ny\ntail", ". ", '\n', 9);
  EXPECT_STREQ(out, "9. x\n10. y\n");
  // A line that does not fit ends the numbering.
  EXPECT_EQ(Utf8_ChyNyGwxVx__Fo_wu(out, 9, "a\nbbbb\n", ": ", '\n', 1), 6u);
  EXPECT_STREQ(out, "1: a\n");
}

// A text longer than the output gives the whole lines that fit.
TEST(NumberText, NumberedLinesOfALongerTextKeepWhatFits) {
  auto repeat = [](const std::string& part, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part;
    return s;
  };
  // In the 64-byte row each numbered line takes 8 bytes, so seven lines and the NUL use 57, and an
  // eighth would need 65.
  struct {
    std::string text;
    u32 size;
    const char* expected;
  } const cases[] = {
      {"a\nb\nc\n" + repeat("x", 100), 16, "1: a\n2: b\n3: c\n"},  // exactly full
      {repeat("line\n", 1000), 64, "1: line\n2: line\n3: line\n4: line\n5: line\n6: line\n7: line\n"},
      {repeat("\xC3\xA9\n", 50), 10, "1: \xC3\xA9\n"},
      {repeat("x", 10000) + "\n", 32, ""},  // the first line never fits
  };
  for (const auto& c : cases) {
    // The buffer is exactly the size passed, and its '#' filling means that the terminator, even
    // of an empty result, has to be written by the call.
    std::vector<char> out(c.size, '#');
    EXPECT_EQ(Utf8_ChyNyGwxVx__Fo_wu(out.data(), c.size, c.text.c_str(), ": ", '\n', 1), strlen(c.expected) + 1)
        << c.expected;
    EXPECT_STREQ(out.data(), c.expected);
  }
}

// The first number can be any int: the extremes print as printf prints them.
TEST(NumberText, NumberedLinesFromExtremeNumbers) {
  // INT32_MAX is given a single line, so no case asks for a number beyond it.
  struct {
    const char* text;
    i32 first;
    const char* expected;
  } const cases[] = {
      {"a\n", INT32_MIN, "-2147483648: a\n"},
      {"a\nb\n", INT32_MIN, "-2147483648: a\n-2147483647: b\n"},
      {"a\n", INT32_MAX, "2147483647: a\n"},
      {"a\n", -1, "-1: a\n"},
  };
  for (const auto& c : cases) {
    char out[64];
    EXPECT_EQ(Utf8_ChyNyGwxVx__Fo_wu(out, sizeof out, c.text, ": ", '\n', c.first), strlen(c.expected) + 1)
        << c.first;
    EXPECT_STREQ(out, c.expected) << c.first;
  }
}

}  // namespace
