#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Hro7_Ja.h"
#if ORVANTA_HAVE_SDL3
#include <SDL3/SDL.h>
#endif

// The conversion table read literally, one pixel at a time.
static const u32 kBytes[21] = {0, 0, 1, 2, 2, 2, 4, 3, 3, 6, 6, 4, 4, 4, 4, 4, 4, 8, 8, 4, 4};

static void ModelPixel(i32 code, i32 dest, const u8* p, u8 out[4]) {
  if (dest == 14 && (code == 7 || code == 13 || code == 15 || code == 17 || code == 19)) ++code;
  auto hi16 = [&](int i) { return (u8)((p[2 * i] | p[2 * i + 1] << 8) >> 8); };
  const f32 r = 1.0f / 255.0f;
  auto trunc = [](f32 v) { return (u8)((i32)v & 0xFF); };
  u8 b[4] = {0, 0, 0, 0};
  switch (code) {
    case 2: b[0] = b[1] = b[2] = b[3] = p[0]; break;
    case 3: b[0] = b[1] = b[2] = b[3] = hi16(0); break;
    case 4: b[0] = b[1] = b[2] = p[0], b[3] = p[1]; break;
    case 5: b[0] = b[1] = b[2] = p[1], b[3] = p[0]; break;
    case 6: b[0] = b[1] = b[2] = hi16(1), b[3] = hi16(0); break;
    case 7: b[0] = p[0], b[1] = p[1], b[2] = p[2], b[3] = 255; break;
    case 8: b[0] = p[2], b[1] = p[1], b[2] = p[0], b[3] = 255; break;
    case 9: b[0] = hi16(0), b[1] = hi16(1), b[2] = hi16(2), b[3] = 255; break;
    case 10: b[0] = hi16(2), b[1] = hi16(1), b[2] = hi16(0), b[3] = 255; break;
    case 11: b[0] = b[1] = b[2] = p[3], b[3] = 255; break;
    case 12: {
      f32 q = p[3] * r, f = 1.0f - q * sqrtf(q);
      b[0] = trunc((255 - p[2]) * f), b[1] = trunc((255 - p[1]) * f), b[2] = trunc((255 - p[0]) * f), b[3] = 255;
      break;
    }
    case 13: case 19: memcpy(b, p, 4); break;
    case 14: case 20: b[0] = p[2], b[1] = p[1], b[2] = p[0], b[3] = p[3]; break;
    case 15: case 16: {
      f32 a = p[3] * r;
      u8 c0 = trunc(p[0] * a), c1 = trunc(p[1] * a), c2 = trunc(p[2] * a);
      if (code == 15) b[0] = c0, b[1] = c1, b[2] = c2;
      else b[0] = c2, b[1] = c1, b[2] = c0;
      b[3] = p[3];
      break;
    }
    case 17: b[0] = hi16(0), b[1] = hi16(1), b[2] = hi16(2), b[3] = hi16(3); break;
    case 18: b[0] = hi16(2), b[1] = hi16(1), b[2] = hi16(0), b[3] = hi16(3); break;
  }
  memcpy(out, b, 4);
}

static Hro7_Ja__PixelJob Job(u32* dest, const u8* src, i32 sf, i32 df, u32 w, u32 h) {
  Hro7_Ja__PixelJob j{};
  j.Destination = dest, j.Source = src, j.SourceFormat = sf, j.DestinationFormat = df;
  j.Width = w, j.Height = h, j.Step = 1;
  return j;
}

// Every source, both destinations, row lengths across the wide blocks and
// their remainders, at unaligned source offsets; a guard after the output.
TEST(PixelConvert, MatchesThePerPixelModel) {
  std::mt19937 rng(112);
  std::vector<u8> src(16 + 67 * 8 * 2);
  for (u8& b : src) b = (u8)rng();
  for (i32 sf = 2; sf <= 20; ++sf)
    for (i32 df : {13, 14})
      for (u32 len = 0; len <= 67; ++len)
        for (u32 off = 0; off < 16; ++off) {
          std::vector<u32> out(len * 2 + 1, 0xCDCDCDCDu);
          Hro7_Ja__PixelJob j = Job(out.data(), src.data() + off, sf, df, len, 2);
          Hro7_Ja__MiNu_Ve2__ChyNu(&j);
          for (u32 i = 0; i < len * 2; ++i) {
            u8 want[4];
            ModelPixel(sf, df, src.data() + off + i * kBytes[sf], want);
            ASSERT_EQ(memcmp(&out[i], want, 4), 0) << "source " << sf << " dest " << df << " len " << len << " px " << i;
          }
          ASSERT_EQ(out[len * 2], 0xCDCDCDCDu) << "wrote past the output";
        }
}

