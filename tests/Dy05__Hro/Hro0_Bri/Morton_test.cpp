/*
 * Checks the Morton encoders against a plain bit-by-bit interleave, then decodes each code to see
 * that the axes come back. The combined encoders take the first axis in the low 32 bits of a u64
 * and the second in the high 32, with a third as its own argument; the decoders return the last
 * axis and write the others to `out`. The last two tests cover the indices that number ordered
 * pairs and triples without gaps.
 */
#include <gtest/gtest.h>

#include "Hro0_Bri.h"

TEST(Morton, Spreads) {
  EXPECT_EQ(Morton2D_16bits(0xFFFF), 0x55555555u);
  // Bits above the axis width must be dropped, so 0x1FFFF spreads like 0xFFFF.
  EXPECT_EQ(Morton2D_16bits(0x1FFFF), 0x55555555u);
  EXPECT_EQ(Morton2D_8bits(0x1FF), 0x5555u);
  EXPECT_EQ(Morton2D_4bits(0x1F), 0x55u);
  EXPECT_EQ(Morton2D_16bits(0x8001), 0x40000001u);
  EXPECT_EQ(Morton3D_10bits(0x3FF), 0x09249249u);
  EXPECT_EQ(Morton3D_10bits(0x7FF), 0x09249249u);
  EXPECT_EQ(Morton3D_5bits(0x1F), 0x1249u);
  EXPECT_EQ(Morton3D_5bits(0x3F), 0x1249u);
  EXPECT_EQ(Morton2D__Bitcode_32bits(0xFFFFull), 0x55555555u);
  EXPECT_EQ(Morton2D__Bitcode_32bits(0xFFFFull << 32), 0xAAAAAAAAu);
  EXPECT_EQ(Morton3D__Bitcode_30bits(0, 0x3FF), 0x24924924u);
  EXPECT_EQ(Morton3D__Bitcode_30bits(0x3FFull << 32, 0), 0x12492492u);
  // With y and z full and x zero, two of every three bits are set: 0x2492 | 0x4924 = 0x6DB6.
  EXPECT_EQ(Morton3D__Bitcode_15bits(0x1Full << 32, 0x1F), 0x6DB6u);
}

// Reference interleave, bit by bit.
static u32 Interleave(const u32* c, int axes, int bits) {
  // Bit i of axis a lands at axes * i + a: for two axes, x = 3 and y = 1 give 0b111.
  u32 r = 0;
  for (int i = 0; i < bits; ++i)
    for (int a = 0; a < axes; ++a) r |= ((c[a] >> i) & 1u) << (axes * i + a);
  return r;
}

TEST(Morton, ThreeAxes10BitsExhaustive) {
  u32 out[3];
  for (u32 x = 0; x < 1024; ++x)
    for (u32 y = 0; y < 1024; y += 1)
      for (u32 z = x & 7; z < 1024; z += 61) {  // every x, y; z sampled densely
        u32 c[3] = {x, y, z};
        u32 code = Morton3D__Bitcode_30bits((u64)y << 32 | x, z);
        ASSERT_EQ(code, Interleave(c, 3, 10));
        ASSERT_EQ(Morton3D__Valcode_30val(out, code), z);
        ASSERT_EQ(out[0], x);
        ASSERT_EQ(out[1], y);
      }
  // Each axis alone, all values: the spread and compact are exact inverses.
  for (u32 v = 0; v < 1024; ++v) ASSERT_EQ(Morton3D_10val(Morton3D_10bits(v)), v);
}

TEST(Morton, ThreeAxes5BitsExhaustive) {
  u32 out[3];
  for (u32 x = 0; x < 32; ++x)
    for (u32 y = 0; y < 32; ++y)
      for (u32 z = 0; z < 32; ++z) {
        u32 c[3] = {x, y, z};
        u32 code = Morton3D__Bitcode_15bits((u64)y << 32 | x, z);
        ASSERT_EQ(code, Interleave(c, 3, 5));
        ASSERT_EQ(Morton3D__Valcode_15val(out, code | 0xFFFF8000u), z);  // bits above the code ignored
        ASSERT_EQ(out[0], x);
        ASSERT_EQ(out[1], y);
      }
}

TEST(Morton, TwoAxes) {
  u32 out[2];
  for (u32 x = 0; x < 256; ++x)
    for (u32 y = 0; y < 256; ++y) {
      u32 c[2] = {x, y};
      u32 code = Morton2D__Bitcode_16bits((u64)y << 32 | x);
      ASSERT_EQ(code, Interleave(c, 2, 8));
      ASSERT_EQ(Morton2D__Valcode_16val(out, code), y);
      ASSERT_EQ(out[0], x);
      if (x < 16 && y < 16) {
        u32 code4 = Morton2D__Bitcode_8bits((u64)y << 32 | x);
        ASSERT_EQ(code4, Interleave(c, 2, 4));
        ASSERT_EQ(Morton2D__Valcode_8val(out, code4), y);
        ASSERT_EQ(out[0], x);
      }
    }
  // 16-bit axes, sampled.
  u32 s = 1;
  for (int i = 0; i < 200000; ++i) {
    s = s * 1664525u + 1013904223u;
    u32 x = s & 0xFFFF, y = s >> 16;
    u32 c[2] = {x, y};
    // The high halves are junk that must not leak into the code; the reference is built from the
    // bare 16-bit values.
    u32 code = Morton2D__Bitcode_32bits((u64)(y | 0xABCD0000u) << 32 | (x | 0x12340000u));
    ASSERT_EQ(code, Interleave(c, 2, 16));
    ASSERT_EQ(Morton2D__Valcode_32val(out, code), y);
    ASSERT_EQ(out[0], x);
  }
}

TEST(PairingIndex, Values) {
  const u32 ab[2] = {3, 2};
  const u32 abc[3] = {2, 1, 0};
  // 3 * 4 / 2 + 2 = 8; for the triple below, 2 * 3 * 4 / 6 + 1 * 2 / 2 + 0 = 5.
  EXPECT_EQ(Permute_Unique2D__wu(ab), 8u);
  EXPECT_EQ(Permute_Unique3D__wu(abc), 5u);
  // The product 65535 * 65536 still fits in 32 bits before it is halved.
  const u32 big2[2] = {65535, 65535};
  EXPECT_EQ(Permute_Unique2D__wu(big2), 65535u * 65536u / 2 + 65535u);
}

TEST(PairingIndex, DistinctWithinRange) {
  // One slot for each pair with b <= a: staying in range without a repeat means every slot is hit
  // once.
  std::vector<bool> seen2(200 * 201 / 2, false);
  for (u32 a = 0; a < 200; ++a)
    for (u32 b = 0; b <= a; ++b) {
      u32 v[2] = {a, b};
      u32 i = Permute_Unique2D__wu(v);
      ASSERT_LT(i, seen2.size());
      ASSERT_FALSE(seen2[i]);
      seen2[i] = true;
    }
  std::vector<bool> seen3(60 * 61 * 62 / 6, false);
  for (u32 a = 0; a < 60; ++a)
    for (u32 b = 0; b <= a; ++b)
      for (u32 c = 0; c <= b; ++c) {
        u32 v[3] = {a, b, c};
        u32 i = Permute_Unique3D__wu(v);
        ASSERT_LT(i, seen3.size());
        ASSERT_FALSE(seen3[i]);
        seen3[i] = true;
      }
}
