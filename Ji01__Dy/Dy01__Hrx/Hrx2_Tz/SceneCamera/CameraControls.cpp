// Camera move, zoom and rotate. The camera is read under a shared gate and
// let go before any change; the changes go through the value setters (which
// lock what they change) or, for the rotate, under the scene's exclusive
// gate. A camera driving itself turns and zooms four times finer than a
// body it drives.
#include <math.h>
#include <string.h>

#include "Camera.h"
#include "Dumps.h"
#include "Handlers.h"
#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "SceneAccess.h"

using namespace jiwx_scene;

namespace {

constexpr f32 kSelfStep = 0.125f, kDrivenStep = 0.5f, kMoveStep = 0.67f;
constexpr u32 kMoveKind = 0x1CF16, kZoomKind = 0x20F16;  // body members 15.7 and 15.8
constexpr u32 kBodyType = 198, kItemKind = 7;
constexpr u32 kZoomMember = 8, kSideMember = 5, kDepthMember = 6;
constexpr u32 kPathMask = 0xFFF000FF, kPathDriven = 0xB8200;  // member 2.46
constexpr u64 kWholeView = 0x1000FF001ull;

struct Read {
  bool Found = false;
  JiWx__Camera Camera{};
};

// s[0] is-a scene element; the camera it names copied out under the box's
// shared gate (slot 15), not marked used.
JzSpy__Ti_t* Operand(HriKx_v* ctx, Read* r) {
  JzSpy__Ti_t* s = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__IsA(ctx, s, JIWX_SCENE_ELEMENT)) return nullptr;
  if (r && s->Reference.TxVx) {
    if (const u8* row = JiWx__Row(ctx, YXTO_D3, 0, s->Reference.TxVx, 3, s->Reference.Ti, sizeof(JiWx__Camera), 0)) {
      memcpy(&r->Camera, row, sizeof r->Camera);
      r->Found = true;
      JiWx__Close(ctx, YXTO_D3, 0);
    }
  }
  return s;
}

// The mind's x, y, z; false when one is not finite (it would spread into
// every later frame), and nothing is changed then.
bool Input(HriKx_v* ctx, Hro1_Zz__Vec3* v) {
  *v = ctx->Mind ? Hro1_Zz__Vec3{ctx->Mind->NeWx[0], ctx->Mind->NeWx[1], ctx->Mind->NeWx[2]} : Hro1_Zz__Vec3{0, 0, 0};
  return isfinite(v->x) && isfinite(v->y) && isfinite(v->z);
}

ToVy Driven(const JzSpy__Ti_t* s) {
  ToVy r = s->Reference;
  r.Brz_NoVy.KiTo_q = (r.Brz_NoVy.KiTo_q & kPathMask) | kPathDriven;
  return r;
}

ToVy BodyTarget(const JiWx__Camera& c, u32 kind) { return ToVy{c.CurrentBody, c.SceneId, {kBodyType, kind}}; }

ToVy ReferenceTarget(const JiWx__Camera& c, u32 member) {
  return ToVy{(u32)c.Reference, (u32)(c.Reference >> 32), {JIWX_CAMERA_REFERENCE, kItemKind | member << 8}};
}

void Add(HriKx_v* ctx, const ToVy& target, Hro1_Zz__Vec4 d, u32 mask) { ToVy__Tu_ChyZo_wf4(ctx, &target, &d, mask, 0); }

void Log(HriKx_v* ctx, const char* text) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 208, "%s", text);
}

}  // namespace

