// The phoneme and grapheme updates of the typed text: both only reset the
// caller's current slot, so that the next operation starts from slot 0.
#include "Hre1_Dru.h"
#include "Hri1_Sz.h"

namespace {

u64 ResetCurrentSlot(HriKx_v* ctx) {
  ctx->TopicFrame->CurrentSlot = 0;
  return 0;
}

}  // namespace

u64 JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Phoneme_Upd(HriKx_v* ctx) { return ResetCurrentSlot(ctx); }
u64 JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Grapheme_Upd(HriKx_v* ctx) { return ResetCurrentSlot(ctx); }
