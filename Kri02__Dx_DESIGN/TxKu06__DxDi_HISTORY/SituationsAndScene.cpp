// Attic collections 25 to 28 (the two situation boxes, activity, the user's
// history) and the current spacetime: element 0 of lane 5 with four empty
// elements, the scene "Scene #1" and its twelve things. The spacetime's
// content goes in through the appends, so the scene heads the things' list.
#include <math.h>

#include "AtticSupport.h"
#include "Hre7_Me.h"
#include "Hro1_Zz.h"
#include "Hro2_Wy.h"

using namespace dxdi;

namespace {

constexpr char kSource[] = "Hrx2_Tz__TxKu_Cha18__Jo";
constexpr u32 kSituationSize = 352, kSituationType = 434;
constexpr u32 kElementType = 505, kElementSize = 216;
constexpr u32 kSceneType = 506, kThingType = 198;
constexpr u32 kSpacetimeLane = 5;
constexpr u32 kFirstEditorScheme = 14, kStandardSituations = DxDi__So__WzSx__Jx;
constexpr u32 kStudyModels = TXKU_STUDY_BASE | 40, kStudyShapes = TXKU_STUDY_BASE | 45;
constexpr u32 kStudySituations = TXKU_STUDY_BASE | 16, kStudyPlaces = TXKU_STUDY_BASE | 156;
// Kind words of the spacetime's blocks: the elements (member 5), the scenes
// (member 3); a thing goes under the scene that heads it (kind 21).
constexpr u32 kElementsBlock = 0x514, kScenesBlock = 0x314, kSceneElement = 21;

constexpr char kThingText[] = "Things Information.^HxHo";

struct Thing {
  const char* Short;
  const char* Title;
  u32 A, B;
  bool Face;      // cube face 4 (the identity), else the Euler turns
  f32 Turns[3];
  f32 Position[3];
  f32 S;
  u16 Word96;
  u32 Word8, Word12;
  f32 At68;
};
constexpr Thing kThings[DXDI_THINGS] = {
    {"KuHo", "EMPTY", 0, 0, true, {}, {0, 0, 0}, 0.00001f, 0, 0, 0, 0},
    {"KuFz", "CAM_#1", 0, 27, false, {0, 0, 0}, {0, 0.5f, -8}, 1.0f, 0, 0, 0, 0},
    {"KuSpu", "SUN", 49, 28, false, {-0.25f, 0, 0}, {0, 1.5f, 0}, 0.5f, 0, 0, 0, 0},
    {"FzSpu", "KEY LIGHT", 48, 26, false, {0.08f, -0.117f, 0}, {-1.5f, 1.5f, 0}, 0.33f, 0, 0, 0, 0},
    {"KzFz", "HILITE BOX", 1, 3, true, {}, {0, 0, 0}, 1.0f, 0, 9, 31, 0},
    {"KzFz", "GROUND PLANE", 47, 1, true, {}, {0, -1, 0}, 1.0f, 7, 0, 0, 0},
    {"KzBa", "BACK WALL SLAB", 30, 7, false, {0, -0.1f, 0}, {1.5f, 0, 4}, 3.0f, 17, 0, 0, 0},
    {"KzBa", "CENTER OBJECT", 46, 38, false, {0, 0, 0}, {0, 1, -2}, 1.0f, 17, 0, 0, 0},
    {"KzBa", "RIGHT BALL", 16, 5, true, {}, {1, 8, 0}, 0.3f, 87, 0, 0, 1.0f},
    {"KzBa", "LEFT BALL", 18, 5, true, {}, {-1, 8, 0}, 0.15f, 87, 0, 0, 0.6f},
    {"KzBa", "RAMP RIGHT", 47, 7, false, {0, -0.25f, 0.125f}, {2, -0.25f, 0}, 1.0f, 7, 0, 0, 0},
    {"KzBa", "RAMP LEFT", 47, 7, false, {0, 0.25f, -0.125f}, {-2, -0.25f, 0}, 1.0f, 7, 0, 0, 0},
};

// A situation row: the attic's first editor scheme, its own lanes and three
// places of the study store.
void Situation(HriKx_v* ctx, u8* row, u32 b) {
  Put(row, 16, Hrx0_Ta__ElementRefMake(b | kFirstEditorScheme, 0));
  Put(row, 24, Hrx0_Ta__ElementRefMake(b, 1));
  Put(row, 136, Hrx0_Ta__ElementRefMake(b, 1));
  Put(row, 144, Hrx0_Ta__ElementRefMake(b, 2));
  Put(row, 152, Hrx0_Ta__ElementRefMake(b, 2));
  Put(row, 168, Hrx0_Ta__ElementRefMake(b, 0));
  Put(row, 176, Hrx0_Ta__ElementRefMake(b, 1));
  const ToVy places[3] = {{0, kStudySituations, {0, 7}}, {1, kStudySituations, {0, 7}}, {0, kStudyPlaces, {0, 7}}};
  for (u32 i = 0; i < 3; ++i) {
    ToVy r = places[i];
    // The type word is the study collection's item type; a study store that
    // is not there (or lacks the collection) leaves it 0 rather than ending
    // the process in the resolver.
    if (Hrx2_Tz__Jx_p(TxVx_Package(r.TxVx), TxVx_Index(r.TxVx))) r.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &r);
    Put(row, 224 + 16 * i, r);
  }
}

