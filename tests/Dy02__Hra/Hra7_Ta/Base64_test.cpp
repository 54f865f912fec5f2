/*
 * Checks the Base64 encoder's text against known pairs, and that the size function foretells the
 * encoder's count.
 */
#include <gtest/gtest.h>

#include "Hra7_Ta.h"

TEST(Base64, EncodesWithPaddingAndChecksRoom) {
  struct {
    const char* in;
    const char* out;
  } const cases[] = {{"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"abcd", "YWJjZA=="},
                     {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) {
    char out[32];
    u32 n = (u32)strlen(c.in);
    EXPECT_EQ(Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi(out, sizeof out, c.in, n), strlen(c.out) + 1);
    EXPECT_STREQ(out, c.out);
    EXPECT_EQ(Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi(n), strlen(c.out) + 1);
  }
  // "abc" needs 5 bytes, four characters and the closing zero, so room for 4 must give 0 with the
  // first byte unchanged.
  char small[4] = {'z', 'z', 'z', 'z'};
  EXPECT_EQ(Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi(small, 4, "abc", 3), 0u);
  EXPECT_EQ(small[0], 'z');
}
