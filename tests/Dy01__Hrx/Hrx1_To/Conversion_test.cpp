// The conversions' own examples, their saturation points and unfinished paths.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "FatalRecorder.h"
#include "Hrx1_To.h"

using namespace hrx1_to_test;

namespace {

class Conversion : public ValueEnv {};

// The category is set after the other fields, and a plain descriptor then has its range set once
// more. Tests that need the range in force read d.Min and d.Max back from the result.
JyNo__Ti_t Numeric(u32 mode, u32 width, bool normalised, u32 category, f32 min, f32 max) {
  JyNo__Ti_t d{};
  JyNo__TraVx__ChyTy(&d, normalised, 0, mode, width, 4, min, max, 0, 0, 0);
  JyNo__TraVx__ChyHre(&d, category);
  if (!normalised) JyNo__TraVx__ChyHuHi(&d, min, max);
  return d;
}

TEST_F(Conversion, WritesAndReadsTheDocumentedExamples) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 mode, width;
    bool normalised;
    u32 category;
    f32 min, max;
    f32 write;        // written with the f32 setter
    i64 stored;       // then the raw integer, or for floats the stored value x 1000
  };
  // A normalised write maps the range onto the integer's span. 5 in 0..10 is 0.5, and 0.5 x 255 =
  // 127.5 is stored as 128. For category 11 the middle of the span stands for 1.0, whatever the
  // ends are, so 1.0 in 0.25..4 also gives 128. Plain members store the rounded value held to the
  // range, so 250 becomes 100, and NaN becomes the minimum.
  const Case cases[] = {
      {0, 3, true, 3, 0, 10, 5.0f, 128},
      {0, 3, true, 3, 0, 10, 10.0f, 255},
      {1, 3, true, 6, -1, 1, 1.0f, 127},
      {1, 3, true, 6, -1, 1, -1.0f, -128},
      {0, 3, true, 11, 0.25f, 4, 1.0f, 128},
      {0, 3, true, 11, 0.25f, 4, 4.0f, 255},
      {0, 3, true, 11, 0.25f, 4, 0.25f, 0},
      {1, 4, false, 2, -100, 100, 250.0f, 100},
      {1, 4, false, 2, -100, 100, -2.5f, -3},   // half away from zero
      {1, 4, false, 2, -100, 100, nan, -100},
      {0, 4, false, 1, 7, 100, nan, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " w " << c.width << " write " << c.write);
    JyNo__Ti_t d = Numeric(c.mode, c.width, c.normalised, c.category, c.min, c.max);
    u8 m[16] = {};
    JyNo__Vx__F_Chy(&d, m, 0, c.write);
    // The bytes are put together here without the readers, low byte first, so a fault in a reader
    // cannot hide one in the setter. The i8 and i16 casts restore the sign.
    const i64 raw = c.width == 3 ? (c.mode == 1 ? static_cast<i64>(static_cast<i8>(m[0])) : m[0])
                                 : (c.mode == 1 ? static_cast<i64>(static_cast<i16>(m[0] | m[1] << 8)) : (m[0] | m[1] << 8));
    EXPECT_EQ(raw, c.stored);
  }

  struct Read {
    u32 mode, width;
    bool normalised;
    u32 category;
    f32 min, max;
    u32 raw;
    f32 value;
  };
  // Reading reverses the mapping: 128 / 255 x 10 is 5.0196, so the 5.0 written above does not come
  // back exactly. For category 11 the lower half runs straight from the minimum to 1.0: 64 / 255 x
  // 2 = 0.50196 of the way from 0.25 to 1 is 0.62647.
  const Read reads[] = {
      {0, 3, true, 3, 0, 10, 128, 5.0196080f},
      {0, 3, true, 3, 0, 10, 255, 10.0f},
      {1, 3, true, 6, -1, 1, 0x80, -1.0f},  // -1.0039 clamped
      {0, 3, true, 11, 0.25f, 4, 64, 0.62647057f},
  };
  for (const Read& r : reads) {
    JyNo__Ti_t d = Numeric(r.mode, r.width, r.normalised, r.category, r.min, r.max);
    // One byte is enough because each row here has width 3, an 8-bit member.
    u8 m[16] = {static_cast<u8>(r.raw)};
    EXPECT_FLOAT_EQ(JyNo__Vx_Vu__My_wf(&d, m, 0), r.value) << r.raw;
  }

  JyNo__Ti_t s16 = Numeric(1, 4, false, 2, -100, 100);
  const i16 minus30000 = -30000;
  u8 m[16] = {};
  // The setter would have clamped this value, so the bytes are copied in directly to show that the
  // reader clamps as well.
  std::memcpy(m, &minus30000, 2);
  EXPECT_EQ(JyNo__Vx_Vu__My_wi(&s16, m, 0), -100);

  // A plain float inside its range is stored as it is, so 0.3f must come back exactly. A NaN
  // already in memory reads as the minimum through both float readers.
  JyNo__Ti_t f = Numeric(2, 5, false, 8, -1e6f, 1e6f);
  JyNo__Vx__F_Chy(&f, m, 0, 0.3f);
  EXPECT_EQ(JyNo__Vx_Vu__My_wf(&f, m, 0), 0.3f);
  const f32 stored_nan = nan;
  std::memcpy(m, &stored_nan, 4);
  EXPECT_EQ(JyNo__Vx_Vu__My_wf(&f, m, 0), -1e6f);
  EXPECT_EQ(JyNo__Vx_Vu__My_df(&f, m, 0), -1e6);
  EXPECT_TRUE(FatalCalls().empty());
}

