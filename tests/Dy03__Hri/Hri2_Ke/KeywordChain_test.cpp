// The keyword chain row by row: every keyword string reaches its position
// (or the earlier position that shadows it), a longer word passes a prefix
// keyword, one letter more fails a whole-word keyword, and a lone keyword
// leaves the word kind its position gives.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "ParserStore.h"

using namespace orvanta_test;

namespace {

// Keywords an earlier position takes: the order decides.
const std::map<std::string, u32> kShadowed = {
    {"Biggest", 58}, {"Largest", 58}, {"Smallest", 58}, {"Normal", 58}, {"Title_with_Icons", 44},
};

// Word kind a lone keyword of each position leaves (no word follows it).
u8 LoneWordKind(u32 position) {
  if (position == 6) return KAL_WK_NUMBER;
  if (position == 7) return KAL_WK_NONE;
  if (position <= 26) return KAL_WK_MODEL;
  if (position == 27) return KAL_WK_NAME;
  if (position == 31 || position == 32 || (position >= 33 && position <= 35)) return KAL_WK_NONE;
  if (position == 39) return KAL_WK_COPY;
  if (position == 58) return KAL_WK_SIZE;
  if (position >= 40 && position <= 59) return KAL_WK_LAYOUT;
  if (position <= 38) return KAL_WK_VERB;
  if (position <= 80) return KAL_WK_VERB;
  return KAL_WK_NONE;
}

struct KeyRow {
  u32 Position;
  std::string Word;
  bool Whole;
};

std::vector<KeyRow> AllKeywords() {
  std::vector<KeyRow> rows;
  for (auto segment : {std::make_pair(KAL__ObjectKeywords, 25u), std::make_pair(KAL__RuleKeywords, 33u),
                       std::make_pair(KAL__VerbKeywords, 33u)})
    for (u32 p = 0; p < segment.second; ++p)
      for (u32 k = 0; k < segment.first[p].KeyCount; ++k)
        rows.push_back({segment.first[p].Number, segment.first[p].Keys[k].Text, segment.first[p].Keys[k].Whole != 0});
  return rows;
}

class KeywordChain : public ParserStore {
 protected:
  void SetUp() override {
    ParserStore::SetUp();
    memset(SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
  }
  // Classifies a word standing alone on line 0; answers the position.
  u32 Classify(const std::string& word, u8* kind = nullptr) {
    memset(&SyKi_l.KalItems[0], 0, sizeof(KalItem));
    std::string text = word;
    u16 offsets[2] = {0, (u16)word.size()};
    Kal__Line line{&Brain, &SyKi_l.KalItems[0], 0, 0, 1, text.c_str(), offsets, 0, 0};
    const u32 p = KAL__Classify(&line, text.c_str());
    if (kind) *kind = line.WordKind;
    return p;
  }
};

TEST_F(KeywordChain, PositionsInOrderWithoutGaps) {
  std::vector<u32> seen;
  for (const KeyRow& r : AllKeywords())
    if (seen.empty() || seen.back() != r.Position) seen.push_back(r.Position);
  ASSERT_EQ(seen.size(), 91u);
  for (u32 i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i + 2);
}

TEST_F(KeywordChain, EveryKeywordReachesItsPosition) {
  for (const KeyRow& r : AllKeywords()) {
    auto shadow = kShadowed.find(r.Word);
    const u32 want = shadow == kShadowed.end() ? r.Position : shadow->second;
    u8 kind = 99;
    EXPECT_EQ(Classify(r.Word, &kind), want) << r.Word;
    EXPECT_EQ(kind, LoneWordKind(want)) << r.Word << " at " << want;
    // Prefix keywords pass a longer word; whole-word keywords fail one letter more.
    if (!r.Whole) {
      EXPECT_EQ(Classify(r.Word + "zq"), want) << r.Word << "zq";
    } else {
      EXPECT_NE(Classify(r.Word + "q"), r.Position) << r.Word << "q";
    }
  }
}

TEST_F(KeywordChain, CaseFoldsAndShadowingPairsProveTheOrder) {
  const struct {
    const char* Word;
    u32 Position;
  } cases[] = {
      {"FIREWORKS", 24}, {"fire", 25},      {"Equal", 28},     {"Equals", 28},   {"playpause", 74},
      {"pause", 77},     {"Application", 2}, {"Apple", 2},     {"Appear", 2},    {"Panels", 10},
      {"Lines", 11},     {"Linear", 11},     {"Camera", 21},   {"came", 21},     {"camp", 21},
      {"reduce", 66},    {"Red", 84},        {"Newline", 40},  {"Pushbutton", 16}, {"Push", 59},
      {"Menubar", 47},   {"Menu", 48},       {"Title", 45},    {"Countdown", 15}, {"Counter", 5},
      {"Dividers", 11}, {"Divide", 68},    {"div", 68},        {"Saying", 27},   {"Say", 75},      {"Clearall", 61},
      {"Clear", 62},     {"Clearly", 0},     {"+=5", 0},       {"plus5", 65},    {"increased", 65},
      {"Myself", 0},     {"nothing", 0},     {"Sum", 72},      {"Summary", 0},   {"SM", 58},
  };
  for (const auto& c : cases) EXPECT_EQ(Classify(c.Word), c.Position) << c.Word;
}

}  // namespace
