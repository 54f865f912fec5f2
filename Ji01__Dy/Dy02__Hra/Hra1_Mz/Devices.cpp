// A device is a row of 0x40002E and a collection of its own channel records.
// The row is written only once the collection exists, under both gates, so
// that a reader of the table never finds a row naming a missing collection.
#include <string.h>

#include "Hra1_Mz.h"
#include "Hrz5_Ki.h"
#include "Hri1_Sz.h"
#include "Hre7_Me.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrz0_Yx.h"
#include "GroupWalk.h"

using namespace hri3_ne;

namespace {

constexpr u32 kMemberItems = 0x504;  // member 5 of a collection record: its items
constexpr u32 kCollectionRecordType = 442;
constexpr u32 kPhraseTable = 18;

// The channel records are one plain array, ungrouped: the classifier indexes
// them from record 0.
constexpr TaDx kChannelLayout{0, 0, MOBE_TYPE, 4 * Tx_KyJy__Jx__Jx + 3, 0, 0, 0, 0, 0};

ToVy Items(u32 collection) { return Reference(Element(collection, 0), kCollectionRecordType, kMemberItems); }

}  // namespace

Hra5_Ka__MzMo_t* Hra1_Mz__MzMo_p(HriKx_v* ctx, u32 device) {
  return (Hra5_Ka__MzMo_t*)Jx_Te__JxKz_p(ctx, MZMO_TABLE, device, 0);
}

Hra5_Ka__MzMo_t* Hra1_Mz__MoKa_Chz__ChaMoBe(HriKx_v* ctx, Hra5_Ka__MzMo_t* description, const char* name,
                                             const char* text, const char* extra) {
  u32 device = 0xFFFFFFFF;
  const ToVy table = Items(MZMO_TABLE);
  void* row = Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(ctx, &table, &device, MZMO_TYPE, 0);
  const u32 channels = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, Tx_KyJy__Jx__Jx, name, text, extra, MOBE_TYPE, 0, 0,
                                                   &kChannelLayout, nullptr, nullptr);
  if (!row || device > 0xFFFF || channels == 0) {
    memset(description, 0, sizeof *description);
    return nullptr;
  }
  const u64 list = description->ProfileList;
  u32 n = MOBE_SUMMARIES;
  for (u8 c : description->ControlCounts) n += c;
  JxKo__Ti_t* t = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, Tx_KyJy__Jx__Jx, MZMO_TABLE, 0);
  JxKo__Ti_t* c = t ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, channels, 0) : nullptr;
  Hra5_Ka__MzMo_t* d = nullptr;
  if (c) {
    __builtin_memcpy(&description->ChannelRecordWord, (const u8*)c + 8, 8);
    description->Channels = channels;
    description->DeviceIndex = (u16)device;
    description->ProfileList = 0;
    description->ChannelCount = (u16)n;
    d = Hra1_Mz__MzMo_p(ctx, device);
    if (d) memcpy(d, description, sizeof *d);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  }
  if (t) Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  if (!d) {
    memset(description, 0, sizeof *description);
    return nullptr;
  }
  const ToVy items = Items(channels);
  for (u32 i = 0; i < n; ++i) {
    u32 at;
    MoBe* r = (MoBe*)Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(ctx, &items, &at, MOBE_TYPE, 0);
    if (!r) break;
    memset(r, 0, sizeof *r);
    r->Index = (i16)i;
    r->DeadZone = MOBE_DEAD_ZONE;
  }
  Hra1_Mz__MoDx__Cha(ctx, device, list, description->SubId);
  return Hra1_Mz__MzMo_p(ctx, device);
}

i16 Hra1_Mz__MoBe__VzChy(HriKx_v* ctx, void*, u32 channels, i32 control, i32 entry, i32 index, u32 binding_word,
                         i16 sub_index) {
  MoBe* r = (MoBe*)Jx_Te__JxKz_p(ctx, channels, (u32)(control + (i32)MOBE_SUMMARIES), 1);
  if (!r) return sub_index;
  // The phrase lookup fills 16 bytes: the name and the word after it.
  Hre7_Me__Vi__DruVy(ctx, kPhraseTable, (u32)entry, (u32)index, &r->Name);
  r->Index = (i16)(control + (i32)MOBE_SUMMARIES);
  r->BindingWord = binding_word;
  r->SubIndex = sub_index;
  return sub_index;
}

void Hra1_Mz__MoDx__Cho(void) {}
void JiWx__SyTz2__Hra__Hra1_Mz__MoKa__Sync(void) {}