// A plain unsigned 64-bit member has the natural maximum 2^64, which a plain
// cast to u32 turns into 0 on x86: every read would be clamped to 0.
TEST_F(Conversion, SixtyFourBitUnsignedBoundsSaturate) {
  JyNo__Ti_t d{};
  JyNo__ChyTra__Vx_ChoFo(&d, 6, 1, 0, 0, 0);
  u8 m[16] = {};
  const u64 v = 123456;
  std::memcpy(m, &v, 8);
  EXPECT_EQ(JyNo__Vx_Vu__My_wu(&d, m, 0), 123456u);
  EXPECT_EQ(JyNo__Vx_Vu__My_wi(&d, m, 0), 123456);
  JyNo__Vx__U_Chy(&d, m, 0, 0xFFFFFFFFu);  // the bound 2^64 saturates to 0xFFFFFF00
  // 0xFFFFFF00 is 2^32 - 256, the largest f32 below 2^32, so the top 255 values of u32 cannot pass
  // through this bound.
  EXPECT_EQ(JyNo__Vx_Vu__My_wu(&d, m, 0), 0xFFFFFF00u);
}

// The f64 setter keeps a double in a 64-bit float member: a time in seconds
// since the epoch narrowed through f32 would move by up to a minute.
TEST_F(Conversion, DoubleSetterKeepsDoublePrecisionIn64BitFloats) {
  JyNo__Ti_t d{};
  JyNo__ChyTra__Vx_ChoKra(&d, 6, 1, 0, 0, 0);
  u8 m[16] = {};
  // At this size neighbouring f32 values are 128 apart, so the fraction survives only if the value
  // stays a double throughout.
  const f64 t = 1797033600.123456;
  JyNo__Vx__Df_Chy(&d, m, 0, t);
  EXPECT_EQ(JyNo__Vx_Vu__My_df(&d, m, 0), t);
  // The same descriptor is made again as a 32-bit float. Narrowing is now expected, and the value
  // read is 1797033600 without its fraction.
  JyNo__ChyTra__Vx_ChoKra(&d, 5, 1, 0, 0, 0);
  JyNo__Vx__Df_Chy(&d, m, 0, t);
  EXPECT_EQ(JyNo__Vx_Vu__My_df(&d, m, 0), static_cast<f64>(static_cast<f32>(t)));
}

TEST_F(Conversion, ScalesAndInverseScales) {
  struct Case {
    u32 mode, width;
    bool normalised;
    f32 scale, inverse;
    f64 scale_d, inverse_d;
  };
  // A signed scale is half the unsigned span: 65535 / 2 = 32767.5 for 16 bits. Where the exact
  // scale does not fit an f32, the expected value is the largest f32 below the power of two:
  // 2147483520 is 2^31 - 128 and 4294967040 is 2^32 - 256. The f64 forms hold the 32-bit scales
  // exactly.
  const Case cases[] = {
      {0, 3, true, 255.0f, 1.0f / 255.0f, 255.0, 1.0 / 255.0},
      {1, 4, true, 32767.5f, static_cast<f32>(1.0 / 32767.5), 32767.5, 1.0 / 32767.5},
      {1, 5, true, 2147483520.0f, static_cast<f32>(1.0 / 2147483647.5), 2147483647.5, 1.0 / 2147483647.5},
      {0, 5, true, 4294967040.0f, 0x1p-32f, 4294967295.0, 1.0 / 4294967295.0},
      {0, 6, true, 0x1p64f, 0x1p-64f, 0x1p64, 0x1p-64},
      {1, 7, true, 0x1p63f, 0x1p-63f, 0x1p63, 0x1p-63},
      {2, 5, true, 1.0f, 1.0f, 1.0, 1.0},   // floats do not scale
      {0, 3, false, 1.0f, 1.0f, 1.0, 1.0},  // nor plain members
  };
  for (const Case& c : cases) {
    // Category and range are the same for each row, so only mode, width and the normalised flag
    // can change the scales.
    JyNo__Ti_t d = Numeric(c.mode, c.width, c.normalised, 3, 0, 1);
    EXPECT_EQ(JyNo__Vx__Zu_wf(&d), c.scale);
    EXPECT_EQ(JyNo__Vx__Zi_wf(&d), c.inverse);
    EXPECT_EQ(JyNo__Vx__Zu_df(&d), c.scale_d);
    EXPECT_EQ(JyNo__Vx__Zi_df(&d), c.inverse_d);
  }
}

