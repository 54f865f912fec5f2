// Package operations are run the way every caller of the package life cycle
// runs them: a package-number value on the working stack, made current.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Resolution.h"

i32 Hrx2_Tz__TxKu__JiWx(HriKx_v* ctx, u32 row, u32 column, u32 n) {
  const u16 at = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, TXKU_LOAD_REQUEST_TYPE, nullptr);
  JzSpy__Ti_t* slot = at ? Hri1_Sz__JzSpy_p(ctx, at) : nullptr;
  if (!slot || !slot->Data || !slot->TypeRecord || slot->TypeRecord->JyNy_wJy != TXKU_LOAD_REQUEST_TYPE) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return ctx->Status;
  }
  memcpy(slot->Data, &n, 4);
  ctx->TopicFrame->CurrentSlot = at;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column);
  return ctx->Status;
}
