#include <gtest/gtest.h>

#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FileAccess.h"
#include "Hro0_Bri.h"
#include "Hrx3_Gu.h"
#include "StoreFixture.h"

namespace {

class Blocks : public orvanta_test::StoreFixture {
 protected:
  KuTi D{};
  const KuTi__Pair Pair{TxVx_Make(5, 3), Tx_TiJy__JaGwy_k};  // signal record 3, sub-block 2
  u32 Make(u32 base, u32 capacity, u16 flags = 0, const TaDx* layout = nullptr, u32 used = 0) {
    return KuTi__Chz_Yz(&Brain, &D, &Pair, flags, base, used, capacity, layout, 1);
  }
  void TearDown() override {
    if (D.Data) KuTi__HrxChx(&Brain, &D);
    StoreFixture::TearDown();
  }
};

TEST_F(Blocks, SlotLayoutTable) {
  struct Case {
    const char* Name;
    u32 Base;
    u8 LayoutBits, Parts, Aligned;
    u32 Size, Link, Prefix, Node, Part8, Part16;
    bool Logged;
  } cases[] = {
      {"12 rounds to 16", 12, 0, 0, 0, 16, 0, 0, 0, 0, 0, true},
      {"6 stays 6", 6, 0, 0, 0, 6, 0, 0, 0, 0, 0, false},
      {"8 stays 8", 8, 0, 0, 0, 8, 0, 0, 0, 0, 0, false},
      {"16-byte link after the parts", 24, 2, 1, 0, 72, 56, 0, 24, 0, 0, false},
      {"8-byte link, all parts, prefix", 20, 0x81, 7, 0, 96, 84, 20, 28, 60, 68, true},
      {"aligned link inside the base", 48, 2, 0, 1, 48, 32, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    orvanta_test::ClearLog();
    TaDx t{};
    t.LayoutBits = c.LayoutBits;
    t.Parts = c.Parts;
    t.Aligned = c.Aligned;
    D = KuTi{};
    ASSERT_EQ(Make(c.Base, 2, 0, &t), 0u) << c.Name;
    EXPECT_EQ(D.ElementSize, c.Size) << c.Name;
    EXPECT_EQ(D.TuKz__Ge_su, c.Link) << c.Name;
    EXPECT_EQ(D.PrefixOffset, c.Prefix) << c.Name;
    EXPECT_EQ(D.NodeOffset, c.Node) << c.Name;
    EXPECT_EQ(D.Part8Offset, c.Part8) << c.Name;
    EXPECT_EQ(D.Part16Offset, c.Part16) << c.Name;
    EXPECT_EQ(!Find("Not Aligned", 112).empty(), c.Logged) << c.Name << "\n" << All();
    KuTi__HrxChx(&Brain, &D);
  }
  orvanta_test::ClearLog();
  D = KuTi{};
  ASSERT_EQ(Make(12, 2), 0u);
  EXPECT_EQ(orvanta_test::LogLines().at(0).second,
            "__$__Zo_Frz4 ( KuTi__Chz_Yz ) Wy__TiFu__Frz_12 Not Aligned Frz_8  [ KuVx5_KyVx3 KyJy2 TiJyA Ve_x2 ] "
            "BroVx_Ze_4");
}

TEST_F(Blocks, CreationFillsTheDescriptor) {
  TaDx t{};
  t.LayoutBits = 4;  // free list
  t.ElementType = 452;
  ASSERT_EQ(Make(32, 5, 0x1B7D, &t, 3), 0u);
  EXPECT_EQ(D.TiHo, 0xFFFFFFFFu);
  EXPECT_EQ(D.IndexHead, 0xFFFFFFFFu);
  EXPECT_EQ(D.Most, 5u);
  EXPECT_EQ(D.Fo, 3u);
  EXPECT_EQ(D.Stamp, (5u << 22) | 0x4481);
  EXPECT_EQ(D.Flags, 0x1B7D);
  EXPECT_EQ(D.Ta.ElementType, 452u);
  EXPECT_EQ(D.PoolIndex, 1u);
  KuTi__BlockHeader* h = KuTi_Header(&D);
  EXPECT_EQ(h->Owner, Pair.Id);
  EXPECT_EQ(h->OwnerKind, Pair.Kind);
  EXPECT_EQ((h->ChunkFlags >> 3) & 3, (u32)HRX6_SPUKRZ) << "flags bits 11-12";
  EXPECT_EQ(h->ChunkFlags & 7, 0) << "slot 29, selector 0";
  EXPECT_EQ((uintptr_t)D.Data % 16, 0u);
}

TEST_F(Blocks, PolicyComesFromTheHeaderSlotAndTheKeySelector) {
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(5);
  ASSERT_NE(key, nullptr);
  const struct {
    u32 Selector, Slot, Policy;
  } cases[] = {{0, 29, 0}, {1, 29, 1}, {3, 29, 2}, {7, 29, 7}, {5, 24, 6}, {6, 0, 6}};
  for (const auto& c : cases) {
    key->Selector = c.Selector << 3;
    Package(5)->Policy[24].Word = 0xFB6D88;
    D = KuTi{};
    ASSERT_EQ(Make(32, 2, (u16)c.Slot), 0u);
    EXPECT_EQ(KuTi_Header(&D)->ChunkFlags & 7, c.Policy) << c.Selector << " " << c.Slot;
    KuTi__HrxChx(&Brain, &D);
  }
  // A package past the key records: policy 2.
  const KuTi__Pair far{TxVx_Make(40, 1), 7};
  KuTi e{};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &e, &far, 0, 32, 0, 2, nullptr, 1), 0u);
  EXPECT_EQ(KuTi_Header(&e)->ChunkFlags & 7, 2);
  KuTi__HrxChx(&Brain, &e);
}

