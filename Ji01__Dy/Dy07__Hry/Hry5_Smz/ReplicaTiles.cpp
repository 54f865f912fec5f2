// Replica work states and their tiles for the layout engine: the lookup, the
// reservation, the per-pass classification with its tile commands and level
// chains, and the level choice. A pass redraws a tile only when its stamp
// says the tile was drawn for another level stamp; a replica kind or a work
// state that a stored package gets wrong ends the element (abort 17), logged
// once, and the frame goes on.
#include <string.h>

#include "Chains.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"
#include "HandlerFrame.h"

using hry5_smz::ChainLink;
using hry5_smz::Opacity;
using hry5_smz::Run;
using hry5_smz::Start;

namespace {

constexpr u32 kLogReplica = 455;
constexpr u32 kTransposed = 0x10;
constexpr u32 kChainLink = 2;
constexpr u32 kPictureKind = 868;
constexpr u32 kSecondLayer = 1u << 20, kLevelSample = 1u << 21;
constexpr u32 kColourTable = TXKU_STUDY_BASE | 0x19, kColourWords = TXKU_STUDY_BASE | 0x20;

struct TileOp {
  u8 First, Last, Op;
  bool Chain;  // the level chain follows
};
constexpr TileOp kTileOps[] = {{1, 1, 10, false}, {6, 9, 10, true}, {11, 11, 10, true}, {12, 15, 26, false},
                               {16, 16, 34, false}};

const TileOp* OpOf(u32 kind) {
  for (const TileOp& t : kTileOps)
    if (kind >= t.First && kind <= t.Last) return &t;
  return nullptr;
}

// One log line per value of a small key space, whichever thread sees it first.
bool FirstTime(u32* bits, u32 words, u64 key) {
  const u64 h = key * 0x9E3779B97F4A7C15ull >> 40;
  const u32 bit = (u32)(h % (words * 32));
  const u32 mask = 1u << (bit & 31);
  return (__atomic_fetch_or(&bits[bit >> 5], mask, __ATOMIC_ACQ_REL) & mask) == 0;
}
u32 SaidKinds[8], SaidKeys[32];

SuCho__Request RequestOf(const HryMoYx__ReplicaKey* k, u32 stamp) {
  SuCho__Request q{};
  q.Identity = (u64)k->ToolWord << 32 | k->TankId;
  q.Owner = (u64)k->ToolWord << 32;
  q.TileCollection = k->TankId;
  q.Level = k->Level;
  q.Stamp = stamp;
  return q;
}

u32 CeilLog2(u32 n) { return n <= 1 ? 0 : 32 - (u32)__builtin_clz(n - 1); }
u32 Min(u32 a, u32 b) { return a < b ? a : b; }
u32 Max(u32 a, u32 b) { return a > b ? a : b; }

void Area(HryVisualCommand* c, const f32* area) { memcpy(&c->Words[2], area, 16); }

// For level i from 0: draw level i + 1 from level i.
void LevelChain(HriKx_v* ctx, HryMoYx* L, const HryMoYx__TileEntry* e, u32 pass) {
  const u32 levels = Min(CeilLog2(Max(e->Extents[0], e->Extents[1])), e->LevelCount ? e->LevelCount - 1u : 0);
  const u16 key = (u16)e->LayerKey;
  const f32* area = L->Passes[pass].Area;
  L->CurrentLink = ChainLink(L, kChainLink);
  for (u32 i = 0; i < levels; ++i) {
    Start(L, 4, 0);
    L->Command.Words[3] = HRY_LINK_NONE;
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 14 | kLevelSample | (i + 1) << 26, key);
    L->Command.Floats[0] = L->Command.Floats[1] = (f32)(L->SizeLimit >> (i + 1));
    Area(&L->Command, area);
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 13 | kLevelSample | i << 26, key | (u32)e->TankByte << 16);
    Area(&L->Command, area);
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 21, Opacity(L) | 0x01u << 16 | 0xFFu << 24);
    L->Command.Words[3] = kColourTable;
    L->Command.Words[5] = kColourWords;
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 37 | 14 << 8, 0xFFFFFFFF);
    L->Command.Wide[1] = 0x400000000ull;
    Hry5_Smz__MoJi__Cha(ctx, L);
    Start(L, 31, 1);
    L->Command.Wide[0] = 1;
    Hry5_Smz__MoJi__Cha(ctx, L);
  }
  L->Links[kChainLink] = L->CurrentLink;
}

