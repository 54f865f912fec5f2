#include <gtest/gtest.h>

#include <math.h>

#include <random>

#include "Hro1_Zz.h"

typedef Hro1_Zz__Vec3 V3;

static i32 ClassOf(V3 o, V3 d) {
  Calc_Dro__Ray r;
  return Mz__Dro__VzChy(&o, &d, &r)->Class;
}

TEST(RayRecord, ClassesAndSlopes) {
  const char* names[26] = {"MMM", "MMP", "MPM", "MPP", "PMM", "PMP", "PPM", "PPP", "POO", "MOO", "OPO", "OMO", "OOP",
                           "OOM", "OMM", "OMP", "OPM", "OPP", "MOM", "MOP", "POM", "POP", "MMO", "MPO", "PMO", "PPO"};
  for (i32 c = 0; c < 26; ++c) {
    f32 v[3];
    for (int a = 0; a < 3; ++a) v[a] = names[c][a] == 'M' ? -0.5f : (names[c][a] == 'P' ? 2.0f : 0.0f);
    EXPECT_EQ(ClassOf({0, 0, 0}, {v[0], v[1], v[2]}), c) << names[c];
  }
  EXPECT_EQ(ClassOf({0, 0, 0}, {0, 0, 0}), 12);
  EXPECT_EQ(ClassOf({0, 0, 0}, {-0.0f, -0.0f, -0.0f}), 12);

  Calc_Dro__Ray r;
  V3 o{1, 2, 3}, d{0, 2, -4};
  Mz__Dro__VzChy(&o, &d, &r);
  EXPECT_EQ(r.Inverse[0], 0.0f);
  EXPECT_EQ(r.Inverse[1], 0.5f);
  EXPECT_EQ(r.Inverse[2], -0.25f);
  EXPECT_EQ(r.JbyI, 0.0f);
  EXPECT_EQ(r.KbyI, 0.0f);
  EXPECT_EQ(r.Cxy, 2.0f);  // plain origin coordinates
  EXPECT_EQ(r.Cxz, 3.0f);
  EXPECT_EQ(r.KbyJ, -2.0f);
  EXPECT_EQ(r.JbyK, -0.5f);
  EXPECT_EQ(r.Cyz, 3.0f - (-2.0f) * 2.0f);
  EXPECT_EQ(r.Czy, 2.0f - (-0.5f) * 3.0f);
  EXPECT_EQ(r.Cyx, 1.0f);
  EXPECT_EQ(r.Class, 16);  // OPM
}

static const Calc_Dro__Aabb kBox = {{-1, -2, -3}, {1, 2, 3}};

TEST(RayBox, AxisRaysAndFaces) {
  struct Case {
    V3 o, d;
    i32 hit;
    f32 t;
  };
  const Case cases[] = {
      {{0, -5, 0}, {0, 1, 0}, 1, 3},   // class 10 from below
      {{0, 5, 0}, {0, 1, 0}, 0, 0},    // from above, pointing away
      {{0, 5, 0}, {0, -1, 0}, 1, 3},   // class 11 from above
      {{0, -5, 0}, {0, -1, 0}, 0, 0},
      {{0, 0, -7}, {0, 0, 1}, 1, 4},   // class 12 from below
      {{0, 0, 7}, {0, 0, -1}, 1, 4},   // class 13 from above
      {{0, 0, -7}, {0, 0, -1}, 0, 0},
      {{2, 0, -7}, {0, 0, 1}, 0, 0},   // outside the x range
      {{1, 0, -7}, {0, 0, 1}, 1, 4},   // on the x face, along it
      {{1, 2, -7}, {0, 0, 2}, 1, 2},   // on an edge; distance in direction lengths
      {{-3, -3, 0}, {1, 1, 0}, 1, 2},  // enters through the x = -1 face at y = -1
      {{-3, -6.5f, 0}, {1, 1, 0}, 0, 0},  // passes below the box's corner
      {{-3, -6, 0}, {1, 1, 0}, 1, 4},     // touches the corner (1, -2) exactly
      {{-3, -5, 0}, {1, 1, 0}, 1, 3},  // enters through the y = -2 face
      {{0, 0, 0}, {1, 1, 1}, 1, -1},   // inside: the largest entry distance, negative
  };
  for (const Case& c : cases) {
    Calc_Dro__Ray r;
    Mz__Dro__VzChy(&c.o, &c.d, &r);
    f32 t = 123;
    EXPECT_EQ(Calc_Dro__Ray_Aabb_yesOnly(&r, &kBox), c.hit) << c.o.x << "," << c.o.y << "," << c.o.z;
    EXPECT_EQ(Calc_Dro__Ray_Aabb_yes(&r, &kBox, &t), c.hit);
    if (c.hit)
      EXPECT_FLOAT_EQ(t, c.t);
    else
      EXPECT_EQ(t, 123.0f);  // a miss leaves t alone
    f32 t2 = 123;
    EXPECT_EQ(Calc_Ge__Dro__Ray_Aabb_yes(&kBox, &c.o, &c.d, &t2), c.hit);
    EXPECT_EQ(t2, t);
  }
}

