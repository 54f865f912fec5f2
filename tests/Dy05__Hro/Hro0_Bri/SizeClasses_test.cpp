/*
 * Checks the power-of-two, logarithm and block size-class functions in two ways: a table of edge
 * values, and slow models that are easy to verify by eye, run over boundaries and seeded random
 * input. The size-class model itself calls the class-to-size function, so the table's fixed sizes
 * are what anchors both directions. A last test pins the values returned by the square root pair.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <random>

#include "Hro0_Bri.h"

namespace {

// One function pointer type lets all the one-argument functions share a table; the two-argument
// logarithm is checked after the loop.
struct Case {
  const char* Name;
  u32 (*Fn)(u32);
  u32 In, Out;
};

TEST(BitMath, EdgeTable) {
  // A block loses 48 bytes to its header: class 0 has 256 bytes and holds 208, so a request for
  // 209 moves to class 1, whose 384 bytes hold 336. Requests too big for the last class still
  // return 47. Rounding up beyond 0x80000000 gives 1, because 2^32 does not fit in 32 bits.
  const Case cases[] = {
      {"Pow2", Zz1_Pow2_yes, 0, 1},
      {"Pow2", Zz1_Pow2_yes, 1, 1},
      {"Pow2", Zz1_Pow2_yes, 0x30000, 0},
      {"Pow2", Zz1_Pow2_yes, 0x80000000u, 1},
      {"Pow2", Zz1_Pow2_yes, 3, 0},
      {"Pow2", Zz1_Pow2_yes, 0xFFFFFFFFu, 0},
      {"BroHu", Zz1_BroHuPow2_wu, 0, 1},
      {"BroHu", Zz1_BroHuPow2_wu, 1, 1},
      {"BroHu", Zz1_BroHuPow2_wu, 1000, 512},
      {"BroHu", Zz1_BroHuPow2_wu, 0xFFFFFFFFu, 0x80000000u},
      {"BroHi", Zz1_BroHiPow2_wu, 0, 1},
      {"BroHi", Zz1_BroHiPow2_wu, 1, 1},
      {"BroHi", Zz1_BroHiPow2_wu, 1000, 1024},
      {"BroHi", Zz1_BroHiPow2_wu, 1024, 1024},
      {"BroHi", Zz1_BroHiPow2_wu, 0x80000000u, 0x80000000u},
      {"BroHi", Zz1_BroHiPow2_wu, 0x80000001u, 1},
      {"BroHi", Zz1_BroHiPow2_wu, 0xFFFFFFFFu, 1},
      {"Keepzero", Zz1_BroHiPow2_Keepzero_wu, 0, 0},
      {"Keepzero", Zz1_BroHiPow2_Keepzero_wu, 1, 1},
      {"Keepzero", Zz1_BroHiPow2_Keepzero_wu, 1000, 1024},
      {"Keepzero", Zz1_BroHiPow2_Keepzero_wu, 0x80000001u, 1},
      {"LOG2", Zz1_LOG2_wu, 0, 0},
      {"LOG2", Zz1_LOG2_wu, 1, 0},
      {"LOG2", Zz1_LOG2_wu, 2, 1},
      {"LOG2", Zz1_LOG2_wu, 0x10000, 16},
      {"LOG2", Zz1_LOG2_wu, 0xFFFFFFFFu, 31},
      {"Ceil", Zz1_LOG2__VxBraHi_wu, 0, 0},
      {"Ceil", Zz1_LOG2__VxBraHi_wu, 1, 0},
      {"Ceil", Zz1_LOG2__VxBraHi_wu, 3, 2},
      {"Ceil", Zz1_LOG2__VxBraHi_wu, 4, 2},
      {"Ceil", Zz1_LOG2__VxBraHi_wu, 5, 3},
      {"Ceil", Zz1_LOG2__VxBraHi_wu, 0x80000001u, 32},
      {"Class", Zz1_Frz__KuZy_wu, 0, 0},
      {"Class", Zz1_Frz__KuZy_wu, 208, 0},
      {"Class", Zz1_Frz__KuZy_wu, 209, 1},
      {"Class", Zz1_Frz__KuZy_wu, 336, 1},
      {"Class", Zz1_Frz__KuZy_wu, 337, 2},
      {"Class", Zz1_Frz__KuZy_wu, 0x80000000u - 48, 46},
      {"Class", Zz1_Frz__KuZy_wu, 0x80000000u, 47},
      {"Class", Zz1_Frz__KuZy_wu, 0xBFFFFFD0u, 47},
      {"Class", Zz1_Frz__KuZy_wu, 0xFFFFFFFFu, 47},
      {"Size", Zz1_KuZy_Gry__Frz_wu, 0, 256},
      {"Size", Zz1_KuZy_Gry__Frz_wu, 1, 384},
      {"Size", Zz1_KuZy_Gry__Frz_wu, 46, 0x80000000u},
      {"Size", Zz1_KuZy_Gry__Frz_wu, 47, 0xC0000000u},
      {"Usable", Zz1_KuZy_Tx__BraHi_Frz_wu, 0, 208},
      {"Usable", Zz1_KuZy_Tx__BraHi_Frz_wu, 47, 0xC0000000u - 48},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Fn(c.In), c.Out) << c.Name << "(" << c.In << ")";
  // 1000 rounds up to 2^10, and 10 - 4 = 6; 257 needs 2^9, which gives 5. The small input 5 gives
  // 4, the same as 256.
  EXPECT_EQ(Zz1_LOG2__GuVxTu__BrzKwe_wu(1000, 4), 6u);
  EXPECT_EQ(Zz1_LOG2__GuVxTu__BrzKwe_wu(5, 4), 4u);
  EXPECT_EQ(Zz1_LOG2__GuVxTu__BrzKwe_wu(256, 4), 4u);
  EXPECT_EQ(Zz1_LOG2__GuVxTu__BrzKwe_wu(257, 4), 5u);
}

// The class of a request is the smallest whose block holds the request and
// the header: a linear search over the 48 classes is the model.
u32 SearchClass(u32 bytes) {
  const u64 s = (u64)(bytes < 0xC0000000u ? bytes : 0xC0000000u) + 48;
  for (u32 c = 0; c < ZZ1_CLASSES; ++c)
    if (Zz1_KuZy_Gry__Frz_wu(c) >= s) return c;
  // Reached when request plus header exceeds the largest block, 0xC0000000, that is for requests
  // above 0xBFFFFFD0.
  return 47;
}

TEST(BitMath, SizeClassEqualsSearchAtEveryBoundaryAndAtRandom) {
  for (u32 c = 0; c < ZZ1_CLASSES; ++c) {
    const u32 usable = Zz1_KuZy_Tx__BraHi_Frz_wu(c);
    // The class changes between usable and usable + 1, so an off-by-one in the header or the
    // rounding shows here.
    for (u32 v : {usable - 1, usable, usable + 1}) EXPECT_EQ(Zz1_Frz__KuZy_wu(v), SearchClass(v)) << v;
  }
  std::mt19937 rng(25);
  for (int i = 0; i < 200000; ++i) {
    // The random shift spreads values over all magnitudes; unshifted 32-bit numbers would almost
    // never be small.
    const u32 v = rng() >> (rng() % 32);
    ASSERT_EQ(Zz1_Frz__KuZy_wu(v), SearchClass(v)) << v;
  }
  for (u32 v = 0; v < 70000; ++v) ASSERT_EQ(Zz1_Frz__KuZy_wu(v), SearchClass(v)) << v;
}

TEST(BitMath, LogarithmsAndRoundingMatchAModel) {
  std::mt19937 rng(7);
  for (int i = 0; i < 100000; ++i) {
    const u32 a = rng() >> (rng() % 32);
    // The models shift 64-bit ones, because ceil_log reaches 32 for inputs above 2^31 and a 32-bit
    // shift by 32 is undefined.
    u32 floor_log = 0, ceil_log = 0;
    while (floor_log < 31 && (1ull << (floor_log + 1)) <= a) ++floor_log;
    while (ceil_log < 32 && (1ull << ceil_log) < a) ++ceil_log;
    ASSERT_EQ(Zz1_LOG2_wu(a), a ? floor_log : 0) << a;
    ASSERT_EQ(Zz1_LOG2__VxBraHi_wu(a), a > 1 ? ceil_log : 0) << a;
    // A ceil_log of 32 stands for 2^32, which the function returns as 1.
    ASSERT_EQ(Zz1_BroHiPow2_wu(a), a <= 1 ? 1u : (u32)(1ull << ceil_log == 1ull << 32 ? 1 : 1ull << ceil_log)) << a;
    // At most one set bit, so zero counts as a power of two.
    ASSERT_EQ(Zz1_Pow2_yes(a), (u32)(__builtin_popcount(a) <= 1)) << a;
  }
}

TEST(BitMath, SquareRootPairAsTheProgramComputesIt) {
  EXPECT_NEAR(Zz1_wi_ZiSqrt_wf(4.0f), 0.49915f, 1e-5);
  // These are the values the routine returns, not exact roots: 1.1 gives 1.048809, close to the
  // true root, while 0.25 gives 0.286664.
  const struct {
    f32 In, Out, Tolerance;
  } cases[] = {
      {1.0f, 1.0f, 1e-6f},        {0.9f, 0.948683f, 1e-5f},   {1.1f, 1.048809f, 1e-5f},
      {1.2f, 1.095438f, 1e-5f},   {0.25f, 0.286664f, 1e-5f},  {0.5f, 0.691465f, 1e-5f},
      {1.4f, 0.751184f, 1e-5f},   {1.5f, -1.059911f, 1e-5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Zz1_wi_Sqrt_wf(c.In), c.Out, c.Tolerance) << c.In;
  const f32 two = Zz1_wi_Sqrt_wf(2.0f);
  // Neighbouring floats of this size are about 5.5e11 apart, so a range is checked instead of a
  // small tolerance.
  EXPECT_GT(two, 8.0e18f);
  EXPECT_LT(two, 9.0e18f);
}

}  // namespace
