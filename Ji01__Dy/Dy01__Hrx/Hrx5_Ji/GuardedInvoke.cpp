// Guarded invocation: the row's verb-row record (item `row` of lane 3 of
// package 0) is held shared in gate slot B.3 around the call; its first block
// holds one element per column. Slot B.3 is free inside the handler so that a
// nested dispatch can use it.
//
// The system makes no verb-row records: a cell's handler comes from the
// operation table alone. Without a record the column is bounded by the
// table's row and the handler runs, since a silent no-op would make every
// operation of a started runtime do nothing.
#include <string.h>

#include "DispatchCells.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kVerbLane = 3;
constexpr u32 kVerbBlockKind = 13;

bool gRowLogged[kVerbRows];

void Stamp(const KuTi* block) {
  KuTi__StampBlock(block, __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED), 0);
}

}  // namespace

u32 Hrx5_Ji__VerbRowHold(HriKx_v* ctx, u32 row, u32 column, Hrx5_Ji__RowHold* hold) {
  *hold = {Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_B3, kVerbLane, row, 3), nullptr};
  if (!hold->Record) {
    if (column >= Hrx5_Ji__VerbTable[row].Count) {
      ctx->Status = ORV_OUT_OF_RANGE;
      return 0;
    }
    if (!__atomic_exchange_n(&gRowLogged[row], true, __ATOMIC_RELAXED) && SyKi_l.MoDz)
      ORV_STUB_ONLY_NAMED(ctx, "Hrx5_Ji__VerbInvoke guarded row without verb-row record");
    return 1;
  }
  KuTi* first = TxKo_KuTi(hold->Record, 1);
  if (first->Ta.ElementType == 0 || (column != 0 && column >= first->Most)) {
    if (first->Ta.ElementType != 0) ctx->Status = ORV_OUT_OF_RANGE;
    Hrz_YxTo__Yi__My(ctx, YXTO_B3);
    return 0;
  }
  if (!first->Data) {
    const KuTi__Pair pair{row, kVerbBlockKind};
    if (KuTi__KxChoTx__Yz_q(ctx, first, &pair) != 0 || (!first->Data && (u64)column * first->ElementSize == 0)) {
      Hrz_YxTo__Yi__My(ctx, YXTO_B3);
      return 0;
    }
  }
  Stamp(first);
  hold->Gate = ctx->GateSlots[YXTO_B3];
  ctx->GateSlots[YXTO_B3] = nullptr;
  // The release gives the hold back at this address: a growth of the lane's
  // records meanwhile leaves them where they are.
  Hrz0_Yx__HoldAside(hold->Gate, 0, 0);
  return 1;
}

u32 Hrx5_Ji__VerbRowAllows(HriKx_v* ctx, u32 row, u32 column, const Hrx5_Ji__RowHold* hold) {
  if (!hold->Record) {
    if (column < Hrx5_Ji__VerbTable[row].Count) return 1;
    ctx->Status = ORV_OUT_OF_RANGE;
    return 0;
  }
  // The held record keeps the first block's type, size and memory.
  KuTi* first = TxKo_KuTi(hold->Record, 1);
  if (column != 0 && column >= first->Most) {
    ctx->Status = ORV_OUT_OF_RANGE;
    return 0;
  }
  Stamp(first);
  return 1;
}

void Hrx5_Ji__VerbRowRelease(HriKx_v* ctx, const Hrx5_Ji__RowHold* hold) {
  if (!hold->Record) return;
  Hrz0_Yx__LetGoAside(hold->Gate, 0, 0);
  ctx->GateSlots[YXTO_B3] = hold->Gate;
  Hrz_YxTo__Yi__My(ctx, YXTO_B3);
}

u64 Hrx5_Ji__VerbInvokeGuarded(HriKx_v* ctx, u32 row, u32 column) {
  Hrx5_Ji__RowHold hold;
  if (!Hrx5_Ji__VerbRowHold(ctx, row, column, &hold)) return 0;
  const u64 result = hrx5_ji::CellOrDie(ctx, row, column)(ctx);
  Hrx5_Ji__VerbRowRelease(ctx, &hold);
  return result;
}
