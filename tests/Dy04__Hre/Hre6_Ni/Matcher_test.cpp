// The pattern matcher: the classic cases, a random comparison with glibc's
// basic regular expressions over their common language, and inputs that
// would exhaust a recursive matcher's stack or time.
#include <gtest/gtest.h>
#include <locale.h>
#include <regex.h>
#include <stdlib.h>

#include <random>
#include <string>

#include "Hre6_Ni.h"

namespace {

TEST(Matcher, ClassicCases) {
  struct Case {
    const char* Pattern;
    const char* Text;
    u32 Anywhere, AtStart;
  };
  const Case cases[] = {
      {"a*b", "aaab", 1, 1},  {"a*b", "b", 1, 1},      {"a*b", "aaa", 0, 0},  {"^ab", "abc", 1, 0},
      {"^ab", "cab", 0, 0},   {"c$", "abc", 1, 0},     {"c$", "cab", 0, 0},   {".*", "", 1, 1},
      {"a$b", "xa$b", 1, 0},  {"a$b", "ab", 0, 0},     {"", "", 1, 1},        {"", "abc", 1, 1},
      {"$", "", 1, 1},        {"$", "abc", 1, 0},      {"^$", "", 1, 0},      {"^$", "a", 0, 0},
      {"*a", "x*a", 1, 0},    {"a.c", "zabc", 1, 0},   {"a.c", "ac", 0, 0},   {"^", "", 1, 0},
      {"x*$", "abc", 1, 0},   {"b*", "", 1, 1},        {"$*a", "$$a", 1, 1},  {"ab", "ab", 1, 1},
      {"a**", "a**", 1, 1},   {"ab$", "abab", 1, 0},   {".", "", 0, 0},       {"^*", "*", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu(c.Pattern, c.Text), c.Anywhere) << c.Pattern << " in " << c.Text;
    EXPECT_EQ(Hre6_Ni__Dtl_Fy__Cur_wu(c.Pattern, c.Text), c.AtStart) << c.Pattern << " at " << c.Text;
  }
}

TEST(Matcher, WildTakesLeadingRunsOfItsByte) {
  struct Case {
    i32 C;
    const char* Pattern;
    const char* Text;
    u32 Want;
  };
  const Case cases[] = {
      {'a', "b", "aaab", 1}, {'a', "b", "b", 1},       {'a', "b", "cab", 0}, {'.', "b", "xyzb", 1},
      {'.', "b$", "bx", 0},  {'x', "", "anything", 1}, {'a', "ab", "aab", 1}, {0x80 - 256, "b", "\x80\x80" "b", 1},
      {0x180, "b", "\x80" "b", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hre6_Ni__Dtl_Fy__Wild_wu(c.C, c.Pattern, c.Text), c.Want) << c.C << " " << c.Pattern << " " << c.Text;
}

// Patterns over a, b, c, '.', '*', '^', '$' without "**"; texts with LF and
// bytes above 0x7F. Match anywhere is the expression itself, match at the
// start "^" + pattern, Wild(c) "^" + c + "*" + pattern (a pattern that starts
// with a star would make "**" there, which the two languages read apart).
class Compare {
 public:
  Compare() { previous_ = setlocale(LC_ALL, nullptr) ? setlocale(LC_ALL, nullptr) : "C"; setlocale(LC_ALL, "C"); }
  ~Compare() { setlocale(LC_ALL, previous_.c_str()); }
  static int Regex(const std::string& pattern, const std::string& text) {
    regex_t re;
    if (regcomp(&re, pattern.c_str(), REG_NOSUB) != 0) return -1;
    const int r = regexec(&re, text.c_str(), 0, nullptr, 0) == 0 ? 1 : 0;
    regfree(&re);
    return r;
  }

 private:
  std::string previous_;
};

TEST(Matcher, AgreesWithBasicRegularExpressions) {
  Compare c_locale;
  const u32 pairs = getenv("ORVANTA_LONG_TESTS") ? 200000 : 20000;
  std::mt19937 rng(55125);
  const char pattern_bytes[] = "abc.*^$";
  const char text_bytes[] = {'a', 'b', 'c', '\n', '$', '^', '*', '.', (char)0x80, (char)0xE9, (char)0xFF};
  for (u32 n = 0; n < pairs; n++) {
    std::string p, t;
    const u32 plen = rng() % 9, tlen = n % 2 ? rng() % 12 : 30 + rng() % 40;  // long texts take the one-word form
    while (p.size() < plen) {
      const char b = pattern_bytes[rng() % 7];
      if (b == '*' && !p.empty() && p.back() == '*') continue;
      p += b;
    }
    for (u32 i = 0; i < tlen; i++) t += text_bytes[rng() % sizeof text_bytes];
    const int anywhere = Compare::Regex(p, t), at_start = Compare::Regex("^" + p, t);
    ASSERT_GE(anywhere, 0) << p;
    ASSERT_EQ((int)Hre6_Ni__Dtl_Fy__Ge_wu(p.c_str(), t.c_str()), anywhere) << "pattern [" << p << "] text [" << t << "]";
    ASSERT_EQ((int)Hre6_Ni__Dtl_Fy__Cur_wu(p.c_str(), t.c_str()), at_start) << "pattern [" << p << "] text [" << t
                                                                             << "]";
    if (!p.empty() && p[0] == '*') continue;
    const char lead = "abc."[rng() % 4];
    const int wild = Compare::Regex(std::string("^") + lead + "*" + p, t);
    ASSERT_EQ((int)Hre6_Ni__Dtl_Fy__Wild_wu(lead, p.c_str(), t.c_str()), wild)
        << lead << " pattern [" << p << "] text [" << t << "]";
  }
}

// A megabyte of pattern bytes, half a million stars and a pattern that
// sends a backtracking matcher through every split of the text.
TEST(Matcher, HugeAndStarHeavyPatternsAnswerQuickly) {
  const std::string mega(1 << 20, 'a');
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Cur_wu(mega.c_str(), mega.c_str()), 1u);
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu((mega + "b").c_str(), "aaab"), 0u);
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Cur_wu((mega + "$").c_str(), (mega + "a").c_str()), 0u);
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu(("x" + mega).c_str(), ("x" + mega + "y").c_str()), 1u);
  std::string stars;
  for (u32 i = 0; i < 500000; i++) stars += "a*";
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu((stars + "b").c_str(), std::string(64, 'a').c_str()), 0u);
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Cur_wu((stars + "b").c_str(), (std::string(64, 'a') + "b").c_str()), 1u);
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Cur_wu(stars.c_str(), ""), 1u);
  const std::string many = "a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu(many.c_str(), std::string(200, 'a').c_str()), 0u);
  EXPECT_EQ(Hre6_Ni__Dtl_Fy__Wild_wu('.', many.c_str(), std::string(200, 'a').c_str()), 0u);
}

}  // namespace
