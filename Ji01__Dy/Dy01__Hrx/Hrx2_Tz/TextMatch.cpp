// Matching a text among the texts of a collection, from the last group back:
// of equal texts the newest wins. The scan reads the group and item blocks
// directly, every group bounded by the item block, since it runs for every
// interned text.
//
// Only the used groups are scanned. Groups are appended at the used count
// (Appends.cpp), so a slot at or past it is no text: it is the zeroed or
// filled rest of the block's capacity (a skeleton's text collection has
// thousands), or a group whose removal lowered the count. Handing such a slot
// out would name a group the next append overwrites, and scanning the
// capacity made every intern read and fault in the whole block.
#include <string.h>

#include "TextGroup.h"

u32 Hrx2_Tz__DruKz__Matches__Dru__wJxRe(HriKx_v* ctx, u32 collection, const SkzDru_t* bytes, u32 length) {
  JxKo__Ti_t* c = hrx2_tz_text::Collection(ctx, collection);
  if (!c || (length && !bytes)) return DRUVY_NONE;
  KuTi* items = &c->JxKz_KuTi;
  KuTi* groups = &c->JxRe_KuTi;
  const u32 used = groups->Fo < groups->Most ? groups->Fo : groups->Most;
  if (items->Most && !KuTi__TiYy__Frz_p(ctx, items, collection, Tx_TiJy__JxKz_k, 0, 0)) return DRUVY_NONE;
  if (used == 0 || !KuTi__TiYy__Frz_p(ctx, groups, collection, Tx_TiJy__JxRe_k, 0, 0)) return DRUVY_NONE;
  if (items->ElementSize != 1) return DRUVY_NONE;
  const u8* data = items->Data;
  const u64 most = items->Most;
  const u8* g0 = groups->Data;
  const u32 stride = groups->ElementSize;
  for (u32 i = used; i-- > 0;) {
    const JxRe__Ti_t* g = (const JxRe__Ti_t*)(g0 + (size_t)i * stride);
    if (g->ItemCount != length || (u64)g->FirstItem + length > most) continue;
    if (length == 0 || memcmp(data + g->FirstItem, bytes, length) == 0) return i;
  }
  return DRUVY_NONE;
}
