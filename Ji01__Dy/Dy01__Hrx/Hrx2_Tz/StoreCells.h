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
// After block memory moved: repairs the brain's working-stack pointers into it.
void Hrx2_Tz__StackRepair(HriKx_v* ctx, u8* old_base, u64 length);
// The group descriptor of the collection the brain's current mind names
// (lane-0 blocks), or null.
KuTi* Hrx2_Tz__MindGroups(HriKx_v* ctx);
