#include <gtest/gtest.h>

#include <random>

#include "Hro7_Ja.h"

#include <string.h>

static bool operator==(const Hro7_Ja__PackedQuad& a, const Hro7_Ja__PackedQuad& b) { return memcmp(&a, &b, sizeof a) == 0; }

static Hro7_Ja__PackedQuad Pack(Hro1_Zz__Vec2 p0, Hro1_Zz__Vec2 p1, Hro1_Zz__Vec2 t0, Hro1_Zz__Vec2 t1,
                                Hro1_Zz__Vec2 scale = {1, 1}, f32 shear = 0, i32 rotated = 0) {
  Hro7_Ja__PackedQuad q;
  Hro7_Ja__GoHeSte__ChyNu_GwzBry__COMP(&q, rotated, p0, p1, t0, t1, scale, shear);
  return q;
}

TEST(PackedQuad, PositionEncoding) {
  struct Case {
    f32 p;
    i16 n;
  };
  const Case cases[] = {{0, -32768}, {0.5f, 0}, {1, 32767}, {-3, -32768}, {7, 32767}, {0.75f, 16383}, {0.25f, -16384}};
  for (const Case& c : cases) {
    Hro7_Ja__PackedQuad q = Pack({c.p, c.p}, {1, 1}, {0, 0}, {0, 0});
    EXPECT_EQ(q.Vertex[1].X, c.n) << c.p;
    EXPECT_EQ(q.Vertex[1].Y, c.n) << c.p;
  }
  // The scale applies before the mapping.
  Hro7_Ja__PackedQuad q = Pack({0.25f, 0.5f}, {0.5f, 1}, {0, 0}, {0, 0}, {2, 0.5f});
  EXPECT_EQ(q.Vertex[1].X, 0);
  EXPECT_EQ(q.Vertex[2].X, 32767);
  EXPECT_EQ(q.Vertex[1].Y, -16384);
  EXPECT_EQ(q.Vertex[2].Y, 0);
}

