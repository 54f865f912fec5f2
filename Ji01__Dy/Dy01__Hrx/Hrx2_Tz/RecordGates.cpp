// Shutting the gates of records about to move. The opens themselves stay as
// they are (nothing is added to an uncontended take or release): the growth
// takes each gate the way a writer does, so the gate lock's own ordering
// tells it whether a reader is inside or passing. A reader that raised the
// count on a gate this growth holds sees the guard and takes its count back
// there, in the old records, which the copy never trusts: the copied counts
// are set from this brain's own holds.
//
// Like a writer, a growth that finds readers inside a gate counts among its
// waiting writers until they have left, so that brains re-opening the record
// one after another cannot keep it out; it takes that count back whenever it
// steps back.
//
// Waiting is bounded. The brain that grows a block usually holds the record
// that owns it (collection record 1 for the collection records, record c
// for lane c), and another brain that holds one of the records may be
// waiting for exactly that record: neither would ever go on. Past the bound
// the growth gives up and its caller reports a failed growth, as when the
// pool has no room.
//
// The growing brain's own holds are its slots and its notes of holds outside
// them (Hrz0_Yx.h). One whose let-go goes back to the address it took cannot
// move with its record, and waiting for it would be waiting for itself: the
// growth then ends at once, the records where they were.
#include "RecordGates.h"

#include <string.h>

#include <chrono>
#include <thread>

#include "GateLock.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace hrx2_tz {
namespace {

using Clock = std::chrono::steady_clock;

// The guard of a gate taken for a move.
constexpr u32 kMovedAway = kGateShut;
// How long a growth waits for the other brains to let go of the records; a
// brain holds a record for the length of one operation.
constexpr std::chrono::milliseconds kWaitBound{2000};
constexpr u32 kNone = 0xFFFFFFFFu;

u32 BrainOf(const HriKx_v* ctx) { return ctx ? ctx->BrainNumber : 0; }

YxToGate* GateAt(u8* records, u32 i, u32 size) { return (YxToGate*)(records + (u64)i * size); }

// Only the holder writes its own number into a guard, so a guard that reads
// as this brain's is held by it. Brain 0 is a free guard's value.
bool HeldHere(u32 brain, const YxToGate* g) {
  return brain != 0 && __atomic_load_n(&g->Guard, __ATOMIC_RELAXED) == brain;
}

// The first record this brain holds in a way the move would lose: noted
// without following, or held exclusively with neither a slot nor a note.
u32 HeldBehind(const HriKx_v* ctx, const GatedRecords& old) {
  const Hrz0_Yx__AsideHolds* aside = Hrz0_Yx__Aside();
  const u64 bytes = (u64)old.Count * old.Size;
  u32 first = kNone;
  for (u32 i = 0; i < aside->Count; ++i) {
    const Hrz0_Yx__AsideHold& n = aside->Holds[i];
    const u8* p = (const u8*)n.Gate;
    if (n.Follows || p < old.Data || p >= old.Data + bytes) continue;
    const u32 at = (u32)((u64)(p - old.Data) / old.Size);
    if (at < first) first = at;
  }
  if (first != kNone) return first;
  const u32 brain = BrainOf(ctx);
  for (u32 i = 0; i < old.Count; ++i) {
    const YxToGate* g = GateAt(old.Data, i, old.Size);
    if (HeldHere(brain, g) && Hrz0_Yx__HoldsHere(ctx, g) == 0) return i;
  }
  return kNone;
}

// Takes one gate for the move unless this brain holds it exclusively. Seeing
// readers other than this brain's own holds, it counts among the gate's
// waiting writers (`raised`) and lets the guard go; once they have left it
// takes that count back, as a writer does when it enters.
bool Shut(const HriKx_v* ctx, YxToGate* g, bool* raised) {
  if (HeldHere(BrainOf(ctx), g)) return true;
  if (!hrz0_yx::TryGuard(g, kMovedAway)) return false;
  if (__atomic_load_n(&g->Readers, __ATOMIC_SEQ_CST) == Hrz0_Yx__HoldsHere(ctx, g)) {
    if (*raised) __atomic_sub_fetch(&g->WritersWaiting, 1, __ATOMIC_RELAXED);
    *raised = false;
    return true;
  }
  if (!*raised) __atomic_add_fetch(&g->WritersWaiting, 1, __ATOMIC_RELAXED);
  *raised = true;
  hrz0_yx::ReleaseGuard(g, kMovedAway);
  return false;
}

// Frees the first n gates again but those this brain held before, and takes
// back the count among the waiting writers of gate n when it raised it.
void StepBack(const GatedRecords& old, u32 n, bool* raised) {
  if (*raised) __atomic_sub_fetch(&GateAt(old.Data, n, old.Size)->WritersWaiting, 1, __ATOMIC_RELAXED);
  *raised = false;
  for (u32 i = 0; i < n; ++i) {
    YxToGate* g = GateAt(old.Data, i, old.Size);
    if (__atomic_load_n(&g->Guard, __ATOMIC_RELAXED) == kMovedAway) hrz0_yx::ReleaseGuard(g, kMovedAway);
  }
}

void GiveUp(HriKx_v* ctx, const GatedRecords& old, u32 busy, Clock::duration waited) {
  const YxToGate* g = GateAt(old.Data, busy, old.Size);
  const u32 guard = __atomic_load_n(&g->Guard, __ATOMIC_RELAXED);
  const u32 readers = __atomic_load_n(&g->Readers, __ATOMIC_RELAXED);
  if (SyKi_l.MoDz)
    ORV_LOG(ctx, 117,
            "KuTi Resize of lane %u records of package %u given up after %.3f s: record %u held (guard %u, readers "
            "%u); the records stay where they are",
            old.Lane, old.Package, std::chrono::duration<f64>(waited).count(), busy, guard, readers);
}

}  // namespace