TEST_F(Blocks, PoolRoundsTheCapacityUp) {
  ASSERT_EQ(Make(24, 10), 0u);
  EXPECT_EQ(KuTi_Header(&D)->SizeClass, 1) << "240 + 48 bytes take a 384-byte chunk";
  EXPECT_EQ(D.HrxKuHi, 14u);
  EXPECT_EQ(D.Most, 10u);
}

TEST_F(Blocks, SizeLimitsAnswer26AndTakeNothing) {
  const u32 free_bytes = Pool->ListBytes[HRX6_TIHO];
  EXPECT_EQ(Make(65536, 1), 26u);
  EXPECT_EQ(Make(65528, 0x5FFFFFD0 / 65528 + 1), 26u);
  EXPECT_EQ(Pool->ListBytes[HRX6_TIHO], free_bytes);
  D = KuTi{};
  EXPECT_EQ(Make(1024, 0x100000), 17u) << "1 GiB from a 32 MiB pool";
  EXPECT_EQ(D.Data, nullptr);
  D = KuTi{};
  D.PoolIndex = 7;
  EXPECT_EQ(KuTi__Chz_Yz(&Brain, &D, &Pair, 0, 8, 0, 4, nullptr, 7), 17u) << "no pool row 7";
  EXPECT_FALSE(Find("not in the registry").empty());
}

TEST_F(Blocks, EmptyBlockAnswersNullForElementZeroAndRefusesOthers) {
  ASSERT_EQ(Make(16, 0), 0u);
  EXPECT_EQ(D.Data, nullptr);
  Brain.Status = 0;
  EXPECT_EQ(KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 0, 0), nullptr);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 1, 0), nullptr);
  EXPECT_EQ(Brain.Status, 24);
}

