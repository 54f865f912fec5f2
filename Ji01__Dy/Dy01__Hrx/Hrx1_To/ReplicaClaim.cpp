// Claiming a free tile and joining free halves again.
//
// A claim takes the first free tile large enough, in key order from the
// request's key up and in item order within a key, cuts it down to the
// requested box at its low corner and gives the rest back axis by axis (Z,
// then Y, then X), one free half per halving. The halves are chained: words
// 20 run from the claimed tile through the new halves, smallest first, to
// its old partner; words 22 run the other way. Every slot the halves need is
// taken before the tile changes, so a claim either happens whole or not at
// all.
#include "Hri1_Sz.h"
#include <string.h>

#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

using namespace hrx1_to;

namespace {

bool Fits(const SuCho__TiKa_t& t, u32 lx, u32 ly, u32 lz) {
  return Span(t.X0, t.X1) >= (1u << lx) && Span(t.Y0, t.Y1) >= (1u << ly) && Span(t.Z0, t.Z1) >= (1u << lz);
}

// Two free tiles are halves of one box: the same spans, side by side along
// one axis, and their union aligned to its own size, as every box cut from
// the grid by halving is. (A word 20 may name a slot that was reused.)
bool Halves(const SuCho__TiKa_t& f, const SuCho__TiKa_t& k) {
  const u32 sx = Span(f.X0, f.X1), sy = Span(f.Y0, f.Y1);
  if (sx != Span(k.X0, k.X1) || sy != Span(k.Y0, k.Y1) || f.Z0 != k.Z0 || f.Z1 != k.Z1) return false;
  const u32 x0 = f.X0 < k.X0 ? f.X0 : k.X0, y0 = f.Y0 < k.Y0 ? f.Y0 : k.Y0;
  if (f.Y0 == k.Y0 && (u32)(f.X0 < k.X0 ? k.X0 - f.X0 : f.X0 - k.X0) == sx) return x0 % (2 * sx) == 0;
  if (f.X0 == k.X0 && (u32)(f.Y0 < k.Y0 ? k.Y0 - f.Y0 : f.Y0 - k.Y0) == sy) return y0 % (2 * sy) == 0;
  return false;
}

}  // namespace

