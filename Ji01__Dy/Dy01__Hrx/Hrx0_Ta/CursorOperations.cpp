// The two operations that push a new cursor: over the container of an
// element, and over the contents of a container. The operand is read before
// the push (the push may be the slot the operand names next).
#include "CursorSupport.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNotKnown = 0xFFFFFFFF;

// The reference the operand names: a slot holding a ToVy value names what
// the value names; any other slot names what its own reference names.
ToVy OperandReference(const JzSpy__Ti_t* s) {
  if (s->Reference.Brz_NoVy.TiNy_wJy == HRX0_TA_REFERENCE_TYPE && s->Reference.Brz_NoVy.KiTo_q < 256 && s->Data) {
    ToVy r;
    __builtin_memcpy(&r, s->Data, sizeof r);
    return r;
  }
  return s->Reference;
}

// Pushes a zeroed cursor and makes it current: null after the error path.
Hrx0_Ta__Cursor* PushCursor(HriKx_v* ctx) {
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRX0_TA_CURSOR_TYPE, nullptr);
  JzSpy__Ti_t* s = Slot(ctx, n);
  if (SlotType(s) != HRX0_TA_CURSOR_TYPE || !s->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return nullptr;
  }
  ctx->TopicFrame->CurrentSlot = n;
  return (Hrx0_Ta__Cursor*)s->Data;
}

u64 Finish(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
  if (!Hrx0_Ta__JiSx__VzChy_y(ctx, c)) Hrx5_Ji__ErrorVerb(ctx, ORV_INVALID);
  return 0;
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Ti_FyDo__ChzTaZz(HriKx_v* ctx) {
  const ToVy e = OperandReference(Slot(ctx, CurrentIndex(ctx)));
  Hrx0_Ta__Cursor* c = PushCursor(ctx);
  if (!c) return 0;
  c->ElementBlock = e;
  Hrx0_Ta__Ti_ToVy__DoFy__Ya(ctx, &c->Container, &c->ElementBlock);
  if (c->Container.Ti == kNotKnown) Hrx0_Ta__Ti_ToVy__DoFy__Yi(ctx, &c->Container, &c->ElementBlock);
  return Finish(ctx, c);
}

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Do__ChzTaZz(HriKx_v* ctx) {
  const ToVy q = OperandReference(Slot(ctx, CurrentIndex(ctx)));
  Hrx0_Ta__Cursor* c = PushCursor(ctx);
  if (!c) return 0;
  c->Container = q;
  Hrx0_Ta__Do_ToVy__TiFy(ctx, &c->Container, &c->ElementBlock);
  return Finish(ctx, c);
}
