// Shutting a package's gates for its close (RecordGates.h). Other brains
// hold its records, open them, add to them and move them while the close
// runs; the close gives their memory back only once none of that can reach
// it. The order is what makes it so:
// - record 1 first: a growth of the collection records holds it (and shuts
//   it while it copies them), so once the close has it no growth is under
//   way and none starts, nor publishes new records into the header later;
// - then the lanes' owners (collection records 2-7, under which their
//   records grow), each lane's records (the type records of lane 7 too),
//   the other collection records: every holder lets go in its own time, and
//   nobody takes one again;
// - then (the caller) the records made unreachable, and the lookups under
//   way waited out, whose addresses may still be bare.
// While it takes them the package stays as it is, so a brain at work
// finishes its work: what it does next finds the package loaded. A brain
// that holds one gate and waits for another one the close took would wait
// for ever: the close waits for a busy gate a short patience only (since
// it last took one), then gives every gate back for a while and starts
// again, as a growth does (RecordGates.cpp), but without a bound.
#include <chrono>
#include <thread>
#include <vector>

#include "BoundedLookups.h"
#include "GateLock.h"
#include "Hri1_Sz.h"
#include "RecordGates.h"

namespace hrx2_tz {
namespace {

using Clock = std::chrono::steady_clock;

// The walk's lanes, then the type records (lane 7), which it passes over.
constexpr u32 kLaneOrder[] = {4, 6, 5, 3, 2, 7};

u32 BrainOf(const HriKx_v* ctx) { return ctx ? ctx->BrainNumber : 0; }

enum Try : u32 { kTaken, kBusy, kGone, kStopping };

struct Shutting {
  const HriKx_v* Ctx;
  std::vector<YxToGate*> Taken;
  Clock::time_point Since;  // of the last gate taken
  u32 Attempt;
};

// One gate taken for good: its guard once its holder let go, then its
// readers waited out (none enters while the guard is taken); busy past the
// patience, or the shut-down phase, answers so with the guard given back.
Try Shut(Shutting* s, YxToGate* g) {
  bool guarded = false;
  for (;;) {
    if (!guarded) guarded = hrz0_yx::TryGuard(g, kGateShut);
    if (guarded && __atomic_load_n(&g->Readers, __ATOMIC_SEQ_CST) == 0) {
      s->Taken.push_back(g);
      s->Since = Clock::now();
      s->Attempt = 0;
      return kTaken;
    }
    const bool stopping = hrz0_yx::ShuttingDown();
    if (stopping || Clock::now() - s->Since > kGatePatience) {
      if (guarded) hrz0_yx::ReleaseGuard(g, kGateShut);
      return stopping ? kStopping : kBusy;
    }
    Hrz_Yield__BackOffStep(BrainOf(s->Ctx), ++s->Attempt);
  }
}

// Every gate of the records but record 1's, in the order the close takes
// them: each lane's owner, then its records, then the other collection
// records from the last. Stops when `each` answers false.
template <class Each>
void EachGateButOne(const KuTi* records, Each each) {
  auto gate = [](void* record) { return (YxToGate*)record; };
  for (const u32 lane : kLaneOrder) {
    JxKo__Ti_t* owner = (JxKo__Ti_t*)BlockElement(records, lane);
    if (!owner) continue;
    if (!each(&owner->Gate)) return;
    const KuTi* d = &owner->JxKz_KuTi;
    if (d->ElementSize < sizeof(YxToGate)) continue;
    for (u32 i = 0; i < d->Most; ++i)
      if (YxToGate* g = gate(BlockElement(d, i)); g && !each(g)) return;
  }
  for (u32 i = records->Most; i-- > 0;) {
    if (i != 0 && i <= 7) continue;  // record 1 and the lanes' owners
    if (YxToGate* g = gate(BlockElement(records, i)); g && !each(g)) return;
  }
}

// Every gate of the package's records, record 1 first, in one go.
Try ShutAll(Shutting* s, u32 package, KuTi* records) {
  s->Taken.clear();
  s->Since = Clock::now();
  s->Attempt = 0;
  // Record 1 where it is now: only a growth moves it, and this close
  // alone gives its old memory back.
  JxKo__Ti_t* one = Collection(package, 1);
  if (!one) return kGone;
  Try t = Shut(s, &one->Gate);
  if (t != kTaken) return t;
  *records = PackageHeader(package)->Collections;
  EachGateButOne(records, [&](YxToGate* g) { return (t = Shut(s, g)) == kTaken; });
  return t;
}

void GiveBack(Shutting* s) {
  for (YxToGate* g : s->Taken) hrz0_yx::ReleaseGuard(g, kGateShut);
  s->Taken.clear();
}

// Whether one of the gates this brain holds lies in `count` records of
// `size` bytes from `data`.
bool HeldIn(const HriKx_v* ctx, const u8* data, u32 count, u32 size) {
  if (!data) return false;
  const u8* end = data + (u64)count * size;
  auto in = [&](const YxToGate* g) { return (const u8*)g >= data && (const u8*)g < end; };
  if (ctx)
    for (const YxToGate* g : ctx->GateSlots)
      if (in(g)) return true;
  const Hrz0_Yx__AsideHolds* aside = Hrz0_Yx__Aside();
  for (u32 i = 0; i < aside->Count; ++i)
    if (in(aside->Holds[i].Gate)) return true;
  return false;
}

}  // namespace

ShutResult ShutPackage(HriKx_v* ctx, u32 package, KuTi* records) {
  Shutting s{ctx, {}, {}, 0};
  for (;;) {
    const Try t = ShutAll(&s, package, records);
    if (t == kTaken) return kShutAll;
    GiveBack(&s);
    if (t == kGone) return kShutNone;
    if (t == kStopping) return kShutStopped;
    std::this_thread::sleep_for(kGatePatience);
  }
}

void OpenPackageGates(const KuTi* records) {
  auto open = [](YxToGate* g) {
    hrz0_yx::ReleaseGuard(g, kGateShut);
    return true;
  };
  if (auto* one = (JxKo__Ti_t*)BlockElement(records, 1)) open(&one->Gate);
  EachGateButOne(records, open);
}

bool HeldInPackage(const HriKx_v* ctx, u32 package) {
  // The records looked at stay until this thread's next quiet point: a
  // close retires them (Hrz0_Yx.h, Grace).
  const KuTi* records = PackageCollections(package);
  bool held = false;
  // Read as the lookups without a gate read them (BoundedLookups.h): a
  // growth may be publishing the records, or a lane's, meanwhile.
  const u32 most = records ? KuTi_Most(records) : 0;
  if (u8* data = records ? KuTi_Data(records) : nullptr) {
    held = HeldIn(ctx, data, most, KuTi_ElementSize(records));
    for (u32 lane = 2; !held && lane < 8 && lane < most; ++lane) {
      const KuTi* d = &((const JxKo__Ti_t*)(data + (u64)lane * KuTi_ElementSize(records)))->JxKz_KuTi;
      const u32 count = KuTi_Most(d);
      held = HeldIn(ctx, KuTi_Data(d), count, KuTi_ElementSize(d));
    }
  }
  return held;
}

}  // namespace hrx2_tz
