// Clearing a block. A block whose elements contain further elements (super-
// groups, groups, ...) first has each element's contents cleared through the
// operation table, with no gate held; then the block's own order is emptied
// under the exclusive hold.
#include "CursorSupport.h"

using namespace hrx0_ta;

// Operation 1 brackets nothing; 2 first element; 3 open a topic; 4 cursor
// over the element's contents; 5 clear it; 6 next element; 7 unwind the
// topic to its start; 8 close the topic.
const Hrx5_Ji__VerbId Hrx0_Ta__ClearWalk[8] = {
    {0, 0}, {HRX0_TA_ROW, HRX0_TA_COL_FIRST}, {4, 4}, {HRX0_TA_ROW, HRX0_TA_COL_CONTENTS_CURSOR},
    {HRX0_TA_ROW, HRX0_TA_COL_CLEAR}, {HRX0_TA_ROW, HRX0_TA_COL_NEXT}, {4, 5}, {4, 6},
};

namespace {

constexpr u32 kNone = 0xFFFFFFFF;

bool ContainerKind(u32 k) { return k == 5 || k == 6 || k == 13 || k == 17 || k == 18 || k == 21 || k == 25; }

void Run(HriKx_v* ctx, u32 op) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, Hrx0_Ta__ClearWalk[op].Row, Hrx0_Ta__ClearWalk[op].Column); }
void Current(HriKx_v* ctx, u32 slot) { ctx->TopicFrame->CurrentSlot = (u16)slot; }
u32 NextFree(HriKx_v* ctx) { return ctx->TopicFrame->NextFree; }

// False when operation 4 left no cursor (the error path has run).
bool WalkContents(HriKx_v* ctx, u32 s) {
  Current(ctx, s);
  Run(ctx, 0);
  const u32 a = NextFree(ctx);
  Current(ctx, s);
  Run(ctx, 1);
  const u32 t = NextFree(ctx) - 1;
  Current(ctx, s);
  Run(ctx, 2);
  const u32 c = NextFree(ctx);
  for (u32 guard = 0; SlotType(Slot(ctx, t)) != 0 && guard < 0x40000000; ++guard) {
    const u16 r = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, HRX0_TA_REFERENCE_TYPE, &Slot(ctx, t)->Reference);
    Current(ctx, r);
    Run(ctx, 3);
    const u32 below = NextFree(ctx) - 1;
    if (SlotType(Slot(ctx, below)) != HRX0_TA_CURSOR_TYPE) {
      Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
      return false;
    }
    Current(ctx, below);
    Run(ctx, 4);
    Current(ctx, s);
    Run(ctx, 5);
    Current(ctx, c - 1);
    Run(ctx, 6);
  }
  Current(ctx, a - 1);
  Run(ctx, 7);
  Current(ctx, s);
  return true;
}

// Block lists and trees: every slot below Most goes on the chain of released
// elements in index order, detached ones included.
template <typename L>
void ChainAll(Hrx0_Ta__Cursor* c, const Form& f) {
  KuTi* b = c->Block;
  const u32 none = NoneOf(f);
  b->IndexHead = none;
  c->Current = none;
  b->TiHo = b->Most ? 0 : none;
  if (b->Most == 0) return;
  b->Fo = 0;
  for (u32 i = 0; i < b->Most; ++i) {
    L* l = (L*)LinkAt(c, i);
    l->Self = (typename Width<L>::Index)i;
    l->State = TUKZ_RELEASED;
    l->Left = (typename Width<L>::Index)none;
    l->Right = (typename Width<L>::Index)(i + 1 < b->Most ? i + 1 : none);
  }
}

// A grouped tree: from the rightmost element down, each removed and
// released; bounded by Most so a damaged tree ends.
void EmptyGroupTree(Hrx0_Ta__Cursor* c, const Form& f) {
  KuTi* b = c->Block;
  JxRe__Ti_t* g = Group(c);
  for (u32 n = 0; n <= b->Most; ++n) {
    const u32 x = TreeEnd(c, f, false);
    if (x >= b->Most) break;
    TuKz__16_t* l = (TuKz__16_t*)LinkAt(c, x);
    if (!TreeRemove(c, f, l)) break;
    l->Right = (u16)b->TiHo;
    b->TiHo = x;
    b->Fo -= 1;
    l->State = TUKZ_RELEASED;
  }
  g->FirstItem = TUKZ_NONE16;
  c->Current = TUKZ_NONE16;
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__ChyStz(HriKx_v* ctx) {
  const u32 s = CurrentIndex(ctx);
  Hrx0_Ta__Cursor* c = OperandCursor(ctx);
  if (!c) return 0;
  if (c->ElementSize != 0 && ContainerKind(KiTo_TiJy(c->ElementBlock.Brz_NoVy.KiTo_q))) {
    if (!WalkContents(ctx, s)) return 0;
  }
  Current(ctx, s);
  c = Prologue(ctx, 1);
  if (!c) return 0;
  const Form f = FormOf(c);
  KuTi* b = c->Block;
  if (f.grouped && !c->IndexHeader) {
  } else if (f.shape == kArray && !f.grouped) {
    b->Most = b->Fo = 0;
  } else if (f.shape == kArray) {
    Group(c)->ItemCount = 0;
  } else if (f.shape == kList && f.grouped) {
    Hrx0_Ta__List__KoChiG16_y(c, Group(c));
  } else if (f.shape == kTree && f.grouped) {
    EmptyGroupTree(c, f);
  } else if (f.shape == kList || f.shape == kTree) {
    if (f.wide)
      ChainAll<TuKz__32_t>(c, f);
    else
      ChainAll<TuKz__16_t>(c, f);
  }
  Close(ctx, 1);
  return 0;
}
