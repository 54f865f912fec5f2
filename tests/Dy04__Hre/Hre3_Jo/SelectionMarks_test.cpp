#include <gtest/gtest.h>

#include "Hre3_Jo.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* Text;
  u32 Before, Selected, All;
  const char* Marked;
};

const Case kCases[] = {
    {"abcdef", 2, 2, 6, "ab*|cd|*ef"},
    {"abcdef", 3, 0, 6, "abc|def"},
    {"a\xD0\x96" "b", 1, 1, 3, "a*|\xD0\x96|*b"},               // 'aЖb'
    {"ab", 1, 1, 10, "a*|b|*"},                                 // counts past the end stop at the NUL
    {"ab", 5, 0, 9, "ab|"},
    {"", 0, 0, 0, "|"},
    {"abcdef", 0, 6, 6, "*|abcdef|*"},
    {"abcdef", 2, 2, 3, "ab*|cd|*"},                            // all smaller than the marked part
    {"\xF0\x9F\x99\x82x\xE2\x82\xAC", 1, 1, 3, "\xF0\x9F\x99\x82*|x|*\xE2\x82\xAC"},  // four- and three-byte
    {"ab\xF8" "cd", 1, 3, 6, "a*|b|*"},                         // a lead byte of five bytes ends the text
    {"a\xE2\x82", 0, 1, 3, "*|a|*"},                            // a code point cut by the NUL is not copied
};

std::string Marks(const Case& c, u32 size, u32* result) {
  std::vector<char> out(size + 8, 'X');
  *result = Hre3_Jo__DruTre__ChySeHre__Fo_wu(out.data(), size, c.Text, c.Before, c.Selected, c.All);
  EXPECT_EQ(out[size], 'X') << "wrote past the size";
  return out.data();
}

TEST(SelectionMarks, Table) {
  for (const Case& c : kCases) {
    u32 n = 0;
    std::string marked = Marks(c, 64, &n);
    EXPECT_EQ(marked, c.Marked) << c.Text << " " << c.Before << "," << c.Selected << "," << c.All;
    EXPECT_EQ(n, marked.size() + 1);
  }
}

// Every size: a prefix of the whole output that ends on a whole code point or
// mark, always terminated, result = length + 1.
TEST(SelectionMarks, EverySize) {
  for (const Case& c : kCases) {
    u32 n = 0;
    std::string whole = Marks(c, 64, &n);
    std::string previous;
    for (u32 size = 1; size <= whole.size() + 1; size++) {
      std::string cut = Marks(c, size, &n);
      ASSERT_EQ(n, cut.size() + 1) << c.Marked << " size " << size;
      ASSERT_LE(n, size);
      ASSERT_EQ(whole.compare(0, cut.size(), cut), 0) << c.Marked << " size " << size << ": " << cut;
      ASSERT_GE(cut.size(), previous.size());
      if (!cut.empty()) {
        // The next byte of the whole output starts a new code point (or the output ends).
        ASSERT_TRUE(cut.size() == whole.size() || ((u8)whole[cut.size()] & 0xC0) != 0x80)
            << c.Marked << " size " << size;
      }
      previous = cut;
    }
    EXPECT_EQ(previous, whole);
  }
  char untouched = 'X';
  EXPECT_EQ(Hre3_Jo__DruTre__ChySeHre__Fo_wu(&untouched, 0, "abc", 1, 1, 3), 0u);
  EXPECT_EQ(untouched, 'X');
}

// A mark that does not fit ends the output: the text never goes on without it.
TEST(SelectionMarks, NothingAfterAMissingMark) {
  u32 n = 0;
  EXPECT_EQ(Marks({"abcdef", 2, 2, 6, ""}, 4, &n), "ab");
  EXPECT_EQ(Marks({"abcdef", 2, 0, 6, ""}, 3, &n), "ab");
}

TEST(SelectionMarks, StrayContinuationByteIsOneByte) {
  u32 n = 0;
  EXPECT_EQ(Marks({"\x80" "b", 0, 1, 2, ""}, 64, &n), "*|\x80|*b");
  EXPECT_EQ(n, 7u);
}

}  // namespace
