/*
 * Pins the bit layout of ids and references, then the lookups built on them. The first tests need
 * no store: they split and join ids, measure member paths and expand short reference forms into a
 * caller's buffer. The KindTypes tests fill records, stack slots and lanes of a fixture store,
 * hang them on the shared Brain and SyKi_l, and check which type, record or null a reference
 * resolves to.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "StoreFixture.h"

namespace {

// An id keeps its package in the top 10 bits and its index in the low 22: 0x140001A is 5 << 22
// plus 26. In the kind word 0x1907 the low five bits give kind 7, which splits as 1 * 4 + 3, and
// the path steps start at bit 8, where 0x19 is 25.
TEST(DataModel, IdentifiersAndKindWordsDecode) {
  EXPECT_EQ(TxVx_Package(0x140001A), 5u);
  EXPECT_EQ(TxVx_Index(0x140001A), 26u);
  EXPECT_EQ(TxVx_Package(0xFFFFFFFF), 1023u);
  EXPECT_EQ(TxVx_Index(0xFFFFFFFF), 0x3FFFFFu);
  EXPECT_EQ(TxVx_Make(5, 26), 0x140001Au);
  EXPECT_EQ(TxVx_Make(1, 0x400000 + 3), 0x400003u) << "the index is masked";
  EXPECT_EQ(KiTo_TiJy(0x1907), 7u);
  EXPECT_EQ(KiTo_KyJy(0x1907), 1u);
  EXPECT_EQ(KiTo_VeJy(0x1907), 3u);
  EXPECT_EQ(KiTo_JyNo(0x1907, 0), 25u);
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(KiTo_JyNo(0x1907, i), 0u);
  const ToVy r{0, 0, {0, 0x1907}};
  EXPECT_EQ(ToVy__KiTo__Gz_wu(nullptr, &r), 0u);
}

// Packs four 6-bit steps at bits 8, 14, 20 and 26 above the kind. A step above 63 would spill into
// the next one.
u32 Path(u32 a, u32 b, u32 c, u32 d, u32 kind) { return kind | a << 8 | b << 14 | c << 20 | d << 26; }

// The depth is the position of the last step before the first zero, so 5, 0, 7 gives 0 because the
// 7 is cut off. A zero first step gives 4, and so does kind 3, whose upper bits are a packed
// immediate and not a path.
TEST(DataModel, MemberPathDepth) {
  const struct {
    u32 KindWord, Depth;
  } cases[] = {
      {Path(0, 0, 0, 0, 7), 4},   {Path(0, 9, 9, 9, 7), 4},  {Path(5, 0, 7, 0, 7), 0},
      {Path(5, 6, 0, 0, 7), 1},   {Path(5, 6, 7, 0, 7), 2},  {Path(5, 6, 7, 8, 7), 3},
      {Path(63, 63, 63, 63, 31), 3}, {Path(5, 6, 7, 8, 3), 4},
  };
  for (const auto& c : cases) {
    const ToVy r{1, 2, {3, c.KindWord}};
    EXPECT_EQ(ToVy__KiTo__Gz_wu(nullptr, &r), c.Depth) << std::hex << c.KindWord;
  }
}

// Member 434 keeps its path and only turns kind 0 into 7. Member 677 becomes 678 with step 25 put
// in front: the old first step moves from bit 8 to bit 14, and later steps are dropped, as the
// 0xFFFFFF00 row shows.
TEST(DataModel, ShortFormsExpand) {
  const struct {
    ToVy In;
    bool Expands;
    ToVy Out;
  } cases[] = {
      {{9, 0, {434, 0x0500}}, true, {9, 0x180001A, {434, 0x0507}}},
      {{9, 0, {677, 0x0500}}, true, {9, 0x1800010, {678, Path(25, 5, 0, 0, 7)}}},
      {{9, 77, {677, 0xFFFFFF00}}, true, {9, 0x1800010, {678, 0xFC000 | 0x1907}}},
      {{9, 0, {435, 0x0500}}, false, {}},
      {{9, 0, {434, 0x0504}}, false, {}},
  };
  for (const auto& c : cases) {
    // The filler shows whether the buffer was written: a reference that doesn't expand comes back
    // as the input pointer.
    ToVy out{0xDEAD, 0xDEAD, {0xDEAD, 0xDEAD}};
    const ToVy* r = Hrx2_Tz__Yy__ToVy_v(nullptr, &c.In, &out);
    if (!c.Expands) {
      EXPECT_EQ(r, &c.In);
      EXPECT_EQ(out.Ti, 0xDEADu) << "out untouched";
      continue;
    }
    ASSERT_EQ(r, &out);
    EXPECT_EQ(memcmp(&out, &c.Out, 16), 0) << std::hex << out.TxVx << " " << out.Brz_NoVy.TiNy_wJy << " "
                                           << out.Brz_NoVy.KiTo_q;
  }
  EXPECT_EQ(Path(25, 5, 0, 0, 7), 0x15907u);
}

class KindTypes : public orvanta_test::StoreFixture {};

// The type id of every kind: the fixed table, the reference's own type, the
// packed immediate, the record fields of kinds 7, 9-11 and 27 and the
// working-stack slot of kind 2.
TEST_F(KindTypes, EveryKindGivesItsType) {
  u8* signal = Record(5, 2, 4);
  const u32 signal_types[3] = {1001, 1002, 1003};
  memcpy(signal + 696, signal_types, 12);
  u8* belief = Record(5, 6, 2);
  const u32 belief_type = 1027;
  memcpy(belief + 560, &belief_type, 4);
  // Slot 0 must answer with its own member 555, not with 442, the table's type for its kind 4.
  JzSpy__Ti_t slots[3] = {};
  slots[0].Reference.Brz_NoVy = {555, 4};
  slots[1].Reference.Brz_NoVy.KiTo_q = (5u << 22) | (97u << 5) | 3;
  JzNz__Ti_t frame{};
  frame.NextFree = 2;
  Brain.Slots = slots;
  Brain.TopicFrame = &frame;

  // Zeros stand at the kinds whose type depends on the reference; the switch below replaces each
  // of them.
  const u32 fixed[32] = {0,   438, 0,   0,   442, 440, 441, 0,   452, 0,   0,   0,   488, 486, 483, 167,
                         492, 489, 490, 491, 508, 506, 198, 505, 515, 512, 513, 0,   518, 331, 516, 517};
  for (u32 kind = 0; kind < 32; ++kind) {
    ToVy r{0, TxVx_Make(5, 4), {0x77, kind}};
    u32 want = fixed[kind];
    switch (kind) {
      case 0: want = 0x77; break;
      case 2: r.Ti = 0, want = 555; break;
      // The immediate drops its five kind bits: 0x1400C23 becomes 0x1400061, package 5 and index
      // 97.
      case 3: r.Brz_NoVy.KiTo_q = (5u << 22) | (97u << 5) | 3, want = (5u << 22) | 97; break;
      case 7: r.TxVx = TxVx_Make(5, kGrouped), want = kGroupedItemType; break;
      case 9: case 10: case 11: want = signal_types[kind - 9]; break;
      case 27: r.TxVx = TxVx_Make(5, 2), want = belief_type; break;
    }
    EXPECT_EQ(Hrx2_Tz__ToVy__JyFy_w(&Brain, &r), want) << "kind " << kind;
  }
  const struct {
    u32 Ti, Type;
  } stack[] = {{1, (5u << 22) | 97}, {2, 0}, {0xF000, 0}};
  for (const auto& s : stack) {
    const ToVy r{s.Ti, 2, {0, 2}};
    EXPECT_EQ(Hrx2_Tz__ToVy__JyFy_w(&Brain, &r), s.Type) << s.Ti;
  }
  for (u32 lane = 0; lane < 8; ++lane) EXPECT_EQ(Hrx2_Tz__TxKo_Jy(lane), HRX2_LANE_TYPES[lane]);
  // Both pointers lead to locals of this test and must not outlast it.
  Brain.Slots = nullptr;
  Brain.TopicFrame = nullptr;
}

TEST_F(KindTypes, RecordFieldKindsLoadAnExpiredLane) {
  JxKo__Ti_t* lane = Collection(5, 2);
  u8* signal = Record(5, 2, 4);
  const u32 t = 1234;
  memcpy(signal + 700, &t, 4);
  // The lane's items go away (as after an expiry without a saved copy the
  // fresh chunk holds whatever it held); the access loads memory again.
  KuTi__HrxChx(&Brain, &lane->JxKz_KuTi);
  ASSERT_EQ(lane->JxKz_KuTi.Data, nullptr);
  // Set after the items are gone, so a LastTouch of 90 can only come from the access below.
  SyKi_l.Tick = 90;
  const ToVy r{0, TxVx_Make(5, 4), {0, 10}};
  Hrx2_Tz__ToVy__JyFy_w(&Brain, &r);
  ASSERT_NE(lane->JxKz_KuTi.Data, nullptr);
  EXPECT_EQ(KuTi_Header(&lane->JxKz_KuTi)->LastTouch, 90u) << "resolved with touch";
}

TEST_F(KindTypes, BoundedLookups) {
  EXPECT_NE(Package(0), nullptr);
  EXPECT_NE(Package(5), nullptr);
  EXPECT_EQ(Package(7), nullptr) << "not below the registry's Most";
  EXPECT_EQ(Collection(4, 1), nullptr) << "package 4 is not loaded";
  EXPECT_EQ(Collection(5, kCollections), nullptr);
  EXPECT_NE(Record(5, 3, kLaneRecords - 1), nullptr);
  EXPECT_EQ(Record(5, 3, kLaneRecords), nullptr);
  EXPECT_EQ(Hrx2_Tz__JxKz_p(1, 9, 5), (void*)Hrx2_Tz__TxKu__CheKz_p(5));
  EXPECT_EQ(Hrx2_Tz__TxKu__CheKz_p(6), nullptr);
  EXPECT_EQ((u8*)Collection(5, 3) - (u8*)Collection(5, 0), 3 * 608) << "lanes 608 bytes apart";
  // Lane 1's items and the package's own collection list are one buffer, reached in two ways.
  EXPECT_EQ(Package(5)->Collections.Data, Collection(5, 1)->JxKz_KuTi.Data);
  // Comes last, because without the registry even package 0 can't be found.
  SyKi_l.PackageRegistry = nullptr;
  EXPECT_EQ(Package(0), nullptr);
}

}  // namespace
