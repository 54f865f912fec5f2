// The box event through the real collection operations: the box's content
// group takes one bank item per line, and the number of lines follows the
// line limit, the room and the art bank's bound.
#include <math.h>
#include <string.h>

#include <iterator>

#include "BoxStore.h"

namespace orvanta_test {
namespace {

using BoxEvent = BoxStore;

// Mode 0 adds its subject again every round until the limit or the room
// ends it; the first line comes before the room is tested.
TEST_F(BoxEvent, LinesFollowTheLimitTheRoomAndTheBound) {
  const struct {
    u32 Limit, Height;
    f32 H;
    u32 Want;
    const char* What;
  } kCases[] = {
      {3, 100, 1.0f, 3, "a limit of 3"},
      {0, 12, 1.0f, 5, "no limit: room 12 - 4 ends after 5 lines"},
      {0, 100, 0.0f, 1, "line height 0: room 0, one line"},
      {0, 100, NAN, 1, "a room that is not a number counts as 0"},
      {0, 100, -1.0f, 1, "a negative room counts as 0"},
      {0, 100, 1e-30f, HRI3_BOX_LINES_MOST, "a tiny line height stops at the bank's bound"},
  };
  for (const auto& c : kCases) {
    if (&c != kCases) {
      TearDown();
      SetUp();
    }
    Box().FillWord = c.Limit << 14;
    Art().Size[1] = c.Height;
    Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), c.H);
    EXPECT_EQ(Brain.Status, 0) << c.What << All();
    EXPECT_EQ(Lines(), c.Want) << c.What;
    EXPECT_EQ(Art().State & (1u << 19), 0u) << c.What;
    EXPECT_TRUE(GatesEmpty()) << c.What;
  }
}

// A stepping-mode line of a class-0 subject and the bank item that shows it.
TEST_F(BoxEvent, LineAndBankItemWords) {
  Box().FillWord = 1u << 14;
  Art().Size[1] = 100;
  Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), 1.0f);
  ASSERT_EQ(Lines(), 1u) << All();
  const JxRe__Ti_t& g = ((JxRe__Ti_t*)Collection(5, kContent)->JxRe_KuTi.Data)[1];
  const u8* item = Record(5, kContent, g.FirstItem);
  u64 shown, kind;
  u32 state;
  memcpy(&shown, item, 8);
  memcpy(&kind, item + 8, 8);
  memcpy(&state, item + 56, 4);
  EXPECT_EQ(shown >> 32, TxVx_Make(5, kTextRows));
  EXPECT_EQ(kind, Hrx0_Ta__ElementRefMake(HRI3_KIND_ELEMENTS, 615));
  EXPECT_EQ(state & 0x1C000u, 0x8000u);
  const u8* line = Record(5, kTextRows, (u32)shown);
  u32 w[2], colour;
  u64 style;
  memcpy(w, line + 80, 8);
  memcpy(&colour, line + 252, 4);
  memcpy(&style, line + 240, 8);
  EXPECT_EQ(memcmp(line + 16, &Box().Subject, 16), 0);
  EXPECT_EQ(memcmp(line + 32, Box().BoxParams, 32), 0);
  EXPECT_EQ(w[0], 45u);
  EXPECT_EQ(w[1], 37u);
  EXPECT_EQ(colour, 0x7FFFFFFFu);
  EXPECT_EQ(style, Hrx0_Ta__ElementRefMake(HRI3_TEXT_STYLES, 17));
}

TEST_F(BoxEvent, NoInstanceOrNoContentGroupAddsNothing) {
  EXPECT_EQ(Hri3_Ne__ByBz__KwzChyBra(&Brain, 0, 1.0f), 0u);
  Box().ContentGroup = R(kContent, 7);  // past the groups
  Art().Size[1] = 100;
  EXPECT_EQ(Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), 1.0f), 0u);
  EXPECT_EQ(Items(kContent)->Fo, 1u);
  EXPECT_EQ(Art().State & (1u << 19), 0u);
  EXPECT_TRUE(GatesEmpty());
}

