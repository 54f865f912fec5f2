// Save-all: every block of a package into new files beside the old ones.
// The old files stay untouched until both new ones are complete and synced;
// the commits put them in place, the store file first and the companion
// after, as one: the store file's commit is held until the companion's is
// whole (Hra6_Ku__SuKro__JournalHold), so that the next open finds the store
// file and companion of one save after a kill or a power cut between them
// too (it puts the store file back, StoreOpen.cpp). Replaced by rename, the
// store file is put back in the run when the companion's commit fails;
// written in place it stays committed and its hold (the old bytes) stays on
// the disk until a later save makes the pair whole. Any failure puts back
// the header revision, the handle flags and each descriptor's location,
// size and CRC, and removes the temporary files; where the store file stays
// committed, the companion's blocks are put back alone and the key record
// told the new revision.
//
// Other brains go on working meanwhile, and a growth of a block of records
// moves the descriptors in them. They load blocks too (a clear or a reset
// gives a block's memory back, the files keep its bytes), and so does the
// second walk, what it finds without memory before it writes it. The old
// files stay as they were until the commit (a file written in place too: in
// memory until then, Hra6_Ku.h), and the requests read them from the
// creates until the files are open again, a failed create or commit
// included: from the second walk on a descriptor may name its place in the
// new file, stored once its bytes are in it (BlockSave.cpp), which the
// requests read beside the old one (a block's load checks its bytes in
// either, Hra6_Ku__SuKro__MyGraChecked); a commit that
// fails, or a drop, leaves the new bytes readable beside the old file until
// the requests read on their files alone (Hra6_Ku__FileReadOn), so that a
// load that took a new place before the put-back still finds it. The package's
// Files word is odd while a save runs, and moves on before each step that
// may take a file's bytes from the loads: the commit (a file written in
// place), the drop of a file it does not commit, the open of its files
// again (BlockMemory.cpp). The walks hold the records they pass
// (WalkHolds.h), and the first walk notes each descriptor by its record and
// sub-block, never by its address: the put-back finds it where it is then.
#include <stdlib.h>
#include <string.h>

#include <new>

#include "GateLock.h"
#include "Hri1_Sz.h"
#include "Hrx3_Gu.h"
#include "Hrz5_Ki.h"
#include "StoreCells.h"
#include "StoreCheck.h"
#include "FileAccess.h"
#include "StoreFiles.h"
#include "WalkHolds.h"

