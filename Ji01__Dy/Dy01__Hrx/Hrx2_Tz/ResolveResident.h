// The resolver's path for an element whose package and block are resident:
// the same bound tests and stamps, no load and no report. Anything else gives
// null and the caller takes the full resolver, which loads or reports. Inline
// so that the typed fetches fold their fixed kind into it.
//
// Each step reads the fields it needs into locals before its block is
// stamped: a stamp is a byte store that may alias anything, and a field read
// again after one would be loaded again. Blocks are stamped only once every
// test has passed, so a fallback leaves nothing the resolver would not write.
//
// A thread keeps its last few resident resolutions (ResolveMemo): the
// descriptors and records the walk from the registry passed through. They
// stay where they are while the block change count (RecordStore.h) holds the
// value read before the walk, so a kept resolution skips the walk; every
// bound, the destroyed mark, the type's group reference, the group's range
// and the element's own block are still read and tested as the walk does.
#pragma once

#include <string.h>

#include "GateLock.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "Resolution.h"

namespace hrx2_tz {

// The resolver's bound test: index 0 always passes (element 0 of an empty
// block is reached by loading the block), any other must lie below most.
// Index 0 is tested second: below most is the common case and costs one test.
inline bool PastMost(u32 index, u32 most) {
  if (__builtin_expect(index >= most, 0)) return index != 0;
  return false;
}

// A block's memory, read once: Most before the address (KuTi_Most).
struct ResidentBlock {
  u8* Data;
  u32 Most;
  u32 ElementSize;
};

inline ResidentBlock ReadBlock(const KuTi* b) {
  const u32 most = KuTi_Most(b);
  return {KuTi_Data(b), most, b->ElementSize};
}

inline u8* At(const ResidentBlock& b, u32 index) { return b.Data + (u64)index * b.ElementSize; }

// Writes last-use, or last-use and last-touch as one 64-bit store.
inline void StampAt(u8* data, u32 tick, u32 touch) {
  KuTi__Stamp((KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES), tick, touch);
}

// The lane records of a resident package; Data null when the package is not
// resident or its rows are not laid out as package rows.
inline ResidentBlock ResidentLanes(u32 id) {
  const JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
  if (!registry) [[unlikely]]
    return {};
  const ResidentBlock rows = ReadBlock(&registry->JxKz_KuTi);
  const u32 package = TxVx_Package(id);
  // One test per branch: merged tests become flag arithmetic on the hot path.
  if (!rows.Data) [[unlikely]]
    return {};
  if (package >= rows.Most) [[unlikely]]
    return {};
  if (rows.ElementSize < sizeof(TxKu__Header)) [[unlikely]]
    return {};
  const ResidentBlock lanes = ReadBlock(&((const TxKu__Header*)At(rows, package))->Collections);
  if (lanes.ElementSize < sizeof(JxKo__Ti_t)) [[unlikely]]
    return {};
  return lanes;
}

// The item block (the records) of a lane of a resident package.
inline const KuTi* LaneItems(const ResidentBlock& lanes, u32 lane) {
  return &((const JxKo__Ti_t*)At(lanes, lane))->JxKz_KuTi;
}

// What a resolution of (kind, id) passed through, kept by the thread that
// made it. Kept per thread, not in the brain context (whose size the brain
// table fixes): a resident resolution does not depend on the context. One
// cache line each.
struct alignas(64) ResolveMemo {
  u64 Key;                   // kind << 32 | id; 0 = nothing kept (lane 0 never is)
  u64 Changes;               // the block change count read before the walk
  const KuTi* Records;       // the lane's records (lane 7: the type records)
  u8* Record;                // the record (sub-blocks)
  const KuTi* Collections;   // lane 7: the records of the group's collection
  const JxKo__Ti_t* Collection;  // lane 7: that collection
  Hrx0_Ta__ElementRef Group;     // lane 7: the type's group reference
};
static_assert(sizeof(ResolveMemo) == 64);

constexpr u32 kResolveMemoRows = 8;
[[gnu::tls_model("initial-exec")]] inline thread_local ResolveMemo tResolveMemo[kResolveMemoRows];

// The tick, read once after the last test: nothing holds it across them.
inline u32 Tick() { return __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED); }

