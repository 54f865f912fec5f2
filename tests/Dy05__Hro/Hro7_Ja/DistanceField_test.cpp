/*
 * Exercises the steps that turn a thresholded byte picture into a byte map of signed distances,
 * first singly and then chained. One fixture owns the input, cell and output buffers and the job
 * that points into them. Distances live in the cells as two float planes; each filtering pass
 * reads one plane, writes the other and advances the job's pass count, whose parity picks the
 * source for the next pass.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "Hro7_Ja.h"

namespace {
// Pixels below the threshold 128 count as inside, so a fresh field is all outside. The job holds
// raw pointers into the vectors: after copying a Field or reallocating a vector they must be set
// again.
struct Field {
  u32 W, H;
  std::vector<u8> input;
  std::vector<Hro7_Ja__SdfCell> cells;
  std::vector<u8> output;
  Hro7_Ja__SdfJob job{};
  Field(u32 w, u32 h, u32 ow, u32 oh) : W(w), H(h), input(w * h, 255), cells(w * h + 4), output(ow * oh + 16, 0xEE) {
    job.Threshold = 128;
    job.Input = input.data();
    job.Output = output.data();
    job.Cells = cells.data();
    job.W = (u16)w, job.H = (u16)h, job.OutW = (u16)ow, job.OutH = (u16)oh;
    job.OutStride = ow;
    job.OutsideScale = job.InsideScale = 1.0f / 127.5f;
    for (auto& c : cells) c = {-77.0f, 0xDEADBEEF};  // the four guard cells stay like this
  }
  f32& D(u32 x, u32 y) { return cells[y * W + x].Distance; }
  // Plane 0 is the Distance bytes of a cell and plane 1 its Nearest bytes read as a float; memcpy
  // keeps that reinterpretation legal.
  f32 Plane(u32 i, u32 plane) {
    f32 v;
    memcpy(&v, (u8*)&cells[i] + 4 * plane, 4);
    return v;
  }
  void SetPlane(u32 i, u32 plane, f32 v) { memcpy((u8*)&cells[i] + 4 * plane, &v, 4); }
  bool GuardsIntact() {
    for (u32 i = W * H; i < W * H + 4; ++i)
      if (cells[i].Distance != -77.0f || cells[i].Nearest != 0xDEADBEEF) return false;
    return true;
  }
};
}  // namespace

TEST(DistanceField, DiscAgainstExactTransform) {
  const u32 N = 256;
  Field f(N, N, N, N);
  const f32 r = 80.0f;
  for (u32 y = 0; y < N; ++y)
    for (u32 x = 0; x < N; ++x) {
      f32 dx = x - 127.3f, dy = y - 128.6f;
      f.input[y * N + x] = dx * dx + dy * dy < r * r ? 0 : 255;
    }
  Hro7_Ja_GwaGeZe__DxDeadreck__We(nullptr, &f.job);
  // Exact Euclidean distance to the nearest border pixel, by brute force.
  std::vector<std::pair<int, int>> border;
  for (u32 y = 1; y + 1 < N; ++y)
    for (u32 x = 1; x + 1 < N; ++x) {
      // A pixel belongs to the border if any of its eight neighbours lies on the other side, so
      // both sides of the edge count.
      bool in = f.input[y * N + x] < 128, b = false;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) b |= (f.input[(y + j) * N + x + i] < 128) != in;
      if (b) border.push_back({(int)x, (int)y});
    }
  ASSERT_GT(border.size(), 500u);
  f64 worst = 0, worst_band = 0, sum = 0;
  u32 count = 0;
  for (u32 y = 1; y + 1 < N; ++y)
    for (u32 x = 1; x + 1 < N; ++x) {
      f64 best = 1e30;
      for (auto [bx, by] : border)
        best = std::min(best, (f64)((int)x - bx) * ((int)x - bx) + (f64)((int)y - by) * ((int)y - by));
      best = sqrt(best);
      f64 got = fabs(f.D(x, y));
      // Inside distances are negative, and an inside border pixel holds -0, so the sign bit has to
      // be tested as well.
      ASSERT_EQ(f.D(x, y) < 0 || (f.D(x, y) == 0 && std::signbit(f.D(x, y))), f.input[y * N + x] < 128);
      // Every distance is the exact distance to the border pixel it names, so
      // it is never below the true nearest one.
      u32 nx = f.cells[y * N + x].Nearest & 0xFFFF, ny = f.cells[y * N + x].Nearest >> 16;
      ASSERT_FLOAT_EQ((f32)got, hypotf((f32)x - nx, (f32)y - ny));
      ASSERT_GE(got, best - 1e-4);
      f64 e = got - best;
      worst = std::max(worst, e);
      if (best <= 8) worst_band = std::max(worst_band, e);
      sum += e;
      ++count;
    }
  // Two raster passes that follow one propagated border pixel per cell can
  // miss the true nearest one; the miss grows with the distance and next to
  // the picture's edge, which the passes never update.
  EXPECT_LT(worst_band, 0.5);
  EXPECT_LT(worst, 4.0);
  EXPECT_LT(sum / count, 0.15);
  RecordProperty("MaxError", std::to_string(worst));
  RecordProperty("MaxErrorWithin8", std::to_string(worst_band));
  printf("disc 256x256: max error %.4f px (%.4f within 8 px of the border), mean %.4f px\n", worst, worst_band,
         sum / count);
  // The outermost rows and columns keep hypot(W, H), outside here.
  EXPECT_EQ(f.D(0, 0), hypotf(256, 256));
  EXPECT_EQ(f.D(255, 100), hypotf(256, 256));
  EXPECT_TRUE(f.GuardsIntact());
}

TEST(DistanceField, DegenerateSizes) {
  {
    Field f(5, 4, 5, 4);
    for (auto& v : f.input) v = 3;  // all inside: no border pixels
    Hro7_Ja_GwaGeZe__DxDeadreck__We(nullptr, &f.job);
    // With no border to propagate, the cells keep the starting value hypot(W, H), about 6.4 here,
    // negated for inside pixels.
    for (u32 i = 0; i < 20; ++i) EXPECT_EQ(f.cells[i].Distance, -hypotf(5, 4));
  }
  {
    // A picture two pixels wide has no interior pixel, so only the sign depends on the input.
    Field f(2, 6, 2, 6);
    f.input[3] = 0;
    Hro7_Ja_GwaGeZe__DxDeadreck__We(nullptr, &f.job);
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(f.cells[i].Distance, (i == 3 ? -1.0f : 1.0f) * hypotf(2, 6));
    EXPECT_TRUE(f.GuardsIntact());
  }
  {
    Field f(1, 6, 1, 6);
    Hro7_Ja_GwaGeZe__DxDeadreck__We(nullptr, &f.job);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(f.cells[i].Distance, -77.0f);  // nothing happens
  }
}

TEST(DistanceField, ThinLine) {
  Field f(20, 15, 20, 15);
  // Both the line and the rows beside it are border pixels, so distances are measured from row 6
  // or row 8: row 4 is 2 away and row 11 is 3. Since -0.0 equals 0.0, the check on row 7 does not
  // see the sign.
  for (u32 x = 2; x < 18; ++x) f.input[7 * 20 + x] = 0;
  Hro7_Ja_GwaGeZe__DxDeadreck__We(nullptr, &f.job);
  for (u32 x = 3; x < 17; ++x) {
    EXPECT_EQ(f.D(x, 7), -0.0f);
    EXPECT_EQ(f.D(x, 6), 0.0f);
    EXPECT_EQ(f.D(x, 8), 0.0f);
    EXPECT_FLOAT_EQ(f.D(x, 4), 2.0f);
    EXPECT_FLOAT_EQ(f.D(x, 11), 3.0f);
  }
  EXPECT_FLOAT_EQ(f.D(10, 1), 5.0f);
}

TEST(DistanceField, SmoothingAndReduction) {
  Field f(6, 5, 3, 2);
  for (u32 i = 0; i < 30; ++i) f.SetPlane(i, 0, 2.5f);
  // The first call reads plane 0 and writes plane 1; the second goes back the other way, which is
  // why the spike is placed in plane 1.
  Hro7_Ja_GwaGeZe__Cyc_Brx(nullptr, &f.job, 1);
  EXPECT_EQ(f.job.Passes, 1);
  for (u32 i = 0; i < 30; ++i) EXPECT_EQ(f.Plane(i, 1), 2.5f);  // constant stays constant, corners too
  // A single spike spreads over its clipped 3 x 3 window.
  for (u32 i = 0; i < 30; ++i) f.SetPlane(i, 1, 0);
  f.SetPlane(0, 1, 9.0f);
  Hro7_Ja_GwaGeZe__Cyc_Brx(nullptr, &f.job, 1);
  EXPECT_EQ(f.job.Passes, 2);
  EXPECT_EQ(f.Plane(0, 0), 9.0f / 4);  // corner window: 4 cells
  EXPECT_EQ(f.Plane(1, 0), 9.0f / 6);  // edge window: 6 cells
  EXPECT_EQ(f.Plane(7, 0), 9.0f / 9);
  EXPECT_EQ(f.Plane(2, 0), 0.0f);

  Field g(4, 4, 2, 2);
  // Each output is the mean of its input block, packed in rows of OutW: output 2 averages 8, 9, 12
  // and 13.
  for (u32 i = 0; i < 16; ++i) g.SetPlane(i, 0, (f32)i);
  Hro7_Ja_GwaGeZe__Cyc_BrzZe(nullptr, &g.job);
  EXPECT_EQ(g.job.Passes, 1);
  EXPECT_EQ(g.Plane(0, 1), (0 + 1 + 4 + 5) / 4.0f);
  EXPECT_EQ(g.Plane(1, 1), (2 + 3 + 6 + 7) / 4.0f);
  EXPECT_EQ(g.Plane(2, 1), (8 + 9 + 12 + 13) / 4.0f);
  EXPECT_EQ(g.Plane(3, 1), (10 + 11 + 14 + 15) / 4.0f);

  Field h(5, 1, 2, 1);
  for (u32 i = 0; i < 5; ++i) h.SetPlane(i, 0, (f32)(i * i));
  Hro7_Ja_GwaGeZe__Cyc_BrzZe(nullptr, &h.job);
  EXPECT_EQ(h.Plane(0, 1), (0 + 1 + 4) / 3.0f);  // columns 0..2
  EXPECT_EQ(h.Plane(1, 1), (9 + 16) / 2.0f);     // columns 3..4

  // An output larger than the input: empty blocks are 0 and nothing is
  // written past the cell buffer.
  Field up(2, 2, 4, 3);
  for (u32 i = 0; i < 4; ++i) up.SetPlane(i, 0, 8.0f);
  Hro7_Ja_GwaGeZe__Cyc_BrzZe(nullptr, &up.job);
  EXPECT_TRUE(up.GuardsIntact());
  // Smoothing after the reduction takes 0 as its last argument, smoothing before it takes 1. Here
  // the 4 x 3 output would need 12 cells while the picture has 4.
  Hro7_Ja_GwaGeZe__Cyc_Brx(nullptr, &up.job, 0);
  Hro7_Ja_GwaGeZe__Cyc_GoRz(nullptr, &up.job);
  EXPECT_TRUE(up.GuardsIntact());
  EXPECT_EQ(up.output[12], 0xEE);  // nothing past W' x H' bytes

  Field none(4, 4, 0, 2);
  Hro7_Ja_GwaGeZe__Cyc_BrzZe(nullptr, &none.job);
  EXPECT_EQ(none.job.Passes, 1);  // counts even when nothing is written
}

TEST(DistanceField, ByteMapping) {
  Field f(4, 1, 4, 1);
  // A distance maps to 127 + 127.5 * scale * distance, rounded and held to 0..255. The fixture's
  // scale of 1 / 127.5 makes one pixel one step, so 5 becomes 132.
  const f32 d[4] = {1.0f, -1.0f, 0.0f, 5.0f};
  for (u32 i = 0; i < 4; ++i) f.SetPlane(i, 0, d[i]);
  Hro7_Ja_GwaGeZe__Cyc_GoRz(nullptr, &f.job);
  EXPECT_EQ(f.output[0], 128);
  EXPECT_EQ(f.output[1], 126);
  EXPECT_EQ(f.output[2], 127);
  EXPECT_EQ(f.output[3], 132);
  // The mapping also counts as a pass, so Passes goes back to 0 to make it read plane 0 again.
  f.job.OutsideScale = 1.0f, f.job.InsideScale = 0.01f, f.job.Passes = 0;
  Hro7_Ja_GwaGeZe__Cyc_GoRz(nullptr, &f.job);
  EXPECT_EQ(f.output[0], 255);                // clamped
  EXPECT_EQ(f.output[1], 126);                // 127 - 1.275 = 125.725 -> 126
  f.SetPlane(1, 0, -200.0f);
  f.job.Passes = 0;
  Hro7_Ja_GwaGeZe__Cyc_GoRz(nullptr, &f.job);
  EXPECT_EQ(f.output[1], 0);
}

TEST(DistanceField, PlainCopy) {
  Field f(3, 2, 5, 3);
  // A stride of 6 over 5 columns leaves one byte per row that must not be written; output beyond
  // the input becomes 255.
  f.job.OutStride = 6;
  f.output.assign(6 * 3, 0xEE);
  f.job.Output = f.output.data();
  for (u32 i = 0; i < 6; ++i) f.input[i] = (u8)(i + 1);
  Hro7_Ja_GwaGeZe__Si_Chy(nullptr, &f.job);
  const u8 expect[18] = {1, 2, 3, 255, 255, 0xEE, 4, 5, 6, 255, 255, 0xEE, 255, 255, 255, 255, 255, 0xEE};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(f.output[i], expect[i]) << i;  // row 3 has no input: 255
  Field g(0, 1, 3, 1);
  Hro7_Ja_GwaGeZe__Si_Chy(nullptr, &g.job);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.output[i], 255);
}

TEST(DistanceField, Pipeline) {
  Field f(32, 32, 16, 16);
  for (u32 y = 0; y < 32; ++y)
    for (u32 x = 0; x < 32; ++x) f.input[y * 32 + x] = (x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 100 ? 0 : 255;
  f.job.PrePasses = 2;
  f.job.PostPasses = 1;
  f.job.OutsideScale = f.job.InsideScale = 0.05f;
  Field g = f;
  // The copied job still points at f's buffers until this line.
  g.job.Input = g.input.data(), g.job.Output = g.output.data(), g.job.Cells = g.cells.data();
  Hro7_Ja_GwaGeZe_ChyNu(nullptr, &f.job);
  // Two smoothing passes, one reduction, one more smoothing and the byte mapping make 5.
  EXPECT_EQ(f.job.Passes, 5);
  // The same steps one by one.
  Hro7_Ja_GwaGeZe__DxDeadreck__We(nullptr, &g.job);
  // The distances are in plane 0, so the count has to start even.
  g.job.Passes = 0;
  Hro7_Ja_GwaGeZe__Cyc_Brx(nullptr, &g.job, 1);
  Hro7_Ja_GwaGeZe__Cyc_Brx(nullptr, &g.job, 1);
  Hro7_Ja_GwaGeZe__Cyc_BrzZe(nullptr, &g.job);
  Hro7_Ja_GwaGeZe__Cyc_Brx(nullptr, &g.job, 0);
  Hro7_Ja_GwaGeZe__Cyc_GoRz(nullptr, &g.job);
  EXPECT_EQ(f.output, g.output);
  EXPECT_LT(f.output[8 * 16 + 8], 127);  // the centre is inside
  EXPECT_GT(f.output[0], 127);
  Hro7_Ja_GwaGeZe__BrzZo();
}