// Fill mode 4 walks the members of the box's subject through the store's own
// member step: a subject type whose field group names five members, each of
// a type whose record gives its class (+16) and flag byte (+73).
class BoxMembers : public BoxStore {
 protected:
  static constexpr u32 kDescriptors = 31, kSubjects = 32;
  static constexpr u32 kSubjectType = (5u << 22) | 100, kTypeLane = 110;
  static constexpr u32 kPlainType = 460;  // class 1 without group lines
  struct Member {
    u32 Type, Word16;
    u8 Flag73;
  };
  static constexpr Member kMembers[] = {
      {(5u << 22) | 101, 0, 0},         // class 0
      {(5u << 22) | 102, 2, 0},         // class 2
      {(5u << 22) | 103, 3, 1},         // class 3, flagged
      {(5u << 22) | 104, 1 | 1u << 7, 0},  // class 1: a text line and two group lines
      {kPlainType, 1 | 2u << 7, 0},     // class 1 of type 460: four text lines
  };
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = BoxStore::TypeSizes();
    sizes.push_back({kPlainType, 8});
    return sizes;
  }
  void SetUp() override {
    BoxStore::SetUp();
    if (HasFatalFailure()) return;
    GrowCollections(5, 40);
    JxKo__Ti_t* types = Collection(5, 7);
    const KuTi__Pair lane{TxVx_Make(5, 0), 28};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, kTypeLane, &lane), 0u);
    types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = kTypeLane;
    const u32 count = 1 + (u32)std::size(kMembers);
    JxKo__Ti_t* d = MakeCollection(5, kDescriptors, 331, sizeof(JyNo__Ti_t), count, 1, 0x20);
    ASSERT_TRUE(d);
    ((JxRe__Ti_t*)d->JxRe_KuTi.Data)[0] = {0, count, count, 0};
    memset(d->JxKz_KuTi.Data, 0, sizeof(JyNo__Ti_t) * count);
    JyKo__Ti_t* t = Type(kSubjectType);
    t->Groups[0] = Hrx0_Ta__ElementRefMake(TxVx_Make(5, kDescriptors), 0);
    t->Size = 64;
    for (u32 m = 0; m < std::size(kMembers); ++m) {
      JyNo__Ti_t* e = (JyNo__Ti_t*)Record(5, kDescriptors, 1 + m);
      e->JyNy_wJy = kMembers[m].Type;
      e->Offset = 4 * m;
      e->Bits = JYNO_NUMERIC | 5 << 3;
      u8* y = (u8*)Type(kMembers[m].Type);
      memcpy(y + 16, &kMembers[m].Word16, 4);
      y[73] = kMembers[m].Flag73;
    }
    ASSERT_TRUE(MakeCollection(5, kSubjects, kSubjectType, 64, 1, 0));
    const ToVy subject{0, TxVx_Make(5, kSubjects), {kSubjectType, Tx_TiJy__JxKz_k}};
    memcpy(&Box().Subject, &subject, 16);
    Art().Size[1] = 100;
    ClearLog();
  }
  // A type record of package 0 or 5, named so that the store counts it.
  JyKo__Ti_t* Type(u32 type) {
    JyKo__Ti_t* t = (JyKo__Ti_t*)Record(TxVx_Package(type), 7, TxVx_Index(type));
    if (TxVx_Package(type) == 5 && !TxKo_Named(t)) {
      memset(t, 0, sizeof *t);
      const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 1), 7);
      memcpy((u8*)t + 8, &name, 8);
    }
    return t;
  }
};

