#include <string.h>

#include "Dumps.h"
#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "OperationSteps.h"
#include "Resolution.h"

// Routines for callers outside the collection module: each names a block,
// lets the cursor operation open it and a positioning operation move in it,
// and reads the index the positioning left.

using namespace hrx0_ta;

namespace {

constexpr u32 kFail = 0xFFFFFFFF;
constexpr u32 kLogStep = 80;
constexpr u64 kNameView = 0x100003001ull;

// The cursor's current element named by a new kind-5 reference slot (its
// data resolved, as the positioning reads it); the step to the next element
// rewrites that slot. Its index, or 0 when the stack is full.
u16 StepFrom(HriKx_v* ctx, u16 cursor_slot, ToVy element) {
  void* data = TxKu__ToVy__Resolve(ctx, &element, 0);
  const u16 prepared = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_VALUE, &element, data);
  if (!prepared) return 0;
  ((Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data)->ElementSlot = prepared;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_NEXT);
  return prepared;
}

u32 Positioned(HriKx_v* ctx, ToVy* first, ToVy element) {
  u16 cursor_slot;
  if (!CursorOn(ctx, first, &cursor_slot, HRX0_TA_OP_CURSOR)) return kFail;
  const u16 prepared = StepFrom(ctx, cursor_slot, element);
  return prepared ? Slot(ctx, prepared)->Reference.Ti : kFail;
}

struct Operand {
  u16 Slot;
  u16 Spare;
  u32 Element;
};

Operand* OperandOf(HriKx_v* ctx, u32 o) { return (Operand*)Slot(ctx, o)->Data; }

// One walk over the elements of the cursor the operand names.
void Walk(HriKx_v* ctx, bool from_none) {
  const u32 o = Hri1_Sz__JzSpy__Vx_wu(ctx, ctx->TopicFrame->CurrentSlot);
  Operand* operand = OperandOf(ctx, o);
  if (!operand) return;
  const u32 k = Hri1_Sz__JzSpy__Vx_wu(ctx, operand->Slot);
  if (Hri1_Sz__JzSpy__Jy_wu(Slot(ctx, k)) != kCursorType) return;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 e = NextFree(ctx);
  if (from_none) OperandOf(ctx, o)->Element = 0xFFFFFFFF;
  const u16 h = NextFree(ctx);  // operation 2 brackets nothing here
  MakeCurrent(ctx, k);
  Run(ctx, HRX0_TA_OP_FIRST);
  const u32 t = NextFree(ctx) - 1u;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 u = NextFree(ctx);
  while (Hri1_Sz__JzSpy__Jy_wu(Slot(ctx, t)) != 0) {
    OperandOf(ctx, o)->Slot = (u16)t;
    MakeCurrent(ctx, o);
    Run(ctx, HRX0_TA_OP_WALK_BODY);
    OperandOf(ctx, o)->Element = Slot(ctx, t)->Reference.Ti;
    MakeCurrent(ctx, k);
    Run(ctx, HRX0_TA_OP_NEXT);
    MakeCurrent(ctx, u - 1u);
    Run(ctx, HRX0_TA_OP_UNWIND);
  }
  MakeCurrent(ctx, h - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
  MakeCurrent(ctx, e - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
}

}  // namespace

u32 JxWy_JxRe__ChyTi(HriKx_v* ctx, u32 a, u32 s, u32 n) {
  ToVy first{s, a, {JXWY_TYPE, Tx_TiJy__JxWy_k}};
  u16 cursor_slot;
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &first, &cursor_slot, HRX0_TA_OP_CURSOR);
  if (!cursor) return kFail;
  cursor->Repeat = n;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, HRX0_TA_OP_FIRST);
  const JzSpy__Ti_t* top = Top(ctx);
  return top ? top->Reference.Ti : kFail;
}

u32 JxWy_JxReTi__ChyKwe(HriKx_v* ctx, u32 a, u32 s, u32 g) {
  ToVy first{s, a, {JXWY_TYPE, Tx_TiJy__JxWy_k}};
  return Positioned(ctx, &first, ToVy{g, a, {JXRE_TYPE, Tx_TiJy__JxRe_k}});
}

u32 JxKz_Ti__ChyKwe(HriKx_v* ctx, u32 t, u32 a, u32 i) {
  ToVy first{0, a, {JXKO_ITEM_TYPE, 0x504}};
  return Positioned(ctx, &first, ToVy{i, a, {t, Tx_TiJy__JxKz_k}});
}

u32 Hrx0_Ta__ToVy__Va_Kwe__wTi(HriKx_v* ctx, const ToVy* reference) {
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 base = NextFree(ctx);
  ToVy r = *reference;
  u16 cursor_slot;
  u32 h = 0;
  // The cursor over the element's container steps from the element itself.
  Hrx0_Ta__Cursor* cursor = CursorOn(ctx, &r, &cursor_slot, HRX0_TA_OP_ITEM_CURSOR);
  if (cursor && cursor->ElementSize) {
    const u16 stepped = StepFrom(ctx, cursor_slot, r);
    const JzSpy__Ti_t* top = stepped ? Top(ctx) : nullptr;
    const u32 ti = top ? top->Reference.Ti : 0;
    if (top && HoldsTyped(top)) h = ti;
    ORV_LOG(ctx, kLogStep, "NAME_STEP: %d -> %d [%d]", (int)r.Ti, (int)ti, (int)h);
    const Hre7_Me__TextView view = Hre7_Me__View(kNameView);
    Sma__ToVy__Te(ctx, kLogStep, &view, &r, "NAME_STEP");
    Sma__Ta(ctx, kLogStep, &view, &r, 0, 0);
  }
  // The work is closed on every way out, so a failed step leaves no topic.
  MakeCurrent(ctx, base - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
  return h;
}

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy(HriKx_v* ctx) { return Run(ctx, HRX0_TA_OP_SINGLE_SLOT); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi(HriKx_v* ctx) { return Run(ctx, HRX0_TA_OP_SINGLE); }

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Gry(HriKx_v* ctx) {
  Walk(ctx, false);
  return 0;
}
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Dy(HriKx_v* ctx) {
  Walk(ctx, true);
  return 0;
}
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Du(HriKx_v* ctx) { return JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Dy(ctx); }
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Zx(HriKx_v* ctx) { return JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Dy(ctx); }