TEST(RayBox, ZeroDirectionAndBadClass) {
  struct Case {
    V3 o;
    i32 hit;
  };
  const Case cases[] = {{{0, 0, 0}, 1}, {{0, 0, -100}, 1}, {{0, 0, 3}, 1}, {{0, 0, 3.5f}, 0}, {{1.5f, 0, 0}, 0},
                        {{0, -2.5f, 0}, 0}};
  for (const Case& c : cases) {
    V3 d{0, 0, 0};
    f32 t = 9;
    EXPECT_EQ(Calc_Ge__Dro__Ray_Aabb_yes(&kBox, &c.o, &d, &t), c.hit) << c.o.z;
    EXPECT_EQ(t, c.hit ? 0.0f : 9.0f);
  }
  Calc_Dro__Ray r;
  V3 o{0, 0, 0}, d{1, 1, 1};
  Mz__Dro__VzChy(&o, &d, &r);
  for (i32 bad : {26, -1, 1000}) {
    r.Class = bad;
    f32 t = 5;
    EXPECT_EQ(Calc_Dro__Ray_Aabb_yesOnly(&r, &kBox), 0);
    EXPECT_EQ(Calc_Dro__Ray_Aabb_yes(&r, &kBox, &t), 0);
    EXPECT_EQ(t, 5.0f);
  }
}

TEST(RayBox, InsideHitsInEveryClass) {
  for (int i = 0; i < 27; ++i) {
    V3 d{(f32)(i % 3) - 1, (f32)(i / 3 % 3) - 1, (f32)(i / 9) - 1};
    V3 o{0.25f, -0.5f, 1.0f};
    f32 t = 7;
    EXPECT_EQ(Calc_Ge__Dro__Ray_Aabb_yes(&kBox, &o, &d, &t), 1) << i;
    EXPECT_LE(t, 0.0f);
  }
}

