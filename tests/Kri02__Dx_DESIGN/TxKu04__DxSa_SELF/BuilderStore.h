// The skeleton store with the study (package 4) laid as the create operation
// lays it, current in the editor: builders create their collections after its
// fifteen standard ones, with the real collection operations and texts.
#pragma once

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/SkeletonStore.h"
#include "TxKu04__DxSa_SELF.h"

namespace orvanta_test {

class BuilderStore : public SkeletonStore {
 protected:
  static constexpr u32 kStudyBase = TXKU_STUDY_BASE;

  // The types the builders store, with the sizes their rows give.
  u32 TypeRecords() const override { return 900; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = SkeletonStore::TypeSizes();
    for (auto ts : std::initializer_list<std::pair<u32, u32>>{{581, 112}, {582, 120}, {380, 48}, {238, 88}})
      sizes.push_back(ts);
    return sizes;
  }
  void SetUp() override {
    SkeletonStore::SetUp();
    Current(TXKU_STUDY);
    ASSERT_EQ(JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(&Brain), 15u);
    ASSERT_TRUE(FatalRecords().empty());
  }
  u32 Culture() { return KriChe__TxKu__Culture_w(&Brain); }
  JxKo__Ti_t* Study(u32 index) { return Collection(TXKU_STUDY, index); }
  u32 Count() { return Package(TXKU_STUDY)->Collections.Fo; }
  // The name part (form 1) of an entry text.
  std::string Name(u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    std::string out(512, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), reference);
    out.resize(n ? n - 1 : 0);
    return out;
  }
};

}  // namespace orvanta_test
