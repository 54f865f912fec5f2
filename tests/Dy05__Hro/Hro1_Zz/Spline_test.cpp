/*
 * Checks the cubic blend matrices from lookup or construction through to evaluation. Fixed table
 * entries are evaluated against known results, while tension/continuity/bias matrices are built
 * from packed words and then passed to the evaluators. A last case compares a moving body's view
 * matrix with the one built from its bare transform. The random inputs use fixed seeds, so a
 * failure repeats.
 */
#include <gtest/gtest.h>

#include <random>

#include "Hro1_Zz.h"
#include "Hro2_Wy.h"

TEST(SplineBasis, TableIsWritableDataAtFixedStrides) {
  EXPECT_EQ(sizeof(Hro1_Zz__SplineBasis), 320u);
  for (u32 i = 0; i < 5; ++i)
    EXPECT_EQ((const char*)Calc_My__GwxZyVe_v(i) - (const char*)Hro1_Zz__SplineBasis, (long)(i * 64));
  EXPECT_EQ(Calc_My__GwxZyVe_v(5), nullptr);
  EXPECT_EQ(Calc_My__GwxZyVe_v(0xFFFFFFFFu), nullptr);
}

TEST(SplineBasis, KnownValues) {
  struct Case {
    u32 Basis;
    f32 P[4];
    f32 U;
    f32 Want;
  };
  // Each wanted value pins which points a basis uses. Basis 2 takes P0 and P3 as end points and P1
  // and P2 as tangents: (1 + 5) / 2 + (2 - 3) / 8 = 2.875. Basis 4 blends only P1 and P2: 2 + 0.25
  // * (4 - 2) = 2.5.
  const Case cases[] = {
      {3, {0, 1, 2, 3}, 0.0f, 0.0f},    {3, {0, 1, 2, 3}, 0.5f, 1.5f},        {3, {0, 1, 2, 3}, 1.0f, 3.0f},
      {0, {1, 2, 4, 8}, 0.0f, 2.0f},    {0, {1, 2, 4, 8}, 0.5f, 2.8125f},     {0, {1, 2, 4, 8}, 1.0f, 4.0f},
      {1, {6, 12, 30, 9}, 0.0f, 14.0f},  // (P0 + 4 P1 + P2) / 6
      {2, {1, 2, 3, 5}, 0.5f, 2.875f},  {4, {7, 2, 4, 9}, 0.25f, 2.5f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Hro1_Zz__Do14__HroBry_wf(Calc_My__GwxZyVe_v(c.Basis), c.U, c.P[0], c.P[1], c.P[2], c.P[3]), c.Want)
        << "basis " << c.Basis << " u " << c.U;
}

// The byte is read as signed and mapped so that both ends are exact: -128 gives -127.5 / 127.5 =
// -1 and 127 gives 1. No byte gives exactly 0.
static f32 Param(u32 word, int byte) { return ((f32)(i8)(word >> (8 * byte)) + 0.5f) / 127.5f; }

// Endpoints and end tangents against the tension/continuity/bias definitions.
TEST(TcbBasis, GlobalAndLocalMeetTheirTangents) {
  std::mt19937 rng(37);
  std::uniform_real_distribution<f32> pd(-10, 10);
  for (int n = 0; n < 2000; ++n) {
    u32 w[4] = {(u32)rng(), (u32)rng(), (u32)rng(), (u32)rng()};
    f32 p[4] = {pd(rng), pd(rng), pd(rng), pd(rng)};
    Hro1_Zz__Matrix4 global, local;
    Calc_Gen__GwxZyVe__Tcb_Global(&global, w[0]);
    Calc_Gen__GwxZyVe__Tcb_Local(&local, w[0], w[0], w[0], w[0]);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) ASSERT_EQ(global.m[i][j], local.m[i][j]);
    f32 t = Param(w[0], 0), c = Param(w[0], 1), b = Param(w[0], 2), d = 0.5f - t;
    // h and g weight the chords before and after P1, e and k those before and after P2.
    f32 h = (1 + c) * (1 + b) * d, g = (1 - c) * (1 - b) * d, e = (1 - c) * (1 + b) * d, k = (1 + c) * (1 - b) * d;
    auto at = [&](f32 u) { return Hro1_Zz__Do14__HroBry__Tcb_wf(&global, u, p[0], p[1], p[2], p[3]); };
    EXPECT_FLOAT_EQ(at(0), p[1]);
    EXPECT_NEAR(at(1), p[2], 1e-4f);
    // Derivative from the coefficient rows: P'(0) = a1, P'(1) = 3a3 + 2a2 + a1.
    f32 a[3];
    for (int r = 0; r < 3; ++r)
      a[r] = global.m[r][0] * p[0] + global.m[r][1] * p[1] + global.m[r][2] * p[2] + global.m[r][3] * p[3];
    EXPECT_NEAR(a[2], h * (p[1] - p[0]) + g * (p[2] - p[1]), 1e-3f);
    EXPECT_NEAR(3 * a[0] + 2 * a[1] + a[2], e * (p[2] - p[1]) + k * (p[3] - p[2]), 1e-3f);
    EXPECT_EQ(Hro1_Zz__Do14__HroBry__Tcb_Centripedal_wf(&global, 0.3f, p[0], p[1], p[2], p[3]), at(0.3f));

    // Local: column j follows word j alone.
    Hro1_Zz__Matrix4 mixed, single;
    Calc_Gen__GwxZyVe__Tcb_Local(&mixed, w[0], w[1], w[2], w[3]);
    for (int j = 0; j < 4; ++j) {
      Calc_Gen__GwxZyVe__Tcb_Global(&single, w[j]);
      for (int i = 0; i < 4; ++i) ASSERT_EQ(mixed.m[i][j], single.m[i][j]) << i << "," << j;
    }
  }
}

TEST(TcbBasis, ZeroWordIsNotExactlyZeroParameters) {
  Hro1_Zz__Matrix4 m;
  Calc_Gen__GwxZyVe__Tcb_Global(&m, 0);
  f32 p = 0.5f / 127.5f, d = 0.5f - p;
  EXPECT_FLOAT_EQ(m.m[0][0], -(1 + p) * (1 + p) * d);
  EXPECT_FLOAT_EQ(m.m[2][2], (1 - p) * (1 - p) * d);
}

TEST(BodyView, EqualsTheUnscaledViewMatrixOfTheTransform) {
  Hro2_Wy__MovingBody body{};
  std::mt19937 rng(5);
  std::uniform_real_distribution<f32> d(-3, 3);
  for (auto& row : body.Transform.m)
    for (f32& v : row) v = d(rng);
  Hro1_Zz__Matrix4 b;
  for (auto& row : b.m)
    for (f32& v : row) v = d(rng);
  // The null entry covers the call without a second matrix. The comparison is bitwise, so even 0
  // against -0 would fail.
  const Hro1_Zz__Matrix4* bs[] = {nullptr, &b};
  for (const Hro1_Zz__Matrix4* bp : bs) {
    Hro1_Zz__Matrix4 want;
    Hro1_Zz__Do09__TaVe__ChyMi_wf44(&want, &body.Transform, bp, -1.0f);
    Hro1_Zz__Matrix4 got = Hro1_Zz__Do11__ChyNu__JoDz__WxMzBz(nullptr, &body, bp);
    EXPECT_EQ(memcmp(&got, &want, sizeof got), 0);
  }
}