TEST_F(Blocks, AccessStampsTheHeader) {
  ASSERT_EQ(Make(16, 4), 0u);
  SyKi_l.Tick = 77;
  u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 3, 0);
  EXPECT_EQ(e, D.Data + 48);
  EXPECT_EQ(KuTi_Header(&D)->LastUse, 77u);
  EXPECT_NE(KuTi_Header(&D)->LastTouch, 77u);
  SyKi_l.Tick = 78;
  KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 2, 1);
  EXPECT_EQ(KuTi_Header(&D)->LastUse, 78u);
  EXPECT_EQ(KuTi_Header(&D)->LastTouch, 78u);
  EXPECT_EQ(KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 4, 0), nullptr);
  EXPECT_EQ(Brain.Status, 24);
}

TEST_F(Blocks, GrowAsksForHalfAgainOfTheRoundedCapacity) {
  // 96-byte elements: 10 fill a 1024-byte chunk exactly; 18 need 2048, 15 only 1536.
  ASSERT_EQ(Make(96, 10), 0u);
  ASSERT_EQ(D.HrxKuHi, 10u);
  for (u32 i = 0; i < 10; ++i) memset(D.Data + 96 * i, (int)i + 1, 96);
  D.Fo = 7;
  ASSERT_EQ(KuTi__HrxKuHi__GyChyZo__Yz_q(&Brain, &D, 11, &Pair), 0u);
  EXPECT_EQ(KuTi_Header(&D)->SizeClass, Zz1_Frz__KuZy_wu(18 * 96));
  EXPECT_EQ(D.HrxKuHi, 20u);
  EXPECT_EQ(D.Most, 10u);
  EXPECT_EQ(D.Fo, 7u);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(D.Data[96 * i + 95], i + 1) << "element " << i << " moved";
  const struct {
    u32 Wanted, Capacity;
  } empty[] = {{2, 4}, {7, 7}};
  for (const auto& c : empty) {
    KuTi e{};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &e, &Pair, 0, 96, 0, 0, nullptr, 1), 0u);
    ASSERT_EQ(KuTi__HrxKuHi__GyChyZo__Yz_q(&Brain, &e, c.Wanted, &Pair), 0u);
    EXPECT_EQ(e.HrxKuHi, c.Capacity) << c.Wanted;
    KuTi__HrxChx(&Brain, &e);
  }
}

TEST_F(Blocks, ExactCountKeepsOldElementsAndFixedBlocksRefuse) {
  ASSERT_EQ(Make(16, 4), 0u);
  for (u32 i = 0; i < 4; ++i) memset(D.Data + 16 * i, 0x40 + (int)i, 16);
  ASSERT_EQ(KuTi__Bre__GyChyFo__Yz_q(&Brain, &D, 30, &Pair), 0u);
  EXPECT_EQ(D.Most, 30u);
  EXPECT_EQ(D.Fo, 30u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(D.Data[16 * i], 0x40 + i);
  ASSERT_EQ(KuTi__Bre__GyChyFo__Yz_q(&Brain, &D, 2, &Pair), 0u);
  EXPECT_EQ(D.Most, 2u);
  EXPECT_EQ(D.Data[16], 0x41);
  ASSERT_EQ(KuTi__Bre__GyChyHi__Yz_q(&Brain, &D, &Pair), 0u);
  EXPECT_EQ(D.HrxKuHi, 13u) << "2 asked, the 256-byte chunk holds 13";

  KuTi fixed{};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &fixed, &Pair, 1 << 5, 16, 4, 4, nullptr, 1), 0u);
  const KuTi before = fixed;
  EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &fixed, 40, &Pair), 23u);
  EXPECT_EQ(KuTi__HrxKuHi__GyChyZo__Yz_q(&Brain, &fixed, 40, &Pair), 23u);
  EXPECT_EQ(memcmp(&before, &fixed, sizeof fixed), 0) << "descriptor unchanged";
  KuTi__HrxChx(&Brain, &fixed);
  EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &D, 0x5FFFFFD0 / 16 + 1, &Pair), 26u);
}

