/*
 * Checks the iterator that walks the data blocks of one package, and the step that binds type
 * records to collections. The fixture makes package 7's collections first, since both need them,
 * and then clears the log so that the tests see just their own lines. Walk gathers what the
 * iterator yields, and the tests compare that with the blocks found directly in the collections,
 * or spoil one descriptor and look at the status, the log and the load count.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SkeletonStore.h"

namespace orvanta_test {
namespace {

class BlockWalk : public SkeletonStore {
 protected:
  void SetUp() override {
    SkeletonStore::SetUp();
    Current(7);
    ASSERT_EQ(JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(&Brain), 15u);
    ClearLog();
  }
  struct Yield {
    KuTi* Block;
    u32 Id, Kind;
  };
  // The package number sits from bit 22 up in the starting id, so package 7 starts at 0x1C00000.
  // The cap turns a walk that never ends into a failed comparison instead of a hang.
  std::vector<Yield> Walk(u32 n) {
    std::vector<Yield> out;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = n << 22;
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
      out.push_back({d, it.Id, it.Kind});
      if (out.size() > 1000) break;
    }
    return out;
  }
  static u32 Loads;
  // Stands in for the package's load operation: it counts the call and loads nothing. The counter
  // is static because the verb table takes a plain function.
  static u64 CountLoad(HriKx_v*) {
    ++Loads;
    return 0;
  }
};
u32 BlockWalk::Loads = 0;

TEST_F(BlockWalk, EveryMadeBlockOnceCollectionOneItemsLastNoLine) {
  const std::vector<Yield> walk = Walk(7);
  std::set<KuTi*> seen;
  for (const Yield& y : walk) EXPECT_TRUE(seen.insert(y.Block).second) << "yielded twice: " << std::hex << y.Id;
  // Every made block of the fifteen collections (the lanes have no records).
  u32 made = 0;
  for (u32 k = 0; k < 15; ++k)
    for (u32 sub = 1; sub <= 3; ++sub)
      if (TxKo_KuTi(Collection(7, k), sub)->Stamp) {
        ++made;
        EXPECT_EQ(seen.count(TxKo_KuTi(Collection(7, k), sub)), 1u) << k << " " << sub;
      }
  // The walk had no duplicates and held each made block, so equal sizes mean it yielded nothing
  // else.
  EXPECT_EQ(walk.size(), made);
  ASSERT_FALSE(walk.empty());
  EXPECT_EQ(walk.back().Block, &Collection(7, 1)->JxKz_KuTi) << "collection 1's items last";
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_TRUE(LogLines().empty()) << All();
}

TEST_F(BlockWalk, AForgedStampEndsTheWalkWithFiveLinesAndStatus26) {
  const JiWx__Handler loader = Hrx5_Ji__VerbTable__Set(17, 3, CountLoad);
  const struct {
    u16 Flags;
    // Bits 5 to 7 of the flags hold the storage class: 91 is 0x5B, class 2, and the second value
    // is 0x9B, class 4, with the other bits kept.
    u32 Loads;
  } kCases[] = {{91, 0}, {(u16)((91 & ~0xE0) | 0x80), 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Flags);
    ClearLog();
    Loads = 0;
    Brain.Status = 0;
    KuTi* forged = &Collection(7, 12)->JxKz_KuTi;
    const u16 flags = forged->Flags;
    // Names package 5 where the block belongs to package 7; the low bits stay as they were, so
    // only the owner is wrong.
    forged->Stamp = (5u << 22) | 0x4481;
    forged->Flags = c.Flags;
    const std::vector<Yield> walk = Walk(7);
    // Put back before the checks, so the next case starts from a sound block.
    forged->Stamp = (7u << 22) | 0x4481;
    forged->Flags = flags;
    for (const Yield& y : walk) EXPECT_NE(y.Block, forged);
    EXPECT_EQ(Brain.Status, 26);
    EXPECT_EQ(Frames[1].CurrentSlot, 0);
    EXPECT_EQ(Loads, c.Loads) << "a companion-stored block runs the package operation once";
    EXPECT_EQ(Find("", 85).size() >= 5u, true) << All();
    EXPECT_EQ(Find("Possibility Identifier is Invalid for Tx 1 7 TxGeVx 12", 85).size(), 1u) << All();
    EXPECT_EQ(Find("KuTi Cltn Dtls: Fo 0 Most 0", 85).size(), 1u) << All();
    EXPECT_EQ(Find("Tre TxKu_x7 v4.18__r1", 85).size(), 1u) << All();
    EXPECT_EQ(Find("KuTi TxKu_x5 v4.18__r1", 85).size(), 1u) << All();
    EXPECT_EQ(Find("Dromelith KuTi__TaFu").size(), 1u) << All();
  }
  // Puts the handler found at the start back, or later users of the table would get the counter.
  Hrx5_Ji__VerbTable__Set(17, 3, loader);
}

TEST_F(BlockWalk, BindingNamesAMissingTypeOnceAndLeavesOtherPackagesAlone) {
  KuTi* keys = &Collection(1, 9)->JxKz_KuTi;
  const KuTi before = *keys;
  JxKo__Ti_t* places = Collection(7, 12);
  // A junk pointer that is not null, so the null expected below shows that the binding wrote the
  // field.
  places->JxKz_KuTi.TypeRecord = (void*)1;
  EXPECT_EQ(JiKwz_Ha__Hrx2_Tz__TxKu__TeWz_MyYy(&Brain), 0u);
  EXPECT_EQ(places->JxKz_KuTi.TypeRecord, nullptr) << "type 318 has no record here";
  EXPECT_EQ(Find("Fn STUB_ONLY = JyKo_441", 45).size(), 1u) << "every collection's groups, named once" << All();
  EXPECT_EQ(Find("Fn STUB_ONLY = JyKo_318", 45).size(), 1u) << All();
  EXPECT_EQ(memcmp(&before, keys, sizeof before), 0) << "package 1's blocks are not the binding's";
  EXPECT_TRUE(FatalRecords().empty());
}

}  // namespace
}  // namespace orvanta_test
