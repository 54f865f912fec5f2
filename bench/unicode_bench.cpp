// Validation and UTF-8 to UTF-16 conversion of 16 MiB of mixed-script text,
// each beside glibc's iconv doing the same work on the same text.
#include <benchmark/benchmark.h>

#include <iconv.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "Hre7_Me.h"

namespace {

constexpr size_t kTextBytes = 16u << 20;

// Words of Latin, Cyrillic, Greek, Arabic, Devanagari, Chinese, Japanese and
// emoji text, mixed the way a multilingual document mixes them.
const std::string& MixedText() {
  static const std::string text = [] {
    const char* words[] = {
        "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "Orvanta", "2025", "café", "naïve",
        "Привет", "мир", "быстрая", "лиса", "Καλημέρα", "κόσμε", "مرحبا", "بالعالم", "नमस्ते", "दुनिया",
        "你好", "世界", "快速的狐狸", "こんにちは", "世界の", "カタカナ", "😀", "🚀", "👍🏽", "∑∞≠",
    };
    const char* gaps[] = {" ", " ", " ", ", ", ". ", "\n", " - "};
    std::mt19937 rng(102);
    std::string s;
    s.reserve(kTextBytes + 64);
    while (s.size() < kTextBytes) {
      s += words[rng() % (sizeof words / sizeof words[0])];
      s += gaps[rng() % (sizeof gaps / sizeof gaps[0])];
    }
    // End on a whole sequence.
    size_t n = kTextBytes;
    while (n > 0 && ((u8)s[n] & 0xC0) == 0x80) --n;
    s.resize(n);
    return s;
  }();
  return text;
}

void BM_Utf8Validate(benchmark::State& state) {
  const std::string& text = MixedText();
  for (auto _ : state) benchmark::DoNotOptimize(Utf8__Grx_y(text.data(), text.data() + text.size()));
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_Utf8Validate)->Unit(benchmark::kMillisecond);

void BM_Utf8ToUtf16(benchmark::State& state) {
  const std::string& text = MixedText();
  std::vector<u16> out(text.size() + 1);
  for (auto _ : state) {
    u32 n = Utf16_ChyUtf8__Fo_wu(out.data(), (u32)out.size(), text.data(), (u32)text.size());
    if (n == 0) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_Utf8ToUtf16)->Unit(benchmark::kMillisecond);

// iconv has no check-only mode: it validates by converting (to UTF-8 again,
// and to UTF-16 as the conversion benchmark does).
void IconvRun(benchmark::State& state, const char* to, size_t out_units) {
  const std::string& text = MixedText();
  iconv_t cd = iconv_open(to, "UTF-8");
  if (cd == (iconv_t)-1) {
    state.SkipWithError("iconv_open failed");
    return;
  }
  std::vector<char> out(out_units);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = (char*)text.data();
    size_t in_left = text.size();
    char* o = out.data();
    size_t out_left = out.size();
    if (iconv(cd, &in, &in_left, &o, &out_left) == (size_t)-1) state.SkipWithError("iconv failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
  iconv_close(cd);
}

void BM_IconvValidateUtf8ToUtf8(benchmark::State& state) { IconvRun(state, "UTF-8", MixedText().size() + 16); }
BENCHMARK(BM_IconvValidateUtf8ToUtf8)->Unit(benchmark::kMillisecond);

void BM_IconvUtf8ToUtf16(benchmark::State& state) { IconvRun(state, "UTF-16LE", MixedText().size() * 2 + 16); }
BENCHMARK(BM_IconvUtf8ToUtf16)->Unit(benchmark::kMillisecond);

}  // namespace
