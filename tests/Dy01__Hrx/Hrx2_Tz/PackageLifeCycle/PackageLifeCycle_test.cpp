#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Resolution.h"
#include "SkeletonStore.h"
#include "SystemTables.h"

namespace orvanta_test {
namespace {

class PackageLifeCycle : public SkeletonStore {
 protected:
  u64 Create(u32 n) {
    Current(n);
    return JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz(&Brain);
  }
  u64 Close(u32 n) {
    Current(n);
    return JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Brain);
  }
};

TEST_F(PackageLifeCycle, OnlyContainerPackagesGetAContainerRow) {
  // Package 1's collection 17 stands for the host's package table.
  JxKo__Ti_t* rows = MakeCollection(1, TxVx_Index(SYKWI_PACKAGES), 528, 64, 0, 0);
  ASSERT_NE(rows, nullptr);
  const struct {
    u32 Package, Rows;
  } kCases[] = {{16, 0}, {17, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Package);
    EXPECT_EQ(Create(c.Package), 0u);
    EXPECT_EQ(rows->JxKz_KuTi.Fo, c.Rows);
    EXPECT_EQ(Package(c.Package)->Collections.Fo, 15u);
    EXPECT_TRUE(FatalRecords().empty());
  }
}

// The memory goes back at the closing thread's next quiet point, not at the
// close: the thread may still hold addresses it looked up before.
TEST_F(PackageLifeCycle, CloseGivesEveryBlockBackAndTheRowReadsUnloaded) {
  Hrx2_Tz__QuietPoint(&Brain);  // nothing of an earlier test waits
  ASSERT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  const u32 free_before = FreeBytes();
  ASSERT_EQ(Create(7), 0u);
  ASSERT_EQ(TxKu__Avail_yes(&Brain, 7), 1u);
  const u32 free_loaded = FreeBytes();
  ASSERT_LT(free_loaded, free_before);
  const KuTi records = Package(7)->Collections;
  EXPECT_EQ(Close(7), 0u);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 7), 0u);
  EXPECT_EQ(FreeBytes(), free_loaded) << "nothing goes back before a quiet point";
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 1u);
  // What a lookup from before the close still holds reads as it was.
  const JxKo__Ti_t* one = (const JxKo__Ti_t*)(records.Data + records.ElementSize);
  EXPECT_EQ(one->JxKz_KuTi.Data, records.Data);
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  EXPECT_EQ(FreeBytes(), free_before) << "every block's memory is back in the pool";
  EXPECT_EQ(Close(7), 0u) << "a second close finds nothing open";
}

// A lane's records keep the memory their moves leave (late openers find
// shut gates there) until the package closes.
TEST_F(PackageLifeCycle, CloseGivesBackWhatTheLanesGrowthsLeft) {
  Hrx2_Tz__QuietPoint(&Brain);  // nothing of the set-up waits
  const u32 free_before = FreeBytes();
  ASSERT_EQ(Create(7), 0u);
  for (u32 lane : {3u, 7u}) {
    KuTi* d = &Collection(7, lane)->JxKz_KuTi;
    const KuTi__Pair pair{TxVx_Make(7, lane), Tx_TiJy__JxKz_k};
    for (int growth = 0; growth < 3; ++growth) {
      const u8* before = d->Data;
      ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, d->HrxKuHi + 1, &pair), 0u);
      ASSERT_NE(d->Data, before);
    }
  }
  EXPECT_EQ(Close(7), 0u);
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(FreeBytes(), free_before) << "every block's memory is back in the pool";
}

TEST_F(PackageLifeCycle, ClosingTheHostPackageOrAnEmptyRowDoesNothing) {
  const KuTi before = Package(1)->Collections;
  const u32 free_before = FreeBytes();
  EXPECT_EQ(Close(1), 0u);
  EXPECT_EQ(memcmp(&before, &Package(1)->Collections, sizeof before), 0);
  EXPECT_EQ(Close(3), 0u) << "never opened";
  EXPECT_EQ(FreeBytes(), free_before);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 1), 1u);
}

