// Changing a super-group runs entirely through operations: the first leaves a
// result pair (type 543) on the stack, whose first 16-bit field names the slot
// of the super-group reference the later runs work on.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"

namespace {

void RunOn(HriKx_v* ctx, u16 slot) {
  ctx->TopicFrame->CurrentSlot = slot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, JXWY_CHANGE_ROW, JXWY_CHANGE_COLUMN);
}

JzSpy__Ti_t* Top(HriKx_v* ctx) { return Hri1_Sz__JzSpy_p(ctx, (u16)(ctx->TopicFrame->NextFree - 1)); }

}  // namespace

u32 Jx_JxWyTi__ChyKwe(HriKx_v* ctx, u32 collection_id, u32 value, u32 super_group, i32 mode) {
  // Member 3 of the collection record: its super-group block.
  ToVy block{0, collection_id, {JXKO_ITEM_TYPE, 0x304}};
  RunOn(ctx, Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, 167, &block));

  const u16 pair_slot = (u16)(ctx->TopicFrame->NextFree - 1);
  JzSpy__Ti_t* pair = Hri1_Sz__JzSpy_p(ctx, pair_slot);
  if (!pair->TypeRecord || pair->TypeRecord->JyNy_wJy != JXWY_RESULT_PAIR_TYPE) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0xFFFFFFFF;
  }
  u8* result = (u8*)pair->Data;

  const ToVy reference{super_group, collection_id, {JXWY_TYPE, Tx_TiJy__JxWy_k}};
  const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JZSPY_KIND_VALUE, &reference);
  // The whole slot index: eight bits would name the wrong slot above 255.
  memcpy(result, &n, 2);
  const JzSpy__Ti_t* pushed = Hri1_Sz__JzSpy_p(ctx, n);

  RunOn(ctx, pair_slot);
  if (mode > 0) {
    if (Hri1_Sz__JzSpy__Jy_wu(pushed) != JXWY_TYPE) {
      memcpy(result + 36, &value, 4);
      RunOn(ctx, pair_slot);
    }
  } else if (value < super_group && Hri1_Sz__JzSpy__Jy_wu(pushed) != JXWY_TYPE) {
    RunOn(ctx, pair_slot);
  }
  return Top(ctx)->Reference.Ti;
}
