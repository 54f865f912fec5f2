// A scene's member and transform tables, one row per member, rebuilt from its
// member list. The list lives in a stored scene, so its length is bounded by
// the member block's own element count, never by the count the scene stores:
// a cycle under a large stored count would otherwise hold the frame under
// the gates.
#include <string.h>

#include "Hri6_Hx.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace {

constexpr u32 kCutLog = Orvanta__LogCode(3, 6, 5);

// Element index of a row table, touched; null when it does not exist.
u8* Row(HriKx_v* ctx, JxKo__Ti_t* table, u32 id, u32 index) {
  if (!table) return nullptr;
  KuTi* items = &table->JxKz_KuTi;
  if (index >= items->Fo || items->ElementSize < 64) return nullptr;
  return (u8*)KuTi__TiYy__Frz_p(ctx, items, id, Tx_TiJy__JxKz_k, index, 1);
}

void FillRows(HriKx_v* ctx, JxKo__Ti_t* record, u32 id, const Hri6_Hx__Scene_t* scene, JxKo__Ti_t* members,
              JxKo__Ti_t* transforms) {
  KuTi* block = &record->JxRe_KuTi;
  const u32 link = block->TuKz__Ge_su;
  if (!link || block->ElementSize < sizeof(Hri6_Hx__Member_t) || link + 4 > block->ElementSize) return;
  const u32 most = block->Fo;
  u32 i = scene->First, steps = 0;
  for (; i != HRI6_SCENE_END && steps < most; ++steps) {
    if (i >= most) break;
    const u8* m = (const u8*)KuTi__TiYy__Frz_p(ctx, block, id, Tx_TiJy__JoDz_k, i, 1);
    if (!m) break;
    const Hri6_Hx__Member_t* member = (const Hri6_Hx__Member_t*)m;
    u16 next;
    memcpy(&next, m + link + 2, sizeof next);
    if (Hri6_Hx__MemberRow_t* row = (Hri6_Hx__MemberRow_t*)Row(ctx, members, scene->MemberTable, i)) {
      Hri6_Hx__MemberRow_t r{};
      r.Linked = next < scene->Count ? 1 : 0;
      memcpy(&r.Value4, m + 188, 4);
      r.Word12 = member->Word80;
      memcpy(&r.Word16, m + 176, 8);
      memcpy(&r.Value24, m + 184, 4);
      r.Index = i;
      r.Scale[0] = r.Scale[1] = r.Weight = 1.0f;
      r.Word44 = member->Word120;
      r.Word8 = row->Word8;  // not a member value: kept
      *row = r;
    }
    if (u8* row = Row(ctx, transforms, scene->TransformTable, i)) memcpy(row, member->Transform, 64);
    i = next;
  }
  if (i != HRI6_SCENE_END && i < most && steps == most)
    ORV_LOG(ctx, kCutLog, "Scene member list cut after %u members: JoDi_x%X", steps, id);
}

}  // namespace

void Hri6_Hx__JoDi__HryMz__ChySuTy(HriKx_v* ctx, u64 reference) {
  const u32 id = (u32)(reference >> 32), index = (u32)reference;
  JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jo__Jx, id, 3);
  if (!record) return;
  KuTi* scenes = &record->JxWy_KuTi;
  Hri6_Hx__Scene_t* scene =
      index < scenes->Fo && scenes->ElementSize >= sizeof(Hri6_Hx__Scene_t)
          ? (Hri6_Hx__Scene_t*)KuTi__TiYy__Frz_p(ctx, scenes, id, Tx_TiJy__JoDi_k, index, 1)
          : nullptr;
  if (!scene) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    return;
  }
  if (!scene->MemberTable) scene->MemberTable = HRI6_MEMBER_TABLE;
  if (!scene->TransformTable) scene->TransformTable = HRI6_TRANSFORM_TABLE;
  JxKo__Ti_t* members = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, Tx_KyJy__Jx__Jx, scene->MemberTable, 3);
  JxKo__Ti_t* transforms = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, scene->TransformTable, 3);
  if (members && transforms && scene->Count) FillRows(ctx, record, id, scene, members, transforms);
  ++scene->Refreshes;
  if (transforms) Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  if (members) Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}

void Hri6_Hx__JoDi__HryMz__ChyMiHrx() {}
