/*
 * Times the parser on one fixed description, first with logging discarded and then with the real
 * log, and beside it a hand-written pipeline of strtok_r, PCRE2 and snprintf. BenchParser loads
 * the text once, and each iteration parses it again. The PCRE2 side builds its pattern from the
 * parser's own keyword tables, so a changed keyword reaches both sides.
 */
#include <benchmark/benchmark.h>

// Must stand before the include: it maps the generic pcre2_ names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "../tests/Dy03__Hri/Hri2_Ke/ParserStore.h"
#include "QuietLog.h"

// The whole parse of a 128-line description (bench/data/parser_description.txt,
// every keyword position) in the test store, against a plain pipeline doing
// comparable work: strtok_r with the same delimiters and quote rule, each word
// matched by one caseless anchored PCRE2-JIT alternation of the chain's
// keywords in chain order, and per line the reply and learnt formats printed
// by snprintf into two 16 KiB buffers.

namespace {

// Returns an empty string when the file cannot be opened.
std::string Description() {
  std::string text;
  if (FILE* f = fopen(ORVANTA_SOURCE_DIR "/bench/data/parser_description.txt", "rb")) {
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    fclose(f);
  }
  return text;
}

void Discard(HriKx_v*, u32, const char*, ...) {}

struct BenchParser : orvanta_test::ParserStore {
  BenchParser() {
    SetUp();
    Type(Description());
  }
  ~BenchParser() override { TearDown(); }
  void TestBody() override {}
  void Quiet() { Launch.Log = Discard; }
  void RealLog() { Launch.Log = MoDz__Table.Log; }
  void Run() { KAL__DruKzMy_KriYe_Smx__PARSE(&Brain); }
};

void BM_Parse_Orvanta(benchmark::State& state) {
  BenchParser p;
  p.Quiet();
  for (auto _ : state) p.Run();
  // The counters are globals, so these are the figures of the last parse.
  state.counters["lines"] = SyKi_l.KalCounters.LineCount;
  state.counters["bytes"] = SyKi_l.KalCounters.TextLen;
}
BENCHMARK(BM_Parse_Orvanta)->Unit(benchmark::kMicrosecond);

// The same with the real log: console lines to /dev/null, records to a file.
void BM_Parse_OrvantaLogged(benchmark::State& state) {
  BenchParser p;
  p.RealLog();
  // Declared before quiet, so the folder is removed only after quiet has been destroyed.
  orvanta_test::TempDir dir;
  QuietLog quiet((dir / "Orvanta_LOG.w.txt").c_str());
  for (auto _ : state) p.Run();
}
BENCHMARK(BM_Parse_OrvantaLogged)->Unit(benchmark::kMicrosecond);

// Joins all keywords into one non-capturing group. PCRE2 takes the first alternative that matches,
// so the order of the tables decides which keyword wins.
std::string KeywordPattern() {
  std::string pattern = "(?:";
  bool first = true;
  for (auto segment : {std::make_pair(KAL__ObjectKeywords, 25u), std::make_pair(KAL__RuleKeywords, 33u),
                       std::make_pair(KAL__VerbKeywords, 33u)})
    for (u32 p = 0; p < segment.second; ++p)
      for (u32 k = 0; k < segment.first[p].KeyCount; ++k) {
        if (!first) pattern += "|";
        first = false;
        for (const char* c = segment.first[p].Keys[k].Text; *c; ++c) {
          // Escapes characters with a meaning in patterns, so that a keyword "a.b" becomes "a\.b"
          // and matches only itself.
          if (strchr("\\^$.|?*+()[]{}-/ ", *c)) pattern += "\\";
          pattern += *c;
        }
        // Without the "$" a keyword also matches as the beginning of a longer word.
        if (segment.first[p].Keys[k].Whole) pattern += "$";
      }
  return pattern + ")";
}

void BM_Parse_Pcre2(benchmark::State& state) {
  int error;
  PCRE2_SIZE offset;
  const std::string pattern = KeywordPattern();
  pcre2_code* code = pcre2_compile((PCRE2_SPTR)pattern.c_str(), pattern.size(), PCRE2_CASELESS | PCRE2_ANCHORED,
                                   &error, &offset, nullptr);
  if (!code) {
    state.SkipWithError("pattern");
    return;
  }
  // Has to come before the loop, because pcre2_jit_match runs only JIT-compiled code.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
  const std::string text = Description();
  static char input[16384], line[16384], reply[16384], learnt[16384];
  for (auto _ : state) {
    snprintf(input, sizeof input, "%s", text.c_str());
    u32 matched = 0, reply_at = 0, learnt_at = 0;
    const char* at = input;
    // Stops after 128 lines or at the first text without a newline, so an unterminated last line
    // is not counted.
    for (u32 i = 0; i < 128; ++i) {
      const char* feed = strchr(at, '\n');
      if (!feed) break;
      // strtok_r writes zeros into its text, so each line is cut up in a copy.
      memcpy(line, at, feed - at);
      line[feed - at] = 0;
      at = feed + 1;
      char* save = nullptr;
      u32 words = 0;
      for (char* w = strtok_r(line, " ,\r\n\t|.?!", &save); w && words < 96; ++words) {
        // A match returns 1, as the pattern has no capture groups; no match gives a negative code.
        matched += pcre2_jit_match(code, (PCRE2_SPTR)w, strlen(w), 0, 0, match, nullptr) > 0;
        // save points just past the delimiter that ended the word. If a quote stands there, the
        // next word runs to the closing quote: say "hello there" now gives say, hello there and
        // now.
        w = strtok_r(nullptr, *save == '"' ? "\"" : " ,\r\n\t|.?!", &save);
      }
      reply_at += snprintf(reply + reply_at, sizeof reply - reply_at, "%d) %s <%s> %s %s %s%s %s %s %s %s %s%s\n",
                           i + 1, "Got it!", "Item #0", "gives", " ", "(info)", " ", " ", "TextLine", "Small", "Text",
                           " ", " ");
      learnt_at += snprintf(learnt + learnt_at, sizeof learnt - learnt_at,
                            "\n%d) <%s> as %s (%s) ID_%d %s%s\n@ Layout %s #%d%s siz %s %s%s\n", i + 1, "Item #0",
                            "Text", "Print", 0, " ", " ", "TextLine", 0, " ", "SM", "in ", "main");
      // snprintf returns the length it wanted to write, which can pass the end. The clamp keeps
      // the offset inside the buffer and the size left at 1 or more; otherwise the subtraction
      // would wrap.
      if (reply_at >= sizeof reply) reply_at = sizeof reply - 1;
      if (learnt_at >= sizeof learnt) learnt_at = sizeof learnt - 1;
    }
    benchmark::DoNotOptimize(matched);
    benchmark::DoNotOptimize(reply);
    benchmark::DoNotOptimize(learnt);
  }
  pcre2_match_data_free(match);
  pcre2_code_free(code);
}
BENCHMARK(BM_Parse_Pcre2)->Unit(benchmark::kMicrosecond);

}  // namespace
