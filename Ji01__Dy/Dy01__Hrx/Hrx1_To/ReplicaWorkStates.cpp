// The work states of a replica's consumers: found by the identity of the
// signal and tool they serve, added from a value the caller prepared.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "ReplicaTiles.h"

using namespace hrx1_to;

// Searches by identity and, on a miss, appends a work state copied from the value in slot. Passing
// 0xFFFFFFFF makes it a lookup only, where a miss returns null without a report. The pointer leads
// into the block, which a later append may move, so it should not be kept across one.
SuCho__DaWz_t* Hrx1_To__SuCho__DaWz_p(HriKx_v* ctx, SuCho__Request* q, u32 slot) {
  const u32 c = SuCho_WorkStates(q);
  if (!c) return nullptr;
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, c, 0);
  if (!r) return nullptr;
  KuTi* items = &r->JxKz_KuTi;
  SuCho__DaWz_t* found = nullptr;
  u32 index = 0;
  // One fetch loads and stamps the block; the scan then walks its memory
  // (the layout engine looks a work state up for every element of a frame).
  if (items->ElementSize >= sizeof(SuCho__DaWz_t) && items->Most) {
    if (u8* first = (u8*)KuTi__TiYy__Frz_p(ctx, items, c, Tx_TiJy__JxKz_k, 0, 1)) {
      for (u32 i = 0; i < items->Most && !found; ++i) {
        auto* w = (SuCho__DaWz_t*)(first + (u64)i * items->ElementSize);
        if (w->Identity == q->Identity) found = w, index = i;
      }
    }
  }
  if (!found && slot != 0xFFFFFFFF) {
    const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, slot);
    u8 value[sizeof(SuCho__DaWz_t)]{};
    const bool typed = s && s->Data && Hri1_Sz__JzSpy__Jy_wu(s) == SUCHO_WORKSTATE_TYPE;
    // The new item's index is taken from Most, which holds only while the used count equals it.
    if (typed && items->ElementSize >= sizeof(SuCho__DaWz_t) && items->Fo == items->Most) {
      memcpy(value, s->Data, sizeof value);
      // The request's identity replaces the one in the prepared value, so the next search finds
      // this item.
      memcpy(value + 8, &q->Identity, 8);
      index = items->Most;
      if (KriChe__JxKz__Cho_Yz(ctx, c, items, 1, nullptr) == 0) {
        found = (SuCho__DaWz_t*)(items->Data + (u64)index * items->ElementSize);
        memcpy(found, value, sizeof value);
        found->PreviousLevel = q->Level;
        found->Word16 = found->Word20 = 0;
        // With stamp 0, the first request carrying a higher stamp counts as newer, and until then
        // the work state expires under any nonzero threshold.
        found->Stamp = 0;
        for (u16& e : found->Slots) e = SUCHO_NONE;
        found->Byte27 = q->Byte58;
      }
    }
    if (!found) {
      // The gate is closed before the failure is reported, as this path does not reach the close
      // at the end.
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
      ORV_FATAL(ctx, 79, 22, "ERR: DaWz__Fy: NOT_Added DaWz__%d_Tx%X Tool__%d_Tx%X  Ld %d", index, c,
                (u32)q->Identity, (u32)(q->Identity >> 32), slot);
      return nullptr;
    }
  }
  // Collection 0x500 and item 3 give 0x0000050000000003. Tiles store this value as their owner,
  // and a nonzero high half marks a tile as taken; c is never 0 here.
  if (found) q->Owner = (u64)c << 32 | index;
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  return found;
}

u32 Hrx1_To__SuCho__DaWz__TaZzCha__JzSpy_w(HriKx_v* ctx, u32 work_states) {
  const ToVy items{0, work_states, {JXKO_ITEM_TYPE, 0x504}};
  const u16 r = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, &items, nullptr);
  if (!r) return 0;
  // The reference to the work states becomes the current slot before the cursor operation runs;
  // its result is then looked for in the slot just below NextFree.
  ctx->TopicFrame->CurrentSlot = r;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_OP_CURSOR.Row, HRX0_TA_OP_CURSOR.Column);
  const u16 n = ctx->TopicFrame->NextFree;
  const JzSpy__Ti_t* top = n && n != kSlotNone ? Hri1_Sz__JzSpy_p(ctx, n - 1u) : nullptr;
  // The slot number is returned only if it holds a cursor with data; otherwise an error is raised
  // and 0 means failure.
  if (!top || Hri1_Sz__JzSpy__Jy_wu(top) != HRX0_TA_CURSOR_TYPE || !top->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  return n - 1u;
}
