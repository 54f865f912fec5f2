// The 4x4 product and the quaternion-to-matrix conversion beside the same
// operations written with GLM, in one run.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Hro1_Zz.h"

namespace {
// A small ring of inputs so that the loop does not fold into constants.
constexpr int kRing = 64;

// Holds the same numbers in both libraries' types, so each pair of benchmarks works on equal
// input.
struct Inputs {
  Hro1_Zz__Matrix4 a[kRing], b[kRing];
  Hro1_Zz__Quat q[kRing];
  glm::mat4 ga[kRing], gb[kRing];
  glm::quat gq[kRing];
  Inputs() {
    for (int r = 0; r < kRing; ++r) {
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          a[r].m[i][j] = 0.01f * (r + 3 * i + j + 1);
          b[r].m[i][j] = 0.02f * (r - i + 2 * j);
          // Copied index for index. GLM's first index picks a column, so its product may mean
          // another multiplication order, but the arithmetic is of the same size.
          ga[r][i][j] = a[r].m[i][j];
          gb[r][i][j] = b[r].m[i][j];
        }
      f32 x = 0.1f * r, y = 0.3f - 0.01f * r, z = 0.7f, w = 0.5f + 0.002f * r;
      // Scales to a unit quaternion, which a rotation matrix needs. The length cannot be zero,
      // since z is 0.7 and w at least 0.5.
      f32 l = std::sqrt(x * x + y * y + z * z + w * w);
      q[r] = {x / l, y / l, z / l, w / l};
      // GLM's constructor takes w first, unlike the x, y, z, w order above.
      gq[r] = glm::quat(w / l, x / l, y / l, z / l);
    }
  }
};
// Built on the first call, which each benchmark makes before its timed loop.
const Inputs& In() {
  static Inputs in;
  return in;
}
}  // namespace

static void BM_MatrixProduct_Orvanta(benchmark::State& state) {
  const Inputs& in = In();
  Hro1_Zz__Matrix4 out;
  int r = 0;
  for (auto _ : state) {
    Hro1_Zz__Do09__TaVe__ChyZu_wf44(&out, &in.a[r], &in.b[r]);
    benchmark::DoNotOptimize(out);
    // The mask wraps the index only because kRing is a power of two: 63 + 1 = 64, and 64 & 63 = 0.
    r = (r + 1) & (kRing - 1);
  }
}
BENCHMARK(BM_MatrixProduct_Orvanta);

static void BM_MatrixProduct_Glm(benchmark::State& state) {
  const Inputs& in = In();
  glm::mat4 out;
  int r = 0;
  for (auto _ : state) {
    out = in.ga[r] * in.gb[r];
    benchmark::DoNotOptimize(out);
    r = (r + 1) & (kRing - 1);
  }
}
BENCHMARK(BM_MatrixProduct_Glm);

static void BM_QuatToMatrix_Orvanta(benchmark::State& state) {
  const Inputs& in = In();
  Hro1_Zz__Matrix4 out;
  int r = 0;
  for (auto _ : state) {
    Hro1_Zz__Do09__TaVe__ChyGo__QUATRN(&out, &in.q[r]);
    benchmark::DoNotOptimize(out);
    r = (r + 1) & (kRing - 1);
  }
}
BENCHMARK(BM_QuatToMatrix_Orvanta);

static void BM_QuatToMatrix_Glm(benchmark::State& state) {
  const Inputs& in = In();
  glm::mat4 out;
  int r = 0;
  for (auto _ : state) {
    out = glm::mat4_cast(in.gq[r]);
    benchmark::DoNotOptimize(out);
    r = (r + 1) & (kRing - 1);
  }
}
BENCHMARK(BM_QuatToMatrix_Glm);
