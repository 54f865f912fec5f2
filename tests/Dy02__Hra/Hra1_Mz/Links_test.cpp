// Linking a device row of 0x40002E to a profile list in a store: bindings
// of the device's class and sub-id are pointed at its channels; with none,
// the preferred entry gets a copy of the study's intent group of the class;
// unlinking empties the group the device used.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../Dy03__Hri/Hri3_Ne/InputStore.h"

namespace orvanta_test {
namespace {

constexpr u32 kControls = 8, kCount = MOBE_SUMMARIES + kControls;

class Links : public InputStore {
 protected:
  Hra5_Ka__MzMo_t* Row() { return Hra1_Mz__MzMo_p(Ctx, 0); }
  // Device 0 of class `klass` and sub-id `sub` over the fixture's channels.
  void Device(u32 klass, i16 sub) {
    Hra5_Ka__MzMo_t* d = Row();
    d->ClassWord = (u16)(klass << 7);
    d->SubId = sub;
    d->Channels = Id(kChannels);
    d->ChannelCount = kCount;
  }
  static MoSz__Intent_t Intent(u32 klass, i16 sub, u16 channel) {
    MoSz__Intent_t b{};
    b.ClassFlags = klass;
    b.SubId = sub;
    b.Channel = channel;
    return b;
  }
  MoSz__Intent_t Bound(u32 item) {
    MoSz__Intent_t b;
    memcpy(&b, Item(kBindings, item), sizeof b);
    return b;
  }
  u32 Entry(const Hra5_Ka__MzMo_t* d) { return (d->ClassWord >> 1) & 63; }
  // The study's intents: only class k's group holds items.
  void OpenIntents(u32 k, const std::vector<MoSz__Intent_t>& intents) {
    Collection(S, kIntents)->JxKz_KuTi.Fo = Collection(S, kIntents)->JxKz_KuTi.Most = 0;
    for (u32 g = 0; g < MzMo__TraKy__Count; ++g) *GroupOf(kIntents, g) = {0xFFFFFFFF, 0, 0, 0};
    for (const MoSz__Intent_t& b : intents) Append(kIntents, k, b);
  }
  // Item k of group g (the groups here are laid contiguously).
  u32 Nth(u32 c, u32 g, u32 k) { return GroupOf(c, g)->FirstItem + k; }
  void Link(i32 preferred) {
    Ctx->Status = 0;
    Hra1_Mz__MoDx__Cha(Ctx, 0, Element(kProfiles, 0), preferred);
  }
};

TEST_F(Links, BindingsOfTheDevicesClassAndSubIdAreBound) {
  Device(2, 1);
  const struct {
    const char* What;
    MoSz__Intent_t Intent;
    u32 Index, Collection;  // the channel reference after the link; 0x55 untouched
  } cases[] = {
      {"class and sub-id", Intent(2, 1, 5), 5, Id(kChannels)},
      {"last channel", Intent(2, 1, kCount - 1), kCount - 1, Id(kChannels)},
      {"channel the device lacks", Intent(2, 1, kCount), 0, 0},
      {"other sub-id", Intent(2, 0, 5), 0x55, 0x55},
      {"other class", Intent(3, 1, 5), 0x55, 0x55},
      {"flags above the class", Intent(2 | 0x80, 1, 6), 6, Id(kChannels)},
  };
  std::vector<MoSz__Intent_t> group;
  for (const auto& c : cases) {
    MoSz__Intent_t b = c.Intent;
    b.ChannelRef[0] = b.ChannelRef[1] = 0x55;
    b.DeviceIndex = 0x55;
    group.push_back(b);
  }
  Profile(Bindings({{Intent(4, 1, 5)}}));
  Profile(Bindings({{Intent(4, 1, 5)}, group}));
  Link(0);
  EXPECT_EQ(Ctx->Status, 0) << All();
  const u32 first = GroupOf(kBindings, kSuperRoom + 1)->FirstItem;
  for (u32 k = 0; k < std::size(cases); ++k) {
    const MoSz__Intent_t b = Bound(first + k);
    EXPECT_EQ(b.ChannelRef[0], cases[k].Index) << cases[k].What;
    EXPECT_EQ(b.ChannelRef[1], cases[k].Collection) << cases[k].What;
    EXPECT_EQ(b.SubId, cases[k].Intent.SubId) << cases[k].What << ": the sub-id survives";
  }
  const Hra5_Ka__MzMo_t* d = Row();
  EXPECT_EQ(d->ProfileList, Element(kProfiles, 0));
  EXPECT_EQ(d->BindingGroup, kSuperRoom + 1);
  EXPECT_EQ(Entry(d), 1u);
  EXPECT_EQ(Hra5_Ka__MzMo__Class(*d), 2u);
  EXPECT_EQ(Collection(S, kBindings)->JxRe_KuTi.Fo, kSuperRoom + 2) << "no group made";
  EXPECT_TRUE(FatalRecords().empty());
}

// With no binding of its class and sub-id, the entry preferred mod n (the
// sub-id, negative ones too) gets a new group holding a copy of the study's
// intents of the class, bound to the device; the intents stay unbound.
TEST_F(Links, AnUnmatchedDeviceGetsACopyOfItsClassIntents) {
  const struct {
    i32 Preferred;
    u32 Entry;
  } cases[] = {{3, 1}, {-1, 1}, {-4, 0}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Preferred);
    ClearProfiles();
    memset(Row(), 0, sizeof *Row());
    Device(5, 3);
    // The class's group: one channel the device has, one it lacks.
    OpenIntents(5, {Intent(5, 0, 4), Intent(5, 0, kCount + 3)});
    Profile(Bindings({{Intent(2, 3, 4)}}));
    Profile(Bindings({{Intent(2, 3, 4)}}));
    Link(c.Preferred);
    ASSERT_EQ(Ctx->Status, 0) << All();
    const Hra5_Ka__MzMo_t* d = Row();
    EXPECT_EQ(d->ProfileList, Element(kProfiles, 0));
    EXPECT_EQ(Entry(d), c.Entry);
    EXPECT_EQ(SuperOf(kBindings, c.Entry)->GroupCount, 2u);
    EXPECT_EQ(SuperOf(kBindings, 1 - c.Entry)->GroupCount, 1u);
    const JxRe__Ti_t* g = GroupOf(kBindings, d->BindingGroup);
    ASSERT_EQ(g->ItemCount, 2u);
    std::vector<u32> channels;
    for (u32 k = 0; k < 2; ++k) {
      const MoSz__Intent_t b = Bound(Nth(kBindings, d->BindingGroup, k));
      EXPECT_EQ(b.ClassFlags, 5u);
      channels.push_back(b.Channel);
      if (b.Channel == 4) {
        EXPECT_EQ(b.ChannelRef[0], 4u);
        EXPECT_EQ(b.ChannelRef[1], Id(kChannels));
        EXPECT_EQ(b.DeviceIndex, 0u);
      } else {
        EXPECT_EQ(b.ChannelRef[1], 0u);
      }
    }
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (std::vector<u32>{4, kCount + 3}));
    for (u32 k = 0; k < 2; ++k) {
      MoSz__Intent_t t;
      memcpy(&t, Item(kIntents, k), sizeof t);
      EXPECT_EQ(t.ChannelRef[0] | t.ChannelRef[1], 0u) << "template intent " << k;
    }
    // Unlinking empties the copy, in the entry's binding collection.
    const u32 copy = d->BindingGroup;
    Hra1_Mz__MoDx__Chi(Ctx, 0);
    EXPECT_EQ(GroupOf(kBindings, copy)->ItemCount, 0u);
    EXPECT_EQ(GroupOf(kProfiles, 0)->ItemCount, 2u);
  }
}

TEST_F(Links, UnlinkingEmptiesTheGroupTheDeviceUsed) {
  Device(2, 1);
  Profile(Bindings({{Intent(2, 1, 4), Intent(2, 1, 5)}, {Intent(3, 1, 4)}}));
  Link(0);
  ASSERT_EQ(Row()->BindingGroup, 0u);
  Hra1_Mz__MoDx__Chi(Ctx, 0);
  EXPECT_EQ(Ctx->Status, 0) << All();
  EXPECT_EQ(GroupOf(kBindings, 0)->ItemCount, 0u);
  EXPECT_EQ(GroupOf(kBindings, 1)->ItemCount, 1u) << "the other group stays";
  EXPECT_EQ(GroupOf(kProfiles, 0)->ItemCount, 1u) << "the profile list stays";
  EXPECT_EQ(Row()->ProfileList, 0u);
  EXPECT_EQ(Row()->BindingGroup, 0u);
}

}  // namespace
}  // namespace orvanta_test
