// The two periodic entries. The item passes hold one record gate each for the
// whole pass; an action line's plan is copied out and run after its row is
// closed again, since the plan may write the same rows. Operations read from
// stored rows are checked against the table first: a damaged row is logged
// and skipped, never the fatal report.
#include <string.h>

#include "HandlerFrame.h"
#include "Hri1_Sz.h"
#include "Hri5_Ye.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kRecordLane = 1, kChronicleLane = 4, kSceneLane = 5;

// One record held for a pass, its rows fetched by element index. A row is
// fetched untouched and touched again only when the pass writes it: a pass
// that finds everything as it was marks nothing written.
struct Rows {
  HriKx_v* Ctx;
  u32 Id;
  JxKo__Ti_t* Record;
  u8* Row(u32 element, u32 touch = 0) const {
    if (!Record || !Record->ItemType || Record->JxKz_KuTi.ElementSize < HRI5_ROW_BYTES ||
        element >= Record->JxKz_KuTi.Most)
      return nullptr;
    return (u8*)KuTi__TiYy__Frz_p(Ctx, &Record->JxKz_KuTi, Id, Tx_TiJy__JxKz_k, element, touch);
  }
};

Rows Open(HriKx_v* ctx, u32 id) { return {ctx, id, Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kRecordLane, id, 3)}; }
void Close(const Rows& r) {
  if (r.Record) Hrz_YxTo__Yi__Chy(r.Ctx, YXTO_C3);
}

f32 Get(const u8* row, u32 at) {
  f32 v;
  memcpy(&v, row + at, 4);
  return v;
}

// Values compare by their bits: a NaN that stays in a row is no change at
// every tick, and the counter moves only when the bytes do.
bool Differs(f32 a, f32 b) { return memcmp(&a, &b, 4) != 0; }

void Changed(u8* row, u32 at, f32 v) {
  memcpy(row + at, &v, 4);
  u16 counter;
  memcpy(&counter, row + HRI5_COUNTER_AT, 2);
  counter = JiWx__Counted(counter);
  memcpy(row + HRI5_COUNTER_AT, &counter, 2);
}

u32 Lines() {
  const i32 n = SyKi_l.KalCounters.LineCount;
  return n < 0 ? 0u : (n > (i32)KAL_PARSED_LINES ? KAL_PARSED_LINES : (u32)n);
}

void Values(HriKx_v* ctx, KalItem* items, u32 lines, f64 now) {
  const Rows rows = Open(ctx, HRI5_VALUE_ROWS);
  for (u32 i = 0; i <= lines; i++) {
    u8* row = rows.Row(HRI5_VALUE_ROW_BASE + i);
    if (!row) continue;
    const f32 before = Get(row, HRI5_VALUE_AT);
    const f32 v = Hri5_Ye__Kal__Value(items, lines, i, before, now);
    const bool shown = Differs(v, items[i].Value);
    if (!shown && !Differs(v, before)) continue;
    row = rows.Row(HRI5_VALUE_ROW_BASE + i, 1);
    memcpy(row + HRI5_VALUE_AT, &v, 4);
    if (shown) {
      items[i].Value = v;
      Changed(row, HRI5_VALUE_AT, v);
    }
  }
  Close(rows);
}

void Controls(HriKx_v* ctx, const KalItem* items, u32 lines) {
  const Rows rows = Open(ctx, HRI5_CONTROL_ROWS);
  for (u32 i = 0; i <= lines; i++) {
    u8* row = rows.Row(HRI5_CONTROL_ROW_BASE + i);
    if (!row) continue;
    const f32 before = Get(row, HRI5_SHOWN_AT);
    const f32 shown = Hri5_Ye__Kal__Shown(items, lines, i, before);
    if (Differs(shown, before)) Changed(rows.Row(HRI5_CONTROL_ROW_BASE + i, 1), HRI5_SHOWN_AT, shown);
  }
  Close(rows);
}

// An operation read from a stored row runs only when it is in the table (a
// bad address is named once: the passes meet it thirty times a second); a
// skipped one is counted in *skipped and leaves the brain's status alone, so
// that the lines and events after it run as they would have.
bool Runnable(HriKx_v* ctx, u32 row, u32 column, u32* skipped) {
  if (row == 0 || Hrx5_Ji__VerbTable__Cell(row, column)) return true;
  if (Hrz5_Ki__CellFirstNamed((u64)row << 32 | column)) Hrx5_Ji__VerbTable__Ho_q(ctx, row, column);
  ++*skipped;
  return false;
}

void Actions(HriKx_v* ctx, u32 lines, u32 i, u32* skipped) {
  for (u32 j = i + 1; j <= lines && SyKi_l.KalItems[j].Compare == KAL_ACTION_MARK; j++) {
    Hrz5_Ki__WzSz_t plan{};
    const u8* row = JiWx__Row(ctx, YXTO_C3, 1, HRI5_VALUE_ROWS, 3, HRI5_VALUE_ROW_BASE + j, HRI5_PLAN_BYTES, 1);
    if (!row) continue;
    memcpy(&plan, row, HRI5_PLAN_BYTES);
    JiWx__Close(ctx, YXTO_C3, 1);
    if (Runnable(ctx, plan.Row, plan.Column, skipped)) Hrx5_Ji__JiWxTra__KiPy__JzNzMu(ctx, &plan);
  }
}

