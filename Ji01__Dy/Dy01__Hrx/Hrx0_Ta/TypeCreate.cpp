#include <string.h>

#include "CollectionRecord.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"

// Type records are items of collection 7 of their package; their fields are
// the items of one group of the editor record's field-descriptor collection,
// appended in order, so a type's group must stay the last one while its
// fields are added.

namespace {

constexpr u32 kTypeRecordBytes = 208;
constexpr u32 kDescriptorBytes = 80;
constexpr u64 kFieldBits = 0x1F800000300300ull;

template <typename T>
void Put(void* at, u32 offset, T value) {
  memcpy((u8*)at + offset, &value, sizeof value);
}
template <typename T>
T Get(const void* at, u32 offset) {
  T value;
  memcpy(&value, (const u8*)at + offset, sizeof value);
  return value;
}

}  // namespace

u32 KriChe__JyKo__Ti__Chz(HriKx_v* ctx) {
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  if (!editor) {
    ctx->Status = ORV_NOT_FOUND;
    return 0;
  }
  const u32 base = Get<u32>(editor, 8) & KiTo__JzGre__Jy_TxKu__ViGe_qk;
  const u32 types = base | Tx_KyJy__Jy__Jx;
  JxKo__Ti_t* lane = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, Tx_KyJy__Jx__Jx, types, 0);
  if (!lane) return 0;
  const u32 index = lane->JxKz_KuTi.Fo;
  u8* item = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(ctx, types);
  if (item) memset(item, 0, kTypeRecordBytes);
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  if (!item) return 0;
  const u32 id = base | index;

  u8* type = (u8*)Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, Tx_KyJy__Jy__Jx, id, 0);
  if (!type) return 0;
  Put(type, 8, Get<u64>(editor, 96));
  Put(type, 64, Get<u64>(editor, 88));
  const u32 fields = Get<u32>(editor, 52);
  JxKo__Ti_t* f = fields ? hrx0_ta::CollectionRecord(ctx, fields) : nullptr;
  u32 group = 0;
  if (f && KriChe__Jx_JxRe__Cha_Yz(ctx, fields, &f->JxRe_KuTi, f->JxKz_KuTi.Fo, 0, 0) == 0)
    group = f->JxRe_KuTi.Fo - 1;
  Put(type, 104, group);
  Put(type, 108, fields);
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  return id;
}

void* Jy__JyNo_Cha__Ya_p(HriKx_v* ctx, u32 type, const char* short_name, const char* title,
                         const char* description, u32 offset, f32 default_value, u64 extra) {
  const u8* t = (const u8*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JyKo_k, type, 1);
  if (!t) return nullptr;
  const u32 group_index = Get<u32>(t, 104), collection = Get<u32>(t, 108);
  ToVy group_ref{group_index, collection, {JXRE_TYPE, Tx_TiJy__JxRe_k}};
  const JxRe__Ti_t* group = (const JxRe__Ti_t*)TxKu__ToVy__Resolve(ctx, &group_ref, 0);
  if (!group) return nullptr;
  // A collection whose items cannot hold a descriptor gets none written.
  const JxKo__Ti_t* fields = hrx0_ta::CollectionRecord(ctx, collection);
  if (!fields || fields->JxKz_KuTi.ElementSize < kDescriptorBytes) {
    ctx->Status = ORV_WRONG_KIND;
    return nullptr;
  }
  u8* d = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(ctx, collection);
  if (!d) return nullptr;
  // The append may have moved nothing of the group block, but read it again:
  // the group it widened is the collection's last.
  group = (const JxRe__Ti_t*)TxKu__ToVy__Resolve(ctx, &group_ref, 0);
  memset(d, 0, kDescriptorBytes);
  Put(d, 12, offset);
  Put(d, 16, kFieldBits);
  Put(d, 24, default_value);
  Put(d, 48, extra);
  if (group && group->ItemCount == 1) {
    Put(d, 0, Get<u64>(t, 8));
    Put(d, 8, type);
    Put(d, 48, (u64)0);
  } else {
    const u8* editor = Hrx0_Ta__Editor_p(ctx);
    const u32 culture = editor ? Get<u32>(editor, 20) : 0;
    u64 name = (u64)culture << 32;
    Hre7_Me__ToBrz__JxCha_utf8(ctx, &name, culture, short_name, title, description);
    Put(d, 0, name);
  }
  return d;
}
