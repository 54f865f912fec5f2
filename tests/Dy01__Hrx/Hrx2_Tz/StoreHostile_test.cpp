// Hostile store files: mutations of a real saved package. Truncations, bit
// flips, and rewrites of counts, sizes, locations, heads, links, group ranges,
// pool indices, stamps and pointers with every CRC recomputed afterwards, so
// that only the bounds checks can catch them. Each open must either give a
// store whose every block loads and that saves whole, or refuse with 25/26, a
// line, the row untouched and every chunk given back. A save after an open
// either writes files that open again or leaves the file as it was.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>

#include "Hro0_Bri.h"
#include "StoreCrcChain.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::LogLines;
using orvanta_test::StorePackage;

using orvanta_test::StorePlace;

class StoreHostile : public StorePackage {
 protected:
  std::vector<u8> Good, GoodCompanion;
  std::vector<StorePlace> Places;
  std::vector<u8> KeyCopy;

  void SetUp() override {
    StorePackage::SetUp();
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
    Good = Bytes(Store);
    GoodCompanion = Bytes(Companion);
    Key()->Revision = 0;
    KeyCopy.assign((u8*)Key(), (u8*)Key() + sizeof(TxKu__CheKz_t));
    Places = orvanta_test::StorePlaces(Good);
  }

  // Opens the store file f with the key record as saved; *row is the
  // package's row as it was before the open.
  u32 OpenOf(const std::vector<u8>& f, std::vector<u8>* row) {
    Put(Store, f);
    memcpy(Key(), KeyCopy.data(), KeyCopy.size());
    ClearLog();
    row->assign((u8*)Package(kN), (u8*)Package(kN) + sizeof(TxKu__Header));
    return Hrx2_Tz__TxKu__Open(&Brain, kN);
  }

  static KuTi At(const std::vector<u8>& f, u64 at) { return orvanta_test::StoreDescriptorAt(f, at); }
  static bool Inside(const std::vector<u8>& f, const KuTi& d) { return orvanta_test::StoreBlockInside(f, d); }
  static void Recompute(std::vector<u8>& f, const std::vector<StorePlace>& places) {
    orvanta_test::MendStoreCrcs(f, places);
  }

  std::vector<u8> Mutate(std::mt19937_64& rng, std::string* what) {
    std::vector<u8> f = Good;
    const u32 kind = (u32)(rng() % 8);
    auto pick = [&](u64 n) { return n ? rng() % n : 0; };
    if (kind == 0) {  // truncation at a block boundary or anywhere
      const StorePlace& p = Places[pick(Places.size())];
      const KuTi d = At(Good, p.At);
      u64 n = rng() & 1 ? d.BackingLocation + pick(d.StoredSize + 1) : pick(f.size());
      f.resize(n);
      *what = "truncate " + std::to_string(n);
      return f;
    }
    if (kind == 1) {  // bit flips, CRCs left as they are
      for (u32 i = 0, n = 1 + (u32)pick(3); i < n; ++i) f[pick(f.size())] ^= (u8)(1u << pick(8));
      *what = "flip";
      return f;
    }
    const u64 hostile[] = {0, 1, 2, 7, 8, 9, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF, 0x5FFFFFD0, 1919, 1920,
                           f.size(), f.size() - 1, 0xFFFFFFFFFFFFull, pick(0x100000000ull),
                           TxVx_Make(kN + 1, 0) | KUTI_STAMP_VERSION, TxVx_Make(kN, 0) | (KUTI_STAMP_VERSION + 1)};
    const u64 v = hostile[pick(sizeof hostile / sizeof hostile[0])];
    const StorePlace& p = Places[pick(Places.size())];
    if (kind <= 5) {  // a descriptor field
      struct Field {
        u32 At, Width;
      };
      const Field fields[] = {{0, 2},  {2, 2},   {4, 4},   {8, 4},   {12, 4},  {16, 4},  {20, 4},  {28, 1},
                              {56, 8}, {64, 8},  {72, 8},  {88, 2},  {100, 4}, {112, 4}, {120, 8}, {128, 8},
                              {144, 4}};
      const Field fd = fields[pick(sizeof fields / sizeof fields[0])];
      if (p.At + fd.At + fd.Width <= f.size()) memcpy(f.data() + p.At + fd.At, &v, fd.Width);
      *what = "field " + std::to_string(fd.At) + " := " + std::to_string(v) + " @" + std::to_string(p.At);
    } else {  // inside a stored block: group ranges, links, heads
      const KuTi d = At(Good, p.At);
      if (Inside(Good, d)) {
        const u64 e = d.BackingLocation + pick(d.StoredSize / 4) * 4;
        const u32 w = (u32)v;
        if (e + 4 <= f.size()) memcpy(f.data() + e, &w, 4);
        *what = "element word @" + std::to_string(e) + " := " + std::to_string(w);
      } else {
        *what = "none";
      }
    }
    Recompute(f, Places);
    return f;
  }
};