TEST(PixelConvert, StridedWalkMatchesModel) {
  std::mt19937 rng(7);
  std::vector<u8> src(64 * 64 * 8);
  for (u8& b : src) b = (u8)rng();
  for (i32 sf = 2; sf <= 20; ++sf) {
    std::vector<u32> out(10 * 5);
    Hro7_Ja__PixelJob j = Job(out.data(), src.data(), sf, 13, 10, 5);
    j.Start = 3, j.Step = 3, j.RowStep = 34;  // rows 64 apart
    Hro7_Ja__MiNu_Ve2__ChyNu(&j);
    for (u32 r = 0; r < 5; ++r)
      for (u32 i = 0; i < 10; ++i) {
        u8 want[4];
        ModelPixel(sf, 13, src.data() + (3 + r * 64 + i * 3) * kBytes[sf], want);
        ASSERT_EQ(memcmp(&out[r * 10 + i], want, 4), 0) << sf << " " << r << " " << i;
      }
  }
}

TEST(PixelConvert, RefusalsAndZeroFill) {
  u8 src[64];
  memset(src, 9, sizeof src);
  u32 out[5] = {1, 1, 1, 1, 0xEE};
  for (i32 df : {0, 12, 15}) {
    Hro7_Ja__PixelJob j = Job(out, src, 13, df, 2, 2);
    Hro7_Ja__MiNu_Ve2__ChyNu(&j);
    EXPECT_EQ(out[0], 1u);
  }
  Hro7_Ja__PixelJob n = Job(nullptr, src, 13, 13, 2, 2);
  Hro7_Ja__MiNu_Ve2__ChyNu(&n);
  for (i32 sf : {1, 21, -5}) {
    out[0] = out[1] = out[2] = out[3] = 1;
    Hro7_Ja__PixelJob j = Job(out, src, sf, 13, 2, 2);
    Hro7_Ja__MiNu_Ve2__ChyNu(&j);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], 0u) << sf;
    EXPECT_EQ(out[4], 0xEEu);
  }
}

TEST(PixelConvert, PremultiplyOverAllPairsIsTheTruncatedProduct) {
  std::vector<u8> src(65536 * 4);
  for (u32 i = 0; i < 65536; ++i) src[4 * i] = src[4 * i + 1] = src[4 * i + 2] = (u8)i, src[4 * i + 3] = (u8)(i >> 8);
  std::vector<u32> out(65536);
  Hro7_Ja__PixelJob j = Job(out.data(), src.data(), 15, 13, 65536, 1);
  Hro7_Ja__MiNu_Ve2__ChyNu(&j);
  for (u32 i = 0; i < 65536; ++i) {
    u32 c = i & 0xFF, a = i >> 8;
    // c a / 255 in exact arithmetic, except where float rounding lands on
    // the integer from below; the model above fixes the float form.
    u8 want[4];
    ModelPixel(15, 13, &src[4 * i], want);
    ASSERT_EQ(memcmp(&out[i], want, 4), 0) << c << " " << a;
    ASSERT_LE(abs((int)(out[i] & 0xFF) - (int)(c * a / 255)), 1) << c << " " << a;
  }
  EXPECT_EQ(out[0xFF00 | 77] & 0xFFFFFF, 77u * 0x010101u);  // alpha 255: unchanged
}

// In place: the source row shares memory with the output.
TEST(PixelConvert, OverlappingRowsGiveTheSeparateResult) {
  for (i32 sf : {2, 7, 13, 14, 17}) {
    std::vector<u8> buf(40 * 8);
    std::mt19937 rng(sf);
    for (u8& b : buf) b = (u8)rng();
    std::vector<u8> copy = buf;
    std::vector<u32> want(37);
    Hro7_Ja__PixelJob j = Job(want.data(), copy.data(), sf, 14, 37, 1);
    Hro7_Ja__MiNu_Ve2__ChyNu(&j);
    Hro7_Ja__PixelJob k = Job((u32*)buf.data(), buf.data(), sf, 14, 37, 1);
    Hro7_Ja__MiNu_Ve2__ChyNu(&k);
    EXPECT_EQ(memcmp(buf.data(), want.data(), 37 * 4), 0) << sf;
  }
}

