// The frame's arithmetic and the swapchain choosers, without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <string.h>

#include "Hrz1_Ha.h"

namespace {

// One cell of a grid on a W x H image. Rect is compared just where Fits is true.
struct CellCase {
  i32 W, H;
  u32 Cols, Rows, Row, Col;
  bool Fits;
  KiVK__Rect Rect;
};

TEST(FrameGeometry, CellsOfTheGrid) {
  // With a margin of 8, the pitch is (extent - 8) / count and the cell is 8 less. In the 4 x 4
  // case (960 - 8) / 4 = 238, so column 3 starts at 8 + 3 * 238 = 722 and is 230 wide. At 60 x 40
  // with 8 columns the pitch is 6 and the width would be -2.
  const CellCase cases[] = {
      {1920, 1080, 2, 1, 0, 0, true, {8, 8, 948, 1064}},
      {1920, 1080, 2, 1, 0, 1, true, {964, 8, 948, 1064}},
      {1280, 720, 1, 1, 0, 0, true, {8, 8, 1264, 704}},
      {960, 540, 4, 4, 3, 3, true, {722, 407, 230, 125}},
      // Too small for an 8 x 8 grid: no cell has a positive size.
      {60, 40, 8, 8, 0, 0, false, {}},
      {60, 40, 8, 8, 7, 7, false, {}},
      // Too small for its margins at all.
      {10, 10, 1, 1, 0, 0, false, {}},
  };
  for (const CellCase& c : cases) {
    KiVK__Grid grid;
    KiVK__GridLayout(c.W, c.H, c.Cols, c.Rows, &grid);
    KiVK__Rect r;
    u32 fits = KiVK__CellRect(&grid, c.W, c.H, c.Row, c.Col, &r);
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " grid " << c.Cols << "x" << c.Rows << " cell "
                                    << c.Row << "," << c.Col);
    EXPECT_EQ(fits != 0, c.Fits);
    if (!c.Fits) {
      // The rectangle is filled in even for a refused cell. This checks that the refusal had a
      // cause: no positive size, or an edge outside the image.
      EXPECT_TRUE(r.W <= 0 || r.H <= 0 || r.X < 0 || r.Y < 0 || r.X + r.W > c.W || r.Y + r.H > c.H);
      continue;
    }
    EXPECT_EQ(r.X, c.Rect.X);
    EXPECT_EQ(r.Y, c.Rect.Y);
    EXPECT_EQ(r.W, c.Rect.W);
    EXPECT_EQ(r.H, c.Rect.H);
  }
  KiVK__Grid grid;
  KiVK__GridLayout(1920, 1080, 2, 1, &grid);
  EXPECT_EQ(grid.PitchX, 956);
  EXPECT_EQ(grid.X0, 8);
  EXPECT_EQ(grid.Y0, 8);
}

// Every cell of every grid on sizes from tiny to large lies inside the image
// when it is drawn at all.
TEST(FrameGeometry, NoDrawnCellLeavesTheImage) {
  // Ten widths, seven heights and 64 grids make 4480 layouts, among them images smaller than their
  // margins and sizes that do not divide evenly.
  for (i32 W : {1, 7, 16, 17, 30, 95, 96, 200, 961, 1920})
    for (i32 H : {1, 9, 24, 50, 97, 540, 1081})
      for (u32 cols = 1; cols <= 8; ++cols)
        for (u32 rows = 1; rows <= 8; ++rows) {
          KiVK__Grid grid;
          KiVK__GridLayout(W, H, cols, rows, &grid);
          for (u32 r = 0; r < rows; ++r)
            for (u32 c = 0; c < cols; ++c) {
              KiVK__Rect cell;
              // Refused cells are not drawn, so they have no bounds to keep.
              if (!KiVK__CellRect(&grid, W, H, r, c, &cell)) continue;
              ASSERT_GE(cell.X, 0);
              ASSERT_GE(cell.Y, 0);
              ASSERT_LE(cell.X + cell.W, W);
              ASSERT_LE(cell.Y + cell.H, H);
            }
        }
}