namespace {

constexpr u32 kErrorLog = Orvanta__LogCode(1, 2, 7);

// A descriptor's place in the old files: sub-block Sub of record Index of
// lane Lane, or the header's copy of record 1's (Lane 0).
struct Kept {
  u32 Lane, Index, Sub;
  u64 Location;
  u32 Size;
  u32 Crc;
};

Kept Keep(u32 lane, u32 index, u32 sub, const KuTi* d) {
  return {lane, index, sub, d->BackingLocation, d->StoredSize, d->StoredCrc};
}

bool Belongs(const KuTi* d, bool main, bool companion) {
  const u32 cls = KuTi_StorageClass(d->Flags);
  return cls == KUTI_CLASS_SECOND_HANDLE ? companion : cls <= 3 && main;
}

struct Saving {
  HriKx_v* Ctx;
  u32 N;
  TxKu__Header* H;
  TxKu__CheKz_t* K;
  bool Main, Companion;
  u64 OldRevision;
  u16 OldFlags;
  Kept* Saved;                // grown by the save's own allocation: a shortage
  u32 SavedCount, SavedRoom;  // is the save's failure (17), never a throw
  bool Short;                 // a place could not be kept: the save fails (17)
  hrx2_tz::WalkHolds Holds;
  hrx2_tz::SavedBlocks Written;  // the second walk's descriptors as written
  u8* Files[2];    // the handles being written: main, companion
  bool Begun[2];   // created and not yet committed
  bool Committed;  // the new store file has replaced the old one
  bool Held;       // the store file's commit is held for the companion's
};

// The old place of a descriptor, kept for the put-back: false, nothing
// kept, when there was no memory for it.
bool KeepPlace(Saving* s, const Kept& k) {
  if (s->SavedCount == s->SavedRoom) {
    const u32 room = s->SavedRoom ? 2 * s->SavedRoom : 256;
    auto* grown = (Kept*)realloc(s->Saved, room * sizeof(Kept));
    if (!grown) return false;
    s->Saved = grown, s->SavedRoom = room;
  }
  s->Saved[s->SavedCount++] = k;
  return true;
}

// The header's Files word moved on by `by` (BlockMemory.cpp): seen before
// whatever the save does next.
void FilesMove(Saving* s, u32 by) { TxKu_FilesMove(s->H, by); }

// A file step in the shut-down's phase gives up its wait for the file
// records' box when another brain waits to take it exclusively (one making
// a new request's record), and answers 22 having done nothing; that brain
// gives up its own wait in the phase too. The steps a save has to end
// with are tried again then, so that neither a refused save nor a close
// after it finds the request as the save left it half-way: the commit
// (the store file may have replaced the old one already, the companion
// not), the drop of a file it does not commit (its part file and write
// stream would stay in the request, for the next close or open to commit
// or drop), and the reopen. Only for a request that has its record: the
// record and the box stay as long as the process.
template <class Step>
u32 Finish(Saving* s, u8* handle, Step step) {
  Hra6_Ku__FileRequest* request = Handle_Request(handle);
  u32 r;
  for (u32 attempt = 0;
       (r = step(s->Ctx, request)) == HRA6_FILE_NO_RECORD && request->Box != 0 && hrz0_yx::ShuttingDown();)
    Hrz_Yield__BackOffStep(s->Ctx ? s->Ctx->BrainNumber : 0, ++attempt);
  return r;
}

// The committed (or the old) files alone for the loads that follow: the
// requests read on the files they read, so that no open that fails (no
// descriptor left) leaves the loads without them.
void Reopen(Saving* s) {
  if (s->Main) Finish(s, s->K->Handle, Hra6_Ku__FileReadOn);
  if (s->Companion) Finish(s, s->K->Handle2, Hra6_Ku__FileReadOn);
}

// Into each descriptor where its record is now, under the record's hold
// (the header's copy under record 1's). At shut-down, when no hold is had,
// no growth moves records either.
void PutBack(Saving* s) {
  for (u32 i = 0; i < s->SavedCount; ++i) {
    const Kept& k = s->Saved[i];
    const u32 lane = k.Lane ? k.Lane : 1, index = k.Lane ? k.Index : 1;
    Hrx2_Tz__RecordsHold hold;
    JxKo__Ti_t* r = hrx2_tz::HoldRecord(s->Ctx, lane, TxVx_Make(s->N, index), false, &hold);
    if (!r) r = hrx2_tz::WalkedRecord(s->N, lane, index);
    KuTi* d = !k.Lane ? &s->H->Collections : r ? TxKo_KuTi(r, k.Sub) : nullptr;
    // A committed store file holds its blocks where this save put them; the
    // old companion still holds its own where they were.
    if (d && !(s->Committed && KuTi_StorageClass(d->Flags) != KUTI_CLASS_SECOND_HANDLE))
      TxKu_PlaceStore(s->H, d, k.Location, k.Size, k.Crc);
    Hrx2_Tz__RecordsHold__Yi(&hold);
  }
  if (!s->Committed) {
    s->H->Revision = s->OldRevision;
    Handle_SetFlags(s->K->Handle, s->OldFlags);
  }
  for (u32 i = 0; i < 2; ++i)
    if (s->Begun[i]) Finish(s, s->Files[i], Hra6_Ku__FileDrop);
}

// The file services write an unnamed temporary and put it in the name's
// place when the close has flushed and synced it.
u32 Begin(Saving* s, u32 i, u8* handle, const void* first, u32 length) {
  s->Files[i] = handle;
  u32 r = Hra6_Ku__SuKro__Chz_Yz_wq(s->Ctx, Handle_Request(handle));
  if (r) return r;
  s->Begun[i] = true;
  u64 at = 0;
  return Hra6_Ku__SuKro__ChyTre_Yz_wq(s->Ctx, Handle_Request(handle), &at, first, length, 1);
}

// The store file's held commit let go of: whole, or, replaced by rename,
// put back (the loads told first: the file's bytes go from under them),
// after which the save has committed nothing. A commit in place, or a
// put-back that fails, leaves the new store file committed and its hold on
// the disk for the next open. A hold that will not go once the pair is
// whole leaves the pair whole all the same (the save stands): it is said
// at ERROR level with the call that failed, and the next save removes it
// before it takes a hold of its own.
void Release(Saving* s, bool whole) {
  if (!whole) FilesMove(s, 2);
  bool undone = false;
  const char* call = nullptr;
  const u32 r = Finish(s, s->Files[0], [whole, &undone, &call](HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
    return Hra6_Ku__SuKro__JournalRelease(ctx, request, whole, &undone, &call);
  });
  const int e = errno;
  if (undone) s->Committed = false;
  if (r && call && call[0] && SyKi_l.MoDz) {
    char display[512];
    Hrx2_Tz__StoreText(s->Ctx, s->K->DisplayName, display, sizeof display);
    ORV_LOG(s->Ctx, kErrorLog, "Dromelith#%d %s: the replaced store file's kept copy could not be %s: %s failed: %s",
            (int)s->N, display, whole ? "removed" : "put back", call, strerror(e));
  }
}

// Steps 5 and 7 share the walk: load what only the old file holds, or save.
// The walk reports a descriptor it cannot trust through the status, and one
// of another package by ending early: either way the new files would miss
// blocks, so the save ends with that status and the old files stay.
u32 Walk(Saving* s, bool save) {
  Hrx2_Tz__KuTi__TaFu_t it{};
  it.Id = TxVx_Make(s->N, 0);
  const KuTi__Pair records{TxVx_Make(s->N, 1), Tx_TiJy__JxKz_k};
  bool records_walked = false;
  for (;;) {
    Hrx2_Tz__SetStatus(s->Ctx, 0);
    KuTi* d = hrx2_tz::NextBlock(s->Ctx, &it, &s->Holds);
    if (s->Ctx && s->Ctx->Status) return (u32)s->Ctx->Status;
    if (!d) break;
    if (it.Id == records.Id && it.Kind == records.Kind) records_walked = true;
    if (!Belongs(d, s->Main, s->Companion)) continue;
    // Another brain holding the record shared may load the block as the
    // walk passes: its memory is read as the lookups without a gate read it.
    if (!save) {
      if (!KeepPlace(s, Keep(s->Holds.Lane, s->Holds.Index, it.Sub - 1, d))) return ORV_ALLOC_FAILED;
      if (!KuTi_Data(d) && d->BackingLocation && d->Most) {
        const KuTi__Pair pair{it.Id, it.Kind};
        const u32 r = KuTi__KxChoTx__Yz_q(s->Ctx, d, &pair);
        if (r) return r;
      }
      continue;
    }
    // A block without memory and never saved holds nothing to write; one of
    // no elements (resized to none) still forgets its size in the old files.
    // One with a place in them is loaded as it is written.
    if (!KuTi_Data(d) && d->Most && !d->BackingLocation) continue;
    const KuTi__Pair pair{it.Id, it.Kind};
    const u32 r = hrx2_tz::SaveWalkedBlock(s->Ctx, &s->Holds, it.Sub - 1, &s->Written, &pair);
    if (r) return r;
  }
  // Collection 1's items come last and hold every other descriptor: a walk
  // that never reached them ended early, whatever the status says.
  return records_walked ? 0 : (u32)ORV_WRONG_KIND;
}

// A record without a name (removed, or damaged to read so) is not walked,
// so no block of it is written; its descriptors still name places in the
// files this save replaces, where other bytes will lie. They forget them:
// a later load finds the block empty instead of failing its check. Each
// record is looked at under its hold. True for a named record of
// collections 2-7 whose items are records.
bool ForgetUnwalked(Saving* s, u32 lane, u32 index) {
  Hrx2_Tz__RecordsHold hold;
  u8* record = (u8*)hrx2_tz::HoldRecord(s->Ctx, lane, TxVx_Make(s->N, index), false, &hold);
  const bool named = record && TxKo_Named(record) != 0;
  for (u32 sub = 1; record && !named && sub <= 3; ++sub) {
    KuTi* d = TxKo_KuTi(record, sub);
    if (!d->BackingLocation || !Belongs(d, s->Main, s->Companion)) continue;
    if (!KeepPlace(s, Keep(lane, index, sub, d))) {
      s->Short = true;  // its place stays: the save fails before a file changes
      continue;
    }
    TxKu_PlaceStore(s->H, d, 0, 0, 0);
  }
  const bool lanes = named && lane == 1 && index <= 7 && TxKo_KuTi(record, 3)->Data &&
                     TxKo_KuTi(record, 3)->ElementSize >= sizeof(JxKo__Ti_t);
  Hrx2_Tz__RecordsHold__Yi(&hold);
  return lanes;
}

// The collection records and the records of lanes 2-7, the items of
// collection records 2-7, as the walk visits them.
void ForgetUnwalked(Saving* s) {
  for (u32 k = 2; hrx2_tz::WalkedRecord(s->N, 1, k); ++k) {
    if (!ForgetUnwalked(s, 1, k)) continue;
    for (u32 g = 0; hrx2_tz::WalkedRecord(s->N, k, g); ++g) ForgetUnwalked(s, k, g);
  }
}

u32 Run(Saving* s) {
  TxKu__Header* h = s->H;
  u8* main = s->K->Handle;
  u32 r = Walk(s, false);
  hrx2_tz::WalkEnd(&s->Holds);
  if (r) return r;
  ForgetUnwalked(s);
  {
    Hrx2_Tz__RecordsHold one;
    Hrx2_Tz__RecordsHold__Ya(s->Ctx, s->N, &one);
    if (!KeepPlace(s, Keep(0, 0, 0, &h->Collections))) s->Short = true;
    Hrx2_Tz__RecordsHold__Yi(&one);
  }
  if (s->Short) return ORV_ALLOC_FAILED;
  // Step 6: the new files, the header's place reserved. The companion takes
  // the header's first bytes as the store file will have them.
  h->KeyCrc = Hrx3_Gu__VaTu__HroDe_wu(h->Key, sizeof h->Key);
  static const u8 kZero[sizeof(TxKu__Header)] = {};
  if (s->Main && (r = Begin(s, 0, main, kZero, sizeof kZero))) return r;
  if (s->Companion && (r = Begin(s, 1, s->K->Handle2, h, TXKU_COMPANION_BYTES))) return r;
  // Step 7, and step 8 under record 1's hold, which the walk ends with
  // (unless a growth of the records waited for it: the header then names
  // them where the growth put them). The file's header names the records as
  // they were written.
  r = Walk(s, true);
  if (!r && s->Main) {
    const KuTi* records = hrx2_tz::SavedAs(&s->Written, 1, 1, 3);
    r = records ? Hrx2_Tz__TxKu__SaveHeader(s->Ctx, s->N, h, records, main) : (u32)ORV_WRONG_KIND;
  }
  hrx2_tz::WalkEnd(&s->Holds);
  if (r) return r;
  // The commit: the store file first, the companion after, each said whole
  // first (a close that came between two writes would have dropped it). A
  // file stays begun until its close answered: a failed close has dropped
  // it or left it, and the put-back drops what is left. A file written in
  // place loses its old bytes at its commit. With a companion the two are
  // committed as one: the store file's commit is held (by rename a link to
  // the file it replaces, on the disk first; in place its journal) until the
  // companion's is whole; a kill or a power cut between them leaves the
  // hold for the next open to put back.
  FilesMove(s, 2);
  const bool pair = s->Begun[0] && s->Begun[1];
  if (pair && (r = Finish(s, s->Files[0], Hra6_Ku__SuKro__JournalHold))) return r;
  s->Held = pair;
  // A failed commit's hold is let go of by the save once the failure is
  // noted: the put-back's own answer would take the request's last result.
  for (u32 i : {0u, 1u}) {
    if (!s->Begun[i]) continue;
    r = Finish(s, s->Files[i], Hra6_Ku__SuKro__Whole);
    if (!r) r = Finish(s, s->Files[i], Hra6_Ku__SuKro__TraYi_Yz_wq);
    if (r) return r;
    s->Begun[i] = false;
    if (i == 0) s->Committed = true;
  }
  if (pair) Release(s, true);
  s->Held = false;
  return 0;
}

// Why a save-all of a package with a key record writes nothing at all (it
// answers 0 all the same), or null when it goes on.
const char* NothingToSave(const TxKu__Header* h) {
  if (__atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) != 0) return "the program is stopping";
  // A growth of the collection records may be publishing them meanwhile.
  if (!KuTi_Data(&h->Collections)) return "it is not loaded";
  if (KuTi_Used(&h->Collections) == 0) return "it holds no collections";
  return nullptr;
}

}  // namespace

