// The start's check of the operation table: every address the start will
// need must have a handler, and an empty one is better found here, all at
// once, than at its first dispatch.
#include "Hrx5_Ji.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

#include "Hre7_Me.h"

namespace {

// With verb-row records present (package 0's lane-3 collection holds some),
// the guarded dispatch also needs the row's record and the column in it.
bool RecordHolds(u32 row, u32 column) {
  JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(0, 3);
  if (!lane || lane->JxKz_KuTi.Most == 0) return true;
  JxKo__Ti_t* record = (JxKo__Ti_t*)Hrx2_Tz__JxKz_p(0, 3, row);
  if (!record) return false;
  const KuTi* first = TxKo_KuTi(record, 1);
  return first->Ta.ElementType != 0 && (column == 0 || column < first->Most);
}

}  // namespace

i32 Hrx5_Ji__VerbTable__Gri(HriKx_v* ctx, const u64* verbs, u32 count) {
  i32 first = -1;
  for (u32 i = 0; i < count; ++i) {
    const u32 row = (u32)(verbs[i] >> 32), column = (u32)verbs[i];
    if (row == 0 || (Hrx5_Ji__VerbTable__Cell(row, column) && RecordHolds(row, column))) continue;
    if (first < 0) first = (i32)i;
    ORV_LOG(ctx, 46, "Operation Cell Empty: JiWx_x%X_x%X", row, column);
  }
  if (first < 0) return 0;
  char name[96];
  Utf8_ChyBry__Fo_wu(name, sizeof name, "JiWx_x%X_x%X", (u32)(verbs[first] >> 32), (u32)verbs[first]);
  ORV_FATAL(ctx, 47, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", name,
            "Hrx5_Ji__JiWx00__Tra", 134);
  return ORV_NOT_FOUND;
}

u32 Hrx5_Ji__VerbTable__Ho_q(HriKx_v* ctx, u32 row, u32 column) {
  if (row == 0 || Hrx5_Ji__VerbTable__Cell(row, column)) return 1;
  ORV_LOG(ctx, 46, "JiWx_x%X_x%X not in the table", row, column);
  return 0;
}