// Package 0 stays: every block's value descriptor points into it.
TEST_F(PackageLifeCycle, ClosingPackageZeroLeavesGuardedDispatchAndTheCreationLog) {
  ASSERT_EQ(Create(0), 0u);
  Hrx2_Tz__QuietPoint(&Brain);  // nothing of the creation waits
  const KuTi before = Package(0)->Collections;
  const u32 free_before = FreeBytes();
  SyKi_l.Flags |= 0x7;
  EXPECT_EQ(Close(0), 0u);
  EXPECT_EQ(SyKi_l.Flags & 0x7, 0x4u);
  SyKi_l.Flags &= ~0x7u;
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 0), 1u);
  EXPECT_EQ(memcmp(&before, &Package(0)->Collections, sizeof before), 0);
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(FreeBytes(), free_before);
}

TEST_F(PackageLifeCycle, AContextStatusKeepsTheBlocks) {
  ASSERT_EQ(Create(7), 0u);
  Brain.Status = 23;
  EXPECT_EQ(Close(7), 0u);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 7), 1u);
  Brain.Status = 0;
}

TEST_F(PackageLifeCycle, GateClearZeroesTheFirstWordOfEveryElement) {
  ASSERT_EQ(Create(7), 0u);
  KuTi* records = &Package(7)->Collections;
  for (u32 i = 0; i < records->Most; ++i) memset(records->Data + i * records->ElementSize, 0xEE, 16);
  Hrx2_Tz__AllTxKo__Gateclear(records);
  for (u32 i = 0; i < records->Most; ++i) {
    const u8* e = records->Data + i * records->ElementSize;
    EXPECT_EQ(e[0] | e[7], 0) << i;
    EXPECT_EQ(e[8], 0xEE) << i;
  }
}

// Save and load faked (they are the store files' own), close real: the
// order of the three steps, the fatal report of a failing one.
std::vector<std::string> gSteps;
i32 gSaveStatus = 0;
u64 FakeSave(HriKx_v* ctx) {
  gSteps.push_back("save");
  ctx->Status = gSaveStatus;
  return 0;
}
u64 FakeLoad(HriKx_v* ctx) {
  gSteps.push_back(TxKu__Avail_yes(ctx, 7) ? "open while loaded" : "open");
  ctx->Status = 0;
  return 0;
}

TEST_F(PackageLifeCycle, ReloadSavesClosesAndOpensInThisOrder) {
  Launch.Fatal = RecordFatal;
  const JiWx__Handler save = Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, FakeSave);
  const JiWx__Handler load = Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, FakeLoad);
  const struct {
    i32 SaveStatus;
    std::vector<std::string> Steps;
    const char* Fatal;
  } kCases[] = {{0, {"save", "open"}, nullptr}, {26, {"save"}, "Failed to save .dm"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.SaveStatus);
    gSteps.clear();
    gSaveStatus = c.SaveStatus;
    FatalRecords().clear();
    ASSERT_EQ(Create(7), 0u);
    Brain.Status = 0;
    const u16 free = Frames[1].NextFree;
    JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TrzSmx__Sme__NxGri__TraYa(&Brain);
    EXPECT_EQ(gSteps, c.Steps);
    if (c.Fatal) {
      ASSERT_EQ(FatalRecords().size(), 1u);
      EXPECT_EQ(FatalRecords()[0].Text, c.Fatal);
      EXPECT_EQ(FatalRecords()[0].Code, 87u);
    } else {
      EXPECT_TRUE(FatalRecords().empty());
      EXPECT_EQ(TxKu__Avail_yes(&Brain, 7), 0u) << "closed before the open";
    }
    Frames[1].NextFree = free;
  }
  Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, save);
  Hrx5_Ji__VerbTable__Set(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN, load);
}

}  // namespace
}  // namespace orvanta_test
