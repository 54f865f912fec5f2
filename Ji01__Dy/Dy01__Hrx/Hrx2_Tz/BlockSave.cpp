// Saving one block: appended to its package's store file (the companion for
// storage class 4) with its size and CRC recorded in the descriptor. Blocks
// whose elements are records (the collection records and the lane arrays)
// are written from a copy with their gates and descriptor pointers zeroed:
// no address of this process reaches a file. Collection 1's own item
// descriptor is left blank there; the header carries it.
#include <stdlib.h>
#include <string.h>

#include "Dumps.h"
#include "Hrx3_Gu.h"
#include "Hrz5_Ki.h"
#include "StoreCells.h"
#include "StoreCheck.h"
#include "StoreFiles.h"

namespace {

enum Records { kPlain, kFrames, kGates };

Records RecordsOf(const KuTi__BlockHeader* chunk, u32 size) {
  const u32 kind = KiTo_TiJy(chunk->OwnerKind), lane = KiTo_KyJy(kind), sub = KiTo_VeJy(kind);
  if (sub == 0 && lane == 7) return size >= sizeof(YxToGate) ? kGates : kPlain;
  if (sub == 0 && lane >= 2) return size >= TXKO_FRAME_BYTES ? kFrames : kPlain;
  if (lane == 1 && sub == 3) {
    // A lane's record array (collections 1-7) made in this process is still
    // named by its collection; loaded, by its lane (above). Either way its
    // records keep no address of this process.
    const u32 c = TxVx_Index(chunk->Owner);
    if (c == 1 && size == TXKU_RECORD_BYTES) return kFrames;
    if (c >= 2 && c <= 6 && size >= TXKO_FRAME_BYTES) return kFrames;
    if (c == 7 && size >= sizeof(YxToGate)) return kGates;
  }
  return kPlain;
}

}  // namespace

ORV_API u32 KuTi__TxChoKx__Yz_q(HriKx_v* ctx, KuTi* d) {
  const u32 cls = KuTi_StorageClass(d->Flags);
  if (cls >= 6) return 0;
  const u64 n = (u64)d->ElementSize * d->Most;
  if (n == 0) {
    d->StoredSize = 0;
    return 0;
  }
  if (!d->Data || n > KUTI_MAX_BYTES || d->Most > d->HrxKuHi) return ORV_WRONG_KIND;
  KuTi__BlockHeader* chunk = KuTi_Header(d);
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(TxVx_Package(chunk->Owner));
  if (!key) return ORV_INVALID;
  const Records records = RecordsOf(chunk, d->ElementSize);
  const u8* bytes = d->Data;
  u8* copy = nullptr;
  if (records != kPlain) {
    copy = (u8*)malloc(n);
    if (!copy) return ORV_ALLOC_FAILED;
    memcpy(copy, d->Data, n);
    for (u32 i = 0; i < d->Most; ++i) {
      u8* record = copy + (u64)i * d->ElementSize;
      if (records == kGates) memset(record, 0, sizeof(YxToGate));
      else Hrx2_Tz__StoreCheck_ClearFrame(record);
    }
    if (TxVx_Index(chunk->Owner) == 1 && KiTo_VeJy(chunk->OwnerKind) == 3 && d->Most > 1)
      memset(TxKo_KuTi(copy + TXKU_RECORD_BYTES, 3), 0, sizeof(KuTi));
    bytes = copy;
  }
  const u32 crc = Hrx3_Gu__VaTu__HroDe_wu(bytes, (u32)n);
  u64 location = 0;
  u8* handle = cls == KUTI_CLASS_SECOND_HANDLE ? key->Handle2 : key->Handle;
  // The file services keep offsets below 4 GiB: a block that would pass it
  // fails here, before a byte is written.
  u32 r = Hrx2_Tz__StoreFileEnd(ctx, handle) + n > STORE_FILE_LIMIT
              ? (u32)ORV_WRONG_KIND
              : Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, Handle_Request(handle), &location, bytes, (u32)n, 1);
  free(copy);
  if (r) {
    Sma__Hrx6_Ku__Vu(ctx, 116, chunk, "Stor Save Failed");
    d->StoredSize = 0;
    return r;
  }
  d->StoredSize = (u32)n;
  d->StoredCrc = crc;
  d->BackingLocation = location;
  return 0;
}
