// Finding and placing the tile of a work state's slot for a request.
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "ResolveResident.h"
#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

using namespace hrx1_to;

namespace {

constexpr u32 kLogUpdateFailed = 74;

// log2 of (the size raised to a power of two, 0 staying 0, shifted right by
// the cell shift, then raised to a power of two): the bit helpers' results,
// folded into the caller for the kept-tile path.
u32 Level(u32 size, u32 shift) {
  if (size > 0x80000000u) return 0;  // the raise gives 1 above 2^31, as Zz1_BroHiPow2_wu does
  const u32 p = size <= 1 ? size : 1u << (32 - __builtin_clz(size - 1));
  const u32 cells = p >> shift;
  return cells <= 1 ? 0 : 32 - __builtin_clz(cells - 1);
}

void Release(HriKx_v* ctx, SuCho__TiKa_t* tile, SuCho__Request* q) { SuCho__TiKa__Recycle_TiHo(ctx, tile, q); }

constexpr const char* kNotThisIdentity =
    "Hrx1_To__SuCho__DaWz__TiKa_ChyYe: DaWz %d_Tx%X Corrupt SuSi_x%X_x%X  Shld match via Collection_Find";
constexpr const char* kNotThisOwner =
    "Hrx1_To__SuCho__DaWz__TiKa_ChyYe: DaWz %d_Tx%X Corrupt DaWz ref: SuSi_x%X_x%X Shld match via Ta Find";

// The fatal reports and the claims stay out of the kept-tile path.
[[gnu::noinline, gnu::cold]] void Corrupt(HriKx_v* ctx, const SuCho__Request* q, const char* text) {
  ORV_FATAL(ctx, 79, 22, text, (u32)q->Owner, (u32)(q->Owner >> 32), (u32)q->Identity, (u32)(q->Identity >> 32));
}

// Two claims, the expiry, two more: the claimed tile, or null after the
// failure line.
[[gnu::noinline]] SuCho__TiKa_t* Claim(HriKx_v* ctx, SuCho__Ti_t* replica, SuCho__DaWz_t* w, SuCho__Request* q,
                                       u32 slot, u32 key) {
  q->Key = (u8)key;
  q->Found = SUCHO_NONE;
  q->KeyCount = replica->KeyCount;
  SuCho__TiKa_t* tile = SuCho__TiKa__Split_p(ctx, q);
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
    return nullptr;
  }
  w->Slots[slot] = q->Found;
  w->Word20 = 0;
  return tile;
}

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
  auto* t = (SuCho__TiKa_t*)hrx2_tz::Fetch(ctx, w->Slots[slot], q->TileCollection, SUCHO_TILE_TYPE,
                                          Tx_TiJy__JxKz_k, 1);
  return t && t->Owner == q->Owner ? t : nullptr;
}

void Hrx1_To__SuCho__DaWz__TiKa_ChyYe(HriKx_v* ctx, SuCho__Ti_t* replica, SuCho__DaWz_t* w, SuCho__TiKa_t** inout,
                                      SuCho__Request* q, u32 slot) {
  SuCho__TiKa_t* tile = *inout;
  *inout = nullptr;
  if (slot > 3) return;
  // Fields are read into locals first: the stores into the request, the
  // work state and the tile may alias any of them.
  const u32 d = replica->Dimension, s = replica->CellShift, key_count = replica->KeyCount;
  u32 x = q->Size[0], y = q->Size[1], z = q->Size[2];
  q->Dimension = (u8)d;
  if (x == 0 || (d >= 2 && y == 0) || (d == 3 && z == 0)) {
    if (tile && (tile->Owner >> 32)) {
      w->Slots[slot] = SUCHO_NONE;
      Release(ctx, tile, q);
    }
    return;
  }
  u16 flags = 0;
  if (x < y) {
    const u32 t = x;
    x = y, y = t;
    flags |= 0x10;
  }
  if (y < z) {
    const u32 t = y;
    y = z, z = t;
    flags |= 0x20;
  }
  q->Size[0] = x, q->Size[1] = y, q->Size[2] = z;
  const u32 lx = Level(x, s), ly = d >= 2 ? Level(y, s) : 0, lz = d == 3 ? Level(z, s) : 0;
  q->LevelX = (u16)lx, q->LevelY = (u8)ly, q->LevelZ = (u8)lz;
  const u32 key = Key(d, lx, ly, lz);
  q->Byte27 = replica->SmallestLog;
  if (key >= key_count) return;

  bool placed = false;
  if (tile) {
    if (w->Identity != q->Identity) Corrupt(ctx, q, kNotThisIdentity);
    if (tile->Owner == q->Owner) {
      if (tile->Key == key) {
        const u16 sy = (u16)y, sz = (u16)z;
        if (tile->SizeX != x || tile->SizeY != sy || tile->SizeZ != sz) w->Word20 = 0;
        tile->SizeX = x, tile->SizeY = sy, tile->SizeZ = sz;
        placed = true;
      } else {
        Release(ctx, tile, q);
      }
    } else {
      Corrupt(ctx, q, kNotThisOwner);
    }
  }
  if (!placed) {
    tile = Claim(ctx, replica, w, q, slot, key);
    if (!tile) return;
  }
  tile->Stamp = q->TileStamp;
  tile->Swapped = (u16)((tile->Swapped & ~0x30u) | flags);
  *inout = tile;
}
