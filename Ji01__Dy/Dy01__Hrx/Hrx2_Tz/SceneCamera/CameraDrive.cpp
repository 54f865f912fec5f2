// Camera drive and pointer picks. A pick is three steps: the request written
// into the capture request, the frame loop's service, and one of the result
// handlers run as the request's completion (34, 20 + drag step). Cameras are
// copied out of their rows and back: stored rows keep the block's alignment.
#include <math.h>
#include <string.h>

#include "Camera.h"
#include "Dumps.h"
#include "Handlers.h"
#include "Hra7_Ta.h"
#include "Hri3_Ne.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "SceneAccess.h"

using namespace jiwx_scene;

namespace {

// The capture request's fields a pick writes beside those of Hra7_Ta.h: the
// frame size's second copy, the pending reference and the pick result.
constexpr u32 kFrameAt = 56, kPendingAt = 136, kResultAt = 144;
constexpr u32 kPick = 22;
constexpr u32 kFlagsCleared = 0x8F, kFlagsSet = 5;
constexpr u64 kSecondOperation = (u64)24 << 32 | 54;
constexpr u32 kCompletionRow = 34, kCompletionColumn = 20, kLastStep = 3;
constexpr u32 kMostView = 65535;
constexpr u32 kPickMember = 16;
constexpr u32 kLastBody = 63;

u32 High(u64 r) { return (u32)(r >> 32); }

template <typename T>
void Put(u8* row, u32 at, T v) {
  memcpy(row + at, &v, sizeof v);
}
template <typename T>
T Get(const u8* row, u32 at) {
  T v;
  memcpy(&v, row + at, sizeof v);
  return v;
}

// The camera a reference {index, box} names, opened exclusively in slot 11
// and marked used; the caller stores it back and closes.
u8* OpenCamera(HriKx_v* ctx, u64 reference) {
  if (High(reference) == 0) return nullptr;
  return JiWx__Row(ctx, YXTO_C3, 1, High(reference), 3, (u32)reference, sizeof(JiWx__Camera), 1);
}
JiWx__Camera LoadCamera(const u8* row) {
  JiWx__Camera c;
  memcpy(&c, row, sizeof c);
  return c;
}
void StoreCamera(HriKx_v* ctx, u8* row, const JiWx__Camera& c) {
  memcpy(row, &c, sizeof c);
  JiWx__Close(ctx, YXTO_C3, 1);
}

u64 RefOf(const JzSpy__Ti_t* s) { return Ref(s->Reference.TxVx, s->Reference.Ti); }

// s[i] of the operand list must be (or derive from) a scene element.
JzSpy__Ti_t* CameraOperand(HriKx_v* ctx, u32 i) {
  JzSpy__Ti_t* s = JiWx__Operand(ctx, JiWx__Current(ctx), i);
  return JiWx__IsA(ctx, s, JIWX_SCENE_ELEMENT) ? s : nullptr;
}

using Choose = u32 (*)(const JiWx__Camera&);

u64 Drive(HriKx_v* ctx, Choose choose) {
  JzSpy__Ti_t* s = CameraOperand(ctx, 0);
  if (!s) return 0;
  u8* row = OpenCamera(ctx, RefOf(s));
  if (!row) return 0;
  JiWx__Camera c = LoadCamera(row);
  if (choose) c.CurrentBody = choose(c);
  StoreCamera(ctx, row, c);
  return 0;
}

// The drive-source handlers: DriveBody's index word from a situation body,
// ViewSource from the new DriveBody or a view of the scene header.
enum View : u32 { kDriveItself, kFirstView, kSecondView };
u64 Source(HriKx_v* ctx, u64 Hri1_Sz__WzSx_t::*from, View view) {
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  Hri1_Sz__WzSx_t* sx = Situation(ctx);
  if (sx && (view == kDriveItself || s.Header)) {
    sx->DriveBody = (sx->DriveBody & 0xFFFFFFFF00000000ull) | (u32)(sx->*from);
    if (view == kDriveItself) {
      sx->ViewSource = sx->DriveBody;
    } else {
      const Hro2_Wy__SceneHeader h = LoadHeader(s.Header);
      sx->ViewSource = view == kFirstView ? h.FirstView : h.SecondView;
    }
  }
  Close(ctx, &s);
  return 0;
}

u64 WorkToDo(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 209, "WORK_TODO");
  return 0;
}

