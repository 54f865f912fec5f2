// The cell a dispatch calls: an empty cell or a column past the row's count
// ends in the "!-CODE TODO-!" report, in plain and in guarded dispatch alike.
#pragma once

#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

namespace hrx5_ji {

[[noreturn]] inline void NoOperation(HriKx_v* ctx) {
  ORV_FATAL(ctx, 47, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
            "Hrx5_Ji__JiWxTra__TxTi__Gru", "Hrx5_Ji__JiWx00__Tra", 134);
  __builtin_unreachable();
}

inline JiWx__Handler CellOrDie(HriKx_v* ctx, u32 row, u32 column) {
  const Hrx5_Ji__VerbRow& r = Hrx5_Ji__VerbTable[row];
  if (column >= r.Count || !r.Cells[column]) NoOperation(ctx);
  return r.Cells[column];
}

}  // namespace hrx5_ji