TEST_F(Conversion, SaturationPointsOfTheIntegerReadings) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    u32 mode, width;
    bool normalised;
    f32 min, max;
    f32 stored;  // as the member's float, or (for integers) written through the f32 setter
    i32 as_i32;
    u32 as_u32;
  };
  // Fractions are cut towards zero, so -7.9 reads as -7, and negative values read as 0 when
  // unsigned. The double path stops at 2^31 - 1 and its negative, not at -2^31. The float path
  // stops at the last f32 inside the range: 0x7FFFFF80 is 2^31 - 128, and 0x80000080 is its
  // negative.
  const Case cases[] = {
      {2, 5, false, -inf, inf, 3e9f, 0x7FFFFFFF, 3000000000u},
      {2, 5, false, -inf, inf, -3e9f, static_cast<i32>(0x80000001u), 0},
      {2, 5, false, -inf, inf, 5e9f, 0x7FFFFFFF, 0xFFFFFFFFu},
      {2, 5, false, -inf, inf, -7.9f, -7, 0},
      {2, 5, true, -5e9f, 5e9f, 1.0f, 0x7FFFFFFF, 0xFFFFFFFFu},  // 32-bit: the double saturation
      {2, 5, true, -3e9f, 3e9f, 1.0f, 0x7FFFFFFF, 3000000000u},
      {0, 4, true, -5e9f, 5e9f, 5e9f, 0x7FFFFF80, 0xFFFFFF00u},  // 16-bit: the float saturation
      {0, 4, true, -5e9f, 5e9f, -5e9f, static_cast<i32>(0x80000080u), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    JyNo__Ti_t d = Numeric(c.mode, c.width, c.normalised, 3, c.min, c.max);
    u8 m[16] = {};
    // Float members take the raw pattern, so only the reader is under test. For a normalised one,
    // a stored 1.0 stands for the top of the range.
    if (c.mode == 2) std::memcpy(m, &c.stored, 4);
    else JyNo__Vx__F_Chy(&d, m, 0, c.stored);
    EXPECT_EQ(JyNo__Vx_Vu__My_wi(&d, m, 0), c.as_i32);
    EXPECT_EQ(JyNo__Vx_Vu__My_wu(&d, m, 0), c.as_u32);
  }
}

