// The pattern matcher against glibc's regexec on the same pattern (a POSIX
// basic expression compiled once, outside the loop). Cases by argument: 0 a
// literal found at the end of 4 KiB, 1 ".*x$" over 4 KiB, 2 an anchored
// prefix, 3 "a*b" over 4 KiB of a's without a b, 4 nine stars over 64 a's.
// No labels: the report takes one row per benchmark.
#include <benchmark/benchmark.h>
#include <regex.h>

#include <string>

#include "Hre6_Ni.h"

namespace {

struct Case {
  const char* Pattern;
  std::string Text;
};

const Case& CaseAt(int i) {
  static const Case cases[] = {
      {"needle", std::string(4096 - 6, 'h') + "needle"},
      {".*x$", std::string(4095, 'y') + "x"},
      {"^ab", "abcdef"},
      {"a*b", std::string(4096, 'a')},
      {"a*a*a*a*a*a*a*a*b", std::string(64, 'a')},
  };
  return cases[i];
}

void BM_Match_Orvanta(benchmark::State& state) {
  const Case& c = CaseAt((int)state.range(0));
  const u32 want = Hre6_Ni__Dtl_Fy__Ge_wu(c.Pattern, c.Text.c_str());
  for (auto _ : state) {
    u32 r = Hre6_Ni__Dtl_Fy__Ge_wu(c.Pattern, c.Text.c_str());
    benchmark::DoNotOptimize(r);
    if (r != want) state.SkipWithError("unstable answer");
  }
}
BENCHMARK(BM_Match_Orvanta)->DenseRange(0, 4);

void BM_Match_Regexec(benchmark::State& state) {
  const Case& c = CaseAt((int)state.range(0));
  regex_t re;
  if (regcomp(&re, c.Pattern, REG_NOSUB) != 0) {
    state.SkipWithError("regcomp failed");
    return;
  }
  const bool want = regexec(&re, c.Text.c_str(), 0, nullptr, 0) == 0;
  if (want != (Hre6_Ni__Dtl_Fy__Ge_wu(c.Pattern, c.Text.c_str()) == 1)) state.SkipWithError("the answers differ");
  for (auto _ : state) {
    int r = regexec(&re, c.Text.c_str(), 0, nullptr, 0);
    benchmark::DoNotOptimize(r);
  }
  regfree(&re);
}
BENCHMARK(BM_Match_Regexec)->DenseRange(0, 4);

const std::string& LongText() {
  static const std::string text(512 * 1024, 'a');
  return text;
}

void BM_MatchLong_Orvanta(benchmark::State& state) {
  const std::string& t = LongText();
  for (auto _ : state) {
    const u32 r = Hre6_Ni__Dtl_Fy__Ge_wu(t.c_str(), t.c_str());
    benchmark::DoNotOptimize(r);
    if (r != 1) state.SkipWithError("no match");
  }
}
BENCHMARK(BM_MatchLong_Orvanta)->Unit(benchmark::kMillisecond);

void BM_MatchLong_Regexec(benchmark::State& state) {
  const std::string& t = LongText();
  regex_t re;
  if (regcomp(&re, t.c_str(), REG_NOSUB) != 0) {
    state.SkipWithError("regcomp failed");
    return;
  }
  for (auto _ : state) {
    const int r = regexec(&re, t.c_str(), 0, nullptr, 0);
    benchmark::DoNotOptimize(r);
    if (r != 0) state.SkipWithError("no match");
  }
  regfree(&re);
}
BENCHMARK(BM_MatchLong_Regexec)->Unit(benchmark::kMillisecond);

}  // namespace
