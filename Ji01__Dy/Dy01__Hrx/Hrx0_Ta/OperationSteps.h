// The steps every routine that drives the collection operations shares: the
// working-stack pushes, the cursor test and the (row, column) of each
// operation. A gate is never held across a dispatch.
#pragma once

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"

namespace hrx0_ta {

constexpr u32 kCursorType = 543;
constexpr u32 kReferenceType = 167;
constexpr u32 kElementSlotKind = 6;

inline u64 Run(HriKx_v* ctx, Hrx5_Ji__VerbId op) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, op.Row, op.Column); }
inline u16 NextFree(HriKx_v* ctx) { return ctx->TopicFrame->NextFree; }
inline void MakeCurrent(HriKx_v* ctx, u32 slot) { ctx->TopicFrame->CurrentSlot = (u16)slot; }
inline JzSpy__Ti_t* Slot(HriKx_v* ctx, u32 index) { return Hri1_Sz__JzSpy_At(ctx, index); }

// The value slot that rows of a bulk add are copied into, one at a time:
// Slot is 0 when the push failed; Size is the type's size (0 when unknown),
// Copied how many of a row's `record_size` bytes fit it.
struct RowValue {
  u16 Slot;
  u32 Size;
  u32 Copied;
};
inline RowValue PushRowValue(HriKx_v* ctx, u32 type, u32 record_size) {
  RowValue v{Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, type, nullptr), 0, 0};
  if (!v.Slot) return v;
  u32 flags = 0;
  if (Hrx1_To__JyKo__Frz(ctx, type, &v.Size, &flags, nullptr) != ORV_OK) v.Size = 0;
  v.Copied = record_size < v.Size ? record_size : v.Size;
  return v;
}

// The slot just below the next free index, or null on an empty or full stack.
inline JzSpy__Ti_t* Top(HriKx_v* ctx, u16* index = nullptr) {
  const u16 n = NextFree(ctx);
  if (n == 0 || n == kSlotNone) return nullptr;
  if (index) *index = (u16)(n - 1);
  return Slot(ctx, n - 1u);
}

// The cursor the cursor-making operation left on top, or null.
inline Hrx0_Ta__Cursor* CursorOnTop(HriKx_v* ctx, u16* index) {
  JzSpy__Ti_t* s = Top(ctx, index);
  if (!s || Hri1_Sz__JzSpy__JyAt(s) != kCursorType || !s->Data) return nullptr;
  return (Hrx0_Ta__Cursor*)s->Data;
}

// Whether a slot holds a typed value or reference: a non-zero packed type
// for an immediate, else a non-zero type word.
inline bool HoldsTyped(const JzSpy__Ti_t* s) { return s && Hri1_Sz__JzSpy__JyAt(s) != 0; }

// A reference slot (kind 28, type 167) whose value is the given reference;
// it must stay alive while the slot is used. 0 when the stack is full.
inline u16 PushReference(HriKx_v* ctx, ToVy* reference) {
  return Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, kReferenceType, reference);
}

// Pushes the reference, makes it current and runs the cursor-making
// operation; the cursor (its slot in *cursor_slot), or null after the error
// convention.
inline Hrx0_Ta__Cursor* CursorOn(HriKx_v* ctx, ToVy* reference, u16* cursor_slot, Hrx5_Ji__VerbId maker) {
  const u16 r = PushReference(ctx, reference);
  if (!r) return nullptr;
  MakeCurrent(ctx, r);
  Run(ctx, maker);
  Hrx0_Ta__Cursor* cursor = CursorOnTop(ctx, cursor_slot);
  if (!cursor) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
  return cursor;
}

}  // namespace hrx0_ta
