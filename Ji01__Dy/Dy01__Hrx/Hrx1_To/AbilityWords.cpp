// The word at byte 152 of an operation element of an ability record (its
// first sub-block, elements of kind 13), read under the record's shared gate.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kWordOffset = 152;

u32 Word(HriKx_v* ctx, u32 id, u32 index, bool bounded) {
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Ji__Jx, id, 3);
  if (!r) return 0;
  u32 w = 0;
  KuTi* b = &r->JxWy_KuTi;
  if (r->ItemTypeCopy && b->ElementSize >= kWordOffset + 4) {
    if (bounded && index >= b->Most) {
      ctx->Status = ORV_OUT_OF_RANGE;
    } else if (bounded || b->HrxKuHi || b->Data) {
      // Element 0 of a block without memory is no element: 0, not a read
      // through null.
      if (const u8* e = (const u8*)KuTi__TiYy__Frz_p(ctx, b, id, Tx_TiJy__JiWx_k, bounded ? index : 0, 0))
        memcpy(&w, e + kWordOffset, 4);
    }
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return w;
}

}  // namespace

u32 Hrx1_To__JiWx_wJy(HriKx_v* ctx, u64 element) { return Word(ctx, (u32)(element >> 32), (u32)element, true); }

u32 Hrx1_To__JiWx_wJy_First(HriKx_v* ctx) { return Word(ctx, 0, 0, false); }
