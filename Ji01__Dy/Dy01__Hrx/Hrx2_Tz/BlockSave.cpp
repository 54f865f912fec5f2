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
// descriptor is found where its record is now. Brains add, remove and
// resize meanwhile: a block goes out as it was under the hold its copy
// began in (its size, count and CRC of one moment), and its record, copied
// later with its own block of records, carries that descriptor to the file
// whatever the count is by then.
#include <stddef.h>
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

// The lane whose records a block of records holds: the collection records
// (lane 1), or a lane's record array, named by its lane once loaded and by
// its collection (2-7) when made in this process.
u32 RecordsLane(const KuTi__BlockHeader* chunk) {
  const u32 kind = KiTo_TiJy(chunk->OwnerKind);
  return KiTo_VeJy(kind) == 0 ? KiTo_KyJy(kind) : TxVx_Index(chunk->Owner);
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
  KuTi* D;                      // while held
  hrx2_tz::SavedBlocks* Saved;  // what the walk wrote so far; null without a walk
  const KuTi__Pair* Pair;       // the block's, to load it again; null without a walk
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

// What SaveBlock answers when the record went away under the let-go.
u32 Gone(const Walked* w) { return w->W->Failed ? (u32)ORV_WRONG_KIND : 0; }

// The descriptor the block was written with, for the record's own copy:
// 0, or 17 with no memory to note it.
u32 Note(Walked* w, const KuTi& as) {
  if (!w->Saved || hrx2_tz::SavedNote(w->Saved, hrx2_tz::SavedKey(w->W->Lane, w->W->Index, w->Sub), as)) return 0;
  return ORV_ALLOC_FAILED;
}

// An add, a removal or a resize changes at least one of these words: while
// none did, the pieces copied under separate holds are one moment's block.
bool SameLayout(const KuTi& was, const KuTi* d) {
  return KuTi_Data(d) == was.Data && d->Most == was.Most && d->Fo == was.Fo && d->TiHo == was.TiHo &&
         d->IndexHead == was.IndexHead && d->HrxKuHi == was.HrxKuHi && d->ElementSize == was.ElementSize;
}

// A record's descriptor in the copy takes the one its block was written
// with, as long as it still names that very copy (a record made anew at
// that index since names none of this save's places).
void TakeSaved(KuTi* in_copy, const KuTi* saved) {
  if (!saved || in_copy->BackingLocation != saved->BackingLocation || in_copy->StoredSize != saved->StoredSize ||
      in_copy->StoredCrc != saved->StoredCrc || in_copy->Stamp != saved->Stamp ||
      in_copy->ElementSize != saved->ElementSize)
    return;
  memcpy(in_copy, saved, sizeof *in_copy);
}

// The bytes of a block of records as a file keeps them, from the n bytes
// of block d (as held for the copy): each record's descriptors as their
// blocks were written, gates and descriptor pointers zeroed, and collection
// 1's own descriptor naming the place `end` the append gives it.
void RecordsForFile(u8* copy, const KuTi* d, const KuTi__BlockHeader* chunk, Records records, u64 n, u64 end,
                    const hrx2_tz::SavedBlocks* saved) {
  CopyLiveBytes(copy, d->Data, n);
  const u32 count = (u32)(n / d->ElementSize), lane = RecordsLane(chunk);
  KuTi* own = TxVx_Index(chunk->Owner) == 1 && KiTo_VeJy(chunk->OwnerKind) == 3 && count > 1
                  ? TxKo_KuTi(copy + TXKU_RECORD_BYTES, 3)
                  : nullptr;
  if (own) {
    memcpy(own, d, sizeof *own);
    own->StoredSize = (u32)n;
    own->StoredCrc = 0;
    own->BackingLocation = end;
  }
  for (u32 i = 0; i < count; ++i) {
    u8* record = copy + (u64)i * d->ElementSize;
    if (records == kGates) {
      memset(record, 0, sizeof(YxToGate));
      continue;
    }
    for (u32 sub = 1; saved && sub <= 3; ++sub)
      TakeSaved(TxKo_KuTi(record, sub), hrx2_tz::SavedAs(saved, lane, i, sub));
    Hrx2_Tz__StoreCheck_ClearFrame(record);
  }
}

// Appends the block's n bytes, copied a piece at a time under the hold (a
// block of records, or with `whole` any block, in one piece), each write
// with the hold let go. Entered holding the block whose size n is: *as
// takes the descriptor as the first piece is copied, the first piece's
// offset goes into *location, the CRC of all into *crc. Answers kChanged,
// still holding the block, when an add, a removal or a resize came between
// two pieces.
constexpr u32 kChanged = 0xFFFFFFFFu;

u32 Append(HriKx_v* ctx, Walked* w, u8* handle, Records records, u64 n, u64 end, bool whole, KuTi* as,
           u64* location, u32* crc) {
  const u64 room = records != kPlain || whole || n < kPiece ? n : kPiece;
  u8* piece = (u8*)malloc(room);
  if (!piece) return ORV_ALLOC_FAILED;
  u32 r = 0, c = 0;
  for (u64 done = 0; done < n && r == 0;) {
    if (done && !Again(w)) {
      r = Gone(w);
      break;
    }
    const KuTi* d = w->D;
    // The memory is read once, as the lookups' loads publish it: a block of
    // the walk keeps it while held (a clear waits for the record, the
    // expiry for the save's end), but a load may publish it as it is read.
    u8* data = KuTi_Data(d);
    if (done == 0) {
      // Every field but the memory's address, which a load may be
      // publishing now: that one is the value just read.
      constexpr size_t kAt = offsetof(KuTi, Data), kPast = kAt + sizeof(u8*);
      memcpy((void*)as, (const void*)d, kAt);
      as->Data = data;
      memcpy((u8*)as + kPast, (const u8*)d + kPast, sizeof(KuTi) - kPast);
    }
    if (!data || (done && !SameLayout(*as, d))) {
      r = kChanged;
      break;
    }
    const u32 length = (u32)(n - done < room ? n - done : room);
    const auto* chunk = (const KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES);
    if (records != kPlain) RecordsForFile(piece, as, chunk, records, n, end, w->Saved);
    else CopyLiveBytes(piece, data + done, length);
    LetGo(w);
    c = Hrx3_Gu__VaTu__Chy_wu(c, piece, length);
    u64 at = 0;
    r = Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, Handle_Request(handle), &at, piece, length, 1);
    if (done == 0) *location = at;
    done += length;
  }
  // The place is stored once the bytes are in the file (still let go): a
  // flush that failed later would have taken them with it, and a load
  // meanwhile would find the place holding nothing in either file.
  if (r == 0) r = Hra6_Ku__SuKro__Flush(ctx, Handle_Request(handle));
  free(piece);
  *crc = c;
  return r;
}

