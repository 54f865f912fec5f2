#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <vector>

#include "../tests/Dy01__Hrx/Hrx2_Tz/SceneStore.h"
#include "Camera.h"

// The body-list walk through the dispatch over a 4,096-body scene (the scene
// record opened under its gate, each body fetched, copied out, flagged and
// copied back) against a plain loop over a std::vector of 256-byte bodies
// following the same links; the camera rotate through the dispatch against
// the same products in GLM.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

constexpr u32 kWalkBodies = 4096;

struct Scene : orvanta_test::SceneStore {
  void TestBody() override {}
  Scene() {
    SetUp();
    Launch.Log = Quiet;
  }
  ~Scene() { TearDown(); }
  // The body block made again with n bodies linked in order.
  void Bodies(u32 n) {
    MakeCollectionBlock(TxKo_KuTi(Spacetime, 2), kScene, 198, 22, sizeof(Hro2_Wy__MovingBody), n, 1);
    for (u32 i = 0; i < n; ++i) Link(i, i + 1 < n ? i + 1 : 0xFFFF);
    Hro2_Wy__SceneHeader h = GetHeader();
    h.FirstThing = 0;
    h.ThingCount = n;
    PutHeader(h);
  }
  // A camera driving body 3 and an operand list naming it, made current.
  void Camera() {
    u8* cameras = Rows(TXKU_STUDY_BASE | 120, sizeof(JiWx__Camera), 1, JIWX_SCENE_ELEMENT);
    JiWx__Camera c{};
    c.SceneId = kScene, c.CameraBody = 1, c.CurrentBody = 3;
    memcpy(cameras, &c, sizeof c);
    Mind(1e-6f, -1e-6f, 1e-6f, 0);
    Operands({Reference(ToVy{0, TXKU_STUDY_BASE | 120, {JIWX_SCENE_ELEMENT, 7}})});
  }
  HriKx_v* Brain2() { return B; }
  Hro2_Wy__MovingBody Body(u32 i) { return GetBody(i); }
  void Run(u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(B, row, column); }
};

bool CellOf(JiWx__Handler handler, u32* row, u32* column) {
  for (u32 r = 1; r < kVerbRows; ++r)
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
      if (Hrx5_Ji__VerbTable__Cell(r, c) == handler) {
        *row = r, *column = c;
        return true;
      }
  return false;
}

void BM_SceneWalk_Orvanta(benchmark::State& state) {
  Scene s;
  s.Bodies(kWalkBodies);
  u32 row = 0, column = 0;
  if (!CellOf(JiWx__JoSme__JoDi__ByBz__Kwz_Ye, &row, &column)) {
    state.SkipWithError("no cell holds the walk");
    return;
  }
  for (auto _ : state) s.Run(row, column);
  if (s.Brain2()->Status != 0 || s.Body(kWalkBodies - 1).Flags != 0x1040) state.SkipWithError("not every body");
  state.SetItemsProcessed(state.iterations() * kWalkBodies);
}

struct PlainBody {
  u8 Head[2];
  u16 Next;
  u8 Middle[188];
  u16 Flags;
  u8 Tail[62];
};
static_assert(sizeof(PlainBody) == 256);

void BM_SceneWalk_Vector(benchmark::State& state) {
  std::vector<PlainBody> bodies(kWalkBodies);
  for (u32 i = 0; i < kWalkBodies; ++i) bodies[i].Next = (u16)(i + 1 < kWalkBodies ? i + 1 : 0xFFFF);
  for (auto _ : state) {
    u32 i = 0;
    for (u32 seen = 0; i < bodies.size() && seen < bodies.size(); ++seen) {
      bodies[i].Flags |= 0x1040;
      i = bodies[i].Next;
    }
    benchmark::DoNotOptimize(bodies.data());
  }
  state.SetItemsProcessed(state.iterations() * kWalkBodies);
}

void BM_CameraRotate_Orvanta(benchmark::State& state) {
  Scene s;
  s.Camera();
  u32 row = 0, column = 0;
  if (!CellOf(JiWx__MzHra__HryMz__KwyDri__GoChy, &row, &column)) {
    state.SkipWithError("no cell holds the rotate");
    return;
  }
  for (auto _ : state) s.Run(row, column);
  if (s.Brain2()->Status != 0) state.SkipWithError("the rotate failed");
  state.SetItemsProcessed(state.iterations());
}

void BM_CameraRotate_Glm(benchmark::State& state) {
  glm::mat3 p(1.0f), q(1.0f);
  const glm::vec3 in(1e-6f, -1e-6f, 1e-6f);
  for (auto _ : state) {
    const glm::vec3 a = 0.5f * (p * in) * glm::two_pi<float>();
    q = q * glm::mat3(glm::eulerAngleYXZ(a.y, a.x, a.z));
    benchmark::DoNotOptimize(q);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SceneWalk_Orvanta);
BENCHMARK(BM_SceneWalk_Vector);
BENCHMARK(BM_CameraRotate_Orvanta);
BENCHMARK(BM_CameraRotate_Glm);
