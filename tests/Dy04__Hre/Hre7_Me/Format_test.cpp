#include <gtest/gtest.h>

#include <string>

#include "Hre7_Me.h"

struct FormatCase {
  u32 size;
  const char* text;
  const char* expected;
  u32 result;
};

TEST(BoundedFormat, CutsAtSizeMinusOne) {
  const FormatCase cases[] = {
      {1, "abc", "", 1},        // only the NUL fits
      {4, "abc", "abc", 4},     // exactly size - 1: not cut
      {4, "abcd", "abc", 4},    // one more: cut, same result
      {8, "", "", 1},           // empty output
      {16, "hello", "hello", 6},
  };
  for (const FormatCase& c : cases) {
    char buffer[32];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Utf8_ChyBry__Fo_wu(buffer, c.size, "%s", c.text), c.result) << c.text << " in " << c.size;
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
  }
}

TEST(BoundedFormat, TwoAppendsIntoEightBytes) {
  char buffer[8];
  char* cursor = buffer;
  u32 remaining = sizeof buffer;
  EXPECT_EQ(Utf8_ChaBry(&cursor, &remaining, "%s", "abcd"), 4u);
  EXPECT_EQ(remaining, 4u);
  EXPECT_EQ(Utf8_ChaBry(&cursor, &remaining, "%s", "efgh"), 3u);
  EXPECT_EQ(remaining, 1u);
  EXPECT_STREQ(buffer, "abcdefg");
}

TEST(BoundedFormat, StbExtensions) {
  struct {
    const char* format;
    double value;
    const char* expected;
  } const cases[] = {
      {"%_$$1.1fs", 1.5, "1.5s"},
      {"%_$1.1fs", 0.75, "0.8s"},
      {"%'.0f", 1234567.0, "1,234,567"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, c.format, c.value);
    EXPECT_STREQ(buffer, c.expected) << c.format;
  }
  char buffer[64];
  Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "0b%b", 5u);
  EXPECT_STREQ(buffer, "0b101");
}

TEST(BoundedFormat, FixedSizes) {
  char b128[128], b512[512];
  std::string long_text(600, 'a');
  EXPECT_EQ(Utf8__Format128(b128, nullptr, "%s", long_text.c_str()), 128u);
  EXPECT_EQ(strlen(b128), 127u);
  EXPECT_EQ(Utf8__Format512(b512, nullptr, "%s", long_text.c_str()), 512u);
  EXPECT_EQ(strlen(b512), 511u);
}
