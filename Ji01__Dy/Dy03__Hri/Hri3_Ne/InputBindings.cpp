// Applying the bindings of every active device once. A binding reads one
// value from its channel, and either changes the running scale or mode of its
// device or, as an action, shapes the value through its response curve into
// the mind's vector and runs the plan its target names. Channels are copied
// under the exclusive gate (C.1) so that a classifier writing one is never
// seen half done; records named by references are copied before a plan runs,
// since the plan may grow the blocks they live in.
#include <math.h>
#include <string.h>

#include "Hri1_Sz.h"
#include "Hri3_Ne.h"
#include "Hro0_Bri.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "GroupWalk.h"

using namespace hri3_ne;

namespace {

constexpr u32 kPreferences = TXKU_STUDY_BASE | 143;  // element 0 +40: the active device list
constexpr u32 kDeviceListAt = 40;
constexpr u32 kScene = TXKU_ATTIC_BASE | 0;  // its lane-5 block (kind 21) holds the time step at +88
constexpr u32 kTimeStepKind = 21, kTimeStepAt = 88;
constexpr u32 kContainerState = TXKU_ATTIC_BASE | 16;
constexpr f32 kEpsilon = 1.1920929e-7f;  // 2^-23
constexpr u32 kGroupType = 441, kGroupKind = 6, kSuperType = 440, kSuperKind = 5;
constexpr u32 kChannelKind = 7;

u32 High(u64 r) { return (u32)(r >> 32); }

// Element `index` of collection `id` copied out under the collection's gate
// in `slot` (C.* exclusive, D.* shared): false when it cannot be read.
bool Copy(HriKx_v* ctx, u32 slot, u32 id, u32 index, void* out, u32 bytes, u32 touch) {
  const bool exclusive = slot < YXTO_D0;
  JxKo__Ti_t* held = exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, slot, Tx_KyJy__Jx__Jx, id, 0)
                               : Hrz_YxTo__Ya__TxKo__My_pk(ctx, slot, Tx_KyJy__Jx__Jx, id, 0);
  if (!held) return false;
  const void* e = Jx_Te__JxKz_p(ctx, id, index, touch);
  if (e) memcpy(out, e, bytes);
  if (exclusive)
    Hrz_YxTo__Yi__Chy(ctx, slot);
  else
    Hrz_YxTo__Yi__My(ctx, slot);
  return e != nullptr;
}

Hri1_Sz__WzSx_t* Situation(HriKx_v* ctx) {
  if (!ctx->Mind) return nullptr;
  const u64 s = ctx->Mind->Situation;
  return High(s) ? (Hri1_Sz__WzSx_t*)Jx_Te__JxKz_p(ctx, High(s), (u32)s, 1) : nullptr;
}

struct Pass {
  ToVy Entry;  // the device entry whose bindings run
  f32 Dt;
  f32 Scale;
  u32 Mode;
  bool BadPlan;  // a stored plan named an empty cell
};

