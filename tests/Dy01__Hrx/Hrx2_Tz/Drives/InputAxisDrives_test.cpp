// Input-axis drives through the dispatch: fractions of a value's range, steps
// of a layout box's members, and drives paced by the scene (its record built
// here as lane 5 record 0 of the attic), one turned by the subject body and
// compared with GLM.
#include <math.h>

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "ElementStore.h"
#include "Hri3_Ne.h"
#include "Hro2_Wy.h"

using namespace orvanta_test;

namespace {

constexpr u32 kRow = 65;
constexpr u32 kPlaceAt = 32;      // member 8 of a picture: four f32 in [-1, 1]
constexpr u32 kScrollAt = 184, kZoomAt = 196;  // members 3 and 4 of a layout box

TEST(AxisFraction, BothFractionsOfTheInputValue) {
  const struct {
    f32 A, F, G;
  } kCases[] = {{-1, 0, 1}, {0, 0.5f, 0.5f}, {0.5f, 0.75f, 0.25f}, {1, 1, 0}, {3, 1, 0}, {NAN, 1, 1},
                {-3, 0, 1}, {-INFINITY, 0, 1}, {INFINITY, 1, 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(JiWx__AxisFraction(c.A), c.F) << c.A;
    EXPECT_EQ(JiWx__AxisFractionInverted(c.A), c.G) << c.A;
  }
}

class Drives : public ElementStore {
 protected:
  void SetUp() override {
    ElementStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(Elements(868, 220), nullptr);
    ASSERT_NE(Elements(379, sizeof(ByBz)), nullptr);
  }
  static ToVy Place(u32 i = 1) {
    ToVy r = Ref(868, i);
    r.Brz_NoVy.KiTo_q |= 8u << 8;
    return r;
  }
  void SetPlace(f32 x, f32 y, f32 z, f32 w) {
    const f32 v[4] = {x, y, z, w};
    memcpy(Element(868, 1) + kPlaceAt, v, sizeof v);
  }
  std::array<f32, 4> PlaceNow() {
    std::array<f32, 4> v;
    memcpy(v.data(), Element(868, 1) + kPlaceAt, sizeof v);
    return v;
  }

  // The current space-time: its header (speed, yaw) and `bodies` moving bodies.
  Hro2_Wy__SceneHeader* Scene(f32 speed, f64 yaw, u32 bodies = 2) {
    auto* record = (JxKo__Ti_t*)StoreFixture::Record(TXKU_ATTIC, Tx_KyJy__Jo__Jx, 0);
    if (!record) return nullptr;
    MakeCollectionBlock(&record->JxWy_KuTi, JIWX_SPACE_TIME, 506, Tx_TiJy__JoDi_k, sizeof(Hro2_Wy__SceneHeader), 1);
    MakeCollectionBlock(&record->JxRe_KuTi, JIWX_SPACE_TIME, 198, Tx_TiJy__JoDz_k, sizeof(Hro2_Wy__MovingBody), bodies);
    memset(record->JxWy_KuTi.Data, 0, sizeof(Hro2_Wy__SceneHeader));
    memset(record->JxRe_KuTi.Data, 0, sizeof(Hro2_Wy__MovingBody) * bodies);
    auto* h = (Hro2_Wy__SceneHeader*)record->JxWy_KuTi.Data;
    h->Speed = speed;
    h->Yaw = yaw;
    return h;
  }
  // A stored body row: the block does not keep the matrix's alignment.
  u8* Body(u32 i) {
    auto* record = (JxKo__Ti_t*)StoreFixture::Record(TXKU_ATTIC, Tx_KyJy__Jo__Jx, 0);
    return record->JxRe_KuTi.Data + sizeof(Hro2_Wy__MovingBody) * i;
  }
  Hri1_Sz__WzSx_t* Situation() {
    const u64 s = B->Mind->Situation;
    return (Hri1_Sz__WzSx_t*)Jx_Te__JxKz_p(B, (u32)(s >> 32), (u32)s, 0);
  }
  ByBz& Box(u32 i = 1) { return *(ByBz*)Element(379, i); }
};

// a0 = 0.5 gives f 0.75, a1 = -0.5 gives f 0.25 and g 0.75; on [-1, 1] the
// fractions 0.75 and 0.25 are 0.5 and -0.5.
TEST_F(Drives, EachAxisDriveSetsItsComponentsFromItsInputs) {
  const struct {
    u32 Column;
    f32 X, Y, Z, W;
  } kCases[] = {
      {0, 0.5f, 2, 2, 2},      {1, 2, 0.5f, 2, 2},     {2, 2, 2, 0.5f, 2},   {3, 2, 2, 2, 0.5f},
      {4, -0.5f, 2, 2, 2},     {5, 0.5f, 2, 2, 2},     {6, 2, -0.5f, 2, 2},  {7, 2, 2, -0.5f, 2},
      {8, 2, 2, 2, -0.5f},     {9, 0.5f, -0.5f, 2, 2}, {10, 2, 0.5f, -0.5f, 2}, {11, 2, 2, 0.5f, -0.5f},
      {12, -0.5f, 2, 2, 0.5f},  // w from a0, x from a1
  };
  constexpr f32 kStart = 0.125f;
  for (const auto& c : kCases) {
    SetPlace(kStart, kStart, kStart, kStart);
    const auto others = Bytes(868);
    Inputs(0.5f, -0.5f, 0.9f, -0.9f);
    Operand(Place(), JIWX_NAVIGATION_ARGUMENTS);
    Run(kRow, c.Column);
    EXPECT_EQ(B->Status, 0) << c.Column;
    const f32 want[4] = {c.X, c.Y, c.Z, c.W};
    const auto now = PlaceNow();
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(now[i], want[i] == 2 ? kStart : want[i]) << c.Column << " component " << i;
    // Nothing else of the table moved.
    auto after = Bytes(868);
    memcpy(after.data() + Stride(868) + kPlaceAt, others.data() + Stride(868) + kPlaceAt, 16);
    EXPECT_EQ(after, others) << c.Column;
  }
}

TEST_F(Drives, OnlyTheFirstDriveTestsTheListSlot) {
  SetPlace(0, 0, 0, 0);
  Inputs(1, 1, 1, 1);
  Operand(Place(), JIWX_USER_NOTE);  // s[0] typed, the list not of 673
  Run(kRow, 0);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
  EXPECT_EQ(ErrorRuns(), 1u);
  EXPECT_EQ(PlaceNow()[0], 0.0f);
  for (u32 c = 1; c <= 12; ++c) {
    B->Status = 0;
    Seen.clear();
    Operand(Place(), JIWX_USER_NOTE);
    Run(kRow, c);
    EXPECT_EQ(B->Status, 0) << c;
  }
  EXPECT_EQ(PlaceNow(), (std::array<f32, 4>{1, 1, 1, 1}));
}

TEST_F(Drives, AnEmptyOperandIsStatus28ForEveryDrive) {
  const u32 kColumns[] = {1, 9, 17, 18, 20, 21};  // one-axis, two-axis, the box check, the timed drives
  for (u32 c : kColumns) {
    B->Status = 0;
    Seen.clear();
    Operand(ToVy{});
    Run(kRow, c);
    EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE) << c;
    EXPECT_EQ(ErrorRuns(), 1u) << c;
  }
}

TEST_F(Drives, TheBoxDrivesStepScrollAndZoom) {
  Box().Scroll[0] = 1;
  Box().Scroll[1] = 2;
  Box().Scroll[2] = 3;
  Box().Zoom = 0.5f;
  Inputs(0.25f, -0.5f, 0.75f, 9);
  Operand(Ref(379, 1));
  Run(kRow, 13);
  EXPECT_EQ(Box().Scroll[0], 1.25f);
  EXPECT_EQ(Box().Scroll[1], 1.5f);
  EXPECT_EQ(Box().Scroll[2], 3.75f);
  EXPECT_EQ(Box().Zoom, 0.5f) << "the fourth input has no component of the scroll";
  Run(kRow, 14);
  EXPECT_EQ(Box().Zoom, 0.75f);
  // Not a number: nothing.
  Inputs(NAN, NAN, 1, 0);
  Run(kRow, 13);
  Run(kRow, 14);
  EXPECT_EQ(Box().Scroll[0], 1.25f);
  EXPECT_EQ(Box().Scroll[2], 4.75f);
  EXPECT_EQ(Box().Zoom, 0.75f);
  // The reset: the scroll to 0, the zoom to its default (the descriptor's).
  Run(kRow, 15);
  EXPECT_EQ(Box().Scroll[0], 0.0f);
  EXPECT_EQ(Box().Scroll[2], 0.0f);
  const JyNo__Ti_t* zoom = Jy_Te__JyNo_p(B, 379, 4, 0);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(Box().Zoom, zoom->Default);
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(ErrorRuns(), 0u);
}

TEST_F(Drives, TheBoxChecksRefuseOtherTypesButTheLastTakesAnyTypedSlot) {
  const auto before = Bytes(868);
  for (u32 c : {13u, 14u, 15u, 16u}) {
    B->Status = 0;
    Seen.clear();
    Operand(Place());
    Run(kRow, c);
    EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE) << c;
    EXPECT_EQ(ErrorRuns(), 1u) << c;
  }
  B->Status = 0;
  Seen.clear();
  Operand(Place());
  Run(kRow, 17);
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(ErrorRuns(), 0u);
  EXPECT_EQ(Bytes(868), before);
}

