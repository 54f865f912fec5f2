// Resolution over the shared store fixture, whose blocks live in a real pool:
// a block without memory is loaded by the first access.
#include <cstdarg>
#include <string>

#include "Resolution.h"
#include "StoreFixture.h"

namespace {

std::string gFatal;
void RecordFatal(int, HriKx_v*, u32, u32, const char* format, ...) {
  char text[512];
  va_list ap;
  va_start(ap, format);
  vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  gFatal = text;
}

class LoadOnDemand : public orvanta_test::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Launch.Fatal = RecordFatal;
    gFatal.clear();
  }
};

TEST_F(LoadOnDemand, ElementZeroOfAnEmptyUnloadedBlockLoadsIt) {
  JxKo__Ti_t* c = Collection(5, kGrouped);
  KuTi* items = &c->JxKz_KuTi;
  KuTi__HrxChx(&Brain, items);
  items->Data = nullptr;
  items->Most = items->Fo = 0;
  SyKi_l.Tick = 9;

  u8* item = (u8*)Jx_Te__JxKz_p(&Brain, TxVx_Make(5, kGrouped), 0, 0);
  ASSERT_NE(item, nullptr) << gFatal << All();
  ASSERT_NE(items->Data, nullptr);
  EXPECT_EQ(item, items->Data);
  EXPECT_EQ(KuTi_Header(items)->LastUse, 9u);
  // A later access without touch moves only the last-use stamp.
  KuTi_Header(items)->LastTouch = 1;
  SyKi_l.Tick = 10;
  EXPECT_EQ(Jx_Te__JxKz_p(&Brain, TxVx_Make(5, kGrouped), 0, 0), item);
  EXPECT_EQ(KuTi_Header(items)->LastUse, 10u);
  EXPECT_EQ(KuTi_Header(items)->LastTouch, 1u);
  EXPECT_TRUE(gFatal.empty()) << gFatal;

  // Element 1 of the still empty block is out of range.
  EXPECT_EQ(Jx_Te__JxKz_p(&Brain, TxVx_Make(5, kGrouped), 1, 0), nullptr);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(gFatal, "KuTi__TiYy__Frz_p Block Elem Doesn't Exist !");
}

TEST_F(LoadOnDemand, TypeRecordFieldsOfTheFixture) {
  const u32 type = TxVx_Make(5, kTypeIndex);
  // Field group 1 of collection 27: first item 2, count 4.
  EXPECT_EQ((u8*)Jy_Te__JyNo_p(&Brain, type, 3, 1), Collection(5, kFields)->JxKz_KuTi.Data + 5 * 64);
  EXPECT_EQ(Jy_Te__JyNo_p(&Brain, type, 4, 1), nullptr);  // members are 1 to count - 1
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
}

}  // namespace
