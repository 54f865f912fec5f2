// Damage the runtime meets after the open: a block of one of the user's
// stores whose saved bytes fail their check on first use. That store is
// noted as damaged with what was found, one line says so, and a fatal report
// on the thread that met it is logged instead of ending the process. A load
// that fails during the open is the open's refusal, not such a note.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Hre5_Kwy.h"
#include "Resolution.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::LogLines;
using orvanta_test::StorePackage;

constexpr u32 kCollection = 8;  // its items load on first use

class StoreDamage : public StorePackage {
 protected:
  void SetUp() override {
    StorePackage::SetUp();
    Hrx2_Tz__TxKu__DamageClear();
    Hrx2_Tz__TxKu__DamageForgetHere();
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
  }
  void TearDown() override {
    Hrx2_Tz__TxKu__DamageClear();
    Hrx2_Tz__TxKu__DamageForgetHere();
    StorePackage::TearDown();
  }
  // One byte of the collection's saved items flipped on disk.
  void FlipItems() {
    std::vector<u8> f = Bytes(Store);
    const KuTi& items = Collection(kN, kCollection)->JxKz_KuTi;
    ASSERT_GT(items.StoredSize, 0u);
    f[items.BackingLocation + items.StoredSize / 2] ^= 0x20;
    Put(Store, f);
  }
  u8* FirstItem(u32 package) {
    KuTi* items = &Collection(package, kCollection)->JxKz_KuTi;
    return (u8*)KuTi__TiYy__Frz_p(&Brain, items, TxVx_Make(package, kCollection), Tx_TiJy__JxKz_k, 0, 0);
  }
};

TEST_F(StoreDamage, ABlockFailingItsLoadAfterTheOpenMarksTheStoreDamaged) {
  // Package 5 is none of the user's stores: its failing load is only that.
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  ASSERT_EQ(Collection(kN, kCollection)->JxKz_KuTi.Data, nullptr) << "not loaded by the open";
  FlipItems();
  EXPECT_EQ(FirstItem(kN), nullptr);
  EXPECT_FALSE(Hrx2_Tz__TxKu__Damaged(kN, nullptr, 0));
  EXPECT_FALSE(Hrx2_Tz__TxKu__DamageMetHere());

  // The study, its collection's items saved in the same file under a CRC
  // that their bytes do not give.
  MakePackage(TXKU_STUDY);
  u8* handle = Hrx2_Tz__TxKu__CheKz_p(TXKU_STUDY)->Handle;
  SetHandle(handle, "pkg5.dm", Dir.Path);
  ASSERT_EQ(Hra6_Ku__SuKro__TraYa_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)handle), 0u);
  KuTi* items = &MakeCollection(TXKU_STUDY, kCollection, 700, 8, 16, 0)->JxKz_KuTi;
  KuTi__HrxChx(&Brain, items);
  items->Data = nullptr;
  items->BackingLocation = 1920;
  items->StoredSize = 8 * 16;
  items->StoredCrc = Hrx3_Gu__VaTu__HroDe_wu(Bytes(Store).data() + 1920, 8 * 16) ^ 1;
  ClearLog();
  EXPECT_EQ(FirstItem(TXKU_STUDY), nullptr);
  char what[256];
  ASSERT_TRUE(Hrx2_Tz__TxKu__Damaged(TXKU_STUDY, what, sizeof what)) << All();
  EXPECT_STREQ(what, "Block TxVx_x1000008 KiTo_x7 Fails Check: CRC");
  size_t lines = 0;
  for (const auto& [code, text] : LogLines())
    if (code == 85 && text == "Dromelith#4 Block TxVx_x1000008 KiTo_x7 Fails Check: CRC; the store is damaged") ++lines;
  EXPECT_EQ(lines, 1u) << All();
  EXPECT_TRUE(Hrx2_Tz__TxKu__DamageMetHere());
  // A second failing load of the store says nothing more.
  EXPECT_EQ(FirstItem(TXKU_STUDY), nullptr);
  lines = 0;
  for (const auto& [code, text] : LogLines()) lines += code == 85;
  EXPECT_EQ(lines, 1u) << All();

  // The real fatal report on this thread: an error line, and it returns.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        SyKi_l.MoDz = &MoDz__Table;
        Hre5_Kwy__SmaTrx__NxGriHo__KoRi(1, &Brain, 71, 22, "COLLECTION_ADD_BEGIN__FAILED %s", "after the load");
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "After store damage: COLLECTION_ADD_BEGIN__FAILED after the load");
  // A worker's next plan is another matter.
  Hrx2_Tz__TxKu__DamageForgetHere();
  EXPECT_FALSE(Hrx2_Tz__TxKu__DamageMetHere());
  EXPECT_TRUE(Hrx2_Tz__TxKu__Damaged(TXKU_STUDY, nullptr, 0)) << "the store stays noted for the shut-down";
  Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, (Hra6_Ku__FileRequest*)handle);
}

TEST_F(StoreDamage, AFailingLoadDuringTheOpenIsTheOpensRefusal) {
  std::vector<u8> f = Bytes(Store);
  KuTi coll;
  memcpy(&coll, f.data() + 216, sizeof coll);
  f[coll.BackingLocation + coll.StoredSize / 2] ^= 0x20;  // collection 1's records
  Put(Store, f);
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)ORV_WRONG_KIND) << All();
  EXPECT_FALSE(Hrx2_Tz__TxKu__Damaged(kN, nullptr, 0));
  EXPECT_FALSE(Hrx2_Tz__TxKu__DamageMetHere());
}

}  // namespace

namespace {

// A reference into one of the user's stores that names a record the store
// does not hold is damage in that store; elsewhere it stays a fatal report
// and nothing more.
TEST_F(StoreDamage, AReferenceFindingNoBlockInAUserStoreMarksItDamaged) {
  Launch.Fatal = orvanta_test::RecordFatal;
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  MakePackage(TXKU_STUDY);
  constexpr u32 kMissing = kCollections - 1;
  for (const u32 package : {kN, TXKU_STUDY}) {
    ASSERT_NE(Package(package)->Collections.Data, nullptr);
    ASSERT_FALSE(TxKo_Named(Collection(package, kMissing))) << package;
  }
  for (const u32 package : {kN, TXKU_STUDY}) {
    SCOPED_TRACE(package);
    orvanta_test::FatalRecords().clear();
    const ToVy r{0, TxVx_Make(package, kMissing), {0, Tx_TiJy__JxKz_k}};
    EXPECT_EQ(TxKu__ToVy__Resolve(&Brain, &r, 0), nullptr);
    ASSERT_EQ(orvanta_test::FatalRecords().size(), 1u);
    EXPECT_NE(orvanta_test::FatalRecords()[0].Text.find("Block Body Doesn't Exist"), std::string::npos);
  }
  EXPECT_FALSE(Hrx2_Tz__TxKu__Damaged(kN, nullptr, 0));
  char what[256];
  ASSERT_TRUE(Hrx2_Tz__TxKu__Damaged(TXKU_STUDY, what, sizeof what));
  EXPECT_STREQ(what, "Block TxVx_x100001F KiTo_x7 Fails Check: no block");
  EXPECT_TRUE(Hrx2_Tz__TxKu__DamageMetHere());
}

}  // namespace
