#include "Hrx0_Ta.h"
#include "Hrz0_Yx.h"
#include "RecordsGrower.h"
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
  // Named through the editor: the record's texts live where its record 13 says.
  u64 text_block;
  memcpy(&text_block, &c->TextBlock, 8);
  u64 record13;
  memcpy(&record13, Hrx0_Ta__Editor_p(&Brain) + 88, 8);
  EXPECT_EQ(text_block, record13);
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

namespace orvanta_test {
namespace {

class TypeFields : public StoreFixture {
 protected:
  u8* Type(u32 index) { return Record(5, 7, index); }
  void SetDepth(u8* record, u32 word) { memcpy(record + 144, &word, 4); }
  u32 DepthWord(const u8* record) {
    u32 w;
    memcpy(&w, record + 144, 4);
    return w;
  }
};

TEST_F(TypeFields, DepthAndCount) {
  const u32 type = TxVx_Make(5, kTypeIndex), inner = TxVx_Make(5, 90);
  const struct {
    const char* what;
    u32 inner_depth, type_word, kind, items;
    u32 want, want_word;
  } rows[] = {
      {"structured field of depth 3 refused", 3, 0xF0, 0, 4, 0, 0xF0},
      {"structured field of depth 2 raises to 3", 2, 0xF1, 0, 4, 1, 0xF3},
      {"deep enough already", 1, 0xF3, 0, 4, 1, 0xF3},
      {"numeric field whatever the depths", 3, 0xF3, 1, 4, 1, 0xF3},
      {"64 fields still accepted", 0, 0, 0, 64, 1, 1},
      {"65 fields refused", 0, 0, 1, 65, 0, 0},
  };
  for (auto& r : rows) {
    memset(Type(90), 0, 608);
    SetDepth(Type(90), r.inner_depth);
    SetDepth(Type(kTypeIndex), r.type_word);
    ((JxRe__Ti_t*)Collection(5, kFields)->JxRe_KuTi.Data)[1].ItemCount = r.items;
    u8 field[80]{};
    memcpy(field + 8, &inner, 4);
    memcpy(field + 16, &r.kind, 4);
    EXPECT_EQ(Jy__JyNo_Cha__Yi__Gri_y(&Brain, type, field), r.want) << r.what;
    EXPECT_EQ(DepthWord(Type(kTypeIndex)), r.want_word) << r.what;
  }
}

TEST_F(TypeFields, FillCoreNamesAndStoresTheItemType) {
  JxKo__Ti_t* c = Collection(5, 26);
  c->Cleared96 = 7;
  memset(c->Cleared572, 9, sizeof c->Cleared572);
  EXPECT_EQ(KriChe__Jx__Fill_Core(&Brain, TxVx_Make(5, 26), "s", "t", "d", 812), c->TextBlock);
  EXPECT_EQ(c->Cleared96, 0u);
  EXPECT_EQ(c->Cleared572[11], 0);
  EXPECT_EQ(c->ItemType, 812u);
  EXPECT_EQ(c->ItemTypeCopy, 812u);
  EXPECT_NE(TxKo_Named(c), 0u);
}

}  // namespace
}  // namespace orvanta_test

