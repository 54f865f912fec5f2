// A scene's member and transform tables refreshed from its member list, on a
// scene record (lane 5) and two row tables of the test store.
#include <string.h>

#include <vector>

#include "Hri6_Hx.h"
#include "Hrx0_Ta.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

class SceneTables : public StoreFixture {
 protected:
  static constexpr u32 kScene = 2, kMembersTable = 21, kTransformsTable = 22, kMembers = 6, kLink = 8;
  u32 Id = TxVx_Make(5, kScene);
  JxKo__Ti_t* Record = nullptr;
  void SetUp() override {
    StoreFixture::SetUp();
    Record = (JxKo__Ti_t*)StoreFixture::Record(5, Tx_KyJy__Jo__Jx, kScene);
    ASSERT_NE(Record, nullptr);
    MakeCollectionBlock(&Record->JxWy_KuTi, Id, 701, Tx_TiJy__JoDi_k, sizeof(Hri6_Hx__Scene_t), 1);
    MakeCollectionBlock(&Record->JxRe_KuTi, Id, 702, Tx_TiJy__JoDz_k, sizeof(Hri6_Hx__Member_t), kMembers);
    Record->JxRe_KuTi.TuKz__Ge_su = kLink;
    memset(Record->JxWy_KuTi.Data, 0, sizeof(Hri6_Hx__Scene_t));
    for (u32 i = 0; i < kMembers; ++i) {
      u8* m = Record->JxRe_KuTi.Data + sizeof(Hri6_Hx__Member_t) * i;
      for (u32 k = 0; k < sizeof(Hri6_Hx__Member_t); ++k) m[k] = (u8)(i * 31 + k);
    }
    ASSERT_NE(MakeCollection(5, kMembersTable, 703, 64, kMembers, 0), nullptr);
    ASSERT_NE(MakeCollection(5, kTransformsTable, 704, 64, kMembers - 1, 0), nullptr);
    memset(Collection(5, kMembersTable)->JxKz_KuTi.Data, 0xAB, 64 * kMembers);
    memset(Collection(5, kTransformsTable)->JxKz_KuTi.Data, 0xAB, 64 * (kMembers - 1));
    Scene().MemberTable = TxVx_Make(5, kMembersTable);
    Scene().TransformTable = TxVx_Make(5, kTransformsTable);
  }
  Hri6_Hx__Scene_t& Scene() { return *(Hri6_Hx__Scene_t*)Record->JxWy_KuTi.Data; }
  u8* Member(u32 i) { return Record->JxRe_KuTi.Data + sizeof(Hri6_Hx__Member_t) * i; }
  void Next(u32 i, u16 next) { memcpy(Member(i) + kLink + 2, &next, 2); }
  const Hri6_Hx__MemberRow_t& Row(u32 i) {
    return *(const Hri6_Hx__MemberRow_t*)(Collection(5, kMembersTable)->JxKz_KuTi.Data + 64 * i);
  }
  const u8* Transform(u32 i) { return Collection(5, kTransformsTable)->JxKz_KuTi.Data + 64 * i; }
  void Refresh() { Hri6_Hx__JoDi__HryMz__ChySuTy(&Brain, Hrx0_Ta__ElementRefMake(Id, 0)); }
  bool GatesFree() {
    for (auto* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
};

// List 3 -> 0 -> 5 (end) with a count of 4: three rows, the last member's
// successor (0xFFFF) above the count; member 5 has no transform row.
TEST_F(SceneTables, FollowsTheListAndFillsBothRows) {
  Scene().First = 3;
  Scene().Count = 4;
  Next(3, 0), Next(0, 5), Next(5, 0xFFFF);
  Refresh();
  for (u32 i : {3u, 0u, 5u}) {
    const Hri6_Hx__MemberRow_t& r = Row(i);
    const u8* m = Member(i);
    EXPECT_EQ(r.Linked, i == 5 ? 0u : (i == 3 ? 1u : 0u)) << i;  // 3's successor 0 < 4; 0's successor 5 is not
    EXPECT_EQ(memcmp(&r.Value4, m + 188, 4), 0) << i;
    EXPECT_EQ(memcmp(&r.Word12, m + 80, 4), 0) << i;
    EXPECT_EQ(memcmp(&r.Word16, m + 176, 8), 0) << i;
    EXPECT_EQ(memcmp(&r.Value24, m + 184, 4), 0) << i;
    EXPECT_EQ(r.Index, i);
    EXPECT_EQ(r.Scale[0], 1.0f);
    EXPECT_EQ(r.Scale[1], 1.0f);
    EXPECT_EQ(r.Weight, 1.0f);
    EXPECT_EQ(memcmp(&r.Word44, m + 120, 4), 0) << i;
    EXPECT_EQ(r.Word48, 0u);
    EXPECT_EQ(r.Word52[0] | r.Word52[1] | r.Word60, 0u);
    if (i < kMembers - 1) EXPECT_EQ(memcmp(Transform(i), m + 128, 64), 0) << i;
  }
  for (u32 i : {1u, 2u, 4u}) EXPECT_EQ(Row(i).Index, 0xABABABABu) << "not in the list: " << i;
  EXPECT_EQ(Scene().Refreshes, 1u);
  EXPECT_TRUE(GatesFree());
}

TEST_F(SceneTables, CountZeroOnlyCounts) {
  Scene().First = 0;
  Scene().Count = 0;
  Next(0, 0xFFFF);
  Refresh();
  Refresh();
  EXPECT_EQ(Row(0).Index, 0xABABABABu);
  EXPECT_EQ(Scene().Refreshes, 2u);
}

// A stored list that loops 1 -> 2 -> 1: cut after as many steps as the member
// block holds, whatever count the scene stores (ten million steps would hold
// the frame for seconds), and logged.
TEST_F(SceneTables, CyclicListStopsAtTheBlocksMembers) {
  for (u32 count : {3u, 10000000u}) {
    ClearLog();
    Scene().First = 1;
    Scene().Count = count;
    Next(1, 2), Next(2, 1);
    Refresh();
    EXPECT_EQ(Row(1).Index, 1u);
    EXPECT_EQ(Row(2).Index, 2u);
    EXPECT_EQ(Find("cut after " + std::to_string(kMembers) + " members").size(), 1u) << All();
    EXPECT_TRUE(GatesFree());
  }
  EXPECT_EQ(Scene().Refreshes, 2u);
}

// A list longer than the stored count is followed to its end: the count
// bounds nothing, the block does.
TEST_F(SceneTables, AListPastTheStoredCountIsFollowedToItsEnd) {
  Scene().First = 0;
  Scene().Count = 1;
  Next(0, 4), Next(4, 2), Next(2, 0xFFFF);
  Refresh();
  for (u32 i : {0u, 4u, 2u}) EXPECT_EQ(Row(i).Index, i);
  EXPECT_TRUE(Find("cut after").empty()) << All();
}

// Table ids of 0 become the defaults (which this store does not hold): the
// rows stay, the counter still rises.
TEST_F(SceneTables, ZeroTableIdsTakeTheDefaults) {
  Scene().MemberTable = Scene().TransformTable = 0;
  Scene().First = 0;
  Scene().Count = 1;
  Next(0, 0xFFFF);
  Refresh();
  EXPECT_EQ(Scene().MemberTable, HRI6_MEMBER_TABLE);
  EXPECT_EQ(Scene().TransformTable, HRI6_TRANSFORM_TABLE);
  EXPECT_EQ(Scene().Refreshes, 1u);
  EXPECT_EQ(Row(0).Index, 0xABABABABu);
  EXPECT_TRUE(GatesFree());
}

}  // namespace
}  // namespace orvanta_test
