/*
 * Creates and closes packages and checks what is left behind: the loaded state, free pool bytes,
 * flag bits and container rows. The create and close operations take no package number, so the
 * fixture's Create and Close first select it with Current. The last test calls the gate clear
 * directly on a package's collection records.
 */
#include <gtest/gtest.h>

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
  // Both cases count rows in one collection, so 16 must come first: after 17 it would read 1
  // without having added a row.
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

TEST_F(PackageLifeCycle, CloseGivesEveryBlockBackAndTheRowReadsUnloaded) {
  const u32 free_before = FreeBytes();
  ASSERT_EQ(Create(7), 0u);
  ASSERT_EQ(TxKu__Avail_yes(&Brain, 7), 1u);
  // Without this, the equality below would also hold for a create that took no memory.
  ASSERT_LT(FreeBytes(), free_before);
  EXPECT_EQ(Close(7), 0u);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 7), 0u);
  EXPECT_EQ(FreeBytes(), free_before) << "every block's memory is back in the pool";
  EXPECT_EQ(Close(7), 0u) << "a second close finds nothing open";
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

TEST_F(PackageLifeCycle, ClosingPackageZeroLeavesGuardedDispatchAndTheCreationLog) {
  ASSERT_EQ(Create(0), 0u);
  // All three low bits are set so that the close has something to clear: 0x7 must become 0x4. The
  // flags are shared, so the test clears them at its end.
  SyKi_l.Flags |= 0x7;
  EXPECT_EQ(Close(0), 0u);
  EXPECT_EQ(SyKi_l.Flags & 0x7, 0x4u);
  SyKi_l.Flags &= ~0x7u;
}

TEST_F(PackageLifeCycle, AContextStatusKeepsTheBlocks) {
  ASSERT_EQ(Create(7), 0u);
  // With a status already set, the close still answers 0 but the package stays loaded.
  Brain.Status = 23;
  EXPECT_EQ(Close(7), 0u);
  EXPECT_EQ(TxKu__Avail_yes(&Brain, 7), 1u);
  Brain.Status = 0;
}

TEST_F(PackageLifeCycle, GateClearZeroesTheFirstWordOfEveryElement) {
  ASSERT_EQ(Create(7), 0u);
  KuTi* records = &Package(7)->Collections;
  // Fills two words per element, up to Most rather than Fo. Byte 8, the first of the second word,
  // then shows that the clear stops after one word.
  for (u32 i = 0; i < records->Most; ++i) memset(records->Data + i * records->ElementSize, 0xEE, 16);
  Hrx2_Tz__AllTxKo__Gateclear(records);
  for (u32 i = 0; i < records->Most; ++i) {
    const u8* e = records->Data + i * records->ElementSize;
    EXPECT_EQ(e[0] | e[7], 0) << i;
    EXPECT_EQ(e[8], 0xEE) << i;
  }
}

}  // namespace
}  // namespace orvanta_test
