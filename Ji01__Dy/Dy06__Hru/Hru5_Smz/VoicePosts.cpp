// Voice posts. The table update and the hand-over to (7,0) are separate: a
// table that cannot be opened (or is not made yet) loses the update, never
// the operation, so the voice side always hears of the post. The reference
// is pushed resolved only while its item exists: resolving a reference into
// a package that is not in the store ends in the resolver's fatal report, so
// without the table the slot carries the reference with no value address.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hru5_Smz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr Hre7_Me__TextView kTextView = Hre7_Me__View(0x1000FF001ull);

bool ItemExists(u32 element) {
  const JxKo__Ti_t* table = Hrx2_Tz__Jx_p(TxVx_Package(HRU5_VOICE_RECORDS), TxVx_Index(HRU5_VOICE_RECORDS));
  return table && table->ItemType && table->JxKz_KuTi.Data && element < table->JxKz_KuTi.Most;
}

u64 HandOver(HriKx_v* ctx, u32 element) {
  const ToVy reference{element, HRU5_VOICE_RECORDS, {HRU5_VOICE_TYPE, 7}};
  u16 n;
  if (ItemExists(element)) {
    n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &reference);
  } else {
    // Typing the reference would validate it against the missing package.
    const u16 before = ctx->TopicFrame->NextFree;
    n = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
    if (ctx->TopicFrame->NextFree != before) {
      JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_p(ctx, n);
      slot->Kind = 2;
      slot->Reference = reference;
      slot->Data = nullptr;
      slot->TypeRecord = nullptr;
    }
  }
  ctx->TopicFrame->CurrentSlot = n;
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 7, 0);
}

void StoreValue(HriKx_v* ctx, u32 element, const void* value) {
  JxKo__Ti_t* table = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, 1, HRU5_VOICE_RECORDS, 3);
  if (!table) return;
  if (table->ItemType && table->JxKz_KuTi.ElementSize >= HRU5_VOICE_ITEM_BYTES)
    if (u8* item = (u8*)KuTi__TiYy__Frz_p(ctx, &table->JxKz_KuTi, HRU5_VOICE_RECORDS, 7, element, 1)) {
      if (value) memcpy(item + HRU5_VALUE_AT, value, 16);
      u16 counter;
      memcpy(&counter, item + HRU5_COUNTER_AT, 2);
      counter = counter == 0xFFFF ? 1 : (u16)(counter + 1);  // 0 means never changed
      memcpy(item + HRU5_COUNTER_AT, &counter, 2);
    }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}

void StoreText(HriKx_v* ctx, const char* text) {
  JxKo__Ti_t* table = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 1, HRU5_VOICE_TEXTS, 3);
  if (!table) return;
  if (table->ItemType && table->JxKz_KuTi.Most && table->JxKz_KuTi.ElementSize >= HRU5_TEXT_REFERENCE_AT + 8)
    if (const u8* item = (const u8*)KuTi__TiYy__Frz_p(ctx, &table->JxKz_KuTi, HRU5_VOICE_TEXTS, 7, 0, 1)) {
      u64 reference;
      memcpy(&reference, item + HRU5_TEXT_REFERENCE_AT, 8);
      // The writer takes the text collection exclusively: two posts never
      // interleave their bytes.
      Hrx2_Tz__DruVy__Chy_utf8(ctx, DruVy_Collection(reference), DruVy_Group(reference), text, &kTextView);
    }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
}

}  // namespace

u64 HruKeDruPe__DruKz__VOC_TXT(HriKx_v* ctx, u32 index, const void* value) {
  const u32 element = index + 5;
  if (element > index) StoreValue(ctx, element, value);
  return HandOver(ctx, element);
}

u64 HruKeDruPe__DruUtf8__VOC_TXT(HriKx_v* ctx, u32 index, const char* text) {
  if (text) StoreText(ctx, text);
  return HandOver(ctx, index + 1);
}
