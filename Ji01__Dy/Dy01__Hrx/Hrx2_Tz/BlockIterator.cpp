// The store block iterator. Lane records and collection records share the
// 608-byte frame with three descriptors at 104, 256 and 408. Collection 1 is
// walked last and its items last of all: the save appends blocks in this
// order, and collection 1's items hold the final locations of every other
// collection's blocks. Lane arrays (items of collections 2-7) carry the
// identifier pair {package, 4 x lane} the open loads them with.
#include <string.h>

#include "Dumps.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "StoreCells.h"
#include "WalkHolds.h"

namespace {

constexpr u8 kLaneSteps[5] = {4, 6, 5, 3, 2};
constexpr u8 kCollections = 5, kCollectionOne = 6, kDone = 7;

// The record frame of step `step`, index i, or null when outside its array.
u8* Frame(HriKx_v* ctx, const KuTi* collections, u32 base, u8 step, u32 i) {
  if (step < kCollections) {
    const u32 lane = kLaneSteps[step];
    JxKo__Ti_t* l = (JxKo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(collections, lane);
    if (!l || l->JxKz_KuTi.ElementSize < TXKO_FRAME_BYTES || i >= l->JxKz_KuTi.Most) return nullptr;
    return (u8*)KuTi__TiYy__Frz_p(ctx, &l->JxKz_KuTi, base, lane * 4, i, 0);
  }
  return (u8*)Hrx2_Tz__KuTi_Ti_p(collections, i);
}

// Version fields of a stamp or package word: major, minor, release.
constexpr u32 Major(u32 word) { return (word >> 12) & 63; }
constexpr u32 Minor(u32 word) { return (word >> 6) & 63; }
constexpr u32 Release(u32 word) { return word & 63; }

// A block stamped for another package or version: reported, a companion-
// stored one gets its package loaded again, and the walk ends with 26.
void Foreign(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it, u32 lane, u32 index, const KuTi* d, u32 word) {
  if (SyKi_l.MoDz) {
    ORV_LOG(ctx, 85,
            "Hrx2_Tz__KuTi__TaFu:  Possibility Identifier is Invalid for Tx %u %u TxGeVx %u.  Check ToVy and verify "
            "that its KuTi is getting a valid Init call",
            lane, it->Kind, index);
    ORV_LOG(ctx, 85, "KuTi Cltn Dtls: Fo %d Most %d HrxKuHi %d Jz Ptr %p", (int)d->Fo, (int)d->Most, (int)d->HrxKuHi,
            (void*)d->Data);
    ORV_LOG(ctx, 85, "Tre TxKu_x%X v%d.%d__r%d", TxVx_Package(word), Major(word), Minor(word), Release(word));
    ORV_LOG(ctx, 85, "KuTi TxKu_x%X v%d.%d__r%d", TxVx_Package(d->Stamp), Major(d->Stamp), Minor(d->Stamp),
            Release(d->Stamp));
    const KuTi__Pair pair{it->Id, it->Kind};
    Sma__TxVy(ctx, 85, &pair, "Dromelith KuTi__TaFu");
  }
  if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE)
    Hrx2_Tz__TxKu__JiWx(ctx, TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, TxVx_Package(word));
  it->Step = kDone;
  if (ctx && ctx->TopicFrame) Hrx5_Ji__ErrorVerb(ctx, ORV_WRONG_KIND);
  else Hrx2_Tz__SetStatus(ctx, ORV_WRONG_KIND);
}

// A record the walk cannot hold (the program is stopping) ends it with 26,
// as a descriptor it cannot trust does: passing over the record would leave
// its blocks out of the new files.
KuTi* Unheld(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it, u32 base) {
  it->Step = kDone;
  it->Id = base;
  Hrx2_Tz__SetStatus(ctx, ORV_WRONG_KIND);
  return it->Block = nullptr;
}

// A block another brain loads under its shared hold, as the walk passes,
// gets its memory and capacity by the load's exchange and store: read as
// the lookups without a gate read them.
// The capacity is judged only against memory read the same before and
// after it: a load stores the capacity before the memory, and the pool's
// expiry takes the memory before, for storage class 4, the capacity.
bool Invalid(const KuTi* d, u32* capacity) {
  const u8* data = KuTi_Data(d);
  *capacity = __atomic_load_n(&d->HrxKuHi, __ATOMIC_ACQUIRE);
  if ((u64)d->ElementSize * d->Most > KUTI_MAX_BYTES) return true;
  if (data && data == KuTi_Data(d) && d->Most > *capacity) return true;
  return d->Fo > d->Most;
}

}  // namespace