bool ShutRecordGates(HriKx_v* ctx, const GatedRecords& old) {
  const u32 behind = HeldBehind(ctx, old);
  if (behind != kNone) {
    GiveUp(ctx, old, behind, Clock::duration::zero());
    return false;
  }
  const Clock::time_point start = Clock::now();
  Clock::time_point since = start;
  u32 shut = 0, waiting = kNone, attempt = 0;
  bool raised = false;
  for (;;) {
    while (shut < old.Count && Shut(ctx, GateAt(old.Data, shut, old.Size), &raised)) ++shut;
    if (shut == old.Count) return true;
    const Clock::time_point now = Clock::now();
    if (waiting != shut) waiting = shut, since = now;
    if (now - start > kWaitBound || hrz0_yx::ShuttingDown()) {
      GiveUp(ctx, old, shut, now - start);
      StepBack(old, shut, &raised);
      return false;
    }
    if (now - since > kGatePatience) {
      StepBack(old, shut, &raised);
      shut = 0, waiting = kNone;
      std::this_thread::sleep_for(kGatePatience);
      continue;
    }
    Hrz_Yield__BackOffStep(BrainOf(ctx), ++attempt);
  }
}

void CopyRecords(HriKx_v* ctx, const GatedRecords& old, u8* to, u32 copied) {
  constexpr u32 gate = sizeof(YxToGate);
  for (u32 i = 0; i < copied; ++i)
    memcpy(to + (u64)i * old.Size + gate, old.Data + (u64)i * old.Size + gate, old.Size - gate);
  OpenCopiedGates(ctx, old, to, copied);
}

void OpenCopiedGates(HriKx_v* ctx, const GatedRecords& old, u8* to, u32 copied) {
  const u32 brain = BrainOf(ctx);
  for (u32 i = 0; i < old.Count; ++i) {
    YxToGate* from = GateAt(old.Data, i, old.Size);
    const bool mine = HeldHere(brain, from);
    if (i < copied) {
      // The count of waiting writers comes as it stood: a writer raises and
      // lowers it only while it holds the guard, and from now on the guard
      // it can take is the copy's. This growth's own count went back when it
      // took the gate.
      YxToGate* g = GateAt(to, i, old.Size);
      g->Guard = mine ? brain : 0;
      g->Readers = (u16)(mine ? 0 : Hrz0_Yx__HoldsHere(ctx, from));
      g->WritersWaiting = __atomic_load_n(&from->WritersWaiting, __ATOMIC_RELAXED);
    }
    if (mine) __atomic_store_n(&from->Guard, kMovedAway, __ATOMIC_RELAXED);
  }
}

}  // namespace hrx2_tz