TEST_F(StoreHostile, EveryMutationOpensSoundlyOrIsRefused) {
  const u32 cases = getenv("ORVANTA_LONG_TESTS") ? 100000 : 1000;
  std::mt19937_64 rng(122);
  const u32 free_bytes = Pool->ListBytes[0];
  u32 opened = 0, refused = 0;
  // Each case's store file beside the companion of its own save (a save of
  // an earlier case writes a newer one).
  for (u32 i = 0; i < cases; ++i) {
    std::string what;
    const std::vector<u8> f = Mutate(rng, &what);
    Put(Companion, GoodCompanion);
    std::vector<u8> row;
    const u32 r = OpenOf(f, &row);
    if (r == 0) {
      ++opened;
      // The full walk: every block loads and every element is reachable.
      Hrx2_Tz__KuTi__TaFu_t it{};
      it.Id = TxVx_Make(kN, 0);
      while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
        if (!d->Most || KuTi_StorageClass(d->Flags) >= 6) continue;
        if (KuTi_StorageClass(d->Flags) == 4) continue;  // its file may have been made anew
        u8* last = (u8*)KuTi__TiYy__Frz_p(&Brain, d, it.Id, it.Kind, d->Most - 1, 0);
        // A capacity the pool cannot give is no fault of the checks: the load
        // answers no memory and the block stays out of memory.
        if (!last && Brain.Status == ORV_ALLOC_FAILED && !d->Data) continue;
        ASSERT_NE(last, nullptr) << "case " << i << ": " << what << " block " << std::hex << it.Id << " "
                                 << it.Kind << "\n" << All();
        ASSERT_LE((u64)(d->Most - 1) * d->ElementSize + d->ElementSize,
                  (u64)d->HrxKuHi * d->ElementSize) << "case " << i << ": " << what;
      }
      // A save of what opened never leaves less than a store that opens.
      const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
      Unload();
      if (saved) {
        ASSERT_TRUE(Bytes(Store) == f) << "case " << i << ": " << what << " failed save " << saved
                                       << " changed the file";
      } else {
        ClearLog();
        ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << "case " << i << ": " << what << " saved\n" << All();
        Unload();
      }
    } else {
      ++refused;
      ASSERT_TRUE(r == 25 || r == 26) << "case " << i << ": " << what << " answered " << r;
      ASSERT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << "case " << i << ": " << what;
      bool line = false;
      for (const auto& [code, text] : LogLines()) line |= code == 84 || code == 85;
      ASSERT_TRUE(line) << "case " << i << ": " << what << "\n" << All();
      CloseFiles();
    }
    ASSERT_EQ(Pool->ListBytes[0], free_bytes) << "case " << i << ": " << what << " kept chunks";
  }
  EXPECT_GT(opened, 0u);
  EXPECT_GT(refused, cases / 4);
}

// The header's count of collections (bytes 232-235) lies outside every CRC.
// The open takes it from record 1's copy of the descriptor, which the
// records' CRC covers: a damaged header count neither hides collections nor
// turns the next save into one that writes nothing.
TEST_F(StoreHostile, TheCollectionCountComesFromRecordOne) {
  for (const u32 count : {0u, 1u, 31u, 33u}) {
    std::vector<u8> f = Good;
    memcpy(f.data() + 232, &count, 4);
    Put(Store, f);
    Put(Companion, GoodCompanion);
    memcpy(Key(), KeyCopy.data(), KeyCopy.size());
    ClearLog();
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << count << "\n" << All();
    EXPECT_EQ(Package(kN)->Collections.Fo, 32u) << count;
    EXPECT_EQ(Hrx2_Tz__TxKu__NotWritten(kN), nullptr) << count;
    const u64 revision = Package(kN)->Revision;
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << count;
    Unload();
    const std::vector<u8> saved = Bytes(Store);
    u64 written;
    memcpy(&written, saved.data() + 40, 8);
    EXPECT_EQ(written, revision + 1) << count << ": the save wrote the store file";
    u32 header_count;
    memcpy(&header_count, saved.data() + 232, 4);
    EXPECT_EQ(header_count, 32u) << count;
  }
}

