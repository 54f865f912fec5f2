/*
 * Runs five placeholders in child processes that must exit with a fatal report, and checks
 * in-process that the slot clear resets one field and leaves its neighbours alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "Hri1_Sz.h"
#include "Hro2_Wy.h"
#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"

// Each placeholder ends the process with the report naming its own file and
// line.
TEST(PlaceholderDeathTest, FatalReportsNameFileAndLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    void (*Fn)(HriKx_v*);
    const char* Pattern;
  };
  const Case cases[] = {
      {JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Mz, "JoDi__Mz.*Hro2_Wy__Jo1__Mz.*Gwx: 19"},
      {JiWx__SyTz5__Hro__Hro2_Wy__JoDi__Dri, "JoDi__Dri.*Hro2_Wy__Jo3__Dri.*Gwx: 19"},
      {JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Chy, "JaKu__Chy.*Hro7_Ja__Tx00__JaKo.*Gwx: 19"},
      {JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Mix, "JaKu__Mix.*Hro7_Ja__Tx00__JaKo.*Gwx: 37"},
      {JiWx__SyTz5__Hro__Hro7_Ja__Noise__Fractal, "Noise__Fractal.*Hro7_Ja__Tx00__JaKo.*Gwx: 55"},
  };
  // Death tests match stderr alone, so the child redirects stdout there before the report is
  // printed. The module table is also set inside the child, which leaves the parent's SyKi_l as it
  // was.
  for (const Case& c : cases)
    EXPECT_EXIT(
        {
          dup2(2, 1);
          SyKi_l.MoDz = &MoDz__Table;
          c.Fn(nullptr);
        },
        ::testing::ExitedWithCode(255), c.Pattern);
}

TEST(Placeholders, SlotClearTouchesOnlyTheCurrentSlot) {
  JzNz__Ti_t frame{};
  frame.CurrentSlot = 9;
  frame.NextFree = 12;
  frame.DataUsed = 40;
  HriKx_v ctx{};
  ctx.TopicFrame = &frame;
  ctx.Status = 3;
  JiWx__SyTz5__Hro__Hro2_Wy__JoDi__VzTi_Ye(&ctx);
  EXPECT_EQ(frame.CurrentSlot, 0);
  EXPECT_EQ(frame.NextFree, 12);
  EXPECT_EQ(frame.DataUsed, 40u);
  EXPECT_EQ(ctx.Status, 3);
}
