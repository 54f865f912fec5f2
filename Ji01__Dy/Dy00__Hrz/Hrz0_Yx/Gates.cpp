// Gates: a guard word taken by compare-and-swap, a reader count and a count
// of waiting writers. Every change of a field is a 32- or 16-bit atomic, since
// pool rows place gates at 4-byte alignment. The guard is the only lock: a
// shared holder keeps it only while it raises the reader count (a leaving
// reader lowers it without), an exclusive holder for the whole hold (with no
// readers left).
#include "Hrz0_Yx.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"
#include "GateLock.h"

using namespace hrz0_yx;

const char* const Hrz0_Yx__GateSlotLabels[16] = {
    "Wz_Chy",      "Sma_ChySma",  "HrxKu_Chy",   "Sy_Chy",
    "KaSmz_Chy",   "KaSmz_MyDevice", "Ta_Chy",   "Ta_My",
    "TxKo_00_Chy", "TxKo_01_Chy", "TxKo_02_Chy", "TxKo_03_Chy",
    "TxKo_00_My",  "TxKo_01_My",  "TxKo_02_My",  "TxKo_03_My",
};

namespace {

constexpr const char* kFileExclusive = "Hrz0_Yx__YxTo02__Bri";

[[noreturn]] void Misuse(HriKx_v* ctx, u32 slot, bool opened, u32 line, const char* name, const char* file) {
  ORV_FATAL(ctx, 7, 22,
            opened ? "\nBrain#%d Gate_%c.%d = x%X already Opened by This Brain Ln #%d @ %s in %s\n"
                   : "\nBrain#%d Gate_%c.%d = x%X not previously Open Ln #%d @ %s in %s\n",
            (int)ctx->BrainNumber, 'A' + (int)(slot / 4), (int)(slot % 4), slot, (int)line, name, file);
  __builtin_unreachable();
}

}  // namespace

bool Hrz0_Yx__LockExclusive(YxToGate* g, u32 brain) { return LockExclusive([g] { return g; }, brain) != nullptr; }

bool Hrz0_Yx__LockShared(YxToGate* g, u32 brain) { return LockShared([g] { return g; }, brain) != nullptr; }

// A reader leaving only lowers the count, which nobody waits against but a
// writer waiting for 0: it needs no guard. The release orders the reader's
// reads before the writer's acquiring look at the count.
void Hrz0_Yx__UnlockShared(YxToGate* g, u32) { __atomic_sub_fetch(&g->Readers, 1, __ATOMIC_RELEASE); }

void Hrz_YxTo__Ya__Gro_Chy(HriKx_v* ctx, u32 slot, YxToGate* gate) {
  if (ctx->GateSlots[slot]) {
    ctx->GateSlots[slot] = nullptr;
    Misuse(ctx, slot, true, 120, "Hrz_YxTo__Ya__Gro_Chy", kFileExclusive);
  }
  if (Hrz0_Yx__LockExclusive(gate, ctx->BrainNumber)) ctx->GateSlots[slot] = gate;
}

void Hrz_YxTo__Yi__Chy(HriKx_v* ctx, u32 slot) {
  YxToGate* g = ctx->GateSlots[slot];
  if (!g) Misuse(ctx, slot, false, 205, "Hrz_YxTo__Yi__Chy", kFileExclusive);
  ReleaseGuardIfHeld(g, ctx->BrainNumber);
  ctx->GateSlots[slot] = nullptr;
}

YxToGate* Hrz_YxTo__Ya__Gro_My_pk(HriKx_v* ctx, u32 slot, YxToGate* gate) {
  if (ctx->GateSlots[slot]) {
    ctx->GateSlots[slot] = nullptr;
    Misuse(ctx, slot, true, 221, "Hrz_YxTo__Ya__Gro_My_pk", kFileExclusive);
  }
  if (!Hrz0_Yx__LockShared(gate, ctx->BrainNumber)) return nullptr;
  ctx->GateSlots[slot] = gate;
  return gate;
}

void Hrz_YxTo__Yi__My(HriKx_v* ctx, u32 slot) {
  YxToGate* g = ctx->GateSlots[slot];
  if (!g) Misuse(ctx, slot, false, 255, "Hrz_YxTo__Yi__My", kFileExclusive);
  Hrz0_Yx__UnlockShared(g, ctx->BrainNumber);
  ctx->GateSlots[slot] = nullptr;
}

void Hrz0_Yx__GateMisuse(HriKx_v* ctx, u32 slot, u32 line, const char* name, const char* file) {
  Misuse(ctx, slot, true, line, name, file);
}