TEST(PackedQuad, VertexLayoutAndShear) {
  Hro7_Ja__PackedQuad q = Pack({0.25f, 0.25f}, {0.75f, 0.75f}, {10, 20}, {110, 220});
  const Hro7_Ja__QuadVertex* v = q.Vertex;
  EXPECT_EQ(v[0].X, v[2].X);  // no shear: axis aligned
  EXPECT_EQ(v[3].X, v[1].X);
  EXPECT_EQ(v[0].Y, v[1].Y);
  EXPECT_EQ(v[2].Y, v[3].Y);
  EXPECT_EQ(v[0].U, 110);
  EXPECT_EQ(v[0].V, 20);
  EXPECT_EQ(v[1].U, 10);
  EXPECT_EQ(v[1].V, 20);
  EXPECT_EQ(v[2].U, 110);
  EXPECT_EQ(v[2].V, 220);
  EXPECT_EQ(v[3].U, 10);
  EXPECT_EQ(v[3].V, 220);

  Hro7_Ja__PackedQuad r = Pack({0.25f, 0.25f}, {0.75f, 0.75f}, {10, 20}, {110, 220}, {1, 1}, 0, 1);
  EXPECT_EQ(r.Vertex[0].U, 65535 - 20);
  EXPECT_EQ(r.Vertex[0].V, 110);
  EXPECT_EQ(r.Vertex[1].U, 65535 - 20);
  EXPECT_EQ(r.Vertex[1].V, 10);
  EXPECT_EQ(r.Vertex[2].U, 65535 - 220);
  EXPECT_EQ(r.Vertex[2].V, 110);
  EXPECT_EQ(r.Vertex[3].U, 65535 - 220);
  EXPECT_EQ(r.Vertex[3].V, 10);

  // Shear 0.1: S = trunc(0.1 x 32767.504 - 0.5) = 3276; top-right moves left,
  // bottom-left moves right. With x1 < x0 it acts the other way.
  Hro7_Ja__PackedQuad s = Pack({0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {1, 1}, 0.1f);
  EXPECT_EQ(s.Vertex[0].X, q.Vertex[2].X - 3276);
  EXPECT_EQ(s.Vertex[3].X, q.Vertex[1].X + 3276);
  Hro7_Ja__PackedQuad m = Pack({0.75f, 0.25f}, {0.25f, 0.75f}, {0, 0}, {0, 0}, {1, 1}, 0.1f);
  EXPECT_EQ(m.Vertex[0].X, m.Vertex[2].X + 3277);  // trunc(-3276.75 - 0.5) = -3277
  EXPECT_EQ(m.Vertex[3].X, m.Vertex[1].X - 3277);
  // Texture corners keep their low 16 bits.
  Hro7_Ja__PackedQuad t = Pack({0, 0}, {1, 1}, {65537.9f, 3.7f}, {70000, 65535});
  EXPECT_EQ(t.Vertex[1].U, 1);
  EXPECT_EQ(t.Vertex[1].V, 3);
  EXPECT_EQ(t.Vertex[2].U, 70000 - 65536);
  EXPECT_EQ(t.Vertex[2].V, 65535);
}

TEST(PackedQuad, RoundTrip) {
  std::mt19937 g(7);
  std::uniform_real_distribution<f32> pos(0, 1);
  std::uniform_int_distribution<int> tex(0, 65535);
  f32 worst = 0;
  for (int i = 0; i < 20000; ++i) {
    Hro1_Zz__Vec2 p0{pos(g), pos(g)}, p1{pos(g), pos(g)};
    Hro1_Zz__Vec2 t0{(f32)tex(g), (f32)tex(g)}, t1{(f32)tex(g), (f32)tex(g)};
    Hro7_Ja__PackedQuad q = Pack(p0, p1, t0, t1, {1, 1}, 0.05f);
    f32 positions[4], texture[4];
    i32 rotated = 7;
    Hro7_Ja__GwzBry__COMP__ChyNu_GoHeSte(positions, texture, &rotated, &q, {1, 1});
    EXPECT_EQ(rotated, 0);
    ASSERT_EQ(texture[0], t0.x);
    ASSERT_EQ(texture[1], t0.y);
    ASSERT_EQ(texture[2], t1.x);
    ASSERT_EQ(texture[3], t1.y);
    const f32 in[4] = {p0.x, p0.y, p1.x, p1.y};
    for (int k = 0; k < 4; ++k) worst = fmaxf(worst, fabsf(positions[k] - in[k]));
  }
  EXPECT_LE(worst, 1.0f / 65535);
  RecordProperty("MaxPositionError", std::to_string(worst));
  printf("packed quads: largest position error %.3g (1/65535 = %.3g)\n", worst, 1.0 / 65535);
  // Unpacking multiplies by its scale.
  Hro7_Ja__PackedQuad q = Pack({0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
  f32 positions[4], texture[4];
  i32 rotated;
  Hro7_Ja__GwzBry__COMP__ChyNu_GoHeSte(positions, texture, &rotated, &q, {640, 480});
  EXPECT_NEAR(positions[0], 320, 640.0f / 65535);
  EXPECT_NEAR(positions[3], 480, 480.0f / 65535);
  // A rotated quad reads back as rotated when s1 < s0.
  Hro7_Ja__PackedQuad r = Pack({0, 0}, {1, 1}, {300, 40}, {100, 90}, {1, 1}, 0, 1);
  Hro7_Ja__GwzBry__COMP__ChyNu_GoHeSte(positions, texture, &rotated, &r, {1, 1});
  EXPECT_EQ(rotated, 1);
  EXPECT_EQ(texture[0], 100);
  EXPECT_EQ(texture[1], 40);
  EXPECT_EQ(texture[2], 300);
  EXPECT_EQ(texture[3], 90);
}

TEST(PackedQuad, Clipping) {
  auto clip = [](Hro1_Zz__Vec2 p0, Hro1_Zz__Vec2 p1, Hro1_Zz__Vec2 t0, Hro1_Zz__Vec2 t1) {
    Hro7_Ja__PackedQuad q;
    Hro7_Ja__GoHeSte__ChyBra__ChyNu_GwzBry__COMP(&q, 0, p0, p1, t0, t1, {0.25f, 0.25f}, {0.75f, 0.75f}, {1, 1}, 0);
    return q;
  };
  // Wholly right of the clip and below it: collapses on the corner, texture unchanged.
  Hro7_Ja__PackedQuad a = clip({0.8f, 0.8f}, {0.9f, 0.9f}, {5, 6}, {7, 8});
  EXPECT_EQ(a.Vertex[1].X, a.Vertex[2].X);
  EXPECT_EQ(a.Vertex[1].Y, a.Vertex[2].Y);
  EXPECT_EQ(a, Pack({0.75f, 0.75f}, {0.75f, 0.75f}, {5, 6}, {7, 8}));
  // Left of the clip, vertically inside: x collapses to cx0, y kept.
  EXPECT_EQ(clip({0.0f, 0.3f}, {0.1f, 0.5f}, {5, 6}, {7, 8}), Pack({0.25f, 0.3f}, {0.25f, 0.5f}, {5, 6}, {7, 8}));
  // Above: y collapses to cy0.
  EXPECT_EQ(clip({0.3f, 0.0f}, {0.5f, 0.1f}, {5, 6}, {7, 8}), Pack({0.3f, 0.25f}, {0.5f, 0.25f}, {5, 6}, {7, 8}));
  // Below the clip and left of it.
  EXPECT_EQ(clip({0.0f, 0.8f}, {0.1f, 0.9f}, {5, 6}, {7, 8}), Pack({0.25f, 0.75f}, {0.25f, 0.75f}, {5, 6}, {7, 8}));
  // Crossing only the right edge: x0, s0, y, t kept; s1 moved by
  // (cx1 - x1) (s1 - s0) / (x1 - x0 + 1).
  f32 s1 = 1000 + (0.75f - 0.9f) * (1000 - 0) / (0.9f - 0.5f + 1);
  EXPECT_EQ(clip({0.5f, 0.3f}, {0.9f, 0.6f}, {0, 50}, {1000, 60}), Pack({0.5f, 0.3f}, {0.75f, 0.6f}, {0, 50}, {s1, 60}));
  // Crossing the left and top edges.
  f32 fx = 1 / (0.5f - 0.1f + 1), fy = 1 / (0.6f - 0.2f + 1);
  f32 s0 = 0 + (0.25f - 0.1f) * (1000 - 0) * fx, t0 = 100 + (0.25f - 0.2f) * (300 - 100) * fy;
  EXPECT_EQ(clip({0.1f, 0.2f}, {0.5f, 0.6f}, {0, 100}, {1000, 300}), Pack({0.25f, 0.25f}, {0.5f, 0.6f}, {s0, t0}, {1000, 300}));
}
