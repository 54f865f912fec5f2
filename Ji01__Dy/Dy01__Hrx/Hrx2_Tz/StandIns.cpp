// Stand-ins for services later work builds: the identifier-pair and chunk
// dumps and the package of a brain's working state.
#include <string.h>

#include <atomic>

#include "Hrz5_Ki.h"
#include "StoreCells.h"

ORV_API void Sma__TxVy(HriKx_v* ctx, u32 code, const KuTi__Pair* pair, const char* label) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, code, "%s TxVx_x%X KiTo_x%X", label ? label : "", pair->Id, pair->Kind);
}

// stand-in until the diagnostic dumps land
ORV_API void Sma__Hrx6_Ku__Vu(HriKx_v* ctx, u32 code, const KuTi__BlockHeader* chunk, const char* label) {
  if (!SyKi_l.MoDz) return;
  static std::atomic<bool> once{false};
  if (!once.exchange(true)) ORV_STUB_ONLY(ctx);
  if (chunk)
    ORV_LOG(ctx, code, "%s Pool_%u Class_%u TxVx_x%X KiTo_x%X", label ? label : "", chunk->PoolId, chunk->SizeClass,
            chunk->Owner, chunk->OwnerKind);
}

