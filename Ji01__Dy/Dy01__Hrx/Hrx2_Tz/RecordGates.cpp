// Shutting the gates of records about to move. The opens themselves stay as
// they are (nothing is added to an uncontended take or release): the growth
// takes each gate the way a writer does, so the gate lock's own ordering
// tells it whether a reader is inside or passing. A reader that raised the
// count on a gate this growth holds sees the guard and takes its count back
// there, in the old records, which the copy never trusts: the copied counts
// are set from this brain's own slots.
//
// Waiting is bounded. The brain that grows a block usually holds the record
// that owns it (collection record 1 for the collection records, record c
// for lane c), and another brain that holds one of the records may be
// waiting for exactly that record: neither would ever go on. Past the bound
// the growth gives up and its caller reports a failed growth, as when the
// pool has no room.
#include "RecordGates.h"

#include <chrono>
#include <thread>

#include "GateLock.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

namespace hrx2_tz {
namespace {

using Clock = std::chrono::steady_clock;

// The guard of a gate taken for a move: no brain has this number, and it is
// not the fill of memory given back to the pool.
constexpr u32 kMovedAway = 0xFFFFFFFEu;
// How long a growth waits for the other brains to let go of the records; a
// brain holds a record for the length of one operation.
constexpr std::chrono::milliseconds kWaitBound{2000};
// How long it keeps the gates it took while one more is busy, and then
// leaves them free.
constexpr std::chrono::milliseconds kPatience{10};
constexpr u32 kNone = 0xFFFFFFFFu;

u32 BrainOf(const HriKx_v* ctx) { return ctx ? ctx->BrainNumber : 0; }

YxToGate* GateAt(u8* records, u32 i, u32 size) { return (YxToGate*)(records + (u64)i * size); }

// Only the holder writes its own number into a guard, so a guard that reads
// as this brain's is held by it. Brain 0 is a free guard's value.
bool HeldHere(u32 brain, const YxToGate* g) {
  return brain != 0 && __atomic_load_n(&g->Guard, __ATOMIC_RELAXED) == brain;
}

// This brain's shared holds of a gate: the slots that hold it.
u32 SharedHolds(const HriKx_v* ctx, const YxToGate* g) {
  u32 n = 0;
  if (ctx)
    for (const YxToGate* s : ctx->GateSlots) n += s == g;
  return n;
}

bool Shut(const HriKx_v* ctx, YxToGate* g) {
  if (HeldHere(BrainOf(ctx), g)) return true;
  if (!hrz0_yx::TryGuard(g, kMovedAway)) return false;
  if (__atomic_load_n(&g->Readers, __ATOMIC_SEQ_CST) == SharedHolds(ctx, g)) return true;
  hrz0_yx::ReleaseGuard(g, kMovedAway);
  return false;
}

// Frees the first n gates again but those this brain held before.
void Reopen(const GatedRecords& old, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    YxToGate* g = GateAt(old.Data, i, old.Size);
    if (__atomic_load_n(&g->Guard, __ATOMIC_RELAXED) == kMovedAway) hrz0_yx::ReleaseGuard(g, kMovedAway);
  }
}

void GiveUp(HriKx_v* ctx, const GatedRecords& old, u32 busy, Clock::duration waited) {
  const YxToGate* g = GateAt(old.Data, busy, old.Size);
  const u32 guard = __atomic_load_n(&g->Guard, __ATOMIC_RELAXED);
  const u32 readers = __atomic_load_n(&g->Readers, __ATOMIC_RELAXED);
  Reopen(old, busy);
  if (SyKi_l.MoDz)
    ORV_LOG(ctx, 117,
            "KuTi Resize of lane %u records of package %u given up after %.3f s: record %u held (guard %u, readers "
            "%u); the records stay where they are",
            old.Lane, old.Package, std::chrono::duration<f64>(waited).count(), busy, guard, readers);
}

}  // namespace

bool ShutRecordGates(HriKx_v* ctx, const GatedRecords& old) {
  const Clock::time_point start = Clock::now();
  Clock::time_point since = start;
  u32 shut = 0, waiting = kNone, attempt = 0;
  for (;;) {
    while (shut < old.Count && Shut(ctx, GateAt(old.Data, shut, old.Size))) ++shut;
    if (shut == old.Count) return true;
    const Clock::time_point now = Clock::now();
    if (waiting != shut) waiting = shut, since = now;
    if (now - start > kWaitBound || hrz0_yx::ShuttingDown()) {
      GiveUp(ctx, old, shut, now - start);
      return false;
    }
    if (now - since > kPatience) {
      Reopen(old, shut);
      shut = 0, waiting = kNone;
      std::this_thread::sleep_for(kPatience);
      continue;
    }
    Hrz_Yield__BackOffStep(BrainOf(ctx), ++attempt);
  }
}

void OpenCopiedGates(HriKx_v* ctx, const GatedRecords& old, u8* to, u32 copied) {
  const u32 brain = BrainOf(ctx);
  for (u32 i = 0; i < old.Count; ++i) {
    YxToGate* from = GateAt(old.Data, i, old.Size);
    const bool mine = HeldHere(brain, from);
    if (i < copied) {
      // The count of waiting writers comes as it stood: a writer raises and
      // lowers it only while it holds the guard, and from now on the guard
      // it can take is the copy's.
      YxToGate* g = GateAt(to, i, old.Size);
      g->Guard = mine ? brain : 0;
      g->Readers = (u16)(mine ? 0 : SharedHolds(ctx, from));
    }
    if (mine) __atomic_store_n(&from->Guard, kMovedAway, __ATOMIC_RELAXED);
  }
}

}  // namespace hrx2_tz