// Reference: the slab method in double precision for the half-line t >= 0.
// margin: how far the overlap of the slabs is from vanishing (negative on a
// miss), in units of the direction's length.
static bool Slab(const Calc_Dro__Aabb& b, const f32* o, const f32* d, f64* entry, f64* margin) {
  f64 t0 = -INFINITY, t1 = INFINITY;
  *margin = INFINITY;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0) {
      *margin = std::min(*margin, std::min((f64)o[a] - b.Min[a], (f64)b.Max[a] - o[a]));
      if (o[a] < b.Min[a] || o[a] > b.Max[a]) return false;
      continue;
    }
    f64 ta = ((f64)b.Min[a] - o[a]) / d[a], tb = ((f64)b.Max[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  *entry = t0;
  *margin = std::min(*margin, t1 - std::max(t0, 0.0));
  return t1 >= std::max(t0, 0.0);
}

TEST(RayBox, AgreesWithSlabTestOnRandomRays) {
  std::mt19937 g(2024);
  std::uniform_real_distribution<f32> pos(-10, 10), size(0.1f, 6);
  std::normal_distribution<f32> dir;
  std::uniform_int_distribution<int> zero(0, 9);
  int hits = 0, disagreements = 0, grazing = 0;
  f64 worst = 0;
  for (int i = 0; i < 100000; ++i) {
    Calc_Dro__Aabb b;
    for (int a = 0; a < 3; ++a) {
      b.Min[a] = pos(g);
      b.Max[a] = b.Min[a] + size(g);
    }
    V3 o{pos(g), pos(g), pos(g)};
    V3 d{dir(g), dir(g), dir(g)};
    if (i & 1) {
      // Aim at a point around the box: about half of these hit, many graze.
      std::uniform_real_distribution<f32> around(-0.35f, 0.35f);
      f32 target[3];
      for (int a = 0; a < 3; ++a)
        target[a] = 0.5f * (b.Min[a] + b.Max[a]) + around(g) * (b.Max[a] - b.Min[a]) * 2;
      d = {target[0] - o.x, target[1] - o.y, target[2] - o.z};
    }
    // Some directions with zero components, to reach the other classes.
    if (zero(g) == 0) d.x = 0;
    if (zero(g) == 0) d.y = 0;
    if (zero(g) == 0) d.z = 0;
    f32 l = sqrtf(d.x * d.x + d.y * d.y + d.z * d.z);
    if (l == 0) continue;  // the all-zero direction has its own rule (class 12), tested above
    d = {d.x / l, d.y / l, d.z / l};
    f64 entry = 0, margin = 0;
    bool expect = Slab(b, &o.x, &d.x, &entry, &margin);
    f32 t = NAN;
    i32 got = Calc_Ge__Dro__Ray_Aabb_yes(&b, &o, &d, &t);
    if (got != (i32)expect) {
      // Only a ray that grazes an edge or a corner within float rounding may
      // come out either way.
      if (fabs(margin) < 1e-5)
        ++grazing;
      else {
        ++disagreements;
        ADD_FAILURE() << "ray " << o.x << "," << o.y << "," << o.z << " dir " << d.x << "," << d.y << "," << d.z
                      << " box " << b.Min[0] << "," << b.Min[1] << "," << b.Min[2] << " .. " << b.Max[0] << ","
                      << b.Max[1] << "," << b.Max[2] << " slab " << expect << " margin " << margin;
      }
      continue;
    }
    if (got) {
      ++hits;
      worst = std::max(worst, fabs(t - entry));
    }
  }
  EXPECT_EQ(disagreements, 0);
  EXPECT_LT(grazing, 10);
  EXPECT_GT(hits, 1000);
  EXPECT_LT(worst, 1e-5);
  RecordProperty("MaxDistanceError", std::to_string(worst));
  printf("slope test: %d hits of 100000 rays, %d grazing rays decided the other way, largest distance error %.3g\n",
         hits, grazing, worst);
}

TEST(RaySphere, Cases) {
  V3 c{0, 0, 0}, p{9, 9, 9};
  f32 t = -3;
  struct Case {
    V3 o, d;
    i32 hit;
    f32 t;
  };
  const Case cases[] = {
      {{0, 0, -5}, {0, 0, 1}, 1, 3},   // enters at z = -2
      {{0, 0.5f, 0}, {1, 0, 0}, 1, 0},  // inside: t = 0, point = origin
      {{-5, 2, 0}, {1, 0, 0}, 1, 5},   // tangent
      {{-5, 2.01f, 0}, {1, 0, 0}, 0, 0},
      {{0, 0, 5}, {0, 0, 1}, 0, 0},    // outside, pointing away: no backward hit
  };
  for (const Case& k : cases) {
    t = -3;
    p = {9, 9, 9};
    EXPECT_EQ(Calc_Ge__Dro__Ray_Sphere_yes(&c, &k.o, &k.d, &t, &p, 2.0f), k.hit);
    if (k.hit) {
      EXPECT_FLOAT_EQ(t, k.t);
      EXPECT_FLOAT_EQ(p.x, k.o.x + k.t * k.d.x);
      EXPECT_FLOAT_EQ(p.y, k.o.y + k.t * k.d.y);
      EXPECT_FLOAT_EQ(p.z, k.o.z + k.t * k.d.z);
    } else {
      EXPECT_EQ(t, -3.0f);
      EXPECT_EQ(p.x, 9.0f);
    }
  }
}
