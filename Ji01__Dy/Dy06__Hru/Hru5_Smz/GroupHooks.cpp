// The group's life-cycle hooks. Pause and resume hand a fresh type-565 value
// to three operations each; the value is made current again before every
// operation, since an operation may leave another slot current.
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
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRU5_HOOK_TYPE, nullptr);
  if (Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, n)) != HRU5_HOOK_TYPE) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  u64 result = 0;
  for (const Verb& v : verbs) {
    ctx->TopicFrame->CurrentSlot = n;
    result = Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, v.Row, v.Column);
  }
  return result;
}

}  // namespace

void Hru__SyBri__Ya(HriKx_v*) {}
void Hru__SyBri__Yi(HriKx_v*) {}
u64 Hru__SyBri__YoMo(HriKx_v* ctx) { return RunOnValue(ctx, kPause); }
u64 Hru__SyBri__YoMu(HriKx_v* ctx) { return RunOnValue(ctx, kResume); }
