// The class of an element status code and the backward link scan.
#include <gtest/gtest.h>

#include "Hre5_Kwy.h"

namespace {

TEST(StatusClass, EveryRangeEdge) {
  // Both edges of each run are listed, so 10 and 15 give 2 while 9 and 16 fall outside it. Code 0
  // shares class 1 with 9, apart from the run 1 to 8.
  const struct {
    u32 Code, Class;
  } kCases[] = {{0, 1},  {1, 0},  {8, 0},  {9, 1},  {10, 2}, {15, 2}, {16, 3}, {19, 3},         {20, 4},
                {21, 5}, {24, 5}, {25, 6}, {27, 6}, {28, 7}, {29, 7}, {255, 7}, {0xFFFFFFFF, 7}};
  for (const auto& c : kCases) EXPECT_EQ(Hre5_Kwy__Yz__Do_q(c.Code), c.Class) << c.Code;
}

TEST(LinkScan, LastEntryThatIsSet) {
  // All ones marks an unset entry and is also the result when the range holds no link.
  const u32 kNone = 0xFFFFFFFF;
  const u32 a[] = {5, kNone, kNone};
  EXPECT_EQ(Hre5_Kwy__Mo__MoTiCha__Se_wTi(a, a + 3), 5u);
  const u32 b[] = {kNone, kNone, kNone};
  EXPECT_EQ(Hre5_Kwy__Mo__MoTiCha__Se_wTi(b, b + 3), kNone);
  const u32 c[] = {1, 7, kNone, 0};
  EXPECT_EQ(Hre5_Kwy__Mo__MoTiCha__Se_wTi(c, c + 4), 0u) << "0 is a link";
  EXPECT_EQ(Hre5_Kwy__Mo__MoTiCha__Se_wTi(c, c + 3), 7u) << "the end is not read";
  EXPECT_EQ(Hre5_Kwy__Mo__MoTiCha__Se_wTi(c, c), kNone) << "empty range";
}

}  // namespace
