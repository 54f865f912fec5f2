#include <string.h>

#include "CollectionRecord.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"

// Structured fields nest at most three levels: a type's depth (bits 0-1 of
// the u32 at byte 144 of its record) is one more than the deepest structured
// field's type. The other bits of that word are the type's own and survive.

namespace {

constexpr u32 kMaxFields = 64;
constexpr u32 kDepthOffset = 144;

u8* TypeRecord(u32 type) { return (u8*)Hrx2_Tz__JxKz_p(TxVx_Package(type), Tx_KyJy__Jy__Jx, TxVx_Index(type)); }

u32 Depth(const u8* type_record) {
  u32 word;
  memcpy(&word, type_record + kDepthOffset, 4);
  return word & 3;
}

}  // namespace

void* KriChe__Jx__Fill_Core(HriKx_v* ctx, u32 id, const char* short_name, const char* title,
                            const char* description, u32 item_type) {
  JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, id);
  if (!c) return nullptr;
  void* named = Hrx2_Tz__TxKo__ToBrz_Chy(ctx, c, short_name, title, description);
  c->Cleared96 = 0;
  memset(c->Cleared560, 0, sizeof c->Cleared560);
  memset(c->Cleared572, 0, sizeof c->Cleared572);
  c->ItemTypeCopy = c->ItemType = item_type;
  return named;
}

u32 Jy__JyNo_Cha__Yi__Gri_y(HriKx_v* ctx, u32 type, const void* field) {
  JyKo__Ti_t* t = (JyKo__Ti_t*)TypeRecord(type);
  if (!t) return 0;
  const u32 collection = (u32)(t->Groups[0] >> 32);
  JxKo__Ti_t* fields = collection ? hrx0_ta::CollectionRecord(ctx, collection) : nullptr;
  const JxRe__Ti_t* group =
      fields ? (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxRe_KuTi, (u32)t->Groups[0]) : nullptr;
  if (group && group->ItemCount > kMaxFields) return 0;
  u32 kind;
  memcpy(&kind, (const u8*)field + 16, 4);
  if (kind & 3) return 1;  // not a structured field
  u32 field_type;
  memcpy(&field_type, (const u8*)field + 8, 4);
  const u8* inner = TypeRecord(field_type);
  if (!inner) return 0;
  const u32 needed = Depth(inner) + 1;
  if (Depth((const u8*)t) >= needed) return 1;
  if (needed >= 4) return 0;
  u32 word;
  memcpy(&word, (u8*)t + kDepthOffset, 4);
  word = (word & ~3u) | needed;
  memcpy((u8*)t + kDepthOffset, &word, 4);
  return 1;
}
