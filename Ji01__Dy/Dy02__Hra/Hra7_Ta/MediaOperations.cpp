// The media-bank operations choose the follow-up operation of an entry or an
// imported asset by its kind; records are read under their shared gates,
// closed before the next operation runs.
#include "FileAccess.h"
#include "Hra7_Ta.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

#include <string.h>

static constexpr u32 kBankSlotType = 604;
static constexpr u32 kImportedType = 142, kAssetType = 137, kSceneType = 465;
static constexpr u32 kViewBox = 0x400023;

static JzSpy__Ti_t* Current(HriKx_v* ctx) { return Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot); }

// The media-bank entry named by the current slot (type 604, its second u16 the
// entry's slot); null after the error convention.
static const Hra6_Ku__SuKo_t* BankEntry(HriKx_v* ctx) {
  JzSpy__Ti_t* s = Current(ctx);
  if (Hri1_Sz__JzSpy__Jy_wu(s) != kBankSlotType || !s->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return nullptr;
  }
  u16 index;
  memcpy(&index, (const u8*)s->Data + 2, 2);
  JzSpy__Ti_t* entry = Hri1_Sz__JzSpy_p(ctx, index);
  if (Hri1_Sz__JzSpy__Jy_wu(entry) != HRA6_SUKO_JY || !entry->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return nullptr;
  }
  return (const Hra6_Ku__SuKo_t*)entry->Data;
}

static u64 ByKind(HriKx_v* ctx, u32 column) {
  const Hra6_Ku__SuKo_t* entry = BankEntry(ctx);
  if (!entry) return 0;
  const u32 kind = entry->KindWord & 0x1F;
  if (kind != HRA6_MEDIA_MOVIES) return kind;
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, column);
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Ya(HriKx_v* ctx) { return ByKind(ctx, 35); }
u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Yi(HriKx_v* ctx) { return ByKind(ctx, 36); }

// The asset type and video flag of the lane-2 record the current slot names.
static bool AssetOf(HriKx_v* ctx, u32* type, bool* video) {
  const ToVy r = Current(ctx)->Reference;
  if (KiTo_KyJy(r.Brz_NoVy.KiTo_q) != 2) return false;
  const u8* record = (const u8*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 2, r.TxVx, 0);
  if (!record) return false;
  const auto* replica = (const Hra7_Ta__MediaReplica*)(record + HRA7_REPLICA_OFFSET);
  *type = replica->AssetType;
  *video = replica->Flags & 1;
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return true;
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Ya(HriKx_v* ctx) {
  u32 type = 0;
  bool video = false;
  if (AssetOf(ctx, &type, &video) && type == kImportedType && video) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 31);
  return 0;
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Cha(HriKx_v* ctx) {
  const ToVy r = Current(ctx)->Reference;
  const u32 lane = KiTo_KyJy(r.Brz_NoVy.KiTo_q);
  if (lane == 1) {
    if (JxKo__Ti_t* view = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, 1, kViewBox, 0)) {
      (void)Hrx2_Tz__KuTi_Ti_p(&view->JxKz_KuTi, 0);
      Hrz_YxTo__Yi__My(ctx, YXTO_D0);
    }
    return 0;
  }
  u32 type = 0;
  bool video = false;
  if (lane != 2 || !AssetOf(ctx, &type, &video)) return 0;
  u32 column = 0;
  if (type == kImportedType) column = video ? 34 : 21;
  else if (type == kAssetType) column = video ? 33 : 15;
  else if (type == kSceneType) column = 39;
  if (column) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, column);
  return 0;
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Cha(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra7_Ta__SuKz__TxChoDu__Yi(HriKx_v*) { return 0; }

// Image formats are not read or written here.
u32 Hra7_Ta__JaKu__TaSzDx_Chy(HriKx_v* ctx, const void*, u32 kind) {
  if (kind == 36 && SyKi_l.MoDz) ORV_CODE_TODO(ctx, 191, 15);
  return ORV_INVALID;
}
u32 Hra7_Ta__JaKu__TaSzDx_My(void) { return ORV_INVALID; }
// It used to write an empty file over the picture it named; it now leaves the
// file alone.
u32 Hra7_Ta__JaKu__TaSzDx__Sme(HriKx_v* ctx, const void*, u32 kind, const void*, const void*, const char*,
                               const char*) {
  if (kind == 36 && SyKi_l.MoDz) ORV_CODE_TODO(ctx, 191, 15);
  return ORV_INVALID;
}
