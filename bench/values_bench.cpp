// Typed value access through a reference (validation, member walk,
// resolution) against std::unordered_map find and store of the same
// four-float values; text matching against a reverse length-and-memcmp scan
// of a std::vector<std::string> holding the same bytes.
#include <benchmark/benchmark.h>

#include "BenchBlocks.h"

#include <string.h>

#include <array>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

// kItems is a power of two, which the index masks below depend on. kElements, kFields and kTexts
// index the 16 lanes, so each must stay under 16.
constexpr u32 kItems = 4096, kElements = 10, kFields = 11, kTexts = 12, kType = 200;

// Publishes its registry through the global SyKi_l, so one store at a time can be current:
// building a second replaces the pointer, and destroying either clears it.
struct ValueStore : BenchBlocks {
  JxKo__Ti_t Registry{};
  JxKo__Ti_t* Lanes;

  explicit ValueStore(const std::vector<std::string>& texts = {}) {
    TxKu__Header* h = (TxKu__Header*)Give(&Registry.JxKz_KuTi, sizeof(TxKu__Header), 1);
    Lanes = (JxKo__Ti_t*)Give(&h->Collections, sizeof(JxKo__Ti_t), 16);
    for (u32 c = 0; c < 16; ++c) ((u32*)&Lanes[c])[3] = 1;
    Lanes[1].JxKz_KuTi = h->Collections;
    Lanes[kElements].ItemType = Lanes[kElements].ItemTypeCopy = kType;
    Give(&Lanes[kElements].JxKz_KuTi, 16, kItems);
    JyNo__Ti_t* fields = (JyNo__Ti_t*)Give(&Lanes[kFields].JxKz_KuTi, sizeof(JyNo__Ti_t), 2);
    // One group spans both fields: first item 0, count 2. Groups[0] of type 200 refers to it
    // below, which ties the type to these fields.
    JxRe__Ti_t* group = (JxRe__Ti_t*)Give(&Lanes[kFields].JxRe_KuTi, sizeof(JxRe__Ti_t), 1);
    *group = {0, 2, 2, 0};
    fields[0].JyNy_wJy = kType;
    fields[1].JyNy_wJy = 2001;
    fields[1].Bits = JYNO_NUMERIC | 5 << 3 | 3 << 7 | 2 << 9;
    fields[1].Min = -1e9f;
    fields[1].Max = 1e9f;
    JyKo__Ti_t* types = (JyKo__Ti_t*)Give(&Lanes[7].JxKz_KuTi, sizeof(JyKo__Ti_t), kType + 1);
    ((u32*)&types[kType])[3] = 1;
    // Has to equal the 16-byte item size given to lane kElements: four floats per item.
    types[kType].Size = 16;
    types[kType].Groups[0] = Hrx0_Ta__ElementRefMake(kFields, 0);
    // The texts, encoded, one group each.
    std::vector<u8> bytes;
    // Each group records where its bytes start in one shared run: if the first text encodes to 9
    // bytes, the first two groups begin at 0 and 9.
    std::vector<JxRe__Ti_t> groups;
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    for (const std::string& t : texts) {
      u8 out[256];
      Hre7_Me__DecoderState state{};
      const u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, out, sizeof out, t.c_str(), 0, &state, &view);
      groups.push_back({(u32)bytes.size(), n, n, 0});
      bytes.insert(bytes.end(), out, out + n);
    }
    memcpy(Give(&Lanes[kTexts].JxKz_KuTi, 1, (u32)bytes.size()), bytes.data(), bytes.size());
    memcpy(Give(&Lanes[kTexts].JxRe_KuTi, sizeof(JxRe__Ti_t), (u32)groups.size()), groups.data(),
           groups.size() * sizeof(JxRe__Ti_t));
    SyKi_l.PackageRegistry = &Registry;
    KuTi__Changed();  // laid out by hand: nothing kept of an earlier store may be used
  }
  // Registry is a member, so the global pointer is dropped before the object it points to goes
  // away.
  ~ValueStore() { SyKi_l.PackageRegistry = nullptr; }
  // Copies out the bytes of one group, found by its offset and count; group must be below the
  // number of texts.
  std::string Encoded(u32 group) {
    const JxRe__Ti_t* g = (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Lanes[kTexts].JxRe_KuTi, group);
    return std::string((const char*)Lanes[kTexts].JxKz_KuTi.Data + g->FirstItem, g->ItemCount);
  }
};