TEST_F(Drives, TimedDrivesArePacedBySpeedTimesYaw) {
  const struct {
    u32 Column;
    f32 Speed;
    f64 Yaw;
    f32 Want;  // the change of x for a0 = 0.25
    const char* What;
  } kCases[] = {
      {18, 0, 0.5, 0, "speed 0 adds nothing"},
      {18, 2, 0.5, 0.5f, "k = 1, relative: a x the range 2"},
      {19, 2, 0.5, 0.5f, "the twin"},
      {18, 1, 0.25, 0.125f, "k = 0.25"},
      {21, 2, 0.5, 0.25f, "absolute: k x a"},
      {21, 0.5f, 0.5, 0.0625f, "absolute, k = 0.25"},
  };
  for (const auto& c : kCases) {
    ASSERT_NE(Scene(c.Speed, c.Yaw), nullptr);
    SetPlace(0, 0, 0, 0);
    Inputs(0.25f, 0, 0, 0);
    Operand(Place());
    Run(kRow, c.Column);
    EXPECT_EQ(B->Status, 0) << c.What;
    EXPECT_EQ(PlaceNow()[0], c.Want) << c.What;
    EXPECT_EQ(Situation()->SceneRef, (u64)JIWX_SPACE_TIME << 32) << c.What;
  }
}

