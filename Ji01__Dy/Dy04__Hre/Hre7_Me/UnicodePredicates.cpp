#include "Hre7_Me.h"

#include <wctype.h>

u32 Ucd_Spc__Blank_yes(u32 c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0D: case 0x19: case 0x20: case 0x85: case 0xA0:
    case 0xA7: case 0xB6: case 0x200B: case 0x2028: case 0x2029:
      return 1;
    default:
      return 0;
  }
}

u32 Ucd_VaKz__Dre_yes(u32 c) { return c == 0x20 || c == 0x200B; }
u32 Ucd_VaKz__GeMu_yes(u32 c) { return c == 0x09 || c == 0x19; }
u32 Ucd_VaKz__NOBRK_yes(u32 c) { return c == 0xA0 || c == 0x180E || c == 0x200C || c == 0x200D || c == 0x2060; }
u32 Ucd_Gwx__Dre_yes(u32 c) { return c == 0x0A || c == 0x0D || c == 0x85 || c == 0x2028; }
u32 Ucd_Gwx__GeMu_yes(u32 c) { return c == 0x0B; }
u32 Ucd_Gwa__Dre_yes(u32 c) { return c == 0xA7; }
u32 Ucd_Gwa__GeMu_yes(u32 c) { return c == 0xB6 || c == 0x2029; }

// Code points up to 255 are classed by the platform's wide character classes
// (Latin-1 values are their own code points, so a letter such as U+00E9 stays
// inside its word). Above 255 only the blanks end a word: letters of other
// scripts and ill-formed input (U+FFFD) stay inside it.
u32 Ucd_VaKz__Yi_yes(u32 c) {
  if (Ucd_Spc__Blank_yes(c)) return 1;
  if (c > 0xFF) return 0;
  if (c == '-' || c == '_') return 0;
  wint_t w = (wint_t)c;
  if (iswcntrl(w) || iswpunct(w)) return 1;
  return iswgraph(w) ? 0 : 1;
}

u32 UCD__DIGIT1_wu(u32 c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

u32 UCD__HEX1_yes(u32 c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

u32 UCD__HEX1_wu(u32 c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

u32 UCD__HEX2_wu(u32 c1, u32 c0) { return UCD__HEX1_wu(c1) << 4 | UCD__HEX1_wu(c0); }
u32 UCD__HEX3_wu(u32 c2, u32 c1, u32 c0) { return UCD__HEX1_wu(c2) << 8 | UCD__HEX2_wu(c1, c0); }
u32 UCD__HEX4_wu(u32 c3, u32 c2, u32 c1, u32 c0) { return UCD__HEX2_wu(c3, c2) << 8 | UCD__HEX2_wu(c1, c0); }