void Scene(Hro2_Wy__SceneHeader* scene, u32 b) {
  scene->ThingRoom = 64;
  scene->Situation = Hrx0_Ta__ElementRefMake(b | kStandardSituations, 0);
  scene->Models = kStudyModels;
  scene->Shapes = kStudyShapes;
}

void ThingFill(Hro2_Wy__MovingBody* body, const Thing& t) {
  u8* v = (u8*)body;
  memset(v + 8, 0, 16);
  memset(v + 68, 0, 4);
  memset(v + 96, 0, 2);
  memset(v + 194, 0, 34);
  Put(v, 80, Hrx0_Ta__ElementRefMake(kStudyModels, t.A));
  Put(v, 120, Hrx0_Ta__ElementRefMake(kStudyShapes, t.B));
  if (t.Face)
    Hro1_Zz__Do09__TaVe__ChyGoVeRz(&body->Transform, 4);
  else
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&body->Transform, Hro1_Zz__Vec2{t.Turns[0], t.Turns[1]}, t.Turns[2]);
  body->Transform.m[0][3] = 111.0f;
  body->Transform.m[1][3] = 222.0f;
  body->Transform.m[2][3] = 333.0f;
  body->Transform.m[3][3] = t.S;
  for (u32 i = 0; i < 3; ++i) body->Transform.m[3][i] = t.Position[i];
  Put(v, 96, t.Word96);
  Put(v, 8, t.Word8);
  Put(v, 12, t.Word12);
  Put(v, 68, t.At68);
}

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha18__Jo(HriKx_v* ctx) {
  const Scheme s = CurrentScheme(ctx);
  const u32 b = s.Base;

  u8 situations[DXDI_SITUATION_ROWS][kSituationSize] = {};
  for (u8* row : situations) Situation(ctx, row, b);
  CreateFilled(ctx, DxDi__So__WzSx__Jx, __func__, __LINE__, situations);
  CreateFilled(ctx, DxDi__Ye__WzSx__Jx, __func__, __LINE__, situations);
  CreateFilled(ctx, DxDi__MoSz__VeNe__Fe__Jx, __func__, __LINE__, nullptr);
  CreateFilled(ctx, DxDi__KeDz__JiFi__Jx, __func__, __LINE__, nullptr);

  const u32 id = CurrentItem(ctx, kSpacetimeLane, "Current Spacetimes", "LiveSpace",
                             "Basic locatiosn for the user to fill in and build upon.^HxHo", 0, 0, "DxDi__Fz_wkJo",
                             "Fe_wJo", __func__, kSource, __LINE__);
  if (!id || ctx->Status) return;

  static const u8 kZeroElement[kElementSize] = {};
  for (u32 k = 0; k < 4; ++k)
    if (!Append(ctx, ToVy{0, b, {kElementType, kElementsBlock}}, kElementType, kZeroElement, k ? k - 1 : 0)) return;

  Hro2_Wy__SceneHeader scene{};
  Hre7_Me__ToBrz__JxCha_utf8(ctx, &scene.Name, s.Culture, "Scene #1", "Scene #1", "Details about this Scene.^HxHo");
  Scene(&scene, b);
  scene.Word80 = 1977111.0;
  scene.Word112 = 30.0;
  scene.Speed = 1.0f;
  scene.Mode = 0x0E;
  scene.Word136 = 19771111;
  const f32 frame[8] = {1, 1, 1, -5, -1, -3, 5, 8}, light[4] = {5, 0, -0.5f, 0};
  memcpy(scene.Words140, frame, sizeof frame);
  memcpy(scene.Words172, light, sizeof light);
  scene.Word188 = 19.6f;
  Hro2_Wy__SceneHeader* stored =
      (Hro2_Wy__SceneHeader*)Append(ctx, ToVy{0, b, {kSceneType, kScenesBlock}}, kSceneType, &scene, 0);
  if (!stored) return;
  // The add keeps the scene's list words; the fields beside them are set again.
  Scene(stored, b);

  Hro2_Wy__MovingBody body{};
  for (u32 k = 0; k < DXDI_THINGS; ++k) {
    const Thing& t = kThings[k];
    Hre7_Me__ToBrz__JxCha_utf8(ctx, (u64*)&body, s.Culture, t.Short, t.Title, kThingText);
    ThingFill(&body, t);
    if (!Append(ctx, ToVy{0, b, {kSceneType, kSceneElement}}, kThingType, &body, k ? k - 1 : 0)) return;
  }
}
