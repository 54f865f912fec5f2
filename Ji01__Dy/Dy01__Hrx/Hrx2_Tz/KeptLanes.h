// A thread's last collection records found by package and index, for the
// lookups every typed value step and catalogue query repeats: the registry
// row, the package's collection block and the record's place in it. They
// stay where they are while the block change count (RecordStore.h) holds the
// value the caller read before the lookup: moving the registry or a
// package's collection block, or installing a row, raises it. The blocks the
// records hold are read afresh by the caller, as always. Each kept row names
// the package's incarnation it was found in (TxKu__Header::Incarnation), for
// callers that must not mix two of them.
#pragma once

#include "BoundedLookups.h"

namespace hrx2_tz {

struct KeptCollectionRow {
  u64 Changes;  // the count the record was found under; 0 = nothing kept (the count starts at 1)
  u32 Package;
  u32 Index;
  JxKo__Ti_t* Record;
  u32 Incarnation;
};

constexpr u32 kKeptCollectionRows = 16;
[[gnu::tls_model("initial-exec")]] inline thread_local KeptCollectionRow tKeptCollections[kKeptCollectionRows];

// Collection(package, index), through this thread's kept row when the count
// `changes` (read before this call) is the one it was found under. The
// package's incarnation it was found in goes to *incarnation: read before
// the lookup and again after it, and odd when a close or an open went on
// meanwhile (such a record is not kept). Only records found are kept.
// The lookup when nothing is kept.
[[gnu::always_inline]] inline JxKo__Ti_t* KeptCollectionFind(KeptCollectionRow& k, u32 package, u32 index, u64 changes,
                                                         u32* incarnation) {
  TxKu__Header* h = PackageHeader(package);
  const u32 before = h ? TxKu_Incarnation(h) : 0;
  JxKo__Ti_t* c = h && h->Collections.ElementSize >= sizeof(JxKo__Ti_t)
                      ? (JxKo__Ti_t*)BlockElement(&h->Collections, index)
                      : nullptr;
  *incarnation = h && TxKu_Incarnation(h) != before ? before | 1 : before;
  if (c && !(*incarnation & 1)) k = {changes, package, index, c, before};
  return c;
}

[[gnu::always_inline]] inline JxKo__Ti_t* KeptCollection(u32 package, u32 index, u64 changes, u32* incarnation) {
  KeptCollectionRow& k = tKeptCollections[(package * 8 + index) & (kKeptCollectionRows - 1)];
  if (k.Changes == changes && k.Package == package && k.Index == index) [[likely]] {
    *incarnation = k.Incarnation;
    return k.Record;
  }
  return KeptCollectionFind(k, package, index, changes, incarnation);
}

[[gnu::always_inline]] inline JxKo__Ti_t* KeptCollection(u32 package, u32 index, u64 changes) {
  u32 incarnation;
  return KeptCollection(package, index, changes, &incarnation);
}

}  // namespace hrx2_tz
