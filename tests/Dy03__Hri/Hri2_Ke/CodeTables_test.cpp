// The parser's code tables print codes as stored: odd spellings, a leading
// and a trailing blank included.
#include <gtest/gtest.h>

#include <string>

#include "Hri2_Ke.h"

namespace {

struct TableCase {
  const char* Name;
  const char* const* Table;
  u32 Count;
  u32 Index;
  const char* Text;
};

const TableCase kCases[] = {
    {"idea", KAL__IDEA_TYPE_vvutf8, 24, 0, "_???_"},
    {"idea", KAL__IDEA_TYPE_vvutf8, 24, 12, "Time_Clock"},
    {"idea", KAL__IDEA_TYPE_vvutf8, 24, 22, "Sum"},
    {"idea", KAL__IDEA_TYPE_vvutf8, 24, 23, "RESERVED"},
    {"model", KAL__MODEL_TYPE_vvutf8, 13, 9, "Lines"},
    {"model", KAL__MODEL_TYPE_vvutf8, 13, 12, "RESERVED"},
    {"layout", KAL__LAYOUT_TYPE_vvutf8, 33, 5, "Menu Bar"},
    {"layout", KAL__LAYOUT_TYPE_vvutf8, 33, 13, "Connector"},
    {"layout", KAL__LAYOUT_TYPE_vvutf8, 33, 30, "Grid 5x5"},
    {"layout", KAL__LAYOUT_TYPE_vvutf8, 33, 31, "Grid 6x6"},
    {"layout", KAL__LAYOUT_TYPE_vvutf8, 33, 32, "RESERVED"},
    {"size name", KAL__GyDe_vvutf8, 6, 4, "XtraLg"},
    {"size code", KAL__GyHu_vvutf8, 6, 5, "XXL"},
    {"word kind", KAL__PyTra_vvutf8, 14, 0, " "},
    {"word kind", KAL__PyTra_vvutf8, 14, 1, "Name;"},
    {"word kind", KAL__PyTra_vvutf8, 14, 12, "Indirect Obj"},
    {"word kind", KAL__PyTra_vvutf8, 14, 13, "Run Line"},
    {"comparison", KAL__CMP_JyHi_vvutf8, 7, 4, "Greater or Equal than"},
    {"comparison", KAL__CMP_JyHi_vvutf8, 7, 5, "Lesser or Equal than "},
    {"symbol", KAL__CMP_JyHu_vvutf8, 7, 1, "!Not"},
    {"verb", KAL__VERB_vvutf8, 53, 9, " Subtract One"},
    {"verb", KAL__VERB_vvutf8, 53, 12, "Mulitplied"},
    {"verb", KAL__VERB_vvutf8, 53, 22, "Clear Sums"},
    {"verb", KAL__VERB_vvutf8, 53, 33, "Op_YY"},
    {"verb", KAL__VERB_vvutf8, 53, 39, "Toggle_Play_or_Pause"},
    {"verb", KAL__VERB_vvutf8, 53, 48, "OP_DD"},
    {"verb", KAL__VERB_vvutf8, 53, 52, "Report_Error"},
};

TEST(CodeTables, EntriesAsStored) {
  for (const TableCase& c : kCases) EXPECT_STREQ(c.Table[c.Index], c.Text) << c.Name << " " << c.Index;
}

TEST(CodeTables, EveryEntryIsSet) {
  for (const TableCase& c : kCases)
    for (u32 i = 0; i < c.Count; ++i) EXPECT_NE(c.Table[i], nullptr) << c.Name << " " << i;
}

// A grid of a by b sits at 14 + 4(a - 1) + (b - 1).
TEST(CodeTables, GridOfAByB) {
  for (u32 a = 1; a <= 4; ++a)
    for (u32 b = 1; b <= 4; ++b)
      EXPECT_EQ(std::string(KAL__LAYOUT_TYPE_vvutf8[14 + 4 * (a - 1) + (b - 1)]),
                "Grid " + std::to_string(a) + "x" + std::to_string(b));
}

TEST(CodeTables, IdeaNamesPastTheLastKind) {
  EXPECT_STREQ(KAL__IdeaName(22), "Sum");
  EXPECT_STREQ(KAL__IdeaName(23), "_???_");
  EXPECT_STREQ(KAL__IdeaName(255), "_???_");
}

TEST(CodeTables, TheParsersTextView) {
  EXPECT_EQ(KAL__TextView.Words[0], 0x1C01u);
  EXPECT_EQ(KAL__TextView.Words[1], 0xC01u);
  EXPECT_EQ(KAL__TextView.Reserved[1], 0x2000000000ull);
  EXPECT_EQ(KAL__TextView.Reserved[2], 13u);
}

}  // namespace