TEST_F(Blocks, CollectionResizeAndCopy) {
  JxKo__Ti_t* grouped = Collection(5, kGrouped);
  ASSERT_EQ(KriChe__JxKz__Resize_Yz(&Brain, TxVx_Make(5, kGrouped), 100), 0u);
  EXPECT_GE(grouped->JxKz_KuTi.HrxKuHi, 100u);
  EXPECT_EQ(grouped->JxKz_KuTi.Most, 10u);
  EXPECT_EQ(grouped->JxKz_KuTi.Data[24 * 9], 10) << "items kept";
  EXPECT_EQ(KuTi_Header(&grouped->JxKz_KuTi)->Owner, TxVx_Make(5, kGrouped));
  EXPECT_EQ(KriChe__JxKz__Resize_Yz(&Brain, TxVx_Make(5, 31) + 1, 100), 17u) << "no such collection";

  ASSERT_EQ(Make(24, 4), 0u);
  KuTi__Cho(nullptr, &D, &grouped->JxKz_KuTi);
  EXPECT_EQ(D.Most, D.HrxKuHi) << "as many as fit";
  EXPECT_EQ(memcmp(D.Data, grouped->JxKz_KuTi.Data, 24 * D.Most), 0);
  EXPECT_EQ(memcmp(KuTi_Header(&D), KuTi_Header(&grouped->JxKz_KuTi), 16), 0) << "stamps copied";
}

TEST_F(Blocks, ReleaseEndsTheDescriptor) {
  ASSERT_EQ(Make(16, 4), 0u);
  const u32 used = Pool->ListCounts[HRX6_KOGWE];
  Hrx6_Ku__KuTi__Chx(&Brain, &D);
  Hrx2_Tz__QuietPoint(&Brain);  // the chunk goes back at the brain's quiet point
  EXPECT_EQ(Pool->ListCounts[HRX6_KOGWE], used - 1);
  const KuTi zero{};
  EXPECT_EQ(memcmp(&D, &zero, sizeof D), 0);
}

TEST_F(Blocks, DescriptorLookupByKind) {
  u8* signal = Record(5, 2, 3);
  TxKu__Header* h = Package(5);
  EXPECT_EQ(KriChe__KuTi_TxVx__KuTi_p(&Brain, nullptr, 10, TxVx_Make(5, 3), h), TxKo_KuTi(signal, 2));
  EXPECT_EQ(KriChe__KuTi_TxVx__KuTi_p(&Brain, signal, 11, TxVx_Make(5, 3), h), TxKo_KuTi(signal, 3));
  EXPECT_EQ(KriChe__KuTi_TxVx__KuTi_p(&Brain, nullptr, 8, TxVx_Make(5, 3), h), &Collection(5, 2)->JxKz_KuTi);
  EXPECT_EQ(KriChe__KuTi_TxVx__KuTi_p(&Brain, nullptr, 29, TxVx_Make(5, kTypeIndex), h),
            &Collection(5, kFields)->JxRe_KuTi)
      << "a type record's sub-block is its group's collection";
  EXPECT_EQ(KriChe__KuTi_TxVx__KuTi_p(&Brain, nullptr, 10, TxVx_Make(5, kLaneRecords), h), nullptr);
  memset(signal + 12, 0, 4);
  EXPECT_EQ(KriChe__KuTi_TxVx__KuTi_p(&Brain, nullptr, 10, TxVx_Make(5, 3), h), nullptr) << "destroyed";
}

