// Moving a cursor without changing the order: first, last, next, previous,
// the wrapping pair, stands-on and count. Readers: the gate is held shared
// from open to close. The current element is named by the index its slot's
// reference carries, not by the slot's value pointer: the block may have
// moved since the slot was written.
#include "CursorSupport.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNone = 0xFFFFFFFF;

bool Linked(const Hrx0_Ta__Cursor* c, const Form& f, u32 i) {
  return i < c->Block->Most && (LinkState(LinkAt(c, i), f.wide) & 6) == 0 && LinkSelf(LinkAt(c, i), f.wide) == i;
}

bool HasHeader(const Hrx0_Ta__Cursor* c, const Form& f) { return f.shape != kNoShape && c->IndexHeader; }

// First (or last) element of the order, or none.
u32 EndOf(Hrx0_Ta__Cursor* c, const Form& f, bool first) {
  if (!HasHeader(c, f)) return kNone;
  const u32 start = HeaderStart(c, f), count = HeaderCount(c, f);
  switch (f.shape) {
    case kArray:
      if (count == 0 || start == kNone) return kNone;
      return first ? start : start + count - 1;
    case kList: {
      if (start >= c->Block->Most) return kNone;
      if (first) return start;
      const u32 tail = LinkLeft(LinkAt(c, start), f.wide);
      return tail == NoneOf(f) ? start : tail < c->Block->Most ? tail : kNone;
    }
    case kTree: {
      const u32 x = TreeEnd(c, f, first);
      return x == NoneOf(f) ? kNone : x;
    }
    default: return kNone;
  }
}

// The link value at the start of a record that was never written holds the
// pool's fill pattern; only a value that cannot be a link counts.
bool Unwritten(HriKx_v* ctx, const Hrx0_Ta__Cursor* c, const Form& f, u32 i) {
  const void* l = LinkAt(c, i);
  const u16 first = *(const u16*)l;
  if (first != 0x5555 && first != 0xAAAA) return false;
  const u32 link = LinkLeft(l, f.wide);
  if (link < c->Block->Most || link == NoneOf(f)) return false;
  if (SyKi_l.MoDz) {
    ORV_LOG(ctx, 65, " ");
    ORV_LOG(ctx, 65, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
    ORV_LOG(ctx, 65, "Collection__Next_Item: MEM_CORRUPT  x%X VaTi_x%X_x%X TiKoVy_%p/%p Ta_%p Frz_%d", first,
            c->ElementBlock.TxVx, c->ElementBlock.Ti, (void*)c->Block, (void*)c->NodeBase, c->IndexHeader,
            (int)c->ElementSize);
  }
  return true;
}

// One step from element i: the next (or previous) element, or none at the
// end of the order.
u32 Step(Hrx0_Ta__Cursor* c, const Form& f, u32 i, bool forward) {
  switch (f.shape) {
    case kArray: {
      const u32 start = HeaderStart(c, f), count = HeaderCount(c, f);
      if (forward) return (u64)i + 1 < (u64)start + count ? i + 1 : kNone;
      return i > start && i != kNone ? i - 1 : kNone;
    }
    case kList: {
      if (!Linked(c, f, i)) return kNone;
      if (!forward && i == HeaderStart(c, f)) return kNone;
      const u32 x = forward ? LinkRight(LinkAt(c, i), f.wide) : LinkLeft(LinkAt(c, i), f.wide);
      if (x >= c->Block->Most) return kNone;
      c->Current = x;
      return x;
    }
    case kTree: {
      const void* l = TreeStep(c, f, LinkAt(c, i), forward);
      return l ? LinkSelf(l, f.wide) : kNone;
    }
    default: return kNone;
  }
}

// Repeat-count steps from a start that is already an element.
u32 Walk(Hrx0_Ta__Cursor* c, const Form& f, u32 i, u32 steps, bool forward) {
  for (u32 n = 0; n < steps && i != kNone; ++n) i = Step(c, f, i, forward);
  return i;
}

void SetCurrent(Hrx0_Ta__Cursor* c, const Form& f, u32 i) {
  if (f.shape != kArray) c->Current = i == kNone ? NoneOf(f) : i;
}

u64 Position(HriKx_v* ctx, bool first) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 0);
  if (!c) return 0;
  const Form f = FormOf(c);
  u32 i = EndOf(c, f, first);
  if (i != kNone) i = Walk(c, f, i, c->Repeat, first);
  SetCurrent(c, f, i);
  PushElement(ctx, c, i == kNone ? nullptr : ElementAt(c, i), i == kNone ? NoneOf(f) : i);
  Close(ctx, 0);
  return 0;
}

