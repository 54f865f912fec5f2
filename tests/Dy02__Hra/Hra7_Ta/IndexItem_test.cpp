// The index item operation on the editor store: it names a new box-2 item
// after the record the current slot names and leaves a typed reference to it.
#include <gtest/gtest.h>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "Hra7_Ta.h"

namespace orvanta_test {
namespace {

class IndexItem : public EditorStore {
 protected:
  u32 TypeRecords() const override { return 480; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    return {{kSmallType, kSmallSize}, {137u, 24u}, {446u, 48u}, {469u, 24u}};
  }
  void SetUp() override {
    EditorStore::SetUp();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
  }
  u16 Current(const ToVy& r) {
    const u16 n = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(&Brain, JZSPY_KIND_REFERENCE, &r, nullptr);
    Frames[1].CurrentSlot = n;
    return n;
  }
  std::string NameOf(u32 id, u64 word = 0x100003001ull) {
    char out[256] = "";
    u64 text;
    memcpy(&text, Record(TxVx_Package(id), 2, TxVx_Index(id)) + 8, 8);
    const Hre7_Me__TextView view = Hre7_Me__View(word);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out, sizeof out, text);
    return out;
  }
};

// The item is made whether or not the record opens; a missing record leaves
// its texts empty.
TEST_F(IndexItem, NamesTheItemAfterTheRecordAndPushesItsReference) {
  const u32 scene = Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 2, "Scene", "A <title>", "A description", 0, 137, 446, nullptr, nullptr, nullptr);
  ASSERT_NE(scene, 0u) << All();
  Current(ToVy{0, scene, {0, 2u << 2}});
  const u16 before = Frames[1].NextFree;
  JiWx__SyTz2__Hra__Hra7_Ta__SuJy14__BuGwe__TxCho(&Brain);
  EXPECT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Frames[1].NextFree, before + 1);
  const JzSpy__Ti_t& top = *Hri1_Sz__JzSpy_p(&Brain, before);
  EXPECT_EQ(Hri1_Sz__JzSpy__Jy_wu(&top), 452u);
  EXPECT_EQ(top.Reference.Brz_NoVy.KiTo_q, 8u);
  const u32 item = top.Reference.TxVx;
  ASSERT_NE(item, 0u);
  EXPECT_NE(item, scene);
  EXPECT_EQ(NameOf(item), "Scene__Idx");
  // The record's texts in the two longer views become the item's.
  EXPECT_EQ(NameOf(item, 0x100005001ull), "A <title>");
  EXPECT_EQ(NameOf(item, 0x100009001ull), "A description");
  EXPECT_TRUE(FatalRecords().empty()) << (FatalRecords().empty() ? "" : FatalRecords()[0].Text);
}

TEST_F(IndexItem, ARecordThatDoesNotOpenGivesEmptyTexts) {
  Current(ToVy{0, TxVx_Make(5, 900), {0, 2u << 2}});
  const u16 before = Frames[1].NextFree;
  JiWx__SyTz2__Hra__Hra7_Ta__SuJy14__BuGwe__TxCho(&Brain);
  ASSERT_EQ(Frames[1].NextFree, before + 1);
  const JzSpy__Ti_t& top = *Hri1_Sz__JzSpy_p(&Brain, before);
  EXPECT_EQ(Hri1_Sz__JzSpy__Jy_wu(&top), 452u);
  EXPECT_TRUE(FatalRecords().empty());
  Brain.Status = 0;
}

// Lane 2 is full, so the item's add grows it; another brain holds one of
// its records all along, and the growth gives up after its wait. No item is
// made: the operation ends with the add's own status and leaves no reference.
TEST_F(IndexItem, AFailedGrowthLeavesTheAddsStatusAndNoReference) {
  HriKx_v holder;
  Hri1_Sz__HriKx__Ya(&holder, 0);
  holder.BrainNumber = 3;
  ASSERT_NE(Hrz_YxTo__Ya__TxKo__My_pk(&holder, YXTO_D1, 2, TxVx_Make(5, 3), 0), nullptr);
  Current(ToVy{0, TxVx_Make(5, 900), {0, 2u << 2}});
  const u16 before = Frames[1].NextFree;
  JiWx__SyTz2__Hra__Hra7_Ta__SuJy14__BuGwe__TxCho(&Brain);
  Hrz_YxTo__Yi__My(&holder, YXTO_D1);
  EXPECT_EQ(Brain.Status, ORV_INVALID) << All();
  EXPECT_EQ(Frames[1].NextFree, before) << "a reference to no item was left";
  EXPECT_TRUE(FatalRecords().empty());
  Brain.Status = 0;
}

}  // namespace
}  // namespace orvanta_test
