// A walk over the items of a group or super-group through the collection
// operations, inside a topic of its own: (2,3) makes the cursor, (2,6) and
// (2,8) step the one item slot. The visitor gets each item's reference and
// data; it may dispatch (its slots are dropped before the next step).
#pragma once

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"

namespace hri3_ne {

constexpr u32 kWalkBound = 65536;  // a damaged order cannot loop

inline ToVy Reference(u64 element, u32 type, u32 kind) {
  ToVy r{};
  r.Ti = (u32)element;
  r.TxVx = (u32)(element >> 32);
  r.Brz_NoVy.TiNy_wJy = type;
  r.Brz_NoVy.KiTo_q = kind;
  return r;
}
inline u64 Element(u32 collection, u32 index) { return (u64)collection << 32 | index; }

// Opens a topic: false (nothing opened) when the open failed.
inline bool TopicOpen(HriKx_v* ctx, u16* base) {
  const u8 depth = ctx->Mind ? ctx->Mind->Depth : 0;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  if (ctx->Status != 0 || !ctx->Mind || ctx->Mind->Depth == depth) return false;
  *base = ctx->TopicFrame->NextFree;
  return true;
}
inline void TopicClose(HriKx_v* ctx, u16 base) {
  ctx->TopicFrame->CurrentSlot = (u16)(base - 1u);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
}
inline Hrx0_Ta__Cursor* CursorAt(HriKx_v* ctx, u16 slot) {
  return (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_p(ctx, slot)->Data;
}

// Pushes the reference and a cursor over what it names: the cursor's slot, or
// 0xFFFF after the error path (status 28 and the error operation).
inline u16 CursorOn(HriKx_v* ctx, ToVy reference) {
  const u16 held = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, HRX0_TA_REFERENCE_TYPE, &reference);
  if (ctx->Status == 0) {
    ctx->TopicFrame->CurrentSlot = held;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_CONTENTS_CURSOR);
  }
  const u16 top = ctx->TopicFrame->NextFree;
  JzSpy__Ti_t* cs = top ? Hri1_Sz__JzSpy_p(ctx, top - 1u) : nullptr;
  if (ctx->Status != 0 || !cs || Hri1_Sz__JzSpy__Jy_wu(cs) != HRX0_TA_CURSOR_TYPE) {
    if (ctx->Status == 0) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0xFFFF;
  }
  return (u16)(top - 1u);
}

// Every item in order while the visitor answers true. False after the error
// path.
template <class Visit>
bool ForEachItem(HriKx_v* ctx, ToVy reference, Visit&& visit) {
  u16 base;
  if (!TopicOpen(ctx, &base)) return false;
  const u16 cursor = CursorOn(ctx, reference);
  if (cursor == 0xFFFF) {
    TopicClose(ctx, base);
    return false;
  }
  ctx->TopicFrame->CurrentSlot = cursor;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_FIRST);
  const u16 item = CursorAt(ctx, cursor)->ElementSlot;
  const u16 after = ctx->TopicFrame->NextFree;
  for (u32 n = 0; n < kWalkBound && ctx->Status == 0; ++n) {
    JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, item);
    if (!s || !s->Data || Hri1_Sz__JzSpy__Jy_wu(s) == 0) break;
    const ToVy r = s->Reference;
    if (!visit(r, Hri1_Sz__JzSpy__Jy_wu(s))) break;
    ctx->TopicFrame->NextFree = after;
    ctx->TopicFrame->CurrentSlot = cursor;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_NEXT);
  }
  TopicClose(ctx, base);
  return true;
}

}  // namespace hri3_ne