void SceneEvent(HriKx_v* ctx, JzSpy__Ti_t* event, void* skipped) {
  const u32 index = event->Reference.Ti;
  u64 operation = 0;
  if (JxKo__Ti_t* scene = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kSceneLane, HRI5_SCENE, 3)) {
    KuTi* block = &scene->JxRe_KuTi;
    if (block->ElementSize >= HRI5_EVENT_OPERATION_AT + 8 && index < block->Most)
      if (const u8* e = (const u8*)KuTi__TiYy__Frz_p(ctx, block, HRI5_SCENE, Tx_TiJy__JoDz_k, index, 1))
        memcpy(&operation, e + HRI5_EVENT_OPERATION_AT, 8);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  const u32 row = (u32)(operation >> 32), column = (u32)operation;
  if (row == 0 || !Runnable(ctx, row, column, (u32*)skipped)) return;
  ctx->TopicFrame->CurrentSlot = (u16)(event - ctx->Slots);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column);
}

// The cursor over the scene (element 0 of the kind-21 block) hands out what
// the scene heads: the elements of the kind-22 block, whose type is that
// block's own (the attic's things, type 198), not the scene's 506. Answers
// that type, or 0 when there is no scene or nothing under it: a cursor over
// a missing block would be the store's fatal report. The blocks of a store
// read back from its file are loaded here first (open mode 3); another brain
// holding the scene shared may be loading one of them meanwhile, so their
// memory is read as a load publishes it.
u32 SceneEventType(HriKx_v* ctx) {
  JxKo__Ti_t* scene = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, kSceneLane, HRI5_SCENE, 3);
  if (!scene) return 0;
  const KuTi& events = scene->JxRe_KuTi;
  const u32 type = KuTi_Data(&scene->JxWy_KuTi) && scene->JxWy_KuTi.Fo > 0 && KuTi_Data(&events) && events.Fo > 0
                       ? events.Ta.ElementType
                       : 0;
  Hrz_YxTo__Yi__My(ctx, YXTO_D0);
  return type;
}

}  // namespace

u64 JiWx__SyTz3__Hri__Hri5_Ye__JeDa__BriYe(HriKx_v* ctx) {
  if (Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kChronicleLane, HRI5_SCENE, 0)) Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  if (JxKo__Ti_t* chronicle = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kChronicleLane, HRI5_SCENE, 3)) {
    KuTi* block = &chronicle->JxWy_KuTi;
    if (block->ElementSize >= HRI5_TICK_AT + 4 && block->Most > 0)
      if (u8* e = (u8*)KuTi__TiYy__Frz_p(ctx, block, HRI5_SCENE, Tx_TiJy__JeDa_k, 0, 1)) {
        u32 ticks;
        memcpy(&ticks, e + HRI5_TICK_AT, 4);
        ticks++;
        memcpy(e + HRI5_TICK_AT, &ticks, 4);
      }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  // A reference to a table without its block would be the store's fatal
  // report: the media banks are handed on only when their element 0 exists.
  // The cells run in a topic of their own: what they push must not stand
  // where the re-queue finds the running plan.
  const u16 current = ctx->TopicFrame->CurrentSlot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  if (JiWx__Row(ctx, YXTO_D0, 0, HRI5_MEDIA_BANKS, 3, 0, 1, 0)) {
    JiWx__Close(ctx, YXTO_D0, 0);
    const ToVy banks{0, HRI5_MEDIA_BANKS, {HRI5_MEDIA_BANK_TYPE, HRI5_MEDIA_BANK_LANE_WORD}};
    Hrx5_Ji__JiSxChy__JiWxTra__ToStx(ctx, Hrx5_Ji__VerbPack(26, 4), &banks);
  }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 7);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 8);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  ctx->TopicFrame->CurrentSlot = current;
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 4, 38, 1, 0, HRI5_PERIOD, 1);
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri5_Ye__JoGrx__BriYe(HriKx_v* ctx) {
  // The passes and the events run in a topic of their own: the re-queue
  // finds the running plan where the entry found it.
  const u16 current = ctx->TopicFrame->CurrentSlot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  u32 skipped = 0;
  if (__atomic_load_n(&SyKi_l.KalCounters.Busy, __ATOMIC_ACQUIRE) == 0) {
    const f64 now = SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0.0;
    const u32 lines = Lines();
    KalItem* items = SyKi_l.KalItems;
    Values(ctx, items, lines, now);
    Controls(ctx, items, lines);
    for (u32 i = 0; i <= lines; i++)
      if (Hri5_Ye__Kal__Condition(items, lines, i)) Actions(ctx, lines, i, &skipped);
  }
  // A failed action or a skipped stored operation leaves its status for the
  // end; the events and the re-queue run all the same.
  const i32 passes = ctx->Status ? ctx->Status : skipped ? ORV_OUT_OF_RANGE : 0;
  ctx->Status = 0;
  skipped = 0;
  if (const u32 type = SceneEventType(ctx)) {
    const ToVy events{0, HRI5_SCENE, {HRI5_SCENE_TYPE, HRI5_EVENT_LANE_WORD}};
    JiWx__Walk(ctx, &events, type, SceneEvent, &skipped);
  }
  // A cursor of the wrong type is the error convention: the entry stops.
  const i32 after = ctx->Status;
  ctx->Status = 0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  ctx->TopicFrame->CurrentSlot = current;
  if (after == ORV_SLOT_WRONG_TYPE) {
    ctx->Status = after;
    return 0;
  }
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 4, 39, 1, 0, HRI5_PERIOD, 1);
  if (ctx->Status == 0) ctx->Status = after ? after : skipped ? ORV_OUT_OF_RANGE : passes;
  return 0;
}
