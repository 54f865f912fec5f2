// The art bank rebuild: write-back, seeding, pre-order copy with box
// expansion, anchors, the 4,096 bound, and the container state's re-mapping.
#include <map>
#include <random>
#include <vector>

#include "RebuildStore.h"

namespace orvanta_test {
namespace {

class Rebuild : public RebuildStore {};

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

// A group longer than the work list keeps its head: the items a box shows
// come first, and losing them for hidden ones at its tail drew nothing.
TEST_F(Rebuild, TheWorkListNeverTakesA129thEntryAndKeepsTheFirstItems) {
  Content({200});
  Box(0)->ContentGroup = Ref(kBankItems, 0);
  Box(0)->ItemsShown = 200;
  Art(kTemplates, 0)->Shows = Ref(kBoxRows, 0);
  Sources(Ref(kTemplates, 0));
  Run();
  ASSERT_EQ(B->Status, 0);
  ASSERT_EQ(Count(), 2u + HRI3_WORK_LIST_ENTRIES);
  for (u32 i = 0; i < HRI3_WORK_LIST_ENTRIES; ++i) ASSERT_EQ(Art(kBank, 2 + i)->Source, Ref(kBankItems, i)) << i;
}

TEST_F(Rebuild, AMissingTemplateIsDropped) {
  Sources(Ref(kTemplates, 7000), Ref(TXKU_ATTIC_BASE | 99, 0));
  Run();
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(Order(), std::vector<u64>{Ref(HRI3_VIEW_TEMPLATES, 0)});
}

TEST_F(Rebuild, The4097thInstanceStopsTheCopyAndTheFixUp) {
  ASSERT_TRUE(MakeBank(kBank, 4400));
  // 64 items each showing box 1, whose group holds 64 leaves: 4,162 wanted.
  Content({64, 64});
  Box(0)->ContentGroup = Ref(kBankItems, 0);
  Box(1)->ContentGroup = Ref(kBankItems, 1);
  Box(0)->ItemsShown = Box(1)->ItemsShown = 64;
  for (u32 i = 0; i < 64; ++i) Item(i)->Shows = Ref(kBoxRows, 1);
  Art(kTemplates, 0)->Shows = Ref(kBoxRows, 0);
  memset(Art(HRI3_VIEW_TEMPLATES, 0)->Anchors, 0xFF, 16);
  Sources(Ref(kTemplates, 0));
  Run();
  EXPECT_EQ(B->Status, 0);
  EXPECT_EQ(Count(), HRI3_ART_BANK_MOST + 1);
  EXPECT_EQ(Art(kBank, 0)->BankAnchors[0], 0u);  // the fix-up would have written all ones
  EXPECT_EQ(State->ViewCode, 20);                 // re-mapped all the same
  EXPECT_EQ(B->ThinkingUsed, 0u);
}

// The model: the same walk over plain containers. Templates and bank items
// are rows {shows, state, mask, anchors}; boxes {group, mask, shown, style}.
struct ModelRow {
  u64 Shows = 0;
  u32 State = 0;
  u8 Mask = 0;
  u32 Anchors[4] = {ART_NO_ANCHOR, ART_NO_ANCHOR, ART_NO_ANCHOR, ART_NO_ANCHOR};
};
struct ModelCopy {
  u64 Source;
  u32 State;
  u64 Parent;
  u32 BankAnchors[4];
};

TEST_F(Rebuild, RandomTemplateTreesMatchAModel) {
  const u32 rounds = getenv("ORVANTA_LONG_TESTS") ? 5000 : 300;
  std::mt19937 rng(5702);
  // One content collection and bank for every round: each round rewrites the
  // group records over the same 40 items.
  Content({10, 10, 10, 10});
  ASSERT_TRUE(MakeBank(kBank, 512));
  JxKo__Ti_t* content = Collection(TXKU_STUDY, TxVx_Index(kBankItems));
  size_t largest = 0;  // the rounds must reach deep trees, not only seeds
  auto pick = [&](u32 n) { return (u32)(rng() % n); };
  for (u32 round = 0; round < rounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    // Up to four boxes; box b's items show nothing or a later box, so the
    // trees end; at most 300 elements.
    const u32 boxes = 1 + pick(4);
    std::vector<u32> counts(boxes);
    for (u32& n : counts) n = pick(11);
    std::vector<u32> first(boxes);
    u32 total = 0;
    for (u32 b = 0; b < boxes; ++b) {
      first[b] = total, total += counts[b];
      const JxRe__Ti_t g{first[b], counts[b], counts[b], 0};
      memcpy(content->JxRe_KuTi.Data + 16 * b, &g, 16);
    }
    std::map<u64, ModelRow> rows;
    auto row = [&](u64 r, bool may_show_box, u32 after_box, u32 anchors_in) {
      ModelRow m;
      m.State = (rng() & (ART_STATE_SHOWN | ART_STATE_HIDDEN | ART_STATE_COLLAPSED)) | (rng() & 0x3FFE);
      m.Mask = (u8)(rng() & 3);
      if (may_show_box && after_box < boxes && pick(3)) m.Shows = Ref(kBoxRows, after_box + pick(boxes - after_box));
      for (u32& a : m.Anchors) a = pick(3) ? ART_NO_ANCHOR : pick(anchors_in + 2);
      rows[r] = m;
      return m;
    };
    for (u32 b = 0; b < boxes; ++b) {
      ByBz* x = Box(b);
      x->ContentGroup = counts[b] ? Ref(kBankItems, b) : 0;
      x->ShowMask = (u8)(rng() & 3);
      x->ItemsShown = (f32)pick(12) * 0.5f;
      for (u32 i = 0; i < counts[b]; ++i) {
        const ModelRow m = row(Ref(kBankItems, first[b] + i), true, b + 1, total);
        ArtInstance* it = Item(first[b] + i);
        it->Shows = m.Shows, it->State = m.State, it->Mask = m.Mask;
        memcpy(it->Anchors, m.Anchors, 16);
      }
    }
    memset(Collection(TXKU_ATTIC, 31)->JxKz_KuTi.Data, 0, (kNode + 32) * 8);
    // The last round's copies name no sources: nothing is written back.
    memset(Collection(TXKU_ATTIC, 30)->JxKz_KuTi.Data, 0, (kNode + 32) * 512);
    u64 sources[4] = {};
    for (u32 k = 0; k < 4; ++k) {
      if (pick(2)) continue;
      sources[k] = Ref(kTemplates, k);
      const ModelRow m = row(sources[k], true, 0, 8);
      ArtInstance* t = Art(kTemplates, k);
      t->Shows = m.Shows, t->State = m.State, t->Mask = m.Mask;
      memcpy(t->Anchors, m.Anchors, 16);
    }
    rows[Ref(HRI3_VIEW_TEMPLATES, 0)] = ModelRow{};
    *Art(HRI3_VIEW_TEMPLATES, 0) = ArtInstance{};
    memset(Art(HRI3_VIEW_TEMPLATES, 0)->Anchors, 0xFF, 16);
    for (u32 k = 0; k < 4; ++k) SetU64(Channel, 16 + 8 * k, sources[k]);

    // The model's walk.
    struct Entry {
      u64 Source, Parent;
      u8 Mask, Top, Shown;
    };
    std::vector<Entry> stack;
    for (u32 k = 4; k-- > 0;)
      if (sources[k]) stack.push_back({sources[k], Ref(HRI3_VIEW_TEMPLATES, 0), 0xFF, 1, 1});
    stack.push_back({Ref(HRI3_VIEW_TEMPLATES, 0), 0, 0xFF, 1, 1});
    std::vector<ModelCopy> want;
    std::map<u64, u32> copy_of;
    while (!stack.empty()) {
      const Entry e = stack.back();
      stack.pop_back();
      const ModelRow& m = rows.at(e.Source);
      u32 state = m.State & ~(ART_STATE_SHOWN | ART_STATE_HIDDEN);
      if (e.Shown) state |= m.State & ART_STATE_SHOWN;
      if ((e.Mask & m.Mask) == 0) state |= ART_STATE_HIDDEN;
      const bool expands = m.Shows && !(state & ART_STATE_COLLAPSED);
      if (expands) state |= ART_STATE_BOX;
      const u32 index = (u32)want.size();
      // Seeds hang under the view template's copy, content under its box's.
      const u64 parent = e.Parent == 0 || SuTe_Collection(e.Parent) == kBank ? e.Parent : Ref(kBank, copy_of.at(e.Parent));
      want.push_back({e.Source, state, parent, {}});
      copy_of[e.Source] = index;
      if (!expands) continue;
      const u32 b = (u32)(m.Shows & 0xFFFFFFFF);
      const ByBz* x = Box(b);
      const u32 room = HRI3_WORK_LIST_ENTRIES - (u32)stack.size();
      for (u32 i = std::min(counts[b], room); i-- > 0;) {
        stack.push_back({Ref(kBankItems, first[b] + i), Ref(kBank, index), x->ShowMask, 0, (u8)(i < ceilf(x->ItemsShown))});
      }
    }
    for (ModelCopy& c : want) {
      const ModelRow& m = rows.at(c.Source);
      for (u32 k = 0; k < 4; ++k) {
        const u64 key = Hrx0_Ta__ElementRefMake(SuTe_Collection(c.Source), m.Anchors[k]);
        c.BankAnchors[k] = m.Anchors[k] != ART_NO_ANCHOR && copy_of.count(key) ? copy_of[key] : ART_NO_ANCHOR;
      }
    }
    ASSERT_LE(want.size(), 300u);
    largest = std::max(largest, want.size());

    ClearLog();
    Run();
    ASSERT_EQ(B->Status, 0) << All();
    ASSERT_EQ(Count(), want.size());
    for (u32 i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "instance " << i);
      const ArtInstance* a = Art(kBank, i);
      ASSERT_EQ(a->Source, want[i].Source);
      EXPECT_EQ(a->State, want[i].State);
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(a->BankAnchors[k], want[i].BankAnchors[k]) << k;
      TiGwe node;
      memcpy(&node, (const u8*)a + kNode, sizeof node);
      if (want[i].Parent) EXPECT_EQ(node.MiFz, want[i].Parent);
    }
    EXPECT_EQ(B->ThinkingUsed, 0u);
  }
  EXPECT_GT(largest, 40u);
}

}  // namespace
}  // namespace orvanta_test