u64 JiWx__MzHra__HryMz__KwyDri__ToDa(HriKx_v* ctx) {
  if (Operand(ctx, nullptr)) Log(ctx, "CAM INFO provides refined summary text for this camera.");
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyDri__YzYu(HriKx_v* ctx) {
  if (JzSpy__Ti_t* s = Operand(ctx, nullptr)) {
    const ToVy r = Driven(s);
    ToVy__Tu_ChyJyHi(ctx, &r, 1);
  }
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyDri__GyChy(HriKx_v* ctx) {
  Read r;
  JzSpy__Ti_t* s = Operand(ctx, &r);
  Hro1_Zz__Vec3 v;
  if (!s || !Input(ctx, &v)) return 0;
  if (!r.Found) {
    Add(ctx, s->Reference, {kDrivenStep * v.x, 0, 0, 0}, 1);
  } else if (r.Camera.CurrentBody == r.Camera.CameraBody) {
    Add(ctx, ReferenceTarget(r.Camera, kZoomMember), {kSelfStep * v.x, 0, 0, 0}, 1);
    Add(ctx, ReferenceTarget(r.Camera, kSideMember), {v.y, 0, 0, 0}, 1);
    Add(ctx, ReferenceTarget(r.Camera, kDepthMember), {v.z, 0, 0, 0}, 1);
  } else {
    Add(ctx, BodyTarget(r.Camera, kZoomKind), {kDrivenStep * v.x, 0, 0, 0}, 1);
  }
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyDri__GeChy(HriKx_v* ctx) {
  Read r;
  JzSpy__Ti_t* s = Operand(ctx, &r);
  Hro1_Zz__Vec3 v;
  if (!s || !Input(ctx, &v)) return 0;
  Hro1_Zz__Vec3 d{kMoveStep * v.x, kMoveStep * v.y, kMoveStep * v.z};
  // Without a camera the operand's own reference moves, unturned.
  const ToVy target = r.Found ? BodyTarget(r.Camera, kMoveKind) : s->Reference;
  if (r.Found) {
    Scene scene;
    if (Open(ctx, &scene, r.Camera.SceneId, kReadGate, 0)) {
      if (const u8* p = Body(ctx, scene, Ref(r.Camera.SceneId, r.Camera.CameraBody), 0)) {
        const Hro2_Wy__MovingBody camera = Load(p);
        const Hro1_Zz__Vec3 local = d;
        Hro1_Zz__Do09__TaVe__GoChy_wf3(&d, &camera.Transform, &local);
      }
      Close(ctx, &scene);
    }
  }
  Add(ctx, target, {d.x, d.y, d.z, 0}, 7);
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyDri__GoChy(HriKx_v* ctx) {
  Read r;
  Hro1_Zz__Vec3 v;
  if (!Operand(ctx, &r) || !r.Found || !Input(ctx, &v)) return 0;
  const JiWx__Camera& c = r.Camera;
  const bool self = c.CameraBody == c.CurrentBody;
  const f32 k = self ? kSelfStep : kDrivenStep;
  Hro1_Zz__Vec3 a{k * v.x, k * v.y, k * v.z};
  Scene scene;
  if (!Open(ctx, &scene, c.SceneId, kGate, 1)) return 0;
  const u8* p = Body(ctx, scene, Ref(c.SceneId, c.CameraBody), 1);
  u8* q = Body(ctx, scene, Ref(c.SceneId, c.CurrentBody), 1);
  if (p) {
    const Hro2_Wy__MovingBody camera = Load(p);
    const Hro1_Zz__Vec3 local = a;
    Hro1_Zz__Do09__TaVe__GoChy_wf3(&a, &camera.Transform, &local);
  }
  if (q) {
    Hro2_Wy__MovingBody b = Load(q);
    Hro1_Zz__Matrix4 turn, out;
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&turn, Hro1_Zz__Vec2{a.x, a.y}, a.z);
    // Self-driving: the body's rotation, then R about world axes; driven: R
    // about the body's own axes, then its rotation.
    if (self)
      Hro1_Zz__Do09__TaVe__GoGru__ChyZu_wf44(&out, &turn, &b.Transform);
    else
      Hro1_Zz__Do09__TaVe__GoGru__ChyZu_wf44(&out, &b.Transform, &turn);
    Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(&b.Transform, &out);
    Store(q, b);
  }
  Close(ctx, &scene);
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyWx__GeChy(HriKx_v*) { return 0; }

u64 JiWx__MzHra__HryMz__KwyWx__GyChy(HriKx_v* ctx) {
  Hro1_Zz__Vec3 v;
  if (JzSpy__Ti_t* s = Operand(ctx, nullptr); s && Input(ctx, &v)) Add(ctx, Driven(s), {-v.x, 0, 0, 0}, 1);
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyWx__GoChy(HriKx_v* ctx) {
  if (JzSpy__Ti_t* s = Operand(ctx, nullptr)) {
    const Hre7_Me__TextView view = Hre7_Me__View(kWholeView);
    const ToVy r = s->Reference;
    Sma__ToVy__Te(ctx, 209, &view, &r, "REF relative, OBJECT Rotate: ");
  }
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyWx__YzYu(HriKx_v* ctx) {
  if (JzSpy__Ti_t* s = Operand(ctx, nullptr)) {
    Log(ctx, "RESET");
    const ToVy r = Driven(s);
    ToVy__Tu_ChyJyHi(ctx, &r, 1);
  }
  return 0;
}

u64 JiWx__MzHra__HryMz__KwyWx__ToDa(HriKx_v*) { return 0; }