// Stores the pick slot of the reference record {index, box}.
void PickSlot(HriKx_v* ctx, u64 reference, u64 value) {
  if (High(reference) == 0) return;
  u8* r = JiWx__Row(ctx, YXTO_C3, 1, High(reference), 3, (u32)reference, JIWX_PICK_SLOT_AT + 8, 1);
  if (!r) return;
  Put(r, JIWX_PICK_SLOT_AT, value);
  JiWx__Close(ctx, YXTO_C3, 1);
}

// The capture request's pending reference and pick result, read shared.
bool PendingPick(HriKx_v* ctx, u64* pending, u32* result) {
  const u8* q = JiWx__Row(ctx, YXTO_D3, 0, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 0);
  if (!q) return false;
  *pending = Get<u64>(q, kPendingAt);
  *result = Get<u32>(q, kResultAt);
  JiWx__Close(ctx, YXTO_D3, 0);
  return true;
}

// The first u64 of the pending element (its box shared, not marked used).
u64 PendingCamera(HriKx_v* ctx, u64 pending) {
  if (High(pending) == 0) return 0;
  const u8* e = JiWx__Row(ctx, YXTO_D3, 0, High(pending), 3, (u32)pending, 8, 0);
  if (!e) return 0;
  const u64 camera = Get<u64>(e, 0);
  JiWx__Close(ctx, YXTO_D3, 0);
  return camera;
}

void Log213(HriKx_v* ctx, const char* text) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 213, "%s", text);
}

enum Form : u32 { kTarget, kBody };

u64 PickResult(HriKx_v* ctx, Form form) {
  u64 pending = 0;
  u32 result = 0;
  if (!PendingPick(ctx, &pending, &result)) return 0;
  const u64 camera = PendingCamera(ctx, pending);
  u8* row = OpenCamera(ctx, camera);
  if (!row) return 0;
  JiWx__Camera c = LoadCamera(row);
  c.Picks = (u16)(c.Picks + 1);
  c.LastPick = result;
  u32 p = result & 0xFFFF;
  const u64 reference = c.Reference;
  bool link = false;
  if (form == kTarget) {
    Log213(ctx, "PICKED TGT! ( should not happen yet! )");
    if (p <= kLastBody) c.LastAccepted = p;
  } else if (p > kLastBody) {
    Log213(ctx, "BOGUS PICK");
  } else {
    if (p == c.CurrentBody) {
      c.CurrentBody = c.CameraBody;
      p = 0;
    } else {
      c.CurrentBody = p;
    }
    link = true;
  }
  StoreCamera(ctx, row, c);
  if (link && c.SceneId != 0) {
    Scene s;
    if (Open(ctx, &s, c.SceneId, kGate, 1)) {
      if (u8* rig = Body(ctx, s, Ref(c.SceneId, c.RigBody), 1)) {
        Hro2_Wy__MovingBody b = Load(rig);
        b.LinkedBody = Ref(c.SceneId, p);
        Store(rig, b);
      }
      Close(ctx, &s);
    }
  }
  PickSlot(ctx, reference, JIWX_NO_PICK);
  return 0;
}

// Reads the capture request's pending element and changes nothing.
u64 PeekPending(HriKx_v* ctx) {
  u64 pending = 0;
  u32 result = 0;
  if (PendingPick(ctx, &pending, &result)) PendingCamera(ctx, pending);
  return 0;
}

u64 TestSecond(HriKx_v* ctx) {
  CameraOperand(ctx, 1);
  return 0;
}

// A pointer coordinate in -1..1 to a pixel of a frame `size` wide: the edge
// value 1 names the column past the frame, so it is clamped, as are NaN and
// coordinates outside the view.
u32 Pixel(f32 coordinate, u32 size) {
  const f32 at = floorf((1.0f + coordinate) * 0.5f * (f32)size);
  if (!(at > 0.0f) || size == 0) return 0;
  return at >= (f32)(size - 1) ? size - 1 : (u32)at;
}

bool ViewSize(f32 half, u32* whole) {
  const f32 w = 2.0f * half;
  if (!(w >= 0.0f) || w > (f32)kMostView) return false;
  *whole = (u32)floorf(w);
  return true;
}

}  // namespace

