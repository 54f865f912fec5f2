// The pattern matcher: the classic cases, a random comparison with glibc's
// basic regular expressions over their common language, and inputs that
// would exhaust a recursive matcher's stack or time.
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <regex.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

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

// The classic recursive matcher, the plain statement of the rules: fine as
// a model for short inputs with few stars.
bool ModelHere(const char* p, const char* t);
bool ModelStar(char c, const char* p, const char* t) {
  do {
    if (ModelHere(p, t)) return true;
  } while (*t && (*t++ == c || c == '.'));
  return false;
}
bool ModelHere(const char* p, const char* t) {
  if (p[0] == 0) return true;
  if (p[1] == '*') return ModelStar(p[0], p + 2, t);
  if (p[0] == '$' && p[1] == 0) return *t == 0;
  if (*t && (p[0] == '.' || p[0] == *t)) return ModelHere(p + 1, t + 1);
  return false;
}
bool ModelAnywhere(const char* p, const char* t) {
  if (p[0] == '^') return ModelHere(p + 1, t);
  do {
    if (ModelHere(p, t)) return true;
  } while (*t++);
  return false;
}

// Patterns that open with a long literal stretch cut from a short period
// (its occurrences overlap), then a few items with '.', '*' and '$'; texts
// of the same period with a few bytes changed, so occurrences overlap, break
// off and restart. The stretch often passes the one-word form's items.
TEST(Matcher, LiteralStretchesAgreeWithTheClassicMatcher) {
  const u32 pairs = getenv("ORVANTA_LONG_TESTS") ? 100000 : 6000;
  std::mt19937 rng(80008);
  const char rest_bytes[] = "ab.*$";
  for (u32 n = 0; n < pairs; n++) {
    std::string period;
    for (u32 i = 1 + rng() % 4; i; i--) period += "ab"[rng() % 2];
    std::string p;
    const u32 stretch = rng() % 3 == 0 ? rng() % 8 : rng() % 140;
    const u32 shift = rng() % period.size();
    for (u32 i = 0; i < stretch; i++) p += period[(i + shift) % period.size()];
    if (!p.empty() && rng() % 2) p[rng() % p.size()] ^= 'a' ^ 'b';  // one byte off the period
    for (u32 i = rng() % 4; i; i--) {
      const char b = rest_bytes[rng() % 5];
      if (b == '*' && !p.empty() && p.back() == '*') continue;
      p += b;
    }
    std::string t;
    const u32 tlen = n % 2 ? rng() % 31 : rng() % 400;  // short texts take the list form at any size
    for (u32 i = 0; i < tlen; i++) t += period[i % period.size()];
    for (u32 i = rng() % 3; i && !t.empty(); i--) t[rng() % t.size()] = "abc"[rng() % 3];
    const bool want = ModelAnywhere(p.c_str(), t.c_str());
    ASSERT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu(p.c_str(), t.c_str()), want ? 1u : 0u)
        << "pattern [" << p << "] text [" << t << "]";
    ASSERT_EQ(Hre6_Ni__Dtl_Fy__Cur_wu(p.c_str(), t.c_str()), ModelHere(p.c_str(), t.c_str()) ? 1u : 0u)
        << "pattern [" << p << "] text [" << t << "]";
  }
}

// Cases a cursor of start places per text byte would spend the square of the
// length on: overlapping occurrences of a long stretch that break off late.
TEST(Matcher, LongLiteralStretches) {
  const std::string a(3000, 'a');
  struct Case {
    std::string Pattern, Text;
    u32 Want;
  };
  const Case cases[] = {
      {a, a, 1},
      {a + "b", a + a, 0},
      {a + "b", a + a + "b", 1},
      {a + "$", a + a, 1},
      {a + "$", a + a + "b", 0},
      {a + "b*c", a + "a" + "c", 1},
      {a + ".", a, 0},
      {a + ".", a + "\xFF", 1},
      {"ab" + a, "ab" + a.substr(1) + "ab" + a, 1},
      {"aab" + a, "aaab" + a, 1},
      {"$" + a, "x$" + a, 1},
      {"$" + a, a, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hre6_Ni__Dtl_Fy__Ge_wu(c.Pattern.c_str(), c.Text.c_str()), c.Want)
        << c.Pattern.size() << "-byte pattern ending [" << c.Pattern.substr(c.Pattern.size() - 3) << "] in "
        << c.Text.size() << " bytes";
}

double Seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + ts.tv_nsec * 1e-9;
}

// A 512 KiB literal searched anywhere in the same 512 KiB, and a few kin, in
// a child given twenty times what 64 plain passes over the text take in this
// run: a search in a few passes answers well within it, one that spends the
// square of the length (a hundred thousand passes) is stopped there.
TEST(Matcher, LongLiteralSearchesTakeAFewPassesOverTheText) {
  const std::string a(512 * 1024, 'a');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {a, a}, {a.substr(0, 256 * 1024) + "b", a}, {"b" + a.substr(1), a}, {a.substr(1) + "$", a}};
  const double begin = Seconds();
  u32 hash = 0;
  for (u32 pass = 0; pass < 64; pass++)
    for (const char c : a) hash = hash * 31 + (u8)c + pass;
  const double passes_seconds = Seconds() - begin;
  EXPECT_NE(hash, 0u);
  int answers[2];
  ASSERT_EQ(pipe(answers), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (const auto& c : cases) {
      const char r = '0' + (char)Hre6_Ni__Dtl_Fy__Ge_wu(c.first.c_str(), c.second.c_str());
      if (write(answers[1], &r, 1) != 1) _exit(1);
    }
    _exit(0);
  }
  close(answers[1]);
  const double deadline = Seconds() + 20 * passes_seconds;
  std::string got;
  while (got.size() < cases.size()) {
    pollfd fd{answers[0], POLLIN, 0};
    const double left = deadline - Seconds();
    if (left <= 0 || poll(&fd, 1, (int)(left * 1000) + 1) <= 0) break;
    char r;
    if (read(answers[0], &r, 1) != 1) break;
    got += r;
  }
  close(answers[0]);
  if (got.size() < cases.size()) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(got, "1001") << "answers within 20 x " << passes_seconds << " s";
}

}  // namespace
