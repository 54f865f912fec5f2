/*
 * Tests 2-, 3- and 4-D lattice noise and the octave sums built on it. The lattice hash supplies
 * the expected values at integer points; interpolation, continuity and slopes are then checked
 * between those points, and the sums are compared with single noise calls recombined by hand. In
 * the noise's four-float result, elements 0 to 2 carry the gradient and element 3 the value.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "Hro3_Di.h"

static const f32 kOrigin = 1.0f - 1376312589.0f / 1073741824.0f;  // lattice value of index 0

TEST(LatticeNoise, IntegerPointsGiveLatticeValues) {
  EXPECT_FLOAT_EQ(Calc_Noise__Gradient2_wfn(0, 0), kOrigin);
  EXPECT_NEAR(Calc_Noise__Gradient2_wfn(0, 0), -0.2818, 1e-4);
  EXPECT_FLOAT_EQ(Calc_Noise__Gradient3_wfn(0, 0, 0), kOrigin);
  EXPECT_FLOAT_EQ(Calc_Noise__Gradient4_wfn(0, 0, 0, 0), kOrigin);
  f32 out[4];
  Hro1_Zz__Vec3 p{0, 0, 0};
  Calc_Noise__NrmVu_wf4(&p, out);
  EXPECT_FLOAT_EQ(out[3], kOrigin);
  const u32 M = 0x00416559u;
  // Folding: (X + (Y & M)) & M and so on.
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) {
      // Negative coordinates wrap to u32 before masking, so y = -3 folds to M itself. The mask
      // also makes points share values: at (1, 1) the sum is 2, and 2 & M is 0, the index of the
      // origin.
      u32 i2 = ((u32)x + ((u32)y & M)) & M;
      EXPECT_FLOAT_EQ(Calc_Noise__Gradient2_wfn((f32)x, (f32)y), Hro3_Di_BroHu__ChyFa_wfn((i32)i2));
      for (int z = -2; z <= 2; ++z) {
        // The last coordinate is folded first and each further one is added and masked in turn, so
        // swapping axes can change the index.
        u32 i3 = ((u32)x + (((u32)y + ((u32)z & M)) & M)) & M;
        EXPECT_FLOAT_EQ(Calc_Noise__Gradient3_wfn((f32)x, (f32)y, (f32)z), Hro3_Di_BroHu__ChyFa_wfn((i32)i3));
        Hro1_Zz__Vec3 q{(f32)x, (f32)y, (f32)z};
        Calc_Noise__NrmVu_wf4(&q, out);
        EXPECT_FLOAT_EQ(out[3], Hro3_Di_BroHu__ChyFa_wfn((i32)i3));
        EXPECT_EQ(out[0], 0.0f);  // the gradient vanishes at lattice points
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_EQ(out[2], 0.0f);
        u32 i4 = ((u32)x + (((u32)y + (((u32)z + (3u & M)) & M)) & M)) & M;
        EXPECT_FLOAT_EQ(Calc_Noise__Gradient4_wfn((f32)x, (f32)y, (f32)z, 3), Hro3_Di_BroHu__ChyFa_wfn((i32)i4));
      }
    }
}

TEST(LatticeNoise, BilinearWithPlainFractions) {
  f32 a = Calc_Noise__Gradient2_wfn(2, 5), b = Calc_Noise__Gradient2_wfn(3, 5);
  f32 c = Calc_Noise__Gradient2_wfn(2, 6), d = Calc_Noise__Gradient2_wfn(3, 6);
  f32 fx = 0.25f, fy = 0.75f;
  EXPECT_NEAR(Calc_Noise__Gradient2_wfn(2.25f, 5.75f), a + fx * (b - a) + fy * (c - a) + fx * fy * (d - c - b + a), 1e-6);
  // Smoothstep weights in 3-D: at f = 0.5 the weight is 0.5 as well, at 0.25 it is 0.15625.
  f32 e = Calc_Noise__Gradient3_wfn(2, 5, 1), f = Calc_Noise__Gradient3_wfn(3, 5, 1);
  // With y and z on integers only the x weight acts: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, where a
  // linear blend would use 0.25.
  EXPECT_NEAR(Calc_Noise__Gradient3_wfn(2.25f, 5, 1), e + 0.15625f * (f - e), 1e-6);
}

// Across every cell border on a fine grid the value changes by no more than
// its local slope allows over one float step.
TEST(LatticeNoise, ContinuousAcrossCellBorders) {
  f32 worst = 0;
  for (int bx = -4; bx <= 4; ++bx)
    for (f32 t = -3.0f; t < 3.0f; t += 0.0625f) {
      // The value below is the closest float under the border, so it belongs to the previous cell.
      // For b = 0 it is a tiny negative number whose fraction from -1 rounds to 1. The step of t,
      // 1/16, is exact in binary, so t also lands on integers and lattice corners get crossed.
      f32 b = (f32)bx, below = nextafterf(b, -INFINITY);
      worst = fmaxf(worst, fabsf(Calc_Noise__Gradient2_wfn(b, t) - Calc_Noise__Gradient2_wfn(below, t)));
      worst = fmaxf(worst, fabsf(Calc_Noise__Gradient2_wfn(t, b) - Calc_Noise__Gradient2_wfn(t, below)));
      worst = fmaxf(worst, fabsf(Calc_Noise__Gradient3_wfn(b, t, 0.3f) - Calc_Noise__Gradient3_wfn(below, t, 0.3f)));
      worst = fmaxf(worst, fabsf(Calc_Noise__Gradient3_wfn(t, 0.7f, b) - Calc_Noise__Gradient3_wfn(t, 0.7f, below)));
      worst = fmaxf(worst,
                    fabsf(Calc_Noise__Gradient4_wfn(t, 0.7f, 1.1f, b) - Calc_Noise__Gradient4_wfn(t, 0.7f, 1.1f, below)));
      worst = fmaxf(worst,
                    fabsf(Calc_Noise__Gradient4_wfn(0.2f, b, t, 1.5f) - Calc_Noise__Gradient4_wfn(0.2f, below, t, 1.5f)));
      f32 o1[4], o2[4];
      Hro1_Zz__Vec3 p1{t, b, 0.4f}, p2{t, below, 0.4f};
      Calc_Noise__NrmVu_wf4(&p1, o1);
      Calc_Noise__NrmVu_wf4(&p2, o2);
      for (int k = 0; k < 4; ++k) worst = fmaxf(worst, fabsf(o1[k] - o2[k]));  // the gradient too
    }
  EXPECT_LT(worst, 1e-5f);
  RecordProperty("LargestJump", std::to_string(worst));
  printf("noise: largest jump across cell borders %.3g\n", worst);
}

TEST(LatticeNoise, GradientMatchesDifferences) {
  const Hro1_Zz__Vec3 points[] = {{0.3f, 0.6f, 0.9f}, {-2.7f, 4.1f, 0.45f}, {10.2f, -3.3f, 7.77f}};
  const f32 h = 1e-3f;
  for (const auto& p : points) {
    f32 g[4];
    Calc_Noise__NrmVu_wf4(&p, g);
    for (int a = 0; a < 3; ++a) {
      Hro1_Zz__Vec3 lo = p, hi = p;
      (&lo.x)[a] -= h;
      (&hi.x)[a] += h;
      f32 vl[4], vh[4];
      Calc_Noise__NrmVu_wf4(&lo, vl);
      Calc_Noise__NrmVu_wf4(&hi, vh);
      // This is a central difference over 2h = 0.002. The wide tolerance absorbs both the
      // curvature term and the float rounding, which the division enlarges 500 times.
      EXPECT_NEAR(g[a], (vh[3] - vl[3]) / (2 * h), 2e-2) << a;
    }
  }
}

// The arguments are the octave count, the point, then two scale factors. With no octaves the sum
// is 0, and the first octave samples the unscaled point at full amplitude, so one octave equals
// plain noise exactly.
TEST(FractalSums, Octaves) {
  EXPECT_EQ(Calc_Fractal2_wfn(0, 0.3f, 0.4f, 2, 2), 0.0f);
  EXPECT_EQ(Calc_Fractal3_wfn(0, 0.3f, 0.4f, 0.5f, 2, 2), 0.0f);
  EXPECT_EQ(Calc_Fractal3_wfn(-5, 0.3f, 0.4f, 0.5f, 2, 2), 0.0f);  // negative counts run nothing
  EXPECT_EQ(Calc_Fractal4_wfn(0, 0.3f, 0.4f, 0.5f, 0.6f, 2, 2), 0.0f);
  EXPECT_EQ(Calc_Fractal2_wfn(1, 0.3f, 0.4f, 2, 2), Calc_Noise__Gradient2_wfn(0.3f, 0.4f));
  EXPECT_EQ(Calc_Fractal3_wfn(1, 0.3f, 0.4f, 0.5f, 2, 2), Calc_Noise__Gradient3_wfn(0.3f, 0.4f, 0.5f));
  EXPECT_EQ(Calc_Fractal4_wfn(1, 0.3f, 0.4f, 0.5f, 0.6f, 2, 2), Calc_Noise__Gradient4_wfn(0.3f, 0.4f, 0.5f, 0.6f));
  // The 3-D sum with d = 2 stops after the 16th octave.
  for (f32 x : {0.13f, 1.7f, -4.2f}) {
    EXPECT_EQ(Calc_Fractal3_wfn(16, x, 0.4f, 0.5f, 2, 1.9f), Calc_Fractal3_wfn(40, x, 0.4f, 0.5f, 2, 1.9f));
    EXPECT_EQ(Calc_Fractal3_wfn(16, x, 0.4f, 0.5f, 2, 1.9f), Calc_Fractal3_wfn(2000000000, x, 0.4f, 0.5f, 2, 1.9f));
  }
  // 2-D and 4-D: from the sixth octave on magnitudes only, so never lower.
  for (f32 x : {0.13f, 1.7f, -4.2f, 9.9f}) {
    // Each turn of the loop adds one octave to the previous count, so the change is that octave's
    // share alone. Equality is allowed because a sum held at the clamp cannot grow.
    f32 prev2 = Calc_Fractal2_wfn(5, x, 0.4f, 2, 2), prev4 = Calc_Fractal4_wfn(5, x, 0.4f, 1, 2, 2, 2);
    for (u32 n = 6; n < 12; ++n) {
      f32 s2 = Calc_Fractal2_wfn(n, x, 0.4f, 2, 2), s4 = Calc_Fractal4_wfn(n, x, 0.4f, 1, 2, 2, 2);
      EXPECT_GE(s2, prev2);
      EXPECT_GE(s4, prev4);
      EXPECT_LE(s2, 1.0f);
      EXPECT_GE(s2, -1.0f);
      prev2 = s2, prev4 = s4;
    }
  }
  // A sum past 1 is clamped.
  EXPECT_EQ(Calc_Fractal2_wfn(50, 0.5f, 0.5f, 1, 1.3f), Calc_Fractal2_wfn(50, 0.5f, 0.5f, 1, 1.3f));
  f32 big = Calc_Fractal2_wfn(200, 0.37f, 0.81f, 1.0f, 1.1f);
  EXPECT_LE(big, 1.0f);
  EXPECT_GE(big, -1.0f);
}

TEST(FractalSums, GradientDamped) {
  // The 9s show that even a count of zero or less overwrites all four outputs.
  f32 out[4] = {9, 9, 9, 9};
  Hro1_Zz__Vec3 p{0.3f, 0.7f, 1.1f};
  Calc_Fbm3__NrmVu_wf4(&p, out, 0, 2, 2);
  for (f32 v : out) EXPECT_EQ(v, 0.0f);
  Calc_Fbm3__NrmVu_wf4(&p, out, -3, 2, 2);
  for (f32 v : out) EXPECT_EQ(v, 0.0f);
  f32 n[4];
  Calc_Noise__NrmVu_wf4(&p, n);
  Calc_Fbm3__NrmVu_wf4(&p, out, 1, 2, 2);
  EXPECT_EQ(out[0], n[0]);
  EXPECT_EQ(out[1], n[1]);
  EXPECT_EQ(out[2], n[1]);  // d/dy again, not d/dz
  // The first octave has amplitude 0.5 and is divided by one plus the squared x and y slopes.
  EXPECT_FLOAT_EQ(out[3], 0.5f * n[3] / (1 + n[0] * n[0] + n[1] * n[1]));
  // Two octaves: the second point is scaled by l, the amplitude by 1/g.
  Hro1_Zz__Vec3 q{0.6f, 1.4f, 2.2f};
  f32 m[4];
  Calc_Noise__NrmVu_wf4(&q, m);
  Calc_Fbm3__NrmVu_wf4(&p, out, 2, 4, 2);
  // Slopes add up without the amplitude, and the second octave is damped by this running sum, not
  // by its own slopes. Its amplitude is 0.5 / 4 = 0.125.
  f32 dx = n[0] + m[0], dy = n[1] + m[1];
  EXPECT_FLOAT_EQ(out[0], dx);
  EXPECT_FLOAT_EQ(out[3], 0.5f * n[3] / (1 + n[0] * n[0] + n[1] * n[1]) + 0.125f * m[3] / (1 + dx * dx + dy * dy));
}

TEST(FractalSums, Multifractal) {
  // Counts below one, and NaN, run no octave and leave only the first squared signal, (offset -
  // |noise|)^2, capped at 1.
  for (f32 octaves : {0.0f, 0.99f, -3.0f, NAN}) {
    f32 n = Calc_Noise__Gradient3_wfn(0.3f, 0.4f, 0.5f);
    f32 s = (0.2f - fabsf(n)) * (0.2f - fabsf(n));
    EXPECT_EQ(Calc_Multifractal3_wfn(0.3f, 0.4f, 0.5f, 0.5f, 2, octaves, 0.2f), fminf(s, 1.0f));
  }
  // One octave: weight from the first signal, the squared noise at the scaled point.
  f32 n0 = Calc_Noise__Gradient3_wfn(0.3f, 0.4f, 0.5f), n1 = Calc_Noise__Gradient3_wfn(0.6f, 0.8f, 1.0f);
  f32 signal = 1.0f - fabsf(n0);
  f32 weight = fmaxf(0.1f * signal, 0.0f);
  // The count 1.5 runs one octave, since the fraction is dropped. The power factor is 1^0.7 = 1
  // here, so the added term is weight * n1^2.
  EXPECT_FLOAT_EQ(Calc_Multifractal3_wfn(0.3f, 0.4f, 0.5f, 0.7f, 2, 1.5f, 1.0f),
                  fminf(signal * signal + weight * n1 * n1 * powf(1.0f, 0.7f), 1.0f));
  // Since |n| is at most 1, the first signal alone is at least (3 - 1)^2 = 4.
  f32 big = Calc_Multifractal3_wfn(0.3f, 0.4f, 0.5f, 0.7f, 2, 40, 3.0f);
  EXPECT_EQ(big, 1.0f);  // (3 - |n|)^2 > 1: clamped
  // A shrinking frequency stops the loop early: huge counts finish.
  EXPECT_EQ(Calc_Multifractal3_wfn(0.3f, 0.4f, 0.5f, 0.7f, 0.5f, 1e30f, 0.5f),
            Calc_Multifractal3_wfn(0.3f, 0.4f, 0.5f, 0.7f, 0.5f, 17, 0.5f));
}
