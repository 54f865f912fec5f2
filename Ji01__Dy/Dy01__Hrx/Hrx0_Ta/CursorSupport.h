// Shared by the cursor and the collection operations: the operand cursor,
// the prologue every operation starts with, the shapes of a block's order by
// allocation strategy, and the element / link-record arithmetic.
#pragma once

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "IndexLinks.h"

namespace hrx0_ta {

// The type a slot holds: an immediate packs it into its kind word.
inline u32 SlotType(const JzSpy__Ti_t* s) { return ToVy_Type(s->Reference); }

inline JzSpy__Ti_t* Slot(HriKx_v* ctx, u32 index) { return Hri1_Sz__JzSpy_At(ctx, index); }
inline u32 CurrentIndex(HriKx_v* ctx) { return ctx->TopicFrame->CurrentSlot; }

// The cursor held by the topic's current slot, or null (status 28, error
// operation) when that slot holds something else.
Hrx0_Ta__Cursor* OperandCursor(HriKx_v* ctx);
// Operand cursor, built and opened: null after the error path (24 not
// built, 23 open failed, 28 no cursor).
Hrx0_Ta__Cursor* Prologue(HriKx_v* ctx, u32 exclusive);
inline void Close(HriKx_v* ctx, u32 exclusive) { Hrx0_Ta__YxTo__Yi(ctx, nullptr, exclusive); }

// Stamps a block header with the tick as last use and last write.
void Stamp(KuTi* block);
// Brings a block into memory and stamps it: false when it has none after.
bool Bring(HriKx_v* ctx, KuTi* block, u32 id, u32 kind);
// Element 0 and node base from the block's memory (null without memory).
void Rebase(Hrx0_Ta__Cursor* c);

// The order of a block by allocation strategy.
enum Shape : u32 { kNoShape, kArray, kList, kTree };
struct Form {
  Shape shape;
  bool grouped;  // the index header is a group record
  bool wide;     // 32-bit link records
};
inline Form FormOf(u32 strategy) {
  switch (strategy) {
    case 0: return {kArray, false, false};
    case 1: return {kArray, true, false};
    case 2: case 5: return {kList, true, false};
    case 3: case 6: return {kList, false, false};
    case 4: case 7: return {kList, false, true};
    case 8: return {kTree, true, false};
    case 9: return {kTree, false, false};
    case 10: return {kTree, false, true};
    default: return {kNoShape, false, false};
  }
}
// An array's header follows the layout: a grouped layout keeps its range in
// the group whatever strategy it names.
inline Form FormOf(const Hrx0_Ta__Cursor* c) {
  Form f = FormOf(c->Block->Ta.Strategy);
  if (f.shape == kArray) f.grouped = (c->Block->Ta.LayoutBits & 0x20) != 0;
  return f;
}
inline u32 NoneOf(const Form& f) { return f.wide ? TUKZ_NONE32 : TUKZ_NONE16; }

inline JxRe__Ti_t* Group(const Hrx0_Ta__Cursor* c) { return (JxRe__Ti_t*)c->IndexHeader; }
// The header's start and count (group or block).
inline u32& HeaderStart(const Hrx0_Ta__Cursor* c, const Form& f) {
  return f.grouped ? Group(c)->FirstItem : c->Block->IndexHead;
}
inline u32& HeaderCount(const Hrx0_Ta__Cursor* c, const Form& f) {
  return f.grouped ? Group(c)->ItemCount : c->Block->Fo;
}

inline u32 LinkOffset(const Hrx0_Ta__Cursor* c) { return c->Block->TuKz__Ge_su; }
inline u8* ElementAt(const Hrx0_Ta__Cursor* c, u32 index) { return c->Element0 + (size_t)index * c->ElementSize; }
inline u8* LinkAt(const Hrx0_Ta__Cursor* c, u32 index) { return c->NodeBase + (size_t)index * c->ElementSize; }
inline u8* StartOf(const Hrx0_Ta__Cursor* c, const void* link) { return (u8*)link - LinkOffset(c); }

// Link-record fields by width.
inline u32 LinkSelf(const void* l, bool wide) { return wide ? ((const TuKz__32_t*)l)->Self : ((const TuKz__16_t*)l)->Self; }
inline u32 LinkState(const void* l, bool wide) {
  return wide ? ((const TuKz__32_t*)l)->State : ((const TuKz__16_t*)l)->State;
}
inline u32 LinkLeft(const void* l, bool wide) { return wide ? ((const TuKz__32_t*)l)->Left : ((const TuKz__16_t*)l)->Left; }
inline u32 LinkRight(const void* l, bool wide) {
  return wide ? ((const TuKz__32_t*)l)->Right : ((const TuKz__16_t*)l)->Right;
}

// Index routines by form; trees and lists only. Answer 1 or 0 (logged).
u32 LinkIn(Hrx0_Ta__Cursor* c, const Form& f, void* link);
u32 TreeInsert(Hrx0_Ta__Cursor* c, const Form& f, void* link);
u32 TreeRemove(Hrx0_Ta__Cursor* c, const Form& f, void* link);
u32 ListRelease(Hrx0_Ta__Cursor* c, const Form& f, void* link);
// Tree successor / predecessor, or null.
void* TreeStep(Hrx0_Ta__Cursor* c, const Form& f, void* link, bool next);
// Leftmost / rightmost element of a tree, none when empty or broken.
u32 TreeEnd(Hrx0_Ta__Cursor* c, const Form& f, bool leftmost);

// Pushes a reference (kind 4) to element `index` (null: the empty value) and
// records its slot in the cursor.
u16 PushElement(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u8* start, u32 index);
// Runs the block's operation (packed row << 32 | column) for the cursor:
// the mind's four work words zeroed, a kind-4 reference to the element block
// current. Nothing for row 0.
u64 RunBlockOperation(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u64 verb);

}  // namespace hrx0_ta
