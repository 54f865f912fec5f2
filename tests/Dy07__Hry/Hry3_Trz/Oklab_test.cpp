// OKLab against a float64 model of the published formulas, fixed points, and
// the round trip.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "Hry3_Trz.h"
#include "OrvantaTest.h"

namespace {

// The model file carries inputs as hexadecimal bit patterns, so both sides work on exactly the
// same float, without rounding through decimal text.
f32 FromBits(const std::string& hex) {
  const u32 b = (u32)std::stoul(hex, nullptr, 16);
  f32 f;
  memcpy(&f, &b, 4);
  return f;
}

TEST(Oklab, GridAndRandomColoursMatchTheFloat64Model) {
  orvanta_test::TempDir dir;
  const std::string path = dir.Path + "/oklab.txt";
  std::vector<std::string> argv = {"python3", std::string(ORVANTA_SOURCE_DIR) + "/tests/Dy07__Hry/Hry3_Trz/oklab_model.py",
                                   path};
  // The variable appends two arguments to the model's command line; without it the script gets
  // only the output path.
  if (const char* count = getenv("ORVANTA_MODEL_COUNT")) argv.insert(argv.end(), {"58", count});
  const orvanta_test::RunResult run = orvanta_test::Run(argv, {}, 120.0);
  ASSERT_EQ(run.Status, 0) << run.Out;
  std::ifstream in(path);
  std::string line;
  size_t cases = 0, failures = 0;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string kind, x, y, z;
    f64 want[3];
    // A line holds the direction, three inputs as bits and three expected results in decimal. F
    // selects the conversion to OKLab, any other kind the way back.
    ls >> kind >> x >> y >> z >> want[0] >> want[1] >> want[2];
    const f32 a = FromBits(x), b = FromBits(y), c = FromBits(z);
    const Hro1_Zz__Vec3 got = kind == "F" ? linear_srgb_to_oklab(a, b, c) : oklab_to_linear_srgb(a, b, c);
    const f64 g[3] = {got.x, got.y, got.z};
    ++cases;
    for (int k = 0; k < 3; ++k)
      if (!(fabs(g[k] - want[k]) <= 2e-5) && ++failures <= 10)
        ADD_FAILURE() << kind << " (" << a << ", " << b << ", " << c << ") component " << k << ": " << g[k]
                      << " model " << want[k];
  }
  // An empty or cut-off file would otherwise pass without a mismatch. The minimum is 17 * 17 * 17
  // + 20000 = 24913 lines.
  EXPECT_GE(cases, 17u * 17 * 17 + 20000);
  EXPECT_EQ(failures, 0u);
}

TEST(Oklab, WhiteAndBlack) {
  // White gets a tolerance because its result is a sum of rounded products, while zero inputs must
  // give exact zeros.
  const Hro1_Zz__Vec3 white = linear_srgb_to_oklab(1, 1, 1);
  EXPECT_NEAR(white.x, 1.0, 1e-6);
  EXPECT_NEAR(white.y, 0.0, 1e-6);
  EXPECT_NEAR(white.z, 0.0, 1e-6);
  const Hro1_Zz__Vec3 black = linear_srgb_to_oklab(0, 0, 0);
  EXPECT_EQ(black.x, 0.0f);
  EXPECT_EQ(black.y, 0.0f);
  EXPECT_EQ(black.z, 0.0f);
  const Hro1_Zz__Vec3 back = oklab_to_linear_srgb(0, 0, 0);
  EXPECT_EQ(back.x, 0.0f);
  EXPECT_EQ(back.y, 0.0f);
  EXPECT_EQ(back.z, 0.0f);
}

// Out-of-gamut and negative inputs convert without clamping, so the trip back
// returns them too.
TEST(Oklab, RoundTripReturnsTheInput) {
  // The fixed seed gives the same colours on every run, so a failure can be repeated.
  std::mt19937 rng(58);
  std::uniform_real_distribution<f32> d(-0.5f, 1.5f);
  for (int i = 0; i < 10000; ++i) {
    const f32 r = d(rng), g = d(rng), b = d(rng);
    const Hro1_Zz__Vec3 lab = linear_srgb_to_oklab(r, g, b);
    const Hro1_Zz__Vec3 rgb = oklab_to_linear_srgb(lab.x, lab.y, lab.z);
    ASSERT_NEAR(rgb.x, r, 2e-5) << r << " " << g << " " << b;
    ASSERT_NEAR(rgb.y, g, 2e-5) << r << " " << g << " " << b;
    ASSERT_NEAR(rgb.z, b, 2e-5) << r << " " << g << " " << b;
  }
}

}  // namespace