ORV_API const char* Hrx2_Tz__TxKu__NotWritten(u32 package) {
  TxKu__Header* h = Hrx2_Tz__TxKu_p(package);
  TxKu__CheKz_t* key = h ? Hrx2_Tz__TxKu__CheKz_p(package) : nullptr;
  if (!key) return "it has no key record";
  if (const char* why = NothingToSave(h)) return why;
  if (SyKi_Kiosk()) return "KIOSK makes no persistent changes";
  if (!Handle_InUse(key->Handle)) return "its file is not to be written";
  return nullptr;
}

ORV_API u32 Hrx2_Tz__TxKu__SaveAll(HriKx_v* ctx, u32 package) {
  TxKu__Header* h = Hrx2_Tz__TxKu_p(package);
  TxKu__CheKz_t* key = h ? Hrx2_Tz__TxKu__CheKz_p(package) : nullptr;
  if (!key) return ORV_NOT_FOUND;
  if (NothingToSave(h)) return 0;
  // The kiosk role works on the stores in memory only: what it did is gone
  // with the process, and the files stay as the last other user left them.
  if (SyKi_Kiosk() && (Handle_InUse(key->Handle) || Handle_InUse(key->Handle2))) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 81, "Dromelith#%d is not saved: KIOSK makes no persistent changes", (int)package);
    return 0;
  }
  // One save or close of a package at a time (SaveMark.cpp). From the first
  // walk until the files are open again no block of the package may lose
  // its memory either: the second walk writes only what is in memory, and a
  // load meanwhile would read the file being written. What the save finds
  // is looked at once it holds the mark: a close may have come first.
  if (!Hrx2_Tz__TxKu__SaveMark(ctx, h, package)) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 84, "Dromelith#%d not saved: this brain holds one of its records while another brain saves, "
              "opens or closes it", (int)package);
    Hrx2_Tz__TxKu__SaveFailed(ctx, package, ORV_WRONG_KIND);
    Hrx2_Tz__SetStatus(ctx, ORV_WRONG_KIND);
    return ORV_WRONG_KIND;
  }
  Saving* s = new (std::nothrow) Saving{};
  if (!s) {
    Hrx2_Tz__TxKu__SaveUnmark(h);
    Hrx2_Tz__TxKu__SaveFailed(ctx, package, ORV_ALLOC_FAILED);
    Hrx2_Tz__SetStatus(ctx, ORV_ALLOC_FAILED);
    return ORV_ALLOC_FAILED;
  }
  s->Ctx = ctx, s->N = package, s->H = h, s->K = key;
  s->Holds.Ctx = ctx, s->Holds.Package = package;
  s->Main = Handle_InUse(key->Handle);
  s->Companion = Handle_InUse(key->Handle2);
  s->OldRevision = h->Revision;
  s->OldFlags = Handle_Flags(key->Handle);
  u32 r = 0;
  if ((s->Main || s->Companion) && !NothingToSave(h)) {
    if (SyKi_l.MoDz) {
      char display[512];
      Hrx2_Tz__StoreText(ctx, key->DisplayName, display, sizeof display);
      ORV_LOG(ctx, 81, "Dromelith#%d Pre-Save: First Load_All Boxes @ %s", (int)package, display);
    }
    // A save that leaves the store file alone keeps its revision, so the
    // companion's copy of the header's first bytes still matches it.
    if (s->Main && (s->OldFlags & HANDLE_FIRST_SAVE)) {
      Handle_SetFlags(key->Handle, s->OldFlags | HANDLE_FIRST_SAVE | HANDLE_NO_WRITE);
      h->Revision = 0;
    } else if (s->Main) {
      h->Revision = s->OldRevision + 1;
    }
    FilesMove(s, 1);
    r = Run(s);
    hrx2_tz::WalkEnd(&s->Holds);
    if (r) Hrx2_Tz__TxKu__SaveFailed(ctx, package, r);
    if (r && s->Held) Release(s, false);
    if (r) {
      FilesMove(s, 2);
      PutBack(s);
    }
    if (!r || s->Committed) key->Revision = h->Revision;
    FilesMove(s, 2);
    Reopen(s);
    FilesMove(s, 1);
  }
  Hrx2_Tz__TxKu__SaveUnmark(h);
  hrx2_tz::SavedEnd(&s->Written);
  free(s->Saved);
  delete s;
  Hrx2_Tz__SetStatus(ctx, (i32)r);
  return r;
}
