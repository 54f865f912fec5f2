// Dispatch by (row, column). Plain mode is an indexed call; guarded mode
// (flag 0x2 of SyKi_l.Flags, set by the system start) also holds the row's
// verb-row record shared in gate slot B.3 around the call. The column is
// bounded by the row's count in both modes: operation addresses come from
// stored records and plans, and an unbounded index would let file data pick
// the code that runs.
#include "DispatchCells.h"
#include "Hrx5_Ji.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

using hrx5_ji::CellOrDie;
using hrx5_ji::NoOperation;

u64 Hrx5_Ji__VerbInvoke(HriKx_v* ctx, u32 row, u32 column) {
  if (ctx && ctx->TopicFrame) ctx->TopicFrame->Dispatch = Hrx5_Ji__VerbPack(row, column);
  if (SyKi_Flags() & 0x2) return Hrx5_Ji__VerbInvokeGuarded(ctx, row, column);
  return CellOrDie(ctx, row, column)(ctx);
}

u64 Hrx5_Ji__JiWxTra__TxTi__Gru(HriKx_v* ctx, u32 row, u32 column) {
  if (row == 0) return 0;
  if (row >= kVerbRows) NoOperation(ctx);
  return Hrx5_Ji__VerbInvoke(ctx, row, column);
}

i32 Hrx5_Ji__JiWxGri(HriKx_v* ctx, u32 row) {
  if (row == 0) return 0;
  if (row < kVerbRows) return 1;
  ORV_FATAL(ctx, 47, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", "Hrx5_Ji__JiWxGri",
            "Hrx5_Ji__JiWx02__Gri", 45);
  return 0;
}

void Hrx5_Ji__ErrorVerb(HriKx_v* ctx, i32 status) {
  ctx->Status = status;
  ctx->TopicFrame->CurrentSlot = 0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 1);
}

// What the error operation does with the status is the system's own choice:
// it reports it and leaves it for the caller to read.
u64 JiWx__SyTz3__Hri__Hri1_Sz__ErrorVerb(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 205, "Brain#%d Operation Failed Status %d", (int)ctx->BrainNumber, ctx->Status);
  return 0;
}

void* Hrx5_Ji__JiSwiGryJiKo__Cha__KoVy_p(void) {
  __atomic_add_fetch(&SyKi_l.ModuleCounter, 1, __ATOMIC_RELAXED);
  return nullptr;
}
void Hrx5_Ji__JiSwiGryJiKo__Chi(void) { __atomic_sub_fetch(&SyKi_l.ModuleCounter, 1, __ATOMIC_RELAXED); }
void Hrx5_Ji__JiSwiGryJiKo__TaKriYa(void) {}
void Hrx5_Ji__JiSwiGryJiKo__TaKriYi(void) {}