// Record 1's own count of 0, its CRC made right: a store no save writes.
TEST_F(StoreHostile, ACollectionCountOfZeroIsRefused) {
  std::vector<u8> f = Good;
  const KuTi coll = At(f, 216);
  const u64 own = coll.BackingLocation + 608 + 104 + 2 * 152 + offsetof(KuTi, Fo);
  const u32 zero = 0;
  memcpy(f.data() + own, &zero, 4);
  memcpy(f.data() + 232, &zero, 4);
  Recompute(f, Places);
  Put(Store, f);
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 26u);
  EXPECT_NE(All().find("Fails Check: collection count"), std::string::npos) << All();
  CloseFiles();
}

// Why a save-all would write nothing is asked before it runs: a package not
// loaded, or one that counts no collections, is not saved.
TEST_F(StoreHostile, ASaveThatWritesNothingSaysWhy) {
  EXPECT_STREQ(Hrx2_Tz__TxKu__NotWritten(kN), "it is not loaded");
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_EQ(Hrx2_Tz__TxKu__NotWritten(kN), nullptr);
  Package(kN)->Collections.Fo = 0;
  EXPECT_STREQ(Hrx2_Tz__TxKu__NotWritten(kN), "it holds no collections");
  Package(kN)->Collections.Fo = 32;
  EXPECT_STREQ(Hrx2_Tz__TxKu__NotWritten(kN + 1), "it has no key record");
}

// Storage classes 5 to 7 never reach a save: stored bytes in one of them
// would still name the old file's place after the next save, and that file
// would fail its CRC check on the open after. The open refuses them, on a
// block of any level, with every CRC made right.
TEST_F(StoreHostile, StoredBytesOfAClassNoSaveWritesAreRefused) {
  std::vector<u64> leaves;
  for (const StorePlace& p : Places) {
    const KuTi d = At(Good, p.At);
    if (p.Level == 0 && Inside(Good, d) && KuTi_StorageClass(d.Flags) != 4) leaves.push_back(p.At);
  }
  ASSERT_FALSE(leaves.empty());
  const StorePlace& lane = *std::find_if(Places.begin(), Places.end(), [&](const StorePlace& p) {
    return p.Level == 1 && Inside(Good, At(Good, p.At));
  });
  for (const u64 at : {leaves.front(), leaves.back(), lane.At, (u64)216})
    for (const u32 cls : {5u, 6u, 7u}) {
      std::vector<u8> f = Good;
      KuTi d = At(f, at);
      d.Flags = (u16)((d.Flags & ~0xE0u) | (cls << 5));
      memcpy(f.data() + at + offsetof(KuTi, Flags), &d.Flags, 2);
      Recompute(f, Places);
      Put(Store, f);
      memcpy(Key(), KeyCopy.data(), KeyCopy.size());
      ClearLog();
      const u32 r = Hrx2_Tz__TxKu__Open(&Brain, kN);
      if (r == 0) {
        // Were it accepted, what it saves must open again.
        const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
        Unload();
        ClearLog();
        EXPECT_EQ(saved == 0 ? Hrx2_Tz__TxKu__Open(&Brain, kN) : 0u, 0u)
            << "class " << cls << " @" << at << ": saved, then refused\n" << All();
        Unload();
        ADD_FAILURE() << "class " << cls << " @" << at << " accepted";
        continue;
      }
      EXPECT_EQ(r, 26u);
      CloseFiles();
    }
}

}  // namespace

namespace {

// A collection record's loader operation is a cell of the dispatch that an
// open of the record runs when its blocks are missing; nothing makes a
// collection with one. A file naming one, its CRCs made right, is refused
// rather than run.
TEST_F(StoreHostile, ACollectionRecordNamingALoaderIsRefused) {
  const KuTi coll = At(Good, 216);
  for (const u32 k : {0u, 8u, coll.Most - 1}) {
    std::vector<u8> f = Good;
    const u64 loader = (u64)47 << 32 | 3;
    memcpy(f.data() + coll.BackingLocation + 608ull * k + 592, &loader, 8);
    Recompute(f, Places);
    Put(Store, f);
    memcpy(Key(), KeyCopy.data(), KeyCopy.size());
    ClearLog();
    EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 26u) << k;
    EXPECT_NE(All().find("Fails Check: loader operation"), std::string::npos) << k << "\n" << All();
    Unload();
  }
}

}  // namespace

