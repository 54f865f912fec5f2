// Climbs over the element trees of containers: parent, grandparent, the
// channel an element belongs to and the element's own layout box.
//
// Every step reads one node under its own collection's exclusive gate and
// closes it before the next, so a climb may pass from one collection into
// another and never holds two gates. Links are saved bytes: a climb stops
// after as many steps as the largest item block it met holds, so a parent
// cycle ends the query (out 0, one log line) instead of looping.
#include <string.h>

#include "ContainerItems.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace hrx0_ta {

bool Names(u64 r) { return (u32)(r >> 32) != 0 && r != ~0ull; }

bool ReadNode(HriKx_v* ctx, u64 r, TiGwe* node, u32* most) {
  const u32 c = (u32)(r >> 32);
  JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, Tx_KyJy__Jx__Jx, c, 0);
  if (!rec) return false;
  KuTi* items = &rec->JxKz_KuTi;
  bool read = false;
  if (items->NodeOffset && items->NodeOffset + sizeof(TiGwe) <= items->ElementSize) {
    if (const u8* item = (const u8*)KuTi__TiYy__Frz_p(ctx, items, c, Tx_TiJy__JxKz_k, (u32)r, 0)) {
      memcpy(node, item + items->NodeOffset, sizeof *node);
      if (most) *most = items->Most;
      read = true;
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
  return read;
}

void LogCycle(HriKx_v* ctx, const char* query, u64 r) {
  ORV_LOG(ctx, kLogContainer, "%s: element Tx%X #%u climbs without end (damaged links)", query, (u32)(r >> 32),
          (u32)r);
}

}  // namespace hrx0_ta

using namespace hrx0_ta;

void Hrx0_Ta__SuTe__ByBz_Fe(HriKx_v* ctx, const u32* element, u64* out) {
  *out = 0;
  const u64 r = (u64)element[1] << 32 | element[0];
  TiGwe n;
  if (Names(r) && ReadNode(ctx, r, &n, nullptr)) *out = n.MiFz;
}

void Hrx0_Ta__SuTe__ByBz_Fi(HriKx_v* ctx, const u64* element, u64* out) {
  *out = 0;
  TiGwe n;
  if (!Names(*element) || !ReadNode(ctx, *element, &n, nullptr)) return;
  const u64 p = n.MiFz;
  if (!Names(p) || !ReadNode(ctx, p, &n, nullptr)) return;
  if (Names(n.MiFz)) *out = n.MiFz;
}

void Hrx0_Ta__SuTe__ByBz_HriKu(HriKx_v* ctx, const u32* element, u64* out) {
  *out = 0;
  const u64 r = (u64)element[1] << 32 | element[0];
  TiGwe n;
  u32 bound = 0;
  if (!Names(r) || !ReadNode(ctx, r, &n, &bound)) return;
  u64 f = n.MiFz;
  u64 found = 0;
  for (u32 step = 0; Names(f); ++step) {
    u32 most = 0;
    if (step > bound) {
      LogCycle(ctx, "Hrx0_Ta__SuTe__ByBz_HriKu", r);
      return;
    }
    if (!ReadNode(ctx, f, &n, &most)) break;
    if (most > bound) bound = most;
    if (!Names(n.MiFz)) break;
    found = f;
    f = n.MiFz;
  }
  *out = found;
}

void Hrx0_Ta__SuTe__ByBz_Gwu(HriKx_v* ctx, const u64* element, u64* out) {
  *out = 0;
  const u64 r = *element;
  if (!Names(r)) return;
  const u32 c = (u32)(r >> 32);
  JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, c, 3);
  if (!rec) return;
  if (!rec->ItemTypeCopy || rec->JxKz_KuTi.ElementSize < 8) {
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
    return;
  }
  const u8* item = (const u8*)KuTi__TiYy__Frz_p(ctx, &rec->JxKz_KuTi, c, Tx_TiJy__JxKz_k, (u32)r, 0);
  u64 target = 0;
  if (item) memcpy(&target, item, 8);
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  if (!item) return;
  const u32 t = (u32)(target >> 32);
  if (!t) return;
  if (JxKo__Ti_t* tr = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, t, 3)) {
    if (tr->ItemType == HRX0_TA_LAYOUT_BOX_TYPE) *out = r;
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  }
  TiGwe n;
  if (!*out && ReadNode(ctx, r, &n, nullptr)) *out = n.MiFz;
}