// ---- Drive choice -----------------------------------------------------------------------
u64 JiWx__MzHra__MoDri__Mz__JiBy_DriMz(HriKx_v* ctx) { return Drive(ctx, nullptr); }
u64 JiWx__MzHra__MoDri__Mz__JiBy_DriKz(HriKx_v* ctx) { return Drive(ctx, nullptr); }
u64 JiWx__MzHra__MoDri__Mz__JiBy_Dri__ChyDry(HriKx_v* ctx) { return Drive(ctx, nullptr); }
u64 JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry(HriKx_v* ctx) {
  return Drive(ctx, [](const JiWx__Camera& c) { return c.CurrentBody == c.CameraBody ? c.AlternateBody : c.CameraBody; });
}
u64 JiWx__MzHra__MoDri__Mz__JoDz(HriKx_v* ctx) {
  return Drive(ctx, [](const JiWx__Camera& c) { return c.CameraBody; });
}
u64 JiWx__MzHra__MoDri__Si__JoDz(HriKx_v* ctx) {
  return Drive(ctx, [](const JiWx__Camera& c) { return c.AlternateBody; });
}

// ---- Drive and view sources ------------------------------------------------------------------
u64 JiWx__MzHra__MoDri__Se__JoDz(HriKx_v* ctx) { return Source(ctx, &Hri1_Sz__WzSx_t::TargetBody, kDriveItself); }
u64 JiWx__MzHra__MoDri__So__JoDz(HriKx_v* ctx) { return Source(ctx, &Hri1_Sz__WzSx_t::SubjectBody, kDriveItself); }
u64 JiWx__MzHra__MoChy__De__FzMz_JoDz(HriKx_v* ctx) {
  return Source(ctx, &Hri1_Sz__WzSx_t::SubjectBody, kFirstView);
}
u64 JiWx__MzHra__MoChy__De__ZxMz_JoDz(HriKx_v* ctx) {
  return Source(ctx, &Hri1_Sz__WzSx_t::SubjectBody, kSecondView);
}

