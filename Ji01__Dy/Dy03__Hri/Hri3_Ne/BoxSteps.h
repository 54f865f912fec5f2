// The cursor steps the box placement and the box event share: element
// copies appended through a cursor, element writes under an exclusive hold
// for that one element, and the topic that drops their slots.
#pragma once

#include <string.h>

#include "ElementWord.h"
#include "OperationSteps.h"
#include "Resolution.h"

namespace hri3_ne {

using namespace hrx0_ta;

// Whether element r is a layout box (type 379); the box's content group
// {group index, collection}, or 0 when box is no layout box; the item range
// of group g, false when g names no group of an existing collection.
bool NamesBox(HriKx_v* ctx, u64 r);
u64 ContentGroup(HriKx_v* ctx, u64 box);
bool GroupRange(HriKx_v* ctx, u64 g, u32* first, u32* count);

inline Hrx0_Ta__Cursor* CursorAt(HriKx_v* ctx, u16 slot) {
  JzSpy__Ti_t* s = Slot(ctx, slot);
  return s ? (Hrx0_Ta__Cursor*)s->Data : nullptr;
}

// A working-stack slot holding element r of the given type as copy source;
// 0 when it cannot be pushed.
inline u16 PushElement(HriKx_v* ctx, u64 r, u32 type) {
  ToVy e{SuTe_Index(r), SuTe_Collection(r), {type, Tx_TiJy__JxKz_k}};
  void* data = TxKu__ToVy__Resolve(ctx, &e, 0);
  if (!data) return 0;
  return Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, kElementSlotKind, &e, data);
}

// Appends (position -1) or inserts (at `position`) a copy of the record in
// `source` through the cursor: the new element's reference, or 0 after the
// error convention when the copy is not of `type`.
inline u64 AddCopy(HriKx_v* ctx, u16 cursor_slot, u16 source, u32 type, u32 position = 0xFFFFFFFFu) {
  Hrx0_Ta__Cursor* c = CursorAt(ctx, cursor_slot);
  if (!c || !source) return 0;
  c->ElementSlot = source;
  c->Current = position;
  c->Repeat = 0;
  const u32 collection = c->ElementBlock.TxVx;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_ADD);
  JzSpy__Ti_t* top = Top(ctx);
  if (ctx->Status != 0 || !top || Hri1_Sz__JzSpy__Jy_wu(top) != type) {
    if (ctx->Status == 0) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  const u32 in = top->Reference.TxVx ? top->Reference.TxVx : collection;
  return Hrx0_Ta__ElementRefMake(in, top->Reference.Ti);
}

// A cursor on the group {g, type 441, lane 6}, its slot into *slot.
inline Hrx0_Ta__Cursor* GroupCursor(HriKx_v* ctx, u64 g, u16* slot) {
  ToVy group{SuTe_Index(g), SuTe_Collection(g), {441, 6}};
  return CursorOn(ctx, &group, slot, HRX0_TA_OP_CURSOR);
}

// Element r for writing (exclusive, slot C.3, touched), `bytes` long; the
// caller closes it with Written.
inline u8* Writable(HriKx_v* ctx, u64 r, u32 bytes) {
  if (!SuTe_Is(r)) return nullptr;
  return JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(r), 3, SuTe_Index(r), bytes, 1);
}
inline void Written(HriKx_v* ctx) { JiWx__Close(ctx, YXTO_C3, 1); }

template <typename T>
inline void Put(u8* e, u32 at, T v) {
  memcpy(e + at, &v, sizeof v);
}
template <typename T>
inline T Get(const u8* e, u32 at) {
  T v;
  memcpy(&v, e + at, sizeof v);
  return v;
}

// Closes the topic whose first slot is `base`, keeping the status.
inline void CloseTopic(HriKx_v* ctx, u16 base) {
  const i32 status = ctx->Status;
  ctx->Status = 0;
  MakeCurrent(ctx, base - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
  ctx->Status = status;
}

}  // namespace hri3_ne
