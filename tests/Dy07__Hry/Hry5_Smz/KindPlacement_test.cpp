// A bank item's first bytes are its references (+0 what it shows, +8 its
// kind), not a placement: the dispatch places an instance copied from one by
// the item's kind element, whose placement starts at its +8. A root box holds
// three items: one whose kind fills its parent, one whose kind says nothing
// (not drawn) and one whose kind reference names no element (its own bytes,
// no placement either: not drawn).
#include <string.h>

#include "ComposedScreen.h"

namespace orvanta_test {
namespace {

constexpr u32 kItems = TXKU_STUDY_BASE | 121;  // bank items
constexpr u32 kKinds = TXKU_STUDY_BASE | 122;  // kind elements
// As the study stores them: the 88-byte record, then its tree node.
constexpr u32 kStoredItemBytes = 128, kKindBytes = 64, kKindAt = 8;

class KindPlacement : public ComposedScreen {
 protected:
  void Templates() override {
    JxKo__Ti_t* templates = Bank(kTemplates, 1);
    ASSERT_TRUE(templates && Bank(HRI3_VIEW_TEMPLATES, 1));
    JxKo__Ti_t* items = MakeCollection(TXKU_STUDY, TxVx_Index(kItems), HRI3_BANK_ITEM_TYPE, kStoredItemBytes, 3, 1);
    u8* kinds = Rows(kKinds, kKindBytes, 2, 903);
    ByBz* box = (ByBz*)Rows(kBoxRows, sizeof(ByBz), 1, BYBZ_TYPE);
    u8* shapes = Rows(kShapes, 192, 3, HRY_KIND_GRZ);
    ASSERT_TRUE(items && kinds && box && shapes);
    memset(items->JxKz_KuTi.Data, 0, (u64)kStoredItemBytes * 3);
    const JxRe__Ti_t group{0, 3, 3, 0};
    memcpy(items->JxRe_KuTi.Data, &group, sizeof group);

    Enable((u8*)box);
    box->ShowMask = 0xFF;
    box->Zoom = 1;
    box->ContentGroup = Ref(kItems, 0);
    box->ItemsShown = 3;
    ArtInstance* root = Row(templates, 0);
    root->Shows = Ref(kBoxRows, 0);
    root->State = ART_STATE_SHOWN;
    root->Mask = 0xFF;
    Place(root, Low, Mid, Low, High);  // 0..320 x 0..480

    // Kind 0 fills the parent: every edge the parent's (slot 2) same edge.
    Hri3_Ne__Placement fill{};
    for (auto& edge : fill.Edge) edge[0] = 2;
    memcpy(kinds + kKindAt, &fill, sizeof fill);
    const u64 kind_of[3] = {Ref(kKinds, 0), Ref(kKinds, 1), Ref(kKinds, 7)};
    for (u32 k = 0; k < 3; ++k) {
      Enable(shapes + 192 * k);
      u8* item = items->JxKz_KuTi.Data + (u64)kStoredItemBytes * k;
      const u64 shows = Ref(kShapes, k);
      const u32 state = ART_STATE_SHOWN;
      memcpy(item, &shows, 8);
      memcpy(item + kKindAt, &kind_of[k], 8);
      memcpy(item + offsetof(ArtInstance, State), &state, 4);
      item[offsetof(ArtInstance, Mask)] = 0xFF;
    }
    const u64 channel_root = Ref(kTemplates, 0);
    memcpy(Channel + 16, &channel_root, 8);
  }
  const ArtInstance* Instance(u32 i) {
    const JxKo__Ti_t* bank = Hrx2_Tz__Jx_p(TxVx_Package(S->ArtBank), TxVx_Index(S->ArtBank));
    return (const ArtInstance*)(bank->JxKz_KuTi.Data + (u64)bank->JxKz_KuTi.ElementSize * i);
  }
};

TEST_F(KindPlacement, AStoredBankItemTakesItsPlacementFromItsKind) {
  Add();
  ASSERT_EQ(B->Status, 0) << All();
  // The view template, the root box, the three items.
  ASSERT_EQ(BankCount(), 5u);
  for (u32 f = 0; f < 3; ++f) Update();
  const struct {
    u32 Index;
    f32 X0, X1, Y0, Y1;
    u32 W, H;
  } want[] = {
      {1, 0, 320, 0, 480, 320, 480},  // the root box
      {2, 0, 320, 0, 480, 320, 480},  // its kind fills the box
      {3, 0, 0, 0, 0, 0, 0},          // a kind without a placement
      {4, 0, 0, 0, 0, 0, 0},          // a kind that names no element
  };
  for (const auto& w : want) {
    const ArtInstance* a = Instance(w.Index);
    EXPECT_EQ(a->Source >> 32, w.Index == 1 ? kTemplates : kItems) << w.Index;
    EXPECT_EQ(a->Extent[0], w.X0) << w.Index;
    EXPECT_EQ(a->Extent[1], w.X1) << w.Index;
    EXPECT_EQ(a->Extent[2], w.Y0) << w.Index;
    EXPECT_EQ(a->Extent[3], w.Y1) << w.Index;
    EXPECT_EQ(a->Size[0], w.W) << w.Index;
    EXPECT_EQ(a->Size[1], w.H) << w.Index;
  }
  EXPECT_TRUE(GatesEmpty());
}

}  // namespace
}  // namespace orvanta_test
