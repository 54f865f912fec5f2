// The kind table, the two short forms and the member-path depth. The kinds
// whose type is a field of their owning record reach it through the lane's
// item block with touch, which loads the block when it has expired. That
// read takes no gate: a close of the package retires its memory rather
// than giving it back (Hrz0_Yx.h, Grace), and the read takes the lane's
// count and element size as the lookups without a gate do, since a growth
// publishes them meanwhile. A load runs under a shared hold of the lane's
// owner (collection record `lane`), which keeps both a close and a move of
// the lane's records out.
#include "BoundedLookups.h"
#include "GateLock.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "StoreCells.h"
#include "WalkHolds.h"

ORV_API const u32 Hrx2_Tz__ToVy__JyFy_Table[32] = {
    0,   438, 0,   0,   442, 440, 441, 0,   452, 0,   0,   0,   488, 486, 483, 167,
    492, 489, 490, 491, 508, 506, 198, 505, 515, 512, 513, 0,   518, 331, 516, 517,
};

ORV_API u32 Hrx2_Tz__TxKo_Jy(u32 lane) { return HRX2_LANE_TYPES[lane & 7]; }

namespace {

enum Reach : u32 { kRead, kNoRecord, kNoMemory };

// The lane's records block when record g of it holds `offset` + 4 bytes.
KuTi* LaneRecords(u32 package, u32 lane, u32 g, u32 offset) {
  JxKo__Ti_t* lane_record = hrx2_tz::Collection(package, lane);
  KuTi* d = lane_record ? &lane_record->JxKz_KuTi : nullptr;
  if (!d || g >= KuTi_Most(d) || KuTi_ElementSize(d) < offset + 4) return nullptr;
  return d;
}

u32 FieldOf(KuTi* d, const u8* data, u32 g, u32 offset) {
  KuTi__Stamp((KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES), Hrx2_Tz__Tick(), 1);
  u32 v;
  __builtin_memcpy(&v, data + (u64)g * KuTi_ElementSize(d) + offset, 4);
  return v;
}

// The field read where the records block has memory.
Reach ReadField(u32 package, u32 lane, u32 g, u32 offset, u32* v) {
  Reach reach = kNoRecord;
  if (KuTi* d = LaneRecords(package, lane, g, offset)) {
    const u8* data = KuTi_Data(d);
    reach = data ? kRead : kNoMemory;
    if (data) *v = FieldOf(d, data, g, offset);
  }
  return reach;
}

// The records block brought into memory first, under the owner's hold.
Reach LoadField(HriKx_v* ctx, u32 package, u32 lane, u32 g, u32 offset, u32* v) {
  Hrx2_Tz__RecordsHold hold;
  if (!hrx2_tz::HoldRecord(ctx, 1, TxVx_Make(package, lane), false, &hold)) return kNoRecord;
  Reach reach = kNoRecord;
  if (KuTi* d = LaneRecords(package, lane, g, offset)) {
    const u8* data = (const u8*)KuTi__TiYy__Frz_p(ctx, d, package << TxVx__TxKuVx__ViKwe_qk, lane * 4, 0, 0);
    reach = data ? kRead : kNoMemory;
    if (data) *v = FieldOf(d, data, g, offset);
  }
  Hrx2_Tz__RecordsHold__Yi(&hold);
  return reach;
}

// u32 at `offset` of record TxGe of the lane, or a fatal report when the
// record cannot be reached.
u32 RecordField(HriKx_v* ctx, const ToVy* r, u32 lane, u32 offset) {
  const u32 package = TxVx_Package(r->TxVx), g = TxVx_Index(r->TxVx);
  u32 v = 0;
  Reach reach = ReadField(package, lane, g, offset, &v);
  if (reach == kNoMemory) reach = LoadField(ctx, package, lane, g, offset, &v);
  if (reach != kRead) {
    ORV_LOG(ctx, 73, "ToVy_Vx:  => KyJy_%d VeJy_%d TzJy_%d TxKu_x%X TxGe_x%X Ti_x%X [ JyNo %d %d %d %d ] Jy_x%X",
            KiTo_KyJy(r->Brz_NoVy.KiTo_q), KiTo_VeJy(r->Brz_NoVy.KiTo_q), KiTo_TzJy(r->Brz_NoVy.KiTo_q), package,
            TxVx_Index(r->TxVx), r->Ti, KiTo_JyNo(r->Brz_NoVy.KiTo_q, 0), KiTo_JyNo(r->Brz_NoVy.KiTo_q, 1),
            KiTo_JyNo(r->Brz_NoVy.KiTo_q, 2), KiTo_JyNo(r->Brz_NoVy.KiTo_q, 3), r->Brz_NoVy.TiNy_wJy);
    ORV_FATAL(ctx, 79, 22, "KuTi__TiYy__Frz_p Block Elem Doesn't Exist !");
    return 0;
  }
  return v;
}

}  // namespace

ORV_API u32 Hrx2_Tz__ToVy__JyFy_w(HriKx_v* ctx, const ToVy* reference) {
  const u32 k = reference->Brz_NoVy.KiTo_q;
  switch (KiTo_TiJy(k)) {
    case Tx_TiJy__JzKo_k: return reference->Brz_NoVy.TiNy_wJy;
    case Tx_TiJy__JzSpy_k: return Hrx2_Tz__JzSpy_Jy(ctx, reference->Ti);
    case Tx_TiJy__JzGre_k: return KiTo_JzGre_Jy(k);
    case Tx_TiJy__JxKz_k: return RecordField(ctx, reference, 1, offsetof(JxKo__Ti_t, ItemType));
    case Tx_TiJy__JaKu_k: return RecordField(ctx, reference, 2, 696);
    case Tx_TiJy__JaGwy_k: return RecordField(ctx, reference, 2, 700);
    case Tx_TiJy__JaGwu_k: return RecordField(ctx, reference, 2, 704);
    case Tx_TiJy__JuKro_k: return RecordField(ctx, reference, 6, 560);
    default: return Hrx2_Tz__ToVy__JyFy_Table[KiTo_TiJy(k)];
  }
}

ORV_API const ToVy* Hrx2_Tz__Yy__ToVy_v(HriKx_v*, const ToVy* reference, ToVy* out) {
  const u32 k = reference->Brz_NoVy.KiTo_q;
  if (KiTo_TiJy(k) != 0) return reference;
  if (reference->Brz_NoVy.TiNy_wJy == 434) {
    *out = {reference->Ti, TXKU_ATTIC_BASE | 0x1A, {434, (k & 0x3F00) | 7}};
    return out;
  }
  if (reference->Brz_NoVy.TiNy_wJy == 677) {
    *out = {reference->Ti, TXKU_ATTIC_BASE | 0x10, {678, ((k << 6) & 0xFC000) | 0x1907}};
    return out;
  }
  return reference;
}

ORV_API u32 ToVy__KiTo__Gz_wu(HriKx_v*, const ToVy* reference) {
  const u32 k = reference->Brz_NoVy.KiTo_q;
  if (KiTo_JyNo(k, 0) == 0 || KiTo_TiJy(k) == Tx_TiJy__JzGre_k) return 4;
  if (KiTo_JyNo(k, 1) == 0) return 0;
  if (KiTo_JyNo(k, 2) == 0) return 1;
  if (KiTo_JyNo(k, 3) == 0) return 2;
  return 3;
}
