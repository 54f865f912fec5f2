// A grouped list collection of package 5 made with a capacity, in real store
// files: its items, saved and opened again, are read by index from 0. A file
// whose items lie behind the capacity's blank elements (the placement of
// fresh slots from Most) is refused, and kept aside whole.
#include <gtest/gtest.h>
#include <dirent.h>
#include <string.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "StoreSupport.h"

namespace {

using namespace orvanta_test;

constexpr u32 kBox = 31, kCapacity = 36, kRoom = 64, kItemType = 565, kKeyBytes = 16;
constexpr u32 kNone = 0xFFFFFFFF;

class SlotPlacement : public StorePackage {
 protected:
  void SetUp() override {
    StorePackage::SetUp();
    JxKo__Ti_t* jx = MakeCollection(kN, kBox, kItemType, kKeyBytes, 0, 1);
    ASSERT_NE(jx, nullptr);
    Group() = {kNone, 0, 0, 0};
    TaDx items{};
    items.ElementType = kItemType;
    items.KindWord = Tx_TiJy__JxKz_k;
    items.LayoutBits = 0x25;  // 16-bit links, a free list, grouped
    items.Strategy = 2;
    const KuTi__Pair pair{Id(), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &Items(), &pair, KUTI_FLAGS_PACKAGE, kKeyBytes, 0, kCapacity, &items, 1), 0u);
    ASSERT_EQ(Items().Most, kCapacity);
    ASSERT_EQ(Items().Fo, 0u);
    // Room past the capacity, so that no add here needs the block to grow.
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &Items(), kRoom, &pair), 0u);
  }
  static u32 Id() { return TxVx_Make(kN, kBox); }
  KuTi& Items() { return Collection(kN, kBox)->JxKz_KuTi; }
  JxRe__Ti_t& Group() { return *(JxRe__Ti_t*)Collection(kN, kBox)->JxRe_KuTi.Data; }
  Hrx0_Ta__Cursor Cursor() {
    Hrx0_Ta__Cursor c{};
    KuTi& b = Items();
    c.ElementSize = b.ElementSize;
    c.Element0 = b.Data;
    c.NodeBase = b.Data + b.TuKz__Ge_su;
    c.Block = &b;
    c.IndexHeader = &Group();
    c.ElementBlock = ToVy{0, Id(), {kItemType, Tx_TiJy__JxKz_k}};
    c.Current = kNone;  // each add at the list's tail
    return c;
  }
  TuKz__16_t* Link(u32 i) {
    return (TuKz__16_t*)(Items().Data + (size_t)i * Items().ElementSize + Items().TuKz__Ge_su);
  }
  // Adds an item whose key is `key`; its slot.
  u32 Add(u32 key) {
    Hrx0_Ta__Cursor c = Cursor();
    TuKz__16_t* e = Hrx0_Ta__TuKz__TaKu_p(&c, &Group());
    EXPECT_NE(e, nullptr);
    if (!e) return kNone;
    memcpy(Items().Data + (size_t)e->Self * Items().ElementSize, &key, 4);
    EXPECT_EQ(Hrx0_Ta__List__ChaG16_y(&c, &Group(), e), 1u);
    return e->Self;
  }
  void Release(u32 i) {
    Hrx0_Ta__Cursor c = Cursor();
    ASSERT_EQ(Hrx0_Ta__List__ChiG16_y(&c, &Group(), Link(i)), 1u);
  }
  // Adds as fresh slots were taken from Most: behind the capacity's blanks.
  void AddFromMost(u32 n) {
    for (u32 k = 0; k < n; ++k) {
      KuTi& b = Items();
      const u32 slot = b.Most++;
      b.Fo += 1;
      TuKz__16_t* e = Link(slot);
      *e = {(u16)TUKZ_NONE16, (u16)TUKZ_NONE16, (u16)TUKZ_DETACHED, (u16)slot};
      Hrx0_Ta__Cursor c = Cursor();
      ASSERT_EQ(Hrx0_Ta__List__ChaG16_y(&c, &Group(), e), 1u);
    }
  }
  void SaveAndUnload() {
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
  }
  // Item i of the opened package, loaded from its file on first use.
  const u8* Opened(u32 i) {
    JxKo__Ti_t* jx = Hrx2_Tz__Jx_p(kN, kBox);
    return jx ? (const u8*)KuTi__TiYy__Frz_p(&Brain, &jx->JxKz_KuTi, Id(), Tx_TiJy__JxKz_k, i, 0) : nullptr;
  }
  std::vector<std::string> Kept() {
    std::vector<std::string> out;
    DIR* d = opendir(Dir.Path.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
      if (strncmp(e->d_name, "pkg5.dm.refused-", 16) == 0) out.push_back(Dir / e->d_name);
    if (d) closedir(d);
    return out;
  }
};

