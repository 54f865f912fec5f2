// Art metrics: two notices, the change mark of a box item, and four reserved
// members without a body.
#include "Dumps.h"
#include "HandlerFrame.h"
#include "Handlers.h"

u64 JiWx__SpeTru__SuKa__JaHa(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 209, "Calculating Art Metrics such as size and speed");
  return 0;
}

u64 JiWx__SpeTru__HriKu_Jx__ChzStz(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 209, "Add New World of Channels");
  return 0;
}

// Only a typed reference to a box item is marked; anything else is left
// quietly, as a watcher may hand over whatever changed.
u64 JiWx__SpeTru__SuKy__DaChyFa(HriKx_v* ctx) {
  const ToVy r = JiWx__Current(ctx)->Reference;
  if (KiTo_TiJy(r.Brz_NoVy.KiTo_q) != Tx_TiJy__JxKz_k || r.Brz_NoVy.TiNy_wJy == 0) return 0;
  JiWx__Count(ctx, r.TxVx, r.Ti, JIWX_BOX_ITEM_COUNTER_AT);
  return 0;
}

u64 JiWx__SpeTru__SuKa__KyFy__DxStz(HriKx_v*) { return 0; }
u64 JiWx__SpeTru__SuKa__KyFy__DxStx(HriKx_v*) { return 0; }
u64 JiWx__SpeTru__SuKa__KyFy__DxSta(HriKx_v*) { return 0; }
u64 JiWx__SpeTru__SuKa__KyFy__DxSti(HriKx_v*) { return 0; }
