/*
 * Checks reads that go by name or by collection number: finding a type record from its text, and
 * fetching a collection's item type and count. SetUp builds sixteen type records whose names live
 * in a separate text collection, and the lookup has to follow those references to compare. Both
 * tests end by checking that no gate stays held.
 */
#include <string.h>

#include <string>

#include "Hrx0_Ta.h"
#include "StoreFixture.h"
#include "TextValues.h"

namespace orvanta_test {

// Package 0's type lane with 16 named records (record 12 "Vector", record 3
// without a name) and the text collection holding the names.
class TypeLookup : public StoreFixture {
 protected:
  static constexpr u32 kTexts = 20;
  static constexpr u32 kTypes = 16;

  void SetUp() override {
    StoreFixture::SetUp();
    JxKo__Ti_t* texts = MakeCollection(0, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    JxKo__Ti_t* lane = Collection(0, 7);
    const KuTi__Pair pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &lane->JxKz_KuTi, kTypes, &pair), 0u);
    lane->JxKz_KuTi.Most = lane->JxKz_KuTi.Fo = kTypes;
    for (u32 i = 0; i < kTypes; ++i) {
      u8* record = Record(0, 7, i);
      ASSERT_NE(record, nullptr);
      u64 name = 0;
      if (i != 3) {
        // "VectorSet" begins with "Vector", so a lookup that compared prefixes would confuse
        // records 12 and 13.
        const std::string text = i == 12 ? "Vector" : i == 13 ? "VectorSet" : "Type" + std::to_string(i);
        name = DruVy_Make(TxVx_Make(0, kTexts), 0);
        ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &name, text.c_str(), 64), 0u);
      }
      memcpy(record + 8, &name, 8);
    }
  }
};

TEST_F(TypeLookup, ByName) {
  // The bound counts the terminator: "Vector" needs 7, so 6 finds nothing.
  const struct {
    const char* name;
    u32 bound, want;
  } rows[] = {
      {"Vector", 64, 12},      {"Vector", 7, 12},       {"VectorSet", 64, 13},
      {"Type5", 64, 5},        {"", 64, 3},             // the record without a name
      {"Vec", 64, 0xFFFFFFFF}, {"Vector", 6, 0xFFFFFFFF},  // does not fit the bound
      {"Nothing", 64, 0xFFFFFFFF},
  };
  for (auto& r : rows) {
    // An earlier row's message must not satisfy the log check of this one.
    ClearLog();
    EXPECT_EQ(Hrx0_Ta__VaSyFy__Jy(&Brain, r.name, r.bound), r.want) << r.name << " " << r.bound;
    EXPECT_EQ(Logged(69, std::string("IDEA Not_Found: ") + r.name), r.want == 0xFFFFFFFF) << All();
  }
  EXPECT_EQ(Hrx0_Ta__VaSyFy__Jy(&Brain, nullptr, 64), 0u);
  for (auto* g : Brain.GateSlots) EXPECT_EQ(g, nullptr);
}

using QuickReads = StoreFixture;

TEST_F(QuickReads, ItemTypeAndCount) {
  u32 count = 99;
  EXPECT_EQ(Jx__JxKz__Fo_Jy(&Brain, TxVx_Make(5, 26), &count), 700u);
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(Jx__JxKz_wJy(&Brain, TxVx_Make(5, 27)), 331u);
  for (u32 missing : {TxVx_Make(5, 40), TxVx_Make(3, 26), TxVx_Make(5, 0x3FFFFF)}) {
    // The 99 shows that a failed read writes zero rather than leaving the caller's value.
    count = 99;
    EXPECT_EQ(Jx__JxKz__Fo_Jy(&Brain, missing, &count), 0u);
    EXPECT_EQ(count, 0u);
  }
  for (auto* g : Brain.GateSlots) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(Collection(5, 26)->Gate.Readers, 0);
}

}  // namespace orvanta_test