// One line per member of classes 0, 2 and 3, a text line and lines - 1 group
// lines for class 1, text lines only for type 460; each line's words by its
// class, each bank item's kind by the member's index.
TEST_F(BoxMembers, LinesByMemberClass) {
  Box().FillWord = 4;
  Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), 1.0f);
  ASSERT_EQ(Brain.Status, 0) << All();
  EXPECT_TRUE(GatesEmpty());
  struct Line {
    u32 Member;
    bool Group;
    u32 At80[2];
    u32 Word;    // +96 of a text line, +88 of a group line
    u32 Colour;  // text lines
    u32 Style;   // text lines: element of the text styles
    u32 Kind;    // the bank item's kind element
  };
  const Line kLines[] = {
      {0, false, {8, 20}, 0x4000, 0x8040403F, 29, 612},
      {1, false, {10, 20}, 0x104000, 0x7FFFFFFF, 29, 615 + 16},
      {2, false, {15, 37}, 0x184000, 0x7FFFFFFF, 29, 615 + 32},
      {3, false, {9, 20}, 0x304000, 0x7FFFFFFF, 29, 615 + 48},
      {3, true, {26, 37}, 0xDB200000, 0, 0, 615 + 48},
      {3, true, {27, 37}, 0xDB400000, 0, 0, 615 + 48},
      {4, false, {9, 20}, 0x304000, 0x7FFFFFFF, 29, 615},
      {4, false, {9, 20}, 0x304000, 0x7FFFFFFF, 29, 615},
      {4, false, {9, 20}, 0x304000, 0x7FFFFFFF, 29, 615},
      {4, false, {9, 20}, 0x304000, 0x7FFFFFFF, 29, 615},
  };
  ASSERT_EQ(Lines(), std::size(kLines));
  const JxRe__Ti_t& g = Group(kContent, 1);
  for (u32 i = 0; i < std::size(kLines); ++i) {
    const Line& want = kLines[i];
    const u8* item = Record(5, kContent, g.FirstItem + i);
    const u64 shown = Word<u64>(item, 0);
    EXPECT_EQ(Word<u64>(item, 8), Hrx0_Ta__ElementRefMake(HRI3_KIND_ELEMENTS, want.Kind)) << "line " << i;
    ASSERT_EQ(shown >> 32, TxVx_Make(5, want.Group ? kGroupRows : kTextRows)) << "line " << i;
    const u8* e = Record(5, want.Group ? kGroupRows : kTextRows, (u32)shown);
    ToVy m;
    memcpy(&m, e + 16, 16);
    EXPECT_EQ(m.Brz_NoVy.KiTo_q >> 8 & 63, want.Member + 1) << "line " << i;
    EXPECT_EQ(m.TxVx, TxVx_Make(5, kSubjects)) << "line " << i;
    EXPECT_EQ(Word<u32>(e, 80), want.At80[0]) << "line " << i;
    EXPECT_EQ(Word<u32>(e, 84), want.At80[1]) << "line " << i;
    if (want.Group) {
      EXPECT_EQ(Word<u32>(e, 88), want.Word) << "line " << i;
      EXPECT_EQ(Word<u32>(e, 96) & 2, 2u) << "line " << i;
      EXPECT_EQ(Word<u64>(e, 112), Hrx0_Ta__ElementRefMake(HRI3_LINE_GROUPS, 0)) << "line " << i;
      EXPECT_EQ(Word<u16>(e, 180), 0xFFFF) << "line " << i;
    } else {
      EXPECT_EQ(Word<u32>(e, 96), want.Word) << "line " << i;
      EXPECT_EQ(Word<u32>(e, 252), want.Colour) << "line " << i;
      EXPECT_EQ(Word<u64>(e, 240), Hrx0_Ta__ElementRefMake(HRI3_TEXT_STYLES, want.Style)) << "line " << i;
    }
  }
}

// A line limit ends the walk inside a member's lines; the room is taken
// 1.5 per class-0 line and 1 per other line.
TEST_F(BoxMembers, LimitAndRoomEndTheWalk) {
  const struct {
    u32 Limit, Height;
    f32 H;
    u32 Want;
    const char* What;
  } kCases[] = {
      {3, 100, 1.0f, 3, "a limit of 3"},
      {5, 100, 1.0f, 5, "a limit of 5 stops after the first group line"},
      {0, 12, 1.0f, 4, "room 12 - 4: 1.5 + 1 + 1 + 1 takes it below 4 at the fourth line"},
      {0, 100, 0.0f, 1, "line height 0: room 0, one line"},
      {0, 100, 1.0f, 10, "every member's lines"},
  };
  for (const auto& c : kCases) {
    if (&c != kCases) {
      TearDown();
      SetUp();
    }
    Box().FillWord = 4 | c.Limit << 14;
    Art().Size[1] = c.Height;
    Hri3_Ne__ByBz__KwzChyBra(&Brain, R(kBank, 0), c.H);
    EXPECT_EQ(Brain.Status, 0) << c.What << All();
    EXPECT_EQ(Lines(), c.Want) << c.What;
  }
}

}  // namespace
}  // namespace orvanta_test