// The group count is the extent divided by 2 to the exponent, rounded up, so that a partial group
// still covers the edge: 948 / 16 = 59.25 gives 60. Zero and negative extents give 0, and the
// result is held at the device limit, as with 200000.
TEST(FrameGeometry, WorkGroups) {
  struct Case {
    i32 Extent;
    u32 Exponent, Limit, Groups;
  } cases[] = {
      {948, 4, 65535, 60}, {1064, 4, 65535, 67}, {948, 3, 65535, 119}, {1, 5, 65535, 1},
      {0, 3, 65535, 0},    {-20, 3, 65535, 0},   {200000, 0, 65535, 65535}, {64, 6, 10, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KiVK__Groups(c.Extent, c.Exponent, c.Limit), c.Groups) << c.Extent << " e" << c.Exponent;
}

// The strips frame the cell on the outside, 8 pixels thick, in the order left, right, top, bottom.
// The right one starts at 8 + 948 = 956; top and bottom also cover the corners, so they are 948 +
// 16 = 964 wide.
TEST(FrameGeometry, SelectionStripsAndClipping) {
  KiVK__Rect cell{8, 8, 948, 1064}, strips[4];
  KiVK__SelectionStrips(&cell, strips);
  const KiVK__Rect expected[4] = {{0, 8, 8, 1064}, {956, 8, 8, 1064}, {0, 0, 964, 8}, {0, 1072, 964, 8}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(strips[i].X, expected[i].X) << i;
    EXPECT_EQ(strips[i].Y, expected[i].Y) << i;
    EXPECT_EQ(strips[i].W, expected[i].W) << i;
    EXPECT_EQ(strips[i].H, expected[i].H) << i;
  }
  // The dispatch sizes of the unclipped strips: (1, (ch + 7) >> 3) and ((cw + 23) >> 3, 1).
  EXPECT_EQ(KiVK__Groups(strips[0].H, 3, 65535), (1064u + 7) >> 3);
  // Both forms agree: (964 + 7) >> 3 and (948 + 23) >> 3 are 121.
  EXPECT_EQ(KiVK__Groups(strips[2].W, 3, 65535), (948u + 23) >> 3);

  // Cutting off the part left of the image shortens the width too: -8 to 12 becomes 0 to 12.
  KiVK__Rect outside{-8, -8, 20, 20};
  ASSERT_TRUE(KiVK__RectClip(&outside, 100, 100));
  EXPECT_EQ(outside.X, 0);
  EXPECT_EQ(outside.W, 12);
  // X = 100 is the first column outside a 100 wide image, so nothing is left and the clip reports
  // false.
  KiVK__Rect gone{100, 0, 8, 8};
  EXPECT_FALSE(KiVK__RectClip(&gone, 100, 100));
  // Runs past the right edge: 960 - 958 leaves 2 columns.
  KiVK__Rect label{958, 8, 240, 64};
  ASSERT_TRUE(KiVK__RectClip(&label, 960, 540));
  EXPECT_EQ(label.W, 2);
}

// The mark is a 96 pixel square centred on the mouse and pushed back inside the image: 640 - 48 =
// 592, while 1279 - 48 = 1231 is held at 1280 - 96 = 1184. On a small image it shrinks to the
// extent less 96, so 150 gives 54, and 90 leaves nothing to draw.
TEST(FrameGeometry, MouseMark) {
  struct Case {
    f32 X, Y;
    i32 W, H;
    bool Drawn;
    KiVK__Rect Rect;
  } cases[] = {
      {10, 10, 1280, 720, true, {0, 0, 96, 96}},
      {640.7f, 360.2f, 1280, 720, true, {592, 312, 96, 96}},
      {1279, 719, 1280, 720, true, {1184, 624, 96, 96}},
      {50, 50, 150, 150, true, {2, 2, 54, 54}},
      {10, 10, 90, 500, false, {}},
  };
  for (const Case& c : cases) {
    KiVK__Rect r;
    EXPECT_EQ(KiVK__MouseMark(c.X, c.Y, c.W, c.H, &r) != 0, c.Drawn) << c.X << "," << c.Y;
    if (!c.Drawn) continue;
    EXPECT_EQ(r.X, c.Rect.X);
    EXPECT_EQ(r.Y, c.Rect.Y);
    EXPECT_EQ(r.W, c.Rect.W);
    EXPECT_EQ(r.H, c.Rect.H);
  }
}

// Pins the byte layout that the shaders read, so moving a field of the block fails here.
TEST(FrameGeometry, PushBlockBytes) {
  KiVK__PushBlock block;
  // Filled with a pattern first, so a byte that the reset forgets shows up as 0xAB.
  memset(&block, 0xAB, sizeof block);
  KiVK__PushBlockReset(&block, 12.5f);
  KiVK__Rect r{964, 8, 948, 1064};
  KiVK__PushRect(&block, &r);
  block.Label = 0x1234;
  block.GpuMs = 2.0f;
  const u8* b = (const u8*)&block;
  // Four colours of four bytes, red, green, blue and white, with full alpha.
  const u8 colours[16] = {0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(memcmp(b, colours, 16), 0);
  // Four 16 bit values, low byte first: 964 is 0x03C4, 8 is 0x0008, 948 is 0x03B4 and 1064 is
  // 0x0428.
  const u8 rect[8] = {0xC4, 0x03, 0x08, 0x00, 0xB4, 0x03, 0x28, 0x04};
  EXPECT_EQ(memcmp(b + 40, rect, 8), 0);
  EXPECT_EQ(b[62], 0x34);
  EXPECT_EQ(b[63], 0x12);
  f32 clock, ms;
  memcpy(&clock, b + 76, 4);
  memcpy(&ms, b + 80, 4);
  EXPECT_EQ(clock, 12.5f);
  EXPECT_EQ(ms, 2.0f);
  // Bytes outside the known fields must be zero. The block is checked up to 128 bytes, the push
  // constant size that Vulkan guarantees on each device.
  for (u32 i = 16; i < 128; ++i) {
    bool written = (i >= 40 && i < 48) || i == 62 || i == 63 || (i >= 76 && i < 84);
    if (!written) {
      EXPECT_EQ(b[i], 0) << "byte " << i;
    }
  }
}

TEST(FrameGeometry, ClearColourByMode) {
  const f32 expected[6][4] = {{1, 1, 1, 1},       {0.3f, 0.3f, 0.8f, 1}, {0, 0, 0, 1},
                              {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}};
  for (u32 mode = 0; mode < 6; ++mode) {
    f32 c[4];
    // The last row of the table is asked for as mode 9, to show that an unknown mode gets the
    // colour of mode 4.
    KiVK__ClearColour(mode == 5 ? 9 : mode, c);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(c[i], expected[mode][i]) << "mode " << mode;
  }
}

TEST(FrameGeometry, SmoothedTimesAndLabels) {
  // Below 1 ms the raw value is taken; above, a 1/64 step toward it.
  EXPECT_EQ(KiVK__Smooth16(0.0, 0.5), 8);
  // The result counts sixteenths of a millisecond: 10 + 64 / 64 = 11 ms gives 176.
  EXPECT_EQ(KiVK__Smooth16(10.0, 74.0), (u16)((64.0 / 64 + 10.0) * 16));
  EXPECT_EQ(KiVK__Smooth16(4000.0, 1e9), 65535) << "saturates instead of wrapping";
  // A negative time becomes 0 and does not wrap to a large unsigned value.
  EXPECT_EQ(KiVK__Smooth16(0.0, -3.0), 0);
  const u16 pane[4] = {20, 3, 2, 1};
  EXPECT_EQ(KiVK__LabelNumber(1, 13, pane), 13);
  // The digits come from entries 1 to 3, and adding 111 raises each of them by one: 321 becomes
  // 432. The 13 and entry 0 play no part here.
  EXPECT_EQ(KiVK__LabelNumber(2, 13, pane), 100 * 3 + 10 * 2 + 1 + 111);
}

// The title's rate is the presented rate within 10 % at any rate a window
// reaches, with frames that come unevenly (each interval 0.6-1.4 times the
// mean, fixed seed). A rate smoothed frame by frame through the 1/16 ms word
// read 184-216 for 147-170 presented.
TEST(FrameGeometry, RateIsThePresentedRate) {
  // At 2000 frames a second the word is just 8, and 7 would already read 2286, outside the 10 %.
  // So the word has to be rounded to the nearest value, not cut off.
  const f64 rates[] = {2000, 1000, 160, 150, 60, 7, 0.5};
  std::mt19937 rng(68);
  std::uniform_real_distribution<f64> jitter(0.6, 1.4);
  for (f64 rate : rates) {
    KiVK__RateSpan span{};
    u16 frame16 = 0;
    f64 now = 100.0;
    u32 updates = 0, presented = 0;
    f64 last_update = 0;
    u32 frames_since = 0;
    while (updates < 12) {
      now += jitter(rng) / rate;
      ++presented;
      ++frames_since;
      u16 next = KiVK__RateStep(&span, presented, now, frame16);
      // The second frame opens the span, so the test's own clock and count start there too; that
      // frame itself is not counted.
      if (presented == 2) {
        last_update = now;
        frames_since = 0;
      }
      if (presented <= 2) {
        EXPECT_EQ(next, frame16) << "the first frames begin the span";
        continue;
      }
      // The figure changes only once half a second has passed. At 0.5 frames a second the
      // intervals last 1.2 to 2.8 seconds, so each frame then closes a span.
      if (now - last_update >= 0.5) {
        // Exactly the frames since the last update over their time.
        f64 presented_rate = frames_since / (now - last_update);
        ASSERT_GT(next, 0);
        // The word holds the frame time in 1/16 ms, so 16000 over it is the rate: 160 frames a
        // second is 6.25 ms, word 100, and back to 160.
        f64 shown = 16000.0 / next;
        EXPECT_NEAR(shown / presented_rate, 1.0, 0.1) << rate << " fps, update " << updates;
        // And the long-run rate, at the rates where half a second holds many frames.
        if (rate >= 60) {
          EXPECT_NEAR(shown / rate, 1.0, 0.1) << rate << " fps, update " << updates;
        }
        last_update = now;
        frames_since = 0;
        ++updates;
      } else {
        EXPECT_EQ(next, frame16) << "unchanged while the span runs";
      }
      frame16 = next;
    }
  }
  // A build starts again: the count restarts from 1 and the old figure stays.
  KiVK__RateSpan span{5.0, 40, 0};
  // A presented count below the one the span remembers means a restart. The span must begin anew,
  // because the difference of the counts would wrap.
  EXPECT_EQ(KiVK__RateStep(&span, 1, 9.0, 321), 321);
  EXPECT_EQ(KiVK__RateStep(&span, 2, 9.1, 321), 321);
  EXPECT_EQ(span.Start, 9.1);
  EXPECT_EQ(span.Frames, 0u);
  // Saturates for a window slower than one frame in four seconds.
  EXPECT_EQ(KiVK__RateStep(&span, 3, 19.1, 321), 65535);
}

// Two presenters on one GPU with three images each: no two frame slots share
// a query, and a grid too large for a share is not timed.
TEST(FrameGeometry, QueryRangesPerPresenter) {
  KiVK vk{};
  KiVK__KaBx* gpu = (KiVK__KaBx*)calloc(1, sizeof(KiVK__KaBx));
  KiVK__KaGwa presenters[3]{};
  // Two live presenters with three slots each share 520 queries: 520 / 6 gives 86 to a slot.
  gpu->TimestampCount = 520;
  vk.Gpus = gpu;
  vk.GpuCount = 1;
  vk.Presenters = presenters;
  vk.PresenterCount = 3;
  for (KiVK__KaGwa& p : presenters) {
    p.State = KIVK_READY;
    p.SlotRange = 3;
    p.ImageCount = 3;
  }
  // A removed presenter still sits in the array but takes no share.
  presenters[2].State = KIVK_REMOVED;
  std::vector<bool> used(520, false);
  for (int p = 0; p < 2; ++p)
    for (u32 s = 0; s < 3; ++s) {
      // Lies outside the pool, so a call that succeeds without writing the result fails the bound
      // check below.
      u32 first = 999;
      ASSERT_TRUE(KiVK__QueryRange(&vk, &presenters[p], s, 16, &first));
      // A cell needs two queries, so 16 cells take 32 in a row.
      for (u32 q = first; q < first + 32; ++q) {
        ASSERT_LT(q, 520u);
        EXPECT_FALSE(used[q]) << "query " << q;
        used[q] = true;
      }
    }
  u32 first;
  EXPECT_FALSE(KiVK__QueryRange(&vk, &presenters[0], 0, 64, &first)) << "8 x 8 needs 128 of a 86-query slot";
  // With one presenter left, a slot's share grows to 520 / 3 = 173, enough for the 128 queries
  // refused above.
  presenters[1].State = KIVK_REMOVED;
  EXPECT_TRUE(KiVK__QueryRange(&vk, &presenters[0], 2, 64, &first));
  EXPECT_LE(first + 128, 520u);
  // A device without timestamps gets no range, not even for one cell.
  gpu->TimestampCount = 0;
  EXPECT_FALSE(KiVK__QueryRange(&vk, &presenters[0], 0, 1, &first));
  free(gpu);
}

TEST(SwapchainChoice, ImageCount) {
  struct Case {
    u32 Min, Max, Count;
  } cases[] = {{2, 0, 2}, {2, 8, 3}, {4, 8, 4}, {1, 2, 2}, {3, 3, 3}, {1, 0, 1}, {5, 0, 5}};
  for (const Case& c : cases) EXPECT_EQ(KiVK__ImageCountChoose(c.Min, c.Max), c.Count) << c.Min << ".." << c.Max;
}

// B8G8R8A8_UNORM is taken wherever it stands in the list, even after an SRGB entry.
TEST(SwapchainChoice, Format) {
  VkSurfaceFormatKHR out;
  const VkSurfaceFormatKHR srgb_first[3] = {{VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
                                            {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
                                            {VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
  EXPECT_EQ(KiVK__SurfaceFormatChoose(srgb_first, 3, &out), 0u);
  EXPECT_EQ(out.format, VK_FORMAT_B8G8R8A8_UNORM);
  const VkSurfaceFormatKHR twice[2] = {{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
                                       {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT}};
  KiVK__SurfaceFormatChoose(twice, 2, &out);
  EXPECT_EQ(out.colorSpace, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT) << "the last one wins";
  // Without the preferred format, the offered entry is used as it is.
  const VkSurfaceFormatKHR other[1] = {{VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT}};
  KiVK__SurfaceFormatChoose(other, 1, &out);
  EXPECT_EQ(out.format, VK_FORMAT_R16G16B16A16_SFLOAT);
  // An undefined format is replaced by B8G8R8A8_UNORM with colour space 0, and the return value 1
  // tells the caller so.
  const VkSurfaceFormatKHR undefined[1] = {{VK_FORMAT_UNDEFINED, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT}};
  EXPECT_EQ(KiVK__SurfaceFormatChoose(undefined, 1, &out), 1u);
  EXPECT_EQ(out.format, VK_FORMAT_B8G8R8A8_UNORM);
  EXPECT_EQ(out.colorSpace, (VkColorSpaceKHR)0);
}

// With the first argument set, the order is pre-multiplied, inherit, opaque. Without it,
// pre-multiplied is passed over even when offered.
TEST(SwapchainChoice, CompositeAlphaAndExtent) {
  const u32 opaque = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, pre = VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
            inherit = VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
  EXPECT_EQ(KiVK__CompositeAlphaChoose(1, opaque | pre | inherit), VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR);
  EXPECT_EQ(KiVK__CompositeAlphaChoose(1, opaque | inherit), VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR);
  EXPECT_EQ(KiVK__CompositeAlphaChoose(1, opaque), VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
  EXPECT_EQ(KiVK__CompositeAlphaChoose(0, opaque | pre | inherit), VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR);
  EXPECT_EQ(KiVK__CompositeAlphaChoose(0, opaque | pre), VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);

  VkSurfaceCapabilitiesKHR caps{};
  caps.minImageExtent = {1, 1};
  caps.maxImageExtent = {1600, 900};
  u32 w = 1920, h = 1080;
  KiVK__ExtentClamp(&caps, &w, &h);
  EXPECT_EQ(w, 1600u);
  EXPECT_EQ(h, 900u);
  // A width of 0 is raised to the surface's minimum, while 500 already lies within the limits and
  // stays.
  w = 0;
  h = 500;
  KiVK__ExtentClamp(&caps, &w, &h);
  EXPECT_EQ(w, 1u);
  EXPECT_EQ(h, 500u);
}

}  // namespace
