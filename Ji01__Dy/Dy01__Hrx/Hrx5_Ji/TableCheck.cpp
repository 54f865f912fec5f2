// The start's check of the operation table: every address the start will
// need must have a handler, and an empty one is better found here, all at
// once, than at its first dispatch.
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

#include "Hre7_Me.h"


i32 Hrx5_Ji__VerbTable__Gri(HriKx_v* ctx, const u64* verbs, u32 count) {
  i32 first = -1;
  for (u32 i = 0; i < count; ++i) {
    const u32 row = (u32)(verbs[i] >> 32), column = (u32)verbs[i];
    if (row == 0 || Hrx5_Ji__VerbTable__Cell(row, column)) continue;
    if (first < 0) first = (i32)i;
    ORV_LOG(ctx, 46, "Operation Cell Empty: JiWx_x%X_x%X", row, column);
  }
  // Verb-row records are checked only once package 0's lane-3 collection
  // holds records; nothing makes them yet.
  if (first < 0) return 0;
  char name[96];
  Utf8_ChyBry__Fo_wu(name, sizeof name, "JiWx_x%X_x%X", (u32)(verbs[first] >> 32), (u32)verbs[first]);
  ORV_FATAL(ctx, 47, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", name,
            "Hrx5_Ji__JiWx00__Tra", 134);
  return ORV_NOT_FOUND;
}