void Apply(HriKx_v* ctx, Pass& p, const ToVy& at) {
  MoSz__Intent_t b;
  if (!Copy(ctx, YXTO_D3, at.TxVx, at.Ti, &b, sizeof b, 0)) return;
  const u32 x = b.BindingWord;
  if ((x & 7) == 7) return;
  const u32 channels = b.ChannelRef[1], index = b.ChannelRef[0];
  u32 count = 0;
  if (channels == 0 || Jx__JxKz__Fo_Jy(ctx, channels, &count) != MOBE_TYPE || index >= count) return;
  MoBe ch;
  if (!Copy(ctx, YXTO_C1, channels, index, &ch, sizeof ch, 1)) return;
  Hri3_Ne__BindingStep step{p.Scale, p.Mode, 0, 0, 0, 0};
  const u32 decided = Hri3_Ne__Binding__Decide(&ch, x, b.Factor, &step);
  p.Scale = step.Scale;
  p.Mode = step.Mode;
  if (decided != HRI3_BINDING_ACT) return;
  const f32 v = step.Value;
  const u32 time = step.Time, s = step.Target, k = step.Plan;

  MzMo__Profile_t entry;
  if (!Copy(ctx, YXTO_D3, p.Entry.TxVx, p.Entry.Ti, &entry, sizeof entry, 0)) return;
  const u32 target_index = entry.Targets[s][0], target_id = entry.Targets[s][1];
  if (target_id == 0) return;
  const u8* target = (const u8*)Jx_Te__JxKz_p(ctx, target_id, target_index, 1);
  if (!target) return;
  u64 group;
  u32 plan_ref[2];
  memcpy(&group, target, 8);
  memcpy(plan_ref, target + 16 + 8 * k, 8);
  if (plan_ref[1] == 0) return;
  const Hrz5_Ki__WzSz_t* stored = (const Hrz5_Ki__WzSz_t*)Jx_Te__JxKz_p(ctx, plan_ref[1], plan_ref[0], 1);
  if (!stored) return;
  Hrz5_Ki__WzSz_t plan;
  memcpy(&plan, stored, sizeof plan);
  // A stored plan names its operation itself: a cell without a handler is a
  // damaged record, reported and skipped, never the fatal report.
  if (!Hrx5_Ji__VerbTable__Ho_q(ctx, plan.Row, plan.Column)) {
    p.BadPlan = true;
    return;
  }

  const u64 channel = (u64)channels << 32 | index;
  if (Hri1_Sz__WzSx_t* sx = Situation(ctx)) {
    sx->Target = Reference(group, kGroupType, kGroupKind);
    sx->Channel = Reference(channel, MOBE_TYPE, kChannelKind);
    sx->PlanArgument = plan.Arguments[1];
    sx->ChannelCopy = channel;
    sx->ContainerElement = (u64)kContainerState << 32 | (ch.BindingWord >> 26);
  }
  Hro0_Bri__KeyCurve curve;
  if (b.Curve[1] == 0 || !Copy(ctx, YXTO_D3, b.Curve[1], b.Curve[0], &curve, sizeof curve, 0)) return;
  const f32 sign = (x & (1u << 11)) ? -1.0f : 1.0f;
  Hro1_Zz__Vec4 a{};
  ToVy__Tu_MyVu_wf4(ctx, &plan.Arguments[1], &a);
  const bool sampled = (x & 7) == 2;
  f32 r = Hro0_Bri__TxYe__VuKwi_wf(&curve, time, sampled ? fabsf(v * p.Dt) : fabsf(v)) * sign;
  r = (x & (1u << 5)) ? p.Scale * a.x * r : r * a.x;
  if (sampled && fabsf(r) < kEpsilon) return;
  if (!ctx->Mind) return;
  Hro0_Bri__TxYe__F4_ChyNuF((Hro1_Zz__Vec4*)ctx->Mind->NeWx, (u32)plan.CallerWord1, r);
  Hrx5_Ji__JiWxTra__KiPy__JzNzMu(ctx, &plan);
}

// 0 while the scene's package is not loaded: resolving into a package that is
// not there tries to load it. A registry row is there for every package, so
// its collection records tell whether it is loaded.
f32 TimeStep(HriKx_v* ctx) {
  const TxKu__Header* scene = Hrx2_Tz__TxKu_p(kScene >> 22);
  if (!scene || !KuTi_Data(&scene->Collections)) return 0;
  const ToVy r = Reference((u64)kScene << 32, 0, kTimeStepKind);
  const void* p = TxKu__ToVy__ResolveAtOffset(ctx, &r, kTimeStepAt, 0);
  f64 dt = 0;
  if (p) memcpy(&dt, p, sizeof dt);
  return (f32)dt;
}

}  // namespace

u64 JiWx__SyTz3__Hri__Hri3_Ne__DzMo__Wy(HriKx_v* ctx) {
  if (Hri1_Sz__WzSx_t* sx = Situation(ctx)) sx->SceneRef = (u64)kScene << 32;
  Pass p{};
  p.Dt = TimeStep(ctx);
  u8 preferences[kDeviceListAt + 8];
  if (!Copy(ctx, YXTO_D3, kPreferences, 0, preferences, sizeof preferences, 0)) return 0;
  u64 list;
  memcpy(&list, preferences + kDeviceListAt, 8);
  if (High(list) == 0) return 0;
  ForEachItem(ctx, Reference(list, kGroupType, kGroupKind), [&](const ToVy& entry, u32 type) {
    if (type != MZMO_PROFILE_TYPE) return false;
    MzMo__Profile_t e;
    if (!Copy(ctx, YXTO_D3, entry.TxVx, entry.Ti, &e, sizeof e, 0)) return true;
    if (ctx->Mind) ctx->Mind->Situation = e.Situation;
    if (Hri1_Sz__WzSx_t* sx = Situation(ctx)) sx->ViewSource = sx->DriveBody;
    p.Entry = entry;
    p.Scale = 1.0f;
    p.Mode = 0;
    if (High(e.SuperGroup) == 0) return true;
    ForEachItem(ctx, Reference(e.SuperGroup, kSuperType, kSuperKind), [&](const ToVy& g, u32) {
      ForEachItem(ctx, Reference((u64)g.TxVx << 32 | g.Ti, kGroupType, kGroupKind), [&](const ToVy& b, u32 t) {
        if (t == MOSZ_INTENT_TYPE) Apply(ctx, p, b);
        return ctx->Status == 0;
      });
      return ctx->Status == 0;
    });
    return ctx->Status == 0;
  });
  // A stored plan's bad address skips its binding, not the others; the
  // status says afterwards that one was skipped.
  if (p.BadPlan && ctx->Status == 0) ctx->Status = ORV_OUT_OF_RANGE;
  return 0;
}
