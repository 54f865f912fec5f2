// Stepping a member path back, and the super-group change through operations.
#include <cstring>

#include "ResolveStore.h"

using namespace store_test;

namespace {

class PathStep : public Store {};

TEST_F(PathStep, StepsTheDeepestIndexBack) {
  struct Case {
    u32 path[4];
    u32 level;
    u32 after[4];
  };
  const Case cases[] = {
      {{5, 0, 7, 0}, 0, {4, 0, 0, 0}},  // the path ends at the first zero; what follows is cleared
      {{5, 3, 0, 0}, 1, {5, 2, 0, 0}},
      {{5, 3, 9, 1}, 3, {5, 3, 9, 0}},
      {{1, 0, 0, 0}, 0, {0, 0, 0, 0}},
      {{0, 4, 4, 4}, 4, {0, 4, 4, 4}},  // no path: only bits 8-13 are cleared
  };
  for (const Case& c : cases) {
    ToVy r{1, 2, {3, 7 | 0xE0}};
    for (u32 i = 0; i < 4; ++i) r.Brz_NoVy.KiTo_q |= c.path[i] << (8 + 6 * i);
    Fatals().clear();
    u32 flag = 0;
    EXPECT_EQ(Hrx2_Tz__ToVy__JyNoChyFi__Gz_wu(Ctx, &r, &flag), c.level);
    EXPECT_EQ(flag, 1u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(KiTo_JyNo(r.Brz_NoVy.KiTo_q, i), c.after[i]) << i;
    EXPECT_EQ(r.Brz_NoVy.KiTo_q & 0xFF, 7u | 0xE0);
    ASSERT_EQ(Fatals().size(), 1u);
    EXPECT_EQ(Fatals()[0].Code, 79u);
    EXPECT_NE(Fatals()[0].Text.find("- Va: Hrx2_Tz__ToVy__JyNoChyFi__Gz_wu\n- ToKz: Hrx1_To__ToVy__Kro\n- Gwx: 729"),
              std::string::npos);
  }
}

// The super-group operation as a test double: the first call (on the block
// reference) leaves a result pair; later calls (on the pair) turn the slot
// the pair names into an element reference of another type.
int gCalls;
u64 SuperGroupOperation(HriKx_v* ctx) {
  ++gCalls;
  JzSpy__Ti_t* current = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  if (current->TypeRecord && current->TypeRecord->JyNy_wJy == 167) {
    Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, JXWY_RESULT_PAIR_TYPE, nullptr);
    return 0;
  }
  u16 slot;
  memcpy(&slot, current->Data, 2);
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, slot);
  s->Reference.Ti = 99;
  s->Reference.Brz_NoVy.TiNy_wJy = 1;
  return 0;
}
u64 NoPair(HriKx_v*) {
  ++gCalls;
  return 0;
}

TEST_F(PathStep, SuperGroupChange) {
  JiWx__Handler old = Hrx5_Ji__VerbTable__Set(JXWY_CHANGE_ROW, JXWY_CHANGE_COLUMN, NoPair);
  gCalls = 0;
  EXPECT_EQ(Jx_JxWyTi__ChyKwe(Ctx, kItemsCollection, 5, 1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(Ctx->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(gCalls, 1);

  // Above slot 255 the pair must hold the whole slot index.
  Hrx5_Ji__VerbTable__Set(JXWY_CHANGE_ROW, JXWY_CHANGE_COLUMN, SuperGroupOperation);
  Brain->Frame().NextFree = 300;
  gCalls = 0;
  EXPECT_EQ(Jx_JxWyTi__ChyKwe(Ctx, kItemsCollection, 5, 1, 1), 99u);
  EXPECT_EQ(gCalls, 3);
  JzSpy__Ti_t* pair = Hri1_Sz__JzSpy_p(Ctx, 301);
  u16 named;
  u32 stored;
  memcpy(&named, pair->Data, 2);
  memcpy(&stored, (u8*)pair->Data + 36, 4);
  EXPECT_EQ(named, 302u);
  EXPECT_EQ(stored, 5u);

  // Mode 0 with the value not below the index: one run on the pair only.
  Brain->Frame().NextFree = 10;
  gCalls = 0;
  EXPECT_EQ(Jx_JxWyTi__ChyKwe(Ctx, kItemsCollection, 7, 1, 0), 99u);
  EXPECT_EQ(gCalls, 2);
  gCalls = 0;
  Jx_JxWyTi__ChyKwe(Ctx, kItemsCollection, 0, 1, 0);
  EXPECT_EQ(gCalls, 3);
  Hrx5_Ji__VerbTable__Set(JXWY_CHANGE_ROW, JXWY_CHANGE_COLUMN, old);
}

}  // namespace