inline u64 MemoKey(u32 id, u32 kind) { return (u64)kind << 32 | id; }
inline ResolveMemo& MemoOf(u32 id, u32 kind) { return tResolveMemo[(id ^ kind) & (kResolveMemoRows - 1)]; }

// Item t of the group that ref names in collection c, with the group and
// item blocks it read (for their stamps); null when a bound fails.
inline u8* GroupItem(const JxKo__Ti_t* c, Hrx0_Ta__ElementRef ref, u32 t, ResidentBlock* groups,
                     ResidentBlock* items) {
  *groups = ReadBlock(&c->JxRe_KuTi);
  if (!groups->Data || PastMost((u32)ref, groups->Most)) [[unlikely]]
    return nullptr;
  const JxRe__Ti_t* group = (const JxRe__Ti_t*)At(*groups, (u32)ref);
  const u32 first = group->FirstItem;
  if (PastMost(t, group->ItemCount)) [[unlikely]]
    return nullptr;
  *items = ReadBlock(&c->JxKz_KuTi);
  if (!items->Data || PastMost(t + first, items->Most)) [[unlikely]]
    return nullptr;
  return At(*items, t + first);
}

// The element of (t, id, kind) when everything is resident, else null; on
// success *keep holds what a later resolution of (kind, id) can skip. The
// tick is read once, and a type's three blocks are stamped together after
// the last test, so that no stamp makes the compiler load a field again.
inline u8* ResolveResident(u32 t, u32 id, u32 kind, u32 touch, ResolveMemo* keep) {
  const u32 lane = (kind >> 2) & 7, sub = kind & 3;
  if (lane == 0) return nullptr;
  const u64 changes = KuTi__Changes();
  const u32 tick = __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED);
  const ResidentBlock lanes = ResidentLanes(id);
  if (!lanes.Data || lane >= lanes.Most) [[unlikely]]
    return nullptr;
  const KuTi* records_block = LaneItems(lanes, lane);
  const ResidentBlock records = ReadBlock(records_block);
  const u32 g = TxVx_Index(id);
  if (!records.Data) [[unlikely]]
    return nullptr;
  u8* record = At(records, g);
  *keep = {MemoKey(id, kind), changes, records_block, record, nullptr, nullptr, 0};

  if (sub == 0) {
    if (PastMost(g, records.Most)) [[unlikely]]
      return nullptr;
    StampAt(records.Data, tick, 1);
    return record;
  }

  if (lane != 7) {
    // The block of a record's sub-block is found only for a record below
    // the lane's Most, record 0 included.
    if (g >= records.Most) [[unlikely]]
      return nullptr;
    if (!TxKo_Named(record)) [[unlikely]]
      return nullptr;  // destroyed: the resolver reports it
    const ResidentBlock b = ReadBlock(TxKo_KuTi(record, sub));
    if (!b.Data || PastMost(t, b.Most)) [[unlikely]]
      return nullptr;
    u8* element = At(b, t);
    StampAt(b.Data, tick, touch);
    return element;
  }

  // A type record's elements are the items of one of its groups, held by a
  // collection (lane 1) that is most often in the type's own package.
  if (PastMost(g, records.Most)) [[unlikely]]
    return nullptr;
  const Hrx0_Ta__ElementRef ref = ((const JyKo__Ti_t*)record)->Groups[sub - 1];
  const u32 collection = (u32)(ref >> 32);
  if (!collection) [[unlikely]]
    return nullptr;
  ResidentBlock collection_lanes = lanes;  // lane 1 lies below lane 7
  if (TxVx_Package(collection) != TxVx_Package(id)) {
    collection_lanes = ResidentLanes(collection);
    if (!collection_lanes.Data || (u32)Tx_KyJy__Jx__Jx >= collection_lanes.Most) [[unlikely]]
      return nullptr;
  }
  const KuTi* collections_block = LaneItems(collection_lanes, Tx_KyJy__Jx__Jx);
  const ResidentBlock collections = ReadBlock(collections_block);
  const u32 cg = TxVx_Index(collection);
  if (!collections.Data || cg >= collections.Most) [[unlikely]]
    return nullptr;
  const JxKo__Ti_t* c = (const JxKo__Ti_t*)At(collections, cg);
  if (!TxKo_Named(c)) [[unlikely]]
    return nullptr;
  keep->Collections = collections_block;
  keep->Collection = c;
  keep->Group = ref;
  ResidentBlock groups, items;
  u8* item = GroupItem(c, ref, t, &groups, &items);
  if (!item) [[unlikely]]
    return nullptr;
  StampAt(records.Data, tick, 1);
  StampAt(groups.Data, tick, 0);
  StampAt(items.Data, tick, touch);
  return item;
}

