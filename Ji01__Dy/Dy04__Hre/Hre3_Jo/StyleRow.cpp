// One style row of a text style record into the caller's draw record.
#include <string.h>

#include "Hre3_Jo.h"
#include "Hrz0_Yx.h"
#include "RecordStore.h"

void Hre3_Jo__Dx__ChyKuYz(HriKx_v* ctx, void* out, u64 style, u32 selector) {
  const u32 collection = (u32)(style >> 32);
  if (!collection || !out) return;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, collection, 3);
  if (!c) return;
  KuTi* items = &c->JxKz_KuTi;
  // Bits 0 to 3 pick the row, bits 4 to 6 the value: 0x25 takes row 5, at +416, and value 2, at
  // +48.
  const u32 index = (u32)style, row = selector & 15;
  // Only the chosen row has to fit: row 5 needs elements of at least 480 bytes.
  const u8* e = index < items->Fo && items->ElementSize >= HRE3_STYLE_ROWS + HRE3_STYLE_ROW_BYTES * (row + 1)
                    ? (const u8*)KuTi__TiYy__Frz_p(ctx, items, collection, Tx_TiJy__JxKz_k, index, 0)
                    : nullptr;
  if (e) {
    u8* o = (u8*)out;
    memcpy(o + HRE3_STYLE_ROWS, e + HRE3_STYLE_ROWS + HRE3_STYLE_ROW_BYTES * row, HRE3_STYLE_ROW_BYTES);
    memcpy(o + 88, e + HRE3_STYLE_VALUES + 8 * ((selector >> 4) & 7), 8);
  }
  // Reached with or without an element, so the shared hold is given back either way.
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
}
