// Copying a group into another: the target cursor's source field names the
// slot of a cursor on the source group. Each source item is added through the
// repeated add (2,21), so the target's order, hooks and block operation are
// those of any other add; the slots each add pushes are dropped again.
#include "CursorSupport.h"
#include "Hrx5_Ji.h"

using namespace hrx0_ta;

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JxRe__TiCho(HriKx_v* ctx) {
  const u16 target_slot = (u16)CurrentIndex(ctx);
  Hrx0_Ta__Cursor* target = OperandCursor(ctx);
  if (!target) return 0;
  const u16 source_slot = target->ElementSlot;
  JzSpy__Ti_t* s = Slot(ctx, source_slot);
  if (!s || !s->Data || SlotType(s) != HRX0_TA_CURSOR_TYPE) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  ctx->TopicFrame->CurrentSlot = source_slot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_FIRST);
  Hrx0_Ta__Cursor* source = (Hrx0_Ta__Cursor*)Slot(ctx, source_slot)->Data;
  const u16 item = source->ElementSlot;
  const u16 after = ctx->TopicFrame->NextFree;
  // Never more steps than the source block has elements: a damaged order
  // cannot loop.
  const u32 bound = source->Block ? source->Block->Most : 0;
  for (u32 n = 0; n < bound && ctx->Status == 0; ++n) {
    const JzSpy__Ti_t* i = Slot(ctx, item);
    if (!i->Data || SlotType(i) == 0) break;
    target = (Hrx0_Ta__Cursor*)Slot(ctx, target_slot)->Data;
    target->ElementSlot = item;
    target->Repeat = 0;
    ctx->TopicFrame->CurrentSlot = target_slot;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_REPEATED);
    ctx->TopicFrame->NextFree = after;
    ctx->TopicFrame->CurrentSlot = source_slot;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_NEXT);
  }
  ((Hrx0_Ta__Cursor*)Slot(ctx, target_slot)->Data)->ElementSlot = source_slot;
  ctx->TopicFrame->CurrentSlot = target_slot;
  return 0;
}