// The memory and the capacity are read as a lookup's load publishes them
// (beside the walk, into a block the walk finds without memory).
bool Unsavable(const KuTi* d) {
  return !KuTi_Data(d) || (u64)d->ElementSize * d->Most > KUTI_MAX_BYTES ||
         d->Most > __atomic_load_n(&d->HrxKuHi, __ATOMIC_RELAXED);
}

// One block of a walk, or without one: held on entry, and held again on
// the way out unless its record is gone. The size, count and CRC stored
// are those of the bytes copied, taken under the hold the copy began in;
// a block written in pieces that changed between two of them is written
// again, whole (its first copy stays in the file unread).
u32 SaveBlock(HriKx_v* ctx, Walked* w) {
  bool whole = false;
  for (;;) {
    KuTi* d = w->D;
    const u32 cls = KuTi_StorageClass(d->Flags);
    if (cls >= 6) return 0;
    if ((u64)d->ElementSize * d->Most == 0) {
      KuTi_SetStored(d, 0, 0);
      return Note(w, *d);
    }
    // Other brains give a block's memory back under its record's gate (a
    // clear) while the walk lets go: its bytes are in the old file still,
    // which the loads read until the files are open again.
    if (!KuTi_Data(d) && d->BackingLocation && w->Pair) {
      if (const u32 r = KuTi__KxChoTx__Yz_q(ctx, d, w->Pair)) return r;
    }
    if (Unsavable(d)) return ORV_WRONG_KIND;
    const auto* chunk = (const KuTi__BlockHeader*)(KuTi_Data(d) - KUTI_HEADER_BYTES);
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(TxVx_Package(chunk->Owner));
    if (!key) return ORV_INVALID;
    u8* handle = cls == KUTI_CLASS_SECOND_HANDLE ? key->Handle2 : key->Handle;
    LetGo(w);
    const u64 end = Hrx2_Tz__StoreFileEnd(ctx, handle);
    if (!Again(w)) return Gone(w);
    d = w->D;
    const u64 n = (u64)d->ElementSize * d->Most;
    const u8* data = KuTi_Data(d);
    if (n == 0 || !data || Unsavable(d)) continue;  // changed while let go: looked at again
    u32 crc = 0;
    u64 location = 0;
    KuTi as{};
    // The file services keep offsets below 4 GiB: a block that would pass it
    // fails here, before a byte is written.
    const Records records = RecordsOf((const KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES), d->ElementSize);
    u32 r = end + n > STORE_FILE_LIMIT ? (u32)ORV_WRONG_KIND
                                       : Append(ctx, w, handle, records, n, end, whole, &as, &location, &crc);
    if (r == kChanged) {
      whole = true;
      continue;
    }
    if (!w->D && !Again(w)) return Gone(w);
    d = w->D;
    if (r) {
      if (u8* held = KuTi_Data(d))
        Sma__Hrx6_Ku__Vu(ctx, 116, (KuTi__BlockHeader*)(held - KUTI_HEADER_BYTES), "Stor Save Failed");
      // A save-all's walk leaves the place in the old file, which the
      // loads read until its put-back (a size of 0 would load the block
      // empty meanwhile).
      if (!w->Saved) __atomic_store_n(&d->StoredSize, 0u, __ATOMIC_RELAXED);
      return r;
    }
    // The record may hold a later count by now: its copy in the files takes
    // the block's descriptor as written from the walk's notes. A record
    // open beside (shared) reads the place as it is stored, and a load
    // beside a save-all may copy it half stored (TxKu_PlaceStore).
    as.StoredSize = (u32)n, as.StoredCrc = crc, as.BackingLocation = location;
    if (const u32 short_of = Note(w, as)) return short_of;
    if (TxKu__Header* h = w->W ? Hrx2_Tz__TxKu_p(w->W->Package) : nullptr) {
      TxKu_PlaceStore(h, d, location, (u32)n, crc);
    } else {
      KuTi_SetStored(d, (u32)n, crc);
      __atomic_store_n(&d->BackingLocation, location, __ATOMIC_RELEASE);
    }
    return 0;
  }
}

}  // namespace

