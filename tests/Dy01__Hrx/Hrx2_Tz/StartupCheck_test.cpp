// The start-up package check through the real operation table: it asks the
// package loader for package 1 and ends in the fatal text only when the
// loader fails.
#include <gtest/gtest.h>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrx7_Trz.h"
#include "LogRecorder.h"
#include "RecordStore.h"
#include "RuntimeStore.h"
#include "SystemTables.h"

namespace orvanta_test {
namespace {

class StartupCheck : public RuntimeStore {
 protected:
  void SetUp() override {
    RuntimeStore::SetUp();
    FatalRecords().clear();
  }
};

TEST_F(StartupCheck, ALoadedStartUpPackageAnswersZero) {
  HriKx_v* b = MindBrain(2);
  ASSERT_NE(Hrx2_Tz__TxKu_p(1), nullptr);
  ASSERT_NE(Hrx2_Tz__TxKu_p(1)->Collections.Data, nullptr) << "the fixture's package 1 is loaded";
  const u16 before = b->TopicFrame->NextFree;
  EXPECT_EQ(JiKwz_Ha__Hrx2_Tz__TxKu__SyKwi__TrzGry(b), 0u) << All();
  EXPECT_EQ(b->Status, 0);
  EXPECT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  // The request it pushed: a package-load value naming package 1.
  ASSERT_EQ(b->TopicFrame->NextFree, before + 1);
  const JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_p(b, before);
  ASSERT_NE(slot->Data, nullptr);
  u32 package;
  memcpy(&package, slot->Data, 4);
  EXPECT_EQ(package, 1u);
}

}  // namespace
}  // namespace orvanta_test
