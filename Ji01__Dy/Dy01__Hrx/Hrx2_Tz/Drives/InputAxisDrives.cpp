// Input-axis drives: the mind's four input values steer a typed value, as
// fractions of its range, as steps of a container box's members, or paced by
// the scene's speed. The drives are tables: which inputs feed which
// components. The scene is held only while its factor and the body's turn are
// read; the value is written after the gate is closed, since the setter runs
// the value's watcher, which may open the scene itself.
#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hro2_Wy.h"
#include "Hrx1_To.h"
#include "SceneAccess.h"

namespace {

constexpr u32 kScrollMember = 3, kZoomMember = 4;

struct AxisDrive {
  u8 Mask;          // the components written
  u8 Input[2];      // the input value each written component takes, in component order
  bool Inverted;    // g instead of f
  bool ListIsA673;  // the operand list itself must be a navigation-argument record
};

// By handler, in the order of the table in DriveHandlers.h.
constexpr AxisDrive kGx_X{1, {0, 0}, false, true}, kGx_Y{2, {0, 0}, false, false}, kGx_Z{4, {0, 0}, false, false},
    kGx_W{8, {0, 0}, false, false}, kGa_X{1, {1, 1}, false, false}, kGaZa_X{1, {1, 1}, true, false},
    kGa_Y{2, {1, 1}, false, false}, kGa_Z{4, {1, 1}, false, false}, kGa_W{8, {1, 1}, false, false},
    kXY{3, {0, 1}, false, false}, kYZ{6, {0, 1}, false, false}, kZW{12, {0, 1}, false, false},
    // w takes a0 and x a1: the written components in order are x (a1), w (a0).
    kWX{9, {1, 0}, false, false};

// s[0] when it is typed; null after the error convention.
const JzSpy__Ti_t* Typed(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  return JiWx__NonEmpty(ctx, s) ? s : nullptr;
}

const JzSpy__Ti_t* Box(HriKx_v* ctx) { return JiWx__OperandIsA(ctx, JIWX_LAYOUT_BOX); }

u64 Drive(HriKx_v* ctx, const AxisDrive& d) {
  if (d.ListIsA673 && !JiWx__IsA(ctx, JiWx__Current(ctx), JIWX_NAVIGATION_ARGUMENTS)) return 0;
  const JzSpy__Ti_t* s = Typed(ctx);
  if (!s) return 0;
  const f32* a = ctx->Mind->NeWx;
  f32 fractions[4] = {};
  u32 written = 0;
  for (u32 i = 0; i < 4; ++i) {
    if (!(d.Mask & 1u << i)) continue;
    const f32 v = a[d.Input[written++ & 1]];
    fractions[i] = d.Inverted ? JiWx__AxisFractionInverted(v) : JiWx__AxisFraction(v);
  }
  const Hro1_Zz__Vec4 f{fractions[0], fractions[1], fractions[2], fractions[3]};
  ToVy r = s->Reference;
  ToVy__Tu_ChyVo_wfa4(ctx, &r, &f, d.Mask);
  return 0;
}

ToVy Member(const JzSpy__Ti_t* s, u32 m) { return JiWx__MemberOf(s, m); }

void Add(HriKx_v* ctx, const ToVy& r, const Hro1_Zz__Vec4& deltas, u32 mask, u32 relative) {
  mask = JiWx__FiniteMask(&deltas, mask);
  if (mask) ToVy__Tu_ChyZo_wf4(ctx, &r, &deltas, mask, relative);
}

// The type the reference designates is the box's own, not one derived from
// it; a packed reference carries the type in its kind word.
bool ExactlyABox(const ToVy& r) {
  const u32 word = r.Brz_NoVy.KiTo_q;
  if (KiTo_TiJy(word) == Tx_TiJy__JzGre_k && word >= 0x400000) return false;
  return ToVy_Type(r) == JIWX_LAYOUT_BOX;
}

// The scene as the timed drives read it: k = speed x yaw (0 when the scene
// cannot be opened), and the rotation of the situation's subject body.
struct ScenePace {
  bool Open;
  f32 K;
  bool HasBody;
  Hro1_Zz__Matrix4 Turn;
};

ScenePace ReadScene(HriKx_v* ctx) {
  ScenePace p{};
  jiwx_scene::Scene scene;
  if (!jiwx_scene::Enter(ctx, &scene)) return p;
  if (scene.Header) {
    const Hro2_Wy__SceneHeader h = jiwx_scene::LoadHeader(scene.Header);
    p.Open = true;
    p.K = (f32)((f64)h.Speed * h.Yaw);
    const Hri1_Sz__WzSx_t* sx = jiwx_scene::Situation(ctx);
    if (const u8* body = sx ? jiwx_scene::Body(ctx, scene, sx->SubjectBody, 0) : nullptr) {
      p.HasBody = true;
      memcpy(&p.Turn, body + offsetof(Hro2_Wy__MovingBody, Transform), sizeof p.Turn);
    }
  }
  jiwx_scene::Close(ctx, &scene);
  return p;
}

u64 Paced(HriKx_v* ctx, u32 relative) {
  const JzSpy__Ti_t* s = Typed(ctx);
  if (!s) return 0;
  const ToVy r = s->Reference;
  const ScenePace p = ReadScene(ctx);
  if (!p.Open) return 0;
  const f32* a = ctx->Mind->NeWx;
  Add(ctx, r, Hro1_Zz__Vec4{p.K * a[0], p.K * a[1], p.K * a[2], p.K * a[3]}, 15, relative);
  return 0;
}

}  // namespace

