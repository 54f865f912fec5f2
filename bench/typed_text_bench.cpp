// A one-component number as text through the typed-value converter (the
// reference validated, its member found, the format read from the view's
// phrase record and checked) against glibc's snprintf of the same value with
// the same format. A malloc counter shows what each conversion allocates
// (nothing is expected: every buffer is on the stack).
#include <benchmark/benchmark.h>

#include "BenchBlocks.h"

#include <stdio.h>
#include <string.h>

#include <deque>
#include <vector>

#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {
thread_local bool g_counting = false;
thread_local u64 g_allocations = 0;
}  // namespace

extern "C" void* malloc(size_t n) {
  if (g_counting) ++g_allocations;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  if (g_counting) ++g_allocations;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  if (g_counting) ++g_allocations;
  return __libc_realloc(p, n);
}

namespace {

constexpr u32 kCollections = 40, kElements = 10, kFields = 11, kTexts = 12, kViews = 0x20, kType = 200;
constexpr u32 kItems = 1024, kFormatIndex = 4;
constexpr const char* kFormat = "%.2f";

// Package 0 only: elements of one type whose member 1 is an f32 shown with
// format 4, the view phrase record (item 0 of collection 0x20) whose slot 70
// names the format text.
struct TextStore : BenchBlocks {
  JxKo__Ti_t Registry{};
  JxKo__Ti_t* Lanes;

  TextStore() {
    TxKu__Header* h = (TxKu__Header*)Give(&Registry.JxKz_KuTi, sizeof(TxKu__Header), 1);
    Lanes = (JxKo__Ti_t*)Give(&h->Collections, sizeof(JxKo__Ti_t), kCollections);
    for (u32 c = 0; c < kCollections; ++c) ((u32*)&Lanes[c])[3] = 1;
    Lanes[1].JxKz_KuTi = h->Collections;
    Lanes[kElements].ItemType = Lanes[kElements].ItemTypeCopy = kType;
    f32* values = (f32*)Give(&Lanes[kElements].JxKz_KuTi, 16, kItems);
    for (u32 i = 0; i < kItems; ++i) values[4 * i] = 1.0f + 0.37f * (f32)i;
    JyNo__Ti_t* fields = (JyNo__Ti_t*)Give(&Lanes[kFields].JxKz_KuTi, sizeof(JyNo__Ti_t), 2);
    JxRe__Ti_t* group = (JxRe__Ti_t*)Give(&Lanes[kFields].JxRe_KuTi, sizeof(JxRe__Ti_t), 1);
    *group = {0, 2, 2, 0};
    fields[0].JyNy_wJy = kType;
    fields[1].JyNy_wJy = 2001;
    fields[1].Bits = JYNO_NUMERIC | 5 << 3 | 2 << 9 | kFormatIndex << 15;
    fields[1].Min = -1e9f;
    fields[1].Max = 1e9f;
    JyKo__Ti_t* types = (JyKo__Ti_t*)Give(&Lanes[7].JxKz_KuTi, sizeof(JyKo__Ti_t), kType + 1);
    ((u32*)&types[kType])[3] = 1;
    types[kType].Size = 16;
    types[kType].Groups[0] = Hrx0_Ta__ElementRefMake(kFields, 0);
    // The format text, encoded, as group 0 of the text collection.
    u8 encoded[64];
    Hre7_Me__DecoderState state{};
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    const u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, encoded, sizeof encoded, kFormat, 0, &state, &view);
    memcpy(Give(&Lanes[kTexts].JxKz_KuTi, 1, n), encoded, n);
    *(JxRe__Ti_t*)Give(&Lanes[kTexts].JxRe_KuTi, sizeof(JxRe__Ti_t), 1) = {0, n, n, 0};
    Lanes[kTexts].ItemType = DRUVY_ITEM_TYPE;
    u64* slots = (u64*)Give(&Lanes[kViews].JxKz_KuTi, 82 * 8, 1);
    slots[HRE7_VIEW_FORMATS + kFormatIndex] = DruVy_Make(kTexts, 0);
    SyKi_l.PackageRegistry = &Registry;
    KuTi__Changed();  // laid out by hand: nothing kept of an earlier store may be used
  }
  ~TextStore() { SyKi_l.PackageRegistry = nullptr; }
};

void BM_TypedNumberText(benchmark::State& state) {
  TextStore s;
  HriKx_v ctx{};
  const Hre7_Me__TextView view = Hre7_Me__View(0x100005001ull);
  char out[64];
  u32 i = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    const ToVy r{i, kElements, {kType, Tx_TiJy__JxKz_k | 1u << 8}};
    Hre7_Me__DecoderState decoder{};
    benchmark::DoNotOptimize(Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(&ctx, &view, out, sizeof out, &r, &decoder));
    i = (i + 1) & (kItems - 1);
  }
  g_counting = false;
  state.counters["mallocs_per_op"] =
      benchmark::Counter((double)g_allocations / (double)state.iterations());
  // The last text must be snprintf's for the same value.
  const u32 last = (i - 1) & (kItems - 1);
  char want[64];
  snprintf(want, sizeof want, kFormat, (double)(1.0f + 0.37f * (f32)last));
  if (strcmp(out, want) != 0) state.SkipWithError("the conversion's text differs from snprintf's");
}
BENCHMARK(BM_TypedNumberText);

void BM_SnprintfNumber(benchmark::State& state) {
  std::vector<f32> values(kItems);
  for (u32 i = 0; i < kItems; ++i) values[i] = 1.0f + 0.37f * (f32)i;
  char out[64];
  u32 i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(snprintf(out, sizeof out, kFormat, (double)values[i]));
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_SnprintfNumber);

}  // namespace
