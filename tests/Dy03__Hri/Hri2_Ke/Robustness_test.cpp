// Parses of seeded random descriptions and of overlong input: whatever is
// typed, a parse ends with Busy 0, at most 128 lines, labels that are
// non-empty UTF-8 of at most 47 bytes and codes inside their tables.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "ParserInvariants.h"
#include "ParserStore.h"
#include "RandomDescriptions.h"

using namespace orvanta_test;

namespace {

class Robustness : public ParserStore {
 protected:
  void Check(const std::string& what) {
    SCOPED_TRACE(what.substr(0, 200));
    const u32 lines = Find("_KiPy_CLAUSE #").size();
    EXPECT_EQ(lines, ParsedLines());
    EXPECT_EQ(ParseInvariants(lines), "");
    EXPECT_EQ(Brain.Status, 0);
  }
};

TEST_F(Robustness, SeededRandomDescriptions) {
  const char* many = getenv("ORVANTA_PARSER_RANDOM");
  const u32 runs = many ? (u32)atoi(many) : 300;
  std::mt19937 rng(20261213);
  for (u32 k = 0; k < runs; ++k) {
    ClearLog();
    const std::string text = RandomDescription(rng);
    Counts().HideLines = rng() % 4 == 0 ? (u16)(rng() % 140) : 0;
    Parse(text);
    Check(text);
    if (HasFailure()) break;
  }
}

TEST_F(Robustness, AnOverlongTypedTextIsCutAndParsed) {
  std::string text;
  // Plain letters, whose compact form is as long as they are: 65,000 bytes
  // fit one text value (a text value holds a little under 64 KiB).
  while (text.size() + 10 <= 65000) text += "abcdefghi\n";
  text.resize(65000, 'x');
  Parse(text);
  EXPECT_EQ(Show(Row()->TypedLine).size(), 65000u);
  EXPECT_GT(Counts().TextLen, 16000);
  EXPECT_LE(Counts().TextLen, 16384);
  EXPECT_EQ(Counts().LineCount, 128);
  EXPECT_EQ(Find("_KiPy_CLAUSE #").size(), 128u);
  Check("overlong");
}

// The typed text keeps 65,533 bytes and its end; a longer description is
// refused with one line naming both numbers, and the text typed before stays.
TEST_F(Robustness, ADescriptionLongerThanTheTypedTextKeepsIsRefusedAloud) {
  const struct {
    u32 Length;
    bool Kept;
  } cases[] = {{65533, true}, {65534, false}, {70000, false}};
  for (const auto& c : cases) {
    Type("Add text\n");
    ClearLog();
    Brain.Status = 0;
    std::string text;
    while (text.size() < c.Length) text += "Add text\n";
    text.resize(c.Length, 'x');
    Type(text);
    const std::string line =
        "Text of " + std::to_string(c.Length) + " bytes refused: a text value keeps at most 65533 bytes";
    if (c.Kept) {
      EXPECT_EQ(Brain.Status, 0) << c.Length;
      EXPECT_EQ(Show(Row()->TypedLine).size(), c.Length);
      EXPECT_TRUE(Find("refused").empty()) << c.Length;
    } else {
      EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE) << c.Length;
      EXPECT_EQ(Find(line).size(), 1u) << c.Length << "\n" << All();
      EXPECT_EQ(Show(Row()->TypedLine), "Add text\n") << c.Length;
    }
  }
}

TEST_F(Robustness, AnOverlongLineKeepsNinetySixWords) {
  std::string line;
  for (u32 k = 0; k < 3000; ++k) line += "size ";
  Parse(line + "\n");
  EXPECT_EQ(Counts().Words, 96);
  EXPECT_EQ(Find("___WORD_#").size(), 96u);
  Check("long line");
}

}  // namespace
