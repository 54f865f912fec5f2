/*
 * Imports the same picture twice into a store with a real creator and text search, to show that
 * the second import returns the first item. The follow-up cell (27,11) is swapped for a recorder
 * during each test, so new items leave a trace and reused stills leave none. The collection's item
 * count shows whether anything was created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "Hra7_Ta.h"

namespace orvanta_test {
namespace {

std::vector<u32> gFollowUps;
u64 FollowUp(HriKx_v* ctx) {
  gFollowUps.push_back(Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Reference.TxVx);
  return 0;
}

// Imports into a store whose items are made and found by the real creator
// and the store's text search; the follow-up cell (27,11) only records.
class MediaReuse : public EditorStore {
 protected:
  JiWx__Handler Saved = nullptr;
  void SetUp() override {
    EditorStore::SetUp();
    gFollowUps.clear();
    // Setting a cell returns its former handler, which TearDown must put back because the
    // replacement would otherwise outlast the test.
    Saved = Hrx5_Ji__VerbTable__Set(27, 11, FollowUp);
  }
  void TearDown() override {
    Hrx5_Ji__VerbTable__Set(27, 11, Saved);
    EditorStore::TearDown();
  }
  u32 Import(const char* path, const char* extension, const char* folder, u32 format) {
    return Hra7_Ta__JaGro__TxCho(&Brain, 0, 137, 446, 5, path, extension, folder, 0, nullptr, nullptr, nullptr,
                                 format, 2);
  }
};

TEST_F(MediaReuse, ASecondImportFindsTheFirstItem) {
  const u32 format = 13u << 16 | 0x806;
  // The count is read before the first import, so the checks hold whatever the store already
  // contains.
  const u32 boxed = Collection(5, 2)->JxKz_KuTi.Fo;
  const u32 first = Import("/media/Pictures/cat", "png", "/media/Pictures/", format);
  ASSERT_NE(first, 0u) << All();
  EXPECT_EQ(TxVx_Package(first), 5u);
  EXPECT_EQ(Collection(5, 2)->JxKz_KuTi.Fo, boxed + 1);
  EXPECT_EQ(gFollowUps, std::vector<u32>{first});

  // The replica fields the new item starts with.
  u8* record = Record(5, 2, TxVx_Index(first));
  const auto* r = (const Hra7_Ta__MediaReplica*)(record + HRA7_REPLICA_OFFSET);
  EXPECT_EQ(r->Format, format);
  EXPECT_EQ(r->AssetType, 137u);
  EXPECT_EQ(r->Flags & 1, 0) << "a still";
  EXPECT_EQ(r->Marker, 1);
  EXPECT_EQ(r->Zero, 0u);
  EXPECT_EQ(memcmp(&r->NameCopy, record + 8, 8), 0);
  EXPECT_EQ(r->Pair[0], 11u);
  EXPECT_EQ(r->Pair[1], 27u);
  // The dimension code sits in bits 3 and 4 of the item type.
  EXPECT_EQ(((const JxKo__Ti_t*)record)->ItemType >> 3 & 3, 2u) << "dimension code";

  gFollowUps.clear();
  EXPECT_EQ(Import("/media/Pictures/cat", "png", "/media/Pictures/", format), first);
  EXPECT_EQ(Collection(5, 2)->JxKz_KuTi.Fo, boxed + 1) << "no second item";
  EXPECT_TRUE(gFollowUps.empty()) << "a found still runs no follow-up";

  // Another file is another item.
  const u32 dog = Import("/media/Pictures/dog", "png", "/media/Pictures/", format);
  EXPECT_NE(dog, 0u);
  EXPECT_NE(dog, first);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Depth(), 1);
  EXPECT_TRUE(GatesEmpty());
}

}  // namespace
}  // namespace orvanta_test
