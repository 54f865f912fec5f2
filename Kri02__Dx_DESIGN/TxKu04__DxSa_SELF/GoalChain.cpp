// The goal chain: goal rows laid out back to back in working time. Rows sit
// inside the builders' row tables, so they are reached by a stride rather than
// as an array of records; each row starts where the one before it ended.
#include "TxKu04__DxSa_SELF.h"

f64 Hrx2_Tz__SzGiYx__SaYz__GiPa_df(HriKx_v* ctx, void* rows, u32 count, u32 stride, f64 start) {
  f64 t = start;
  u8* row = (u8*)rows;
  for (u32 k = 0; k < count; ++k, row += stride)
    t = GiDuFe__GiSaKu__Schedule_Goal__GiPa_df(ctx, nullptr, (GoalRow*)row, t);
  return t;
}