struct RoundTrip {
  const char* Name;
  u32 Adds;
  std::vector<u32> Released;  // after the adds; one more add then takes the last of them
};
void PrintTo(const RoundTrip& t, std::ostream* os) { *os << t.Name; }

class SlotRoundTrip : public SlotPlacement, public ::testing::WithParamInterface<RoundTrip> {};
INSTANTIATE_TEST_SUITE_P(Cases, SlotRoundTrip,
                         ::testing::Values(RoundTrip{"twenty adds", 20, {}},
                                           RoundTrip{"adds, two releases and an add", 20, {3, 7}}));

TEST_P(SlotRoundTrip, ItemsSavedAndOpenedAgainAreReadByIndexFromZero) {
  const RoundTrip& t = GetParam();
  for (u32 k = 0; k < t.Adds; ++k) ASSERT_EQ(Add(1000 + k), k);
  for (u32 r : t.Released) Release(r);
  std::vector<u32> released = t.Released;
  if (!released.empty()) {
    ASSERT_EQ(Add(2000), released.back()) << "the released chain is used first";
    released.pop_back();
  }
  const u32 fo = Items().Fo;
  SaveAndUnload();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  const KuTi& b = Hrx2_Tz__Jx_p(kN, kBox)->JxKz_KuTi;
  EXPECT_EQ(b.Fo, fo);
  EXPECT_EQ(b.Most, kCapacity);
  for (u32 i = 0; i < t.Adds; ++i) {
    SCOPED_TRACE(i);
    const u8* item = Opened(i);
    ASSERT_NE(item, nullptr);
    TuKz__16_t link;
    memcpy(&link, item + b.TuKz__Ge_su, sizeof link);
    EXPECT_EQ(link.Self, i);
    u32 key;
    memcpy(&key, item, 4);
    if (std::find(released.begin(), released.end(), i) != released.end()) {
      EXPECT_EQ(link.State, TUKZ_RELEASED);
    } else {
      EXPECT_EQ(link.State, TUKZ_LINKED);
      EXPECT_EQ(key, !t.Released.empty() && i == t.Released.back() ? 2000u : 1000 + i);
    }
  }
}

// Stores saved while fresh grouped slots came from Most hold their items
// behind the capacity's blank elements: read by index they are blanks, and
// the used count would hand out slots already taken. Such a file is refused
// as a damaged one is (a named line), so the caller keeps it aside whole.
class OlderPlacement : public SlotPlacement, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(ItemsInUseOrReleased, OlderPlacement, ::testing::Bool());

TEST_P(OlderPlacement, AFileWithItemsBehindTheBlanksIsRefusedAndKeptWhole) {
  AddFromMost(4);
  ASSERT_EQ(Items().Most, kCapacity + 4);
  if (GetParam())
    for (u32 i = kCapacity; i < kCapacity + 4; ++i) Release(i);
  SaveAndUnload();
  const std::vector<u8> saved = Bytes(Store);
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)ORV_WRONG_KIND) << All();
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr) << "not loaded";
  char block[64];
  snprintf(block, sizeof block, "Block TxVx_x%X KiTo_x%X", Id(), Tx_TiJy__JxKz_k);
  const std::string rule = " Fails Check: element handed out past the used count (older slot placement)";
  EXPECT_EQ(FindLog(block + rule, 85).size(), 1u) << All();
  ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
  const std::vector<std::string> kept = Kept();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(Bytes(kept[0]) == saved) << "kept byte for byte";
  EXPECT_TRUE(Bytes(Store).empty()) << "the name is free for a new store";
}

}  // namespace
