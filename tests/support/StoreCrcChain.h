// The CRC chain of a store file's bytes, for tests that damage a saved store
// and want the damage to get past the CRC checks: every block descriptor of
// the saved records by where it lies in the file, and the stored CRCs made
// right again from the leaves up (the blocks, then the lane arrays that hold
// their descriptors, then the collection records the header names), and the
// header's key CRC. Descriptors or blocks outside the file are left alone.
#pragma once

#include <string.h>

#include <vector>

#include "Hrx3_Gu.h"
#include "RecordStore.h"

namespace orvanta_test {

struct StorePlace {
  u64 At;     // the descriptor's offset in the store file
  u32 Sub;    // 1-3
  u32 Level;  // 0 leaf, 1 lane array, 2 collection array (the header's)
};

inline KuTi StoreDescriptorAt(const std::vector<u8>& f, u64 at) {
  KuTi d{};
  if (at + sizeof d <= f.size()) memcpy(&d, f.data() + at, sizeof d);
  return d;
}

// The stored bytes of d lie inside the file, after its header.
inline bool StoreBlockInside(const std::vector<u8>& f, const KuTi& d) {
  return d.StoredSize && d.BackingLocation >= sizeof(TxKu__Header) && d.BackingLocation <= f.size() &&
         d.StoredSize <= f.size() - d.BackingLocation;
}

inline std::vector<StorePlace> StorePlaces(const std::vector<u8>& f) {
  std::vector<StorePlace> places;
  auto named = [&](u64 record) { return record + 16 <= f.size() && (f[record + 12] | f[record + 13] | f[record + 14] | f[record + 15]); };
  const KuTi coll = StoreDescriptorAt(f, offsetof(TxKu__Header, Collections));
  if (StoreBlockInside(f, coll))
    for (u32 k = 0; k < coll.Most; ++k) {
      const u64 record = coll.BackingLocation + (u64)TXKU_RECORD_BYTES * k;
      if (record + TXKU_RECORD_BYTES > f.size()) break;
      if (!named(record)) continue;
      for (u32 sub = 1; sub <= 3; ++sub) {
        if (k == 1 && sub == 3) continue;
        const u64 at = record + 104 + 152 * (sub - 1);
        const bool lane = sub == 3 && k >= 2 && k <= 7;
        places.push_back({at, sub, lane ? 1u : 0u});
        if (!lane || k == 7) continue;
        const KuTi arr = StoreDescriptorAt(f, at);
        if (!StoreBlockInside(f, arr) || arr.ElementSize < TXKU_RECORD_BYTES) continue;
        for (u32 g = 0; g < arr.Most; ++g) {
          const u64 r = arr.BackingLocation + (u64)arr.ElementSize * g;
          if (r + TXKU_RECORD_BYTES > f.size()) break;
          if (!named(r)) continue;
          for (u32 s = 1; s <= 3; ++s) places.push_back({r + 104 + 152 * (s - 1), s, 0});
        }
      }
    }
  places.push_back({offsetof(TxKu__Header, Collections), 3, 2});
  return places;
}

// Companion blocks (storage class 4) lie in the other file: left alone.
inline void MendStoreCrcs(std::vector<u8>& f, const std::vector<StorePlace>& places) {
  for (u32 level = 0; level <= 2; ++level)
    for (const StorePlace& p : places) {
      if (p.Level != level || p.At + sizeof(KuTi) > f.size()) continue;
      const KuTi d = StoreDescriptorAt(f, p.At);
      if (KuTi_StorageClass(d.Flags) == KUTI_CLASS_SECOND_HANDLE || !StoreBlockInside(f, d)) continue;
      const u32 crc = Hrx3_Gu__VaTu__HroDe_wu(f.data() + d.BackingLocation, d.StoredSize);
      memcpy(f.data() + p.At + offsetof(KuTi, StoredCrc), &crc, 4);
    }
  if (f.size() >= 12) {
    const u32 key = Hrx3_Gu__VaTu__HroDe_wu(f.data(), 8);
    memcpy(f.data() + 8, &key, 4);
  }
}

}  // namespace orvanta_test
