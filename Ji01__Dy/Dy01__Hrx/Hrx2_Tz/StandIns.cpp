// Stand-ins for services later work builds: the file container's read and
// the identifier-pair dump.
#include <string.h>
#include <unistd.h>

#include "Hrz5_Ki.h"
#include "StoreCells.h"

// Reads through the descriptor kept in the handle's first word (plus one;
// 0 = no file record) until the file container lands.
ORV_API u32 Hra6_Ku__SuKro__MyGra_Yz_wq(HriKx_v*, void* handle, u64 offset, void* buffer, u32 length) {
  u8* h = (u8*)handle;
  u32 record, kind;
  memcpy(&record, h, 4);
  memcpy(&kind, h + 36, 4);
  if ((kind & 0x3FF) == 15) return 0;
  if (record == 0) return 22;
  ssize_t got = pread((int)record - 1, buffer, length, (off_t)offset);
  return got == (ssize_t)length ? 0u : 26u;
}

ORV_API void Sma__TxVy(HriKx_v* ctx, u32 code, const KuTi__Pair* pair, const char* label) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, code, "%s TxVx_x%X KiTo_x%X", label ? label : "", pair->Id, pair->Kind);
}
