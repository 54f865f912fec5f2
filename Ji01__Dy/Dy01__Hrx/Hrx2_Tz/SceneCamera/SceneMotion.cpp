// Motion requests, steering and the scene touches: each reaches the scene
// record the one way (SceneAccess.h) and changes a body's flags, turn rate
// or pose under the scene's exclusive gate. A value that is not finite never
// reaches a pose or a turn rate: it would spread into every later frame.
#include <math.h>

#include "Dumps.h"
#include "Handlers.h"
#include "SceneAccess.h"

using namespace jiwx_scene;

namespace {

constexpr f32 kFacing = 0.9999f, kBehind = -0.999f, kMostImpulse = 1.4142135f;
constexpr f32 kYawStep = 0.0625f, kYawKick = 1.414f;
// The list walk visits at most the body block's count: a stored link cycle
// would hang the brain.

using Setter = void (*)(Hro2_Wy__MovingBody*);

bool Finite(const Hro1_Zz__Vec3& v) { return isfinite(v.x) && isfinite(v.y) && isfinite(v.z); }
f32 Dot(const Hro1_Zz__Vec3& a, const Hro1_Zz__Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The operand body of a motion request: s[0] must have a type; a slot that
// names no moving body ends the request quietly.
bool MotionOperand(HriKx_v* ctx, u64* body) {
  JzSpy__Ti_t* list = JiWx__Current(ctx);
  JzSpy__Ti_t* s0 = JiWx__Operand(ctx, list, 0);
  if (!JiWx__NonEmpty(ctx, s0)) return false;
  if (!JiWx__RefersTo(s0, 198)) return false;
  *body = Ref(s0->Reference.TxVx, s0->Reference.Ti);
  return true;
}

u64 Request(HriKx_v* ctx, Setter set) {
  u64 body;
  if (!MotionOperand(ctx, &body)) return 0;
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  u8* row = Body(ctx, s, body, 1);
  if (row && set) SetFlags(row, set);
  Close(ctx, &s);
  return 0;
}

u64 WorkToDo(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 209, "WORK_TODO");
  return 0;
}

// The body the current slot's reference names (steering takes it untested).
u64 CurrentBody(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = JiWx__Current(ctx);
  return Ref(s->Reference.TxVx, s->Reference.Ti);
}

// 16 w (1 - 2 |turn rate|^2), none once the body already turns fast.
f32 Gain(const Hro2_Wy__MovingBody& b, f32 w) {
  const f32 r = Dot(b.TurnImpulse, b.TurnImpulse);
  return r <= 0.5f ? 16.0f * w * (1.0f - 2.0f * r) : 0.0f;
}

// Turn rate += k * axis in the body's own axes; the steering flags set.
void Impulse(Hro2_Wy__MovingBody* b, const Hro1_Zz__Vec3& axis, f32 k) {
  Hro1_Zz__Vec3 local;
  Hro1_Zz__Do09__TaVe__ZxGoChy_wf3(&local, &b->Transform, &axis);
  b->TurnImpulse.x += k * local.x;
  b->TurnImpulse.y += k * local.y;
  b->TurnImpulse.z += k * local.z;
  Hro2_Wy__JoDz__KriChy_KwyDri(b);
}

void TurnToward(Hro2_Wy__MovingBody* b, const Hro2_Wy__MovingBody& target, f32 g) {
  const Hro1_Zz__Vec3 from = Row(b->Transform, 3), to = Row(target.Transform, 3), f = Row(b->Transform, 2);
  Hro1_Zz__Vec3 d;
  Hro1_Zz__Do09__TaVe__RzChyGz(&d, &from, &to);
  const f32 c = Dot(d, f);
  if (!(c < kFacing)) return;
  Hro1_Zz__Vec3 a{d.y * f.z - d.z * f.y, d.z * f.x - d.x * f.z, d.x * f.y - d.y * f.x};
  if (c < kBehind) a = {0, 0, 0};
  Impulse(b, a, fminf(1.0f - c, kMostImpulse) * g);
}

void Level(Hro2_Wy__MovingBody* b, f32 g) {
  const Hro1_Zz__Vec3 u = Row(b->Transform, 1);
  if (!(u.y < kFacing)) return;
  Hro1_Zz__Vec3 axis{u.z, 0, -u.x};
  if (u.y < kBehind) axis = {0, 0, 0};
  Impulse(b, axis, fminf(1.0f - u.y, kMostImpulse) * g);
}

enum Steer : u32 { kToward = 1, kLevel = 2 };

u64 Steering(HriKx_v* ctx, u32 what) {
  const u64 body = CurrentBody(ctx);
  const f32 w = ctx->Mind ? ctx->Mind->NeWx[3] : 0.0f;
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  u8* row = Body(ctx, s, body, 1);
  Hri1_Sz__WzSx_t* sx = Situation(ctx);
  if (row && isfinite(w)) {
    Hro2_Wy__MovingBody b = Load(row);
    if (Finite(b.TurnImpulse)) {
      const f32 g = Gain(b, w);
      if (what & kToward) {
        const u8* t = sx ? Body(ctx, s, sx->TargetBody, 1) : nullptr;
        if (t) TurnToward(&b, Load(t), g);
      }
      if (what & kLevel) Level(&b, g);
      Store(row, b);
    }
  }
  Close(ctx, &s);
  return 0;
}

// Reaches the scene and marks the operand body used; nothing changes.
u64 Reach(HriKx_v* ctx) {
  const u64 body = CurrentBody(ctx);
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  Body(ctx, s, body, 1);
  Close(ctx, &s);
  return 0;
}

// Reaches the scene with the situation's bodies named by the two fields.
u64 Touch(HriKx_v* ctx, u64 Hri1_Sz__WzSx_t::*first, u64 Hri1_Sz__WzSx_t::*second) {
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  if (Hri1_Sz__WzSx_t* sx = Situation(ctx)) {
    const u64 a = sx->*first, b = second ? sx->*second : 0;
    Body(ctx, s, a, 1);
    if (second && ctx->Status == 0) Body(ctx, s, b, 1);
  }
  Close(ctx, &s);
  return 0;
}

}  // namespace

