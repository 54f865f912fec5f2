// The screen scheduler and the target drain: work plans that re-add
// themselves on the scheduled queue. The scheduler wakes at least 90 times a
// second, earlier when a screen's next presentation plus a quarter period
// comes sooner; a screen without a display timing (no presenter) is not due.
#include "HandlerFrame.h"
#include "Hri1_Sz.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kScreensFlag = 0x400;
constexpr f64 kLongestWait = 0.011111111;
constexpr f64 kDrainPeriod = -5.0;

// Both plans test this first and return without adding themselves again, so phase 15 ends the
// chain of wakes.
bool Closing() { return __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 15; }

void ClearPlanMode(HriKx_v* ctx) {
  if (ctx->RunningPlan) ctx->RunningPlan->Flags &= ~3u;
}

struct Due {
  f64 Now, Deadline;
};

// Can pull the shared deadline in but not push it out. At 60 Hz a quarter period is about 4.2 ms:
// a presentation 5 ms ahead gives 9.2 ms, sooner than the 11.1 ms limit, while one 8 ms ahead
// gives 12.2 ms and changes nothing.
void VisitScreen(HriKx_v* ctx, JzSpy__Ti_t* item, void* user) {
  Due* d = (Due*)user;
  auto* s = (Hra5_Ka__MxPo_t*)item->Data;
  if (!s || !s->Active) return;
  const Hry5_Smz__YeYyGi_t* timing = Hry5_Smz__Output.DisplayTiming(ctx, s);
  if (!timing) return;
  s->Display.RefreshRate = s->Display.ReportedRate[0] = s->Display.ReportedRate[1] = timing->RefreshRate;
  // Negated so that a NaN time also counts as not due; the rates above are stored either way.
  if (!(timing->NextPresentation > d->Now)) return;
  s->DueCount += 1;
  if (timing->RefreshRate != 0.0f) {
    const f64 next = timing->NextPresentation + 0.25 / timing->RefreshRate;
    if (next < d->Deadline) d->Deadline = next;
  }
  // The call runs with this screen's index in the slot table as the current slot; the saved one
  // goes back so that the next item does not inherit it.
  const u16 saved = ctx->TopicFrame->CurrentSlot;
  ctx->TopicFrame->CurrentSlot = (u16)(item - ctx->Slots);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 8, 2);
  ctx->TopicFrame->CurrentSlot = saved;
}

void VisitTarget(HriKx_v* ctx, JzSpy__Ti_t* item, void*) {
  auto* t = (Hry5_Smz__Sy_t*)item->Data;
  if (!t) return;
  // A zero answer skips this target until a later drain. Past this point the closing call has to
  // run on each path, so the pending test must not return early.
  if (!Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, 1, HRY5_TARGETS, 0)) return;
  if (t->PendingQueue) {
    t->Stamp = t->PendingQueue;
    Hry0_Bri__Yz__HrxYy(ctx, t);
    t->Stamp = 0;
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
}

}  // namespace

u64 JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(HriKx_v* ctx) {
  if (Closing()) return 0;
  Due d{Hry5_Smz__Now(), 0};
  d.Deadline = d.Now + kLongestWait;
  if ((__atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & kScreensFlag) && ctx->Status == 0) {
    const ToVy screens{0, JIWX_SCREENS, {442, 0x504}};
    JiWx__Walk(ctx, &screens, HRY5_SCREEN_TYPE, VisitScreen, &d);
  }
  ClearPlanMode(ctx);
  // Added after the walk because the screens may have brought the deadline forward.
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 8, 3, 1, 0, d.Deadline, 1);
  return 0;
}

u64 JiWx__SyTz7__Hry__Hry5_Smz__MxPo__KaYz_Hro(HriKx_v* ctx) {
  if (Closing()) return 0;
  ClearPlanMode(ctx);
  const ToVy targets{0, HRY5_TARGETS, {442, 0x504}};
  JiWx__Walk(ctx, &targets, HRY5_TARGET_TYPE, VisitTarget, nullptr);
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 8, 4, 1, 0, kDrainPeriod, 1);
  return 0;
}

u64 JiWx__SyTz7__Hry__Hry5_Smz__Sy__MoJiDru__MoKwi(void) { return 0; }

u64 JiWx__SyTz7__Hry__Hry5_Smz__Sy__MoJiDru__MoYx_SuTe(HriKx_v* ctx) {
  ORV_FATAL(ctx, 495, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", __func__,
            "Hry5_Smz03__HriKu__ChyMo", 67);
  return 0;
}
