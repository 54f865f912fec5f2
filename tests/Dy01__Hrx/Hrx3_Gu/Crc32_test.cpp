/*
 * Checks a CRC-32 routine against fixed values and against zlib's crc32 on the same bytes. Seeded
 * generators fill the buffers, so a failing length, offset or size comes back on the next run. The
 * one-shot form takes a buffer and a length, and the continuing form also takes the checksum so
 * far.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "Hrx3_Gu.h"

namespace {

TEST(Crc32, KnownValues) {
  const u8 zeros[8] = {};
  EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu("abc", 3), 0x352441C2u);
  EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu(zeros, 8), 0x6522DF69u);
  EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu(nullptr, 0), 0u);
  EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu("123456789", 9), 0xCBF43926u);
}

// Every length up to 4 KiB at each of 16 start offsets: covers the byte
// loop, the 64-byte folding entry, every 16-byte tail and unaligned loads.
TEST(Crc32, EqualsZlibAtEveryLengthAndAlignment) {
  std::mt19937 rng(32);
  std::vector<u8> buf(4096 + 16);
  for (u8& b : buf) b = (u8)rng();
  for (u32 align = 0; align < 16; ++align)
    for (u32 len = 0; len <= 4096; ++len)
      ASSERT_EQ(Hrx3_Gu__VaTu__HroDe_wu(buf.data() + align, len),
                (u32)crc32(0, buf.data() + align, len))
          << "length " << len << " offset " << align;
}

TEST(Crc32, EqualsZlibOnLargeAndHostileBuffers) {
  std::mt19937 rng(3);
  // The second size ends 13 bytes past a multiple of 16, so a large buffer also leaves a short
  // tail.
  for (u32 size : {1u << 20, (1u << 24) + 13}) {
    std::vector<u8> buf(size);
    for (u8& b : buf) b = (u8)rng();
    EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu(buf.data(), size), (u32)crc32(0, buf.data(), size)) << size;
  }
  for (u8 fill : {0x00, 0xFF, 0x80, 0x01}) {
    std::vector<u8> buf(100003, fill);
    EXPECT_EQ(Hrx3_Gu__VaTu__HroDe_wu(buf.data(), (u32)buf.size()), (u32)crc32(0, buf.data(), (u32)buf.size()))
        << (int)fill;
  }
}

TEST(Crc32, ContinuesLikeZlib) {
  std::mt19937 rng(5);
  std::vector<u8> buf(10000);
  for (u8& b : buf) b = (u8)rng();
  // A cut at 0 hands an empty first part to the continuing form, which must then pass on 0 as the
  // start value.
  for (u32 cut : {0u, 1u, 63u, 64u, 1000u, 9999u}) {
    const u32 a = Hrx3_Gu__VaTu__Chy_wu(0, buf.data(), cut);
    EXPECT_EQ(Hrx3_Gu__VaTu__Chy_wu(a, buf.data() + cut, buf.size() - cut), (u32)crc32(0, buf.data(), buf.size()));
  }
}

}  // namespace
