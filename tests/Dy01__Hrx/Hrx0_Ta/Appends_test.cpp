#include "Hrx0_Ta.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

class Appends : public StoreFixture {
 protected:
  static constexpr u32 kPackage = 5;
  u32 Id(u32 c) { return TxVx_Make(kPackage, c); }
  JxRe__Ti_t* Group(JxKo__Ti_t* c, u32 g) { return (JxRe__Ti_t*)(c->JxRe_KuTi.Data + 16 * g); }
};

TEST_F(Appends, ItemGrowth) {
  const struct {
    u32 items, want_capacity;
  } rows[] = {{0, 4}, {10, 18}, {4, 6}, {19, 30}};
  u32 c = 17;
  for (auto& r : rows) {
    JxKo__Ti_t* jx = MakeCollection(kPackage, c, 700, 24, r.items, 0);
    ASSERT_NE(jx, nullptr);
    // The pool may hand out more than was asked; the block counts only what
    // it was made with, so the first append finds it full.
    jx->JxKz_KuTi.HrxKuHi = r.items;
    u8* item = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(&Brain, Id(c));
    ASSERT_NE(item, nullptr) << r.items;
    EXPECT_GE(jx->JxKz_KuTi.HrxKuHi, r.want_capacity) << r.items;  // rounded up by the pool
    EXPECT_EQ(jx->JxKz_KuTi.Fo, r.items + 1);
    EXPECT_EQ(jx->JxKz_KuTi.Most, r.items + 1);
    EXPECT_EQ(item, jx->JxKz_KuTi.Data + 24 * r.items);
    c++;
  }
}

TEST_F(Appends, GroupsWidenWithTheirItems) {
  JxKo__Ti_t* jx = MakeCollection(kPackage, 20, 700, 24, 7, 1);
  ASSERT_NE(jx, nullptr);
  jx->JxRe_KuTi.Fo = 0;  // no groups yet
  // Items of a collection without groups change no group.
  JxRe__Ti_t untouched = *Group(jx, 0);
  ASSERT_NE(KriChe__Jx_Cha__JxKz_Frz_p(&Brain, Id(20)), nullptr);
  EXPECT_EQ(memcmp(Group(jx, 0), &untouched, 16), 0);
  jx->JxKz_KuTi.Fo = jx->JxKz_KuTi.Most = 7;
  EXPECT_EQ(KriChe__Jx_Cha__wJxRe(&Brain, Id(20)), 0u);
  EXPECT_EQ(jx->JxRe_KuTi.Fo, 1u);
  for (int i = 0; i < 3; i++) ASSERT_NE(KriChe__Jx_Cha__JxKz_Frz_p(&Brain, Id(20)), nullptr);
  JxRe__Ti_t* g = Group(jx, 0);
  EXPECT_EQ(g->FirstItem, 7u);
  EXPECT_EQ(g->ItemCount, 3u);
  EXPECT_EQ(g->ItemRoom, 3u);
  // The explicit form cuts length and capacity to 16 bits.
  EXPECT_EQ(KriChe__Jx_JxRe__Cha_Yz(&Brain, Id(20), &jx->JxRe_KuTi, 10, 0x10002, 0x20003), 0u);
  EXPECT_EQ(Group(jx, 1)->FirstItem, 10u);
  EXPECT_EQ(Group(jx, 1)->ItemCount, 2u);
  EXPECT_EQ(Group(jx, 1)->ItemRoom, 3u);
}

TEST_F(Appends, SuperGroups) {
  JxKo__Ti_t* jx = MakeCollection(kPackage, 21, 700, 24, 4, 5);
  ASSERT_NE(jx, nullptr);
  TaDx layout{};
  layout.ElementType = JXWY_TYPE;
  layout.KindWord = Tx_TiJy__JxWy_k;
  const KuTi__Pair pair{Id(21), Tx_TiJy__JxWy_k};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, &jx->JxWy_KuTi, &pair, KUTI_FLAGS_PACKAGE, 16, 0, 0, &layout, 1), 0u);
  EXPECT_EQ(KriChe__Jx_Cha__wJxWy(&Brain, Id(21)), 0u);
  const JxWy__Ti_t* s = (const JxWy__Ti_t*)jx->JxWy_KuTi.Data;
  EXPECT_EQ(s->FirstGroup, 5u);
  EXPECT_EQ(s->GroupCount, 0u);
  EXPECT_EQ(KriChe__Jx_Cha__wJxRe(&Brain, Id(21)), 5u);
  EXPECT_EQ(KriChe__Jx_Cha__wJxRe(&Brain, Id(21)), 6u);
  s = (const JxWy__Ti_t*)jx->JxWy_KuTi.Data;
  EXPECT_EQ(s->GroupCount, 2u);
  EXPECT_EQ(s->GroupRoom, 2u);
}

TEST_F(Appends, ReservedItemsAreCopiedOrZeroed) {
  JxKo__Ti_t* jx = MakeCollection(kPackage, 22, 700, 4, 2, 0);
  ASSERT_NE(jx, nullptr);
  const u32 source[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(KriChe__JxKz__Cho_Yz(&Brain, Id(22), &jx->JxKz_KuTi, 5, source), 0u);
  EXPECT_EQ(jx->JxKz_KuTi.Fo, 7u);
  EXPECT_GE(jx->JxKz_KuTi.HrxKuHi, 7u);
  EXPECT_EQ(memcmp(jx->JxKz_KuTi.Data + 8, source, 20), 0);
  EXPECT_EQ(KriChe__JxKz__Cho_Yz(&Brain, Id(22), &jx->JxKz_KuTi, 1, nullptr), 0u);
  EXPECT_EQ(((u32*)jx->JxKz_KuTi.Data)[7], 0u);
}

TEST_F(Appends, UnknownCollectionFails) {
  // The collection is resolved as a reference is: a package that cannot be
  // loaded is reported by the resolver (its fatal stop recorded here).
  Launch.Fatal = RecordFatal;
  FatalRecords().clear();
  EXPECT_EQ(KriChe__Jx_Cha__JxKz_Frz_p(&Brain, TxVx_Make(3, 20)), nullptr);  // package 3 not loaded
  EXPECT_EQ(Brain.Status, (i32)ORV_ALLOC_FAILED);
  EXPECT_FALSE(Find("Did Not Find TxKu_#3", 87).empty()) << All();
  EXPECT_FALSE(Find("not found", 117).empty());
  EXPECT_EQ(FatalRecords().size(), 1u);
}

}  // namespace
}  // namespace orvanta_test
