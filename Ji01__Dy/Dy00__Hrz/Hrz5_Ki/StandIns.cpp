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

namespace {

// Cell addresses already named. The periodic entries meet the same cells and
// stored rows thirty times a second, and a line each time would bury the
// log. Past the table's room every address is named again (that many
// distinct bad addresses are worth the lines).
constexpr u32 kNamedRoom = 64;
u64 gNamed[kNamedRoom];

}  // namespace

bool Hrz5_Ki__CellFirstNamed(u64 address) {
  for (u64& slot : gNamed) {
    u64 seen = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (seen == 0 && __atomic_compare_exchange_n(&slot, &seen, address, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
      return true;
    if (seen == address) return false;
  }
  return true;
}

u64 Hrz5_Ki__CellStandInOnce(HriKx_v* ctx) {
  const u64 verb = ctx && ctx->TopicFrame ? ctx->TopicFrame->Dispatch : 0;
  return Hrz5_Ki__CellFirstNamed(verb) ? Hrz5_Ki__CellStandIn(ctx) : 0;
}
