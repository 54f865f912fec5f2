// Stand-ins for the runtime's gates until they are reachable from here: the
// pool and owner gates are not taken, and statistics stay off.
#include "PoolGates.h"

void Hrx6_Ku__PoolGateOpen(HriKx_v*, Hrx6_Ku__BreKo* pool) { pool->Unused[0] = 0; }
void Hrx6_Ku__PoolGateClose(HriKx_v*, Hrx6_Ku__BreKo* pool) { pool->Unused[0] = 0; }

void* Hrx6_Ku__OwnerOpen(HriKx_v*, u32 kind_word, u32 id) {
  const u32 lane = KiTo_KyJy(kind_word);
  if (lane == 0) return nullptr;
  if (KiTo_VeJy(kind_word) == 0) return Hrx2_Tz__Jx_p(TxVx_Package(id), lane);
  return Hrx2_Tz__JxKz_p(TxVx_Package(id), lane, TxVx_Index(id));
}
void Hrx6_Ku__OwnerClose(HriKx_v*) {}

u32 Hrx6_Ku__StatsSwitch(HriKx_v*) { return 0; }
