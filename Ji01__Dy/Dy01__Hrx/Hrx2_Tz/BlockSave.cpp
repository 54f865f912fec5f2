// Saving one block: appended to its package's store file (the companion for
// storage class 4) with its size and CRC recorded in the descriptor. Blocks
// whose elements are records (the collection records and the lane arrays)
// are written from a copy with their gates and descriptor pointers zeroed:
// no address of this process reaches a file. Collection 1's own item
// descriptor is saved in its record like every other descriptor, naming the
// place and size this very append gives it; only its CRC, which would cover
// itself, is left 0 there: the header's copy carries it. Then every block
// goes out through a copy made a piece at a time, each piece's CRC taken
// from the copy: a save-all may run while other brains write the blocks (a
// counter the chronicle ticks), and the CRC has to be that of the very bytes
// written, or the next open refuses the whole file.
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

constexpr u64 kPiece = 1u << 20;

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

// The one copy of a block's live bytes, which other brains may be writing:
// what it copies is what goes out, with its own CRC (tests/tsan.supp names
// it as harmless by design).
void CopyLiveBytes(u8* to, const u8* from, u64 n) { memcpy(to, from, n); }

// Appends n bytes, copied a piece at a time before each piece's CRC and
// write; the first piece's offset into *location, the CRC of all into *crc.
u32 Append(HriKx_v* ctx, u8* handle, const u8* bytes, u64 n, u64* location, u32* crc) {
  u8* piece = (u8*)malloc(n < kPiece ? n : kPiece);
  if (!piece) return ORV_ALLOC_FAILED;
  u32 r = 0, c = 0;
  for (u64 done = 0; done < n && r == 0;) {
    const u32 length = (u32)(n - done < kPiece ? n - done : kPiece);
    CopyLiveBytes(piece, bytes + done, length);
    c = Hrx3_Gu__VaTu__Chy_wu(c, piece, length);
    u64 at = 0;
    r = Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, Handle_Request(handle), &at, piece, length, 1);
    if (done == 0) *location = at;
    done += length;
  }
  free(piece);
  *crc = c;
  return r;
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
  u8* handle = cls == KUTI_CLASS_SECOND_HANDLE ? key->Handle2 : key->Handle;
  const u64 end = Hrx2_Tz__StoreFileEnd(ctx, handle);
  u8* copy = nullptr;
  if (records != kPlain) {
    copy = (u8*)malloc(n);
    if (!copy) return ORV_ALLOC_FAILED;
    CopyLiveBytes(copy, d->Data, n);
    KuTi* own = TxVx_Index(chunk->Owner) == 1 && KiTo_VeJy(chunk->OwnerKind) == 3 && d->Most > 1
                    ? TxKo_KuTi(copy + TXKU_RECORD_BYTES, 3)
                    : nullptr;
    if (own) {
      memcpy(own, d, sizeof *own);
      own->StoredSize = (u32)n;
      own->StoredCrc = 0;
      own->BackingLocation = end;
    }
    for (u32 i = 0; i < d->Most; ++i) {
      u8* record = copy + (u64)i * d->ElementSize;
      if (records == kGates) memset(record, 0, sizeof(YxToGate));
      else Hrx2_Tz__StoreCheck_ClearFrame(record);
    }
    bytes = copy;
  }
  u32 crc = 0;
  u64 location = 0;
  // The file services keep offsets below 4 GiB: a block that would pass it
  // fails here, before a byte is written.
  u32 r = end + n > STORE_FILE_LIMIT
              ? (u32)ORV_WRONG_KIND
              : Append(ctx, handle, bytes, n, &location, &crc);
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
