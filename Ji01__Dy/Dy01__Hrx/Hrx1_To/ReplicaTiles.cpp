// The tile collection of a replica. Groups are the key bytes of the tiles,
// so moving a tile between groups never moves the tile: its index, which
// partners, work states and requests hold, stays valid for its whole life.
#include "Hri1_Sz.h"
#include <string.h>

#include "Hro0_Bri.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

namespace hrx1_to {

u32 BoxKey(u32 dimension, const Box& b) {
  return Key(dimension, Zz1_LOG2_wu(Span(b.X0, b.X1)), Zz1_LOG2_wu(Span(b.Y0, b.Y1)),
                       Zz1_LOG2_wu(Span(b.Z0, b.Z1)));
}

TileStore::TileStore(HriKx_v* ctx, u32 collection) : Ctx_(ctx), Id_(collection) {
  if (!collection) return;
  Record_ = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, Tx_KyJy__Jx__Jx, collection, 0);
  if (Record_ && Record_->JxKz_KuTi.ElementSize >= SUCHO_TILE_BYTES) Items_ = &Record_->JxKz_KuTi;
  // The walks below read the block directly: a saved block is loaded first.
  if (Items_ && Items_->Most && !Items_->Data && !At(0)) Items_ = nullptr;
}

TileStore::~TileStore() {
  if (Record_) Hrz_YxTo__Yi__Chy(Ctx_, YXTO_C2);
}

SuCho__TiKa_t* TileStore::At(u32 i) {
  if (i >= Items_->Most) return nullptr;
  return (SuCho__TiKa_t*)KuTi__TiYy__Frz_p(Ctx_, Items_, Id_, Tx_TiJy__JxKz_k, i, 1);
}

u32 TileStore::IndexOf(const SuCho__TiKa_t* t) const {
  const u8* base = Items_->Data;
  if (!t || !base || (const u8*)t < base) return SUCHO_NONE;
  const u64 off = (u64)((const u8*)t - base);
  if (off % Items_->ElementSize || off / Items_->ElementSize >= Items_->Most) return SUCHO_NONE;
  return (u32)(off / Items_->ElementSize);
}

bool TileStore::Take(u32 n, u16* out) {
  u32 got = 0;
  for (u32 i = 0; i < Items_->Most && got < n; ++i) {
    const SuCho__TiKa_t* t = (const SuCho__TiKa_t*)(Items_->Data + (u64)i * Items_->ElementSize);
    if (t->Key == SUCHO_NO_GROUP) out[got++] = (u16)i;
  }
  if (got == n) return true;
  const u32 first = Items_->Most, more = n - got;
  if ((u64)first + more > kMostTiles) return false;
  // Tiles are only ever appended, so the used count is Most; a block where
  // it is not was not made here and gets no tiles.
  if (Items_->Fo != Items_->Most) return false;
  if (KriChe__JxKz__Cho_Yz(Ctx_, Id_, Items_, more, nullptr)) return false;
  for (u32 k = 0; k < more; ++k) {
    auto* t = (SuCho__TiKa_t*)(Items_->Data + (u64)(first + k) * Items_->ElementSize);
    t->Key = SUCHO_NO_GROUP;
    out[got++] = (u16)(first + k);
  }
  return true;
}

void TileStore::Regroup(u32 i, u8 key) {
  SuCho__TiKa_t* t = At(i);
  if (!t) return;
  KuTi* groups = &Record_->JxRe_KuTi;
  auto count = [&](u8 k, i32 d) {
    if (k == SUCHO_NO_GROUP || !groups->Data || k >= groups->Most) return;
    auto* g = (JxRe__Ti_t*)(groups->Data + (u64)k * groups->ElementSize);
    g->ItemCount += d;
  };
  count(t->Key, -1);
  t->Key = key;
  count(key, 1);
}

void TileStore::Remove(u32 i, u32 heir) {
  Regroup(i, SUCHO_NO_GROUP);
  if (SuCho__TiKa_t* t = At(i)) {
    const u8 key = t->Key;
    memset(t, 0, SUCHO_TILE_BYTES);
    t->Key = key;
    t->Partner = t->Word22 = SUCHO_NONE;
  }
  for (u32 j = 0; j < Items_->Most; ++j) {
    auto* t = (SuCho__TiKa_t*)(Items_->Data + (u64)j * Items_->ElementSize);
    if (t->Key == SUCHO_NO_GROUP) continue;
    const u16 to = j == heir ? SUCHO_NONE : (u16)heir;
    if (t->Partner == i) t->Partner = to;
    if (t->Word22 == i) t->Word22 = to;
  }
}

namespace {
struct SlotClear {
  u32 Slot, Index;
};
void ClearSlot(SuCho__DaWz_t* w, void* user) {
  const SlotClear* c = (const SlotClear*)user;
  if (w->Slots[c->Slot] == c->Index) w->Slots[c->Slot] = SUCHO_NONE;
}
}  // namespace

void TileStore::Release(u32 i) {
  SuCho__TiKa_t* t = At(i);
  if (!t || !(t->Owner >> 32)) return;
  SlotClear c{(u32)(t->SlotBits >> 4) & 3, i};
  WithWorkState(Ctx_, t->Owner, ClearSlot, &c);
  t->Owner = 0;
  t->Word16 = 0;
}

bool WithWorkState(HriKx_v* ctx, u64 owner, void (*f)(SuCho__DaWz_t*, void*), void* user) {
  const u32 collection = (u32)(owner >> 32);
  if (!collection) return false;
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, collection, 0);
  if (!r) return false;
  bool found = false;
  KuTi* items = &r->JxKz_KuTi;
  if (items->ElementSize >= sizeof(SuCho__DaWz_t) && (u32)owner < items->Most) {
    if (auto* w = (SuCho__DaWz_t*)KuTi__TiYy__Frz_p(ctx, items, collection, Tx_TiJy__JxKz_k, (u32)owner, 1)) {
      f(w, user);
      found = true;
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  return found;
}

}  // namespace hrx1_to