SuCho__TiKa_t* SuCho__TiKa__Split_p(HriKx_v* ctx, SuCho__Request* q) {
  TileStore tiles(ctx, q->TileCollection);
  if (!tiles.Usable()) return nullptr;
  const u32 t = q->Key, lx = q->LevelX & 31, ly = q->LevelY & 31, lz = q->LevelZ & 31;
  // The first fitting free tile of the lowest key at or above t.
  u32 found = SUCHO_NONE, found_key = q->KeyCount;
  for (u32 i = 0, n = tiles.Count(); i < n; ++i) {
    const SuCho__TiKa_t* f = tiles.Raw(i);
    if (f->Key < t || f->Key >= found_key || (f->Owner >> 32) || !Fits(*f, lx, ly, lz)) continue;
    found = i, found_key = f->Key;
  }
  if (found == SUCHO_NONE) return nullptr;

  const u32 dimension = q->Dimension;
  SuCho__TiKa_t* f = tiles.At(found);
  const Box old = BoxOf(*f);
  const u32 p = f->Partner;
  const u32 SX = Span(old.X0, old.X1), SY = Span(old.Y0, old.Y1), SZ = Span(old.Z0, old.Z1);
  // The new halves, in the order they are made.
  Box halves[3 * 32];
  u32 made = 0;
  {
    Box b = old;
    for (u32 sz = SZ; (1u << lz) < sz;) {
      sz /= 2;
      halves[made++] = {b.X0, b.X1, b.Y0, b.Y1, b.Z1 - sz + 1, b.Z1};
      b.Z1 -= sz;
    }
    for (u32 sy = SY; (1u << ly) < sy;) {
      sy /= 2;
      halves[made++] = {b.X0, b.X1, b.Y1 - sy + 1, b.Y1, b.Z0, b.Z1};
      b.Y1 -= sy;
    }
    for (u32 sx = SX; (1u << lx) < sx;) {
      sx /= 2;
      halves[made++] = {b.X1 - sx + 1, b.X1, b.Y0, b.Y1, b.Z0, b.Z1};
      b.X1 -= sx;
    }
  }
  u16 index[3 * 32];
  if (made && !tiles.Take(made, index)) {
    ORV_LOG(ctx, kLogReplica, "REPLICA tiles Tx%X: no room for %u new tiles", tiles.Collection(), made);
    return nullptr;
  }

  f = tiles.At(found);  // the block may have grown
  f->Stamp = 0;
  f->Reserved12 = 0;
  f->Word22 = SUCHO_NONE;
  f->Owner = q->Owner;
  f->SlotBits = (u8)((f->SlotBits & ~0x30u) | (q->Slot & 0x30u));
  f->Swapped = 0;
  f->Word16 = 0;
  f->X1 = (u16)(old.X0 + (1u << lx) - 1);
  f->Y1 = (u8)(old.Y0 + (1u << ly) - 1);
  f->Z1 = (u8)(old.Z0 + (1u << lz) - 1);
  f->SizeX = q->Size[0];
  f->SizeY = (u16)q->Size[1];
  f->SizeZ = (u16)q->Size[2];
  tiles.Regroup(found, (u8)t);

  u32 previous = p;
  for (u32 k = 0; k < made; ++k) {
    f = tiles.At(found);
    SuCho__TiKa_t* nt = tiles.At(index[k]);
    memcpy(nt, f, SUCHO_TILE_BYTES);
    nt->Key = SUCHO_NO_GROUP;
    nt->Owner = 0;
    nt->Stamp = 0;
    nt->Reserved12 = 0;
    nt->Word16 = 0;
    nt->Partner = (u16)previous;
    nt->Word22 = (u16)found;
    nt->Swapped = 0;
    nt->SizeX = 0;
    nt->SizeY = nt->SizeZ = 0;
    SetBox(*nt, halves[k]);
    tiles.Regroup(index[k], (u8)BoxKey(dimension, halves[k]));
    if (k) tiles.At(index[k - 1])->Word22 = index[k];
    previous = index[k];
  }
  f = tiles.At(found);
  f->Partner = (u16)previous;
  q->Found = (u16)found;
  return f;
}

void SuCho__KuHrx__TiHo_MERGE(HriKx_v* ctx, SuCho__Ti_t* replica) {
  // Only 2-D tiles join: the join forms the 2-D key of the union, which would
  // file a 1-D or 3-D tile under a wrong key (and drop its Z range).
  if (replica->Dimension != 2) return;
  TileStore tiles(ctx, replica->TileCollection);
  if (!tiles.Usable()) return;
  for (u32 key = 0; key < replica->KeyCount; ++key) {
    for (u32 i = 0; i < tiles.Count(); ++i) {
      SuCho__TiKa_t* f = tiles.Raw(i);
      if (f->Key != key || (f->Owner >> 32) || f->Word22 != SUCHO_NONE || f->Partner == SUCHO_NONE) continue;
      const u32 k = f->Partner;
      SuCho__TiKa_t* partner = tiles.At(k);
      if (!partner || k == i || (partner->Owner >> 32) || partner->Key != f->Key || !Halves(*f, *partner)) continue;
      Box u = BoxOf(*partner);
      u.X0 = f->X0 < u.X0 ? f->X0 : u.X0;
      u.X1 = f->X1 > u.X1 ? f->X1 : u.X1;
      u.Y0 = f->Y0 < u.Y0 ? f->Y0 : u.Y0;
      u.Y1 = f->Y1 > u.Y1 ? f->Y1 : u.Y1;
      SetBox(*partner, u);
      partner->Word22 = SUCHO_NONE;
      tiles.Regroup(k, (u8)BoxKey(2, u));
      tiles.Remove(i, k);
    }
  }
}
