// The PNG writer against ImageMagick's reader: pictures of every channel
// count, widths around the filters' pixel offsets, padded rows, and contents
// that make each of the five filters win somewhere, decoded and compared
// byte for byte.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "Hra7_Ta.h"
#include "OrvantaTest.h"
#include "PictureDecode.h"

using orvanta_test::TempDir;
using orvanta_test::WriteFile;

namespace {

enum Content { kZeros, kGradient, kNoise, kMixed };

// Pixels of w x h with `channels` bytes, rows `stride` bytes apart (the
// padding filled with a byte the writer must not take).
std::vector<u8> Picture(u32 w, u32 h, u32 channels, u32 stride, Content content) {
  std::vector<u8> p((size_t)stride * h, 0xEE);
  std::mt19937 random(w * 131 + h * 7 + channels);
  for (u32 y = 0; y < h; ++y)
    for (u32 x = 0; x < w; ++x)
      for (u32 c = 0; c < channels; ++c) {
        u8 v = 0;
        switch (content) {
          case kZeros: break;
          case kGradient: v = (u8)(x * 3 + y * 5 + c * 40); break;
          case kNoise: v = (u8)random(); break;
          // Bands of rows where different filters predict best: flat rows,
          // a horizontal ramp, a copy of the row above, a smooth bowl, noise.
          case kMixed:
            switch ((y / 3) % 5) {
              case 0: v = (u8)(17 * c); break;
              case 1: v = (u8)(x * 2 + c); break;
              case 2: v = (u8)(y * 31 + c * 9 + (x & 1) * 100); break;
              case 3: v = (u8)((x - w / 2) * (x - w / 2) / 4 + (y & 7) * 11 + c); break;
              default: v = (u8)random(); break;
            }
            break;
        }
        p[(size_t)y * stride + x * channels + c] = v;
      }
  return p;
}

// What ImageMagick reads back as RGBA: grey repeated, alpha 255 where the
// picture has none.
std::vector<u8> AsRgba(const std::vector<u8>& p, u32 w, u32 h, u32 channels, u32 stride) {
  std::vector<u8> out;
  out.reserve((size_t)w * h * 4);
  for (u32 y = 0; y < h; ++y)
    for (u32 x = 0; x < w; ++x) {
      const u8* s = &p[(size_t)y * stride + x * channels];
      const u8 r = s[0], g = channels >= 3 ? s[1] : s[0], b = channels >= 3 ? s[2] : s[0];
      const u8 a = channels == 2 ? s[1] : channels == 4 ? s[3] : 255;
      out.insert(out.end(), {r, g, b, a});
    }
  return out;
}

TEST(PngWrite, ImageMagickReadsBackEveryPixel) {
  ASSERT_TRUE(orvanta_test::ImageMagickAtHand()) << "ImageMagick (identify) is not installed";
  const struct {
    u32 W, H, Channels, Padding;
    Content What;
  } kCases[] = {
      {1, 1, 4, 0, kNoise},      {960, 540, 4, 0, kZeros},  {2, 3, 1, 0, kGradient}, {7, 5, 2, 3, kNoise},
      {33, 17, 3, 1, kMixed},    {64, 45, 4, 8, kMixed},    {300, 200, 1, 0, kMixed}, {129, 61, 2, 0, kMixed},
      {255, 100, 3, 0, kNoise},  {400, 90, 4, 0, kGradient}, {1000, 2, 4, 4, kMixed},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    const std::string what = std::to_string(c.W) + "x" + std::to_string(c.H) + "x" + std::to_string(c.Channels);
    const u32 stride = c.W * c.Channels + c.Padding;
    const std::vector<u8> pixels = Picture(c.W, c.H, c.Channels, stride, c.What);
    u8* png = nullptr;
    const u64 size = Hra7_Ta__PngEncode(pixels.data(), c.W, c.H, c.Channels, stride, &png);
    ASSERT_GT(size, 0u) << what;
    ASSERT_NE(png, nullptr);
    const std::string path = dir / (what + ".png");
    WriteFile(path, std::string((const char*)png, size));
    free(png);
    const orvanta_test::DecodedPicture d = orvanta_test::DecodePicture(path);
    EXPECT_EQ(d.Size, std::to_string(c.W) + "x" + std::to_string(c.H)) << what << " " << d.Error;
    const std::vector<u8> expected = AsRgba(pixels, c.W, c.H, c.Channels, stride);
    EXPECT_TRUE(d.Rgba.size() == expected.size() && memcmp(d.Rgba.data(), expected.data(), expected.size()) == 0)
        << what << ": " << d.Rgba.size() << " bytes read back";
  }
}

// The file's chunks: signature, IHDR with the size and colour type, one
// IDAT, IEND last; the flat screenshot packs to a small fraction.
TEST(PngWrite, ChunksAndColourTypes) {
  const u8 kTypes[5] = {0, 0, 4, 2, 6};
  for (u32 channels = 1; channels <= 4; ++channels) {
    const std::vector<u8> pixels((size_t)960 * 540 * channels, 0);
    u8* png = nullptr;
    const u64 size = Hra7_Ta__PngEncode(pixels.data(), 960, 540, channels, 960 * channels, &png);
    ASSERT_GT(size, 57u);
    const std::string f((const char*)png, size);
    free(png);
    EXPECT_EQ(f.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(f.substr(12, 4), "IHDR");
    EXPECT_EQ(f.substr(16, 8), std::string("\0\0\x03\xC0\0\0\x02\x1C", 8));
    EXPECT_EQ((u8)f[24], 8);
    EXPECT_EQ((u8)f[25], kTypes[channels]);
    EXPECT_EQ(f.substr(37, 4), "IDAT");
    EXPECT_EQ(f.substr(size - 8, 4), "IEND");
    EXPECT_LT(size, pixels.size() / 100) << channels;
  }
}

TEST(PngWrite, RefusesWhatItCannotWrite) {
  const std::vector<u8> pixels(64 * 64 * 4, 1);
  const struct {
    const u8* Pixels;
    u32 W, H, Channels, Stride;
  } kCases[] = {
      {nullptr, 4, 4, 4, 16}, {pixels.data(), 0, 4, 4, 16},      {pixels.data(), 4, 0, 4, 16},
      {pixels.data(), 4, 4, 0, 16}, {pixels.data(), 4, 4, 5, 20}, {pixels.data(), 4, 4, 4, 15},
      {pixels.data(), 0x8000, 1, 1, 0x8000}, {pixels.data(), 1, 0x8000, 1, 1},
  };
  for (const auto& c : kCases) {
    u8* png = (u8*)1;
    EXPECT_EQ(Hra7_Ta__PngEncode(c.Pixels, c.W, c.H, c.Channels, c.Stride, &png), 0u)
        << c.W << " x " << c.H << " x " << c.Channels << " stride " << c.Stride;
    EXPECT_EQ(png, nullptr);
  }
}

}  // namespace
