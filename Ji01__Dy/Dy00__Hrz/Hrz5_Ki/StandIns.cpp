// Stand-ins for operation cells of subsystems not built yet: each logs its
// own address and returns, so the start and the queues run end to end. The
// address comes from the dispatch word the invocation writes first.
#include <atomic>

#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

u64 Hrz5_Ki__CellStandIn(HriKx_v* ctx) {
  const u64 verb = ctx && ctx->TopicFrame ? ctx->TopicFrame->Dispatch : 0;
  if (SyKi_l.MoDz) ORV_LOG(ctx, ORV_STUB_ONLY_CODE, "Fn STUB_ONLY = JiWx_x%X_x%X", (u32)(verb >> 32), (u32)verb);
  return 0;
}

namespace {

// One bit per cell: the periodic entries call their open cells 30 times a
// second, and a line each time would bury the log.
constexpr u32 kQuietRows = 128, kQuietColumns = 64;
std::atomic<u64> g_logged[kQuietRows];

}  // namespace

u64 Hrz5_Ki__CellStandInOnce(HriKx_v* ctx) {
  const u64 verb = ctx && ctx->TopicFrame ? ctx->TopicFrame->Dispatch : 0;
  const u32 row = (u32)(verb >> 32), column = (u32)verb;
  if (row < kQuietRows && column < kQuietColumns) {
    const u64 bit = 1ull << column;
    if (g_logged[row].fetch_or(bit, std::memory_order_relaxed) & bit) return 0;
  }
  return Hrz5_Ki__CellStandIn(ctx);
}