// The same resolution through what this thread kept of an earlier one of
// (kind, id), when the block change count has not moved since: the walk's
// tests on what may change without a block change (Most bounds, the
// destroyed mark, the group reference, the group, the element's block), its
// stamps and its result; null when nothing is kept or a test fails, and the
// caller walks.
inline u8* ResolveKept(u32 t, u32 id, u32 kind, u32 touch) {
  const u32 lane = (kind >> 2) & 7, sub = kind & 3;
  if (lane == 0) return nullptr;
  const ResolveMemo& m = MemoOf(id, kind);
  // One test for both: another resolution kept here, or a block changed.
  if ((m.Key ^ MemoKey(id, kind)) | (m.Changes ^ KuTi__Changes())) [[unlikely]]
    return nullptr;
  const u32 g = TxVx_Index(id);

  if (sub == 0) {
    const ResidentBlock records = ReadBlock(m.Records);
    if (!records.Data || PastMost(g, records.Most)) [[unlikely]]
      return nullptr;
    StampAt(records.Data, Tick(), 1);
    return At(records, g);
  }

  if (lane != 7) {
    if (g >= KuTi_Most(m.Records)) [[unlikely]]
      return nullptr;
    if (!TxKo_Named(m.Record)) [[unlikely]]
      return nullptr;
    const ResidentBlock b = ReadBlock(TxKo_KuTi(m.Record, sub));
    if (!b.Data || PastMost(t, b.Most)) [[unlikely]]
      return nullptr;
    StampAt(b.Data, Tick(), touch);
    return At(b, t);
  }

  const ResidentBlock types = ReadBlock(m.Records);
  if (!types.Data || PastMost(g, types.Most)) [[unlikely]]
    return nullptr;
  const Hrx0_Ta__ElementRef ref = ((const JyKo__Ti_t*)m.Record)->Groups[sub - 1];
  if (ref != m.Group) [[unlikely]]
    return nullptr;
  if (TxVx_Index((u32)(ref >> 32)) >= KuTi_Most(m.Collections)) [[unlikely]]
    return nullptr;
  const JxKo__Ti_t* c = m.Collection;
  if (!TxKo_Named(c)) [[unlikely]]
    return nullptr;
  ResidentBlock groups, items;
  u8* item = GroupItem(c, ref, t, &groups, &items);
  if (!item) [[unlikely]]
    return nullptr;
  const u32 tick = Tick();
  StampAt(types.Data, tick, 1);
  StampAt(groups.Data, tick, 0);
  StampAt(items.Data, tick, touch);
  return item;
}

// The resolver proper, for what must be loaded or reported; out of line and
// cold so that an inlined fetch keeps only the resident path.
[[gnu::noinline, gnu::cold]] inline void* FetchLoading(HriKx_v* ctx, u32 t, u32 id, u32 type, u32 kind, u32 touch) {
  const ToVy r{t, id, {type, kind}};
  return TxKu__ToVy__Resolve(ctx, &r, touch);
}

// The walk, kept for the next resolution of (kind, id) when it succeeds; the
// resolver when anything must be loaded or reported.
[[gnu::noinline]] inline void* FetchWalking(HriKx_v* ctx, u32 t, u32 id, u32 type, u32 kind, u32 touch) {
  ResolveMemo keep;
  if (u8* p = ResolveResident(t, id, kind, touch, &keep)) [[likely]] {
    MemoOf(id, kind) = keep;
    return p;
  }
  return FetchLoading(ctx, t, id, type, kind, touch);
}

// A typed fetch for callers inside the store: a kept resolution inlined into
// the caller, the walk and the resolver out of line. The result is the
// exported fetch's.
inline void* Fetch(HriKx_v* ctx, u32 t, u32 id, u32 type, u32 kind, u32 touch) {
  if (u8* p = ResolveKept(t, id, kind, touch)) [[likely]]
    return p;
  return FetchWalking(ctx, t, id, type, kind, touch);
}

}  // namespace hrx2_tz
