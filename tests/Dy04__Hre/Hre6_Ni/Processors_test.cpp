// The stop-word filter and the word-class term processors on the store
// fixture's records, with the word network doubled.
#include <gtest/gtest.h>
#include <strings.h>

#include <random>
#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "Hre6_Ni.h"
#include "Hrx1_To.h"
#include "TermDoubles.h"

using namespace orvanta_test;

namespace {

// Checks the stop-word filter alone, first on fixed cases and then against a simple model, and
// after that the processors that cut stored texts into words. The Processors fixture writes texts
// and records into the store, and its TermDouble collects the words that pass the filter and the
// per-element limit. The log is the second witness: code 305 carries the normal progress lines and
// code 311 the reports about absent records.
TEST(StopWords, MeaningfulWords) {
  struct Case {
    const char* Word;
    u32 Want;
  };
  const Case cases[] = {
      {"NO", 1},   {"no", 1},     {"No", 1},    {"7", 1},      {"1x", 1},     {"0", 1},     {"a", 0},
      {"an", 0},   {"", 0},       {"AND", 0},   {"The", 0},    {"tHaT", 0},   {"this", 0},  {"THOSE", 0},
      {"these", 0}, {"ands", 1},  {"thee", 1},  {"thats", 1},  {"thesex", 1}, {"word", 1},  {"nor", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Va__Tra_yk(c.Word), c.Want) << c.Word;
  // 127 characters is the longest word accepted; 128 is refused unless a leading digit has already
  // decided.
  const std::string long_word(127, 'w'), too_long(128, 'w');
  EXPECT_EQ(Va__Tra_yk(long_word.c_str()), 1u);
  EXPECT_EQ(Va__Tra_yk(too_long.c_str()), 0u);
  EXPECT_EQ(Va__Tra_yk(("9" + too_long).c_str()), 1u) << "a leading digit decides first";
}

// The filter against its rules written the plain way, over random words.
TEST(StopWords, AgreesWithAPlainModel) {
  std::mt19937 rng(55124);
  // The alphabet holds the letters of all the stop words in mixed case, so that short random
  // strings hit them now and then.
  const char letters[] = "anodthesiNOTHEAS01";
  const std::vector<std::string> stops = {"and", "the", "that", "this", "those", "these"};
  for (int n = 0; n < 20000; n++) {
    std::string w;
    const u32 length = rng() % 7;
    for (u32 i = 0; i < length; i++) w += letters[rng() % (sizeof letters - 1)];
    std::string lower = w;
    for (char& ch : lower) ch = (char)tolower((unsigned char)ch);
    u32 want = 1;
    // Has to come before the length test, which would otherwise reject "no" and "7" for having at
    // most two characters.
    if (lower == "no" || (!w.empty() && isdigit((unsigned char)w[0]))) want = 1;
    else if (w.size() <= 2) want = 0;
    else
      for (const auto& s : stops)
        if (lower == s) want = 0;
    ASSERT_EQ(Va__Tra_yk(w.c_str()), want) << w;
  }
}

class Processors : public TextStore {
 protected:
  TermDouble Double;
  // The package number sits above bit 22 and the record index below it: 5 << 22 | 2 is 0x1400002,
  // the "Tx1400002" in the expected log lines.
  static constexpr u32 kAbility = (5u << 22) | 2;
  static constexpr u32 kOperationBytes = 160;

  void SetUp() override {
    TextStore::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // checked for here.
    if (HasFatalFailure()) return;
    Launch.Fatal = RecordFatal;
  }
  u64 Text(const char* text) {
    u64 ref = DruVy_Make(kTextId, 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &ref, text, 256), 0u);
    return ref;
  }
  // Ability record 2 of package 5 with one operation per description.
  void Ability(const std::vector<const char*>& descriptions) {
    auto* record = (JxKo__Ti_t*)Record(5, 3, 2);
    ASSERT_NE(record, nullptr);
    record->NameRef = Text("Files");
    MakeCollectionBlock(&record->JxWy_KuTi, kAbility, 443, 9, kOperationBytes, (u32)descriptions.size());
    record->JxWy_KuTi.Most = record->JxWy_KuTi.Fo = (u32)descriptions.size();
    for (u32 i = 0; i < descriptions.size(); i++) {
      u8* op = (u8*)Hrx2_Tz__KuTi_Ti_p(&record->JxWy_KuTi, i);
      ASSERT_NE(op, nullptr);
      const u64 ref = Text(descriptions[i]);
      // The processor finds an operation's description through the 8-byte text reference at offset
      // 56 of the 160-byte item. memcpy writes it without assuming a type for the item.
      memcpy(op + 56, &ref, sizeof ref);
    }
  }
};

TEST_F(Processors, TheWordLimitCountsMeaningfulWordsPerElement) {
  Ability({"Open the file and show it", "no, this is 3D|mode.", ""});
  Double.Install(true);
  ClearLog();
  // A limit of 0 still logs the record's header line but passes on no word.
  Hre6_Ni__VaPyHe_JiNo__FuCha(&Brain, 0, 0, kAbility, 0);
  EXPECT_EQ(CodeLines(305), (std::vector<std::string>{"- BryFy_Kro[Ji]: Files"}));
  EXPECT_TRUE(Double.Words.empty());
  ClearLog();
  Hre6_Ni__VaPyHe_JiNo__FuCha(&Brain, 0, 0, kAbility, 2);
  // The limit is counted afresh for each element, and stop words do not use it up. The first text
  // gives "Open", skips "the" and gives "file"; the second gives "no", skips "this" and "is" and
  // gives "3D". The comma and the bar end words, and the empty third text adds nothing.
  EXPECT_EQ(Double.Words, (std::vector<std::string>{"Open", "file", "no", "3D"}));
  EXPECT_EQ(CodeLines(305), (std::vector<std::string>{"- BryFy_Kro[Ji]: Files", "__JiTi#0__[Open]  Tx1400002_Ti0",
                                                   "__JiTi#1__[file]  Tx1400002_Ti0", "__JiTi#0__[no]  Tx1400002_Ti1",
                                                   "__JiTi#1__[3D]  Tx1400002_Ti1"}));
  Double.Words.clear();
  Hre6_Ni__VaPyHe_JiNo__FuCha(&Brain, 0, 0, kAbility, 100);
  EXPECT_EQ(Double.Words, (std::vector<std::string>{"Open", "file", "show", "no", "3D", "mode"}));
}

TEST_F(Processors, ThePlaceholderWordNetworkEndsTheProcessAtTheFirstWord) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ability({"the and show"});
  // The double is left out on purpose, so "show", the first word to pass the filter, reaches the
  // placeholder network.
  Launch.Fatal = PrintFatal;
  EXPECT_DEATH(Hre6_Ni__VaPyHe_JiNo__FuCha(&Brain, 0, 0, kAbility, 1), "fatal 311/22: Must Add WORDNET");
}

