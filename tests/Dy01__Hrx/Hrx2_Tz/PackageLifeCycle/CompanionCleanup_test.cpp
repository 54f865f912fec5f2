#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <utility>

#include "StoreFiles.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::StorePackage;

// Real store files of package 5, whose collection 28 is kept in the
// companion file: saved, then opened again from disk, so that every block
// that is not kept in memory has only its place in one of the two files.
class CompanionCleanup : public StorePackage {
 protected:
  void SetUp() override {
    StorePackage::SetUp();
    WorkOn(31, kN << 22 | 0x4481);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
    ASSERT_NE(Class4()->BackingLocation, 0u) << "saved into the companion";
    SavedStore = Bytes(Store);
    SavedCompanion = Bytes(Companion);
    Brain.Status = 0;
  }
  void TearDown() override {
    Brain.Mind = nullptr;
    StorePackage::TearDown();
  }
  KuTi* Class4() { return &Collection(kN, kClass4)->JxKz_KuTi; }
  // Every block of the package by identifier pair: its place in its file.
  std::map<std::pair<u32, u32>, u64> Locations() {
    std::map<std::pair<u32, u32>, u64> out;
    Hrx2_Tz__KuTi__TaFu_t walk{};
    walk.Id = TxVx_Make(kN, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &walk)) out[{walk.Id, walk.Kind}] = d->BackingLocation;
    return out;
  }
  bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
  std::vector<u8> SavedStore, SavedCompanion;
};

TEST_F(CompanionCleanup, ForgetsTheCompanionsBlocksAndDeletesItsFile) {
  std::map<std::pair<u32, u32>, u64> before = Locations();
  ASSERT_GE(before.size(), 20u);
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__AUTWGEN__Chi(&Brain), 0u) << All();
  EXPECT_EQ(Class4()->BackingLocation, 0u);
  // Every other block keeps its place in the store file.
  const std::pair<u32, u32> class4{TxVx_Make(kN, kClass4), Tx_TiJy__JxKz_k};
  ASSERT_EQ(before.count(class4), 1u);
  before[class4] = 0;
  EXPECT_EQ(Locations(), before);
  EXPECT_FALSE(Exists(Companion));
  EXPECT_FALSE(Exists(Fallback / "pkg5.dmc"));
  EXPECT_EQ(Bytes(Store), SavedStore) << "the store file stays";

  // The package saves without the old companion: no block is looked for in
  // the deleted file, and the new companion holds the header's bytes only.
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  EXPECT_EQ(Bytes(Companion).size(), 80u);
  Unload();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
}

// When the file cannot be opened, or the walk ends before collection 1's
// items, the companion and the store file stay as they are.
TEST_F(CompanionCleanup, WhatCannotBeCleanedStays) {
  KuTi* foreign = &Collection(kN, kTextValues)->JxKz_KuTi;  // walked before collection 28
  const u32 stamp = foreign->Stamp;
  const struct {
    const char* What;
    std::function<void()> Break, Mend;
    u64 Result;
    bool Forgotten;  // the class-4 block's place cleared
  } kCases[] = {
      {"no companion file", [&] { unlink(Companion.c_str()); }, [&] { Put(Companion, SavedCompanion); },
       HRA6_FILE_NOT_OPENED, true},
      {"a block of another package", [&] { foreign->Stamp = TxVx_Make(6, 0) | KUTI_STAMP_VERSION; },
       [&] { foreign->Stamp = stamp; }, ORV_WRONG_KIND, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.What);
    const KuTi kept = *Class4();
    c.Break();
    const bool was = Exists(Companion);
    EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__AUTWGEN__Chi(&Brain), c.Result) << All();
    EXPECT_EQ(Class4()->BackingLocation, c.Forgotten ? 0u : kept.BackingLocation);
    EXPECT_EQ(Exists(Companion), was);
    if (was) {
      EXPECT_EQ(Bytes(Companion), SavedCompanion);
    }
    EXPECT_FALSE(Exists(Fallback / "pkg5.dmc"));
    EXPECT_EQ(Bytes(Store), SavedStore);
    c.Mend();
    *Class4() = kept;
    Brain.Status = 0;
  }
}

}  // namespace