f32 JiWx__AxisFraction(f32 a) {
  if (isnan(a) || a >= 1.0f) return 1.0f;
  return fmaxf((a + 1.0f) * 0.5f, 0.0f);
}

f32 JiWx__AxisFractionInverted(f32 a) {
  if (isnan(a) || a <= -1.0f) return 1.0f;
  return fmaxf((1.0f - a) * 0.5f, 0.0f);
}

u64 JiWx__ToTre__KuNe__Vo1D_Gx__X(HriKx_v* ctx) { return Drive(ctx, kGx_X); }
u64 JiWx__ToTre__KuNe__Vo1D_Gx__Y(HriKx_v* ctx) { return Drive(ctx, kGx_Y); }
u64 JiWx__ToTre__KuNe__Vo1D_Gx__Z(HriKx_v* ctx) { return Drive(ctx, kGx_Z); }
u64 JiWx__ToTre__KuNe__Vo1D_Gx__W(HriKx_v* ctx) { return Drive(ctx, kGx_W); }
u64 JiWx__ToTre__KuNe__Vo1D_Ga__X(HriKx_v* ctx) { return Drive(ctx, kGa_X); }
u64 JiWx__ToTre__KuNe__Vo1D_GaZa__X(HriKx_v* ctx) { return Drive(ctx, kGaZa_X); }
u64 JiWx__ToTre__KuNe__Vo1D_Ga__Y(HriKx_v* ctx) { return Drive(ctx, kGa_Y); }
u64 JiWx__ToTre__KuNe__Vo1D_Ga__Z(HriKx_v* ctx) { return Drive(ctx, kGa_Z); }
u64 JiWx__ToTre__KuNe__Vo1D_Ga__W(HriKx_v* ctx) { return Drive(ctx, kGa_W); }
u64 JiWx__ToTre__KuNe__Vo2D__XY(HriKx_v* ctx) { return Drive(ctx, kXY); }
u64 JiWx__ToTre__KuNe__Vo2D__YZ(HriKx_v* ctx) { return Drive(ctx, kYZ); }
u64 JiWx__ToTre__KuNe__Vo2D__ZW(HriKx_v* ctx) { return Drive(ctx, kZW); }
u64 JiWx__ToTre__KuNe__Vo2D__WX(HriKx_v* ctx) { return Drive(ctx, kWX); }

u64 JiWx__ToTre__ByBz__GeChy(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Box(ctx)) {
    const f32* a = ctx->Mind->NeWx;
    Add(ctx, Member(s, kScrollMember), Hro1_Zz__Vec4{a[0], a[1], a[2], a[3]}, 15, 0);
  }
  return 0;
}

u64 JiWx__ToTre__ByBz__GyChy(HriKx_v* ctx) {
  if (const JzSpy__Ti_t* s = Box(ctx)) Add(ctx, Member(s, kZoomMember), Hro1_Zz__Vec4{ctx->Mind->NeWx[0], 0, 0, 0}, 1, 0);
  return 0;
}

u64 JiWx__ToTre__ByBz__YzYu(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Box(ctx);
  if (!s || !ExactlyABox(s->Reference)) return 0;
  const ToVy scroll = Member(s, kScrollMember), zoom = Member(s, kZoomMember);
  ToVy__Tu_ChyStz(ctx, &scroll, 15);
  ToVy__Tu_ChyDe(ctx, &zoom, 1);
  return 0;
}

u64 JiWx__ToTre__ByBz__ToDa(HriKx_v* ctx) {
  Box(ctx);
  return 0;
}

u64 JiWx__ToTre__ByBz__GeGyYy(HriKx_v* ctx) {
  Typed(ctx);
  return 0;
}

u64 JiWx__ToTre__DzSo__ChyZoGi(HriKx_v* ctx) { return Paced(ctx, 1); }
u64 JiWx__ToTre__DzSo__ChyZoGy(HriKx_v* ctx) { return Paced(ctx, 1); }

u64 JiWx__ToTre__DzSo__ChyZoSa(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Typed(ctx);
  if (!s) return 0;
  const ToVy r = s->Reference;
  const f32* a = ctx->Mind->NeWx;
  Hro1_Zz__Vec3 d{a[0], a[1], a[2]};
  const ScenePace p = ReadScene(ctx);
  if (p.HasBody) {
    const Hro1_Zz__Vec3 local = d;
    Hro1_Zz__Do09__TaVe__GoChy_wf3(&d, &p.Turn, &local);
  }
  Add(ctx, r, Hro1_Zz__Vec4{d.x, d.y, d.z, 0}, 15, 0);
  return 0;
}

// The factor's scaled input is added unturned: the turn through the subject
// body and back through the view source's inverse changes nothing the
// operation uses.
u64 JiWx__ToTre__DzSo__ChyZoSaZi(HriKx_v* ctx) { return Paced(ctx, 0); }
