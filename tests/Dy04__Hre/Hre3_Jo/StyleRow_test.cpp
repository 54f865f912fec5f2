// The style row copy on a real collection of style records.
#include <string.h>

#include "Hre3_Jo.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

class StyleRow : public StoreFixture {
 protected:
  // An element is 96 bytes, with eight 8-byte values from byte 32 on, followed by sixteen 64-byte
  // rows: 1120 bytes.
  static constexpr u32 kStyles = 20, kSize = 96 + 16 * 64;
  u32 Id = TxVx_Make(5, kStyles);
  void SetUp() override {
    StoreFixture::SetUp();
    JxKo__Ti_t* jx = MakeCollection(5, kStyles, 700, kSize, 2, 0);
    ASSERT_NE(jx, nullptr);
    // i * 7 alone repeats every 256 bytes, which would make rows 0 and 4 equal; the i / 251 term
    // tells them apart.
    for (u32 i = 0; i < kSize * 2; ++i) jx->JxKz_KuTi.Data[i] = (u8)(i * 7 + i / 251);
  }
  const u8* Element(u32 i) { return Collection(5, kStyles)->JxKz_KuTi.Data + kSize * i; }
};

TEST_F(StyleRow, SelectorPicksRowAndValue) {
  // The low four bits pick the row and the next three the value; the top bit is ignored. 0xF3
  // gives row 3 and value 7, 0x8F row 15 and value 0.
  const struct {
    u32 Selector, Row, Value;
  } kCases[] = {{0x35, 5, 3}, {0x00, 0, 0}, {0x7F, 15, 7}, {0x8F, 15, 0}, {0xF3, 3, 7}};
  for (const auto& c : kCases) {
    u8 out[160];
    memset(out, 0xEE, sizeof out);
    Hre3_Jo__Dx__ChyKuYz(&Brain, out, Hrx0_Ta__ElementRefMake(Id, 1), c.Selector);
    EXPECT_EQ(memcmp(out + 96, Element(1) + 96 + 64 * c.Row, 64), 0) << std::hex << c.Selector;
    EXPECT_EQ(memcmp(out + 88, Element(1) + 32 + 8 * c.Value, 8), 0) << std::hex << c.Selector;
    for (u32 k = 0; k < 88; ++k) ASSERT_EQ(out[k], 0xEE) << "byte " << k;
    EXPECT_EQ(Brain.GateSlots[YXTO_D3], nullptr);
  }
}

TEST_F(StyleRow, NoElementLeavesOutAlone) {
  // A bare number, index 2 in a collection of two, and a collection that was not created.
  for (u64 ref : {u64{7}, Hrx0_Ta__ElementRefMake(Id, 2), Hrx0_Ta__ElementRefMake(TxVx_Make(5, 29), 0)}) {
    u8 out[160];
    memset(out, 0xEE, sizeof out);
    Hre3_Jo__Dx__ChyKuYz(&Brain, out, ref, 0x35);
    for (u8 b : out) ASSERT_EQ(b, 0xEE) << std::hex << ref;
    EXPECT_EQ(Brain.GateSlots[YXTO_D3], nullptr);
  }
}

}  // namespace
}  // namespace orvanta_test