// The tile command of the replica kind; false for a kind no pass knows.
bool TileCommands(HriKx_v* ctx, HryMoYx* L, const HryMoYx__ReplicaKey* key, HryMoYx__TileEntry* e, u32 pass) {
  const TileOp* op = OpOf(key->Kind);
  if (!op) {
    if (FirstTime(SaidKinds, 8, key->Kind))
      ORV_LOG(ctx, kLogReplica, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
              "Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q", "Hry0_Bri__MoYx00__TaSu00__SuChoTiKa", 334);
    L->Abort = HRY_ABORT_NO_WORK_STATE;
    return false;
  }
  Run(ctx, 4, 4);
  u64 replica_block;
  memcpy(&replica_block, &L->Emission[2], 8);
  const u32 level = e->LevelNibble & 0xF;
  Start(L, op->Op | (u32)L->StateBytes[1] << 8, L->LevelStamp << 16 | (u16)e->LayerKey);
  L->Command.Words[0] = e->Extents[0] << level;
  L->Command.Words[1] = e->Extents[1] << level;
  L->Command.Words[2] = e->Depth;
  L->Command.Words[3] = e->LayerKey >> 16;
  if (replica_block) {
    L->Command.Mode |= kSecondLayer;
    L->Command.Wide[2] = replica_block;
  } else {
    L->Command.Wide[2] = L->WorkState;
    ((u8*)e)[6] = (u8)(L->WorkState >> 32);
  }
  Hry5_Smz__MoJi__Cha(ctx, L);
  if (op->Chain) LevelChain(ctx, L, e, pass);
  Run(ctx, 4, 6);
  return true;
}

}  // namespace

u64 Hry0_Bri__MoYx__SuChoTeYx__ChySuChoTiKa(HriKx_v*, const HryMoYx__ReplicaKey* key, const void* tile,
                                           HryMoYx__TileEntry* e) {
  const auto* t = (const SuCho__TiKa_t*)tile;
  *e = HryMoYx__TileEntry{};
  e->Mark = 255;
  e->TankByte = (u8)TxVx_Index(key->TankId);
  e->LevelNibble = t->Key & 0xF;
  e->LevelCount = key->Level;
  e->LayerKey = (u32)t->Word16 << 16 | t->Ordinal;
  const u32 coordinates[6] = {t->X0, t->Y0, t->Z0, t->X1, t->Y1, t->Z1};
  memcpy(e->Coordinates, coordinates, sizeof coordinates);
  const u32 transposed = t->Swapped & kTransposed;
  const u32 x = t->SizeX + 1, y = t->SizeY ? t->SizeY + 1u : 1u;
  e->Extents[0] = transposed ? y : x;
  e->Extents[1] = transposed ? x : y;
  e->Depth = t->SizeZ ? t->SizeZ + 1u : 1u;
  e->TileSize = Max(x, y);
  return (u64)transposed << 32 | e->TileSize;
}

u32 Hry0_Bri__MoYx__Fy__SuChoTeYx_y(HriKx_v* ctx, u64* found, const HryMoYx__ReplicaKey* key, u32 tool, u32 stamp,
                                   HryMoYx__TileEntry* e) {
  HryMoYx__ReplicaKey k = *key;
  k.ToolWord = tool;
  SuCho__Request q = RequestOf(&k, stamp);
  if (!tool || !k.TankId) return 0;
  SuCho__DaWz_t* w = Hrx1_To__SuCho__DaWz_p(ctx, &q, 0xFFFFFFFF);
  if (!w) return 0;
  // A look leaves the work state's use history as it was: the passes
  // compare its stamp with the level stamp.
  u8 history[8];
  memcpy(history, &w->Level, sizeof history);
  const SuCho__TiKa_t* tile = Hrx1_To__BriKri__SuCho__TiKa_p(ctx, &q, w, 0);
  memcpy(&w->Level, history, sizeof history);
  if (!tile) return 0;
  Hry0_Bri__MoYx__SuChoTeYx__ChySuChoTiKa(ctx, &k, tile, e);
  if (found) *found = (u64)w->Slots[0] << 32 | (u32)q.Owner;
  return 1;
}