TEST_F(Conversion, UnfinishedPathsReportWithTheirLines) {
  struct Case {
    const char* name;
    u32 mode, width;
    void (*call)(JyNo__Ti_t*, u8*);
    const char* source;
    int line;
  };
  // Mode 3 is reported by the called function itself. Modes 0 to 2 with a width they do not handle
  // are reported by an inner helper, so the expected name differs from the function the lambda
  // calls. A line of -1 means that the report's line number is not compared.
  const Case cases[] = {
      {"JyNo__Vx_Vu__My_wf", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx_Vu__My_wf(d, m, 0); }, "Hrx1_To__JyNo__My", 529},
      {"JyNo__Vx_Vu__My_wi", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx_Vu__My_wi(d, m, 0); }, "Hrx1_To__JyNo__My", 451},
      {"JyNo__Vx_Vu__My_wu", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx_Vu__My_wu(d, m, 0); }, "Hrx1_To__JyNo__My", 395},
      {"JyNo__Vx__U_Chy", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx__U_Chy(d, m, 0, 1); }, "Hrx1_To__JyNo__Chy", 381},
      {"JyNo__Vx__I_Chy", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx__I_Chy(d, m, 0, 1); }, "Hrx1_To__JyNo__Chy", 427},
      {"JyNo__Vx__F_Chy", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx__F_Chy(d, m, 0, 1); }, "Hrx1_To__JyNo__Chy", 469},
      {"JyNo__Vx__Df_Chy", 3, 5, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx__Df_Chy(d, m, 0, 1); }, "Hrx1_To__JyNo__Chy", 512},
      {"JyNo__Vx_GuDx__My_wu", 0, 7, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx_Vu__My_wu(d, m, 0); }, "Hrx1_To__JyNo__My", -1},
      {"JyNo__Vx_GuDx__Chy_wi", 1, 7, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx__F_Chy(d, m, 0, 1); }, "Hrx1_To__JyNo__Chy", -1},
      {"JyNo__Vx_GuDx__My_wf", 2, 4, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx_Vu__My_wf(d, m, 0); }, "Hrx1_To__JyNo__My", -1},
      {"JyNo__Vx_GuDx__Chy_df", 2, 3, [](JyNo__Ti_t* d, u8* m) { JyNo__Vx__Df_Chy(d, m, 0, 1); }, "Hrx1_To__JyNo__Chy", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the descriptor is built, so the single report expected below also shows that
    // building it raised none.
    FatalCalls().clear();
    JyNo__Ti_t d = Numeric(c.mode, c.width, false, 1, 0, 10);
    u8 m[32] = {};
    c.call(&d, m);
    ASSERT_EQ(FatalCalls().size(), 1u);
    const FatalCall& f = FatalCalls()[0];
    EXPECT_EQ(f.Code, 79u);
    EXPECT_EQ(f.Sub, 15u);
    std::string want = std::string("!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: ") + c.name + "\n- ToKz: " + c.source + "\n";
    if (c.line >= 0) want += "- Gwx: " + std::to_string(c.line) + "\n";
    // Only the start of the text is compared; whatever follows the expected part is free to
    // change.
    EXPECT_EQ(f.Text.substr(0, want.size()), want);
    for (u8 b : m) EXPECT_EQ(b, 0);  // a report that returns writes nothing
  }
}

// Whatever an f32 setter is given, the f32 reader gives back a value inside
// the descriptor's range.
TEST_F(Conversion, WrittenThenReadStaysInRange) {
  // The fixed seed repeats the same sequence on each run of a build, so a failing case can be
  // reproduced.
  std::mt19937 rng(7);
  const f32 specials[] = {0.0f, -0.0f, std::numeric_limits<f32>::infinity(), -std::numeric_limits<f32>::infinity(),
                          std::numeric_limits<f32>::quiet_NaN(), 1e-45f, 3.4e38f, -3.4e38f};
  for (int i = 0; i < 20000; ++i) {
    // Floats get width 5 or 6, integers 3 to 6, which keeps clear of the widths that raise a
    // report.
    const u32 mode = rng() % 3, width = mode == 2 ? 5 + rng() % 2 : 3 + rng() % 4;
    const bool normalised = rng() & 1;
    f32 a = std::ldexp(static_cast<f32>(rng() % 2000) - 1000.0f, static_cast<int>(rng() % 20) - 10);
    f32 b = a + std::ldexp(static_cast<f32>(rng() % 1000 + 1), static_cast<int>(rng() % 20) - 10);
    if (!normalised && mode != 2) a = std::max(a, 0.0f);  // plain integers start at 0 in their natural range
    // Raising a to 0 can lift it above b: -5 and -2 become 0 and -2. Taking the larger as the
    // maximum then gives the range 0..0 instead of a reversed one.
    JyNo__Ti_t d = Numeric(mode, width, normalised, rng() % 4 == 0 ? 11 : 3, a, std::max(a, b));
    // One value in eight is a special; the others spread from tiny fractions to about 2^58 on
    // either side of zero, far outside most ranges.
    const f32 x = rng() % 8 == 0 ? specials[rng() % 8] : std::ldexp(static_cast<f32>(rng()) / 4294967296.0f - 0.5f,
                                                                     static_cast<int>(rng() % 80) - 20);
    // Component 3 of a 64-bit member ends at byte 32, so every choice below fits.
    u8 m[64] = {};
    const u32 c = rng() % 4;
    JyNo__Vx__F_Chy(&d, m, c, x);
    const f32 v = JyNo__Vx_Vu__My_wf(&d, m, c);
    // A NaN fails both comparisons, so it counts as out of range too.
    ASSERT_TRUE(v >= d.Min && v <= d.Max) << "mode " << mode << " w " << width << " norm " << normalised << " ["
                                          << d.Min << ", " << d.Max << "] wrote " << x << " read " << v;
  }
  EXPECT_TRUE(FatalCalls().empty());
}

}  // namespace
