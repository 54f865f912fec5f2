#include "Hrx0_Ta.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

TEST(Grouping, Decisions) {
  TaDx grouped{}, plain{};
  grouped.LayoutBits = 0x20;
  const struct {
    const char* what;
    u32 super_capacity, group_capacity;
    const TaDx *super, *group, *item;
    Hrx0_Ta__Grouping want;
  } rows[] = {
      {"nothing asked", 0, 0, nullptr, nullptr, nullptr, {0, 0, 0}},
      {"group capacity", 0, 64, nullptr, nullptr, nullptr, {16, 1, 0}},
      {"group layout", 0, 0, nullptr, &plain, nullptr, {16, 1, 0}},
      {"grouped group layout", 0, 0, nullptr, &grouped, nullptr, {16, 1, 1}},
      {"groups and super-groups", 2, 64, nullptr, nullptr, nullptr, {16, 1, 1}},
      {"super-group layout only", 0, 0, &plain, nullptr, nullptr, {0, 0, 1}},
      {"grouped item layout", 0, 0, nullptr, nullptr, &grouped, {16, 1, 0}},
      {"plain item layout", 0, 0, nullptr, nullptr, &plain, {0, 0, 0}},
  };
  for (auto& r : rows) {
    Hrx0_Ta__Grouping g = Hrx0_Ta__Grouping__Ya(r.super_capacity, r.group_capacity, r.super, r.group, r.item);
    EXPECT_EQ(g.GroupSize, r.want.GroupSize) << r.what;
    EXPECT_EQ(g.ItemsGrouped, r.want.ItemsGrouped) << r.what;
    EXPECT_EQ(g.GroupsGrouped, r.want.GroupsGrouped) << r.what;
  }
}

class Collections : public StoreFixture {
 protected:
  static constexpr u32 kEditors = 23;
  u8 Mind[608]{};
  void SetUp() override {
    StoreFixture::SetUp();
    // The editor record is reached from the mind through two element
    // references: mind -> item 0 -> item 1 of collection 23.
    MakeCollection(5, kEditors, 700, 256, 2, 0);
    const u32 editors = TxVx_Make(5, kEditors);
    const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
    memcpy(Mind + 16, &first, 8);
    u8* item0 = (u8*)Hrx2_Tz__JxKz_p(5, kEditors, 0);
    u8* item1 = (u8*)Hrx2_Tz__JxKz_p(5, kEditors, 1);
    ASSERT_NE(item1, nullptr);
    memcpy(item0 + 16, &second, 8);
    const u16 flags = KUTI_FLAGS_PACKAGE;
    memcpy(item1 + 128, &flags, 2);
    Brain.Mind = (JzKo__Ti_t*)Mind;
    SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu = 1;
  }
};

TEST_F(Collections, InitialiseWithGroupCapacity) {
  const u32 id = TxVx_Make(5, 24);
  ASSERT_EQ(KriChe__Jx__VzChy__TiHo__Yz_q(&Brain, id, "s", "t", "d", 700, 24, 0, 64, 8, nullptr, nullptr, nullptr),
            0u);
  JxKo__Ti_t* c = Collection(5, 24);
  EXPECT_EQ(c->JxRe_KuTi.ElementSize, 16u);
  EXPECT_EQ(c->JxRe_KuTi.Ta.LayoutBits, 0x40);
  EXPECT_EQ(c->JxKz_KuTi.Ta.LayoutBits, 0x20);
  EXPECT_EQ(c->JxKz_KuTi.Ta.Strategy, 1);
  EXPECT_EQ(c->JxKz_KuTi.ElementSize, 24u);
  EXPECT_EQ(c->JxKz_KuTi.Flags, KUTI_FLAGS_PACKAGE);
  EXPECT_EQ(c->ItemType, 700u);
  EXPECT_EQ(c->ItemTypeCopy, 700u);
  EXPECT_NE(TxKo_Named(c), 0u);
  EXPECT_FALSE(Find("STUB_ONLY").empty());
}

TEST_F(Collections, InitialiseWithNothingMakesNoGroups) {
  const u32 id = TxVx_Make(5, 25);
  ASSERT_EQ(KriChe__Jx__VzChy__TiHo__Yz_q(&Brain, id, "s", "t", "d", 701, 8, 0, 0, 4, nullptr, nullptr, nullptr), 0u);
  JxKo__Ti_t* c = Collection(5, 25);
  EXPECT_EQ(c->JxRe_KuTi.ElementSize, 0u);
  EXPECT_EQ(c->JxWy_KuTi.ElementSize, 0u);
  EXPECT_EQ(c->JxKz_KuTi.Ta.LayoutBits, 0);
  EXPECT_EQ(c->JxKz_KuTi.Ta.Strategy, 0);
}

TEST_F(Collections, InitialiseWithoutEditorRecordFails) {
  Brain.Mind = nullptr;
  EXPECT_EQ(KriChe__Jx__VzChy__TiHo__Yz_q(&Brain, TxVx_Make(5, 25), "s", "t", "d", 701, 8, 0, 0, 4, nullptr,
                                          nullptr, nullptr),
            (u32)ORV_ALLOC_FAILED);
  EXPECT_EQ(Brain.Status, (i32)ORV_ALLOC_FAILED);
}

}  // namespace
}  // namespace orvanta_test