namespace {

// A refused open gives back the blocks it loaded, their chunks still holding
// the refused file's bytes. The store made in its place takes such chunks:
// what it saves must open, its group ranges included.
TEST_F(StoreHostile, AStoreMadeAfterARefusedOneOpensAgain) {
  const auto leaf = std::find_if(Places.begin(), Places.end(), [&](const StorePlace& p) {
    return p.Level == 0 && Inside(Good, At(Good, p.At)) && KuTi_StorageClass(At(Good, p.At).Flags) != 4;
  });
  ASSERT_NE(leaf, Places.end());
  std::vector<u8> f = Good;
  f[At(Good, leaf->At).BackingLocation] ^= 1;
  Put(Store, f);
  ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 26u) << "refused after the collection records were loaded";
  CloseFiles();
  // The new store: a collection whose groups fill a chunk of the size the
  // collection records had.
  MakePackage(kN);
  JxKo__Ti_t* jx = MakeCollection(kN, 8, 700, 16, 40, 0);
  ASSERT_NE(jx, nullptr);
  MakeCollectionBlock(&jx->JxRe_KuTi, TxVx_Make(kN, 8), JXRE_TYPE, Tx_TiJy__JxRe_k, sizeof(JxRe__Ti_t),
                      At(Good, 216).StoredSize / sizeof(JxRe__Ti_t));
  Package(kN)->Collections.Fo = 9;
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Unload();
  Key()->Revision = 0;
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
}

}  // namespace

namespace {

// A collection record whose name reads 0 (removed, or damaged so, its CRCs
// made right) is not walked by a save, so its blocks are not written; a
// block of it that was still used must not name its old place in the new
// file, whose bytes there are others: the store saved opens, and the block
// loads (empty) instead of failing its check.
TEST_F(StoreHostile, ABlockOfAnUnnamedRecordDoesNotNameItsOldPlaceAfterASave) {
  const KuTi coll = At(Good, 216);
  u32 k = 0, sub = 0;
  for (const StorePlace& p : Places) {
    if (p.Level != 0 || p.At < coll.BackingLocation + 608ull * 8) continue;
    const u64 in = p.At - coll.BackingLocation;
    const KuTi d = At(Good, p.At);
    if (in >= 608ull * coll.Most || in % 608 < 104 || !Inside(Good, d) || KuTi_StorageClass(d.Flags) == 4) continue;
    k = (u32)(in / 608), sub = (u32)((in % 608 - 104) / 152 + 1);
    break;
  }
  ASSERT_NE(k, 0u) << "no collection record past 7 with a saved block";
  std::vector<u8> f = Good;
  memset(f.data() + coll.BackingLocation + 608ull * k + 12, 0, 4);
  Recompute(f, Places);
  Put(Store, f);
  memcpy(Key(), KeyCopy.data(), KeyCopy.size());
  ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  const KuTi__Pair pair{TxVx_Make(kN, k), 4 + sub};
  KuTi* d = TxKo_KuTi(Hrx2_Tz__Jx_p(kN, k), sub);
  ASSERT_EQ(d->Data ? 0u : KuTi__KxChoTx__Yz_q(&Brain, d, &pair), 0u) << All();
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Unload();
  ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  d = TxKo_KuTi(Hrx2_Tz__Jx_p(kN, k), sub);
  EXPECT_EQ(d->Data ? 0u : KuTi__KxChoTx__Yz_q(&Brain, d, &pair), 0u) << "record " << k << " block " << sub << "\n"
                                                                        << All();
  Unload();
}

}  // namespace

