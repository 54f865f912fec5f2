// The runtime's cells of SyKi_l that the record store reads: the global
// tick and the two registries. One place, so the store reads them alike.
#pragma once

#include "RecordStore.h"

u32 Hrx2_Tz__Tick(void);
JxKo__Ti_t* Hrx2_Tz__PoolRegistry(void);
JxKo__Ti_t* Hrx2_Tz__PackageRegistry(void);

// What the store asks of the brain (working stack, status, mind).
// Type of working-stack slot `slot` for a kind-2 reference (0 past the top).
u32 Hrx2_Tz__JzSpy_Jy(HriKx_v* ctx, u32 slot);
void Hrx2_Tz__SetStatus(HriKx_v* ctx, i32 status);
// Gives a block's memory back at once: only memory no other brain has seen
// (a load's own chunk it did not keep, a move's new chunk it did not
// publish). Memory others may read goes through KuTi__HrxChx, retired.
void KuTi__HrxChxOwn(HriKx_v* ctx, KuTi* block);
// A block's memory, loaded when it has none, for a lookup that began with its
// package as `began` says (TxKu_Begin): the memory the block holds after the
// load (this load's or, when another brain's came first, that one), which
// the caller reads rather than the descriptor again (a clear or the pool's
// expiry may take it from the descriptor meanwhile; it stays the caller's
// to read until its thread's quiet point). Null with the load's result
// (17 when the pool is short of memory: no fault of the store's either);
// Quiet when the failure is not the store's: a close came midway (or
// before the lookup reached the block). Again when a save switched files
// since the lookup began and the block's bytes were not where it found the
// block said: the descriptor it found may be one a growth of its records
// left behind, and the lookup is to be taken once more from its start.
// Refused when the system refused the read (the file may be good: a disk's
// error, a file the request reads no more): no damage of the store's.
struct KuTi__Loaded {
  u8* Data;
  u32 Result;
  bool Quiet;
  bool Again;
  bool Refused = false;
};
KuTi__Loaded KuTi__Bring(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair, const TxKu__Began& began);
// The same for a lookup that begins here, on a descriptor that stays where
// it is (the caller's own, or one whose record it holds): taken once more
// by itself when the load answers Again.
KuTi__Loaded KuTi__BringHere(HriKx_v* ctx, KuTi* block, const KuTi__Pair* pair);
// After block memory moved: repairs the brain's working-stack pointers into it.
void Hrx2_Tz__StackRepair(HriKx_v* ctx, u8* old_base, u64 length);
// The group descriptor of the collection the brain's current mind names
// (lane-0 blocks), or null.
KuTi* Hrx2_Tz__MindGroups(HriKx_v* ctx);
