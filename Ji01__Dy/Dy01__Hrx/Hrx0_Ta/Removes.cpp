// Removing elements (remove, take first) and taking one out of the order
// while its key changes (re-key begin and end). The destroy hook runs inside
// the exclusive hold; the element-tree unlink and the block's removal
// operation run after the close.
#include <string.h>

#include "CursorSupport.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNone = 0xFFFFFFFF;

bool ValueFits(HriKx_v* ctx, const Hrx0_Ta__Cursor* c, const JzSpy__Ti_t* s) {
  return ctx->Status == 0 && s->Data && SlotType(s) == c->Block->Ta.ElementType;
}

void SetState(void* l, bool wide, u32 state) {
  if (wide)
    ((TuKz__32_t*)l)->State = state;
  else
    ((TuKz__16_t*)l)->State = (u16)state;
}
void SetRight(void* l, bool wide, u32 v) {
  if (wide)
    ((TuKz__32_t*)l)->Right = v;
  else
    ((TuKz__16_t*)l)->Right = (u16)v;
}

// Takes element i out of the order and releases its slot. False when there
// was nothing to remove (a released element, a link out of range, a middle
// array element). `first`: i is the tree's first element, found by that
// walk.
bool RemoveAt(Hrx0_Ta__Cursor* c, const Form& f, u32 i, TreePath* first = nullptr) {
  KuTi* b = c->Block;
  switch (f.shape) {
    case kArray:
      if (!f.grouped) {
        if (b->Most == 0 || i != b->Most - 1) return false;
        b->Most = b->Fo = b->Most - 1;
        return true;
      } else {
        JxRe__Ti_t* g = Group(c);
        if (!g || b->Most == 0 || g->ItemCount == 0 || i != b->Most - 1) return false;
        b->Most -= 1, b->Fo -= 1, g->ItemCount -= 1;
        return true;
      }
    case kList:
      if (i >= b->Most || (f.grouped && !c->IndexHeader)) return false;
      return ListRelease(c, f, LinkAt(c, i)) == 1;
    case kTree: {
      if (i >= b->Most || (f.grouped && !c->IndexHeader)) return false;
      void* l = LinkAt(c, i);
      const u32 state = LinkState(l, f.wide);
      if (state == TUKZ_RELEASED || LinkSelf(l, f.wide) != i) return false;
      if ((state & 6) == 0 &&
          !(first ? TreeRemoveFirst(c, f.grouped ? Group(c) : nullptr, l, f.wide, first) : TreeRemove(c, f, l)))
        return false;
      if (LinkState(l, f.wide) != TUKZ_DETACHED) return false;
      SetRight(l, f.wide, b->TiHo);
      b->TiHo = i;
      if (f.grouped) b->Fo -= 1;
      SetState(l, f.wide, TUKZ_RELEASED);
      return true;
    }
    default: return false;
  }
}

void Destroyed(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
  const u32 row = Hrx0_Ta__ChyYe__Jy_wu(c);
  TaTx__ChyYe__ChiTable[row](ctx, c, 0, c->Block);
}

// After the close: the element-tree unlink and the removal operation.
void AfterRemoval(HriKx_v* ctx, Hrx0_Ta__Cursor* c, u32 i, bool tree_node, u64 verb) {
  if (tree_node) Hrx0_Ta__TiGwe__Try(ctx, (u64)c->ElementBlock.TxVx << 32 | i);
  RunBlockOperation(ctx, c, verb);
}

