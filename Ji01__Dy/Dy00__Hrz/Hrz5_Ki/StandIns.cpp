// Stand-ins for operation cells of subsystems not built yet: each logs its
// own address and returns, so the start and the queues run end to end. The
// address comes from the dispatch word the invocation writes first.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

u64 Hrz5_Ki__CellStandIn(HriKx_v* ctx) {
  const u64 verb = ctx && ctx->TopicFrame ? ctx->TopicFrame->Dispatch : 0;
  if (SyKi_l.MoDz) ORV_LOG(ctx, ORV_STUB_ONLY_CODE, "Fn STUB_ONLY = JiWx_x%X_x%X", (u32)(verb >> 32), (u32)verb);
  return 0;
}
