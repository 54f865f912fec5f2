// The holds a save-all's walk takes on the records it passes (RecordsHold.cpp).
// A growth moves a block to new memory and publishes it into its descriptor;
// a growth of a block of records (the collection records, a lane's records)
// moves every descriptor that lies in them. The walk reads each descriptor,
// writes its block and stores the block's new place into it: all of that
// under a shared hold of the record the descriptor lies in, which keeps out
// a growth of the record's own blocks (an add holds its record exclusively)
// and a move of the record (a growth of its block takes every gate of it).
// Beside it the walk holds the owner of the block of records it walks
// (collection record c for lane c, record 1 for the collection records), so
// that a growth of that block, which an add makes under the owner's gate,
// waits until the walk lets go of a record instead of taking the gates
// behind the walk one by one as it passes them.
//
// The walk never waits for a gate while it holds one of its own: a brain
// that holds a record may be waiting for the owner (HeldAcrossGrowth shows
// one asking for record 1). So a record is tried first; when it is busy the
// owner goes, the walk waits for the record alone and takes the owner again
// after it. A writer waiting for the owner (a growth) gets it whenever the
// walk lets go of a record. What this brain holds already is passed over,
// not taken again: waiting for it would be waiting for itself.
#pragma once

#include "RecordStore.h"

namespace hrx2_tz {

// Record `index` of lane `lane` (1 for the collection records) of `package`
// where it is now, or null.
JxKo__Ti_t* WalkedRecord(u32 package, u32 lane, u32 index);

// Record (lane, identifier) held shared in *hold, as the records hold takes
// record 1 (RecordStore.h): nothing is taken when this brain holds it
// already. With `busy_fails` it answers null at once, nothing held, when
// another brain holds it exclusively or a writer waits for it; without, it
// waits. Null also when there is no such record, or at shut-down.
JxKo__Ti_t* HoldRecord(HriKx_v* ctx, u32 lane, u32 identifier, bool busy_fails, Hrx2_Tz__RecordsHold* hold);

struct WalkHolds {
  HriKx_v* Ctx;
  u32 Package;
  u32 OwnerIndex;              // the collection record whose items are walked
  Hrx2_Tz__RecordsHold Owner;  // One null while let go
  Hrx2_Tz__RecordsHold Record; // the record walked, One null between records
  u32 Lane, Index;             // of that record
  bool Failed;                 // a record that exists could not be held (shut-down)
};

// Between records: holds collection record `collection` as the owner,
// letting go of another one first. False at shut-down.
bool WalkOwner(WalkHolds* w, u32 collection);
// Holds the record the walk comes to and answers it where it is now; null
// when it is gone (Failed set when it is there but could not be held).
JxKo__Ti_t* WalkRecord(WalkHolds* w, u32 lane, u32 index);
// Lets go of the record walked (between its blocks' pieces too, for each
// write), and of the owner when a writer waits for it: a growth waits for
// the copy of a piece at most, or of a whole block of records. Then of
// everything.
void WalkLeave(WalkHolds* w);
void WalkEnd(WalkHolds* w);

// The descriptors of the blocks a save-all wrote, each as it was when its
// bytes were copied, with the place, size and CRC of that copy, by (lane,
// record, sub-block). The files take a record's descriptors from here: the
// record itself is copied later (its block of records comes after its own
// blocks), and an add, a removal or a resize meanwhile would pair a new
// count in it with the bytes written before.
// An open-addressed table grown by the save's own allocation, which answers
// a shortage instead of throwing: a save short of memory fails as a save.
struct SavedBlocks {
  struct Entry {
    u64 Key;  // SavedKey + 1; 0 free
    KuTi As;
  };
  Entry* At = nullptr;
  u32 Count = 0, Most = 0;  // Most a power of two, or 0
};
inline u64 SavedKey(u32 lane, u32 index, u32 sub) { return (u64)lane << 32 | (u64)index << 2 | sub; }
// The descriptor saved for (lane, index, sub), or null.
const KuTi* SavedAs(const SavedBlocks* saved, u32 lane, u32 index, u32 sub);
// Notes (or notes anew) the descriptor for key: false, nothing changed, when
// there was no memory for it.
bool SavedNote(SavedBlocks* saved, u64 key, const KuTi& as);
void SavedEnd(SavedBlocks* saved);

// KuTi__TxChoKx__Yz_q for sub-block `sub` of the record the walk holds,
// which it lets go of for each write (BlockSave.cpp) and holds again after
// it, where the record is then (or not, when the record is gone); the
// descriptor as written goes into *saved. A block that has lost its memory
// meanwhile is loaded again (its identifier pair `pair`) and written.
u32 SaveWalkedBlock(HriKx_v* ctx, WalkHolds* holds, u32 sub, SavedBlocks* saved, const KuTi__Pair* pair);

// The block iterator (Hrx2_Tz__KuTi__TaFu) with the holds above, or without
// them for a null `holds`. The walk holding the records ends with the owner
// of its last step held (record 1) for the step after it, unless a writer
// waited for it.
KuTi* NextBlock(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it, WalkHolds* holds);
// The same over the records `collections` describes instead of those the
// package's header names: a close walks the records it made unreachable.
KuTi* NextBlockIn(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it, WalkHolds* holds, const KuTi* collections);

}  // namespace hrx2_tz
