/*
 * Checks the byte-string helpers for number parsing, edit distance, trimming, table lookup and
 * token splitting, mostly through tables of inputs and expected results. The number tests read
 * errno right after each parse, because the parser reports through it as well as through its
 * return value.
 */
#include <gtest/gtest.h>

#include <errno.h>
#include <math.h>
#include <string.h>

#include <string>

#include "Hre7_Me.h"

TEST(ParseDouble, StrictDecimal) {
  struct {
    const char* text;
    double value;  // NaN: expect NaN
    int error;
  } const cases[] = {
      {"  -12.5e1 ", -125.0, 0}, {"1e", NAN, EINVAL},   {"nan", NAN, 0},      {"NaX", NAN, EINVAL},
      {"1.5x", NAN, EINVAL},     {"", 0.0, 0},          {"   ", 0.0, 0},      {"+", 0.0, 0},
      {"42", 42.0, 0},           {"3.", 3.0, 0},        {".5", 0.5, 0},       {"2.5E-2", 0.025, 0},
      {"e5", NAN, EINVAL},       {"12 34", NAN, EINVAL},
  };
  for (const auto& c : cases) {
    double v = Utf8__MyVxKra_df(c.text, strlen(c.text));
    if (isnan(c.value))
      EXPECT_TRUE(isnan(v)) << c.text;
    else
      EXPECT_NEAR(v, c.value, 1e-9 * fabs(c.value) + 1e-12) << c.text;
    EXPECT_EQ(errno, c.error) << c.text;
  }
  // A null text gives minus infinity, not the NaN of malformed text, though both set EINVAL.
  EXPECT_EQ(Utf8__MyVxKra_df(nullptr, 4), -INFINITY);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_DOUBLE_EQ(Utf8__MyVxKra_df("17junk", 2), 17.0) << "the length bounds the text";
}

// Exponents past the range of a double give infinity or zero; the parser
// still reports nothing but NaN with EINVAL.
TEST(ParseDouble, OutOfRangeExponentsKeepErrnoClear) {
  struct {
    const char* text;
    double value;
  } const cases[] = {
      {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400", 0.0}, {"-1e-400", -0.0},
      {"0e400", 0.0},      {"0.0e999", 0.0},      {"1e308", 1e308}, {"1e99999999999999999999", INFINITY},
  };
  for (const auto& c : cases) {
    // A stale error set beforehand shows that the parser itself clears errno; otherwise the 0
    // expected below could be left over from earlier.
    errno = ERANGE;
    double v = Utf8__MyVxKra_df(c.text, strlen(c.text));
    if (isinf(c.value) || c.value == 0)
      EXPECT_EQ(v, c.value) << c.text;
    else
      EXPECT_NEAR(v, c.value, 1e-9 * fabs(c.value)) << c.text;
    // -0.0 compares equal to 0.0, so only the sign bit tells the two underflow rows apart.
    EXPECT_EQ(signbit(v), signbit(c.value)) << c.text;
    EXPECT_EQ(errno, 0) << c.text;
  }
}

TEST(EditDistance, Levenshtein) {
  struct {
    const char* a;
    const char* b;
    u32 d;
  } const cases[] = {{"flaw", "lawn", 2}, {"", "abc", 3}, {"abc", "", 3}, {"kitten", "sitting", 3}, {"same", "same", 0}};
  for (const auto& c : cases) EXPECT_EQ(Utf8__MzGy_Tre__Fo_wu(c.a, c.b), c.d) << c.a << " / " << c.b;
  std::string long_text(200, 'a');
  // Reducing 200 letters to one takes 199 deletions, so 191 pins a result held down for long
  // input, not the true distance.
  EXPECT_EQ(Utf8__MzGy_Tre__Fo_wu(long_text.c_str(), "a"), 191u);
}

TEST(Trims, WhiteSpaceIsOneToThirtyTwo) {
  char text[] = "abc \t\r\n";
  EXPECT_STREQ(Utf8_ChiFx_VaMu(text), "abc");
  EXPECT_STREQ(Utf8_KwiFz_VaMu(" \t x "), "x ");
  const char* s = "  ";
  // This trim walks back from an end pointer and stops at the start, so an all-blank text gives
  // the start itself.
  EXPECT_EQ(Utf8_KwiFx_VaMu(s + 2, s), s);
}

TEST(TableIndexOf, FixedStride) {
  const char table[3][16] = {"VK_LAYER_A", "", "VK_KHR_surface"};
  // The length counts the NUL: 14 letters and 1 make 15.
  EXPECT_EQ(Utf8__TableIndexOf("VK_KHR_surface", 15, table, 16, 3), 2);
  EXPECT_EQ(Utf8__TableIndexOf("", 1, table, 16, 3), -1) << "empty entries never match";
  EXPECT_EQ(Utf8__TableIndexOf("nothing", 8, table, 16, 3), -1);
}

TEST(Tokens, LikeTheStandardLibrary) {
  EXPECT_EQ(Hre__Strspn_wu("aab", "a"), 2u);
  EXPECT_EQ(Hre__Strspn_wu("", "a"), 0u);
  EXPECT_STREQ(Hre__Strpbrk__vutf8("key=value", "=:"), "=value");
  EXPECT_EQ(Hre__Strpbrk__vutf8("key", "=:"), nullptr);
  // A writable array, since the splitter may cut the text in place as strtok does. The leading and
  // doubled commas must yield no empty tokens.
  char text[] = ",,a,b,,c";
  char* saved = nullptr;
  std::string joined;
  for (char* t = Hre__Strtok__vutf8(text, ",", &saved); t; t = Hre__Strtok__vutf8(nullptr, ",", &saved))
    joined += std::string(t) + "|";
  EXPECT_EQ(joined, "a|b|c|");
}
