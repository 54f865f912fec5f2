/*
 * Runs the flag setters and the stop reset on bodies filled with a known byte pattern, then
 * compares whole objects, so a write outside the expected bits or bytes shows up. The setters
 * share one table of clear and set masks; the reset is checked byte by byte against offsets.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "Hro2_Wy.h"

typedef void (*Setter)(Hro2_Wy__MovingBody*);

static Hro2_Wy__MovingBody Filled(u8 byte, u16 flags) {
  Hro2_Wy__MovingBody b;
  memset(&b, byte, sizeof b);
  b.Flags = flags;
  return b;
}

TEST(MotionFlags, SettersChangeOnlyTheirBitsAndAreIdempotent) {
  struct Case {
    Setter Fn;
    u16 Clear, Set;
  };
  // Bits are cleared before they are set: 0x5A5A with clear 0x0008 and set 0x1004 becomes 0x5A56.
  const Case cases[] = {
      {Hro2_Wy__JoDz__KriCha_WxHri, 0, 0x0001},        {Hro2_Wy__JoDz__KriChi_WxHri, 0, 0x0002},
      {Hro2_Wy__JoDz__KriChy_SpyTru, 0x0008, 0x1004},  {Hro2_Wy__JoDz__KriChy_SpyTry, 0x1004, 0x0008},
      {Hro2_Wy__JoDz__KriChy_GeDryPz, 0, 0x0010},      {Hro2_Wy__JoDz__KriChy_KwyDri, 0, 0x1020},
      {Hro2_Wy__JoDz__KriChy_KwyWx, 0, 0x1040},        {Hro2_Wy__JoDz__KriChy_WaTre, 0, 0x1100},
      {Hro2_Wy__JoDz__KriChy_GwaTre, 0, 0x1200},       {Hro2_Wy__JoDz__KriChy_SaTre, 0, 0x1000},
      {Hro2_Wy__JoDz__KriChy_DroFe, 0, 0x3000},
  };
  for (u16 start : {(u16)0x0000, (u16)0xFFFF, (u16)0x5A5A}) {
    for (const Case& c : cases) {
      Hro2_Wy__MovingBody b = Filled(0xA5, start), before = b;
      c.Fn(&b);
      EXPECT_EQ(b.Flags, (u16)((start & ~c.Clear) | c.Set));
      u16 once = b.Flags;
      c.Fn(&b);
      EXPECT_EQ(b.Flags, once);
      // Putting the old flags back lets memcmp judge everything else.
      b.Flags = before.Flags;
      EXPECT_EQ(memcmp(&b, &before, sizeof b), 0) << "touched bytes beyond the flag word";
    }
  }
}

TEST(MotionFlags, StopResetClearsMotionAndKeepsTheRest) {
  Hro2_Wy__MovingBody b = Filled(0x3C, 0);
  Hro2_Wy__JoDz__KriChy_DroFe(&b);
  EXPECT_EQ(b.Flags, 0x3000);
  Hro2_Wy__MovingBody before = b;
  Hro2_Wy__JoDz__KriChy_KwySpo(&b);
  EXPECT_EQ(b.Flags, 0x2000);
  const u8* p = (const u8*)&b;
  const u8* q = (const u8*)&before;
  // Bytes 192 and 193 are the flag word, checked above; 232 to 243 lie between the two cleared
  // ranges and must survive.
  for (size_t i = 0; i < sizeof b; ++i) {
    bool cleared = (i >= 196 && i < 232) || i >= 244;
    if (i == 192 || i == 193) continue;
    EXPECT_EQ(p[i], cleared ? 0 : q[i]) << "byte " << i;
  }
  b.Flags = 0xFFFF;
  Hro2_Wy__JoDz__KriChy_KwySpo(&b);
  EXPECT_EQ(b.Flags, 0xFFFF & ~0x1060);
}
