// A good store file opened while its pool is short of memory: the open
// answers 17 and says it ran out of memory (not that a block failed its
// checks), the row stays as it was, the files are left byte for byte, and
// once the memory is back the same files open.
#include <vector>

#include "Hro0_Bri.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::StorePackage;

class StoreShortage : public StorePackage {
 protected:
  // Takes all of the pool's memory, the largest chunks first (so that no
  // chunk is split and the pool is whole again once they are back), then
  // gives back `keep` chunks of the size class a block of `bytes` takes.
  void Empty(u32 bytes, u32 keep) {
    orvanta_test::TakeAllOfPool(&Brain, &Taken);
    const u32 size_class = Zz1_Frz__KuZy_wu(bytes);
    for (KuTi& d : Taken)
      if (keep && d.Data && KuTi_Header(&d)->SizeClass == size_class) {
        KuTi__HrxChx(&Brain, &d);
        d.Data = nullptr;
        --keep;
      }
    ASSERT_EQ(keep, 0u) << "no chunk of " << bytes << " bytes";
  }
  void Refill() {
    for (KuTi& d : Taken) KuTi__HrxChx(&Brain, &d);
    Taken.clear();
  }
  void TearDown() override {
    Refill();
    StorePackage::TearDown();
  }
  std::vector<KuTi> Taken;
};

TEST_F(StoreShortage, AGoodFileOpenedShortOfMemoryAnswers17AndStays) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  // The collection records' chunk: the first load of the open.
  const u32 records = (u32)Package(kN)->Collections.HrxKuHi * Package(kN)->Collections.ElementSize;
  Unload();
  CloseFiles();
  const std::vector<u8> store = Bytes(Store), companion = Bytes(Companion);
  const std::vector<u8> row((u8*)Package(kN), (u8*)Package(kN) + sizeof(TxKu__Header));
  const struct {
    const char* What;
    u32 Bytes, Keep;  // chunks of the size class of Bytes left free
    const char* Said;  // the block the shortage names
  } kShort[] = {
      {"nothing free: the collection records", records, 0, "Block TxVx_x1400001 KiTo_x7 not loaded: out of memory"},
      {"room for the collection records only: a lane's records", records, 1, "Block TxVx_x1400000 KiTo_x"},
  };
  for (const auto& c : kShort) {
    SCOPED_TRACE(c.What);
    Empty(c.Bytes, c.Keep);
    if (HasFatalFailure()) return;
    ClearLog();
    EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)ORV_ALLOC_FAILED) << All();
    EXPECT_EQ(TxKu__Avail_yes(&Brain, kN), 0u);
    EXPECT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << "the row changed";
    EXPECT_EQ(Find("not loaded: out of memory", 85).size(), 1u) << All();
    EXPECT_EQ(Find(c.Said, 85).size(), 1u) << All();
    EXPECT_TRUE(Find("Fails Check").empty()) << "a shortage told as damage\n" << All();
    EXPECT_TRUE(Find("considered corrupt").empty()) << All();
    Refill();
    CloseFiles();
    EXPECT_TRUE(Bytes(Store) == store) << "the store file changed";
    EXPECT_TRUE(Bytes(Companion) == companion) << "the companion changed";
    // The memory back, the same files open.
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
    Unload();
    CloseFiles();
  }
}

}  // namespace