// A saved block: its bytes lie in a real file, reached through the package's
// key record and its file requests; storage class 4 reads through the second.
class SavedBlocks : public Blocks {
 protected:
  orvanta_test::TempDir Dir;
  int Fd = -1;
  std::vector<u8> Bytes;
  static constexpr u64 kAt = 1920;
  void SetUp() override {
    Blocks::SetUp();
    JxKo__Ti_t* files = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 2, 0);
    ASSERT_NE(files, nullptr);
    files->JxKz_KuTi.Most = files->JxKz_KuTi.Fo = 0;
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Dir.Path.c_str());
    Fd = open((Dir / "store").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(Fd, 0);
  }
  void TearDown() override {
    close(Fd);
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    Blocks::TearDown();
  }
  // Opens both requests of package 5 on the store file as it now is.
  void OpenStore() {
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(5);
    for (u8* handle : {key->Handle, key->Handle2}) {
      auto* request = (Hra6_Ku__FileRequest*)handle;
      request->Kind = HRA6_REQUEST_FILE;
      ASSERT_EQ(Hra6_Ku__SuKro__TraYaAt(&Brain, request, Dir.Path.c_str(), "store"), 0u);
    }
  }
  // Makes a storage-class-4 block of n 24-byte elements and "saves" it.
  void MakeSaved(u32 n) {
    ASSERT_EQ(Make(24, n, 4 << 5), 0u);
    std::mt19937 rng(n);
    Bytes.resize(24 * n);
    for (u8& b : Bytes) b = (u8)rng();
    memcpy(D.Data, Bytes.data(), Bytes.size());
    std::vector<u8> file(kAt, 0);
    file.insert(file.end(), Bytes.begin(), Bytes.end());
    ASSERT_EQ(pwrite(Fd, file.data(), file.size(), 0), (ssize_t)file.size());
    D.BackingLocation = kAt;
    D.StoredSize = (u32)Bytes.size();
    D.StoredCrc = Hrx3_Gu__VaTu__HroDe_wu(Bytes.data(), D.StoredSize);
    OpenStore();
  }
  // A saved block of n elements in its owner record, where the expiry finds
  // it, expired.
  KuTi* SavedThenExpired(u32 n) {
    KuTi* d = TxKo_KuTi(Record(5, 2, 3), 2);
    MakeSaved(n);
    *d = D;
    D = KuTi{};
    ExpireIt(d);
    return d;
  }
  void ExpireIt(KuTi* d) {
    KuTi_Header(d)->LastUse = 1;
    SyKi_l.Tick = 500;
    Hrz_YxTo__Ya__Gro_Chy(&Brain, YXTO_A2, &Pool->Gate);
    Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(&Brain, Pool, 100);
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_A2);
  }
};

TEST_F(SavedBlocks, ExpiredBlockReloadsTheSameBytes) {
  KuTi* d = SavedThenExpired(10);
  ASSERT_EQ(d->Data, nullptr);
  EXPECT_EQ(d->HrxKuHi, 0u);
  u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, Pair.Id, Pair.Kind, 9, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(d->HrxKuHi, 14u) << "the capacity comes back from Most and the chunk";
  EXPECT_EQ(memcmp(d->Data, Bytes.data(), Bytes.size()), 0);
  EXPECT_EQ(Brain.Status, 0);
  // A resize of a block not in memory loads it first: nothing saved is dropped.
  ExpireIt(d);
  ASSERT_EQ(d->Data, nullptr);
  d->HrxKuHi = 10;
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, 40, &Pair), 0u);
  EXPECT_EQ(memcmp(d->Data, Bytes.data(), Bytes.size()), 0);
  KuTi__HrxChx(&Brain, d);
}

// A block loaded into a chunk that held other bytes: past what the file gave,
// its capacity reads as zero, as a new block's does, so the slots an append
// takes there start empty (stale bytes there were saved with the block and
// refused by the next open).
TEST_F(SavedBlocks, AReloadedBlocksSpareCapacityStartsZeroed) {
  KuTi* d = SavedThenExpired(10);
  ASSERT_EQ(d->Data, nullptr);
  KuTi junk{};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &junk, &Pair, KUTI_FLAGS_PACKAGE, 24, 14, 14, nullptr, 1), 0u);
  const u8* chunk = junk.Data;
  memset(junk.Data, 0xEE, 24 * 14);
  KuTi__HrxChx(&Brain, &junk);
  Hrx2_Tz__QuietPoint(&Brain);
  ASSERT_NE(KuTi__TiYy__Frz_p(&Brain, d, Pair.Id, Pair.Kind, 0, 0), nullptr);
  ASSERT_EQ(d->Data, chunk) << "the load took another chunk: nothing shows";
  EXPECT_EQ(memcmp(d->Data, Bytes.data(), Bytes.size()), 0);
  const u64 room = (u64)d->HrxKuHi * d->ElementSize;
  ASSERT_GT(room, Bytes.size());
  EXPECT_EQ(std::count(d->Data + Bytes.size(), d->Data + room, 0), (long)(room - Bytes.size()));
  KuTi__HrxChx(&Brain, d);
}

