// A box's content group as the box event prepares it: only a +240 that names
// a group of an existing collection counts, and only for an art instance
// whose +0 names a layout box.
#include <string.h>

#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

class BoxContent : public StoreFixture {
 protected:
  static constexpr u32 kBank = 24, kBoxes = 25, kContent = 26, kKinds = 28;
  void SetUp() override {
    StoreFixture::SetUp();
    JxKo__Ti_t* bank = MakeCollection(5, kBank, ART_INSTANCE_TYPE, sizeof(ArtInstance), 8, 0);
    JxKo__Ti_t* boxes = MakeCollection(5, kBoxes, BYBZ_TYPE, sizeof(ByBz), 4, 0);
    JxKo__Ti_t* content = MakeCollection(5, kContent, 238, 88, 6, 2, 0x20);
    JxKo__Ti_t* kinds = MakeCollection(5, kKinds, 700, 16, 4, 0);
    ASSERT_TRUE(bank && boxes && content && kinds);
    memset(bank->JxKz_KuTi.Data, 0, sizeof(ArtInstance) * 8);
    memset(boxes->JxKz_KuTi.Data, 0, sizeof(ByBz) * 4);
    memset(content->JxKz_KuTi.Data, 0, 88 * 6);
    JxRe__Ti_t* g = (JxRe__Ti_t*)content->JxRe_KuTi.Data;
    g[0] = {0, 2, 0, 0};
    g[1] = {2, 4, 0, 0};
    for (u32 i = 0; i < 6; ++i) {
      const u64 kind = Hrx0_Ta__ElementRefMake(TxVx_Make(5, kKinds), i % 4);
      memcpy(content->JxKz_KuTi.Data + 88 * i + 8, &kind, 8);
    }
  }
  ArtInstance& Art(u32 i) { return ((ArtInstance*)Collection(5, kBank)->JxKz_KuTi.Data)[i]; }
  ByBz& Box(u32 i) { return ((ByBz*)Collection(5, kBoxes)->JxKz_KuTi.Data)[i]; }
  static u64 R(u32 c, u32 i) { return Hrx0_Ta__ElementRefMake(TxVx_Make(5, c), i); }
};

TEST_F(BoxContent, OnlyAGroupOfAnExistingCollectionCounts) {
  Box(0).ContentGroup = R(kContent, 1);
  Box(1).ContentGroup = R(kContent, 5);   // past the collection's groups
  Box(2).ContentGroup = R(29, 0);         // no such collection
  Box(3).ContentGroup = 0x0000000700000001ull;  // a default container's word, no collection
  const struct {
    u64 Shows;
    u32 Want;
    const char* What;
  } kCases[] = {
      {R(kBoxes, 0), 1, "a group of an existing collection"},
      {R(kBoxes, 1), 0, "a group index past the groups"},
      {R(kBoxes, 2), 0, "a collection that does not exist"},
      {R(kBoxes, 3), 0, "a word that names no group"},
      {R(kContent, 0), 0, "+0 names a bank item, not a box"},
      {0, 0, "no thing shown"},
  };
  for (const auto& c : kCases) {
    Art(1).Shows = c.Shows;
    EXPECT_EQ(Hri3_Ne__ByBz__KwzYu_y(&Brain, R(kBank, 1)), c.Want) << c.What;
    for (auto* g : Brain.GateSlots) EXPECT_EQ(g, nullptr) << c.What;
  }
  EXPECT_EQ(Hri3_Ne__ByBz__KwzYu_y(&Brain, 5), 0u) << "no art instance";
}

}  // namespace
}  // namespace orvanta_test
