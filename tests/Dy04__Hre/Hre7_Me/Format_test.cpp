/*
 * Checks bounded text formatting: where output is cut, what each call returns and which text the
 * conversions give. The entry points count differently: Utf8_ChyBry__Fo_wu and the fixed-size
 * forms return the characters written plus the NUL, Length gives the uncut length without it, and
 * Utf8_ChaBry returns the characters it appended while moving a cursor and a remaining size.
 * Marker bytes behind the allowed size reveal a write past it. Integer conversions are mostly
 * measured against the C library's snprintf.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>
#include <stdarg.h>
#include <string.h>

#include <string>

#include "Hre7_Me.h"

// The size is what the call is told, not the real buffer size, and the result counts the NUL.
struct FormatCase {
  u32 size;
  const char* text;
  const char* expected;
  u32 result;
};

// Turns variable arguments into the va_list that the library function takes.
u64 Length(char* buffer, u32 size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const u64 n = Hre7_Me__FormatLength_v(buffer, size, format, args);
  va_end(args);
  return n;
}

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
    // The largest size in the table is 16 and the buffer has 32 bytes, so the marker looked at is
    // always inside it.
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
    // The same text as a format without a conversion: the same cut, and the
    // whole length told.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Length(buffer, c.size, c.text), strlen(c.text)) << c.text << " in " << c.size;
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
  }
  char untouched = 'x';
  // Size 0 leaves no room even for a NUL: nothing may be written, yet the length is still told.
  EXPECT_EQ(Length(&untouched, 0, "abc"), 3u);
  EXPECT_EQ(untouched, 'x');
}

TEST(BoundedFormat, TwoAppendsIntoEightBytes) {
  char buffer[8];
  char* cursor = buffer;
  u32 remaining = sizeof buffer;
  // The NUL is not taken off the remaining size, as the next append overwrites it: 8 - 4 leaves 4.
  // The second append then fits three characters and its NUL, which leaves 1.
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
  // Stands apart from the table because %b takes an integer and the cases pass doubles.
  Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "0b%b", 5u);
  EXPECT_STREQ(buffer, "0b101");
}

TEST(BoundedFormat, FixedSizes) {
  char b128[128], b512[512];
  std::string long_text(600, 'a');
  // 600 characters are cut to 127 and 511, and the returned size counts the NUL.
  EXPECT_EQ(Utf8__Format128(b128, nullptr, "%s", long_text.c_str()), 128u);
  EXPECT_EQ(strlen(b128), 127u);
  EXPECT_EQ(Utf8__Format512(b512, nullptr, "%s", long_text.c_str()), 512u);
  EXPECT_EQ(strlen(b512), 511u);
}

// Integer conversions of the extreme values of every width give the C
// library's text, whatever flags, width and precision surround them.
TEST(BoundedFormat, ExtremeIntegersMatchTheCLibrary) {
  const char* narrow_formats[] = {"%d",    "%i",    "%u",    "%x",   "%X",    "%o",    "%+d",  "% d",
                                  "%14d",  "%-14d|", "%014d", "%.13d", "%+014d", "%-+14d|", "%#x", "%#o",
                                  "%hd",   "%hi",   "%hu",   "%hx",  "%hhd",  "%hhu",  "%hhx", "%+8hd",
                                  "%-8hd|", "%08hhd", "<%d>",  "%'d"};
  const int narrow_values[] = {INT_MIN, INT_MIN + 1, INT_MAX, -1, 0, 1, SHRT_MIN, SHRT_MAX, USHRT_MAX,
                               SCHAR_MIN, SCHAR_MAX, UCHAR_MAX, 70000, (int)UINT_MAX};
  for (const char* format : narrow_formats) {
    for (int value : narrow_values) {
      char ours[128], theirs[128];
      // The short and char forms get a full int and must narrow it as the C library does; INT_MIN
      // through %hd is 0.
      int n = snprintf(theirs, sizeof theirs, format, value);
      if (strchr(format, '\'')) {
        if (value != INT_MIN) continue;  // the C locale groups nothing; stb groups by thousands
        strcpy(theirs, "-2,147,483,648");
        n = 14;
      }
      EXPECT_EQ(Utf8_ChyBry__Fo_wu(ours, sizeof ours, format, value), (u32)n + 1) << format << " " << value;
      EXPECT_STREQ(ours, theirs) << format << " " << value;
    }
  }
  const char* wide_formats[] = {"%ld",    "%li",    "%lu",   "%lx",    "%lld",  "%lli",    "%llu", "%llx",
                                "%llX",   "%llo",   "%zd",   "%jd",    "%+lld", "% lld",   "%24lld", "%-24lld|",
                                "%024lld", "%.21lld", "%+.21lld", "%-+25lld|", "%#llx", "%24.21lld", "%1lld"};
  const long long wide_values[] = {LLONG_MIN, LLONG_MIN + 1, LLONG_MAX, -1, 0, (long long)INT_MIN,
                                   (long long)INT_MIN - 1, (long long)UINT_MAX};
  for (const char* format : wide_formats) {
    // Formats such as %ld and %zd are handed a long long, which holds only where those types are
    // 64 bits wide too.
    for (long long value : wide_values) {
      char ours[128], theirs[128];
      int n = snprintf(theirs, sizeof theirs, format, value);
      EXPECT_EQ(Utf8_ChyBry__Fo_wu(ours, sizeof ours, format, value), (u32)n + 1) << format << " " << value;
      EXPECT_STREQ(ours, theirs) << format << " " << value;
    }
  }
}

// Mended conversions keep company with the others in one call, take their
// widths from the arguments, are cut like any output and count for %n.
TEST(BoundedFormat, ExtremeIntegersAmongOtherConversions) {
  struct Case {
    u32 size;
    const char* expected;
    u32 result;
  };
  char ours[96], theirs[96];
  const char* mixed = "a%sb%dc%.2fd%llde%cf%hd|%%|%x";
  snprintf(theirs, sizeof theirs, mixed, "str", INT_MIN, 2.5, LLONG_MIN, 'q', INT_MIN, 0xABCDu);
  EXPECT_EQ(Utf8_ChyBry__Fo_wu(ours, sizeof ours, mixed, "str", INT_MIN, 2.5, LLONG_MIN, 'q', INT_MIN, 0xABCDu),
            strlen(theirs) + 1);
  EXPECT_STREQ(ours, theirs);

  // LLONG_MIN takes 20 characters, so 0 and 5 change nothing for it while 25 pads. As a precision
  // 25 adds zeros behind the sign, and the longest output, 82 characters, still fits.
  for (int width : {0, 5, 25}) {
    snprintf(theirs, sizeof theirs, "[%*d][%*lld][%.*lld]", width, INT_MIN, width, LLONG_MIN, width, LLONG_MIN);
    Utf8_ChyBry__Fo_wu(ours, sizeof ours, "[%*d][%*lld][%.*lld]", width, INT_MIN, width, LLONG_MIN, width,
                       LLONG_MIN);
    EXPECT_STREQ(ours, theirs) << width;
  }

  // The whole text has 33 characters, hence 34 with room to spare. Size 12 cuts inside the first
  // number, 13 right behind it and 21 inside the second.
  const Case cut[] = {{1, "", 1}, {4, "x-2", 4}, {12, "x-214748364", 12}, {13, "x-2147483648", 13},
                      {21, "x-2147483648-9223372", 21}, {40, "x-2147483648-9223372036854775808y", 34}};
  for (const Case& c : cut) {
    memset(ours, '#', sizeof ours);
    EXPECT_EQ(Utf8_ChyBry__Fo_wu(ours, c.size, "x%d%lldy", INT_MIN, LLONG_MIN), c.result) << c.size;
    EXPECT_STREQ(ours, c.expected) << c.size;
    EXPECT_EQ(ours[c.size], '#') << "wrote past " << c.size;
  }

  int count = -1;
  Utf8_ChyBry__Fo_wu(ours, sizeof ours, "%d%n|%lld", INT_MIN, &count, LLONG_MIN);
  // %n must count the final text, and "-2147483648" has 11 characters.
  EXPECT_EQ(count, 11);
  EXPECT_STREQ(ours, "-2147483648|-9223372036854775808");

  char buffer[16];
  char* cursor = buffer;
  u32 remaining = sizeof buffer;
  EXPECT_EQ(Utf8_ChaBry(&cursor, &remaining, "%d", INT_MIN), 11u);
  // %hhd keeps the low byte, 0x7F, so three characters go into the five bytes left by the first
  // append.
  EXPECT_EQ(Utf8_ChaBry(&cursor, &remaining, "%hhd", INT_MIN + 0x7F), 3u);
  EXPECT_STREQ(buffer, "-2147483648127");
}