namespace {

// Every single-byte flip of the header's descriptor of the collection records
// (bytes 216-367; its count and capacity at 232-239 lie outside every CRC),
// each bit and the whole byte: the open refuses the file as damaged (26,
// which sets it aside) with the row untouched, or opens it with the saved
// bytes. A size of the file is never asked of the pool before it is
// checked: a damaged one never answers the shortage's 17.
TEST_F(StoreHostile, EveryByteFlipOfTheCollectionDescriptorIsRefusedOrOpensTheSavedBytes) {
  memcpy(Key(), KeyCopy.data(), KeyCopy.size());
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  const auto saved = PackageBlocks(kN);
  Unload();
  const u32 free_bytes = Pool->ListBytes[0];
  u32 opened = 0, refused = 0;
  for (u32 at = 216; at < 368; ++at)
    for (const u32 flip : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u, 255u}) {
      std::vector<u8> f = Good;
      f[at] ^= (u8)flip;
      std::vector<u8> row;
      const u32 r = OpenOf(f, &row);
      if (r == 0) {
        ++opened;
        ASSERT_TRUE(PackageBlocks(kN) == saved) << "byte " << at << " ^ " << flip << ": other bytes opened";
        Unload();
      } else {
        ++refused;
        ASSERT_EQ(r, 26u) << "byte " << at << " ^ " << flip << "\n" << All();
        ASSERT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << "byte " << at << " ^ " << flip;
        CloseFiles();
      }
      ASSERT_EQ(Pool->ListBytes[0], free_bytes) << "byte " << at << " ^ " << flip << " kept chunks";
    }
  EXPECT_GT(opened, 0u);
  EXPECT_GT(refused, 0u);
}

// Record 1's room for the collection records, its CRC made right, against
// the pool: a block is one chunk, and the largest chunk pool 1 is ever cut
// into is half its region. A room past that chunk is one no save made with
// this pool held, however much of the region is free: 26, the row untouched,
// every chunk given back. A room the largest chunk holds opens while that
// chunk is free and, with the pool's memory taken, answers the shortage's
// 17 and leaves the file alone.
TEST_F(StoreHostile, ARoomOfTheCollectionRecordsIsJudgedByThePoolsLargestChunk) {
  const KuTi coll = At(Good, offsetof(TxKu__Header, Collections));
  ASSERT_TRUE(Inside(Good, coll));
  const u64 room_at = coll.BackingLocation + TXKU_RECORD_BYTES + 104 + 152 * 2 + offsetof(KuTi, HrxKuHi);
  const u32 region = Pool->Usable + Pool->TableBytes;
  const u32 largest = Zz1_BroHuPow2_wu(region) / 2;
  const u32 fits = (largest - KUTI_HEADER_BYTES) / TXKU_RECORD_BYTES;
  const struct {
    const char* What;
    u32 Room;
    bool Taken;  // the pool's memory taken before the open
    u32 Want;
  } kRooms[] = {
      {"the largest chunk's room", fits, false, 0},
      {"one record past the largest chunk", fits + 1, false, 26},
      {"half way from the largest chunk to the region", (largest + region / 4) / TXKU_RECORD_BYTES, false, 26},
      {"the region less its table", (Pool->Usable - KUTI_HEADER_BYTES) / TXKU_RECORD_BYTES, false, 26},
      {"past the region", region / TXKU_RECORD_BYTES + 1, false, 26},
      {"the largest chunk's room, the pool taken", fits, true, (u32)ORV_ALLOC_FAILED},
  };
  for (const auto& c : kRooms) {
    SCOPED_TRACE(c.What);
    std::vector<u8> f = Good;
    memcpy(f.data() + room_at, &c.Room, sizeof c.Room);
    Recompute(f, Places);
    std::vector<KuTi> taken;
    if (c.Taken) {
      // The large chunks stay taken, the small ones go back: the records
      // load, their room does not.
      orvanta_test::TakeAllOfPool(&Brain, &taken);
      for (KuTi& d : taken)
        if (d.HrxKuHi < (1u << 20)) {
          KuTi__HrxChx(&Brain, &d);
          d.Data = nullptr;
        }
      // Retired, they would go back at the open's first shortage.
      Hrx6_Ku__RetiredGiveBackShort(&Brain);
    }
    const u32 free_bytes = Pool->ListBytes[0];
    std::vector<u8> row;
    const u32 r = OpenOf(f, &row);
    EXPECT_EQ(r, c.Want) << All();
    if (r == 0) {
      EXPECT_EQ(Package(kN)->Collections.HrxKuHi, c.Room);
      Unload();
    } else {
      EXPECT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << "the row changed";
      EXPECT_EQ(Pool->ListBytes[0], free_bytes) << "chunks kept";
      if (r == 26) EXPECT_EQ(Find("Fails Check: capacity beyond its pool", 85).size(), 1u) << All();
      if (r == ORV_ALLOC_FAILED) {
        EXPECT_EQ(Find("Block TxVx_x1400001 KiTo_x7 not loaded: out of memory", 85).size(), 1u) << All();
        EXPECT_TRUE(Find("Fails Check").empty()) << All();
      }
      CloseFiles();
    }
    for (KuTi& d : taken)
      if (d.Data) KuTi__HrxChx(&Brain, &d);
    EXPECT_TRUE(Bytes(Store) == f) << "the store file changed";
  }
}