// The first element by strategy, or none; a tree's walk to it in `path`.
u32 FirstOf(Hrx0_Ta__Cursor* c, const Form& f, TreePath* path) {
  KuTi* b = c->Block;
  if (f.grouped && !c->IndexHeader) return kNone;
  switch (f.shape) {
    case kArray:
      if (HeaderCount(c, f) == 0) return kNone;
      return HeaderStart(c, f) < b->Most ? HeaderStart(c, f) : kNone;
    case kList: {
      const u32 head = HeaderStart(c, f);
      c->Current = head;
      return head < b->Most ? head : kNone;
    }
    case kTree: {
      const u32 x = TreeFirst(c, HeaderStart(c, f), f.wide, path);
      return x < b->Most ? x : kNone;
    }
    default: return kNone;
  }
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiChi(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (!c) return 0;
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  if (!ValueFits(ctx, c, s)) {
    Close(ctx, 1);
    return 0;
  }
  const Form f = FormOf(c);
  const u32 i = s->Reference.Ti;
  const bool removed = RemoveAt(c, f, i);
  // A middle array element stays but is still destroyed; a list or tree
  // element that was already released is not destroyed twice.
  const bool destroy = removed || f.shape == kArray;
  if (destroy) Destroyed(ctx, c);
  Hri1_Sz__JzSpy__ChyJyHo(ctx, c->ElementSlot);
  const u64 verb = (c->Flags & 1) || !destroy ? 0 : c->Block->Ta.RemoveOperation;
  const bool tree_node = destroy && (c->Block->Ta.Parts & 1);
  Close(ctx, 1);
  AfterRemoval(ctx, c, i, tree_node, verb);
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiChi(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (!c) return 0;
  KuTi* b = c->Block;
  const Form f = FormOf(c);
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  bool timed = ((b->Ta.LayoutBits >> 2) & 7) == 3, threshold_set = false;
  f64 threshold = 0;
  if (timed && ctx->Status == 0 && s->Data &&
      (SlotType(s) == b->Ta.KeyType ||
       (SlotType(s) == b->Ta.ElementType && (s->Reference.Brz_NoVy.KiTo_q >> 8) == (b->Ta.KindWord >> 8)))) {
    memcpy(&threshold, s->Data, 8);
    threshold_set = true;
  }
  TreePath path;
  path.n = 0;
  u32 i = FirstOf(c, f, &path);
  if (i != kNone && f.shape == kTree && threshold_set) {
    f64 key;
    memcpy(&key, LinkAt(c, i) - c->KeyDistance, 8);
    if (threshold - key < 0) i = kNone;
  }
  if (i == kNone) {
    c->ElementSlot = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
    c->Current = kNone;
    Close(ctx, 1);
    return 0;
  }
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, c->ElementBlock.Brz_NoVy.TiNy_wJy, ElementAt(c, i));
  if (ctx->Status != 0) {
    Close(ctx, 1);
    return 0;
  }
  c->ElementSlot = n;
  RemoveAt(c, f, i, &path);
  Destroyed(ctx, c);
  c->Current = i;
  const u64 verb = (c->Flags & 1) ? 0 : b->Ta.RemoveOperation;
  const bool tree_node = b->Ta.Parts & 1;
  Close(ctx, 1);
  AfterRemoval(ctx, c, i, tree_node, verb);
  return 0;
}

// Re-key begin acts on a linked element only, re-key end on a detached one:
// anything else would run list or tree code on an element outside the order.
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiYe__Ya(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (!c) return 0;
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  if (!ValueFits(ctx, c, s)) {
    if (SyKi_l.MoDz) ORV_FATAL(ctx, 71, 22, "Err: Ta TiYe__Ya using Invalid Jz");
    Close(ctx, 1);
    return 0;
  }
  const Form f = FormOf(c);
  const u32 i = s->Reference.Ti;
  KuTi* b = c->Block;
  if ((f.shape == kList || f.shape == kTree) && i < b->Most && (!f.grouped || c->IndexHeader)) {
    void* l = LinkAt(c, i);
    if ((LinkState(l, f.wide) & 6) == 0 && LinkSelf(l, f.wide) == i) {
      if (f.shape == kTree) {
        TreeRemove(c, f, l);
      } else if (ListRelease(c, f, l) == 1) {
        // The release put the element at the head of the released chain:
        // take it straight back off, detached.
        b->TiHo = LinkRight(l, f.wide);
        if (f.grouped) b->Fo += 1;
        SetRight(l, f.wide, NoneOf(f));
        SetState(l, f.wide, TUKZ_DETACHED);
      }
    }
  }
  Close(ctx, 1);
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiYe__Yi(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (!c) return 0;
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  if (!ValueFits(ctx, c, s)) {
    if (SyKi_l.MoDz) ORV_FATAL(ctx, 71, 22, "Err: Ta TiYe__Yi using Invalid Jz");
    Close(ctx, 1);
    return 0;
  }
  const Form f = FormOf(c);
  const u32 i = s->Reference.Ti;
  if ((f.shape == kList || f.shape == kTree) && i < c->Block->Most && (!f.grouped || c->IndexHeader)) {
    void* l = LinkAt(c, i);
    if (LinkState(l, f.wide) == TUKZ_DETACHED && LinkSelf(l, f.wide) == i) {
      if (f.shape == kList)
        LinkIn(c, f, l);
      else
        TreeInsert(c, f, l);
    }
  }
  Close(ctx, 1);
  return 0;
}
