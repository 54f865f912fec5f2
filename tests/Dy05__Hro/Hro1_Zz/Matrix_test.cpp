/*
 * Checks the matrix, quaternion, orientation and projection functions against hand-built
 * references, known numbers and round trips. Vectors are rows multiplied from the left, so rows 0
 * to 2 hold the images of the X, Y and Z axes and row 3 the translation. The helpers Then and
 * Point call the functions under test, so a fault in the product or the point transform also fails
 * tests that build on them. Outputs are often prefilled with an odd value such as 7 or -7, which
 * reveals elements that were left unwritten or wrongly overwritten.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <random>

#include "Hro1_Zz.h"

typedef Hro1_Zz__Matrix4 M4;
typedef Hro1_Zz__Vec3 V3;

static const f32 kTwoPi = 6.2831855f;

static M4 Identity() {
  M4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

// Elementary rotations from their row-vector definitions (angle in turns).
static M4 Rx(f32 t) {
  // A quarter turn has s = 1 and c = 0, so row 1 becomes (0, 0, 1): Y turns to +Z, and Z to -Y.
  f32 s = sinf(t * kTwoPi), c = cosf(t * kTwoPi);
  M4 m = Identity();
  m.m[1][1] = c, m.m[1][2] = s, m.m[2][1] = -s, m.m[2][2] = c;
  return m;
}
static M4 Ry(f32 t) {
  f32 s = sinf(t * kTwoPi), c = cosf(t * kTwoPi);
  M4 m = Identity();
  // The signs are mirrored compared with Rx and Rz: a quarter turn takes Z to +X and X to -Z.
  m.m[0][0] = c, m.m[0][2] = -s, m.m[2][0] = s, m.m[2][2] = c;
  return m;
}
static M4 Rz(f32 t) {
  f32 s = sinf(t * kTwoPi), c = cosf(t * kTwoPi);
  M4 m = Identity();
  m.m[0][0] = c, m.m[0][1] = s, m.m[1][0] = -s, m.m[1][1] = c;
  return m;
}

// A B with A applied first, through the system's product (out = b a).
static M4 Then(const M4& first, const M4& second) {
  M4 out;
  Hro1_Zz__Do09__TaVe__ChyZu_wf44(&out, &second, &first);
  return out;
}

// A tolerance of 0 demands equal values, which the in-place and copy checks use.
static void ExpectNear(const M4& a, const M4& b, f32 tol = 1e-6f) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "element " << i << "," << j;
}

static V3 Point(const M4& m, V3 p) {
  V3 out;
  Hro1_Zz__Do09__TaVe__GeGoChy_wf3(&out, &m, &p);
  return out;
}

static void ExpectNear(V3 a, V3 b, f32 tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Matrix, ProductAppliesSecondArgumentFirst) {
  M4 a = Rx(0.1f), b = Ry(0.3f);
  // Both matrices get a translation and turn about different axes, so multiplying in the wrong
  // order changes the result.
  a.m[3][0] = 1, a.m[3][1] = 2, a.m[3][2] = 3;
  b.m[3][0] = -4, b.m[3][2] = 0.5f;
  M4 ba;
  Hro1_Zz__Do09__TaVe__ChyZu_wf44(&ba, &a, &b);
  V3 p{0.3f, -1.2f, 2.5f};
  ExpectNear(Point(ba, p), Point(a, Point(b, p)));
  // In place on either argument.
  M4 c = a;
  // Output and input share storage, so the product must read an input element before overwriting
  // it; an exact match with the separate output proves it.
  Hro1_Zz__Do09__TaVe__ChyZu_wf44(&c, &c, &b);
  ExpectNear(c, ba, 0);
  c = b;
  Hro1_Zz__Do09__TaVe__ChyZu_wf44(&c, &a, &c);
  ExpectNear(c, ba, 0);
}

TEST(Matrix, CopiesTransposesAndThreeByThree) {
  M4 m;
  // Sixteen different values, 1 to 16, make any swapped or misplaced element visible.
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = (f32)i + 1;
  M4 out, t;
  Hro1_Zz__Do09__TaVe__ChyTaVe(&out, &m);
  ExpectNear(out, m, 0);
  Hro1_Zz__Do09__TaVe__ChyZx(&t, &m);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(t.m[i][j], m.m[j][i]);
  M4 part;
  for (auto& r : part.m)
    for (f32& v : r) v = -7;
  // The GoGru forms write only the upper 3x3 block; the -7 must survive in the fourth row and
  // column.
  Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(&part, &m);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(part.m[i][j], i < 3 && j < 3 ? m.m[i][j] : -7.0f);
  M4 a = Rx(0.2f), b = Rz(0.15f), full, three;
  for (auto& r : three.m)
    for (f32& v : r) v = -7;
  Hro1_Zz__Do09__TaVe__ChyZu_wf44(&full, &a, &b);
  Hro1_Zz__Do09__TaVe__GoGru__ChyZu_wf44(&three, &a, &b);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (i < 3 && j < 3)
        EXPECT_NEAR(three.m[i][j], full.m[i][j], 1e-6);
      else
        EXPECT_EQ(three.m[i][j], -7.0f);
    }
}

TEST(Matrix, EulerBuilder) {
  M4 m;
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&m, {0, 0}, 0);
  ExpectNear(m, Identity(), 0);
  // The angles are in turns: 0.25 gives sine 1 and cosine 0, so row 1 is (0, 0, 1) and row 2 is
  // (0, -1, 0).
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&m, {0.25f, 0}, 0);
  EXPECT_NEAR(m.m[1][0], 0, 1e-6);
  EXPECT_NEAR(m.m[1][1], 0, 1e-6);
  EXPECT_NEAR(m.m[1][2], 1, 1e-6);
  EXPECT_NEAR(m.m[2][0], 0, 1e-6);
  EXPECT_NEAR(m.m[2][1], -1, 1e-6);
  EXPECT_NEAR(m.m[2][2], 0, 1e-6);
  // Rz(z) Rx(x) Ry(y): z first, then x, then y; plus the transposed form.
  const f32 angles[][3] = {{0.1f, 0.2f, 0.3f}, {-0.37f, 0.05f, 0.61f}, {0.5f, -0.25f, 0.125f}};
  for (const auto& a : angles) {
    M4 expect = Then(Then(Rz(a[2]), Rx(a[0])), Ry(a[1]));
    M4 inv;
    for (auto& r : inv.m)
      for (f32& v : r) v = 9;  // every element is written
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&m, {a[0], a[1]}, a[2]);
    ExpectNear(m, expect, 2e-6f);
    // For a rotation the transpose is also the inverse. The exact comparison below requires both
    // builders to round each element alike.
    Hro1_Zz__Do09__TaVe__ChyGo__Zx_EULER(&inv, {a[0], a[1]}, a[2]);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(inv.m[i][j], m.m[j][i]);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(inv.m[3][j], 0.0f);
      EXPECT_EQ(inv.m[j][3], 0.0f);
    }
    EXPECT_EQ(inv.m[3][3], 1.0f);
  }
}

TEST(Matrix, CubeFaces) {
  // Row 2 of each face is its viewing axis, in the order +x, -x, +y, -y, +z, -z.
  const f32 z[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (u32 f = 0; f < 6; ++f) {
    M4 m;
    for (auto& r : m.m)
      for (f32& v : r) v = 5;
    Hro1_Zz__Do09__TaVe__ChyGoVeRz(&m, f);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.m[2][j], z[f][j]) << "face " << f;
    // An orthonormal right-handed frame with zero translation.
    V3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]};
    // Row 0 cross row 1 must equal row 2. With elements of 0 and +-1 the arithmetic is exact, so
    // no tolerance is needed.
    EXPECT_EQ(x.y * y.z - x.z * y.y, m.m[2][0]);
    EXPECT_EQ(x.z * y.x - x.x * y.z, m.m[2][1]);
    EXPECT_EQ(x.x * y.y - x.y * y.x, m.m[2][2]);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(m.m[3][j], 0.0f);
      EXPECT_EQ(m.m[j][3], 0.0f);
    }
    EXPECT_EQ(m.m[3][3], 1.0f);
  }
  M4 m;
  for (auto& r : m.m)
    for (f32& v : r) v = 5;
  // Index 6 is past the last face and must leave the caller's matrix as it was.
  Hro1_Zz__Do09__TaVe__ChyGoVeRz(&m, 6);
  for (auto& r : m.m)
    for (f32 v : r) EXPECT_EQ(v, 5.0f);
}

static Hro1_Zz__Quat RandomUnit(std::mt19937& g) {
  // Four independent normal values divided by their length give directions spread evenly over all
  // rotations.
  std::normal_distribution<f32> n;
  f32 x = n(g), y = n(g), z = n(g), w = n(g);
  f32 l = sqrtf(x * x + y * y + z * z + w * w);
  return {x / l, y / l, z / l, w / l};
}

TEST(Quaternion, RotationFormAndMatrixAgree) {
  // This quaternion is deliberately not unit: its squared length is 1 + 4 + 9 + 16 = 30, and the
  // rotation form does not divide it out. For v = (1, 0, 0), x is 16 + 1 - 4 - 9 = 4, y is 2(1*2 +
  // 4*3) = 28 and z is 2(1*3 - 4*2) = -10, a vector of length 30.
  Hro1_Zz__Quat q{1, 2, 3, 4};
  V3 v{1, 0, 0}, r;
  Hro1_Zz__Do06__GoTu_QUATRN_Rot_F3(&r, &q, &v);
  EXPECT_EQ(r.x, 4.0f);
  EXPECT_EQ(r.y, 28.0f);
  EXPECT_EQ(r.z, -10.0f);
  std::mt19937 g(5);
  for (int i = 0; i < 100; ++i) {
    // Matrix and rotation form are compared on unit quaternions, where no such scaling arises.
    Hro1_Zz__Quat u = RandomUnit(g);
    M4 m;
    Hro1_Zz__Do09__TaVe__ChyGo__QUATRN(&m, &u);
    V3 p{0.5f, -2.0f, 1.25f}, a, b;
    Hro1_Zz__Do06__GoTu_QUATRN_Rot_F3(&a, &u, &p);
    Hro1_Zz__Do09__TaVe__GoChy_wf3(&b, &m, &p);
    ExpectNear(a, b, 1e-5f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[0][3], 0.0f);
    EXPECT_EQ(m.m[3][0], 0.0f);
  }
}

TEST(Quaternion, MatrixRoundTripGivesPlusOrMinusQ) {
  M4 id = Identity();
  Hro1_Zz__Quat q;
  Hro1_Zz__Do06__GoTu_QUATRN_Si_Mat(&q, &id);
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.y, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_EQ(q.w, 1.0f);
  std::mt19937 g(42);
  f32 worst = 0;
  for (int i = 0; i < 1000; ++i) {
    Hro1_Zz__Quat u = RandomUnit(g), back;
    if (i % 4 == 1) u = {u.x, u.y, u.z, 0.01f * u.w};  // near half turns: the trace branch is not taken
    // Shrinking w changed the length, so it is restored before the matrix is built.
    f32 l = sqrtf(u.x * u.x + u.y * u.y + u.z * u.z + u.w * u.w);
    u = {u.x / l, u.y / l, u.z / l, u.w / l};
    M4 m;
    Hro1_Zz__Do09__TaVe__ChyGo__QUATRN(&m, &u);
    Hro1_Zz__Do06__GoTu_QUATRN_Si_Mat(&back, &m);
    // q and -q describe the same rotation, so the sign of the dot product decides which of the two
    // to compare with.
    f32 s = back.x * u.x + back.y * u.y + back.z * u.z + back.w * u.w < 0 ? -1.0f : 1.0f;
    f32 d = fmaxf(fmaxf(fabsf(back.x - s * u.x), fabsf(back.y - s * u.y)),
                  fmaxf(fabsf(back.z - s * u.z), fabsf(back.w - s * u.w)));
    worst = fmaxf(worst, d);
  }
  EXPECT_LT(worst, 1e-5f);
  // Half turns about each axis take the three non-trace branches.
  const Hro1_Zz__Quat half[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // A half turn about x has the diagonal (1, -1, -1), with trace -1 and x as the largest entry;
  // the other two axes follow the same pattern.
  for (const auto& h : half) {
    M4 m;
    Hro1_Zz__Do09__TaVe__ChyGo__QUATRN(&m, &h);
    Hro1_Zz__Do06__GoTu_QUATRN_Si_Mat(&q, &m);
    EXPECT_EQ(q.x, h.x);
    EXPECT_EQ(q.y, h.y);
    EXPECT_EQ(q.z, h.z);
    EXPECT_EQ(q.w, 0.0f);
  }
  // A zero matrix takes the first non-trace branch with u = 0.
  M4 zero{};
  // The result is not a unit quaternion: only x is set, to 0.5, so a caller cannot rely on unit
  // length for a matrix that is no rotation.
  Hro1_Zz__Do06__GoTu_QUATRN_Si_Mat(&q, &zero);
  EXPECT_EQ(q.x, 0.5f);
  EXPECT_EQ(q.y, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_EQ(q.w, 0.0f);
}

TEST(Angles, ExtractorIsNotTheBuildersInverse) {
  struct Case {
    f32 x, y, z;
    V3 expect;
  };
  // The builder takes turns and the extractor returns multiples of pi, so 0.125 turn comes back
  // with magnitude 0.25. The angles also change place and sign: x returns as -z, y as -x and z as
  // -y.
  const Case cases[] = {
      {0.125f, 0, 0, {0, 0, -0.25f}},
      {0, 0.125f, 0, {-0.25f, 0, 0}},
      {0, 0, 0.125f, {0, -0.25f, 0}},
  };
  for (const Case& c : cases) {
    M4 m;
    V3 a;
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&m, {c.x, c.y}, c.z);
    Hro1_Zz__Do06__GoTu_EULER__Si_Mat(&a, &m);
    ExpectNear(a, c.expect, 1e-6f);
  }
  // At a = +-pi/2 the other two angles move by pi toward zero.
  M4 m = Identity();
  // Rows 0 and 2 are those of Ry(-0.25), which by the table above gives a first angle of +0.5,
  // that is pi/2.
  m.m[0][0] = 0, m.m[2][0] = -1, m.m[0][2] = 1, m.m[2][2] = 0;
  m.m[1][0] = 0.5f;  // b = atan2(0.5, 0) = pi/2 -> -pi/2
  V3 a;
  Hro1_Zz__Do06__GoTu_EULER__Si_Mat(&a, &m);
  EXPECT_NEAR(a.x, 0.5f, 1e-6);
  EXPECT_NEAR(a.y, -0.5f, 1e-6);
  EXPECT_NEAR(a.z, 1.0f, 1e-6);  // c = atan2(0, 0) = 0, not positive: + pi
  M4 e;
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&e, {0.1f, 0.2f}, 0.3f);
  // Only y is an angle here, in multiples of pi; x and z are matrix elements passed through
  // unchanged.
  Calc_EULER3D__Si_Mat(&a, &e);
  EXPECT_EQ(a.x, e.m[2][1]);
  EXPECT_NEAR(a.y, atan2f(e.m[2][2], e.m[2][0]) / 3.14159265f, 1e-7);
  EXPECT_EQ(a.z, e.m[0][1]);
}

TEST(Transforms, VectorsAndPoints) {
  M4 m;
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&m, {0.1f, -0.2f}, 0.33f);
  // The translation separates the two kinds of transform: the plain one must ignore row 3, while
  // the Ge form adds it.
  m.m[3][0] = 3, m.m[3][1] = -1, m.m[3][2] = 2;
  V3 v{1.5f, 0.25f, -3}, r, back;
  Hro1_Zz__Do09__TaVe__GoChy_wf3(&r, &m, &v);
  ExpectNear(r, V3{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]});
  // The Zx forms undo the matching transform, so each round trip must return v. The matrix here is
  // a rotation plus a translation, with no scale.
  Hro1_Zz__Do09__TaVe__ZxGoChy_wf3(&back, &m, &r);
  ExpectNear(back, v);
  Hro1_Zz__Do09__TaVe__GeGoChy_wf3(&r, &m, &v);
  Hro1_Zz__Do09__TaVe__ZxGeGoChy_wf3(&back, &m, &r);
  ExpectNear(back, v);
  // Projective: w' divides; a zero fourth column gives zero.
  V3 p;
  Hro1_Zz__Do09__TaVe__Chy_wf3(&p, &m, &v);
  ExpectNear(p, Point(m, v));  // affine: w' = 1
  m.m[3][3] = 0;
  Hro1_Zz__Do09__TaVe__Chy_wf3(&p, &m, &v);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
  M4 persp = Identity();
  // This fourth column makes w' equal to z, so (2, 4, 8) is divided by 8 and gives (0.25, 0.5, 1).
  persp.m[2][3] = 1, persp.m[3][3] = 0;
  V3 q{2, 4, 8};
  Hro1_Zz__Do09__TaVe__Chy_wf3(&p, &persp, &q);
  ExpectNear(p, V3{0.25f, 0.5f, 1.0f});
}

TEST(Orientation, DirectionAndLookAt) {
  V3 a{1, 2, 3}, b{1, 2, 3}, d;
  // Equal points have no direction, and the result falls back to +Z, still a unit vector.
  Hro1_Zz__Do09__TaVe__RzChyGz(&d, &a, &b);
  EXPECT_EQ(d.x, 0.0f);
  EXPECT_EQ(d.y, 0.0f);
  EXPECT_EQ(d.z, 1.0f);
  V3 c{4, 6, 3};
  // The difference is (3, 4, 0) with length 5, hence 0.6 and 0.8.
  Hro1_Zz__Do09__TaVe__RzChyGz(&d, &a, &c);
  ExpectNear(d, V3{0.6f, 0.8f, 0}, 1e-6f);

  struct Case {
    V3 eye, target, up;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, {0, 1, 0}},
      {{1, 2, 3}, {-4, 0.5f, 7}, {0, 1, 0}},
      {{0, 0, 0}, {0, 5, 0}, {0, 1, 0}},   // up along the view: nudged by 0.1
      {{0, 0, 0}, {0, -3, 0}, {0, 2, 0}},  // up against the view
      {{2, 2, 2}, {2, 2, 2}, {0, 1, 0}},   // no distance: looks along +z
  };
  for (const Case& k : cases) {
    M4 m;
    for (auto& r : m.m)
      for (f32& v : r) v = 7;
    Hro1_Zz__Do09__TaVe__RzChyGzGa(&m, &k.eye, &k.target, &k.up);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        f32 dot = m.m[i][0] * m.m[j][0] + m.m[i][1] * m.m[j][1] + m.m[i][2] * m.m[j][2];
        EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5);
      }
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(m.m[3][j], 0.0f);
      EXPECT_EQ(m.m[j][3], 0.0f);
    }
    EXPECT_EQ(m.m[3][3], 1.0f);
    V3 dir;
    Hro1_Zz__Do09__TaVe__RzChyGz(&dir, &k.eye, &k.target);
    // Row 2 must match the direction function, including its +Z fallback when eye and target
    // coincide.
    ExpectNear(V3{m.m[2][0], m.m[2][1], m.m[2][2]}, dir, 1e-6f);
    // Right-handed: Z = X x Y.
    EXPECT_NEAR(m.m[0][1] * m.m[1][2] - m.m[0][2] * m.m[1][1], m.m[2][0], 1e-5);
  }
  // A zero up vector has no side: rows 0 to 2 are the identity's.
  M4 m;
  // The nudge turns the zero up into (0.1, 0.1, 0.1), which is parallel to the view (1, 1, 1), so
  // the cross product is zero again. Against (0, 0, 1) it gives (0.1, -0.1, 0), which normalises
  // to an x of 0.7071.
  V3 eye{0, 0, 0}, target{1, 1, 1}, up{0, 0, 0};
  Hro1_Zz__Do09__TaVe__RzChyGzGa(&m, &eye, &target, &up);
  ExpectNear(m, Identity(), 0);
  V3 t1{0, 0, 1};
  Hro1_Zz__Do09__TaVe__RzChyGzGa(&m, &eye, &t1, &up);  // (up + 0.1) x Z still works
  EXPECT_NEAR(m.m[0][0], 0.70710677f, 1e-5);
}

TEST(Orientation, RebuildFromZRow) {
  M4 m = Identity();
  // Row 2 keeps its length of 2, while rows 0 and 1 are rebuilt from it and up, and come out as
  // unit vectors.
  m.m[2][0] = 0, m.m[2][1] = 0, m.m[2][2] = 2;  // Z as given, not normalised
  m.m[3][0] = 5, m.m[0][3] = 0.5f;
  V3 up{0, 1, 0};
  Hro1_Zz__Do09__TaVe__RzChyGa(&m, &up);
  EXPECT_NEAR(m.m[0][0], 1, 1e-6);
  EXPECT_NEAR(m.m[1][1], 1, 1e-6);
  EXPECT_EQ(m.m[2][2], 2.0f);
  EXPECT_EQ(m.m[3][0], 5.0f);  // translation and fourth column untouched
  EXPECT_EQ(m.m[0][3], 0.5f);
  // Degenerate Z: the whole matrix becomes the identity.
  M4 d = Identity();
  d.m[2][2] = 0;
  // Unlike the normal path, the fallback also clears the translation, so this 9 must disappear.
  d.m[3][1] = 9;
  Hro1_Zz__Do09__TaVe__RzChyGa(&d, &up);
  ExpectNear(d, Identity(), 0);

  M4 r;
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&r, {0.1f, 0.2f}, 0.3f);
  // Row 2 is only stretched and row 1 is skewed. The result must keep the direction of row 2 and
  // absorb the error in the other rows.
  for (int j = 0; j < 3; ++j) r.m[2][j] *= 3, r.m[1][j] += 0.05f * (j + 1);
  V3 z{r.m[2][0] / 3, r.m[2][1] / 3, r.m[2][2] / 3};
  Hro1_Zz__Do09__TaVe__RzChy(&r);
  ExpectNear(V3{r.m[2][0], r.m[2][1], r.m[2][2]}, z, 1e-5f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(r.m[i][0] * r.m[j][0] + r.m[i][1] * r.m[j][1] + r.m[i][2] * r.m[j][2], i == j ? 1 : 0, 1e-5);
}

// One Newton step from the correctly rounded start takes each of these
// lengths to an axis of exactly 1 on every CPU; from the hardware estimate,
// the lengths that are not powers of two come out 0.99999994 or 0.99999988
// on some CPUs.
TEST(Orientation, AxisDirectionsAreExactlyUnit) {
  const struct {
    V3 a, b, want;
  } kDirections[] = {
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}},     {{0, 0, 0}, {0, 4, 0}, {0, 1, 0}},
      {{0, 0, 0}, {0, 0, 0.25f}, {0, 0, 1}}, {{0, 0, 0}, {0, 0x1p-20f, 0}, {0, 1, 0}},
      {{0, 0, 0}, {37, 0, 0}, {1, 0, 0}},    {{0, 0, 0}, {0, 57, 0}, {0, 1, 0}},
      {{0, 0, 0}, {0, 0, 9.25f}, {0, 0, 1}}, {{1, 2, 3}, {1, 2, -71}, {0, 0, -1}},
      {{5, 0, 0}, {-80, 0, 0}, {-1, 0, 0}},  {{0, 1, 0}, {0, -113, 0}, {0, -1, 0}},
  };
  for (const auto& k : kDirections) {
    V3 d;
    Hro1_Zz__Do09__TaVe__RzChyGz(&d, &k.a, &k.b);
    EXPECT_EQ(d.x, k.want.x) << k.b.x << " " << k.b.y << " " << k.b.z;
    EXPECT_EQ(d.y, k.want.y) << k.b.x << " " << k.b.y << " " << k.b.z;
    EXPECT_EQ(d.z, k.want.z) << k.b.x << " " << k.b.y << " " << k.b.z;
  }

  // Each orientation builder on axis-aligned input gives the identity's rows.
  M4 look;
  // The view is 85 long and up is 37, neither a power of two, so an inexact normalisation would
  // show in the exact comparison below.
  V3 eye{0, 1, -50}, target{0, 1, 35}, up{0, 37, 0};
  Hro1_Zz__Do09__TaVe__RzChyGzGa(&look, &eye, &target, &up);
  M4 rebuilt = Identity();
  V3 up1{0, 37, 0};
  Hro1_Zz__Do09__TaVe__RzChyGa(&rebuilt, &up1);
  M4 orthonormal = Identity();
  // The rows keep their directions but get lengths 2, 74 and 57, which the call must bring back to
  // exactly 1.
  for (int j = 0; j < 3; ++j) orthonormal.m[0][j] *= 2, orthonormal.m[1][j] *= 74, orthonormal.m[2][j] *= 57;
  Hro1_Zz__Do09__TaVe__RzChy(&orthonormal);
  const struct {
    const char* name;
    const M4& m;
  } kBuilt[] = {{"look-at", look}, {"rebuild", rebuilt}, {"re-orthonormalise", orthonormal}};
  for (const auto& b : kBuilt)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(b.m.m[i][j], i == j ? 1.0f : 0.0f) << b.name << " " << i << j;
}

TEST(Projection, OrthoAndFrustum) {
  M4 o;
  // The x extent -2 to 2 gives 2/4 = 0.5, and y from -1 to 1 gives 1. Depth 1 to 11 gives 2/10 =
  // 0.2 with offset -12/10, so 1 maps to -1 and 11 to 1.
  Hro1_Zz__Do09__TaVe__MzNu__Ortho(&o, -2, -1, 1, 2, 1, 11);
  EXPECT_EQ(o.m[0][0], 0.5f);
  EXPECT_EQ(o.m[1][1], 1.0f);
  EXPECT_EQ(o.m[2][2], 0.2f);
  EXPECT_EQ(o.m[3][0], 0.0f);
  EXPECT_EQ(o.m[3][1], 0.0f);
  EXPECT_EQ(o.m[3][2], -1.2f);
  EXPECT_EQ(o.m[3][3], 1.0f);
  EXPECT_EQ(o.m[0][1], 0.0f);

  f32 camera[12] = {};
  // Elements 8 and 3 act as near and far depth: with w' = z, depth 1 maps to 0 and 100 maps to
  // (10000 - 100) / 99 / 100 = 1.
  camera[3] = 100, camera[6] = 0.5f, camera[7] = 0.25f, camera[8] = 1;
  const u32 wide[2] = {200, 100}, tall[2] = {100, 200}, flat[2] = {100, 0};
  M4 p;
  // The aspect ratio 200/100 = 2 widens the x extent; the tall target below, with ratio 0.5,
  // enlarges the y extent instead. Either way the view grows and nothing is cropped.
  Hro1_Zz__Do09__TaVe__MzNu__Frustum(&p, camera, wide, 2);
  f32 e = 2 * 1.4142135f;
  EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / (2 * e * 0.5f * 2));
  EXPECT_FLOAT_EQ(p.m[1][1], 2.0f / (2 * e * 0.25f));
  EXPECT_FLOAT_EQ(p.m[2][2], 100.0f / 99.0f);
  EXPECT_FLOAT_EQ(p.m[3][2], -100.0f / 99.0f);
  EXPECT_EQ(p.m[2][3], 1.0f);
  EXPECT_EQ(p.m[3][3], 0.0f);
  Hro1_Zz__Do09__TaVe__MzNu__Frustum(&p, camera, tall, 2);
  EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / (2 * e * 0.5f));
  EXPECT_FLOAT_EQ(p.m[1][1], 2.0f / (2 * e * 0.25f / 0.5f));
  // With a height of 0 the x scale is the unwidened one, the same as for the tall target.
  Hro1_Zz__Do09__TaVe__MzNu__Frustum(&p, camera, flat, 2);
  EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / (2 * e * 0.5f));
  // Without a target size the last argument is itself the x and y scale, and w' becomes z + 1
  // instead of z.
  Hro1_Zz__Do09__TaVe__MzNu__Frustum(&p, camera, nullptr, 1.5f);
  EXPECT_EQ(p.m[0][0], 1.5f);
  EXPECT_EQ(p.m[1][1], 1.5f);
  EXPECT_EQ(p.m[2][2], 0.990099f);
  EXPECT_EQ(p.m[3][2], 0.990099f);
  EXPECT_EQ(p.m[2][3], 1.0f);
  EXPECT_EQ(p.m[3][3], 1.0f);
}

TEST(ViewMatrix, InvertsARigidTransform) {
  M4 m;
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&m, {0.1f, 0.27f}, -0.4f);
  m.m[3][0] = 3, m.m[3][1] = -2, m.m[3][2] = 7;
  M4 v;
  // A null extra matrix and a scale of -1 give the plain inverse, so moving p by m and then by v
  // must return p.
  Hro1_Zz__Do09__TaVe__ChyMi_wf44(&v, &m, nullptr, -1);
  V3 p{1, 2, 3};
  ExpectNear(Point(v, Point(m, p)), p);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(v.m[j][3], 0.0f);
  EXPECT_EQ(v.m[3][3], 1.0f);
  // A scale multiplies the rotation and the carried translation.
  M4 s;
  Hro1_Zz__Do09__TaVe__ChyMi_wf44(&s, &m, nullptr, 2);
  V3 a = Point(v, V3{4, 5, 6}), b = Point(s, V3{4, 5, 6});
  ExpectNear(b, V3{2 * a.x, 2 * a.y, 2 * a.z});
  // With b: the rotation of b m, the translation row of m itself.
  M4 extra = Rz(0.2f);
  extra.m[3][0] = 100;  // b's translation does not reach the result
  M4 bm = Then(extra, m), vb;
  Hro1_Zz__Do09__TaVe__ChyMi_wf44(&vb, &m, &extra, -1);
  // The swapped indices compare with the transpose, which is the inverse of the combined rotation.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(vb.m[i][j], bm.m[j][i], 1e-6);
  // Row 3 is the negated translation of m, (3, -2, 7), carried through the new rotation.
  for (int j = 0; j < 3; ++j)
    EXPECT_NEAR(vb.m[3][j], -(3 * vb.m[0][j] - 2 * vb.m[1][j] + 7 * vb.m[2][j]), 1e-5);
  // In place.
  M4 same = m;
  Hro1_Zz__Do09__TaVe__ChyMi_wf44(&same, &same, nullptr, -1);
  ExpectNear(same, v, 0);
}

TEST(Matrix, EmptyEntriesDoNothing) {
  // These calls take no arguments and return nothing to check, so the test passes if they return.
  Hro1_Zz__Do09__TaVe__Rot();
  Hro1_Zz__Do11__ChyNu__JoDz__WxKy();
}
