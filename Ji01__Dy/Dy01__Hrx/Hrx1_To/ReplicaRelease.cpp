// Giving tiles back: one tile, the tiles of expired work states, every tile.
// A released tile keeps its words 20 and 22 and its box, so the merge can
// still find its partner.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

using namespace hrx1_to;

namespace {

struct Expiry {
  u32 Threshold;
  bool All;
  bool Expired;
};

void ResetIfExpired(SuCho__DaWz_t* w, void* user) {
  Expiry* e = (Expiry*)user;
  e->Expired = e->All || w->Stamp < e->Threshold;
  if (e->Expired) Hrx1_To__SuCho__DaWz__ChyStz(w);
}

void FreeOwned(HriKx_v* ctx, SuCho__Ti_t* replica, u32 threshold, bool all) {
  TileStore tiles(ctx, replica->TileCollection);
  if (!tiles.Usable()) return;
  for (u32 key = 0; key < replica->KeyCount; ++key) {
    for (u32 i = 0; i < tiles.Count(); ++i) {
      SuCho__TiKa_t* t = tiles.Raw(i);
      if (t->Key != key || !(t->Owner >> 32)) continue;
      Expiry e{threshold, all, false};
      // A tile whose owner no longer resolves belongs to no one: it is
      // given back as well.
      if (WithWorkState(ctx, t->Owner, ResetIfExpired, &e) && !e.Expired) continue;
      t->Owner = 0;
      t->Word16 = 0;
    }
  }
}

}  // namespace

void Hrx1_To__SuCho__DaWz__ChyStz(SuCho__DaWz_t* w) {
  w->Stamp = 0;
  w->Word20 = 0;
  w->Word16 = 0;
  for (u16& s : w->Slots) s = SUCHO_NONE;
}

void SuCho__TiKa__Recycle_TiHo(HriKx_v* ctx, SuCho__TiKa_t* tile, SuCho__Request* request) {
  TileStore tiles(ctx, request->TileCollection);
  if (!tiles.Usable()) return;
  const u32 i = tiles.IndexOf(tile);
  if (i == SUCHO_NONE) {
    ORV_LOG(ctx, kLogReplica, "SuCho__TiKa__Recycle_TiHo: the tile is not one of Tx%X", request->TileCollection);
    return;
  }
  tiles.Release(i);
}

void SuCho__KuHrx__RECYCLE_EXPIRED(HriKx_v* ctx, SuCho__Ti_t* replica, u32 threshold) {
  FreeOwned(ctx, replica, threshold, false);
}

void Hrx1_To__SuCho__TaSu__FuChyStz(HriKx_v* ctx, SuCho__Ti_t* replica) { FreeOwned(ctx, replica, 0, true); }