namespace orvanta_test {
namespace {

TEST_F(Collections, CreateInTheCurrentPackage) {
  // The editor record names package 5 as current.
  u8* editor = (u8*)Hrx0_Ta__Editor_p(&Brain);
  ASSERT_NE(editor, nullptr);
  const u32 root = TxVx_Make(5, 3);
  memcpy(editor + 8, &root, 4);
  const u32 before = Package(5)->Collections.Fo;
  const u32 values[3] = {7, 8, 9};
  const u32 id = Jx_Chz__Cho__Jx(&Brain, "s", "t", "d", 900, 4, 0, 0, 2, 3, values);
  ASSERT_EQ(id, TxVx_Make(5, before));
  EXPECT_EQ(Package(5)->Collections.Fo, before + 1);
  EXPECT_EQ(Package(5)->Collections.Data, Collection(5, 1)->JxKz_KuTi.Data);
  JxKo__Ti_t* c = Collection(5, before);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ItemType, 900u);
  EXPECT_EQ(c->JxKz_KuTi.Fo, 3u);
  EXPECT_EQ(memcmp(c->JxKz_KuTi.Data, values, 12), 0);
}

// The next slot of collection 1 holds old bytes (a removed record, reused
// pool memory): the new collection must not inherit its gate or blocks.
TEST_F(Collections, CreateStartsFromACleanRecord) {
  u8* editor = (u8*)Hrx0_Ta__Editor_p(&Brain);
  ASSERT_NE(editor, nullptr);
  const u32 root = TxVx_Make(5, 3);
  memcpy(editor + 8, &root, 4);
  KuTi* records = &Collection(5, 1)->JxKz_KuTi;
  const u32 next = records->Fo;
  ASSERT_LT(next, records->HrxKuHi) << "the fixture leaves room for one more record";
  memset(records->Data + (size_t)next * records->ElementSize, 0xA5, records->ElementSize);
  const u32 values[2] = {1, 2};
  const u32 id = Jx_Chz__Cho__Jx(&Brain, "s", "t", "d", 900, 4, 0, 0, 2, 2, values);
  ASSERT_EQ(id, TxVx_Make(5, next));
  JxKo__Ti_t* c = Collection(5, next);
  ASSERT_NE(c, nullptr);
  JxKo__Ti_t clean{};
  EXPECT_EQ(memcmp(&c->Gate, &clean.Gate, sizeof c->Gate), 0) << "no stale gate word";
  EXPECT_EQ(c->JxKz_KuTi.Fo, 2u);
  EXPECT_EQ(memcmp(c->JxKz_KuTi.Data, values, 8), 0);
  EXPECT_EQ(c->JxRe_KuTi.Data, nullptr) << "no stale group block";
}


// The create held after its append (step 0), under the records hold before
// the header takes record 1's descriptor (step 1) or once the new record is
// found for its first writes (step 2), the new record's slot
// holding old bytes: a brain that grows the collection records then, as an
// add to them does (under record 1's gate), moves them before the create
// goes on or waits for record 1 until the new record is written. Either way
// the header names the records where they are now and counts the new
// collection, which starts clean and whole where the records are.
struct CreateStep {
  u32 Step = 0;
  RecordsGrower* Grower = nullptr;
};
CreateStep gCreateStep;

void AtCreateStep(HriKx_v*, u32, u32 step) {
  if (step == gCreateStep.Step) gCreateStep.Grower->AtStep();
}

TEST_F(Collections, CreateBesideAGrowthOfTheRecordsLeavesTheHeaderNamingThemWhereTheyAreNow) {
  u8* editor = (u8*)Hrx0_Ta__Editor_p(&Brain);
  ASSERT_NE(editor, nullptr);
  const u32 root = TxVx_Make(5, 3);
  memcpy(editor + 8, &root, 4);
  struct Unhook {
    ~Unhook() { Hrx0_Ta__CollectionCreateStep = nullptr; }
  } unhook;
  Hrx0_Ta__CollectionCreateStep = AtCreateStep;
  constexpr const char* kSteps[] = {"growth after the append", "growth before the header's copy",
                                    "growth while the new record is written"};
  for (u32 at = 0; at < 3; ++at) {
    SCOPED_TRACE(kSteps[at]);
    KuTi* records = &Collection(5, 1)->JxKz_KuTi;
    const u32 before = Package(5)->Collections.Fo;
    ASSERT_EQ(records->Fo, before);
    ASSERT_LT(before, records->HrxKuHi) << "the append itself does not grow the records";
    // Old bytes in the slot, but a free gate: a growth takes every gate of
    // the records, the new one's too.
    u8* slot = records->Data + (size_t)before * records->ElementSize;
    memset(slot, 0xA5, records->ElementSize);
    memset(slot + offsetof(JxKo__Ti_t, Gate), 0, sizeof(YxToGate));
    const u8* was = records->Data;
    // Two growths, each an add's own: the first one also writes its memory
    // into record 1 where the records were, the second one does not.
    RecordsGrower grower(5, 2);
    gCreateStep = {at, &grower};
    const u32 values[2] = {5, 6};
    const u32 id = Jx_Chz__Cho__Jx(&Brain, "s", "t", "d", 900, 4, 0, 0, 2, 2, values);
    grower.Join();
    const u8* grown = grower.Grown;
    ASSERT_EQ(id, TxVx_Make(5, before));
    ASSERT_EQ(grower.Result, 0u);
    ASSERT_NE(grown, was) << "the records did not move";
    const TxKu__Header* h = Package(5);
    EXPECT_EQ(h->Collections.Data, grown) << "the header names the memory the records left";
    EXPECT_EQ(Collection(5, 1)->JxKz_KuTi.Data, grown);
    EXPECT_EQ(h->Collections.HrxKuHi, Collection(5, 1)->JxKz_KuTi.HrxKuHi);
    EXPECT_EQ(h->Collections.Fo, before + 1);
    JxKo__Ti_t* c = Collection(5, before);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ItemType, 900u);
    ASSERT_NE(c->JxKz_KuTi.Data, nullptr);
    EXPECT_EQ(memcmp(c->JxKz_KuTi.Data, values, 8), 0);
    u32 stale = 0;
    for (u32 i = 0; i + 4 <= sizeof *c; i += 4) {
      u32 w;
      memcpy(&w, (const u8*)c + i, 4);
      stale += w == 0xA5A5A5A5u;
    }
    EXPECT_EQ(stale, 0u) << "words of the slot's old bytes in the new record";
    // The new record opens by identifier where it is now.
    JxKo__Ti_t* open = Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, id, 0);
    EXPECT_EQ(open, c);
    if (open) Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
  }
}

}  // namespace
}  // namespace orvanta_test
