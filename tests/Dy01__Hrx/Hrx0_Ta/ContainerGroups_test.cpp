#include <string.h>

#include <initializer_list>
#include <vector>

#include "Hrx0_Ta.h"
#include "StoreFixture.h"

namespace orvanta_test {
namespace {

// Container items of 96 bytes (target reference at 0, state word at 56, tree
// node at 64) in collection 18 of package 5; target records of 320 bytes
// (group settings at 308) in collection 19 (item type 379, layout boxes) and
// 20 (another item type).
class ContainerGroups : public StoreFixture {
 protected:
  static constexpr u32 kPackage = 5, kSize = 96, kNode = 64, kItems = 40;
  static constexpr u32 kBoxes = 19, kOthers = 20;
  JxKo__Ti_t* Jx = nullptr;

  void SetUp() override {
    StoreFixture::SetUp();
    Jx = MakeCollection(kPackage, 18, 700, kSize, kItems, 0);
    ASSERT_NE(Jx, nullptr);
    Jx->JxKz_KuTi.NodeOffset = kNode;
    memset(Jx->JxKz_KuTi.Data, 0, kSize * kItems);
    for (auto [c, type] : {std::pair{kBoxes, 379u}, {kOthers, 377u}}) {
      JxKo__Ti_t* t = MakeCollection(kPackage, c, type, 320, 8, 0);
      ASSERT_NE(t, nullptr);
      memset(t->JxKz_KuTi.Data, 0, 320 * 8);
    }
  }
  u64 R(u32 i, u32 c = 18) { return Hrx0_Ta__ElementRefMake(TxVx_Make(kPackage, c), i); }
  u8* Item(u32 i) { return Jx->JxKz_KuTi.Data + kSize * i; }
  u32& Word(u32 i) { return *(u32*)(Item(i) + 56); }
  void Target(u32 i, u64 target) { memcpy(Item(i), &target, 8); }
  void Append(u32 a, u32 b) { Hrx0_Ta__TiGwe__AppendChild(&Brain, R(a), R(b)); }
  // Group settings of target record k of collection c.
  void Settings(u32 k, u32 state, u32 sub, u32 minimum, u32 maximum, u32 c = kOthers) {
    const u32 w = state << 2 | sub << 5 | minimum << 9 | maximum << 12;
    memcpy(Collection(kPackage, c)->JxKz_KuTi.Data + 320 * k + 308, &w, 4);
  }
  u32 Toggle(u32 i, u32 state = 1, u32 sub = 0, u64* out = nullptr) {
    const u32 ref[4] = {i, TxVx_Make(kPackage, 18), 240, 7};
    u64 o = 0;
    Hrx0_Ta__SuTe__SmzNe__Zx(&Brain, ref, state, sub, 0, &o);
    if (out) *out = o;
    return 0;
  }
  static u32 Ord(u32 w) { return (w >> 8) & 63; }
  static u32 St(u32 w) { return (w >> 1) & 7; }
  bool GatesFree() {
    for (auto* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
  // Parent 1 (target: record 1 of the others) with children 2..(1+n), each
  // with a target and the untouched bits 0 and 14-31 set.
  static constexpr u32 kForeign = 0xFFFFC001;
  void Group(u32 n) {
    Target(1, R(1, kOthers));
    for (u32 k = 0; k < n; ++k) {
      Append(2 + k, 1);
      Target(2 + k, R(5, kBoxes));
      Word(2 + k) = kForeign;
    }
  }
};

TEST_F(ContainerGroups, Climbs) {
  // 1 is the top; 2 under it; 3 under 2; 4 under 3.
  Append(2, 1);
  Append(3, 2);
  Append(4, 3);
  const u32 e3[2] = {3, TxVx_Make(kPackage, 18)}, e2[2] = {2, TxVx_Make(kPackage, 18)};
  const u32 e4[2] = {4, TxVx_Make(kPackage, 18)}, e1[2] = {1, TxVx_Make(kPackage, 18)};
  u64 out = 9;
  Hrx0_Ta__SuTe__ByBz_HriKu(&Brain, e3, &out);
  EXPECT_EQ(out, R(2));  // two below the top: its parent
  Hrx0_Ta__SuTe__ByBz_HriKu(&Brain, e4, &out);
  EXPECT_EQ(out, R(2));
  Hrx0_Ta__SuTe__ByBz_HriKu(&Brain, e2, &out);
  EXPECT_EQ(out, 0u);  // a direct child of the top
  Hrx0_Ta__SuTe__ByBz_HriKu(&Brain, e1, &out);
  EXPECT_EQ(out, 0u);
  Hrx0_Ta__SuTe__ByBz_Fe(&Brain, e3, &out);
  EXPECT_EQ(out, R(2));
  u64 r = R(4);
  Hrx0_Ta__SuTe__ByBz_Fi(&Brain, &r, &out);
  EXPECT_EQ(out, R(2));
  r = R(2);
  Hrx0_Ta__SuTe__ByBz_Fi(&Brain, &r, &out);
  EXPECT_EQ(out, 0u);

  // Gwu: a target among layout boxes gives the element, else its parent.
  Target(3, R(2, kBoxes));
  Target(4, R(2, kOthers));
  r = R(3);
  Hrx0_Ta__SuTe__ByBz_Gwu(&Brain, &r, &out);
  EXPECT_EQ(out, R(3));
  r = R(4);
  Hrx0_Ta__SuTe__ByBz_Gwu(&Brain, &r, &out);
  EXPECT_EQ(out, R(3));
  r = R(2);  // no target: nothing
  Hrx0_Ta__SuTe__ByBz_Gwu(&Brain, &r, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_TRUE(GatesFree());

  // An index at or above Most: status 24, out 0.
  const u32 far[2] = {kItems, TxVx_Make(kPackage, 18)};
  Brain.Status = 0;
  out = 7;
  Hrx0_Ta__SuTe__ByBz_Fe(&Brain, far, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  Brain.Status = 0;
  r = R(kItems + 3);
  Hrx0_Ta__SuTe__ByBz_Gwu(&Brain, &r, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  EXPECT_TRUE(GatesFree());
}

TEST_F(ContainerGroups, ACyclicParentChainEndsTheClimb) {
  // 5 -> 6 -> 7 -> 5 through damaged parent links.
  auto node = [&](u32 i) { return (TiGwe*)(Item(i) + kNode); };
  node(5)->MiFz = R(6);
  node(6)->MiFz = R(7);
  node(7)->MiFz = R(5);
  const u32 e[2] = {5, TxVx_Make(kPackage, 18)};
  u64 out = 3;
  ClearLog();
  Hrx0_Ta__SuTe__ByBz_HriKu(&Brain, e, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_TRUE(!Find("climbs without end").empty()) << All();
  EXPECT_TRUE(GatesFree());
}

TEST_F(ContainerGroups, ToggleTable) {
  struct Case {
    const char* name;
    u32 members;                 // children of parent 1: 2, 3, ...
    std::vector<u32> ordinals;   // before: 0 inactive
    u32 settings[4];             // state, sub, minimum, maximum (state 0: none)
    u32 toggled;                 // child number (0 = 2)
    std::vector<u32> after;      // ordinals after
    std::vector<u32> states;     // states after
  };
  const Case cases[] = {
      {"single choice", 3, {1, 0, 0}, {2, 3, 0, 1}, 1, {0, 1, 0}, {0, 2, 0}},
      {"no maximum appends", 3, {1, 2, 0}, {2, 3, 0, 63}, 2, {1, 2, 3}, {2, 2, 2}},
      {"deactivating closes the gap", 3, {1, 2, 3}, {2, 3, 0, 63}, 1, {1, 0, 2}, {2, 0, 2}},
      {"minimum re-activates a sibling", 3, {0, 1, 0}, {4, 1, 1, 63}, 1, {1, 0, 0}, {4, 0, 0}},
      {"without settings the caller's state", 2, {0, 0}, {0, 0, 0, 0}, 0, {1, 0}, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memset(Jx->JxKz_KuTi.Data, 0, kSize * kItems);
    Group(c.members);
    Settings(1, c.settings[0], c.settings[1], c.settings[2], c.settings[3]);
    for (u32 k = 0; k < c.members; ++k)
      if (c.ordinals[k]) Word(2 + k) |= c.ordinals[k] << 8 | 2 << 1;
    u64 out = 0;
    Toggle(2 + c.toggled, 5, 6, &out);
    EXPECT_EQ(out, R(5, kBoxes));
    for (u32 k = 0; k < c.members; ++k) {
      EXPECT_EQ(Ord(Word(2 + k)), c.after[k]) << "member " << k;
      EXPECT_EQ(St(Word(2 + k)), c.states[k]) << "member " << k;
      EXPECT_EQ(Word(2 + k) & 0xFFFFC001u, kForeign) << "member " << k;
    }
    EXPECT_TRUE(GatesFree());
  }
}

TEST_F(ContainerGroups, ToggleWithoutParentOrTarget) {
  Target(8, R(3, kBoxes));
  Word(8) = kForeign;
  u64 out = 0;
  Toggle(8, 3, 9, &out);
  EXPECT_EQ(out, R(3, kBoxes));
  EXPECT_EQ(Word(8), kForeign | 3 << 1 | 9 << 4 | 1 << 8);
  Toggle(8, 3, 9, &out);
  EXPECT_EQ(Word(8), kForeign);
  // No target: out 0 and nothing changes.
  Word(9) = kForeign;
  out = 0;
  Toggle(9, 3, 9, &out);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(Word(9), kForeign);
  // Out of range: status 24.
  Brain.Status = 0;
  Toggle(kItems + 1, 3, 9, &out);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  EXPECT_TRUE(GatesFree());
}

TEST_F(ContainerGroups, ARingThatNeverClosesChangesNothing) {
  Group(3);
  Settings(1, 2, 3, 0, 63);
  // 4's next sibling points back at 3, so the ring from 2 never returns.
  ((TiGwe*)(Item(4) + kNode))->HeFa = R(3);
  const std::vector<u8> before(Item(0), Item(kItems));
  ClearLog();
  Toggle(3);
  EXPECT_EQ(memcmp(before.data(), Item(0), before.size()), 0);
  EXPECT_TRUE(!Find("climbs without end").empty()) << All();
  EXPECT_TRUE(GatesFree());
}

TEST_F(ContainerGroups, MinimumCheckChangesNothing) {
  Group(3);
  Target(1, R(1, kOthers));
  Settings(1, 2, 0, 2, 63);
  Word(2) |= 1 << 8 | 2 << 1;
  const std::vector<u8> before(Item(0), Item(kItems));
  const u32 ref[4] = {1, TxVx_Make(kPackage, 18), 240, 7};
  ClearLog();
  Hrx0_Ta__SuTe__ByBz__MeFuChyGrx(&Brain, ref);
  EXPECT_EQ(memcmp(before.data(), Item(0), before.size()), 0);
  EXPECT_TRUE(Find("STUB_ONLY").empty()) << All();
  // Another type: nothing at all.
  ClearLog();
  const u32 other[4] = {1, TxVx_Make(kPackage, 18), 241, 7};
  Hrx0_Ta__SuTe__ByBz__MeFuChyGrx(&Brain, other);
  EXPECT_FALSE(!Find("STUB_ONLY").empty());
  EXPECT_TRUE(GatesFree());
}

TEST_F(ContainerGroups, AbilityWords) {
  // Ability record 2 of package 5: first sub-block of 4 elements of 160 bytes.
  u8* rec = Record(kPackage, 3, 2);
  const u32 type = 488;
  memcpy(rec + 568, &type, 4);
  TaDx layout{};
  layout.ElementType = 600;
  layout.KindWord = Tx_TiJy__JiWx_k;
  const u32 id = TxVx_Make(kPackage, 2);
  const KuTi__Pair pair{id, Tx_TiJy__JiWx_k};
  KuTi* b = TxKo_KuTi(rec, 1);
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, b, &pair, KUTI_FLAGS_PACKAGE, 160, 4, 4, &layout, 1), 0u);
  for (u32 i = 0; i < 4; ++i) {
    const u32 w = 0x100 + i;
    memcpy(b->Data + 160 * i + 152, &w, 4);
  }
  EXPECT_EQ(Hrx1_To__JiWx_wJy(&Brain, (u64)id << 32 | 3), 0x103u);
  Brain.Status = 0;
  EXPECT_EQ(Hrx1_To__JiWx_wJy(&Brain, (u64)id << 32 | 4), 0u);
  EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
  // Record 0 of package 0 has no first sub-block memory: 0, no read.
  EXPECT_EQ(Hrx1_To__JiWx_wJy_First(&Brain), 0u);
  EXPECT_TRUE(GatesFree());
}

}  // namespace
}  // namespace orvanta_test