// ---- Motion requests ------------------------------------------------------------------
u64 JiWx__JoSme__JoDz__Wi_Ye(HriKx_v* ctx) { return Request(ctx, Hro2_Wy__JoDz__KriChy_KwyDri); }
u64 JiWx__JoSme__JoDz__WxWy_Ye(HriKx_v* ctx) { return Request(ctx, Hro2_Wy__JoDz__KriChy_KwyWx); }
u64 JiWx__JoSme__JoDi__GeDryPz(HriKx_v* ctx) { return Request(ctx, Hro2_Wy__JoDz__KriChy_GeDryPz); }
u64 JiWx__JoSme__JoDz__Wa_Ye(HriKx_v* ctx) { return Request(ctx, Hro2_Wy__JoDz__KriChy_WaTre); }
u64 JiWx__JoSme__JoDz__GyWx_Ye(HriKx_v* ctx) { return Request(ctx, Hro2_Wy__JoDz__KriChy_WaTre); }
u64 JiWx__JoSme__JoDz__Tru_Ye(HriKx_v* ctx) { return Request(ctx, nullptr); }

u64 JiWx__JoSme__JoDi__ByBz__Kwz_Ye(HriKx_v* ctx) {
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  if (s.Header) {
    const Hro2_Wy__SceneHeader h = LoadHeader(s.Header);
    const u32 most = TxKo_KuTi(s.Record, kBodyBlock)->Most;
    u32 i = h.ThingCount ? h.FirstThing : 0xFFFF;
    for (u32 seen = 0; i < most && seen < most; ++seen) {
      u8* row = Body(ctx, s, Ref(s.Id, i), 1);
      if (!row) break;
      SetFlags(row, Hro2_Wy__JoDz__KriChy_KwyWx);
      i = NextBody(s, row);
    }
  }
  Close(ctx, &s);
  return 0;
}

u64 JiWx__JoSme__We__SmxGry(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__JoSme__We__YoMu(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__JoSme__We__YoMo(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__JoSme__We__SmxKweStx(HriKx_v* ctx) { return WorkToDo(ctx); }

// ---- Steering ------------------------------------------------------------------------------
u64 JiWx__KaDri__GoDri__SeHe(HriKx_v* ctx) { return Steering(ctx, kToward); }
u64 JiWx__KaDri__GoDri__GaStxGry(HriKx_v* ctx) { return Steering(ctx, kLevel); }
u64 JiWx__KaDri__GoDri__Se(HriKx_v* ctx) { return Steering(ctx, kToward | kLevel); }

u64 JiWx__KaDri__GoDri__GiTy(HriKx_v* ctx) {
  const u64 body = CurrentBody(ctx);
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  u8* row = Body(ctx, s, body, 1);
  if (row && s.Header) {
    const f32 yaw = (f32)LoadHeader(s.Header).Yaw * kYawStep;
    Hro2_Wy__MovingBody b = Load(row);
    if (isfinite(yaw) && Finite(b.TurnImpulse)) {
      Hro2_Wy__JoDz__KriChy_KwyDri(&b);
      b.TurnImpulse.y += kYawKick;
      Hro1_Zz__Matrix4 r, turned;
      Hro1_Zz__Do09__TaVe__ChyGo__EULER(&r, Hro1_Zz__Vec2{0, yaw}, 0);
      Hro1_Zz__Do09__TaVe__GoGru__ChyZu_wf44(&turned, &r, &b.Transform);
      Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(&b.Transform, &turned);
      Store(row, b);
    }
  }
  Close(ctx, &s);
  return 0;
}

u64 JiWx__KaDri__KwyCho(HriKx_v* ctx) {
  const u64 body = CurrentBody(ctx);
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  if (u8* row = Body(ctx, s, body, 1)) {
    Hro2_Wy__MovingBody b = Load(row);
    if (const u8* l = Body(ctx, s, b.LinkedBody, 1)) {
      const Hro2_Wy__MovingBody linked = Load(l);
      Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(&b.Transform, &linked.Transform);
      memcpy(b.Transform.m[3], linked.Transform.m[3], sizeof b.Transform.m[3]);
      Store(row, b);
    }
  }
  Close(ctx, &s);
  return 0;
}

u64 JiWx__KaDri__GoRz__VaGoSte(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__GeDri__Gwe(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__GeDri__Kwu(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__GeDri__GwuZo(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__GeDri__GwyZo(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__Se__XYZ_Stx(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__Se__XYZ_Sta(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__Se__XYZ_Sti(HriKx_v* ctx) { return Reach(ctx); }
u64 JiWx__KaDri__Se__XYZ_Ste(HriKx_v* ctx) { return Reach(ctx); }

// ---- Scene touches -------------------------------------------------------------------------
u64 JiWx__GeDx__ChyYe(HriKx_v* ctx) { return Touch(ctx, &Hri1_Sz__WzSx_t::SubjectBody, nullptr); }
u64 JiWx__GeDx__MzBz__Snap_To_Frame(HriKx_v* ctx) {
  return Touch(ctx, &Hri1_Sz__WzSx_t::TargetBody, &Hri1_Sz__WzSx_t::SubjectBody);
}
