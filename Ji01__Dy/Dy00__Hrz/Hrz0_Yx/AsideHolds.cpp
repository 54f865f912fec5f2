// The notes of gates held outside the slots. They live with the thread, as
// the holds they stand for do: a brain runs on one thread, and a growth reads
// the notes of the brain that runs it, which is the thread's own. Noting
// costs a few stores in the slot-less takes only; the gate takes and
// releases through slots stay as they are.
#include "Hri1_Sz.h"
#include "Hrz0_Yx.h"

namespace {

[[gnu::tls_model("initial-exec")]] thread_local Hrz0_Yx__AsideHolds tAside;

}  // namespace

void Hrz0_Yx__HoldAside(YxToGate* gate, u32 exclusive, u32 follows) {
  Hrz0_Yx__AsideHolds& a = tAside;
  if (a.Count < HRZ0_YX_ASIDE_ROOM) a.Holds[a.Count++] = {gate, (u8)(exclusive != 0), (u8)(follows != 0)};
}

void Hrz0_Yx__LetGoAside(YxToGate* gate, u32 exclusive, u32 follows) {
  Hrz0_Yx__AsideHolds& a = tAside;
  for (u32 i = a.Count; i-- > 0;) {
    const Hrz0_Yx__AsideHold& n = a.Holds[i];
    if ((gate && n.Gate != gate) || n.Exclusive != (exclusive != 0) || n.Follows != (follows != 0)) continue;
    a.Holds[i] = a.Holds[--a.Count];
    return;
  }
}

Hrz0_Yx__AsideHolds* Hrz0_Yx__Aside(void) { return &tAside; }

u32 Hrz0_Yx__HoldsHere(const HriKx_v* ctx, const YxToGate* gate) {
  u32 n = 0;
  if (ctx)
    for (const YxToGate* s : ctx->GateSlots) n += s == gate;
  const Hrz0_Yx__AsideHolds& a = tAside;
  for (u32 i = 0; i < a.Count; ++i) n += a.Holds[i].Gate == gate;
  return n;
}
