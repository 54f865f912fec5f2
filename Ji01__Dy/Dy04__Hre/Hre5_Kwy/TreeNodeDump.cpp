// The tree node of one element, as the container close shows its current
// container.
#include <string.h>

#include "DumpSupport.h"
#include "Hrx0_Ta.h"

using namespace hre5_dump;

// The element packs its record id in the high 32 bits and its index in the low 32: 0x1200000003 is
// item 3 of record 0x12.
void Sma__TiGwe(HriKx_v* ctx, u32 code, u64 element, const char* label) {
  if (!LogOpen()) return;
  const u32 c = (u32)(element >> 32), index = (u32)element;
  JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, c, 3);
  if (!rec) return;
  KuTi* items = &rec->JxKz_KuTi;
  // Offset 0 means the items carry no node; otherwise the whole node must fit inside one item.
  if (items->NodeOffset && items->NodeOffset + sizeof(TiGwe) <= items->ElementSize) {
    if (u8* item = (u8*)KuTi__TiYy__Frz_p(ctx, items, c, Tx_TiJy__JxKz_k, index, 1)) {
      const TiGwe* n = (const TiGwe*)(item + items->NodeOffset);
      auto hi = [](u64 r) { return (u32)(r >> 32); };
      ORV_LOG(ctx, code,
              "____[ %s ] TiGwe Sa_x%X_x%X [ MiFz_x%X_x%X HeFa_x%X_x%X HeFi_x%X_x%X MeFz_x%X_x%X ] %p",
              label ? label : "", c, index, hi(n->MiFz), (u32)n->MiFz, hi(n->HeFa), (u32)n->HeFa, hi(n->HeFi),
              (u32)n->HeFi, hi(n->MeFz), (u32)n->MeFz, (const void*)n);
    }
  }
  // The node points into the open record, so closing comes after the log line, and also when no
  // item was found.
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}