namespace {

// The entry for key (its Key 0 when it is not there); the table has room.
hrx2_tz::SavedBlocks::Entry* SavedSlot(const hrx2_tz::SavedBlocks* saved, u64 key) {
  u64 at = (key + 1) * 0x9E3779B97F4A7C15ull;
  for (u32 i = (u32)(at >> 32) & (saved->Most - 1);; i = (i + 1) & (saved->Most - 1))
    if (saved->At[i].Key == key + 1 || saved->At[i].Key == 0) return &saved->At[i];
}

}  // namespace

const KuTi* hrx2_tz::SavedAs(const SavedBlocks* saved, u32 lane, u32 index, u32 sub) {
  if (!saved->Most) return nullptr;
  const SavedBlocks::Entry* e = SavedSlot(saved, SavedKey(lane, index, sub));
  return e->Key ? &e->As : nullptr;
}

bool hrx2_tz::SavedNote(SavedBlocks* saved, u64 key, const KuTi& as) {
  if (2 * (saved->Count + 1) > saved->Most) {
    const u32 most = saved->Most ? 2 * saved->Most : 64;
    auto* grown = (SavedBlocks::Entry*)calloc(most, sizeof(SavedBlocks::Entry));
    if (!grown) return false;
    SavedBlocks was = *saved;
    saved->At = grown, saved->Most = most;
    for (u32 i = 0; i < was.Most; ++i)
      if (was.At[i].Key) *SavedSlot(saved, was.At[i].Key - 1) = was.At[i];
    free(was.At);
  }
  SavedBlocks::Entry* e = SavedSlot(saved, key);
  saved->Count += e->Key == 0;
  e->Key = key + 1;
  e->As = as;
  return true;
}

void hrx2_tz::SavedEnd(SavedBlocks* saved) {
  free(saved->At);
  *saved = SavedBlocks{};
}

ORV_API u32 KuTi__TxChoKx__Yz_q(HriKx_v* ctx, KuTi* d) {
  Walked w{nullptr, 0, d, nullptr, nullptr};
  return SaveBlock(ctx, &w);
}

u32 hrx2_tz::SaveWalkedBlock(HriKx_v* ctx, WalkHolds* holds, u32 sub, SavedBlocks* saved, const KuTi__Pair* pair) {
  Walked w{holds, sub, TxKo_KuTi(holds->Record.One, sub), saved, pair};
  return SaveBlock(ctx, &w);
}
