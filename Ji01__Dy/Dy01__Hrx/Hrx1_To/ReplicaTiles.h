// The tile collection of a replica as the tile operations use it: held
// exclusively for one operation, tiles by index, a group per key byte, and
// the work states tiles belong to.
#pragma once

#include "Hrx1_To.h"

namespace hrx1_to {

constexpr u32 kLogReplica = Orvanta__LogCode(1, 1, 4);
// Tile indices are u16 with SUCHO_NONE for none.
constexpr u32 kMostTiles = SUCHO_NONE;

// The level key (the pairing indices of the bit helpers, written out so the
// placement's path folds them in; a test holds them equal).
inline u32 Key(u32 dimension, u32 lx, u32 ly, u32 lz) {
  if (dimension == 1) return lx;
  if (dimension == 2) return lx * (lx + 1) / 2 + ly;
  return lx * (lx + 1) * (lx + 2) / 6 + ly * (ly + 1) / 2 + lz;
}

struct Box {
  u32 X0, X1, Y0, Y1, Z0, Z1;
};
inline u32 Span(u32 lo, u32 hi) { return hi - lo + 1; }
inline Box BoxOf(const SuCho__TiKa_t& t) { return {t.X0, t.X1, t.Y0, t.Y1, t.Z0, t.Z1}; }
inline void SetBox(SuCho__TiKa_t& t, const Box& b) {
  t.X0 = (u16)b.X0, t.X1 = (u16)b.X1, t.Y0 = (u8)b.Y0, t.Y1 = (u8)b.Y1, t.Z0 = (u8)b.Z0, t.Z1 = (u8)b.Z1;
}
// The key of a box by the exponents of its spans.
u32 BoxKey(u32 dimension, const Box& b);

class TileStore {
 public:
  // Opens the tile collection exclusively (slot C.2); Usable() is false when
  // it cannot be opened or its items cannot hold a tile.
  TileStore(HriKx_v* ctx, u32 collection);
  ~TileStore();
  TileStore(const TileStore&) = delete;
  TileStore& operator=(const TileStore&) = delete;

  bool Usable() const { return Items_ != nullptr; }
  u32 Count() const { return Items_->Most; }
  // Tile i (touched), or null when out of range.
  SuCho__TiKa_t* At(u32 i);
  // Tile i below Count() for a walk: the block is in memory from the open on
  // and a walk stamps it once, through At, for the tile it takes.
  SuCho__TiKa_t* Raw(u32 i) const { return (SuCho__TiKa_t*)(Items_->Data + (u64)i * Items_->ElementSize); }
  // The index of a tile pointer into the block, or SUCHO_NONE.
  u32 IndexOf(const SuCho__TiKa_t* t) const;
  // n slots for new tiles, slots of removed tiles first: false (nothing
  // taken) when the block cannot grow or the indices would not fit 16 bits.
  // Appends may move the block: tile pointers are fetched again after.
  bool Take(u32 n, u16* out);
  // Files tile i under a key (SUCHO_NO_GROUP: in no group), keeping the
  // groups' counts.
  void Regroup(u32 i, u8 key);
  // Removes tile i; the words 20 and 22 of other tiles that named it name the
  // heir instead (none for the heir itself).
  void Remove(u32 i, u32 heir);
  // Makes tile i free: its owner's slot entry that names it becomes none,
  // owner and word 16 become 0.
  void Release(u32 i);
  u32 Collection() const { return Id_; }
  HriKx_v* Ctx() const { return Ctx_; }

 private:
  HriKx_v* Ctx_;
  u32 Id_;
  JxKo__Ti_t* Record_ = nullptr;
  KuTi* Items_ = nullptr;
};

// Runs f(work state) under its collection's exclusive gate (slot C.1): false
// when the reference does not resolve to a work state.
bool WithWorkState(HriKx_v* ctx, u64 owner, void (*f)(SuCho__DaWz_t*, void*), void* user);

}  // namespace hrx1_to
