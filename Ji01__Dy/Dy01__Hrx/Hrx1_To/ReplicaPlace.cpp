// Finding and placing the tile of a work state's slot for a request.
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

using namespace hrx1_to;

namespace {

constexpr u32 kLogUpdateFailed = 74;

u32 Level(u32 size, u32 shift) {
  return Zz1_LOG2_wu(Zz1_BroHiPow2_wu(Zz1_BroHiPow2_Keepzero_wu(size) >> shift));
}

void Release(HriKx_v* ctx, SuCho__TiKa_t* tile, SuCho__Request* q) { SuCho__TiKa__Recycle_TiHo(ctx, tile, q); }

}  // namespace

SuCho__TiKa_t* Hrx1_To__BriKri__SuCho__TiKa_p(HriKx_v* ctx, SuCho__Request* q, SuCho__DaWz_t* w, u32 slot) {
  if (w->Stamp < q->Stamp) {
    w->PreviousLevel = w->Level;
    w->Level = q->Level;
    w->Byte27 = w->Byte26;
  }
  w->Stamp = q->Stamp;
  w->Byte26 = q->Byte58;
  if (slot > 3 || w->Slots[slot] == SUCHO_NONE) return nullptr;
  const u32 c = q->TileCollection;
  JxKo__Ti_t* r = Hrx2_Tz__Jx_p(TxVx_Package(c), TxVx_Index(c));
  if (!r || r->JxKz_KuTi.ElementSize < SUCHO_TILE_BYTES) return nullptr;
  auto* t = (SuCho__TiKa_t*)KuTi__TiYy__Frz_p(ctx, &r->JxKz_KuTi, c, Tx_TiJy__JxKz_k, w->Slots[slot], 1);
  if (!t || w->Slots[slot] >= r->JxKz_KuTi.Most) return nullptr;
  return t->Owner == q->Owner ? t : nullptr;
}

void Hrx1_To__SuCho__DaWz__TiKa_ChyYe(HriKx_v* ctx, SuCho__Ti_t* replica, SuCho__DaWz_t* w, SuCho__TiKa_t** inout,
                                      SuCho__Request* q, u32 slot) {
  SuCho__TiKa_t* tile = *inout;
  *inout = nullptr;
  if (slot > 3) return;
  const u32 d = replica->Dimension;
  q->Dimension = (u8)d;
  if (q->Size[0] == 0 || (d >= 2 && q->Size[1] == 0) || (d == 3 && q->Size[2] == 0)) {
    if (tile && (tile->Owner >> 32)) {
      w->Slots[slot] = SUCHO_NONE;
      Release(ctx, tile, q);
    }
    return;
  }
  u16 flags = 0;
  if (q->Size[0] < q->Size[1]) {
    const u32 x = q->Size[0];
    q->Size[0] = q->Size[1], q->Size[1] = x;
    flags |= 0x10;
  }
  if (q->Size[1] < q->Size[2]) {
    const u32 y = q->Size[1];
    q->Size[1] = q->Size[2], q->Size[2] = y;
    flags |= 0x20;
  }
  const u32 s = replica->CellShift;
  const u32 lx = Level(q->Size[0], s), ly = d >= 2 ? Level(q->Size[1], s) : 0, lz = d == 3 ? Level(q->Size[2], s) : 0;
  q->LevelX = (u16)lx, q->LevelY = (u8)ly, q->LevelZ = (u8)lz;
  const u32 key = SuCho__Key_wu(d, lx, ly, lz);
  q->Byte27 = replica->SmallestLog;
  if (key >= replica->KeyCount) return;

  bool placed = false;
  if (tile) {
    if (w->Identity != q->Identity)
      ORV_FATAL(ctx, 79, 22,
                "Hrx1_To__SuCho__DaWz__TiKa_ChyYe: DaWz %d_Tx%X Corrupt SuSi_x%X_x%X  Shld match via Collection_Find",
                (u32)q->Owner, (u32)(q->Owner >> 32), (u32)q->Identity, (u32)(q->Identity >> 32));
    if (tile->Owner == q->Owner) {
      if (tile->Key == key) {
        const u16 sy = (u16)q->Size[1], sz = (u16)q->Size[2];
        if (tile->SizeX != q->Size[0] || tile->SizeY != sy || tile->SizeZ != sz) w->Word20 = 0;
        tile->SizeX = q->Size[0], tile->SizeY = sy, tile->SizeZ = sz;
        placed = true;
      } else {
        Release(ctx, tile, q);
      }
    } else {
      ORV_FATAL(ctx, 79, 22,
                "Hrx1_To__SuCho__DaWz__TiKa_ChyYe: DaWz %d_Tx%X Corrupt DaWz ref: SuSi_x%X_x%X Shld match via Ta Find",
                (u32)q->Owner, (u32)(q->Owner >> 32), (u32)q->Identity, (u32)(q->Identity >> 32));
    }
  }
  if (!placed) {
    q->Key = (u8)key;
    q->Found = SUCHO_NONE;
    q->KeyCount = replica->KeyCount;
    tile = SuCho__TiKa__Split_p(ctx, q);
    if (!tile) tile = SuCho__TiKa__Split_p(ctx, q);
    if (!tile) {
      SuCho__KuHrx__RECYCLE_EXPIRED(ctx, replica, q->Threshold);
      tile = SuCho__TiKa__Split_p(ctx, q);
      if (!tile) tile = SuCho__TiKa__Split_p(ctx, q);
    }
    if (!tile) {
      ORV_LOG(ctx, kLogUpdateFailed,
              "REPLICA_WORKSTATE__UPD_FAIL: Hrx1_To__SuCho__DaWz__TiKa_ChyYe ( %d, %d ) NOT_AVAIL SuCho_%d SuSi_x%X_x%X",
              q->Size[0], q->Size[1], w->Slots[slot], (u32)q->Identity, (u32)(q->Identity >> 32));
      return;
    }
    w->Slots[slot] = q->Found;
    w->Word20 = 0;
  }
  tile->Stamp = q->TileStamp;
  tile->Swapped = (u16)((tile->Swapped & ~0x30u) | flags);
  *inout = tile;
}