TEST_F(Processors, TheTypeProcessorWalksTheFieldGroup) {
  JxKo__Ti_t* fields = Collection(5, kFields);
  const char* texts[4] = {"first field", "no", "those", "speed limit"};
  for (u32 i = 0; i < 4; i++) {
    const u64 ref = Text(texts[i]);
    memcpy(Hrx2_Tz__KuTi_Ti_p(&fields->JxKz_KuTi, 2 + i), &ref, sizeof ref);
  }
  Double.Install(true);
  ClearLog();
  Hre6_Ni__VaPyHe_JyNo__FuCha(&Brain, 0, 0, (5u << 22) | kTypeIndex, 1);
  // With a limit of 1 each field gives its first meaningful word. "those" is a stop word, so the
  // third field gives none and the fourth still gives "speed".
  EXPECT_EQ(Double.Words, (std::vector<std::string>{"first", "no", "speed"}));
  auto lines = CodeLines(305);
  ASSERT_GE(lines.size(), 2u) << All();
  EXPECT_EQ(lines[0].rfind("+ BryFy_Kro[Jy] x1400061 '", 0), 0u) << lines[0];
  // The type's id is logged in hexadecimal but the field group's in decimal, hence to_string here.
  EXPECT_NE(lines[0].find(" @ " + std::to_string((5u << 22) | kFields) + "/1"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("JyNo__Fo_4"), std::string::npos) << lines[1];
}

TEST_F(Processors, SkippedEmptyAndAbsentCollectionsReturnAtOnce) {
  Double.Install(true);
  ClearLog();
  // Split at bit 22, these ids name several indexes in package 3 and a few in package 0. Index 8
  // appears in packages 0, 3 and 7, so the skip for it is not tied to one package.
  for (u32 id : {0xC0008Du, 0xC0008Fu, 0xC000B9u, 19u, 26u, 0xC0000Fu, 0xC00011u, 0xC00008u, 0x1C00008u, 8u})
    Hre6_Ni__VaPyHe_JxNo__FuCha(&Brain, 0, 0, id, 5);
  EXPECT_TRUE(LogLines().empty()) << All();
  // The grouped collection's item type has no type record with text fields.
  Hre6_Ni__VaPyHe_JxNo__FuCha(&Brain, 0, 0, (5u << 22) | kGrouped, 5);
  EXPECT_TRUE(LogLines().empty()) << All();
  // Absent records are logged and nothing else happens.
  Hre6_Ni__VaPyHe_JxNo__FuCha(&Brain, 0, 0, (5u << 22) | 40, 5);
  Hre6_Ni__VaPyHe_JiNo__FuCha(&Brain, 0, 0, (5u << 22) | 20, 5);
  Hre6_Ni__VaPyHe_JyNo__FuCha(&Brain, 0, 0, (5u << 22) | 500, 5);
  Hre6_Ni__VaPyHe__JyVi__FuCha(&Brain, 0, 0, (5u << 22) | kGrouped, 9, 5);
  Hre6_Ni__VaPyHe_JuNo__FuCha(&Brain, 0, 0, (5u << 22) | 40);
  // The log was empty up to this point, so the five lines belong to the five calls above, one for
  // each absent record.
  EXPECT_EQ(CodeLines(311).size(), 5u) << All();
  EXPECT_TRUE(Double.Words.empty());
  EXPECT_TRUE(FatalRecords().empty());
}

}  // namespace