// The element the current-element slot stands on, or none when it holds no
// element of this block.
u32 Standing(HriKx_v* ctx, const Hrx0_Ta__Cursor* c) {
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  if (ctx->Status != 0 || !s->Data || SlotType(s) == 0 || SlotType(s) != c->Block->Ta.ElementType) return kNone;
  return s->Reference.Ti;
}

u64 Move(HriKx_v* ctx, bool forward, bool wrap) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 0);
  if (!c) return 0;
  const Form f = FormOf(c);
  u32 i = Standing(ctx, c);
  if (i != kNone && f.shape == kArray) {
    const u32 start = HeaderStart(c, f), count = HeaderCount(c, f);
    if (!HasHeader(c, f) || i < start || (u64)i >= (u64)start + count) i = kNone;
  } else if (i != kNone && (!HasHeader(c, f) || !Linked(c, f, i))) {
    i = kNone;
  }
  for (u32 n = 0; i != kNone && n <= c->Repeat; ++n) {
    if (forward && f.shape != kArray && Unwritten(ctx, c, f, i)) {
      i = kNone;
      break;
    }
    u32 x = Step(c, f, i, forward);
    if (x == kNone && wrap) x = EndOf(c, f, forward);
    i = x;
  }
  if (i == kNone)
    Hri1_Sz__JzSpy__ChyJyHo(ctx, c->ElementSlot);
  else
    Hri1_Sz__JzSpy__ChyTi(ctx, c->ElementSlot, (const Hrx0_Ta__Zz__Jy*)c, ElementAt(c, i), i);
  Close(ctx, 0);
  return 0;
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFz(HriKx_v* ctx) { return Position(ctx, true); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFx(HriKx_v* ctx) { return Position(ctx, false); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFa(HriKx_v* ctx) { return Move(ctx, true, false); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFi(HriKx_v* ctx) { return Move(ctx, false, false); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFaYu(HriKx_v* ctx) { return Move(ctx, true, true); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFiYu(HriKx_v* ctx) { return Move(ctx, false, true); }

// Tests the slot's type rather than its value pointer: an emptied slot
// points at its own bytes, which would read as an element.
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__KwzDo(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 0);
  if (!c) return 0;
  const Form f = FormOf(c);
  const u32 i = Standing(ctx, c);
  u8 on = 0;
  if (i != kNone && HasHeader(c, f)) {
    if (f.shape == kArray) {
      on = i >= HeaderStart(c, f) && (u64)i < (u64)HeaderStart(c, f) + HeaderCount(c, f);
    } else if (Linked(c, f, i)) {
      on = 1;
      c->Current = i;
    }
  }
  Close(ctx, 0);
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRX0_TA_BYTE_TYPE, &on);
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Fo(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = OperandCursor(ctx);
  if (!c) return 0;
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRX0_TA_COUNT_TYPE, nullptr);
  if (c->ElementSize == 0 || ctx->Status != 0) return 0;
  JzSpy__Ti_t* s = Slot(ctx, n);
  if (!Hrx0_Ta__YxTo__Ya_y(ctx, c, 0)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_READ_ONLY);
    return 0;
  }
  u32 count = 0;
  if (c->IndexHeader == c->Block)
    count = c->Block->Fo;
  else if (c->IndexHeader)
    count = Group(c)->ItemCount;
  __builtin_memcpy(s->Data, &count, 4);
  Close(ctx, 0);
  return 0;
}

u64 Hrx0_Ta__JiKy__Tra(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u32 exclusive) {
  if (!Hrx0_Ta__YxTo__Ya_y(ctx, c, exclusive)) return 0;
  const u64 verb = (c->Flags & 1) ? 0 : c->Block->Ta.Operation;
  Close(ctx, exclusive);
  return RunBlockOperation(ctx, c, verb);
}
