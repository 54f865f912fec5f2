#include "Hre4_Dx.h"
#include "Hrz5_Ki.h"

// The term stores are not built yet: their cells must neither end the start
// on an empty cell nor pretend that the stores started.
u64 Hre4_Dx__TermStores__Ya_StandIn(HriKx_v* ctx) {
  ORV_STUB_ONLY(ctx);
  return 0;
}

u64 Hre4_Dx__TermStores__Yi_StandIn(HriKx_v* ctx) {
  ORV_STUB_ONLY(ctx);
  return 0;
}

u64 Hre4_Dx__TermStores__YoMo_StandIn(HriKx_v* ctx) {
  ORV_STUB_ONLY(ctx);
  return 0;
}

u64 Hre4_Dx__TermStores__YoMu_StandIn(HriKx_v* ctx) {
  ORV_STUB_ONLY(ctx);
  return 0;
}
