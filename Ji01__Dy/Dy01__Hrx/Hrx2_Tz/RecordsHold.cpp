// Taking the collection records' descriptor (record 1's) into their
// package's header, beside growths of those records. A growth holds every
// gate of the block while it moves the records, or takes it as a writer,
// and publishes their new memory into the header itself (BlockResize.cpp):
// a copy of record 1 looked up before a growth and written after it would
// make the header name the memory the records left, whose gates stay shut.
// So the lookup and the copy run under a shared hold of record 1, and the
// copy leaves the header's memory address to the growths. The save-all's
// walk holds the records it passes the same way (WalkHolds.h).
#include <string.h>

#include "GateLock.h"
#include "Hri1_Sz.h"
#include "RecordStore.h"
#include "WalkHolds.h"

namespace hrx2_tz {

JxKo__Ti_t* WalkedRecord(u32 package, u32 lane, u32 index) {
  return lane == 1 ? Hrx2_Tz__Jx_p(package, index) : (JxKo__Ti_t*)Hrx2_Tz__JxKz_p(package, lane, index);
}

JxKo__Ti_t* HoldRecord(HriKx_v* ctx, u32 lane, u32 identifier, bool busy_fails, Hrx2_Tz__RecordsHold* hold) {
  *hold = {};
  // From the lookup to the first step on the gate the address is bare: a
  // close may give the records back once no lookup finds them (GateLock.h).
  JxKo__Ti_t* r = WalkedRecord(TxVx_Package(identifier), lane, TxVx_Index(identifier));
  if (!r) return nullptr;
  // A brain that holds the record already keeps the growths out itself; a
  // second take would wait for its own hold.
  const u32 brain = Hrz0_Yx__LockBrain(ctx);
  const bool held = Hrz0_Yx__HoldsHere(ctx, &r->Gate) != 0 ||
                    (ctx && ctx->BrainNumber && __atomic_load_n(&r->Gate.Guard, __ATOMIC_RELAXED) == brain);
  if (!held && busy_fails) {
    // Busy: held exclusively, a writer waiting, or found in memory a move
    // has left (its gate is shut for good).
    const bool entered = hrz0_yx::EnterUnguarded(&r->Gate);
    if (!entered) return nullptr;
    Hrz0_Yx__HoldAside(&r->Gate, 0, 0);
  } else {
    if (!held && !(r = Hrz0_Yx__LockRecord(lane, identifier, brain, 0))) return nullptr;
  }
  *hold = {r, brain, held ? 0u : 1u};
  return r;
}

namespace {

// A writer waiting for the owner (a growth of the block of records walked,
// or of the collection records, which takes every gate of them) gets it:
// the walk takes the owner again when it comes to the next record, and its
// shared take waits while a writer waits.
void YieldOwner(WalkHolds* w) {
  const Hrx2_Tz__RecordsHold& o = w->Owner;
  if (o.Taken && __atomic_load_n(&o.One->Gate.WritersWaiting, __ATOMIC_ACQUIRE) != 0)
    Hrx2_Tz__RecordsHold__Yi(&w->Owner);
}

}  // namespace

bool WalkOwner(WalkHolds* w, u32 collection) {
  YieldOwner(w);
  Hrx2_Tz__RecordsHold& o = w->Owner;
  if (o.One && w->OwnerIndex == collection) return true;
  Hrx2_Tz__RecordsHold__Yi(&o);
  w->OwnerIndex = collection;
  if (HoldRecord(w->Ctx, 1, TxVx_Make(w->Package, collection), false, &o)) return true;
  // No such record: the walk finds no records of it either.
  return !WalkedRecord(w->Package, 1, collection);
}

JxKo__Ti_t* WalkRecord(WalkHolds* w, u32 lane, u32 index) {
  const u32 id = TxVx_Make(w->Package, index);
  w->Lane = lane, w->Index = index;
  JxKo__Ti_t* r = HoldRecord(w->Ctx, lane, id, w->Owner.Taken != 0, &w->Record);
  if (!r && w->Owner.Taken) {
    // The brain holding the record may be waiting for the owner: the walk
    // lets go of it and waits for the record alone (WalkOwner takes the
    // owner again after it).
    Hrx2_Tz__RecordsHold__Yi(&w->Owner);
    r = HoldRecord(w->Ctx, lane, id, false, &w->Record);
  }
  if (!r && WalkedRecord(w->Package, lane, index)) w->Failed = true;
  return r;
}

void WalkLeave(WalkHolds* w) {
  Hrx2_Tz__RecordsHold__Yi(&w->Record);
  YieldOwner(w);
}

void WalkEnd(WalkHolds* w) {
  Hrx2_Tz__RecordsHold__Yi(&w->Record);
  Hrx2_Tz__RecordsHold__Yi(&w->Owner);
}

}  // namespace hrx2_tz

JxKo__Ti_t* Hrx2_Tz__RecordsHold__Ya(HriKx_v* ctx, u32 package, Hrx2_Tz__RecordsHold* hold) {
  return hrx2_tz::HoldRecord(ctx, 1, TxVx_Make(package, 1), false, hold);
}

void Hrx2_Tz__RecordsHold__Yi(Hrx2_Tz__RecordsHold* hold) {
  if (hold->Taken) Hrz0_Yx__UnlockRecord(hold->One, hold->Brain, 0);
  *hold = {};
}

// Writes only the words that differ, each whole: lock-free lookups read the
// header's counts meanwhile, and a save changes only the location, size and
// CRC.
void Hrx2_Tz__TxKu__TakeCollections(TxKu__Header* h, const JxKo__Ti_t* one) {
  static_assert(sizeof(KuTi) % 8 == 0 && offsetof(KuTi, Data) % 8 == 0);
  static_assert(offsetof(TxKu__Header, Collections) % 8 == 0);
  const KuTi& from = one->JxKz_KuTi;
  KuTi* to = &h->Collections;
  for (size_t at = 0; at < sizeof(KuTi); at += 8) {
    if (at == offsetof(KuTi, Data)) continue;
    u64 word, was;
    memcpy(&word, (const u8*)&from + at, 8);
    memcpy(&was, (const u8*)to + at, 8);
    if (word != was) __atomic_store_n((u64*)((u8*)to + at), word, __ATOMIC_RELAXED);
  }
  KuTi__Changed();
}