// Pages of [from, to) that hold memory; a page of fresh memory that no one
// wrote or read holds none. SIZE_MAX when the kernel cannot tell.
size_t ResidentPages(const u8* from, const u8* to) {
  const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
  const uintptr_t a = ((uintptr_t)from + page - 1) & ~(page - 1), b = (uintptr_t)to & ~(page - 1);
  if (b <= a) return 0;
  std::vector<unsigned char> in((b - a) / page);
  if (mincore((void*)a, b - a, in.data()) != 0) return SIZE_MAX;
  return (size_t)std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; });
}

// Huge pages off before the pool is made: one write would make a whole
// 2 MiB of the region resident, written or not.
class FreshRoom : public SavedBlocks {
 protected:
  void SetUp() override {
    ASSERT_EQ(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0);
    SavedBlocks::SetUp();
  }
};

// A chunk no one has held is all zero as the system gave it (the fixture's
// pool region is mapped afresh): a block made, grown or loaded there reads
// as zero past its content without a write, so the pages of its spare room
// cost no memory until they are used.
TEST_F(FreshRoom, ANeverHeldChunksRoomIsNotWritten) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the thread sanitizer's calloc writes the zeros of the pool's region itself: every page of it is "
                  "in memory before a block is made";
#endif
  constexpr u32 kRoom = 1u << 17;  // elements of 24 bytes, 3 MiB: chunks no fixture block took
  KuTi made{}, grown{};
  const std::vector<u8> kNone;
  std::vector<u8> kept(24 * 1000);
  std::mt19937 rng(6);
  for (u8& b : kept) b = (u8)rng();
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &made, &Pair, KUTI_FLAGS_PACKAGE, 24, 0, kRoom, nullptr, 1), 0u);
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &grown, &Pair, KUTI_FLAGS_PACKAGE, 24, 1000, 1000, nullptr, 1), 0u);
  memcpy(grown.Data, kept.data(), kept.size());
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &grown, kRoom, &Pair), 0u);
  MakeSaved(1000);
  KuTi__HrxChx(&Brain, &D);
  D.HrxKuHi = kRoom;
  ASSERT_NE(KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 0, 0), nullptr);
  const struct {
    const char* Name;
    const KuTi& Block;
    const std::vector<u8>& Content;
  } cases[] = {{"new block", made, kNone}, {"growth", grown, kept}, {"load", D, Bytes}};
  for (const auto& c : cases) {
    const KuTi& d = c.Block;
    ASSERT_NE(d.Data, nullptr) << c.Name;
    const u64 room = (u64)d.HrxKuHi * d.ElementSize;
    ASSERT_GE(room, 24ull * kRoom) << c.Name;
    // Counted before the reads below: a read maps the system's zero page,
    // which counts as resident.
    EXPECT_EQ(ResidentPages(d.Data + c.Content.size(), d.Data + room), 0u) << c.Name;
    EXPECT_TRUE(std::equal(c.Content.begin(), c.Content.end(), d.Data)) << c.Name;
    EXPECT_EQ(std::count(d.Data + c.Content.size(), d.Data + room, 0), (long)(room - c.Content.size())) << c.Name;
  }
  KuTi__HrxChx(&Brain, &made);
  KuTi__HrxChx(&Brain, &grown);
}