ToVy Member(u32 i) { return ToVy{i, kElements, {kType, Tx_TiJy__JxKz_k | 1u << 8}}; }

void BM_ValueGet(benchmark::State& state) {
  ValueStore s;
  HriKx_v ctx{};
  u32 i = 0;
  Hro1_Zz__Vec4 v;
  for (auto _ : state) {
    const ToVy r = Member(i);
    ToVy__Tu_MyVu_wf4(&ctx, &r, &v);
    benchmark::DoNotOptimize(v);
    // 4095 + 1 masks to 0, so the walk cycles over 64 KiB of values.
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_ValueGet);

void BM_ValueSet(benchmark::State& state) {
  ValueStore s;
  HriKx_v ctx{};
  u32 i = 0;
  Hro1_Zz__Vec4 v{1, 2, 3, 4};
  for (auto _ : state) {
    const ToVy r = Member(i);
    ToVy__Tu_ChyNu_wf4(&ctx, &r, &v, 15);
    // Gives each store a new value. A float stops growing by ones at 16777216, well inside the
    // field's range of plus or minus 1e9.
    v.x += 1;
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_ValueSet);

void BM_ValueMapFind(benchmark::State& state) {
  std::unordered_map<u64, std::array<float, 4>> map;
  // The key holds the collection in its high half and the item in its low half. Every index the
  // loop visits is inserted here, so the find never returns end().
  for (u32 i = 0; i < kItems; ++i) map[(u64)kElements << 32 | i] = {1, 2, 3, 4};
  u32 i = 0;
  for (auto _ : state) {
    auto it = map.find((u64)kElements << 32 | i);
    benchmark::DoNotOptimize(it->second);
    i = (i + 1) & (kItems - 1);
  }
}
BENCHMARK(BM_ValueMapFind);

void BM_ValueMapStore(benchmark::State& state) {
  std::unordered_map<u64, std::array<float, 4>> map;
  for (u32 i = 0; i < kItems; ++i) map[(u64)kElements << 32 | i] = {1, 2, 3, 4};
  u32 i = 0;
  float x = 1;
  for (auto _ : state) {
    map.find((u64)kElements << 32 | i)->second = {x, 2, 3, 4};
    x += 1;
    i = (i + 1) & (kItems - 1);
  }
  benchmark::DoNotOptimize(map);
}
BENCHMARK(BM_ValueMapStore);

std::vector<std::string> Texts(u32 n) {
  std::vector<std::string> t;
  // 7919 shares no factor with 100000, so the numbers are distinct for n up to 100000; i = 13
  // gives 102947 % 100000 = 2947. Text 0 therefore has no duplicate that could end a backward
  // search early.
  for (u32 i = 0; i < n; ++i) t.push_back("text number " + std::to_string(i * 7919 % 100000));
  return t;
}

// The first text: every later one is compared on the way back to it.
void BM_TextMatch(benchmark::State& state) {
  ValueStore s(Texts((u32)state.range(0)));
  HriKx_v ctx{};
  const std::string want = s.Encoded(0);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Hrx2_Tz__DruKz__Matches__Dru__wJxRe(&ctx, kTexts, (const SkzDru_t*)want.data(), (u32)want.size()));
}
BENCHMARK(BM_TextMatch)->Arg(1000)->Arg(10000);

void BM_TextMatchVector(benchmark::State& state) {
  ValueStore s(Texts((u32)state.range(0)));
  std::vector<std::string> encoded;
  for (u32 g = 0; g < (u32)state.range(0); ++g) encoded.push_back(s.Encoded(g));
  const std::string want = encoded[0];
  for (auto _ : state) {
    size_t found = ~size_t(0);
    // Testing before decrementing lets the unsigned index reach 0, where the match lies.
    for (size_t i = encoded.size(); i-- > 0;)
      if (encoded[i].size() == want.size() && memcmp(encoded[i].data(), want.data(), want.size()) == 0) {
        found = i;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TextMatchVector)->Arg(1000)->Arg(10000);

}  // namespace