namespace hrx2_tz {

KuTi* NextBlock(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it, WalkHolds* holds) {
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(it->Id));
  return NextBlockIn(ctx, it, holds, h ? &h->Collections : nullptr);
}

KuTi* NextBlockIn(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it, WalkHolds* holds, const KuTi* collections) {
  if (!it->Block && it->Step == 0 && it->Counter == 0 && it->Sub == 0) it->Sub = 1;
  const u32 package = TxVx_Package(it->Id);
  // A growth of the collection records publishes their memory here while
  // the walk holds a lane's owner only.
  if (!collections || !KuTi_Data(collections) ||
      KuTi_ElementSize(collections) < sizeof(JxKo__Ti_t)) {
    if (holds) WalkLeave(holds);
    it->Step = kDone;
    return it->Block = nullptr;
  }
  const u32 base = TxVx_Make(package, 0);
  while (it->Step < kDone) {
    // Lane steps walk records upwards; the collections from the last down to
    // 0 (1 skipped), then collection 1 alone.
    u32 index;
    if (holds && holds->Record.One) {
      index = holds->Index;  // between the sub-blocks of a record held
    } else if (it->Step < kCollections) {
      index = it->Counter;
    } else if (it->Step == kCollections) {
      const u32 most = __atomic_load_n(&collections->Most, __ATOMIC_RELAXED);
      if (it->Counter >= most) {
        it->Step = kCollectionOne, it->Counter = 0, it->Sub = 1;
        continue;
      }
      index = most - 1 - it->Counter;
      if (index == 1) {
        ++it->Counter;
        continue;
      }
    } else {
      index = 1;
      if (it->Counter > 0) {
        it->Step = kDone;
        break;
      }
    }
    const u32 lane = it->Step < kCollections ? kLaneSteps[it->Step] : 1;
    u8* record;
    if (holds && holds->Record.One) {
      record = (u8*)holds->Record.One;
    } else {
      if (holds && !WalkOwner(holds, lane)) return Unheld(ctx, it, base);
      record = Frame(ctx, collections, base, it->Step, index);
      if (!record) {
        if (it->Step < kCollections) ++it->Step, it->Counter = 0, it->Sub = 1;
        else ++it->Counter, it->Sub = 1;
        continue;
      }
      // The record's descriptors are read under its hold, where it is now.
      if (holds && !(record = (u8*)WalkRecord(holds, lane, index)) && holds->Failed) return Unheld(ctx, it, base);
    }
    if (!record || TxKo_Named(record) == 0 || it->Sub > 3) {
      if (holds) WalkLeave(holds);
      ++it->Counter, it->Sub = 1;
      continue;
    }
    const u32 sub = it->Sub++;
    KuTi* d = TxKo_KuTi(record, sub);
    // A descriptor never made belongs to no package and holds nothing.
    if (d->Stamp == 0) continue;
    it->Id = base | index;
    it->Kind = lane * 4 + sub;
    if (d->Stamp != (base | KUTI_STAMP_VERSION)) {
      Foreign(ctx, it, lane, index, d, base | KUTI_STAMP_VERSION);
      it->Id = base;
      return it->Block = nullptr;
    }
    if (lane == 1 && sub == 3 && index >= 2 && index <= 7) it->Id = base, it->Kind = index * 4;
    it->Block = d;
    if (u32 capacity; Invalid(d, &capacity)) {
      if (SyKi_l.MoDz)
        ORV_LOG(ctx, 85, "KuTi Invalid TxVx_x%X KiTo_x%X Frz %u Most %u Fo %u HrxKuHi %u", it->Id, it->Kind,
                d->ElementSize, d->Most, d->Fo, capacity);
      Hrx2_Tz__SetStatus(ctx, ORV_WRONG_KIND);
    }
    return d;
  }
  it->Id = base;
  return it->Block = nullptr;
}

}  // namespace hrx2_tz

ORV_API KuTi* Hrx2_Tz__KuTi__TaFu(HriKx_v* ctx, Hrx2_Tz__KuTi__TaFu_t* it) {
  return hrx2_tz::NextBlock(ctx, it, nullptr);
}
