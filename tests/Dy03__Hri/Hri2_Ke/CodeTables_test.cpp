// The parser's code tables print codes as stored: odd spellings, a leading
// and a trailing blank included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hri2_Ke.h"

namespace {

// Pins the parser's code tables to literal copies, so that an edit to a stored string, an index or
// a table's length shows up as a failed check. kTables pairs each array with its element count and
// the codes expected at given indexes; one test compares the texts, the next checks the lengths
// and that the list leaves no entry out except the grids, whose names are built by rule in a test
// of their own. The last two tests check KAL__IdeaName beyond its last kind and the constants in
// KAL__TextView. The tests only read, so their order does not matter.
struct Table {
  const char *Name;
  // Points at the parser's own array, not a copy; the coverage check recognises the layout table
  // by comparing this pointer.
  const char *const *Actual;
  u32 Count;
  // Each text carries its index, so a table may leave a gap: the layout list jumps from 13 to 30.
  std::vector<std::pair<u32, const char *>> Expected;
};

// Expands to the first three members of a Table. The sizeof division gives the element count only
// while t is an array whose bound is visible here; for a pointer it would give a wrong number.
#define TABLE(t) #t, t, sizeof t / sizeof t[0]
// The order matters: Sizes walks this list and its own by the same position, so a new table needs
// a row at the same place in both.
const Table kTables[] = {
    {TABLE(KAL__IDEA_TYPE_vvutf8),
     {{0, "_???_"},       {1, "Text"},           {2, "Number"},
      {3, "Decoration"},  {4, "Condition"},      {5, "Result"},
      {6, "Equation"},    {7, "Container"},      {8, "Panel"},
      {9, "Padding"},     {10, "Divider"},       {11, "Connector"},
      {12, "Time_Clock"}, {13, "Time_Duration"}, {14, "Time_Left"},
      {15, "Button"},     {16, "Switch"},        {17, "Slider"},
      {18, "Dial"},       {19, "Sensor"},        {20, "Browser"},
      {21, "Import"},     {22, "Sum"},           {23, "RESERVED"}}},
    {TABLE(KAL__MODEL_TYPE_vvutf8),
     {{0, "Frame"},
      {1, "Print"},
      {2, "Picture"},
      {3, "Adaptor"},
      {4, "Graphic"},
      {5, "Background"},
      {6, "Energy"},
      {7, "Camera"},
      {8, "Stamps"},
      {9, "Lines"},
      {10, "Brush"},
      {11, "Hologram"},
      {12, "RESERVED"}}},
    {TABLE(KAL__LAYOUT_TYPE_vvutf8),
     {{0, "HIDDEN"},
      {1, "Fill-All"},
      {2, "Overlay"},
      {3, "Header"},
      {4, "Body"},
      {5, "Menu Bar"},
      {6, "Menu Item"},
      {7, "Title"},
      {8, "TextLine"},
      {9, "SquareBox"},
      {10, "WideBox"},
      {11, "XtraWideBox"},
      {12, "Divider"},
      {13, "Connector"},
      {30, "Grid 5x5"},
      {31, "Grid 6x6"},
      {32, "RESERVED"}}},
    {TABLE(KAL__GyDe_vvutf8),
     {{0, "Tiny"},
      {1, "Small"},
      {2, "Med"},
      {3, "Large"},
      {4, "XtraLg"},
      {5, "Huge"}}},
    {TABLE(KAL__GyHu_vvutf8),
     {{0, "XS"}, {1, "SM"}, {2, "MD"}, {3, "LG"}, {4, "XL"}, {5, "XXL"}}},
    {TABLE(KAL__PyTra_vvutf8),
     {{0, " "},
      {1, "Name;"},
      {2, "Number;"},
      {3, "Custom_Type"},
      {4, "Size"},
      {5, "Layout"},
      {6, "Copy"},
      {7, "Model"},
      {8, "Verb"},
      {9, "Subject"},
      {10, "Object"},
      {11, "Value"},
      {12, "Indirect Obj"},
      {13, "Run Line"}}},
    {TABLE(KAL__CMP_JyHi_vvutf8),
     {{0, "Equal to"},
      {1, "Not Equal to"},
      {2, "Greater than"},
      {3, "Lesser than"},
      {4, "Greater or Equal than"},
      {5, "Lesser or Equal than "},
      {6, "RESERVED"}}},
    {TABLE(KAL__CMP_JyHu_vvutf8),
     {{0, "Eq"},
      {1, "!Not"},
      {2, ">"},
      {3, "<"},
      {4, ">="},
      {5, "<="},
      {6, "RESERVED"}}},
    {TABLE(KAL__VERB_vvutf8),
     {{0, "(info)"},
      {1, "UNEXPECTED"},
      {2, "UNEXPECTED"},
      {3, "Consider"},
      {4, "Copy"},
      {5, "Swap"},
      {6, "Negate"},
      {7, "Cleared"},
      {8, "Add One"},
      {9, " Subtract One"},
      {10, "Added"},
      {11, "Subtracted"},
      {12, "Mulitplied"},
      {13, "Divided"},
      {14, "Powered"},
      {15, "Log"},
      {16, "Sqrt"},
      {17, "1/x"},
      {18, "Sin"},
      {19, "Cos"},
      {20, "Tan"},
      {21, "Digiting"},
      {22, "Clear Sums"},
      {23, "Find Max"},
      {24, "Find Sum"},
      {25, "If Greater"},
      {26, "If Same"},
      {27, "If Less"},
      {28, "Do At Time"},
      {29, "Do If Rules"},
      {30, "Speak"},
      {31, "Play Sound"},
      {32, "OP_XX"},
      {33, "Op_YY"},
      {34, "Style Greenscreen"},
      {35, "Style Sketchify"},
      {36, "Themify"},
      {37, "Cycle"},
      {38, "Restart_Clock"},
      {39, "Toggle_Play_or_Pause"},
      {40, "Change"},
      {41, "Add"},
      {42, "Drag"},
      {43, "Reveal"},
      {44, "Conceal"},
      {45, "OP_AA"},
      {46, "Sum"},
      {47, "Compound"},
      {48, "OP_DD"},
      {49, "OP_EE"},
      {50, "OP_FF"},
      {51, "OP_GG"},
      {52, "Report_Error"}}},
};
#undef TABLE

TEST(CodeTables, EntriesAsStored) {
  for (const Table &t : kTables)
    for (const auto &[index, text] : t.Expected) {
      // Must stop the test rather than just report, because the next line would read beyond the
      // array for an index that is too large.
      ASSERT_LT(index, t.Count) << t.Name;
      // Compares characters, not pointers, so the blank before "Subtract One" and the one after
      // "Lesser or Equal than" have to be there.
      EXPECT_STREQ(t.Actual[index], text) << t.Name << " " << index;
    }
}

// The layout table shows how the closing sum works: its list holds 14 entries for 0 to 13 and 3
// for 30 to 32, and with the 16 grids that makes 17 + 16 = 33, the count expected here.
TEST(CodeTables, Sizes) {
  const std::pair<const char *, u32> sizes[] = {
      {"KAL__IDEA_TYPE_vvutf8", 24},   {"KAL__MODEL_TYPE_vvutf8", 13},
      {"KAL__LAYOUT_TYPE_vvutf8", 33}, {"KAL__GyDe_vvutf8", 6},
      {"KAL__GyHu_vvutf8", 6},         {"KAL__PyTra_vvutf8", 14},
      {"KAL__CMP_JyHi_vvutf8", 7},     {"KAL__CMP_JyHu_vvutf8", 7},
      {"KAL__VERB_vvutf8", 53}};
  // Checks the name at each position first, so a swapped row is reported as a wrong name and not
  // just as a puzzling count.
  for (u32 k = 0; k < sizeof sizes / sizeof sizes[0]; ++k) {
    EXPECT_STREQ(kTables[k].Name, sizes[k].first);
    EXPECT_EQ(kTables[k].Count, sizes[k].second) << sizes[k].first;
    // Runs over the full array, so it also covers layout entries 14 to 29, which have no listed
    // text.
    for (u32 i = 0; i < kTables[k].Count; ++i)
      EXPECT_NE(kTables[k].Actual[i], nullptr) << sizes[k].first << " " << i;
  }
  // Every entry but the layout grids is listed above.
  for (const Table &t : kTables)
    EXPECT_EQ(t.Expected.size() +
                  (t.Actual == KAL__LAYOUT_TYPE_vvutf8 ? 16 : 0),
              t.Count)
        << t.Name;
}

// A grid of a by b sits at 14 + 4(a - 1) + (b - 1).
TEST(CodeTables, GridOfAByB) {
  // For a = 2 and b = 3 the index is 14 + 4 + 2 = 20, which must read "Grid 2x3". The loops cover
  // 14 to 29; the 5x5 and 6x6 grids at 30 and 31 do not follow this formula and stay in the listed
  // codes.
  for (u32 a = 1; a <= 4; ++a)
    for (u32 b = 1; b <= 4; ++b)
      EXPECT_EQ(
          std::string(KAL__LAYOUT_TYPE_vvutf8[14 + 4 * (a - 1) + (b - 1)]),
          "Grid " + std::to_string(a) + "x" + std::to_string(b));
}

// Entry 23 of the table is "RESERVED", yet the function must answer with the text of entry 0 from
// there on; 255 lies far outside the 24 entries and must not be used as an index.
TEST(CodeTables, IdeaNamesPastTheLastKind) {
  EXPECT_STREQ(KAL__IdeaName(22), "Sum");
  EXPECT_STREQ(KAL__IdeaName(23), "_???_");
  EXPECT_STREQ(KAL__IdeaName(255), "_???_");
}

TEST(CodeTables, TheParsersTextView) {
  EXPECT_EQ(KAL__TextView.Words[0], 0x1C01u);
  EXPECT_EQ(KAL__TextView.Words[1], 0xC01u);
  // The constant has bit 37 set, so it needs the 64-bit suffix and a field wider than 32 bits.
  EXPECT_EQ(KAL__TextView.Reserved[1], 0x2000000000ull);
  EXPECT_EQ(KAL__TextView.Reserved[2], 13u);
}

} // namespace