namespace {

// The render target's replica record whose tiles live in `tiles`, copied:
// a target's slots need not be aligned for the record's 64-bit word.
bool ReplicaOf(const Hry5_Smz__Sy_t* target, u32 tiles, SuCho__Ti_t* out) {
  if (!target || !tiles) return false;
  for (u32 slot : HRY5_REPLICA_SLOTS) {
    memcpy(out, &target->Queues[slot], sizeof *out);
    if (out->TileCollection == tiles) return true;
  }
  return false;
}

// The pass's tile placed again for the element's size now: the same tile
// while that size asks for the same level (its sizes follow the element),
// another one, not drawn yet, when the element grew or shrank past it, and
// none when no tile of that size can be had. A tank whose replica record the
// target does not hold leaves the tile as it is: there is nothing to place
// it against.
void Refresh(HriKx_v* ctx, HryMoYx* L, const HryMoYx__ReplicaKey* key, SuCho__DaWz_t* w, SuCho__Request* q,
             u32 pass, SuCho__TiKa_t** tile) {
  SuCho__Ti_t replica;
  if (!ReplicaOf(L->Target, key->TankId, &replica)) return;
  const SuCho__TiKa_t* before = *tile;
  q->Size[0] = L->ArtSize[0], q->Size[1] = L->ArtSize[1], q->Size[2] = 1;
  q->TileStamp = before->Stamp;
  Hrx1_To__SuCho__DaWz__TiKa_ChyYe(ctx, &replica, w, tile, q, pass);
  if (*tile && *tile != before) (*tile)->Stamp = 0;
}

}  // namespace

u32 Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(HriKx_v* ctx, HryMoYx* L, HryMoYx__ReplicaKey* key, void* work_state,
                                           HryMoYx__TileEntry* e, u32 pass, u32 emit) {
  auto* w = (SuCho__DaWz_t*)work_state;
  pass &= 3;
  L->PassWord = (L->PassWord & ~0x30u) | pass << 4;
  SuCho__Request q = RequestOf(key, L->LevelStamp);
  q.Owner = L->WorkState;
  const u32 used_at = w->Stamp;
  SuCho__TiKa_t* tile = Hrx1_To__BriKri__SuCho__TiKa_p(ctx, &q, w, pass);
  const u32 bit = 1u << pass;
  if (tile) Refresh(ctx, L, key, w, &q, pass, &tile);
  if (!tile) {
    L->Abort = HRY_ABORT_NO_TILE;
    return 0;
  }
  const u64 size = Hry0_Bri__MoYx__SuChoTeYx__ChySuChoTiKa(ctx, key, tile, e);
  HryMoYx__PassDescriptor& d = L->Passes[pass];
  d.PassByte = (u8)pass;
  d.LevelCount = e->LevelCount;
  d.Level = e->LevelNibble;
  d.Transposed = (u8)(size >> 32);
  d.Key = e->LayerKey;
  const u32 h = L->LevelStamp + (pass == 1) - (pass == 2);
  if (h == tile->Stamp && !emit && pass != 2) {
    if (L->LevelStamp == used_at && tile->Stamp != 0) return 0;
    return bit;
  }
  if ((emit || pass == 2) && tile->Stamp != 0 && tile->Stamp == h) return 0;
  tile->Stamp = h;
  if (emit && !TileCommands(ctx, L, key, e, pass)) return 0;
  return bit;
}

