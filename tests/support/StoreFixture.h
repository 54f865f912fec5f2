// A small record store for tests: a pool registry with one real pool, a
// package registry with packages 0, 1 and 5 loaded, each with its eight lanes,
// package 1's key records, a grouped collection and a type record whose field
// group lives in a collection of value descriptors. Every block is made with
// KuTi__Chz_Yz in the pool, as the store itself makes them.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx6_Ku.h"
#include "LogRecorder.h"

namespace orvanta_test {

class StoreFixture : public RecordingEnv {
 protected:
  // Records and numbers the fixture builds (package 5 unless said).
  static constexpr u32 kPoolBytes = 32u << 20;
  static constexpr u32 kPoolRows = 3;       // row 1 the pool, row 2 free for a second one
  static constexpr u32 kCollections = 32;   // collection records per package
  static constexpr u32 kLaneRecords = 8;    // records per lane 2-7
  static constexpr u32 kGrouped = 26;       // 0x140001A: items of 24 bytes in 3 groups
  static constexpr u32 kFields = 27;        // value descriptors (item type 331), 2 groups
  static constexpr u32 kTypeIndex = 97;     // type record 0x1400061, field group 1 of collection 27
  static constexpr u32 kGroupedItemType = 700;

  void SetUp() override;
  void TearDown() override;

  HriKx_v Brain{};
  Hrx6_Ku__BreKo* Pool = nullptr;  // row 1
  JxKo__Ti_t PoolTable{};
  JxKo__Ti_t PackageTable{};

  TxKu__Header* Package(u32 n) { return Hrx2_Tz__TxKu_p(n); }
  JxKo__Ti_t* Collection(u32 package, u32 c) { return Hrx2_Tz__Jx_p(package, c); }
  u8* Record(u32 package, u32 lane, u32 index) { return (u8*)Hrx2_Tz__JxKz_p(package, lane, index); }
  // Makes collection c of a package: named, with the given item type and size
  // and optional group block.
  JxKo__Ti_t* MakeCollection(u32 package, u32 c, u32 item_type, u32 item_size, u32 items, u32 groups,
                             u8 layout_bits = 0);
  // Block b of the collection record `id` made by the store's creator:
  // `count` elements of `size` bytes, of type `type` and kind `kind`.
  void MakeCollectionBlock(KuTi* b, u32 id, u32 type, u32 kind, u32 size, u32 count, u8 layout_bits = 0);
  // Loads package n (registry rows 0 to 6) with its eight lanes.
  void MakePackage(u32 n);
  // Grows package n's collection records to `count`, the new ones zeroed.
  void GrowCollections(u32 n, u32 count);
  // Every element's bytes of every block of package n by identifier pair,
  // walking (and loading) them all; the record arrays hold addresses and
  // storage class 6 is not saved, so both are left out.
  std::map<std::pair<u32, u32>, std::vector<u8>> PackageBlocks(u32 n);
  // Gives back every block of package n and clears its row: not loaded; the
  // memory is in the pool again once the test's other threads have passed
  // a quiet point.
  void UnloadPackage(u32 n);
  // Package 1's key records grown to reach package n, the new rows zero.
  void KeysUpTo(u32 n);
  // Collection c made as MakeCollection does, its items carrying element-tree
  // nodes (one layout part).
  JxKo__Ti_t* MakeTreeCollection(u32 package, u32 c, u32 item_type, u32 item_size, u32 items);
  // The user's stores `packages` kept in the files "store<n>.dm" and
  // "store<n>.dmc" of `folder` (also the data folder), as package 1's key
  // records name them; the names are texts of package 1's collection 20.
  void StoreFiles(const std::string& folder, std::initializer_list<u32> packages);
  // Closes the stores' files and forgets the data folder.
  void CloseStoreFiles(std::initializer_list<u32> packages);
  // Closes package n's two files.
  void CloseStoreFiles(u32 n);

 private:
  u8* PoolRows = nullptr;
};

}  // namespace orvanta_test
