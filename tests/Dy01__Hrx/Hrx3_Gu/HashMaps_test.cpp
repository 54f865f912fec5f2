/*
 * Exercises hash maps of fixed capacity whose memory comes from a brain's thinking space, then a
 * pair of encode and decode calls chosen by codec number. The fixture sets up one brain per test,
 * and tests take maps from it, fill them and give them back before the teardown looks at the space
 * still in use. Fixed cases cover bucket counts, full maps, alignment and entry width, and a
 * random run compares the three key widths with a standard map.
 */
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "Hri1_Sz.h"
#include "Hrx3_Gu.h"
#include "LogRecorder.h"

namespace {

// The maps live in a brain's thinking space.
class HashMaps : public orvanta_test::RecordingEnv {
 protected:
  HriKx_v Brain{};
  void SetUp() override {
    RecordingEnv::SetUp();
    Hri1_Sz__HriKx__Ya(&Brain, 2);
  }
  void TearDown() override {
    // This has to be read before the brain is taken down. A test that forgets to give back a map,
    // or gives back too little, fails here even if its own checks passed.
    EXPECT_EQ(Brain.ThinkingUsed, 0u) << "every map went back";
    Hri1_Sz__HriKx__Yi(&Brain);
    RecordingEnv::TearDown();
  }
};

TEST_F(HashMaps, BucketCountFollowsCapacity) {
  HriKx_v* ctx = &Brain;
  const struct {
    u32 Capacity, Buckets;
  } cases[] = {{1, 16}, {100, 16}, {256, 16}, {257, 32}, {1000, 64}, {10000, 1024}};
  for (const auto& c : cases) {
    Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, c.Capacity, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Mask + 1, c.Buckets) << c.Capacity;
    EXPECT_EQ(m->Count, 0u);
    EXPECT_EQ(m->Capacity, c.Capacity);
    Hrx3_Gu__VxTu__Yi(ctx, m);
  }
}

TEST_F(HashMaps, FullMapRefusesAndKeepsItsEntries) {
  HriKx_v* ctx = &Brain;
  Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, 100, 3);
  // With 16 buckets, keys 5, 21, 37 and so on agree in their low four bits, so the entries pile up
  // in one chain while the map fills.
  for (u32 k = 0; k < 100; ++k) ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(nullptr, m, k * 16 + 5, k), 1u);
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(nullptr, m, 7777, 1), 0u) << "101st key";
  EXPECT_EQ(m->Count, 100u);
  EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, m, 7777), 0xFFFFFFFFu);
  // Overwriting needs no new entry, so it must still work at capacity. Key 5 was stored for k = 0,
  // which is why the last loop starts at 1.
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Du(nullptr, m, 5, 42), 1u) << "overwrite of a present key";
  EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, m, 5), 42u);
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Du(nullptr, m, 8888, 1), 0u) << "dropped";
  // A second refused insert, so that the next check can tell one log line per map from one per
  // refusal.
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Du(nullptr, m, 9999, 1), 0u);
  EXPECT_EQ(Find("insert dropped").size(), 1u) << "a full map logs once";
  for (u32 k = 1; k < 100; ++k) EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, m, k * 16 + 5), k);
  Hrx3_Gu__VxTu__Yi(ctx, m);
}

TEST_F(HashMaps, MapsTakenBackToBackStayAligned) {
  HriKx_v* ctx = &Brain;
  // Capacities and entry widths that make odd word counts.
  const struct {
    u32 Capacity, Words;
  } cases[] = {{1, 3}, {3, 3}, {5, 5}, {7, 6}, {257, 3}};
  Hrx3_Gu__VxTu* maps[5];
  for (int i = 0; i < 5; ++i) {
    maps[i] = Hrx3_Gu__VxTu__Ya(ctx, cases[i].Capacity, cases[i].Words);
    ASSERT_NE(maps[i], nullptr);
    EXPECT_EQ((uintptr_t)maps[i] % alignof(Hrx3_Gu__VxTu), 0u) << i;
    ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(nullptr, maps[i], 9, 4), 1u);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, maps[i], 9), 4u);
  // The maps go back in the reverse of the order in which they were taken.
  for (int i = 4; i >= 0; --i) Hrx3_Gu__VxTu__Yi(ctx, maps[i]);
}

