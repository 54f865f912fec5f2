// Guarded invocation. The verb-row records (item `row` of lane 3 of package
// 0) are made by no part of the system yet; without one, the row's column is
// bounded by the table itself and the handler runs, so that a started runtime
// still works (a silent no-op would make every operation do nothing).
#include "Hrx5_Ji.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace {

bool gRowLogged[kVerbRows];

u64 RunWithoutRecord(HriKx_v* ctx, u32 row, u32 column) {
  const Hrx5_Ji__VerbRow& r = Hrx5_Ji__VerbTable[row];
  if (column >= r.Count) {
    ctx->Status = ORV_OUT_OF_RANGE;
    return 0;
  }
  if (!__atomic_exchange_n(&gRowLogged[row], true, __ATOMIC_RELAXED) && SyKi_l.MoDz)
    ORV_LOG(ctx, 45, "Fn STUB_ONLY = %s", "Hrx5_Ji__VerbInvoke guarded row without verb-row record");
  if (!r.Cells[column])
    ORV_FATAL(ctx, 47, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
              "Hrx5_Ji__JiWxTra__TxTi__Gru", "Hrx5_Ji__JiWx00__Tra", 134);
  return r.Cells[column](ctx);
}

}  // namespace

u64 Hrx5_Ji__VerbInvokeGuarded(HriKx_v* ctx, u32 row, u32 column) { return RunWithoutRecord(ctx, row, column); }
