// The group's life-cycle hooks. Pause and resume hand a fresh type-565 value
// to three operations each; the value is made current again before every
// operation, since an operation may leave another slot current. The hook
// leaves the working stack as it found it: the value and whatever the
// operations left above it are dropped, or every pause and resume would
// leave one more slot behind.
#include "Hri1_Sz.h"
#include "Hru5_Smz.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

namespace {

struct Verb {
  u32 Row, Column;
};
constexpr Verb kPause[3] = {{7, 25}, {7, 17}, {7, 4}};
constexpr Verb kResume[3] = {{7, 5}, {7, 18}, {7, 26}};

u64 RunOnValue(HriKx_v* ctx, const Verb (&verbs)[3]) {
  if (!(__atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & HRU5_HOOK_FLAG)) return 0;
  JzNz__Ti_t* f = ctx->TopicFrame;
  const JzNz__Ti_t kept = *f;
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRU5_HOOK_TYPE, nullptr);
  const bool typed = Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, n)) == HRU5_HOOK_TYPE;
  u64 result = 0;
  if (!typed) Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
  for (u32 k = 0; typed && k < 3; ++k) {
    ctx->TopicFrame->CurrentSlot = n;
    result = Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, verbs[k].Row, verbs[k].Column);
  }
  // Only the frame the value went into is wound back; an operation that
  // left a topic open has its own frame current, which is not this hook's.
  // A failed push leaves slot 0 current, as the error answer made it.
  if (ctx->TopicFrame == f) {
    f->NextFree = kept.NextFree;
    f->DataUsed = kept.DataUsed;
    if (typed) f->CurrentSlot = kept.CurrentSlot;
  }
  return result;
}

}  // namespace

void Hru__SyBri__Ya(HriKx_v*) {}
void Hru__SyBri__Yi(HriKx_v*) {}
u64 Hru__SyBri__YoMo(HriKx_v* ctx) { return RunOnValue(ctx, kPause); }
u64 Hru__SyBri__YoMu(HriKx_v* ctx) { return RunOnValue(ctx, kResume); }
