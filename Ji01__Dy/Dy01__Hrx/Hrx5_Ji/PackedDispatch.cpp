// Dispatches that push their operands first: an argument record (a typed
// value whose 16-bit words name the slots of its references) or one
// reference, made current. Argument words keep the full slot index: a low
// byte alone would send handlers to the wrong slot once the stack passes 255.
#include "Hrx5_Ji.h"
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace {

[[noreturn]] void NoOperation(HriKx_v* ctx) {
  ORV_FATAL(ctx, 47, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
            "Hrx5_Ji__JiWxTra__TxTi__Gru", "Hrx5_Ji__JiWx00__Tra", 134);
  __builtin_unreachable();
}

u64 DispatchPacked(HriKx_v* ctx, u64 verb) {
  const u32 row = (u32)(verb >> 32);
  if (row == 0) return 0;
  if (row >= kVerbRows) NoOperation(ctx);
  return Hrx5_Ji__VerbInvoke(ctx, row, (u32)verb);
}

// Pushes the zero-filled argument record; false when the push failed (the
// error convention has run).
bool PushRecord(HriKx_v* ctx, u32 type, u16* index) {
  const u16 before = ctx->TopicFrame->NextFree;
  *index = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, type, nullptr);
  return ctx->TopicFrame->NextFree != before;
}

void PushArgument(HriKx_v* ctx, u16 record, u32 word, const ToVy* reference) {
  if (!reference || !ToVy__VzGri_y(ctx, reference)) return;
  const u16 before = ctx->TopicFrame->NextFree;
  const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JZSPY_KIND_REFERENCE, reference);
  if (ctx->TopicFrame->NextFree == before) return;
  ((u16*)Hri1_Sz__JzSpy_p(ctx, record)->Data)[word] = n;
}

u64 PackedWithRecord(HriKx_v* ctx, u64 verb, u32 type, const ToVy* const* refs, u32 count) {
  u16 record;
  if (!PushRecord(ctx, type, &record)) return 0;
  for (u32 i = count; i-- > 0;) PushArgument(ctx, record, i, refs[i]);
  ctx->TopicFrame->CurrentSlot = record;
  return DispatchPacked(ctx, verb);
}

}  // namespace

u64 Hrx5_Ji__JiSxChy__JiWxTra__ToStx(HriKx_v* ctx, u64 verb, const ToVy* reference) {
  const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JZSPY_KIND_REFERENCE, reference);
  ctx->TopicFrame->CurrentSlot = n;
  return DispatchPacked(ctx, verb);
}

u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSta(HriKx_v* ctx, u64 verb, u32 type, const ToVy* r0, const ToVy* r1) {
  const ToVy* refs[] = {r0, r1};
  return PackedWithRecord(ctx, verb, type, refs, 2);
}

u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSti(HriKx_v* ctx, u64 verb, u32 type, const ToVy* r0, const ToVy* r1,
                                     const ToVy* r2) {
  const ToVy* refs[] = {r0, r1, r2};
  return PackedWithRecord(ctx, verb, type, refs, 3);
}

u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSte(HriKx_v* ctx, u64 verb, u32 type, const ToVy* r0, const ToVy* r1,
                                     const ToVy* r2, const ToVy* r3) {
  const ToVy* refs[] = {r0, r1, r2, r3};
  return PackedWithRecord(ctx, verb, type, refs, 4);
}

// Binding a work plan: mode 0 makes its first reference current as it is
// (kind 2, unchecked); modes 1 to 3 build an argument record of 2, 3 or 4
// references, the last one first.
u64 Hrx5_Ji__JiWxTra__KiPy(HriKx_v* ctx, const Hrz5_Ki__WzSz_t* plan) {
  if (!plan || plan->Row == 0) return 0;
  const u32 mode = plan->Flags & 3;
  if (mode == 0) {
    // A plan without an argument carries the all-zero reference: it names
    // nothing, so nothing is resolved for it (package 0 need not exist).
    const ToVy& a = plan->Arguments[0];
    const bool none = a.Ti == 0 && a.TxVx == 0 && a.Brz_NoVy.TiNy_wJy == 0 && a.Brz_NoVy.KiTo_q == 0;
    ctx->TopicFrame->CurrentSlot = none ? Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, 2, &a, nullptr)
                                        : Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &a);
  } else {
    u16 record;
    if (!PushRecord(ctx, plan->ArgumentType, &record)) return 0;
    for (u32 i = mode + 1; i-- > 0;) PushArgument(ctx, record, i, &plan->Arguments[i]);
    ctx->TopicFrame->CurrentSlot = record;
  }
  if (plan->Row >= kVerbRows) NoOperation(ctx);
  return Hrx5_Ji__VerbInvoke(ctx, plan->Row, plan->Column);
}

// Bracketed dispatches run between (4,4) and (4,6); afterwards the frame's
// current slot is the last slot it held before the bracket.
void Hrx5_Ji__JiWxTra__JzNzMu(HriKx_v* ctx, u32 row, u32 column) {
  JzNz__Ti_t* f = ctx->TopicFrame;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 n = f->NextFree;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column);
  f->CurrentSlot = (u16)(n - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
}

void Hrx5_Ji__JiWxTra__KiPy__JzNzMu(HriKx_v* ctx, const Hrz5_Ki__WzSz_t* plan) {
  JzNz__Ti_t* f = ctx->TopicFrame;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 n = f->NextFree;
  if (plan && plan->Row != 0) Hrx5_Ji__JiWxTra__KiPy(ctx, plan);
  f->CurrentSlot = (u16)(n - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
}
