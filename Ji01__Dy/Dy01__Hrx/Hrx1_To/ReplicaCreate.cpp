// Level keys and the creation of a replica's tile collection.
#include <string.h>

#include "Hro0_Bri.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

using namespace hrx1_to;

namespace {
constexpr const char* kDescription = "How do we find a needed signal region at a given level of detail.^HxHo";
}

u32 SuCho__Key_wu(u32 dimension, u32 lx, u32 ly, u32 lz) { return Key(dimension, lx, ly, lz); }

void SuCho__TiKa__VzChy(SuCho__TiKa_t* t, u8 key, u16 partner, u16 word22) {
  // Only the first 16 bytes and the words named below are set here, so the creation loop zeroes
  // the whole tile before calling this.
  memset(t, 0, 16);
  t->Word16 = 0;
  t->Partner = partner;
  t->Word22 = word22;
  t->Key = key;
  t->Swapped = 0;
}

void Hrx1_To__SuCho__TaSu__Chz(HriKx_v* ctx, SuCho__Ti_t* r, const char* name, u32 dimension, TaDx* tile_layout,
                               const TaDx* groups, u8, u16 b, u32 c, u32 n, u32 e, u8 twelfth, u32 flag) {
  const u32 log_n = Zz1_LOG2_wu(n), s = Zz1_LOG2_wu(e);
  r->N = n;
  r->Dimension = (u8)dimension;
  r->SmallestLog = (u8)Zz1_LOG2_wu(c);
  // With n = 4096 and c = 16 the logs are 12 and 4, which gives 12 + 1 - 4 = 9 levels.
  r->Levels = (u8)(log_n + 1 - Zz1_LOG2_wu(c));
  r->BaseTiles = b;
  r->Twelfth = twelfth;
  r->Flags = (r->Flags & ~1u) | (flag & 1);
  r->Word32 = 0;
  r->CellShift = (u8)s;
  // Cells per axis: n = 4096 and e = 16 give m = 12 - 4 = 8 and g = 256. When s exceeds log_n, m
  // wraps; the mask keeps the shift defined until the grid is refused below.
  const u32 m = log_n - s, g = 1u << (m & 31);
  if (dimension < 1 || dimension > 3) {
    ORV_FATAL(ctx, 79, 22, "Invalid REPLICA Dimension %d", dimension);
    return;
  }
  // The whole grid has the highest key, so the count is that key plus one: for m = 8 it is 8 * 9 /
  // 2 + 8 + 1 = 45 in 2-D and 120 + 36 + 8 + 1 = 165 in 3-D. Grids that pass the cell limit below
  // keep it within a byte.
  r->KeyCount = (u8)(Key(dimension, m, m, m) + 1);
  r->Inverse = n ? 1.0f / (f32)n : 0.0f;
  // Cells along Y and Z are bytes and along X u16: a grid they cannot
  // address would wrap silently.
  const u32 most_cells = dimension == 1 ? 65536 : 256;
  if (s > log_n || g > most_cells) {
    ORV_LOG(ctx, kLogReplica, "REPLICA %s: %u cells per axis (n %u, e %u) in %u dimensions cannot be tiled", name,
            s > log_n ? 0 : g, n, e, dimension);
    // Collection 0 never opens as a TileStore, so later claims and releases on this replica return
    // without touching tiles.
    r->TileCollection = 0;
    ctx->Status = ORV_WRONG_KIND;
    return;
  }
  tile_layout->ElementType = SUCHO_TILE_TYPE;
  const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, Tx_KyJy__Jx__Jx, name, name, kDescription, SUCHO_TILE_TYPE, 0, 0,
                                             nullptr, groups, tile_layout);
  r->TileCollection = id;
  if (!id) return;
  TileStore tiles(ctx, id);
  JxKo__Ti_t* record = Hrx2_Tz__Jx_p(TxVx_Package(id), TxVx_Index(id));
  if (!tiles.Usable() || !record) {
    ORV_LOG(ctx, kLogReplica, "REPLICA %s: tile collection Tx%X cannot hold tiles", name, id);
    ctx->Status = ORV_WRONG_KIND;
    return;
  }
  // One group per key has to exist before the first tile is filed, because Regroup leaves out the
  // count of a key that has no group.
  for (u32 k = 0; k < r->KeyCount; ++k)
    if (KriChe__Jx_JxRe__Cha_Yz(ctx, id, &record->JxRe_KuTi, 0, 0, 0)) return;
  u16 index[256];
  for (u32 made = 0; made < b;) {
    // The index array bounds a batch: 600 base tiles are taken as 256, 256 and 88.
    const u32 now = b - made < 256 ? b - made : 256;
    if (!tiles.Take(now, index)) {
      ctx->Status = ORV_ALLOC_FAILED;
      return;
    }
    for (u32 k = 0; k < now; ++k, ++made) {
      SuCho__TiKa_t* t = tiles.At(index[k]);
      memset(t, 0, SUCHO_TILE_BYTES);
      // The tile must be in no group before Regroup runs. The key 0 left by the memset would make
      // it take one off the count of group 0.
      SuCho__TiKa__VzChy(t, SUCHO_NO_GROUP, SUCHO_NONE, 0);
      // A claim copies the whole tile into each new half, so the pieces keep the ordinal of the
      // base tile they were cut from.
      t->Ordinal = (u16)made;
      t->X1 = (u16)(g - 1);
      t->SizeX = n - 1;
      if (dimension >= 2) t->Y1 = (u8)(g - 1), t->SizeY = (u16)(n - 1);
      if (dimension == 3) t->Z1 = (u8)(g - 1);
      tiles.Regroup(index[k], (u8)(r->KeyCount - 1));
    }
  }
}
