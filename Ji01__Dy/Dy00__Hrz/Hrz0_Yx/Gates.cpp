// Gates: a guard word taken by compare-and-swap, a reader count and a count
// of waiting writers. Every change of a field is a 32- or 16-bit atomic, since
// pool rows place gates at 4-byte alignment. The guard is the only lock: a
// shared holder keeps it only while it raises the reader count (a leaving
// reader lowers it without), an exclusive holder for the whole hold (with no
// readers left).
#include "BoundedLookups.h"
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

// A gate word the caller names, not a record it looks up: most are a pool's,
// a table's or the log ring's, which nothing gives back, but a package
// record's gate may be shut for good by a close or a move while the open
// waits (its memory stays good meanwhile: a close retires it, Hrz0_Yx.h).
// So an open that must wait first finds out which record, if any, the word
// is the gate of; after every wait it looks that record up again before it
// touches the word. A record no longer found there (its package closed, or
// it moved) ends the open, as does a shut gate. Only the opens that must
// wait pay for the search.
struct Word {
  YxToGate* Gate;
  bool Placed;  // the search ran
  u32 Package, Lane, Index;  // Lane 0: not a record's gate
};

// Record i of the block when the word is its gate.
bool GateOfRecordIn(const KuTi* d, const YxToGate* g, u32* i) {
  const u8* data = KuTi_Data(d);
  const u32 size = KuTi_ElementSize(d);
  if (!data || size < sizeof(YxToGate) || (const u8*)g < data) return false;
  const u64 at = (u64)((const u8*)g - data);
  if (at % size != 0 || at / size >= KuTi_Most(d)) return false;
  *i = (u32)(at / size);
  return true;
}

// With the word's guard held, or before the first wait: the word is where it was.
void Place(Word* w) {
  w->Placed = true;
  const JxKo__Ti_t* registry = PackageRegistry();
  const u32 packages = registry ? KuTi_Most(&registry->JxKz_KuTi) : 0;
  for (u32 p = 0; p < packages; ++p) {
    const KuTi* records = hrx2_tz::PackageCollections(p);
    if (!records || !KuTi_Data(records)) continue;
    if (GateOfRecordIn(records, w->Gate, &w->Index)) {
      w->Package = p, w->Lane = 1;
      return;
    }
    for (u32 lane = 2; lane < 8; ++lane) {
      const JxKo__Ti_t* owner = (const JxKo__Ti_t*)hrx2_tz::BlockElement(records, lane);
      if (owner && GateOfRecordIn(&owner->JxKz_KuTi, w->Gate, &w->Index)) {
        w->Package = p, w->Lane = lane;
        return;
      }
    }
  }
}

// After a wait: the record's gate as a lookup finds it now
// (none when its package closed), or the word itself when it is no record's.
YxToGate* FoundAgain(const Word& w) {
  if (w.Lane == 0) return w.Gate;
  JxKo__Ti_t* r = nullptr;
  if (w.Lane == 1)
    r = hrx2_tz::Collection(w.Package, w.Index);
  else if (const JxKo__Ti_t* owner = hrx2_tz::Collection(w.Package, w.Lane))
    r = (JxKo__Ti_t*)hrx2_tz::BlockElement(&owner->JxKz_KuTi, w.Index);
  return r ? &r->Gate : nullptr;
}

bool ShutGuard(const YxToGate* g) {
  const u32 guard = __atomic_load_n(&g->Guard, __ATOMIC_RELAXED);
  return guard == HRZ0_YX_GATE_SHUT || guard == 0xFFFFFFFFu;
}

// The exclusive open of a word. A writer waiting for readers counts among
// the gate's waiting writers; a move copies that count with the record, so
// an open that finds its record moved takes it back there. While it counts,
// a shut gate is waited out rather than left (the close or move that shut it
// either ends, and the record is gone or elsewhere, or gives the gates back).
bool LockWordExclusive(YxToGate* g, u32 brain) {
  Word w{g, false, 0, 0, 0};
  u32 attempt = 0;
  bool raised = false;
  GraceOnline();
  for (;;) {
    if (TryGuard(g, brain)) {
      if (NoReaders(g)) {
        if (raised) TakeBackWriter(g);
        return true;
      }
      if (!raised) __atomic_add_fetch(&g->WritersWaiting, 1, __ATOMIC_RELAXED);
      raised = true;
      if (!w.Placed) Place(&w);
      ReleaseGuard(g, brain);
    } else {
      if (!w.Placed) Place(&w);
      if (!raised && ShutGuard(g)) return false;
    }
    Hrz_Yield__BackOffStep(brain, ++attempt);
    if (YxToGate* now = FoundAgain(w); now != g) {
      if (raised && now) TakeBackWriter(now);
      return false;
    }
    if (raised && ShuttingDown()) {
      TakeBackWriter(g);
      return false;
    }
  }
}

// The shared open of a word: no entry while a writer waits.
bool LockWordShared(YxToGate* g, u32 brain) {
  Word w{g, false, 0, 0, 0};
  u32 attempt = 0;
  bool writers = false;  // the guard was taken once, with a writer waiting
  GraceOnline();
  if (EnterUnguarded(g)) return true;
  for (;;) {
    if (TryGuard(g, brain)) {
      if (__atomic_load_n(&g->WritersWaiting, __ATOMIC_ACQUIRE) == 0) {
        __atomic_add_fetch(&g->Readers, 1, __ATOMIC_RELAXED);
        ReleaseGuard(g, brain);
        return true;
      }
      writers = true;
      if (!w.Placed) Place(&w);
      ReleaseGuard(g, brain);
    } else {
      if (!w.Placed) Place(&w);
      if (ShutGuard(g)) return false;
    }
    Hrz_Yield__BackOffStep(brain, ++attempt);
    if (writers && ShuttingDown()) return false;
    if (FoundAgain(w) != g) return false;
  }
}

}  // namespace

bool Hrz0_Yx__LockExclusive(YxToGate* g, u32 brain) { return LockWordExclusive(g, brain); }

bool Hrz0_Yx__LockShared(YxToGate* g, u32 brain) { return LockWordShared(g, brain); }

void Hrz0_Yx__UnlockExclusive(YxToGate* g, u32 brain) { ReleaseGuardIfHeld(g, brain); }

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