// Whatever was taken from the thinking space before a map, its record (which
// holds pointers) starts on a multiple of 8, and both go back in order.
TEST_F(HashMaps, AMapAfterAnyOtherTakingIsAligned) {
  HriKx_v* ctx = &Brain;
  for (u32 before = 0; before < 16; ++before) {
    void* taken = Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, before);
    Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, 10, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((uintptr_t)m % 8, 0u) << "after " << before << " bytes";
    ASSERT_EQ(Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(nullptr, m, 9, 4), 1u);
    EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, m, 9), 4u);
    Hrx3_Gu__VxTu__Yi(ctx, m);
    // Any padding put before the record must be returned too. On a base aligned to 8, five bytes
    // taken first call for three bytes of padding, and the count must still fall back to exactly
    // 5.
    EXPECT_EQ(ctx->ThinkingUsed, before) << "the map gave back what it took";
    Hri1_Sz__JzKo_v__WzSx_Chi(ctx, taken, before);
  }
  // Taken from the heap when the space is full: aligned, and freed.
  void* full = Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, 524275);
  Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, 10, 3);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ((uintptr_t)m % 8, 0u);
  Hrx3_Gu__VxTu__Yi(ctx, m);
  Hri1_Sz__JzKo_v__WzSx_Chi(ctx, full, 524275);
}

TEST_F(HashMaps, AddIfAbsentNeverOverwritesEvenAnAllOnesValue) {
  HriKx_v* ctx = &Brain;
  Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, 50, 6);
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(nullptr, m, 5, ~0ull), 1u);
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(nullptr, m, 21, 9), 1u) << "shares the chain of 5";
  // All ones is also what a lookup answers for an absent key, so the insert has to decide by the
  // key and not by the value found. Here the refusal and the count of 2 show that key 5 is
  // present, which the lookup alone could not.
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(nullptr, m, 5, 3), 0u) << "present behind an all-ones value";
  EXPECT_EQ(m->Count, 2u);
  EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz8_du(nullptr, m, 21), 9u);
  EXPECT_EQ(Hrx3_Gu__VxTu__Fy_Frz8_du(nullptr, m, 5), ~0ull);
  Hrx3_Gu__VxTu__Yi(ctx, m);
}

TEST_F(HashMaps, TooSmallEntriesAreRefusedNotOverrun) {
  HriKx_v* ctx = &Brain;
  Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, 10, 3);
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(nullptr, m, 1, 2), 0u) << "8-byte keys need 6 words";
  EXPECT_EQ(Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, m, 1, 2), 0u);
  EXPECT_EQ(m->Count, 0u);
  Hrx3_Gu__VxTu__Yi(ctx, m);
  // One word per entry is too narrow for any map, so creation itself fails and there is nothing to
  // give back.
  EXPECT_EQ(Hrx3_Gu__VxTu__Ya(ctx, 10, 1), nullptr);
}

// Random keys sharing their low bits (long chains), values including all
// ones, against std::unordered_map, for the three key widths.
template <typename K, typename AddFn, typename PutFn, typename GetFn>
void CompareWithModel(HriKx_v* ctx, u32 words, AddFn add, PutFn put, GetFn get, u32 seed) {
  // Less than the number of possible keys (4096, or 6000 for 16-bit keys), so the map can fill up
  // and the refusal branches get used. Nothing is ever removed.
  constexpr u32 kCapacity = 3000;
  Hrx3_Gu__VxTu* m = Hrx3_Gu__VxTu__Ya(ctx, kCapacity, words);
  ASSERT_NE(m, nullptr);
  std::unordered_map<K, K> model;
  std::mt19937_64 rng(seed);
  for (int step = 0; step < 20000; ++step) {
    // Draws 0, 1 and 2 give keys 5, 21 and 37: the low four bits are the same for all of them.
    K key = (K)((rng() % 4096) << 4 | 5);
    // 16-bit keys are drawn from a dense range instead, 0 to 5999.
    if (sizeof(K) == 2) key = (K)(rng() % 6000);
    K value = (rng() % 5 == 0) ? (K)~(K)0 : (K)rng();
    // Taken before the operation, because the insert that fills the last place must still succeed.
    const bool full = model.size() >= kCapacity;
    switch (rng() % 3) {
      case 0: {
        const bool absent = !model.count(key);
        ASSERT_EQ(add(m, key, value), (absent && !full) ? 1u : 0u) << step;
        if (absent && !full) model[key] = value;
        break;
      }
      case 1: {
        // Unlike the add above, a put succeeds on a present key even when the map is full.
        const bool stored = model.count(key) || !full;
        ASSERT_EQ(put(m, key, value), stored ? 1u : 0u) << step;
        if (stored) model[key] = value;
        break;
      }
      default: {
        auto it = model.find(key);
        ASSERT_EQ(get(m, key), it == model.end() ? (K)~(K)0 : it->second) << step;
      }
    }
    ASSERT_EQ(m->Count, model.size());
  }
  for (const auto& [k, v] : model) ASSERT_EQ(get(m, k), v);
  Hrx3_Gu__VxTu__Yi(ctx, m);
}

