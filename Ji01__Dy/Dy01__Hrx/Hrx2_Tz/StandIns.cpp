// Stand-ins for services later work builds: the identifier-pair dump.
#include <string.h>

#include "Hrz5_Ki.h"
#include "StoreCells.h"

ORV_API void Sma__TxVy(HriKx_v* ctx, u32 code, const KuTi__Pair* pair, const char* label) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, code, "%s TxVx_x%X KiTo_x%X", label ? label : "", pair->Id, pair->Kind);
}
