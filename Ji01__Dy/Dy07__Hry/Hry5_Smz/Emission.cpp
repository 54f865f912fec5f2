// Emission of a frame's queue and the drain of a target's queue slots. Both
// walk collections through the operations: a reference slot made a cursor by
// (2,3), first and next by (2,6) and (2,8), a topic around each item.
#include <string.h>

#include "HandlerFrame.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kStopFlag = 0x4000, kDrainFlag = 0x100;
constexpr u32 kCursorType = 543;

void Run(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }
bool Exiting() { return __atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) > 9; }
bool Stopping() { return (__atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & kStopFlag) != 0; }

// A cursor over what the reference names, current; 0 after the error
// convention when (2,3) gave none.
u16 CursorOver(HriKx_v* ctx, const ToVy& r) {
  ToVy member = r;
  const u16 m = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &member);
  if (!m) return 0;
  ctx->TopicFrame->CurrentSlot = m;
  Run(ctx, 2, 3);
  const u16 top = (u16)(ctx->TopicFrame->NextFree - 1);
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_At(ctx, top);
  if (ctx->Status != 0 || top == m || Hri1_Sz__JzSpy__JyAt(s) != kCursorType || !s->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  ctx->TopicFrame->CurrentSlot = top;
  return top;
}

// The slot the cursor's current element stands in; null past the last.
JzSpy__Ti_t* Standing(HriKx_v* ctx, u16 cursor) {
  const auto* c = (const Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, cursor)->Data;
  JzSpy__Ti_t* e = Hri1_Sz__JzSpy_At(ctx, c->ElementSlot);
  return Hri1_Sz__JzSpy__JyAt(e) ? e : nullptr;
}

// Visits every item; visit answers false to stop. Answers the items visited.
template <typename Visit>
u32 Items(HriKx_v* ctx, u16 cursor, Visit visit) {
  u32 n = 0;
  Run(ctx, 4, 4);
  ctx->TopicFrame->CurrentSlot = cursor;
  Run(ctx, 2, 6);
  Run(ctx, 4, 4);
  while (ctx->Status == 0 && !Exiting()) {
    JzSpy__Ti_t* e = Standing(ctx, cursor);
    if (!e) break;
    ++n;
    if (!visit(e)) break;
    ctx->TopicFrame->CurrentSlot = cursor;
    Run(ctx, 2, 8);
    Run(ctx, 4, 5);
  }
  Run(ctx, 4, 6);
  Run(ctx, 4, 6);
  return n;
}

}  // namespace

u32 Hry5_Smz__MoJiDru__Fo(HriKx_v* ctx, u32 queue) {
  u32 n = 0;
  Run(ctx, 4, 4);
  if (CursorOver(ctx, ToVy{0, queue, {442, 0x504}})) {
    Run(ctx, 2, 5);
    if (const JzSpy__Ti_t* count = JiWx__Result(ctx, HRX0_TA_COUNT_TYPE)) memcpy(&n, count->Data, sizeof n);
  }
  Run(ctx, 4, 6);
  return n;
}

void Hry5_Smz__Sy__MoJiDru__WzTra(HriKx_v* ctx, Hry5_Smz__Sy_t* target, const Hry5_Smz__WzTra_t* header,
                                  Hry5_Smz__KaDru_t* block) {
  Run(ctx, 4, 4);
  const u16 queue = CursorOver(ctx, ToVy{0, block->WriteQueue, {442, 0x504}});
  if (queue) {
    // The queue is read under one shared hold for the whole walk.
    Hrx0_Ta__Pass__Ya_y(ctx, (const Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, queue)->Data, 0);
    Items(ctx, queue, [&](JzSpy__Ti_t* e) {
      if (Hri1_Sz__JzSpy__JyAt(e) != HRY_VISUAL_COMMAND_TYPE || !e->Data) {
        Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
        return false;
      }
      Hry5_Smz__Output.Command(ctx, target, header, (const HryVisualCommand*)e->Data);
      return !Stopping();
    });
    Hrx0_Ta__Pass__Yi(ctx);
    ctx->TopicFrame->CurrentSlot = queue;
    Run(ctx, 2, 4);
  }
  Run(ctx, 4, 6);
}

void Hry0_Bri__Yz__HrxYy(HriKx_v* ctx, Hry5_Smz__Sy_t* target) {
  if (!(__atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & kDrainFlag)) return;
  for (u32 k = 0; k < HRY5_QUEUE_SLOTS; ++k) {
    const u32 id = target->Queues[k].Collection;
    if (!id) continue;
    Run(ctx, 4, 4);
    const u16 items = CursorOver(ctx, ToVy{0, id, {442, 0x404}});
    if (!items) {
      Run(ctx, 4, 6);
      return;
    }
    Run(ctx, 2, 5);
    ctx->TopicFrame->CurrentSlot = items;
    Items(ctx, items, [&](JzSpy__Ti_t* e) {
      const u16 group = CursorOver(ctx, ToVy{e->Reference.Ti, id, {441, 6}});
      if (group) Items(ctx, group, [](JzSpy__Ti_t*) { return true; });
      return ctx->Status == 0;
    });
    Run(ctx, 4, 6);
  }
}