// ---- Reserved members --------------------------------------------------------------------------
u64 JiWx__MzHra__HryMz__JoDi__ChyYz(HriKx_v*) { return 0; }
u64 JiWx__MzHra__HryMz__HruSmz__ChyYe(HriKx_v* ctx) {
  JiWx__NonEmpty(ctx, JiWx__Operand(ctx, JiWx__Current(ctx), 0));
  return 0;
}
u64 JiWx__MzHra__HryMz__HrySmz__ChyYe(HriKx_v* ctx) { return JiWx__MzHra__HryMz__HruSmz__ChyYe(ctx); }
u64 JiWx__MzHra__HryMz__DroGwe_Try(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MzHra__HryMz__Dz__DroGwe_Tru(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MzHra__HryMz__Gwa__DroGwe_Tru(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MzHra__JaTry__DroGwe_Tru(HriKx_v*) { return 0; }
u64 JiWx__MzHra__DzBra__GeChy(HriKx_v*) { return 0; }
u64 JiWx__MzHra__DzBra__DrzNi(HriKx_v*) { return 0; }
u64 JiWx__MzHra__DroNe__VuStx(HriKx_v* ctx) { return TestSecond(ctx); }
u64 JiWx__MzHra__DroNe__VuSta(HriKx_v* ctx) { return TestSecond(ctx); }
u64 JiWx__MzHra__DroNe__MxPo(HriKx_v* ctx) { return TestSecond(ctx); }
u64 JiWx__MzHra__DrzNiGry__GeBra(HriKx_v* ctx) { return TestSecond(ctx); }
u64 JiWx__MzHra__DrzNiGry__PiTi(HriKx_v* ctx) { return TestSecond(ctx); }
u64 JiWx__MzHra__DrzNiGry__WaTi(HriKx_v* ctx) { return TestSecond(ctx); }
u64 JiWx__MzHra__DrzNiGry__KwyTi(HriKx_v* ctx) { return TestSecond(ctx); }

// ---- Pick id, request and results ------------------------------------------------------------
u64 JiWx__MzHra__HryMz__DrzNe__NxChy(HriKx_v* ctx) {
  JzSpy__Ti_t* s = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__NonEmpty(ctx, s)) return 0;
  if (!JiWx__RefersTo(s, JIWX_SCENE_ELEMENT)) return 0;
  u8* row = OpenCamera(ctx, RefOf(s));
  if (!row) return 0;
  JiWx__Camera c = LoadCamera(row);
  c.Counter = JiWx__Counted(c.Counter);
  const u64 value = (c.PickFlags & 3) ? JIWX_NO_PICK : (u64)c.PickId;
  StoreCamera(ctx, row, c);
  PickSlot(ctx, c.Reference, value);
  return 0;
}

u64 JiWx__MzHra__DroNe__DzTi(HriKx_v* ctx) {
  JzSpy__Ti_t* s = CameraOperand(ctx, 1);
  if (!s || !ctx->Mind) return 0;
  const ToVy camera = s->Reference;
  const f32 x = ctx->Mind->NeWx[0], y = ctx->Mind->NeWx[1];
  f32 half[2];
  memcpy(half, &ctx->Mind->NeWxAux, sizeof half);
  u32 wf, hf;
  if (!ViewSize(half[0], &wf) || !ViewSize(half[1], &hf)) return 0;
  const u32 px = Pixel(x, wf), py = Pixel(y, hf);

  u32 step = 0;
  u64 pending = 0;
  if (const u8* cs = JiWx__Row(ctx, YXTO_C3, 1, JIWX_MARKERS, 3, 0, sizeof(ContainerState), 1)) {
    step = Get<u16>(cs, offsetof(ContainerState, DragStep));
    pending = Get<u64>(cs, offsetof(ContainerState, Pending));
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  if (u8* row = OpenCamera(ctx, Ref(camera.TxVx, camera.Ti))) {
    JiWx__Camera c = LoadCamera(row);
    c.Captures = (u16)(c.Captures + 1);
    StoreCamera(ctx, row, c);
  }
  ToVy member = camera;
  member.Brz_NoVy.KiTo_q = (member.Brz_NoVy.KiTo_q & ~0x3F00u) | kPickMember << 8;
  const Hro1_Zz__Vec4 values{(f32)px, (f32)py, (f32)wf, (f32)hf};
  ToVy__Tu_ChyNu_wf4(ctx, &member, &values, 15);

  u16 screen = 0;
  JiWx__SessionScreen(ctx, &screen);
  u8* q = JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 1);
  if (!q) return 0;
  Put<u32>(q, HRA7_CAPTURE_KIND_AT, kPick);
  Put<u32>(q, HRA7_CAPTURE_FLAGS_AT, (Get<u32>(q, HRA7_CAPTURE_FLAGS_AT) & ~kFlagsCleared) | kFlagsSet);
  Put<u16>(q, HRA7_CAPTURE_SCREEN_AT, screen);
  Put<u64>(q, HRA7_CAPTURE_TAKEN_AT, 0);
  Put<u32>(q, HRA7_CAPTURE_WORD_AT, px);
  Put<u32>(q, HRA7_CAPTURE_WORD_AT + 4, py);
  Put<u32>(q, HRA7_CAPTURE_SIZE_AT, 1);
  Put<u32>(q, HRA7_CAPTURE_SIZE_AT + 4, 1);
  Put<u32>(q, kFrameAt, wf);
  Put<u32>(q, kFrameAt + 4, hf);
  Put<f64>(q, HRA7_CAPTURE_INTERVAL_AT, 0.0);
  Put<u64>(q, kPendingAt, pending);
  Put<u64>(q, HRA7_CAPTURE_PICK_AT, Ref(camera.TxVx, camera.Ti));
  const u32 column = kCompletionColumn + (step < kLastStep ? step : kLastStep);
  Put<u64>(q, HRA7_CAPTURE_COMPLETION_AT, (u64)kCompletionRow << 32 | column);
  Put<u64>(q, HRA7_CAPTURE_SECOND_AT, kSecondOperation);
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__MzHra__DroSmx__SeDzTi(HriKx_v* ctx) { return PickResult(ctx, kTarget); }
u64 JiWx__MzHra__DroSmx__MoDzTi(HriKx_v* ctx) { return PickResult(ctx, kBody); }
u64 JiWx__MzHra__DroSmx__Po(HriKx_v* ctx) { return PeekPending(ctx); }
u64 JiWx__MzHra__DroSmx__VxVe(HriKx_v* ctx) { return PeekPending(ctx); }
