// The bounded lookups of the registries and lanes, inline for the store's own
// hot paths; the exported forms (Lookups.cpp) are these. Every index read
// from a record is checked against both the Most and the held capacity of
// the block it indexes before an address is formed.
#pragma once

#include "GateLock.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace hrx2_tz {

// Always inline: the one-pass value steps take it a dozen times per call.
// Most and the memory's address are read as KuTi_Most and KuTi_Data say (the
// count first, with acquire, then the address, with acquire): the slots below
// the count are whole, and so are the elements and gates behind the address
// (plain loads on x86-64 all the same). The capacity changes under other
// brains' feet too (a growth): read as the atomic it is, which costs nothing
// more.
// *memory is the block's memory as it was read, for the stamp of the
// element's block: read again it may be gone (a clear, an expiry) or moved.
[[gnu::always_inline]] inline void* BlockElementIn(const KuTi* block, u32 index, u8** memory) {
  if (!block) return nullptr;
  const u32 most = KuTi_Most(block);
  u8* data = KuTi_Data(block);
  if (!data || index >= most || index >= __atomic_load_n(&block->HrxKuHi, __ATOMIC_RELAXED)) return nullptr;
  *memory = data;
  return data + (u64)index * KuTi_ElementSize(block);
}

[[gnu::always_inline]] inline void* BlockElement(const KuTi* block, u32 index) {
  u8* memory;
  return BlockElementIn(block, index, &memory);
}

inline TxKu__Header* PackageHeader(u32 package) {
  JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
  if (!registry || registry->JxKz_KuTi.ElementSize < sizeof(TxKu__Header)) return nullptr;
  return (TxKu__Header*)BlockElement(&registry->JxKz_KuTi, package);
}

// The block of a package's collection records, when its rows can be read as
// collection records.
inline KuTi* PackageCollections(u32 package) {
  TxKu__Header* h = PackageHeader(package);
  if (!h || h->Collections.ElementSize < sizeof(JxKo__Ti_t)) return nullptr;
  return &h->Collections;
}

inline JxKo__Ti_t* Collection(u32 package, u32 collection) {
  return (JxKo__Ti_t*)BlockElement(PackageCollections(package), collection);
}

// The lane (2-7) whose records the block `d` holds, the items of the
// collection record of that number among `collections`; 0 for every other
// block.
inline u32 LaneRecordsIn(const KuTi* d, const KuTi* collections) {
  for (u32 lane = 2; lane < 8; ++lane) {
    const JxKo__Ti_t* c = (const JxKo__Ti_t*)BlockElement(collections, lane);
    if (c && d == &c->JxKz_KuTi) return lane;
  }
  return 0;
}

// The same among the collection records of a package.
inline u32 LaneRecords(const KuTi* d, u32 package) { return LaneRecordsIn(d, PackageCollections(package)); }

}  // namespace hrx2_tz
