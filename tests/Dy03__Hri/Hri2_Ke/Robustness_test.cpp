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

TEST_F(Robustness, AnOverlongLineKeepsNinetySixWords) {
  std::string line;
  for (u32 k = 0; k < 3000; ++k) line += "size ";
  Parse(line + "\n");
  EXPECT_EQ(Counts().Words, 96);
  EXPECT_EQ(Find("___WORD_#").size(), 96u);
  Check("long line");
}

}  // namespace
