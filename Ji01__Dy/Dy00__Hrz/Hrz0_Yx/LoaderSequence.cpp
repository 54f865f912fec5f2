// The loader sequence of a record opened by identifier: its loader operation
// runs in a nested topic with a reference to the record as its operand.
#include "Hrz0_Yx.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

i32 Hrz_YxTo_TxKo__ChyKri__Yz_q(HriKx_v* ctx, u32 unused, u32 lane, u32 identifier, u64 loader) {
  if ((loader >> 32) == 0) return 0;
  JzNz__Ti_t* f = ctx->TopicFrame;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 n = f->NextFree;
  const ToVy reference{0, identifier, {Hrx2_Tz__TxKo_Jy(lane), lane << 2}};
  const u16 slot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_VALUE, &reference, nullptr);
  // The operand is read from the frame that is current now, which is F
  // itself unless (4,4) opened a nested one.
  ctx->TopicFrame->CurrentSlot = slot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, (u32)(loader >> 32), (u32)loader);
  f->CurrentSlot = (u16)(n - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  return ctx->Status;
}
