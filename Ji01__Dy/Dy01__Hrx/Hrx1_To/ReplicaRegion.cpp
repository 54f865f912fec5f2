// Where a tile lies in signal units, and the region record the renderer
// reads for a sample-region element of a signal.
#include "Hri1_Sz.h"
#include <string.h>

#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"
#include "StoreCells.h"

namespace {

// Turns a cell index into a fraction of the signal's side. With n = 4096 and a cell shift of 4,
// cell 64 starts at 64 * 16 / 4096 = 0.25.
f32 Origin(const SuCho__Ti_t* r, u32 cell) { return (f32)cell * r->Inverse * (f32)(1u << (r->CellShift & 31)); }

// Copying by memcpy lets the field lie at any byte offset, with no alignment needed.
u32 U16(const u8* e, u32 at) {
  u16 v;
  memcpy(&v, e + at, 2);
  return v;
}
u32 U32(const u8* e, u32 at) {
  u32 v;
  memcpy(&v, e + at, 4);
  return v;
}

// The block in memory (loaded when it wants memory and has none) and
// stamped: false when a load failed.
bool Present(HriKx_v* ctx, KuTi* b, u32 id, u32 kind) {
  // A block whose HrxKuHi is 0 has nothing to load and passes with null Data, so readers still
  // have to test Data.
  if (!b->Data && b->HrxKuHi) {
    const KuTi__Pair pair{id, kind};
    if (KuTi__KxChoTx__Yz_q(ctx, b, &pair) || !b->Data) return false;
  }
  KuTi__StampBlock(b, Hrx2_Tz__Tick(), 0);
  return true;
}

}  // namespace

// Only the low edge is moved in, by half of h; the high edge is origin plus size. With n = 4096,
// origin 0.25, SizeX = 512 and h = 1 the result is 0.25 + 0.5 / 4096 and 0.375.
void Hrx1_To__SuCho__TaSu__My_Gx_KuGe(const SuCho__Ti_t* r, const SuCho__TiKa_t* t, f32* out, f32 h) {
  const f32 c = r->Inverse, p = Origin(r, t->X0);
  out[0] = p + h / 2 * c;
  out[1] = p + (f32)t->SizeX * c;
}

// Writes low X, low Y, high X, high Y. The sizes are those the placement stored after ordering
// them, so a request with x < y shows in the tile's Swapped bits and not here.
void Hrx1_To__SuCho__TaSu__My_GxGa_KuGe(const SuCho__Ti_t* r, const SuCho__TiKa_t* t, f32* out, f32 h) {
  const f32 c = r->Inverse, x = Origin(r, t->X0), y = Origin(r, t->Y0);
  out[0] = x + h / 2 * c;
  out[1] = y + h / 2 * c;
  out[2] = x + (f32)t->SizeX * c;
  out[3] = y + (f32)t->SizeY * c;
}

void Hrx1_To__SuCho__TaSu__My_GzGxGa_KuGe(const SuCho__Ti_t* r, const SuCho__TiKa_t* t, f32* out, f32* out_z,
                                          f32 h) {
  Hrx1_To__SuCho__TaSu__My_GxGa_KuGe(r, t, out, h);
  const f32 c = r->Inverse, z = Origin(r, t->Z0);
  out_z[0] = z + h / 2 * c;
  out_z[1] = z + (f32)t->SizeZ * c;
}

// Returns 7 when a block fails to load and 0 otherwise, also for a signal that does not resolve;
// those early exits leave out untouched. Once the record is open, every exit must close YXTO_D3.
u32 Hrx1_To__SuCho__JaKu__MyVeDa__Yz_wq(HriKx_v* ctx, const u32* element, SuCho__Region* out, u32 swap) {
  const u32 i = element[0], id = element[1];
  JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Ja__Jx, id, 0);
  if (!rec) return 0;
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(TxVx_Package(id), Tx_KyJy__Ja__Jx);
  // The record is read as a JaKo__Ti_t below, so the lane's elements must be at least that large.
  if (!lane || lane->JxKz_KuTi.ElementSize < sizeof(JaKo__Ti_t)) {
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
    return 0;
  }
  JaKo__Ti_t* r = (JaKo__Ti_t*)rec;
  KuTi* regions = TxKo_KuTi(r, 1);
  if (!Present(ctx, TxKo_KuTi(r, 2), id, Tx_TiJy__JaGwy_k) || !Present(ctx, regions, id, Tx_TiJy__JaKu_k)) {
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
    return 7;
  }
  u8* b = (u8*)out;
  // An element is read only inside the block's memory; the element o names
  // is bound like o itself.
  auto at = [&](u32 k) -> const u8* {
    // The furthest read is eight bytes from offset 16, hence the minimum of 24. Element 0 is
    // accepted even while Most is 0, provided HrxKuHi covers it.
    if (!regions->Data || regions->ElementSize < 24 || k >= regions->HrxKuHi) return nullptr;
    return k == 0 || k < regions->Most ? regions->Data + (u64)k * regions->ElementSize : nullptr;
  };
  const u8* o = at(i);
  // The first word of o names a second element, often another one: Extent is filled from o and
  // Tile from t.
  const u8* t = o ? at(U32(o, 0)) : nullptr;
  // A missing block falls back to the whole signal quietly; an index outside an existing block
  // does the same but also sets the status.
  if (regions->Data && !t) ctx->Status = ORV_OUT_OF_RANGE;
  if (!o || !t) {
    out->Element = 0;
    out->Signal = id;
    out->Words[0] = r->DefaultX;
    out->Words[1] = r->DefaultY;
    out->Words[2] = r->DefaultZ;
    out->Word22 = r->ChangeCounter;
    memcpy(b + 44, &r->Width, 8);
    memcpy(b + 28, &r->Width, 8);
    out->Extent[2] = r->Depth;
    out->Tile[2] = r->Depth;
  } else {
    out->Element = U32(o, 0);
    out->Signal = id;
    memset(b + 48, 0, 8);
    out->Words[0] = U16(o, 8);
    out->Words[1] = U16(o, 10);
    out->Words[2] = U16(o, 12);
    out->Word22 = (u16)U16(o, 14);
    // Bytes 16 onward hold the sizes in a form the dimension code picks: one 32-bit value for 0,
    // two for 1, and 16-bit values otherwise.
    switch (JaKo_DimensionCode(r)) {
      case 0:
        memset(b + 32, 0, 8);
        out->Extent[0] = U32(o, 16);
        out->Tile[0] = U32(t, 16);
        break;
      case 1:
        out->Tile[2] = 0;
        memcpy(b + 44, o + 16, 8);
        memcpy(b + 28, t + 16, 8);
        break;
      default:
        out->Extent[0] = U16(o, 16), out->Extent[1] = U16(o, 18);
        out->Extent[2] = U16(o, 20);
        out->Tile[0] = U16(t, 16), out->Tile[1] = U16(t, 18);
        if (JaKo_DimensionCode(r) == 3) out->Tile[2] = U16(t, 20);
        break;
    }
  }
  // Only Tile changes axes, so 512 by 256 becomes 256 by 512 while Extent stays as it was.
  if (swap) {
    const u32 x = out->Tile[0];
    out->Tile[0] = out->Tile[1], out->Tile[1] = x;
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return 0;
}

void SuCho__KuHrx__FuChyGe(void) {}
void Hrx1_To__SuCho__TaSu__FuChyHu(void) {}
void Hrx1_To__SuCho__TaSu__FuChyHi(void) {}
