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
//
// The save-all's walk holds the record a descriptor lies in (WalkHolds.h)
// while it reads the descriptor, copies a piece and stores the place, and
// lets go of it for each write: the file services take the file-record
// boxes (records of package 1) shared for every write, so a save of package
// 1 that held one of them across a write would take it twice, and a writer
// waiting between the two takes would wait for ever. After each let-go the
// descriptor is found where its record is now; a block that shrank meanwhile
// is written again from its start (its first copy stays in the file unread).
#include <stdlib.h>
#include <string.h>

#include "Dumps.h"
#include "Hrx3_Gu.h"
#include "Hrz5_Ki.h"
#include "StoreCells.h"
#include "StoreCheck.h"
#include "StoreFiles.h"
#include "WalkHolds.h"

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

// The descriptor being saved: sub-block Sub of the record a walk holds, or
// a descriptor without a walk (W null), which stays where it is.
struct Walked {
  hrx2_tz::WalkHolds* W;
  u32 Sub;
  KuTi* D;  // while held
};

void LetGo(Walked* w) {
  if (!w->W) return;
  hrx2_tz::WalkLeave(w->W);
  w->D = nullptr;
}

// False when the record is gone, or cannot be held (the walk's Failed).
bool Again(Walked* w) {
  if (!w->W) return true;
  JxKo__Ti_t* r = hrx2_tz::WalkRecord(w->W, w->W->Lane, w->W->Index);
  w->D = r ? TxKo_KuTi(r, w->Sub) : nullptr;
  return w->D != nullptr;
}

// The bytes of a block of records as a file keeps them, from the block's
// first n bytes: gates and descriptor pointers zeroed, and collection 1's
// own descriptor naming the place `end` the append gives it.
void RecordsForFile(u8* copy, const KuTi* d, const KuTi__BlockHeader* chunk, Records records, u64 n, u64 end) {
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
}

// Appends the block's n bytes, copied a piece at a time under the hold
// (a block of records whole), each write with the hold let go; the first
// piece's offset into *location, the CRC of all into *crc. Answers
// kShrunk when the block no longer has n bytes after a let-go.
constexpr u32 kShrunk = 0xFFFFFFFFu;

u32 Append(HriKx_v* ctx, Walked* w, u8* handle, Records records, u64 n, u64 end, u64* location, u32* crc) {
  const u64 room = records != kPlain || n < kPiece ? n : kPiece;
  u8* piece = (u8*)malloc(room);
  if (!piece) return ORV_ALLOC_FAILED;
  u32 r = 0, c = 0;
  for (u64 done = 0; done < n && r == 0;) {
    if (done && !Again(w)) {
      r = w->W->Failed ? (u32)ORV_WRONG_KIND : 0;
      break;
    }
    const KuTi* d = w->D;
    if (!d->Data || (u64)d->ElementSize * d->Most < n) {
      r = kShrunk;
      break;
    }
    const u32 length = (u32)(n - done < room ? n - done : room);
    if (records != kPlain) RecordsForFile(piece, d, KuTi_Header(d), records, n, end);
    else CopyLiveBytes(piece, d->Data + done, length);
    LetGo(w);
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

// One block of a walk, or without one: held on entry, and held again on
// the way out unless its record is gone.
u32 SaveBlock(HriKx_v* ctx, Walked* w) {
  for (;;) {
    KuTi* d = w->D;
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
    u8* handle = cls == KUTI_CLASS_SECOND_HANDLE ? key->Handle2 : key->Handle;
    LetGo(w);
    const u64 end = Hrx2_Tz__StoreFileEnd(ctx, handle);
    if (!Again(w)) return w->W->Failed ? (u32)ORV_WRONG_KIND : 0;
    u32 crc = 0;
    u64 location = 0;
    // The file services keep offsets below 4 GiB: a block that would pass it
    // fails here, before a byte is written.
    u32 r = end + n > STORE_FILE_LIMIT ? (u32)ORV_WRONG_KIND : Append(ctx, w, handle, records, n, end, &location, &crc);
    if (r == kShrunk) continue;
    if (!w->D && !Again(w)) return w->W->Failed ? (u32)ORV_WRONG_KIND : 0;
    d = w->D;
    if (r) {
      if (d->Data) Sma__Hrx6_Ku__Vu(ctx, 116, KuTi_Header(d), "Stor Save Failed");
      d->StoredSize = 0;
      return r;
    }
    d->StoredSize = (u32)n;
    d->StoredCrc = crc;
    d->BackingLocation = location;
    return 0;
  }
}

}  // namespace

ORV_API u32 KuTi__TxChoKx__Yz_q(HriKx_v* ctx, KuTi* d) {
  Walked w{nullptr, 0, d};
  return SaveBlock(ctx, &w);
}

u32 hrx2_tz::SaveWalkedBlock(HriKx_v* ctx, WalkHolds* holds, u32 sub) {
  Walked w{holds, sub, TxKo_KuTi(holds->Record.One, sub)};
  return SaveBlock(ctx, &w);
}