namespace {

// Reserves the work state (added from a zeroed value when missing) and runs
// the passes the flags ask for.
void Reserve(HriKx_v* ctx, HryMoYx* L, HryMoYx__ReplicaKey* key, u32 tool, u32 flags, bool single) {
  key->ToolWord = tool;
  key->ReplicaId = key->TankId;
  SuCho__Request q = RequestOf(key, L->LevelStamp);
  // Found first: the zeroed value a new work state is added from is pushed
  // only for an element that has none yet.
  SuCho__DaWz_t* w = Hrx1_To__SuCho__DaWz_p(ctx, &q, 0xFFFFFFFF);
  if (!w) {
    Run(ctx, 4, 4);
    u16 slot = 0;
    if (JiWx__Push(ctx, SUCHO_WORKSTATE_TYPE, nullptr, &slot)) w = Hrx1_To__SuCho__DaWz_p(ctx, &q, slot);
    Run(ctx, 4, 6);
  }
  if (!w) {
    if (FirstTime(SaidKeys, 32, q.Identity))
      ORV_LOG(ctx, kLogReplica, "ERR: DaWz__HaMa: DaWz_Tx%X  *Out Of Space* !SHOULD NOT HAPPEN! Tool__%d_Tx%X",
              key->ReplicaId, key->TankId, key->ToolWord);
    L->Abort = HRY_ABORT_NO_WORK_STATE;
    return;
  }
  L->WorkState = q.Owner;
  const u32 emit = single || (flags & 0x10);
  u32 result = Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(ctx, L, key, w, &L->PassTiles[0], 0, emit);
  const bool no_tile = L->Abort == HRY_ABORT_NO_TILE;
  if (!single) {
    if (flags & 0x20) result |= Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(ctx, L, key, w, &L->PassTiles[1], 1, 0);
    if (flags & 0x40)
      result |= Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(ctx, L, key, w, &L->PassTiles[2], 2, flags & 0x10);
    if (flags & 0x80) {
      L->PassTiles[3] = L->PassTiles[0];
      result |= Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(ctx, L, key, w, &L->PassTiles[3], 3, 0);
    }
  }
  if (no_tile) {
    ctx->Status = 0;
    L->Abort = HRY_ABORT_NO_WORK_STATE;
  }
  w->Reserved0 = (w->Reserved0 & ~0xFFFFFFFFull) | result;
}

}  // namespace

void Hry5_Smz__MoYx__Fy__SuChoDaWz_v(HriKx_v* ctx, HryMoYx* L, HryMoYx__ReplicaKey* key, u32 tool, u32 flags,
                                    Hry5_Smz__KaDru_t*) {
  Reserve(ctx, L, key, tool, flags, false);
}

void Hry5_Smz__MoYx__Fy__SuChoDaWz_One(HriKx_v* ctx, HryMoYx* L, HryMoYx__ReplicaKey* key, u32 tool) {
  Reserve(ctx, L, key, tool, 0, true);
}

u32 Hry0_Bri__MoYx__BrzHro__Kri_y(HriKx_v* ctx, HryMoYx* L, HryMoYx__ReplicaKey* key, u32 flags,
                                 Hry5_Smz__KaDru_t* frame) {
  u32 a = L->TileSize[0], b = L->TileSize[1];
  u32 e = L->ArtSize[0], f = L->ArtSize[1];
  const u32 threshold = SyKi_l.SysDefaults.PictureLimit;
  if (L->ElementKind == kPictureKind && Max(e, f) < threshold) e *= 2, f *= 2;
  const u32 count = key->Level;
  const u32 limit = L->SizeLimit;
  u32 level = 0;
  while (a && b && a < Min(e, limit) && b < Min(f, limit) && level + 1 < count) a *= 2, b *= 2, ++level;
  const u32 w = L->BoxSize[0], h = L->BoxSize[1];
  const bool transposed = h > w;
  L->Passes[0].Transposed = transposed ? kTransposed : 0;
  Hry5_Smz__MoYx__Fy__SuChoDaWz_v(ctx, L, key, key->ToolWord, flags, frame);
  if (L->Abort) return 0;
  L->ChosenLevel = level;
  L->LevelCount = level + 1 + Min(CeilLog2(Max(w, h)), count > level + 1 ? count - level - 1 : 0);
  L->TileSize[0] = transposed ? b : a;
  L->TileSize[1] = transposed ? a : b;
  L->TileAspect = L->TileSize[1] ? (f32)L->TileSize[0] / (f32)L->TileSize[1] : 0.0f;
  return 1;
}