// Brains meeting one block without memory at once (shared opens proceed
// together, element access takes no gate) each get the block's own bytes,
// all through one chunk: none reads a chunk another is still filling or
// checks bytes another is reading in, and the chunks of those that came
// second go back to the pool.
TEST_F(SavedBlocks, BrainsLoadingOneBlockAtOnceShareOneChunk) {
  constexpr u32 kBrains = 4, kRounds = 200, kElements = 4000;
  MakeSaved(kElements);
  KuTi__HrxChx(&Brain, &D);
  Hrx2_Tz__QuietPoint(&Brain);
  const u32 free_bytes = Pool->ListBytes[0];
  HriKx_v brains[kBrains] = {};
  for (u32 i = 0; i < kBrains; ++i) brains[i].BrainNumber = 3 + i;
  u32 failed = 0, wrong = 0, apart = 0;
  for (u32 round = 0; round < kRounds; ++round) {
    std::atomic<u32> ready{0};
    const u8* got[kBrains] = {};
    bool same[kBrains] = {};
    std::vector<std::thread> threads;
    for (u32 i = 0; i < kBrains; ++i)
      threads.emplace_back([&, i] {
        ready.fetch_add(1);
        while (ready.load() < kBrains) std::this_thread::yield();
        got[i] = (const u8*)KuTi__TiYy__Frz_p(&brains[i], &D, Pair.Id, Pair.Kind, 0, 0);
        same[i] = got[i] && memcmp(got[i], Bytes.data(), Bytes.size()) == 0;
      });
    for (std::thread& t : threads) t.join();
    for (u32 i = 0; i < kBrains; ++i) {
      failed += !got[i];
      wrong += got[i] && !same[i];
      apart += got[i] && got[i] != D.Data;
    }
    KuTi__HrxChx(&Brain, &D);
    Hrx2_Tz__QuietPoint(&Brain);
  }
  EXPECT_EQ(failed, 0u) << All();
  EXPECT_EQ(wrong, 0u) << "bytes read before the load was complete";
  EXPECT_EQ(apart, 0u) << "brains left on different chunks";
  EXPECT_EQ(Pool->ListBytes[0], free_bytes) << "chunks of the brains that came second were kept";
}

TEST_F(SavedBlocks, CorruptStoreFilesAreRefused) {
  struct Case {
    const char* Name;
    void (*Spoil)(KuTi& d, int fd);
  } cases[] = {
      {"flipped byte", [](KuTi&, int fd) { u8 b = 0x5A; ASSERT_EQ(pwrite(fd, &b, 1, kAt + 100), 1); }},
      {"stored size past Most", [](KuTi& d, int) { d.StoredSize = 24 * d.Most + 24; }},
      {"Most past the capacity", [](KuTi& d, int) { d.Most = 400; }},
      {"short file", [](KuTi&, int fd) { ASSERT_EQ(ftruncate(fd, kAt + 60), 0); }},
  };
  for (const Case& c : cases) {
    orvanta_test::ClearLog();
    D = KuTi{};
    MakeSaved(10);
    KuTi__HrxChx(&Brain, &D);  // memory gone, counts kept, as after an expiry
    D.HrxKuHi = 10;
    c.Spoil(D, Fd);
    OpenStore();
    // Whatever lies after the chunk the load will get must stay as it is.
    std::vector<u8> after(4096);
    KuTi probe = D;
    probe.HrxKuHi = 10;
    ASSERT_EQ(KuTi__HrxChz_Yz(&Brain, &probe, &Pair), 0u);
    u8* next = probe.Data + Zz1_KuZy_Tx__BraHi_Frz_wu(KuTi_Header(&probe)->SizeClass);
    KuTi__HrxChx(&Brain, &probe);
    Hrx2_Tz__QuietPoint(&Brain);  // the load takes the probe's chunk
    memcpy(after.data(), next, after.size());
    Brain.Status = 0;
    EXPECT_EQ(KuTi__TiYy__Frz_p(&Brain, &D, Pair.Id, Pair.Kind, 0, 0), nullptr) << c.Name;
    EXPECT_EQ(Brain.Status, 26) << c.Name;
    EXPECT_EQ(orvanta_test::CodeOf("Failed KuTi Load"), 117) << c.Name << "\n" << All();
    EXPECT_EQ(memcmp(after.data(), next, after.size()), 0) << c.Name << ": bytes past the chunk changed";
    if (D.Data) KuTi__HrxChx(&Brain, &D);
    ASSERT_EQ(ftruncate(Fd, 0), 0);
  }
}

