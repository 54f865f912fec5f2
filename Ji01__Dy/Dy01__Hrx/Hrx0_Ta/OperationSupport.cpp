// The pieces every collection operation shares: the operand cursor and the
// prologue, the index routines picked by the block's form, the pushed
// element reference and the block's own operation.
#include <string.h>

#include "CursorSupport.h"

using namespace hrx0_ta;

namespace {

typedef TuKz__16_t L16;
typedef TuKz__32_t L32;

}  // namespace

namespace hrx0_ta {

// The operand is the slot the frame's current index names, so the caller must make the cursor's
// slot current first. A null return means the error has already been raised, and callers simply
// return.
Hrx0_Ta__Cursor* OperandCursor(HriKx_v* ctx) {
  JzSpy__Ti_t* s = Slot(ctx, CurrentIndex(ctx));
  if (SlotType(s) != HRX0_TA_CURSOR_TYPE || !s->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return nullptr;
  }
  return (Hrx0_Ta__Cursor*)s->Data;
}

// On success the gate is held, shared when exclusive is 0, and the caller must end with Close
// using the same value. On null, callers return without Close.
Hrx0_Ta__Cursor* Prologue(HriKx_v* ctx, u32 exclusive) {
  Hrx0_Ta__Cursor* c = OperandCursor(ctx);
  if (!c) return nullptr;
  if (c->ElementSize == 0) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_OUT_OF_RANGE);
    return nullptr;
  }
  if (!Hrx0_Ta__YxTo__Ya_y(ctx, c, exclusive)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_READ_ONLY);
    return nullptr;
  }
  return c;
}

// The wide test comes first, so grouped matters only for narrow links. The link passed in must
// have the width the form gives, because the cast is unchecked.
u32 LinkIn(Hrx0_Ta__Cursor* c, const Form& f, void* l) {
  if (f.wide) return Hrx0_Ta__List__Cha32_y(c, c->Block, (L32*)l);
  return f.grouped ? Hrx0_Ta__List__ChaG16_y(c, Group(c), (L16*)l) : Hrx0_Ta__List__Cha16_y(c, c->Block, (L16*)l);
}
u32 ListRelease(Hrx0_Ta__Cursor* c, const Form& f, void* l) {
  if (f.wide) return Hrx0_Ta__List__Chi32_y(c, c->Block, (L32*)l);
  return f.grouped ? Hrx0_Ta__List__ChiG16_y(c, Group(c), (L16*)l) : Hrx0_Ta__List__Chi16_y(c, c->Block, (L16*)l);
}
u32 TreeInsert(Hrx0_Ta__Cursor* c, const Form& f, void* l) {
  if (!c->Compare) return 0;
  if (f.wide) return Hrx0_Ta__Tree__Cha32_y(c, c->Block, (L32*)l);
  return f.grouped ? Hrx0_Ta__Tree__ChaG16_y(c, Group(c), (L16*)l) : Hrx0_Ta__Tree__Cha16_y(c, c->Block, (L16*)l);
}
u32 TreeRemove(Hrx0_Ta__Cursor* c, const Form& f, void* l) {
  if (!c->Compare) return 0;
  if (f.wide) return Hrx0_Ta__Tree__Chi32_y(c, c->Block, (L32*)l);
  return f.grouped ? Hrx0_Ta__Tree__ChiG16_y(c, Group(c), (L16*)l) : Hrx0_Ta__Tree__Chi16_y(c, c->Block, (L16*)l);
}
// Without a compare routine there is no order to follow; the null result reads as the end of the
// order in Step.
void* TreeStep(Hrx0_Ta__Cursor* c, const Form& f, void* l, bool next) {
  if (!c->Compare) return nullptr;
  if (f.wide) return next ? Hrx0_Ta__Tree__Nx32_p(c, c->Block, (L32*)l) : Hrx0_Ta__Tree__Pv32_p(c, c->Block, (L32*)l);
  if (f.grouped)
    return next ? Hrx0_Ta__Tree__NxG16_p(c, Group(c), (L16*)l) : Hrx0_Ta__Tree__PvG16_p(c, Group(c), (L16*)l);
  return next ? Hrx0_Ta__Tree__Nx16_p(c, c->Block, (L16*)l) : Hrx0_Ta__Tree__Pv16_p(c, c->Block, (L16*)l);
}

// Bounded by the path a valid tree can have, so a damaged one ends.
u32 TreeEnd(Hrx0_Ta__Cursor* c, const Form& f, bool leftmost) {
  const u32 most = c->Block->Most, none = NoneOf(f), limit = f.wide ? 65 : 33;
  u32 x = HeaderStart(c, f);
  if (x >= most) return none;
  for (u32 steps = 0; steps < limit; ++steps) {
    const void* l = LinkAt(c, x);
    const u32 y = leftmost ? LinkLeft(l, f.wide) : LinkRight(l, f.wide);
    // The end marker is tested before the range, which keeps a normal end apart from damage. With
    // Most 100, start 4 and links 4 to 2 to none, the result is 2; a link of 150 breaks out and is
    // reported with the last good element.
    if (y == none) return x;
    if (y >= most) break;
    x = y;
  }
  Broken(c, "TuKz Tree End", "link out of range or path too long", x);
  return none;
}

u16 PushElement(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u8* start, u32 index) {
  const u16 n = Hri1_Sz__JzSpyCha__Ti__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, (const Hrx0_Ta__Zz__Jy*)c, start, index);
  // Remembering the slot in the cursor lets a later Move or stands-on test find the current
  // element again.
  c->ElementSlot = n;
  return n;
}

// The verb packs the row in the high 32 bits and the column in the low: 0x200000007 runs row 2,
// column 7. Row 0 means the block has no operation.
u64 RunBlockOperation(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u64 verb) {
  const u32 row = (u32)(verb >> 32), column = (u32)verb;
  if (row == 0) return 0;
  if (ctx->Mind) memset(ctx->Mind->Words, 0, sizeof ctx->Mind->Words);
  const ToVy block = c->ElementBlock;
  const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JZSPY_KIND_REFERENCE, &block);
  // The dispatched operation takes its operand from the current slot, so the pushed block
  // reference must be made current before the call.
  ctx->TopicFrame->CurrentSlot = n;
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column);
}

}  // namespace hrx0_ta
