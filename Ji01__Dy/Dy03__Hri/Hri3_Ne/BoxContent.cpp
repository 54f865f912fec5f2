// A box's content group before a box event fills it. The box is reached
// through the art instance's +0 and counts only when that names a layout box;
// the group only when it lies inside its collection's groups. Each read holds
// its record shared (D.3) for that one element.
#include <string.h>

#include "BoxSteps.h"
#include "Hrz0_Yx.h"

namespace {
constexpr u32 kKindAt = 8;  // a bank item's kind reference
}  // namespace

namespace hri3_ne {

namespace {

// Box r read under the shared hold, or false when r names no layout box.
bool ReadBox(HriKx_v* ctx, u64 r, ByBz* out) {
  const u32 id = (u32)(r >> 32);
  if (!id) return false;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, id, 3);
  if (!c) return false;
  bool found = false;
  KuTi* items = &c->JxKz_KuTi;
  if (c->ItemType == BYBZ_TYPE && items->ElementSize >= sizeof(ByBz) && (u32)r < items->Most)
    if (const ByBz* b = (const ByBz*)KuTi__TiYy__Frz_p(ctx, items, id, Tx_TiJy__JxKz_k, (u32)r, 0)) {
      *out = *b;
      found = true;
    }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return found;
}

}  // namespace

bool NamesBox(HriKx_v* ctx, u64 r) {
  ByBz b;
  return ReadBox(ctx, r, &b);
}

// The box's content group {group index, collection}, or 0.
u64 ContentGroup(HriKx_v* ctx, u64 box) {
  ByBz b;
  return ReadBox(ctx, box, &b) ? b.ContentGroup : 0;
}

// The item range of group g, false when g names no group.
bool GroupRange(HriKx_v* ctx, u64 g, u32* first, u32* count) {
  const u32 id = (u32)(g >> 32);
  if (!id) return false;
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, id, 3);
  if (!c) return false;
  bool ok = false;
  KuTi* groups = &c->JxRe_KuTi;
  if (c->ItemType && (u32)g < groups->Fo && groups->ElementSize >= sizeof(JxRe__Ti_t))
    if (const JxRe__Ti_t* r = (const JxRe__Ti_t*)KuTi__TiYy__Frz_p(ctx, groups, id, Tx_TiJy__JxRe_k, (u32)g, 0)) {
      const u32 most = c->JxKz_KuTi.Most;
      *first = r->FirstItem < most ? r->FirstItem : most;
      *count = r->ItemCount < most - *first ? r->ItemCount : most - *first;
      ok = true;
    }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return ok;
}

}  // namespace hri3_ne

using namespace hri3_ne;

u32 Hri3_Ne__ByBz__KwzYu_y(HriKx_v* ctx, u64 art) {
  const u64 box = ElementWord(ctx, YXTO_D3, art, offsetof(ArtInstance, Shows));
  const u64 g = ContentGroup(ctx, box);
  u32 first = 0, count = 0;
  if (!GroupRange(ctx, g, &first, &count)) return 0;
  const u32 id = (u32)(g >> 32);
  for (u32 i = 0; i < count; ++i) {
    const u64 kind = ElementWord(ctx, YXTO_D3, Hrx0_Ta__ElementRefMake(id, first + i), kKindAt);
    ElementWord(ctx, YXTO_D3, kind, 0);
  }
  return 1;
}