TEST_F(Drives, WithoutASceneTheTimedDrivesAddNothing) {
  SetPlace(0, 0, 0, 0);
  Inputs(0.25f, 0.25f, 0.25f, 0.25f);
  for (u32 c : {18u, 19u, 21u}) {
    Operand(Place());
    Run(kRow, c);
    EXPECT_EQ(B->Status, 0);
  }
  EXPECT_EQ(PlaceNow(), (std::array<f32, 4>{0, 0, 0, 0}));
  // The body-relative drive adds the input unturned.
  Operand(Place());
  Run(kRow, 20);
  EXPECT_EQ(PlaceNow(), (std::array<f32, 4>{0.25f, 0.25f, 0.25f, 0}));
}

TEST_F(Drives, TheBodyRelativeDriveTurnsTheInputByTheSubjectBody) {
  ASSERT_NE(Scene(1, 1), nullptr);
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 1, 0));
  // Row i of the body's transform is GLM's column i: row vectors times the
  // rows give GLM's matrix times the column vector.
  f32 rows[16];
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 4; ++j) rows[4 * i + j] = turn[i][j];
  memcpy(Body(1) + offsetof(Hro2_Wy__MovingBody, Transform), rows, sizeof rows);
  Situation()->SubjectBody = (u64)JIWX_SPACE_TIME << 32 | 1;
  SetPlace(0, 0, 0, 0);
  Inputs(0.3f, -0.2f, 0.4f, 0.9f);
  Operand(Place());
  Run(kRow, 20);
  const glm::vec4 want = turn * glm::vec4(0.3f, -0.2f, 0.4f, 0.0f);
  const auto now = PlaceNow();
  for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(now[i], want[i], 1e-5) << i;
  EXPECT_EQ(now[3], 0.0f);
  EXPECT_NEAR(now[0], 0.4f, 1e-5);
}

}  // namespace
