// Making text values: a group appended to the text collection, its room
// reserved as items right behind the last text. The new group's first item
// is the item count and its index the group count, both read under the
// exclusive hold (C.3) that covers the whole change.
#include <stdlib.h>
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "TextGroup.h"

namespace {

const Hre7_Me__TextView kEncodeView = Hre7_Me__View(0x100003001ull);

u32 Clamp(u32 n) { return n < DRUVY_MAX_BYTES ? n : DRUVY_MAX_BYTES; }

// Appends {first, length, room} and reserves room items: the bytes, then
// zeros. The reference's low half becomes the group's index.
u32 Make(HriKx_v* ctx, u64* reference, const SkzDru_t* bytes, u32 length, u32 room) {
  const u32 collection = DruVy_Collection(*reference);
  JxKo__Ti_t* c = ctx ? hrx2_tz_text::Collection(ctx, collection) : nullptr;
  if (!c || !Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, collection, 0)) {
    *reference = DRUVY_FALLBACK;
    return ORV_NOT_FOUND;
  }
  room = Clamp(room);
  if (length > room) length = room;
  KuTi* items = &c->JxKz_KuTi;
  KuTi* groups = &c->JxRe_KuTi;
  const u32 first = items->Fo, index = groups->Fo;
  u32 r = KriChe__Jx_JxRe__Cha_Yz(ctx, collection, groups, first, length, room);
  if (!r && length) r = KriChe__JxKz__Cho_Yz(ctx, collection, items, length, bytes);
  if (!r && room > length) r = KriChe__JxKz__Cho_Yz(ctx, collection, items, room - length, nullptr);
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  if (r) {
    *reference = DRUVY_FALLBACK;
    return r;
  }
  *reference = DruVy_Make(collection, index);
  return 0;
}

// Encodes a UTF-8 text into at most size bytes (malloc'd); its length in *n.
SkzDru_t* Encode(HriKx_v* ctx, const char* text, u32 size, u32* n) {
  *n = 0;
  size = Clamp(size);
  SkzDru_t* out = (SkzDru_t*)malloc(size ? size : 1);
  if (!out) return nullptr;
  Hre7_Me__DecoderState state{};
  if (text && size) *n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, out, size, text, 0, &state, &kEncodeView);
  return out;
}

u32 Plus1(u32 limit) { return limit >= DRUVY_MAX_BYTES ? DRUVY_MAX_BYTES : limit + 1; }

}  // namespace

u32 Hrx2_Tz__DruVy__Cha__TiHo(HriKx_v* ctx, u64* reference, u32 room) {
  return Make(ctx, reference, nullptr, 0, room);
}

u32 Hrx2_Tz__DruVy__Cha__TiHo_512(HriKx_v* ctx, u64* reference) { return Make(ctx, reference, nullptr, 0, 512); }

u32 Hrx2_Tz__DruVy__Cha__SkzDru(HriKx_v* ctx, u64* reference, const SkzDru_t* bytes, u32 length, u32 room) {
  return Make(ctx, reference, bytes, bytes ? length : 0, room);
}

u32 Hrx2_Tz__DruVy__Cha__DyCho_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 limit) {
  u32 n;
  SkzDru_t* bytes = Encode(ctx, text, Plus1(limit), &n);
  if (!bytes) {
    *reference = DRUVY_FALLBACK;
    return ORV_ALLOC_FAILED;
  }
  const u32 r = Make(ctx, reference, bytes, n, n);
  free(bytes);
  return r;
}

u32 Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 room) {
  u32 n;
  // Cut to the room itself, so the text keeps its end code and its length
  // never exceeds its room.
  SkzDru_t* bytes = Encode(ctx, text, room, &n);
  if (!bytes) {
    *reference = DRUVY_FALLBACK;
    return ORV_ALLOC_FAILED;
  }
  const u32 r = Make(ctx, reference, bytes, n, room);
  free(bytes);
  return r;
}

u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 limit) {
  u32 size = Plus1(limit);
  if (size > DRUVY_INTERN_BYTES) size = DRUVY_INTERN_BYTES;
  SkzDru_t bytes[DRUVY_INTERN_BYTES];
  Hre7_Me__DecoderState state{};
  const u32 n = text ? Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, bytes, size, text, 0, &state, &kEncodeView) : 0;
  const u32 collection = DruVy_Collection(*reference);
  // Matching and making take the gate separately: two brains interning the
  // same new text at once may each make a copy, which is harmless.
  u32 found = DRUVY_NONE;
  if (ctx && hrx2_tz_text::Collection(ctx, collection) &&
      Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_B3, Tx_KyJy__Jx__Jx, collection, 0)) {
    found = Hrx2_Tz__DruKz__Matches__Dru__wJxRe(ctx, collection, bytes, n);
    Hrz_YxTo__Yi__My(ctx, YXTO_B3);
  }
  if (found != DRUVY_NONE) {
    *reference = DruVy_Make(collection, found);
    return found;
  }
  Make(ctx, reference, bytes, n, n);
  return DruVy_Group(*reference);
}

u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(HriKx_v* ctx, u64* reference, const char* text) {
  return Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, reference, text, 128);
}

u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8_2048(HriKx_v* ctx, u64* reference, const char* text) {
  return Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, reference, text, 2048);
}

u32 KriChe__Hrx2_Tz__DruVy__Chz__Cho_Utf8_Jx(HriKx_v* ctx, const char* short_name, const char* title,
                                             const char* description, u32 super_room, u32 count,
                                             const char* const* texts) {
  if (!ctx) return 0;
  // Texts are groups: the group block exists even when no room is asked.
  TaDx group{};
  group.ElementType = JXRE_TYPE;
  group.KindWord = Tx_TiJy__JxRe_k;
  if (count == 0 || !texts)
    return KriChe__Jx_Chz__TiHo__Jx(ctx, short_name, title, description, DRUVY_ITEM_TYPE, 1, super_room, 0, 0,
                                    nullptr, &group, nullptr);
  u64 room = 0;
  for (u32 i = 0; i < count; ++i) room += texts[i] ? Utf8__Fo_wu(texts[i], 0xFFFE) + 1 : 1;
  const u32 id = KriChe__Jx_Chz__TiHo__Jx(ctx, short_name, title, description, DRUVY_ITEM_TYPE, 1, super_room,
                                          count, room > 0xFFFFFFF0ull ? 0xFFFFFFF0u : (u32)room, nullptr, &group,
                                          nullptr);
  if (!id) return 0;
  for (u32 i = 0; i < count; ++i) {
    u64 reference = DruVy_Make(id, 0);
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &reference, texts[i] ? texts[i] : "", 0xFFFE);
  }
  return id;
}
