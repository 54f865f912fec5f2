/*
 * Checks how a picture is cut into an array of frame records and how frame names are read, one per
 * call, from lines of text. The grid cases fill a byte buffer preset to 0xEE, so a refusal can
 * show as a count of 0 with the bytes untouched. The name cases share one position between calls,
 * since it alone carries the progress through the text.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Hro7_Ja.h"

namespace {
struct Grid {
  std::vector<u8> Frames;
  u32 Count;
  Grid(u32 w, u32 h, std::vector<u32> counts, u32 element_size = 32, u32 capacity = 64) : Frames(capacity * element_size, 0xEE) {
    Hro7_Ja__GridSource src{};
    src.Extent[0] = w, src.Extent[1] = h;
    for (int i = 0; i < 16; ++i) src.DefaultFrame[i] = (u8)(0xA0 + i);
    src.Name = 0x1122334455667788ull;
    Count = Hro7_Ja__GridFrames__Fill(nullptr, &src, counts.data(), Frames.data(), element_size, capacity, 24);
  }
  const Hro7_Ja__GridFrame& At(u32 i, u32 element_size = 32) {
    return *(const Hro7_Ja__GridFrame*)&Frames[i * element_size];
  }
};
}  // namespace

TEST(FrameGrid, TwoDimensionsWholePictureThenCells) {
  Grid g(256, 128, {4, 2, 0, 0});
  // One frame for the whole picture plus 4 x 2 cells of 256 / 4 by 128 / 2, stored row by row.
  ASSERT_EQ(g.Count, 9u);
  const Hro7_Ja__GridFrame& whole = g.At(0);
  EXPECT_EQ(whole.Word0, 0xA3A2A1A0u);
  EXPECT_EQ(whole.Marker, 1);
  EXPECT_EQ(whole.Extent[0], 256);
  EXPECT_EQ(whole.Extent[1], 128);
  u64 name;
  memcpy(&name, &g.Frames[24], 8);
  EXPECT_EQ(name, 0x1122334455667788ull);
  const u16 at[8][2] = {{0, 0}, {64, 0}, {128, 0}, {192, 0}, {0, 64}, {64, 64}, {128, 64}, {192, 64}};
  for (u32 i = 0; i < 8; ++i) {
    const Hro7_Ja__GridFrame& f = g.At(i + 1);
    EXPECT_EQ(f.X, at[i][0]) << i;
    EXPECT_EQ(f.Y, at[i][1]) << i;
    EXPECT_EQ(f.Extent[0], 64);
    EXPECT_EQ(f.Extent[1], 64);
    EXPECT_EQ(f.Marker, 1);
    EXPECT_EQ(f.Word0, 0u);
  }
}

TEST(FrameGrid, OneDimensionAndRemaindersAndZeroCounts) {
  Grid g(800, 1, {8, 0, 0, 0}, 20);
  ASSERT_EQ(g.Count, 8u);
  for (u32 i = 0; i < 8; ++i) {
    // One dimension gets no whole-picture frame, so index 0 is already the first cell.
    EXPECT_EQ(g.At(i, 20).X, i * 100);
    EXPECT_EQ(g.At(i, 20).Extent[0], 1);
  }
  Grid r(100, 1, {3, 0, 0, 0}, 20);
  EXPECT_EQ(r.At(2, 20).X, 66);
  Grid z(100, 100, {0, 0, 0, 0});
  EXPECT_EQ(z.Count, 0u);
  EXPECT_EQ(z.Frames[0], 0xEE);
}

TEST(FrameGrid, ThreeAndFourDimensionsUseShortExtents) {
  u32 counts[4] = {2, 2, 2, 2};
  Hro7_Ja__GridSource src{};
  src.Extent[0] = 10, src.Extent[1] = 20, src.Extent[2] = 30, src.Extent[3] = 40;
  std::vector<u8> frames(16 * 24);
  ASSERT_EQ(Hro7_Ja__GridFrames__Fill(nullptr, &src, counts, frames.data(), 24, 16, 0), 16u);
  // Frame 15 is cell 1 on every axis, so its offsets are half of each extent: 10 / 2, 20 / 2, 30 /
  // 2.
  const Hro7_Ja__GridFrame& last = *(const Hro7_Ja__GridFrame*)&frames[15 * 24];
  EXPECT_EQ(last.X, 5);
  EXPECT_EQ(last.Y, 10);
  EXPECT_EQ(last.Z, 15);
  EXPECT_EQ(last.Extent16[3], 20);
}

TEST(FrameGrid, RefusesCountsAndTotalsTheBlockCannotHold) {
  std::vector<u32> big = {70000, 1, 0, 0};
  Grid a(100, 100, big);
  EXPECT_EQ(a.Count, 0u);
  // The whole-picture frame counts against the capacity: the 64 cells alone would fit.
  Grid b(100, 100, {8, 8, 0, 0});  // 65 frames in 64
  EXPECT_EQ(b.Count, 0u);
  EXPECT_EQ(b.Frames[0], 0xEE);
  Grid c(65535, 65535, {65535, 65535, 65535, 65535});  // total past 32 bits
  EXPECT_EQ(c.Count, 0u);
}

TEST(FrameGridNames, LinesCommentsDashesAndEmptyLines) {
  const std::string text = "# colours\n- Red\n\n  Green\r\nBlue";
  u32 pos = 0;
  char name[512];
  std::vector<std::string> got;
  while (pos < text.size()) {
    Hro7_Ja__GridNames__Next(text.data(), (u32)text.size(), &pos, name);
    got.push_back(name);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"Red", "Green", "Blue"}));
  // A line of only dashes and spaces names nothing but is used up.
  const std::string dashes = "- -\nApple\n";
  pos = 0;
  // This line and the end of the text both return 0, so a caller must watch pos, not the length,
  // to know when to stop.
  EXPECT_EQ(Hro7_Ja__GridNames__Next(dashes.data(), (u32)dashes.size(), &pos, name), 0u);
  EXPECT_EQ(Hro7_Ja__GridNames__Next(dashes.data(), (u32)dashes.size(), &pos, name), 5u);
  EXPECT_STREQ(name, "Apple");
  EXPECT_EQ(Hro7_Ja__GridNames__Next(dashes.data(), (u32)dashes.size(), &pos, name), 0u);
  // Cut to 511 bytes.
  std::string longline(600, 'x');
  pos = 0;
  EXPECT_EQ(Hro7_Ja__GridNames__Next(longline.data(), (u32)longline.size(), &pos, name), 511u);
  // The cut-off tail is used up with its line; otherwise the next call would return the remaining
  // 89 bytes as a name.
  EXPECT_EQ(pos, 600u);
}
