/*
 * Pins down which locale names ask for UTF-8: the codeset after the first dot must be exactly
 * UTF-8 or utf8, case included, and may be followed only by the end, @, + or a comma.
 */
#include <gtest/gtest.h>

#include "Hre1_Dru.h"

namespace {

TEST(LocaleName, AsksForUtf8) {
  struct Case {
    const char* Name;
    i32 Utf8;
  } cases[] = {
      {"en_US.UTF-8", 1}, {"C.UTF-8", 1},     {"de_DE.utf8@euro", 1}, {"ja_JP.utf8+x", 1}, {"ja_JP.UTF-8,y", 1},
      {"en_US.UTF8", 0},  {"en_US", 0},       {"C", 0},               {"", 0},             {"en_US.utf-8", 0},
      {"en_US.UTF-80", 0}, {"en_US.UTF-", 0}, {"en_US.", 0},          {"en_US@euro.UTF-8", 0},
      {"@x.UTF-8", 0},    {"+x.utf8", 0},     {",x.utf8", 0},         {".utf8", 1},        {"a.b.utf8", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8_Locale__yes(c.Name), c.Utf8) << "'" << c.Name << "'";
  EXPECT_EQ(Utf8_Locale__yes(nullptr), 0);
}

}  // namespace