TEST_F(HashMaps, MatchAnUnorderedMapModel) {
  HriKx_v* ctx = &Brain;
  // The number after the context is the entry width in words: 2, 3 and 6 for keys of 2, 4 and 8
  // bytes. The last argument is just the random seed.
  CompareWithModel<u16>(
      ctx, 2, [](auto* m, u16 k, u16 v) { return Hrx3_Gu__VxTu__Cha_Frz2__Dy_y(nullptr, m, k, v); },
      [](auto* m, u16 k, u16 v) { return Hrx3_Gu__VxTu__Cha_Frz2__Du(nullptr, m, k, v); },
      [](auto* m, u16 k) { return Hrx3_Gu__VxTu__Fy_Frz2_su(nullptr, m, k); }, 2);
  CompareWithModel<u32>(
      ctx, 3, [](auto* m, u32 k, u32 v) { return Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(nullptr, m, k, v); },
      [](auto* m, u32 k, u32 v) { return Hrx3_Gu__VxTu__Cha_Frz4__Du(nullptr, m, k, v); },
      [](auto* m, u32 k) { return Hrx3_Gu__VxTu__Fy_Frz4_wu(nullptr, m, k); }, 4);
  CompareWithModel<u64>(
      ctx, 6, [](auto* m, u64 k, u64 v) { return Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(nullptr, m, k, v); },
      [](auto* m, u64 k, u64 v) { return Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, m, k, v); },
      [](auto* m, u64 k) { return Hrx3_Gu__VxTu__Fy_Frz8_du(nullptr, m, k); }, 8);
}

TEST(CodecSwitch, CopiesWithCodecZeroOnlyAndProducesNothingOtherwise) {
  const char src[] = "payload bytes";
  char dst[32] = {};
  // sizeof src is 14, counting the terminator, so the copied bytes can be compared as strings.
  EXPECT_EQ(Hrx3_Gu__Encode__Frz_wu(0, nullptr, dst, sizeof dst, src, sizeof src), sizeof src);
  EXPECT_STREQ(dst, src);
  char out[32] = {};
  EXPECT_EQ(Hrx3_Gu__Decode__Frz_wu(0, nullptr, out, sizeof out, dst, sizeof src), sizeof src);
  EXPECT_STREQ(out, src);
  const struct {
    u32 Codec;
  } none[] = {{1}, {2}, {3}, {4}, {0xFFFFFFFF}};
  for (const auto& c : none) {
    char untouched[32] = {};
    EXPECT_EQ(Hrx3_Gu__Encode__Frz_wu(c.Codec, nullptr, untouched, 32, src, sizeof src), 0u) << c.Codec;
    EXPECT_EQ(Hrx3_Gu__Decode__Frz_wu(c.Codec, nullptr, untouched, 32, src, sizeof src), 0u) << c.Codec;
    for (char ch : untouched) EXPECT_EQ(ch, 0);
  }
  EXPECT_EQ(Hrx3_Gu__Encode__Frz_wu(0, nullptr, dst, 4, src, sizeof src), 0u) << "does not fit";
  // The four answers are joined with OR, so a single nonzero one fails the check.
  EXPECT_EQ(Hrx3_Gu__Sy__Tu_Wi__Encode_q() | Hrx3_Gu__Sy__Tu_Wi__Decode_q() | Hrx3_Gu__Sy__Tu_Gy__Encode_q() |
                Hrx3_Gu__Sy__Tu_Gy__Decode_q(),
            0u);
}

}  // namespace
