// The spatial replica tables of a render target: the collections of its
// queue slots 0 and 2, walked whole, and its three further collections,
// walked group-wise, each as a collection report of values.
#include "DumpSupport.h"
#include "Hry5_Smz.h"

using namespace hre5_dump;

namespace {
constexpr u32 kReplicaTileType = 547;
}  // namespace

// An identifier of 0 is a slot with no collection: it has no report, and
// asking the store for it would leave the frame update the error status.
void Sma__HrySuCho__Sy(HriKx_v* ctx, const char* label, u32 ms, const Hry5_Smz__Sy_t* target) {
  if (!LogOpen() || !target) return;
  Rule(ctx, kBlank);
  Rule(ctx, kBlank);
  Rule(ctx, kPercentRule);
  ORV_LOG(ctx, HRE5_DUMP_CONCERN, "SPATIAL__REPLICAS = %s @ %2.2fs", OrBlank(label), (f64)ms / 1000.0);
  for (u32 q : HRY5_REPLICA_SLOTS) {
    const ToVy r{0, target->Queues[q].Collection, {kReplicaTileType, Tx_TiJy__JxKz_k}};
    if (r.TxVx) Sma__Ta(ctx, HRE5_DUMP_TEK, &kDoubleShort, &r, 1, 0);
  }
  for (u32 id : target->FurtherCollections) {
    const ToVy r{0, id, {JXKO_ITEM_TYPE, Tx_TiJy__JxKo_k}};
    if (id) Sma__Ta(ctx, HRE5_DUMP_TEK, &kDoubleShort, &r, 1, 1);
  }
  Rule(ctx, kPercentRule);
  Rule(ctx, kBlank);
  Rule(ctx, kBlank);
}
