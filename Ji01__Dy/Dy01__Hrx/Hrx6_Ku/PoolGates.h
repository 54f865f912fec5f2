// The gates the pools and blocks hold, in one place: the pool's gate in the
// brain's slot A.2 and the owner record during an expiry's owner search.
#pragma once

#include "Hrx6_Ku.h"
#include "StoreCells.h"

inline u32 Hrx6_Ku__Tick(void) { return Hrx2_Tz__Tick(); }
inline const JxKo__Ti_t* Hrx6_Ku__PoolRegistry(void) { return Hrx2_Tz__PoolRegistry(); }

// Reads the brain's statistics switch first (a shared read of its own, never
// inside the pool gate), then opens the pool's gate exclusively in slot A.2
// and leaves the switch in the pool's spare word while the gate is held.
void Hrx6_Ku__PoolGateOpen(HriKx_v* ctx, Hrx6_Ku__BreKo* pool);
void Hrx6_Ku__PoolGateClose(HriKx_v* ctx, Hrx6_Ku__BreKo* pool);
// Opens record `id` of the lane named by the owner kind exclusively in slot
// A.2 (sub-block 0: the lane's own collection record); null when there is none.
void* Hrx6_Ku__OwnerOpen(HriKx_v* ctx, u32 kind_word, u32 id);
void Hrx6_Ku__OwnerClose(HriKx_v* ctx);
// The brain's statistics switch (SyKi_l.Flags bit 15 and bit 7 of the brain's
// memory diagnostics word); no gate and no brain field while the flag is off.
u32 Hrx6_Ku__StatsSwitch(HriKx_v* ctx);