TEST(PixelGeometry, ReductionFlipRectAndTransposes) {
  Hro7_Ja__PixelJob j{};
  j.Width = 4000, j.Height = 3000, j.MaxDimension = 1000;
  Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, nullptr);
  EXPECT_EQ(j.Width, 1000u);
  EXPECT_EQ(j.Height, 750u);
  EXPECT_EQ(j.Step, 4);
  EXPECT_EQ(j.RowStep, 4000 * 4 - 4000);
  EXPECT_EQ(j.Start, 0u);

  j = Hro7_Ja__PixelJob{};
  j.Width = 6, j.Height = 4, j.MaxDimension = 100, j.Flip = 1;
  Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, nullptr);
  EXPECT_EQ(j.Start, 18u);  // last row first
  EXPECT_EQ(j.RowStep, -6 - 6);

  // Rect past the edge is clamped into the picture.
  Hro7_Ja__PixelRect rect = {4, 20, 2, 9};
  j = Hro7_Ja__PixelJob{};
  j.Width = 6, j.Height = 4, j.MaxDimension = 100;
  Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, &rect);
  EXPECT_EQ(j.Width, 2u);
  EXPECT_EQ(j.Height, 2u);
  EXPECT_EQ(j.Start, 4u + 2 * 6);

  j = Hro7_Ja__PixelJob{};
  j.Width = 6, j.Height = 4, j.MaxDimension = 0;
  Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, nullptr);
  EXPECT_EQ(j.Width, 0u);
  EXPECT_EQ(j.Height, 0u);
}

// A tall picture through both transposes, converted end to end.
TEST(PixelGeometry, TransposedReadAndWrite) {
  const u32 W = 3, H = 5;
  u8 src[W * H];
  for (u32 i = 0; i < W * H; ++i) src[i] = (u8)i;
  // Orientation 1: source rows hold H pixels; output row i is the i-th
  // pixel of every source row.
  Hro7_Ja__PixelJob j{};
  u32 out[W * H];
  j.Destination = out, j.Source = src, j.SourceFormat = 2, j.DestinationFormat = 13;
  j.Width = W, j.Height = H, j.MaxDimension = 100, j.Orientation = 1;
  Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, nullptr);
  Hro7_Ja__MiNu_Ve2__ChyNu(&j);
  for (u32 r = 0; r < H; ++r)
    for (u32 c = 0; c < W; ++c) EXPECT_EQ(out[r * W + c] & 0xFF, c * H + r) << r << "," << c;
  // Orientation 2: rows of the height's length, walking down the columns.
  j.Width = W, j.Height = H, j.Orientation = 2;
  Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, nullptr);
  Hro7_Ja__MiNu_Ve2__ChyNu(&j);
  for (u32 r = 0; r < W; ++r)
    for (u32 c = 0; c < H; ++c) EXPECT_EQ(out[r * H + c] & 0xFF, c * W + r) << r << "," << c;
}

// A picture whose pixel i holds the value i, between guards that no pixel
// of the picture holds: what a walk read names itself in the output.
struct IndexedPicture {
  static constexpr u32 kGuard = 0x80000000u;
  u32 Pixels;
  std::vector<u32> Memory;
  explicit IndexedPicture(u32 W, u32 H) : Pixels(W * H), Memory(Pixels * 9 + 64) {
    for (u32 i = 0; i < Memory.size(); ++i) Memory[i] = kGuard | i;
    for (u32 i = 0; i < Pixels; ++i) At()[i] = i;
  }
  u32* At() { return Memory.data() + Pixels * 4 + 32; }
  // Geometry, then conversion; the pixels read in output order.
  std::vector<u32> Walk(Hro7_Ja__PixelJob j, const Hro7_Ja__PixelRect* rect) {
    j.Source = (const u8*)At(), j.SourceFormat = 13, j.DestinationFormat = 13;
    Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, rect);
    std::vector<u32> out((size_t)j.Width * j.Height + 1, 0xCDCDCDCDu);
    j.Destination = out.data();
    Hro7_Ja__MiNu_Ve2__ChyNu(&j);
    EXPECT_EQ(out.back(), 0xCDCDCDCDu) << "wrote past width x height";
    out.pop_back();
    return out;
  }
};

