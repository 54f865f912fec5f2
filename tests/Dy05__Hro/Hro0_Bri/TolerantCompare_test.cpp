/*
 * Checks comparison functions in pairs: one returns an order, the other 1 for equal and 0
 * otherwise, and both must agree on each table row. Integer orders are plain differences, while
 * floating-point ones are -1, 0 or 1 with a tolerance.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "Hro0_Bri.h"

TEST(TolerantCompare, BytesAndWords) {
  // Bytes are cut to 8 bits and read as signed, -128 - 127 = -255; words are cut to 16 bits and
  // read as unsigned, 0x8000 - 1 = 32767.
  EXPECT_EQ(Zz2_KrzVx__bf_wi(0x80, 0x7F), -255);
  EXPECT_EQ(Zz2_KrzVx__bf_wi(0x7F, 0x80), 255);
  EXPECT_EQ(Zz2_KrzVx__bf_wi(0x1FF, 0x01), -2);  // -1 - 1
  EXPECT_EQ(Zz2_KrzVx__sf_wi(0x18000, 1), 32767);
  EXPECT_EQ(Zz2_KrzVx__sf_wi(0, 0xFFFF), -65535);
  EXPECT_EQ(Zz2_KrzHe__bf_y(0x101, 0x201), 1);
  EXPECT_EQ(Zz2_KrzHe__bf_y(0x101, 0x102), 0);
  EXPECT_EQ(Zz2_KrzHe__sf_y(0x10000, 0), 1);
  EXPECT_EQ(Zz2_KrzHe__sf_y(0x10001, 0), 0);
}

TEST(TolerantCompare, Floats) {
  struct Case {
    f32 a, b;
    i32 order;
  };
  const Case cases[] = {
      {1.0f, 1.0000002f, 0},       // below the absolute bound
      {1.0f, 1.0000024f, -1},      // above both bounds near 1
      {1000000.0f, 1000000.125f, 0},  // inside the relative bound (0.238)
      {1000000.25f, 1000000.0f, 1},
      {1000000.0f, 1000000.25f, -1},
      {1e-7f, -1e-7f, 0},          // tiny values of opposite sign
      {-5.0f, 5.0f, -1},
      {5.0f, -5.0f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Zz2_KrzVx__wf_wi(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Zz2_KrzHe__wf_y(c.a, c.b), c.order == 0 ? 1 : 0) << c.a << " vs " << c.b;
  }
  // NaN gives -1 on either side, so swapping the arguments does not flip the sign.
  EXPECT_EQ(Zz2_KrzVx__wf_wi(NAN, 1.0f), -1);
  EXPECT_EQ(Zz2_KrzVx__wf_wi(1.0f, NAN), -1);
  EXPECT_EQ(Zz2_KrzVx__wf_wi(NAN, NAN), -1);
  EXPECT_EQ(Zz2_KrzHe__wf_y(NAN, NAN), 0);
}

TEST(TolerantCompare, Doubles) {
  struct Case {
    f64 a, b;
    i32 order;
  };
  // Doubles near 1e10 are 1.9e-6 apart: adding 4e-6 stores two steps, 3.8e-6, and 6e-6 three,
  // 5.7e-6.
  const Case cases[] = {
      {0.0, -1e-15, 0},
      {1.0, 1.0 + 1e-15, 0},
      {1.0 + 1e-14, 1.0, 1},
      {1.0, 1.0 + 1e-14, -1},
      {1e10, 1e10 + 4e-6, 0},   // relative bound 4.4e-6
      {1e10 + 6e-6, 1e10, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Zz2_KrzVx__df_wi(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Zz2_KrzHe__df_yes(c.a, c.b), c.order == 0 ? 1 : 0);
  }
  EXPECT_EQ(Zz2_KrzVx__df_wi(NAN, 0.0), -1);
  EXPECT_EQ(Zz2_KrzHe__df_yes(0.0, NAN), 0);
}
