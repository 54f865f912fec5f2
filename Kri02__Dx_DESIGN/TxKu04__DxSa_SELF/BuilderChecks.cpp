// The index check every builder runs after creating a collection. Indices
// are positional: one collection too few anywhere shifts every later one, so
// the first check that meets the shift ends the build where it can be seen,
// instead of letting fixed references into the store point at the wrong
// collections.
#include <stddef.h>
#include <string.h>

#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "TxKu04__DxSa_SELF.h"

u32 KriChe__Jx__KrzZe__TxVx(HriKx_v* ctx, u32 id, u32 expected, const char* left, const char* right,
                            const char* function, const char* source, int line) {
  const u32 index = id & TxVx__TxGeVx__ViBra_qk;
  if (id != 0 && (expected == KRI_JX_UNCHECKED || index == expected)) return id;
  const i64 wanted = expected == KRI_JX_UNCHECKED ? 0 : (i64)expected;
  Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, left, "KrzZe", right, (i64)index, wanted, function, source, line);
  return 0;
}

u32 KriChe__TxKu__Culture_w(HriKx_v* ctx) {
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  if (!editor) return 0;
  u32 culture;
  memcpy(&culture, editor + offsetof(Hrx7_Trz__SuSpe_t, TextCollection) + 4, 4);
  return culture;
}
