// The brain context's life and its thinking space: a bump allocator over one
// heap block, strictly last-in first-out. What does not fit comes from the
// heap, so a request never fails for lack of space; only an out-of-order
// give-back is an error, and it ends the process.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

void Hri1_Sz__HriKx__Ya(HriKx_v* ctx, u32 brain_number) {
  memset(ctx, 0, sizeof *ctx);
  if (brain_number != 0) {
    ctx->ThinkingSpace = (u8*)malloc(kThinkingSpaceSize);
    // The shortage is the brain's status, so that the report (and a make's
    // line) says the program ran short of memory.
    if (!ctx->ThinkingSpace) {
      ctx->Status = ORV_ALLOC_FAILED;
      ORV_FATAL(ctx, 207, 24, "Brain Local Thinking Space exceeds Available Memory.");
    }
  }
  ctx->BrainNumber = brain_number;
  ctx->PhaseSeen = 15;
}

void Hri1_Sz__HriKx__Yi(HriKx_v* ctx) {
  free(ctx->ThinkingSpace);
  ctx->ThinkingSpace = nullptr;
  ctx->ThinkingUsed = 0;
}

void* Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(HriKx_v* ctx, u64 size) {
  const u64 used = ctx->ThinkingUsed;
  if (!ctx->ThinkingSpace || used + size > kThinkingSpaceSize - 1) return malloc(size);
  ctx->ThinkingUsed = (u32)(used + size);
  return ctx->ThinkingSpace + used;
}

void Hri1_Sz__JzKo_v__WzSx_Chi(HriKx_v* ctx, void* address, u64 size) {
  u8* p = (u8*)address;
  u8* space = ctx->ThinkingSpace;
  if (!space || p < space || p >= space + kThinkingSpaceSize) {
    free(address);
    return;
  }
  const u64 used = ctx->ThinkingUsed;
  // Giving back more than is in use can only be a block given back out of
  // order: the counter must never pass below zero.
  u8* expected = space + (used >= size ? used - size : 0);
  if (size > used || p != expected) {
    ORV_FATAL(ctx, 207, 15,
              "\n\n!!! UNEXPECTED ERROR^SmaTrx_Krz !!!\n\nCAUSE^Gre:\n%s KrzZe %s\n%ld KrzZe %ld\n0x%lX KrzZe 0x%lX\n\n@ "
              "JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n\n\n",
              "Te_vk", "( HriKx_v->Te_HrxKu__GwxVe_KoVy.Frz_p + Fi__HrxKu__Frz_wuk )", (i64)(uintptr_t)p,
              (i64)(uintptr_t)expected, (u64)(uintptr_t)p, (u64)(uintptr_t)expected, "Hri1_Sz__JzKo_v__WzSx_Chi",
              "Hri1_Sz06__WzSx", 41);
    return;
  }
  ctx->ThinkingUsed = (u32)(used - size);
}
