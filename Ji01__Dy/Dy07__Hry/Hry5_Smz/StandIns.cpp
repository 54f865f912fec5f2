// Stand-ins of the layout engine for what a later change builds.
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"

// The textured-rectangle colour command and the box's group lines take its
// answer as an element index; 0 (the first element) until the lookup lands.
u32 Hry5_Smz__JiJaSmzVy_wu(u32, u32, u32, const void*) {
  if (SyKi_l.MoDz) ORV_PRINT("\nFn STUB_ONLY = %s", "Hry5_Smz__JiJaSmzVy_wu");
  return 0;
}

// The art instance does not name its colour reference, opacity and alpha yet:
// the textured rectangle emits nothing rather than a colour it would invent.
void Hry_MoYx__Ha__MzKy01__GwaZi(HriKx_v* ctx, u32, HryMoYx*) { ORV_STUB_ONLY(ctx); }

// ---- Element dispatch and dumps of later changes ------------------------
#include "Hri1_Sz.h"
#include "Hri3_Ne.h"
#include "HandlerFrame.h"

namespace {
constexpr u32 kCursorType = 543;
void Once(HriKx_v* ctx, u32* said, const char* name) {
  if (__atomic_exchange_n(said, 1u, __ATOMIC_ACQ_REL) == 0 && SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, name);
}
u32 SaidDispatch;
}  // namespace

// The element dispatch lays out no element yet: it binds the command block and
// the write queue, runs the screen chain and closes the frame with op 7.
void Hry5_Smz__HriKu__ChyMo(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame,
                            const void*, u64*, u32*) {
  Once(ctx, &SaidDispatch, "Hry5_Smz__HriKu__ChyMo");
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const ToVy command{0, 0, {HRY_VISUAL_COMMAND_TYPE, 0}};
  L->CommandSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, &command, &L->Command);
  ToVy queue{0, frame->WriteQueue, {442, 0x504}};
  const u16 m = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &queue);
  ctx->TopicFrame->CurrentSlot = m;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 3);
  const u16 top = (u16)(ctx->TopicFrame->NextFree - 1);
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_At(ctx, top);
  if (ctx->Status != 0 || !m || top == m || Hri1_Sz__JzSpy__Jy_wu(s) != kCursorType || !s->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
  } else {
    L->QueueSlot = top;
    Hry_MoYx__Se__MxPo__ChyFz(ctx, block, L);
    L->Command.Mode = 7;
    Hry5_Smz__MoJi__Cha(ctx, L);
    L->Links[2] = L->CurrentLink;
  }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
}
