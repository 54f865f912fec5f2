// Cutting lines into words and the readers the keyword classes use.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Hri2_Ke.h"

namespace {

std::vector<std::string> Cut(const std::string& text) {
  std::vector<char> line(text.begin(), text.end());
  line.push_back(0);
  u16 offsets[KAL_MAX_WORDS + 1];
  const u32 n = KAL__Words(line.data(), offsets);
  std::vector<std::string> words;
  for (u32 k = 0; k < n; ++k) words.push_back(line.data() + offsets[k]);
  return words;
}

using Words = std::vector<std::string>;

TEST(Words, DelimitersAndQuotedPhrases) {
  const struct {
    const char* Line;
    Words Expected;
  } cases[] = {
      {"Add item called Answer.", {"Add", "item", "called", "Answer"}},
      {"a,b\tc|d?e!f\rg", {"a", "b", "c", "d", "e", "f", "g"}},
      {"  lead  and trail  ", {"lead", "and", "trail"}},
      // A quoted phrase after a word's end is one word, punctuation included.
      {"Call it \"88:88\" now", {"Call", "it", "88:88", "now"}},
      {"Name \"Reset All\", then", {"Name", "Reset All", "then"}},
      {"say \"hello, world. ok\"", {"say", "hello, world. ok"}},
      // Unterminated: the phrase runs to the line's end.
      {"say \"open phrase here", {"say", "open phrase here"}},
      // Only the rest right behind a word's end opens a phrase.
      {"say  \"two blanks\"", {"say", "\"two", "blanks\""}},
      {"\"leading quote\" word", {"\"leading", "quote\"", "word"}},
      {"empty \"\" quotes", {"empty", " quotes"}},
      {"", {}},
      {" ,.|", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Cut(c.Line), c.Expected) << c.Line;
}

TEST(Words, AtMostNinetySixWords) {
  std::string line;
  for (int k = 0; k < 120; ++k) line += "w" + std::to_string(k) + " ";
  const Words words = Cut(line);
  ASSERT_EQ(words.size(), 96u);
  EXPECT_EQ(words.back(), "w95");
}

TEST(Matching, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(KAL__Prefix("Panels", "Pane"));
  EXPECT_TRUE(KAL__Prefix("PANE", "pane"));
  EXPECT_FALSE(KAL__Prefix("Pan", "Pane"));
  EXPECT_TRUE(KAL__Whole("me", "Me"));
  EXPECT_FALSE(KAL__Whole("Mee", "Me"));
  EXPECT_FALSE(KAL__Whole("M", "Me"));
  // Bytes other than ASCII letters compare as they are: no locale folding.
  EXPECT_FALSE(KAL__Whole("\xC3\x84", "\xC3\xA4"));
  EXPECT_FALSE(KAL__Prefix("[x", "{x"));
  EXPECT_FALSE(KAL__Prefix(nullptr, "x"));
  EXPECT_FALSE(KAL__Whole(nullptr, "x"));
}

TEST(Matching, TextCopyCutsAtACharacterBoundary) {
  char out[KAL_TEXT_BYTES];
  KAL__TextCopy(out, "short");
  EXPECT_STREQ(out, "short");
  const std::string long_ascii(200, 'a');
  KAL__TextCopy(out, long_ascii.c_str());
  EXPECT_EQ(strlen(out), 47u);
  // 46 ASCII bytes and a two-byte character across the cut: the character goes.
  const std::string across = std::string(46, 'b') + "\xC3\xA9" + "tail";
  KAL__TextCopy(out, across.c_str());
  EXPECT_EQ(std::string(out), std::string(46, 'b'));
  // 45 and the character: it fits, ends at byte 47.
  const std::string fits = std::string(45, 'c') + "\xC3\xA9" + "tail";
  KAL__TextCopy(out, fits.c_str());
  EXPECT_EQ(std::string(out), std::string(45, 'c') + "\xC3\xA9");
}

TEST(Numbers, TheirForms) {
  const struct {
    const char* Word;
    f32 Value;
  } cases[] = {
      {"-+3.25", -3.25f}, {".5", 0.5f},  {"1.2.5", 1.7f}, {"7)", 7},     {"42", 42},     {"+8", 8},
      {"-.25", -0.25f},   {"3.", 3},     {"yes", 1},      {"No", 0},     {"zed", 0},     {"ZERO", 0},
      {"pi", 3.1415927f}, {"one", 1},    {"Two", 2},      {"three", 3},  {"four", 4},    {"five", 5},
      {"six", 6},         {"seven", 7},  {"eight", 8},    {"nine", 9},   {"007", 7},     {"12abc", 12},
      {"2/3s", 2},        {"1x2", 1},    {"0", 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(KAL__VaVx_wf(c.Word), c.Value) << c.Word;
  for (const char* none : {"#5", "-", "+", ".", "-+.", "ten", "nines", "x1", "", "+-3", "..5"}) {
    const f32 v = KAL__VaVx_wf(none);
    u32 bits;
    memcpy(&bits, &v, 4);
    EXPECT_EQ(bits, 0x4F7FFFFFu) << none;
  }
  EXPECT_EQ(KAL__VaVx_wf(nullptr), KAL_NO_NUMBER);
}

// The next-word reader over a cut line.
struct Reader {
  std::vector<char> Line;
  u16 Offsets[KAL_MAX_WORDS + 1];
  u32 Count;
  explicit Reader(const std::string& text) : Line(text.begin(), text.end()) {
    Line.push_back(0);
    Count = KAL__Words(Line.data(), Offsets);
  }
  std::string Next(u32* cursor) {
    const char* w = KAL__VaFa_putf8(cursor, Count, Line.data(), Offsets);
    return w ? w : "<none>";
  }
};

TEST(NextWord, SkipsAtMostTwoPrepositions) {
  const struct {
    const char* Line;
    std::string Word;
    u32 Cursor;
  } cases[] = {
      {"Set 5", "5", 1},
      {"Set to 5", "5", 2},
      {"Set is at 5", "5", 3},
      // After two prepositions the third word is taken untested.
      {"Set is at to 5", "to", 3},
      {"Set TO With", "<none>", 3},
      // "Set to" at the line's end: nothing follows the preposition.
      {"Set to", "<none>", 2},
      {"Set", "<none>", 1},
      {"Set Into Than x", "x", 3},
      {"Set from of x", "x", 3},
      {"Set As x", "x", 2},
      {"Set It x", "x", 2},
      {"Set by x", "by", 1},
  };
  for (const auto& c : cases) {
    Reader r(c.Line);
    u32 cursor = 0;
    EXPECT_EQ(r.Next(&cursor), c.Word) << c.Line;
    EXPECT_EQ(cursor, c.Cursor) << c.Line;
  }
}

class Lookups : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    strcpy(SyKi_l.KalItems[0].Label, "Total");
    strcpy(SyKi_l.KalItems[1].Label, "New");
    strcpy(SyKi_l.KalItems[2].Label, "Total");
    strcpy(SyKi_l.KalItems[2].Name, "DO_SHIFT");
    SyKi_l.KalItems[2].Named = 1;
    strcpy(SyKi_l.KalItems[3].Name, "UNNAMED");
    strcpy(SyKi_l.KalItems[4].Label, "Later");
  }
  void TearDown() override { memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems); }
};

TEST_F(Lookups, ByLabel) {
  EXPECT_EQ(KAL__VaDz_wi("total", 3), 0);  // the first equal label
  EXPECT_EQ(KAL__VaDz_wi("New", 3), 1);
  EXPECT_EQ(KAL__VaDz_wi("Later", 3), -1);  // behind the current line
  EXPECT_EQ(KAL__VaDz_wi("Later", 4), 4);
  EXPECT_EQ(KAL__VaDz_wi("Tot", 3), -1);     // whole words only
  EXPECT_EQ(KAL__VaDz_wi(nullptr, 3), -1);
  // Self and My by prefix, Me and I as whole words: the current line.
  for (const char* self : {"Self", "selfish", "My", "Myself", "Mystery", "me", "I"})
    EXPECT_EQ(KAL__VaDz_wi(self, 3), 3) << self;
  for (const char* other : {"Mee", "Ice", "in"}) EXPECT_EQ(KAL__VaDz_wi(other, 3), -1) << other;
}

TEST_F(Lookups, ByName) {
  EXPECT_EQ(KAL__ItemFindByName("do_shift", 3), 2);
  EXPECT_EQ(KAL__ItemFindByName("DO_SHIFT", 1), -1);
  EXPECT_EQ(KAL__ItemFindByName("UNNAMED", 5), -1);  // Named not set
  EXPECT_EQ(KAL__ItemFindByName("Total", 5), -1);    // a label is no name
  EXPECT_EQ(KAL__ItemFindByName(nullptr, 5), -1);
  EXPECT_EQ(KAL__VaJy_wi(nullptr, "DO_SHIFT", 3), 2);
  // A current index past the records stays within them.
  EXPECT_EQ(KAL__ItemFindByName("DO_SHIFT", 100000), 2);
  EXPECT_EQ(KAL__VaDz_wi("New", -5), -1);
}

}  // namespace