// Hostile values of every byte of the header's descriptor of the collection
// records, which lies outside every CRC (its own CRC made right for the
// place it names, the key's too), with record 1's saved room as saved and
// one past every pool's largest chunk (its CRC chain made right). The pool
// the records load into is the store's own, not the file's byte: a pool
// index naming a row without memory (row 2 here) makes no shortage. Each
// open is refused as damage (26) with the row untouched and every chunk
// given back, or opens the saved bytes; never the shortage's 17, which a
// caller would keep as good.
TEST_F(StoreHostile, HostileBytesOfTheHeadersCollectionDescriptorAreDamageOrTheSavedBytesNeverAShortage) {
  ASSERT_NE(Hrx6_Ku__BreKo_p(2), nullptr);
  ASSERT_EQ(Hrx6_Ku__BreKo_p(2)->Memory, nullptr) << "a pool row without memory";
  memcpy(Key(), KeyCopy.data(), KeyCopy.size());
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  const auto saved = PackageBlocks(kN);
  Unload();
  const u64 at = offsetof(TxKu__Header, Collections);
  const KuTi coll = At(Good, at);
  ASSERT_TRUE(Inside(Good, coll));
  const u64 room_at = coll.BackingLocation + TXKU_RECORD_BYTES + 104 + 152 * 2 + offsetof(KuTi, HrxKuHi);
  const u32 beyond = (Zz1_BroHuPow2_wu(Pool->Usable + Pool->TableBytes) / 2) / TXKU_RECORD_BYTES + 1;
  std::vector<u8> wide = Good;
  memcpy(wide.data() + room_at, &beyond, sizeof beyond);
  Recompute(wide, Places);
  // The header's descriptor's CRC for the bytes it names now, unless the
  // byte changed is that CRC.
  auto mend = [](std::vector<u8>& f, u64 changed) {
    const u64 crc_at = offsetof(TxKu__Header, Collections) + offsetof(KuTi, StoredCrc);
    const KuTi d = At(f, offsetof(TxKu__Header, Collections));
    if ((changed < crc_at || changed >= crc_at + 4) && Inside(f, d)) {
      const u32 crc = Hrx3_Gu__VaTu__HroDe_wu(f.data() + d.BackingLocation, d.StoredSize);
      memcpy(f.data() + crc_at, &crc, 4);
    }
    const u32 key = Hrx3_Gu__VaTu__HroDe_wu(f.data(), 8);
    memcpy(f.data() + 8, &key, 4);
  };
  const u32 free_bytes = Pool->ListBytes[0];
  const u8 values[] = {0x00, 0x01, 0x02, 0x03, 0x7F, 0x80, 0xFE, 0xFF};
  const u64 pool_at = at + offsetof(KuTi, PoolIndex);
  u32 opened = 0, refused = 0;
  for (const bool wider : {false, true})
    for (u64 b = at; b < at + sizeof(KuTi); ++b)
      for (const u8 v : values) {
        std::vector<u8> f = wider ? wide : Good;
        if (f[b] == v) continue;
        f[b] = v;
        mend(f, b);
        const std::string what = std::string(wider ? "room beyond the pool, " : "") + "byte " + std::to_string(b) +
                                 " := " + std::to_string(v);
        std::vector<u8> row;
        const u32 r = OpenOf(f, &row);
        if (r == 0) {
          ++opened;
          ASSERT_FALSE(wider) << what << ": a room no pool holds opened";
          ASSERT_TRUE(PackageBlocks(kN) == saved) << what << ": other bytes opened";
          Unload();
        } else {
          ++refused;
          ASSERT_EQ(r, 26u) << what << "\n" << All();
          ASSERT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << what;
          CloseFiles();
        }
        ASSERT_EQ(Pool->ListBytes[0], free_bytes) << what << " kept chunks";
        ASSERT_TRUE(Bytes(Store) == f) << what << ": the file changed";
      }
  EXPECT_GT(opened, 0u) << "pool index " << pool_at << " and other bytes no check reads open as saved";
  EXPECT_GT(refused, 0u);
}

}  // namespace