// Selections narrower or wider than the picture's own shape; each used to
// read past the picture (pixels 6 and 4 of pictures of 6 and 4).
TEST(PixelGeometry, EveryWalkStaysInsideThePicture) {
  struct Case {
    u32 W, H;
    Hro7_Ja__PixelRect Rect;
    u8 Orientation, Flip;
    std::vector<u32> Read;
  } const cases[] = {
      {2, 3, {0, 1, 2, 2}, 2, 0, {4, 5}},        // a wide row of a tall picture: not transposed
      {2, 2, {1, 1, 0, 1}, 2, 1, {1, 3}},        // a column of a square one: transposed
      {3, 2, {0, 0, 0, 1}, 2, 0, {0, 3}},        // a column of a wide one: transposed
      {2, 3, {0, 0, 0, 2}, 2, 0, {0, 2, 4}},     // a column of a tall one: transposed, as before
      {4, 3, {1, 2, 0, 2}, 2, 1, {1, 5, 9, 2, 6, 10}},
  };
  for (const Case& c : cases) {
    IndexedPicture picture(c.W, c.H);
    Hro7_Ja__PixelJob j{};
    j.Width = c.W, j.Height = c.H, j.MaxDimension = 100, j.Orientation = c.Orientation, j.Flip = c.Flip;
    EXPECT_EQ(picture.Walk(j, &c.Rect), c.Read) << c.W << "x" << c.H << " orientation " << (int)c.Orientation;
  }
}

// Every orientation (3 is not one), flip, selection and reduction on small
// pictures: each pixel read lies in the picture and is read once, exactly
// width x height are written, and only orientation 3, a maximum of 0 or a
// selection that is (or reduces to) nothing gives an empty job.
TEST(PixelGeometry, RandomWalksReadOnlyThePicture) {
  std::mt19937 rng(5112);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 20000; ++n) {
    const u32 W = (u32)pick(1, 9), H = (u32)pick(1, 9);
    Hro7_Ja__PixelRect rect = {pick(-3, 11), pick(-3, 11), pick(-3, 11), pick(-3, 11)};
    const bool with_rect = pick(0, 3) != 0;
    Hro7_Ja__PixelJob j{};
    j.Width = W, j.Height = H, j.Orientation = (u8)pick(0, 3), j.Flip = (u8)pick(0, 1);
    j.MaxDimension = (u32)(pick(0, 4) == 0 ? pick(0, 3) : 100);
    IndexedPicture picture(W, H);
    const std::vector<u32> read = picture.Walk(j, with_rect ? &rect : nullptr);
    std::vector<bool> seen(W * H);
    for (u32 p : read) {
      ASSERT_LT(p, W * H) << "case " << n << ": read outside the picture";
      ASSERT_FALSE(seen[p]) << "case " << n << ": pixel " << p << " read twice";
      seen[p] = true;
    }
    i64 w = W, h = H;
    if (with_rect) {
      const i64 l = std::max(rect.Left, 0), r = std::min<i64>(rect.Right, W - 1);
      const i64 t = std::max(rect.Top, 0), b = std::min<i64>(rect.Bottom, H - 1);
      w = r >= l ? r - l + 1 : 0, h = b >= t ? b - t + 1 : 0;
    }
    if (j.MaxDimension > 0)
      while (w > j.MaxDimension || h > j.MaxDimension) w >>= 1, h >>= 1;
    const bool some = j.Orientation <= 2 && j.MaxDimension > 0 && w > 0 && h > 0;
    ASSERT_EQ(!read.empty(), some) << "case " << n;
  }
}

