// Arrangement presets: item 0 of "Shape Arrangements" is the arrangement in
// force, item 1 the default, items 2-5 the presets. The copy is made under
// the collection's exclusive gate, so no brain sees it half done; (13,0)
// follows every time, whether or not anything was copied.
#include <string.h>

#include "Handlers.h"
#include "HandlerFrame.h"

namespace {

constexpr u32 kArrangements = TXKU_ATTIC_BASE | 24;
constexpr u32 kItemBytes = 264;
constexpr u32 kKeptAt = 192;  // u16 of the arrangement in force that presets leave
constexpr u32 kDefault = 1, kGrid = 2, kRing = 3, kSpiral = 4, kDome = 5;

void Copy(HriKx_v* ctx, u32 source, bool keep) {
  JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, 1, kArrangements, 3);
  if (record) {
    KuTi* items = &record->JxKz_KuTi;
    if (record->ItemType && items->Ta.ElementType && items->ElementSize >= kItemBytes && items->Most > 0) {
      u8* force = (u8*)KuTi__TiYy__Frz_p(ctx, items, kArrangements, Tx_TiJy__JxKz_k, 0, 1);
      const u8* from = force ? (const u8*)KuTi__TiYy__Frz_p(ctx, items, kArrangements, Tx_TiJy__JxKz_k, source, 0)
                             : nullptr;
      if (force && from) {
        u16 kept;
        memcpy(&kept, force + kKeptAt, 2);
        memmove(force, from, kItemBytes);
        if (keep) memcpy(force + kKeptAt, &kept, 2);
      }
    }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 13, 0);
}

}  // namespace

u64 JiWx__GeDx__ChyStz(HriKx_v* ctx) {
  Copy(ctx, kDefault, false);
  return 0;
}
u64 JiWx__GeDx__GeGu__Grid(HriKx_v* ctx) {
  Copy(ctx, kGrid, true);
  return 0;
}
u64 JiWx__GeDx__GeGu__Ring(HriKx_v* ctx) {
  Copy(ctx, kRing, true);
  return 0;
}
u64 JiWx__GeDx__GeGu__Spiral(HriKx_v* ctx) {
  Copy(ctx, kSpiral, true);
  return 0;
}
u64 JiWx__GeDx__GeGu__Dome(HriKx_v* ctx) {
  Copy(ctx, kDome, true);
  return 0;
}
u64 JiWx__GeDx__Chain__Watch_Nxt(HriKx_v*) { return 0; }
u64 JiWx__GeDx__Chain__Trk_Nxt(HriKx_v*) { return 0; }
u64 JiWx__GeDx__All__Watch_One(HriKx_v*) { return 0; }
u64 JiWx__GeDx__All__Trk_One(HriKx_v*) { return 0; }
