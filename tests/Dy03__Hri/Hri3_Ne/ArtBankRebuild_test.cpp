// The art bank rebuild: write-back, seeding, pre-order copy with box
// expansion, anchors, the 4,096 bound, and the container state's re-mapping.
#include <map>
#include <random>
#include <vector>

#include "ContainerStore.h"

namespace orvanta_test {
namespace {

class Rebuild : public ContainerStore {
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
      const JxRe__Ti_t r{first, counts[g], counts[g], 0};
      memcpy(jx->JxRe_KuTi.Data + 16 * g, &r, 16);
      first += counts[g];
    }
  }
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

TEST_F(Rebuild, NoSourcesCopyTheViewTemplateOnly) {
  Sources(0);
  Run();
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(Order(), std::vector<u64>{Ref(HRI3_VIEW_TEMPLATES, 0)});
  EXPECT_EQ(State->ViewMode, -137);
  EXPECT_EQ(State->ViewCode, 20);
  // It shows nothing: no style either.
  EXPECT_EQ(Art(kBank, 0)->Style, 0u);
}

TEST_F(Rebuild, ABoxExpandsInPreOrderAndMarksItsShownCount) {
  Content({5});
  Box(0)->ContentGroup = Ref(kBankItems, 0);
  Box(0)->ItemsShown = 2.3f;
  Art(kTemplates, 0)->Shows = Ref(kBoxRows, 0);
  Art(kTemplates, 0)->Mask = 1;
  for (u32 i = 0; i < 5; ++i) {
    Item(i)->State = ART_STATE_SHOWN;
    Item(i)->Mask = i == 4 ? 0 : 1;  // nothing in common with the box's mask: hidden
  }
  Sources(Ref(kTemplates, 0), Ref(HRI3_VIEW_TEMPLATES, 172));
  Run();
  ASSERT_EQ(B->Status, 0);
  // The last seed is taken first, the first source (+16) next with its whole
  // tree, the fourth (+40) last.
  const std::vector<u64> want{Ref(HRI3_VIEW_TEMPLATES, 0), Ref(kTemplates, 0), Ref(kBankItems, 0),
                              Ref(kBankItems, 1),          Ref(kBankItems, 2), Ref(kBankItems, 3),
                              Ref(kBankItems, 4),          Ref(HRI3_VIEW_TEMPLATES, 172)};
  EXPECT_EQ(Order(), want);
  EXPECT_EQ(State->ViewMode, 0x23);
  const ArtInstance* box = Art(kBank, 1);
  EXPECT_NE(box->State & ART_STATE_BOX, 0u);
  EXPECT_EQ(box->Style, Ref(HRI3_DEFAULT_STYLES, 0));  // a top seed takes the default style
  u64 v;
  memcpy(&v, box->Padding, 8);
  EXPECT_EQ(v, kDefaultStyleValue);
  for (u32 i = 0; i < 5; ++i) {
    const ArtInstance* a = Art(kBank, 2 + i);
    EXPECT_EQ((a->State & ART_STATE_SHOWN) != 0, i < 3) << i;
    EXPECT_EQ((a->State & ART_STATE_HIDDEN) != 0, i == 4) << i;
  }
}

TEST_F(Rebuild, AnchorsTranslateToBankIndices) {
  Content({3});
  Box(0)->ContentGroup = Ref(kBankItems, 0);
  Box(0)->ItemsShown = 3;
  Art(kTemplates, 0)->Shows = Ref(kBoxRows, 0);
  const u32 anchors[3][4] = {{2, ART_NO_ANCHOR, 7, 0}, {ART_NO_ANCHOR, ART_NO_ANCHOR, ART_NO_ANCHOR, ART_NO_ANCHOR},
                             {1, 0, 2, 9}};
  for (u32 i = 0; i < 3; ++i) memcpy(Item(i)->Anchors, anchors[i], 16);
  Sources(Ref(kTemplates, 0));
  Run();
  ASSERT_EQ(Count(), 5u);  // view, template, three items at 2, 3, 4
  const u32 want[3][4] = {{4, ART_NO_ANCHOR, ART_NO_ANCHOR, 2},
                          {ART_NO_ANCHOR, ART_NO_ANCHOR, ART_NO_ANCHOR, ART_NO_ANCHOR},
                          {3, 2, 4, ART_NO_ANCHOR}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Art(kBank, 2 + i)->BankAnchors[k], want[i][k]) << i << " " << k;
}

TEST_F(Rebuild, BoxStateGoesBackToTheTemplateFirst) {
  ArtInstance* old = Art(kBank, 3);
  old->Source = Ref(kTemplates, 0);
  memset(old->Box16, 0x5A, sizeof old->Box16);
  old->Offset[0] = 2.5f;
  old->State = 0xFFFFFFFF & ~ART_STATE_COLLAPSED;
  old->Kept62[0] = 9;
  old->Word66 = 0x1234;
  old->Anchors[0] = 0xBEEF;  // not written back
  Sources(Ref(kTemplates, 0));
  Run();
  const ArtInstance* t = Art(kTemplates, 0);
  EXPECT_EQ(t->Box16[7], 0x5A);
  EXPECT_EQ(t->Offset[0], 2.5f);
  EXPECT_EQ(t->State, (0xFFFFFFFF & ~ART_STATE_COLLAPSED) & ~ART_STATE_WRITEBACK_CLEAR);
  EXPECT_EQ(t->Kept62[0], 9);
  EXPECT_EQ(t->Word66, 0x1234);
  EXPECT_EQ(t->Anchors[0], 0u);
  // The copy clears what the template keeps for itself.
  ASSERT_EQ(Order().at(1), Ref(kTemplates, 0));
  EXPECT_EQ(Art(kBank, 1)->Kept62[0], 0);
  EXPECT_EQ(Art(kBank, 1)->Word66, 0);
}

TEST_F(Rebuild, TheStateFollowsItsContainersIntoTheNewBank) {
  // Old bank: 10 is a copy of the template, 11 of something not copied again.
  Art(kBank, 10)->Source = Ref(kTemplates, 0);
  Art(kBank, 11)->Source = Ref(kTemplates, 5);
  State->Current = Ref(kBank, 10);
  State->Pending = Ref(kBank, 11);
  State->Fallback = Ref(kTemplates, 3);  // another collection: stays
  State->More[4] = Ref(kBank, 10);
  State->TileLevel = 7;
  memset(State->ViewArea, 1, sizeof State->ViewArea);
  Sources(Ref(kTemplates, 0));
  Run();
  EXPECT_EQ(State->Current, Ref(kBank, 1));
  EXPECT_EQ(State->More[4], Ref(kBank, 1));
  EXPECT_EQ(State->Pending, 0u);
  EXPECT_EQ(State->Fallback, Ref(kTemplates, 3));
  EXPECT_EQ(State->TileLevel, 0u);
  EXPECT_EQ(State->ViewArea[95], 0);
}

}  // namespace
}  // namespace orvanta_test