// The same walks over every source layout, with the picture at its exact
// size (an address-checking build sees any byte read past it): each output
// pixel is the rule applied to the pixel the indexed walk names.
TEST(PixelGeometry, RandomWalksOverEverySourceLayout) {
  std::mt19937 rng(2482);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 3000; ++n) {
    const u32 W = (u32)pick(1, 40), H = (u32)pick(1, 40);
    const i32 sf = pick(2, 20), df = pick(13, 14);
    std::vector<u8> src((size_t)W * H * kBytes[sf]);
    for (u8& b : src) b = (u8)rng();
    Hro7_Ja__PixelRect rect = {pick(-5, 45), pick(-5, 45), pick(-5, 45), pick(-5, 45)};
    const Hro7_Ja__PixelRect* r = pick(0, 3) ? &rect : nullptr;
    Hro7_Ja__PixelJob j{};
    j.Width = W, j.Height = H, j.Orientation = (u8)pick(0, 2), j.Flip = (u8)pick(0, 1);
    j.MaxDimension = (u32)pick(1, 48);
    IndexedPicture picture(W, H);
    const std::vector<u32> read = picture.Walk(j, r);
    j.Source = src.data(), j.SourceFormat = sf, j.DestinationFormat = df;
    Hro7_Ja__MiNu_Ve2__ChyVeTy(&j, r);
    std::vector<u32> out((size_t)j.Width * j.Height);
    j.Destination = out.data();
    Hro7_Ja__MiNu_Ve2__ChyNu(&j);
    ASSERT_EQ(out.size(), read.size()) << "case " << n;
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_LT(read[i], W * H) << "case " << n << ": read outside the picture";
      u8 want[4];
      ModelPixel(sf, df, src.data() + (size_t)read[i] * kBytes[sf], want);
      ASSERT_EQ(memcmp(&out[i], want, 4), 0) << "case " << n << " source " << sf << " pixel " << i;
    }
  }
}

#if ORVANTA_HAVE_SDL3
// SDL as the outside peer for the layouts it shares.
TEST(PixelConvert, ByteEqualToSdl) {
  struct Case {
    i32 Source;
    SDL_PixelFormat SdlSource;
    u32 Bytes;
    bool Premultiply;
    bool Exact;
  };
  const Case cases[] = {
      {7, SDL_PIXELFORMAT_RGB24, 3, false, true},     {8, SDL_PIXELFORMAT_RGB24, 3, false, true},
      {13, SDL_PIXELFORMAT_RGBA32, 4, false, true},   {14, SDL_PIXELFORMAT_RGBA32, 4, false, true},
      {19, SDL_PIXELFORMAT_RGBA32, 4, false, true},   {20, SDL_PIXELFORMAT_RGBA32, 4, false, true},
      {15, SDL_PIXELFORMAT_RGBA32, 4, true, true},    {16, SDL_PIXELFORMAT_RGBA32, 4, true, true},
      {9, SDL_PIXELFORMAT_RGB48, 6, false, false},    {10, SDL_PIXELFORMAT_RGB48, 6, false, false},
      {17, SDL_PIXELFORMAT_RGBA64, 8, false, false},  {18, SDL_PIXELFORMAT_RGBA64, 8, false, false},
  };
  const int w = 67, h = 3;
  std::mt19937 rng(20);
  for (const Case& c : cases)
    for (i32 df : {13, 14}) {
      // 16-bit SDL layouts are native-endian words; little-endian here.
      std::vector<u8> src(w * h * c.Bytes);
      for (u8& b : src) b = (u8)rng();
      std::vector<u32> ours(w * h), sdl(w * h);
      Hro7_Ja__PixelJob j = Job(ours.data(), src.data(), c.Source, df, w, h);
      Hro7_Ja__MiNu_Ve2__ChyNu(&j);
      // The source is read in its stored channel order; the rule in effect
      // (odd codes keep it, even codes swap channels 0 and 2) names the output.
      i32 rule = c.Source + (df == 14 && c.Source % 2 == 1 && c.Source != 9 ? 1 : 0);
      SDL_PixelFormat dst = rule % 2 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32;
      bool ok = c.Premultiply ? SDL_PremultiplyAlpha(w, h, c.SdlSource, src.data(), w * c.Bytes, dst, sdl.data(), w * 4, false)
                              : SDL_ConvertPixels(w, h, c.SdlSource, src.data(), w * c.Bytes, dst, sdl.data(), w * 4);
      ASSERT_TRUE(ok) << SDL_GetError();
      for (int i = 0; i < w * h; ++i) {
        if (c.Exact) {
          ASSERT_EQ(ours[i], sdl[i]) << "source " << c.Source << " dest " << df << " px " << i;
        } else {
          for (int b = 0; b < 4; ++b)
            ASSERT_LE(abs((int)(ours[i] >> (8 * b) & 0xFF) - (int)(sdl[i] >> (8 * b) & 0xFF)), 1)
                << "source " << c.Source << " px " << i;
        }
      }
    }
}
#endif
