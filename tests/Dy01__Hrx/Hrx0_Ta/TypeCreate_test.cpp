/*
 * Builds an editor record by hand and checks how new type records and their field descriptors are
 * filled from it, then how a collection record is reset. Creating a type copies values from the
 * editor and opens an empty group in the descriptor collection; adding a field then appends a
 * descriptor to that group. The editor is reached through Brain.Mind, so the fixture must link it
 * up before a type can be created.
 */
#include <string.h>

#include "Hrx0_Ta.h"
#include "StoreFixture.h"
#include "TextValues.h"

namespace orvanta_test {
namespace {

// An editor record for package 5 (as in the collection tests) naming a field
// collection of 80-byte descriptors (collection 24: 3 items in groups
// {0, 1, 1} and {1, 2, 2}) and a text collection (20) as its culture.
class TypeCreate : public StoreFixture {
 protected:
  static constexpr u32 kEditors = 23, kTexts = 20, kDescriptors = 24;
  static constexpr u64 kEditorName = 0x0000000A00000003ull, kEditorWord = 0x1122334455667788ull;
  u8 Mind[128]{};
  u8* Editor = nullptr;

  void SetUp() override {
    StoreFixture::SetUp();
    MakeCollection(5, kEditors, 700, 256, 2, 0);
    const u32 editors = TxVx_Make(5, kEditors);
    // The editor is found in two steps: Mind at offset 16 refers to item 0, and item 0 at offset
    // 16 refers to item 1, which is the editor record.
    const u64 first = Hrx0_Ta__ElementRefMake(editors, 0), second = Hrx0_Ta__ElementRefMake(editors, 1);
    memcpy(Mind + 16, &first, 8);
    u8* item0 = Record(5, kEditors, 0);
    Editor = Record(5, kEditors, 1);
    memset(Editor, 0, 256);
    memcpy(item0 + 16, &second, 8);
    const u32 root = TxVx_Make(5, 0), fields = TxVx_Make(5, kDescriptors), culture = TxVx_Make(5, kTexts);
    memcpy(Editor + 8, &root, 4);
    memcpy(Editor + 20, &culture, 4);
    memcpy(Editor + 52, &fields, 4);
    memcpy(Editor + 88, &kEditorWord, 8);
    memcpy(Editor + 96, &kEditorName, 8);
    // Brain keeps a pointer to this buffer, which is a fixture member so that it lives as long as
    // the test.
    Brain.Mind = (JzKo__Ti_t*)Mind;
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    // Starts the text collection with no groups, so the first text stored has to open one.
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    JxKo__Ti_t* d = MakeCollection(5, kDescriptors, 331, 80, 3, 2, 0x20);
    // The two groups cover items 0 to 2, so the next new group gets index 2 and starts at item 3.
    const JxRe__Ti_t groups[2] = {{0, 1, 1, 0}, {1, 2, 2, 0}};
    memcpy(d->JxRe_KuTi.Data, groups, sizeof groups);
  }
  // Looks the group up on each call, so it stays right when adding a group moves the block.
  JxRe__Ti_t* Group(u32 g) { return (JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Collection(5, kDescriptors)->JxRe_KuTi, g); }
  template <typename T>
  T At(const void* p, u32 offset) {
    T v;
    memcpy(&v, (const u8*)p + offset, sizeof v);
    return v;
  }
  bool GatesFree() {
    for (auto* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
};

TEST_F(TypeCreate, TypeRecordAndItsFields) {
  const u32 before = Collection(5, 7)->JxKz_KuTi.Fo;
  const u32 id = KriChe__JyKo__Ti__Chz(&Brain);
  ASSERT_EQ(id, TxVx_Make(5, before)) << All();
  EXPECT_TRUE(GatesFree());
  const u8* t = Record(5, 7, before);
  // The editor's name moves from offset 96 to 8 and its word from offset 88 to 64.
  EXPECT_EQ(At<u64>(t, 8), kEditorName);
  EXPECT_EQ(At<u64>(t, 64), kEditorWord);
  EXPECT_EQ(At<u32>(t, 104), 2u);
  EXPECT_EQ(At<u32>(t, 108), TxVx_Make(5, kDescriptors));
  EXPECT_EQ(Group(2)->FirstItem, 3u);
  EXPECT_EQ(Group(2)->ItemCount, 0u);
  // The other bytes from 16 to 207 must be zero. The gaps in the test are the word at 64 and the
  // group and collection at 104 and 108.
  for (u32 b = 16; b < 208; ++b)
    if (b < 64 || (b >= 72 && b < 104) || b >= 112) ASSERT_EQ(t[b], 0) << b;

  // The first field describes the type itself.
  const u8* whole = (const u8*)Jy__JyNo_Cha__Ya_p(&Brain, id, "pos", "Position", "where", 16, 1.5f, 0x77);
  ASSERT_NE(whole, nullptr) << All();
  EXPECT_EQ(At<u64>(whole, 0), kEditorName);
  EXPECT_EQ(At<u32>(whole, 8), id);
  EXPECT_EQ(At<u32>(whole, 12), 16u);
  EXPECT_EQ(At<u64>(whole, 16), 0x1F800000300300ull);
  EXPECT_EQ(At<f32>(whole, 24), 1.5f);
  EXPECT_EQ(At<u64>(whole, 48), 0u);
  EXPECT_EQ(Group(2)->ItemCount, 1u);

  // Later fields carry their entry text.
  const u8* field = (const u8*)Jy__JyNo_Cha__Ya_p(&Brain, id, "vel", "Velocity", "how fast", 24, 0.0f, 0x77);
  ASSERT_NE(field, nullptr);
  // From the second field on, the type identifier is 0 and the name refers to a stored text.
  EXPECT_EQ(At<u32>(field, 8), 0u);
  EXPECT_EQ(At<u32>(field, 12), 24u);
  EXPECT_EQ(At<u64>(field, 48), 0x77u);
  const u64 name = At<u64>(field, 0);
  EXPECT_EQ(DruVy_Collection(name), TxVx_Make(5, kTexts));
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  char text[64];
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, text, sizeof text, name);
  EXPECT_STREQ(text, "vel");
  EXPECT_EQ(Group(2)->ItemCount, 2u);
  // Three descriptors from the setup plus the two added here.
  EXPECT_EQ(Collection(5, kDescriptors)->JxKz_KuTi.Fo, 5u);
  EXPECT_TRUE(GatesFree());
}

TEST_F(TypeCreate, NoDescriptorIntoItemsTooSmall) {
  const u32 id = KriChe__JyKo__Ti__Chz(&Brain);
  ASSERT_NE(id, 0u);
  u8* t = Record(5, 7, TxVx_Index(id));
  // The type is pointed at a collection whose 64-byte items cannot hold an 80-byte descriptor. The
  // call must refuse before it adds an item, so the count stays the same.
  const u32 small = TxVx_Make(5, kFields), last_group = 1;  // 64-byte items
  memcpy(t + 104, &last_group, 4);
  memcpy(t + 108, &small, 4);
  const u32 items = Collection(5, kFields)->JxKz_KuTi.Fo;
  EXPECT_EQ(Jy__JyNo_Cha__Ya_p(&Brain, id, "a", "b", "c", 0, 0.0f, 0), nullptr);
  EXPECT_EQ(Brain.Status, 26);
  EXPECT_EQ(Collection(5, kFields)->JxKz_KuTi.Fo, items);
}

TEST_F(TypeCreate, ResetGivesEmptyBlocksBackAndFreshDescriptors) {
  JxKo__Ti_t* c = MakeCollection(5, 25, 700, 24, 3, 4);
  ASSERT_NE(c, nullptr);
  c->JxRe_KuTi.Fo = 0;  // groups with memory but none in use
  const KuTi items = c->JxKz_KuTi;
  // Naming the record may take a chunk of the same class from the pool, so the
  // free bytes alone do not show the give-back: the chunk's owner does.
  KuTi__BlockHeader* groups = KuTi_Header(&c->JxRe_KuTi);
  ASSERT_NE(groups->Owner, 0u);
  JxKo__Ti_t* r = KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(&Brain, TxVx_Make(5, 25), "s", "t", "d", 701);
  // The reset works in place, so pointers to the record stay good.
  ASSERT_EQ(r, c);
  EXPECT_EQ(groups->Owner, 0u);  // the group block's chunk is back in its pool
  EXPECT_EQ(memcmp(&c->JxKz_KuTi, &items, sizeof items), 0);  // items kept
  const struct {
    const KuTi* block;
    u32 type;
    u8 bits;
  } fresh[] = {{&c->JxRe_KuTi, 441, 0}, {&c->JxWy_KuTi, 440, 0}};
  for (auto& f : fresh) {
    // The whole descriptor is compared, so anything left over from the old block, such as its data
    // pointer or counts, fails the check.
    KuTi want{};
    want.Ta.ElementType = f.type;
    want.Ta.LayoutBits = f.bits;
    want.Stamp = TxVx_Make(5, 0) | 0x4481;
    EXPECT_EQ(memcmp(f.block, &want, sizeof want), 0) << f.type;
  }
  EXPECT_EQ(c->ItemType, 701u);
  EXPECT_EQ(c->ItemTypeCopy, 701u);

  // An empty collection with groups: its item block is marked grouped.
  JxKo__Ti_t* e = MakeCollection(5, 28, 700, 24, 0, 2);
  // With no items in use, the item block is replaced as well. In the case above its 3 items kept
  // the old descriptor unchanged, even though the item type became 701.
  e->JxKz_KuTi.Fo = 0;
  KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(&Brain, TxVx_Make(5, 28), "s", "t", "d", 700);
  EXPECT_EQ(e->JxKz_KuTi.Ta.LayoutBits, 0x20);
  EXPECT_EQ(e->JxKz_KuTi.Ta.ElementType, 700u);
  EXPECT_EQ(e->JxKz_KuTi.Data, nullptr);
}

}  // namespace
}  // namespace orvanta_test
