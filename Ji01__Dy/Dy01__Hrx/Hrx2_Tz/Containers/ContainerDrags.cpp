// Container drags: begin, step and end keep the drag in the container state
// and hand the pointer to the plan the dragged element names; the drop, the
// hand-over and the moving-body walk. The state is closed before any other
// record opens and before a plan runs, so no plan runs under a gate. Plans
// come from stored rows: they run only when their operation is in the table.
#include <string.h>

#include "ContainerSteps.h"
#include "Handlers.h"

using namespace hrx2_tz;

namespace {

constexpr u32 kSoundBytes = 52, kSoundCleared = 49;
constexpr u16 kStepMost = 0xFFFF;
constexpr u32 kDragEnds = 0x1800, kDragEndRuns = 0x800;
constexpr u32 kLinkAt = 88;  // the current container's link {index, record}

// The marker word's drag fields for the state service.
struct Marker {
  u32 State, SubState, Ordinal;
};
constexpr Marker MarkerOf(u32 word) { return {(word >> 19) & 7, (word >> 22) & 15, (word >> 26) & 63}; }

// The state service on the dragged element; the element it names, or 0.
u64 MarkTarget(HriKx_v* ctx, SuTe target, u32 marker_word) {
  u64 out = 0;
  if (!SuTe_Is(target)) return 0;
  const ToVy member{SuTe_Index(target), SuTe_Collection(target), {ART_INSTANCE_TYPE, Tx_TiJy__JxKz_k}};
  const Marker m = MarkerOf(marker_word);
  Hrx0_Ta__SuTe__SmzNe__Zx(ctx, (const u32*)&member, m.State, m.SubState, m.Ordinal, &out);
  return out;
}

// Begin and end: the plan runs with the drag's arguments when the element
// the state service named exists.
void RunDragPlan(HriKx_v* ctx, const Hrz5_Ki__WzSz_t& plan, u64 named, u64 args, u64 ref, f32 weight) {
  if (plan.Row == 0 || !Exists(ctx, named)) return;
  f32 a[2];
  memcpy(a, &args, 8);
  Inputs(ctx, a[0], a[1], weight, weight, ref);
  if (Hri1_Sz__WzSx_t* s = Situation(ctx, 1)) s->PlanVerb = PlanVerb(plan);
  RunStoredPlan(ctx, plan);
}

}  // namespace

u64 JiWx__ToSmi__DrzTra__Ya(HriKx_v* ctx) {
  if (u8* sound = JiWx__Row(ctx, YXTO_C3, 1, JIWX_SOUND_REQUEST, 3, 0, kSoundBytes, 1)) {
    memset(sound + kSoundCleared, 0, 3);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  ContainerState* s = OpenState(ctx, 1);
  if (!s) return 0;
  if (s->DragStep == 0) {
    s->DragTarget = s->Pending;
    memcpy(s->DragOrigin, s->Pointer, sizeof s->DragOrigin);
  }
  s->DragStep = 1;
  const u64 args = s->DragArgs, ref = s->DragRef;
  const SuTe target = s->DragTarget;
  if (s->Pending != target) {
    CloseState(ctx, 1);
    return 0;
  }
  const Hrz5_Ki__WzSz_t plan = StoredPlan(s->DragPlan);
  const u32 marker = s->MarkerWord;
  CloseState(ctx, 1);
  const u64 named = MarkTarget(ctx, target, marker);
  RunDragPlan(ctx, plan, named, args, ref, 1.0f);
  return 0;
}

u64 JiWx__ToSmi__DrzGe__DriTru(HriKx_v* ctx) {
  if (Hri1_Sz__WzSx_t* situation = Situation(ctx, 1)) situation->SceneRef = SceneReference();
  if (JxKo__Ti_t* scene = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jo__Jx, JIWX_SPACE_TIME, 3)) {
    KuTi* header = &scene->JxWy_KuTi;
    if (header->Fo > 0) KuTi__TiYy__Frz_p(ctx, header, JIWX_SPACE_TIME, Tx_TiJy__JoDi_k, 0, 1);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  ContainerState* s = OpenState(ctx, 1);
  if (!s) return 0;
  const f32 dx = (s->Pointer[0] - s->LastPointer[0]) * s->StepScale[0];
  const f32 dy = (s->Pointer[1] - s->LastPointer[1]) * s->StepScale[1];
  const SuTe target = s->DragTarget;
  if (!SuTe_Is(target)) {
    s->DragStep = 0;
    CloseState(ctx, 1);
    return 0;
  }
  if (s->DragStep != kStepMost) s->DragStep++;
  const f32 count = (f32)s->DragStep;
  const u64 ref = s->DragRef;
  CloseState(ctx, 1);

  u64 item = 0;
  ReadWord(ctx, target, 0, &item);
  Inputs(ctx, dx, dy, count, ctx->Mind ? ctx->Mind->NeWx[3] : 0, ref);
  if (!SuTe_Is(item)) return 0;
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(item), 3, SuTe_Index(item), kStoredPlanBytes, 0);
  if (!row) return 0;
  const Hrz5_Ki__WzSz_t plan = StoredPlan(row);
  ToVy value;
  memcpy(&value, row + 32, sizeof value);
  JiWx__Close(ctx, YXTO_D3, 0);
  if (Hri1_Sz__WzSx_t* situation = Situation(ctx, 1)) situation->DragValue = value;
  RunStoredPlan(ctx, plan);
  return 0;
}

