// The rebuild's store: templates, the view templates, the style rows, layout
// boxes and their content groups of bank items, over the container store.
#pragma once

#include <vector>

#include "ContainerStore.h"

namespace orvanta_test {

// Lays out the collections a rebuild reads and reads back what it leaves in the bank. Content has
// to come before Item, which points into the block that Content makes. Sources fills the two
// channel fields, Run makes the call on channel 0, and Count and Order then report the result.
class RebuildStore : public ContainerStore {
 protected:
  static constexpr u32 kTemplates = TXKU_ATTIC_BASE | 31;
  static constexpr u32 kBoxRows = TXKU_STUDY_BASE | 113;
  static constexpr u32 kBankItems = TXKU_STUDY_BASE | 119;
  static constexpr u32 kStyleValue = 1688;
  static constexpr u64 kDefaultStyleValue = 0xD5D5;

  void SetUp() override {
    ContainerStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(MakeBank(kTemplates, 8));
    ASSERT_TRUE(MakeBank(HRI3_VIEW_TEMPLATES, 180));
    Rows(HRI3_STYLE_CHOICE, 32);
    // The row is 1688 + 8 = 1696 bytes long, so the 8-byte default at offset 1688 just fits.
    SetU64(Rows(HRI3_DEFAULT_STYLES, kStyleValue + 8), kStyleValue, kDefaultStyleValue);
    Boxes = Rows(kBoxRows, sizeof(ByBz), 4, BYBZ_TYPE);
    for (u32 k = 0; k < 4; ++k) Box(k)->ShowMask = 0xFF;
    ASSERT_TRUE(Boxes);
  }
  u8* Boxes = nullptr;
  ByBz* Box(u32 k) { return (ByBz*)(Boxes + sizeof(ByBz) * k); }
  // Content groups of bank items: group g holds counts[g] items.
  void Content(const std::vector<u32>& counts) {
    u32 total = 0;
    for (u32 n : counts) total += n;
    JxKo__Ti_t* jx = MakeCollection(TXKU_STUDY, TxVx_Index(kBankItems), HRI3_BANK_ITEM_TYPE, 88, total,
                                    (u32)counts.size(), 0x20);
    ASSERT_NE(jx, nullptr);
    memset(jx->JxKz_KuTi.Data, 0, 88ull * total);
    u32 first = 0;
    for (u32 g = 0; g < counts.size(); ++g) {
      // Groups lie end to end: counts {2, 0, 3} give 5 items and groups that start at 0, 2 and 2,
      // so an empty group shares its start with the next one.
      const JxRe__Ti_t r{first, counts[g], counts[g], 0};
      memcpy(jx->JxRe_KuTi.Data + 16 * g, &r, 16);
      first += counts[g];
    }
  }
  // The stride must stay the 88 bytes that Content passes as the item size.
  ArtInstance* Item(u32 i) { return (ArtInstance*)(Collection(TXKU_STUDY, TxVx_Index(kBankItems))->JxKz_KuTi.Data + 88ull * i); }
  void Sources(u64 s16, u64 s40 = 0) {
    SetU64(Channel, 16, s16);
    SetU64(Channel, 40, s40);
  }
  f64 Run() { return Hri3_Ne__HriKu__SuKaFu_ChySuTe(B, 7, kBank, Ref(kChannels, 0), 0); }
  u32 Count() { return Collection(TXKU_ATTIC, 30)->JxKz_KuTi.Fo; }
  std::vector<u64> Order() {
    std::vector<u64> v;
    for (u32 i = 0; i < Count(); ++i) v.push_back(Art(kBank, i)->Source);
    return v;
  }
};

}  // namespace orvanta_test
