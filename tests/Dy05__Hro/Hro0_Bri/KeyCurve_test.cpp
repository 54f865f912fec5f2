#include <gtest/gtest.h>

#include <string.h>

#include "Hro0_Bri.h"
#include "RecordStore.h"

TEST(ProgressRatio, ClampsAndFlips) {
  struct Case {
    u32 A, B, C, Flag;
    f32 Want;
  };
  const Case cases[] = {{5, 10, 4, 0, 0.0f},  {30, 10, 10, 0, 1.0f}, {15, 10, 10, 1, 0.5f},
                        {12, 10, 8, 0, 0.25f}, {12, 10, 0, 0, 0.0f},  {12, 10, 0, 1, 1.0f}};
  for (const Case& c : cases)
    EXPECT_EQ(Hro0_Bri__TxYe__HaGi__Vo_wfa(c.A, c.B, c.C, c.Flag), c.Want) << c.A << " " << c.B << " " << c.C;
}

static Hro0_Bri__KeyCurve Curve() {
  // Times 0.2, 0.4, 0.6, 0.8; levels 0.1, 0.9, 0.3, 0.7 (of 255).
  return Hro0_Bri__KeyCurve{{51, 25, 102, 230, 153, 77, 204, 179}, 1000, 100};
}

TEST(KeyCurve, ZeroAtStartEndsHeldAndContinuousAtInnerKeys) {
  Hro0_Bri__KeyCurve c = Curve();
  EXPECT_EQ(Hro0_Bri__TxYe__VuKwi_wf(&c, 1000, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Hro0_Bri__TxYe__VuKwi_wf(&c, 1010, 0), 25 / 255.0f);   // before T0: L0
  EXPECT_FLOAT_EQ(Hro0_Bri__TxYe__VuKwi_wf(&c, 1090, 0), 179 / 255.0f);  // past T3: L3
  EXPECT_FLOAT_EQ(Hro0_Bri__TxYe__VuKwi_wf(&c, 5000, 0), 179 / 255.0f);  // clamped to 1
  // Segment 1 is Catmull-Rom over (L0, L1, L2, L3): at its middle
  // (-L0 + 9 L1 + 9 L2 - L3) / 16.
  f32 mid = (-25 + 9 * 230 + 9 * 77 - 179) / 16.0f / 255.0f;
  EXPECT_NEAR(Hro0_Bri__TxYe__VuKwi_wf(&c, 1050, 0), mid, 1e-6f);
  // Zero duration: the position comes from x.
  Hro0_Bri__KeyCurve z = c;
  z.Duration = 0;
  EXPECT_NEAR(Hro0_Bri__TxYe__VuKwi_wf(&z, 1, 0.5f), mid, 1e-6f);
  // Continuity across T1 and T2 along a fine walk of x.
  for (f32 key : {102 / 255.0f, 153 / 255.0f}) {
    f32 below = Hro0_Bri__TxYe__VuKwi_wf(&z, 1, key - 1e-5f), above = Hro0_Bri__TxYe__VuKwi_wf(&z, 1, key + 1e-5f);
    EXPECT_NEAR(below, above, 1e-3f) << key;
  }
}

TEST(Swizzle, ScatterAndGather) {
  auto lane = [](u32 k, u32 index, u32 neg) { return (neg << (20 + 3 * k)) | (index << (21 + 3 * k)); };
  Hro1_Zz__Vec4 out;
  Hro0_Bri__TxYe__F4_ChyNuF(&out, 0x3FFFF | lane(0, 2, 1), 3.0f);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_EQ(out.z, -3.0f);
  EXPECT_EQ(out.w, 0.0f);
  // Later lane with the same index overwrites.
  Hro0_Bri__TxYe__F4_ChyNuF(&out, (1u << 18) | lane(0, 1, 0) | lane(1, 1, 1), 2.0f);
  EXPECT_EQ(out.y, -2.0f);

  const u32 values[4] = {0x3F800000u, 0x7FC00001u, 0x80000000u, 0xDEADBEEFu};
  u32 word = (3u << 18) | lane(0, 3, 0) | lane(1, 2, 0) | lane(2, 1, 0) | lane(3, 0, 0);
  Hro0_Bri__TxYe__F4_MyNuF4(&out, values, word);
  u32 got[4];
  memcpy(got, &out, sizeof got);
  EXPECT_EQ(got[0], values[3]);
  EXPECT_EQ(got[1], values[2]);
  EXPECT_EQ(got[2], values[1]);
  EXPECT_EQ(got[3], values[0]);
  // Negation flips only the sign bit, even of a NaN; unused lanes are zero.
  Hro0_Bri__TxYe__F4_MyNuF4(&out, values, (1u << 18) | lane(0, 1, 1) | lane(1, 2, 1));
  memcpy(got, &out, sizeof got);
  EXPECT_EQ(got[0], 0xFFC00001u);
  EXPECT_EQ(got[1], 0x00000000u);
  EXPECT_EQ(got[2], 0u);
  EXPECT_EQ(got[3], 0u);
}

// An immediate reference (kind 3) gives its value word alone, whatever the
// swizzle word asks.
TEST(TypedSwizzle, AnImmediateGivesItsValueWordAndCountOne) {
  u8 record[HRO0_BRI_SWIZZLE_RECORD_BYTES] = {};
  const ToVy immediate{0x3F000000u, 0, {0, 3 | 5u << 8}};
  memcpy(record + HRO0_BRI_SWIZZLE_REFERENCE_AT, &immediate, sizeof immediate);
  const u32 reverse = 3u << 18 | 3u << 21 | 2u << 24 | 1u << 27;
  memcpy(record + HRO0_BRI_SWIZZLE_WORD_AT, &reverse, 4);
  Hro1_Zz__Vec4 out{};
  u32 count = 0;
  Hro0_Bri__TxYe__SuKy_MyNuF4(nullptr, record, &out, &count);
  u32 got[4];
  memcpy(got, &out, sizeof got);
  EXPECT_EQ(got[0], 0x3F000000u);
  EXPECT_EQ(got[1] | got[2] | got[3], 0u);
  EXPECT_EQ(count, 1u);
}