TEST(StreamCopy, EqualsMemcpyAtAnySizeAndAlignment) {
  std::mt19937 rng(16);
  std::vector<u8> src(70000), dst(70000), want(70000);
  for (u8& b : src) b = (u8)rng();
  for (int i = 0; i < 3000; ++i) {
    const u32 so = rng() % 32, dof = (rng() % 2) ? so : rng() % 32;
    const u32 n = i < 300 ? (u32)i : rng() % 65536;
    std::fill(dst.begin(), dst.end(), 0xA5);
    want = dst;
    memcpy(want.data() + dof, src.data() + so, n);
    Hrx6_Ku__FuChyNy__FrzBroVx16(dst.data() + dof, src.data() + so, n);
    ASSERT_EQ(dst, want) << "n " << n << " from +" << so << " to +" << dof;
  }
}

using BlocksDeathTest = Blocks;

TEST_F(BlocksDeathTest, MisalignedAlignedLayoutEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TaDx t{};
  t.LayoutBits = 2;
  t.Aligned = 1;
  t.ElementType = 0x1400061;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        SyKi_l.MoDz = &MoDz__Table;
        Make(40, 2, 0, &t);
      },
      ::testing::ExitedWithCode(255), "NODE_OFFSET_MISALIGNED Hrx6_Ku__Ti\n KuTi_v->Ta.TuKz__Ge_su 24bu NEEDS ALIGNMENT");
}

}  // namespace

namespace {

// A chunk given back keeps the bytes it held (a store the open refused gives
// back blocks full of its file's bytes): a block made on it starts zeroed all
// the same, whatever its kind, and so do the elements a growth adds. Group
// ranges beyond the used count are saved and checked by the next open.
TEST_F(Blocks, ANewBlockAndAGrowthStartZeroedWhateverTheChunkHeld) {
  for (const u32 kind : {Tx_TiJy__JxRe_k, Tx_TiJy__JxKz_k, Tx_TiJy__JaGwy_k}) {
    const KuTi__Pair pair{TxVx_Make(5, 3), kind};
    KuTi old{};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &old, &pair, KUTI_FLAGS_PACKAGE, 16, 40, 40, nullptr, 1), 0u);
    memset(old.Data, 0xAB, 16 * 40);
    KuTi__HrxChx(&Brain, &old);
    KuTi fresh{};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &fresh, &pair, KUTI_FLAGS_PACKAGE, 16, 4, 40, nullptr, 1), 0u);
    ASSERT_NE(fresh.Data, nullptr);
    EXPECT_EQ(std::count(fresh.Data, fresh.Data + 16 * 40, 0), 16 * 40) << "kind " << kind;
    // A growth into a chunk that held such bytes: the added elements are zero.
    KuTi filler{};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &filler, &pair, KUTI_FLAGS_PACKAGE, 16, 80, 80, nullptr, 1), 0u);
    memset(filler.Data, 0xCD, 16 * 80);
    KuTi__HrxChx(&Brain, &filler);
    fresh.Data[0] = 7;
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &fresh, 80, &pair), 0u);
    EXPECT_EQ(fresh.Data[0], 7) << "kind " << kind;
    EXPECT_EQ(std::count(fresh.Data + 16 * 40, fresh.Data + 16 * 80, 0), 16 * 40) << "kind " << kind;
    KuTi__HrxChx(&Brain, &fresh);
  }
}

}  // namespace