u64 JiWx__ToSmi__DrzTra__Yi(HriKx_v* ctx) {
  ContainerState* s = OpenState(ctx, 1);
  if (!s) return 0;
  if ((s->MarkerFlags & kDragEnds) != kDragEndRuns) {
    s->DragTarget = 0;
    s->DragStep = 0;
    CloseState(ctx, 1);
    return 0;
  }
  const Hrz5_Ki__WzSz_t plan = StoredPlan(s->DragPlan);
  const u32 marker = s->MarkerWord;
  const u64 ref = s->DragRef, args = s->DragArgs;
  const SuTe target = s->DragTarget;
  s->DragStep = 0;
  s->DragTarget = 0;
  CloseState(ctx, 1);
  const u64 named = MarkTarget(ctx, target, marker);
  RunDragPlan(ctx, plan, named, args, ref, 0.0f);
  return 0;
}

u64 JiWx__KoSmx__SuKa__Chy_SuKySpy(HriKx_v* ctx) {
  const ContainerState* s = OpenState(ctx, 0);
  if (!s) return 0;
  const SuTe current = s->Current, target = s->DragTarget;
  CloseState(ctx, 0);
  if (!SuTe_Is(current)) return 0;
  u64 content = 0;
  if (!ReadWord(ctx, target, 0, &content) || !SuTe_Is(content)) return 0;
  u64 link = 0;
  bool found = false;
  if (u8* e = JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(current), 3, SuTe_Index(current), kLinkAt + 8, 1)) {
    memcpy(&link, e + kLinkAt, 8);
    memcpy(e, &content, 8);
    JiWx__Close(ctx, YXTO_C3, 1);
    found = true;
  }
  if (found && SuTe_Is(link))
    if (u8* linked = JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(link), 3, SuTe_Index(link), 8, 1)) {
      memcpy(linked, &content, 8);
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 23, 37);
  return 0;
}

u64 JiWx__KoSmx__SuKa__KruSmo(HriKx_v* ctx) {
  const ToVy state{0, JIWX_MARKERS, {CONTAINER_STATE_TYPE, Tx_TiJy__JxKz_k}};
  Hrx5_Ji__JiSxChy__JiWxTra__ToStx(ctx, Hrx5_Ji__VerbPack(20, 33), &state);
  return 0;
}

u64 JiWx__ToSmi__SmzNe__FuChyStz(HriKx_v* ctx) {
  if (Hri1_Sz__WzSx_t* situation = Situation(ctx, 1)) situation->SceneRef = SceneReference();
  if (JxKo__Ti_t* scene = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jo__Jx, JIWX_SPACE_TIME, 3)) {
    KuTi* header = &scene->JxWy_KuTi;
    const u32* head = header->Fo > 0 && header->ElementSize >= 8
                          ? (const u32*)KuTi__TiYy__Frz_p(ctx, header, JIWX_SPACE_TIME, Tx_TiJy__JoDi_k, 0, 1)
                          : nullptr;
    KuTi* bodies = &scene->JxRe_KuTi;
    const u32 link = bodies->TuKz__Ge_su;
    if (head && head[1] != 0 && link && link + 4 <= bodies->ElementSize) {
      // At most the header's count of bodies, and never more than the block
      // holds: a ring in the links would otherwise hold the scene exclusively
      // for ever (or for as long as a stored count says).
      const u32 most = head[1] < bodies->Fo ? head[1] : bodies->Fo;
      u32 i = head[0];
      for (u32 visited = 0; i != kStepMost && visited < most && i < bodies->Fo; ++visited) {
        const u8* body = (const u8*)KuTi__TiYy__Frz_p(ctx, bodies, JIWX_SPACE_TIME, Tx_TiJy__JoDz_k, i, 1);
        if (!body) break;
        u16 next;
        memcpy(&next, body + link + 2, 2);
        i = next;
      }
    }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  ctx->TopicFrame->CurrentSlot = 2;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 34, 4);
  return 0;
}

u64 JiWx__ToSmi__SmzNe__FuChyZx(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__SmzNe__NiFy(HriKx_v*) { return 0; }
