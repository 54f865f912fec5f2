// The thesaurus and dictionary readers on real files in a temporary folder,
// the dictionary against a plain Python reading of a generated file.
#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "Hre6_Ni.h"
#include "LogRecorder.h"
#include "TermDoubles.h"

using namespace orvanta_test;

namespace {

// Runs the dictionary and thesaurus readers on small files and compares their log lines, fatal
// reports and store calls with exact expected values. The fixture makes a temporary folder the
// working folder, since the thesaurus and the set of four dictionaries are found by relative path.
// Entries writes one dictionary, parses it and returns the code 305 lines. Thesaurus tests that
// need a store install the TermDouble, whose Calls list is then compared. Death tests swap the
// recording fatal handler for PrintFatal before the call that must end the process.
std::string Cwd() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

constexpr const char* kDictionaries = "Kri03__Smi_XPLORE/TxKu08__SmiKry_LOBBY/Tx01__Jx/Jx01__Dictionaries_EN";

class Readers : public RecordingEnv {
 protected:
  TempDir Dir;
  TermDouble Double;
  std::string Before;
  void SetUp() override {
    RecordingEnv::SetUp();
    Launch.Fatal = RecordFatal;
    Before = Cwd();
    // A fatal failure in SetUp makes gtest skip the test body, so no reader runs in the wrong
    // folder.
    ASSERT_EQ(chdir(Dir.Path.c_str()), 0);
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so it is put back for the next test, before
    // Dir is destroyed with the fixture.
    EXPECT_EQ(chdir(Before.c_str()), 0);
    RecordingEnv::TearDown();
  }
  // Overwrites the same file and clears the log first, so one test can call it repeatedly and see
  // only the latest parse.
  std::vector<std::string> Entries(const std::string& content) {
    WriteFile(Dir / "dict", content);
    ClearLog();
    KriChe__Dict_Parse(nullptr, (Dir / "dict").c_str());
    return CodeLines(305);
  }
  // The qualified name is needed: inside a fixture, plain Run would find gtest's own Test::Run.
  void Dictionaries() { orvanta_test::Run({"mkdir", "-p", Dir / kDictionaries}); }
};

TEST_F(Readers, DictionaryEntriesAreTermAndDefinitionWhateverTheLineEnds) {
  // Only lines with both a term and a definition count. "twice" is on the fifth line yet gets #2,
  // because the three lines before it use up no number.
  const std::vector<std::string> want = {"#1[ swiftly ]   [ in a hurry ]", "#2[ twice ]   [ two times ]"};
  EXPECT_EQ(Entries("swiftly|in a hurry\nnothing here\nempty|\n|no term\ntwice|two times\n"), want);
  EXPECT_EQ(Entries("swiftly|in a hurry\r\nnothing here\r\nempty|\r\n|no term\r\ntwice|two times\r\n"), want);
  EXPECT_EQ(Entries("swiftly|in a hurry\nnothing here\nempty|\n|no term\ntwice|two times"), want);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Readers, DictionaryTextIsBoundedAndWellFormed) {
  struct Case {
    std::string Line, Entry;
  };
  const std::string long_term(130, 'x');
  std::string two_byte;
  // 64 characters of two bytes are one byte over the 127-byte term limit.
  for (int i = 0; i < 64; i++) two_byte += "\xC3\xA9";  // 128 bytes of é
  std::string cut;
  // 63 characters are 126 bytes. The 127th byte would be half a character, so the term is cut
  // before it.
  for (int i = 0; i < 63; i++) cut += "\xC3\xA9";
  // An ill-formed sequence becomes one U+FFFD (EF BF BD), also when it is the two-byte start of a
  // longer one. NUL and CR end the text of a line: "ab\0|cd" is left with "ab", has no "|" and
  // gives no entry. The explicit lengths 8 and 6 keep the NUL inside the strings.
  const Case cases[] = {
      {long_term + "|d", "#1[ " + long_term.substr(0, 127) + " ]   [ d ]"},
      {two_byte + "|d", "#1[ " + cut + " ]   [ d ]"},
      {"a\xFF" "b|c\xE2\x82", "#1[ a\xEF\xBF\xBD" "b ]   [ c\xEF\xBF\xBD ]"},
      {std::string("ab|cd\0ef", 8), "#1[ ab ]   [ cd ]"},
      {std::string("ab\0|cd", 6), ""},
      {"ab|cd\rignored", "#1[ ab ]   [ cd ]"},
  };
  for (const Case& c : cases) {
    auto lines = Entries(c.Line + "\n");
    EXPECT_EQ(lines, c.Entry.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Entry}) << c.Line;
  }
}

// 10,000 lines of junk, lines without "|", empty definitions, long terms,
// ill-formed UTF-8, NUL and CR, and no final LF, against dict_model.py.
TEST_F(Readers, DictionaryEqualsAPlainReadingOfAGeneratedFile) {
  // A fixed seed with plain modulo gives the same file on every platform; the standard
  // distributions may differ between libraries.
  std::mt19937 rng(55123);
  // Among the pieces are a surrogate (ED A0 80), a value past U+10FFFF (F4 90 80 80), cut
  // sequences and a lone continuation byte. Three runs of 60 z in one term pass the 127-byte
  // limit. The NUL is built by count because the literal "\0" would become an empty string.
  const std::vector<std::string> pieces = {"word", " ", "|", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF",
                                           "\xE2\x82", "\xC3", "\xED\xA0\x80", std::string(1, '\0'), "\r", "long",
                                           std::string(60, 'z'), "\x80", "\xF4\x90\x80\x80"};
  std::string file;
  for (int n = 0; n < 10000; n++) {
    const int parts = (int)(rng() % 12);
    for (int i = 0; i < parts; i++) file += pieces[rng() % pieces.size()];
    if (n + 1 < 10000) file += "\n";
  }
  const std::string path = Dir / "generated";
  WriteFile(path, file);
  ClearLog();
  KriChe__Dict_Parse(nullptr, path.c_str());
  std::string ours;
  for (auto& line : CodeLines(305)) ours += line + "\n";
  RunResult model = orvanta_test::Run({"python3", std::string(ORVANTA_SOURCE_DIR) + "/tests/Dy04__Hre/Hre6_Ni/dict_model.py", path});
  ASSERT_EQ(model.Status, 0) << model.Out;
  // Without this, two almost empty outputs would be equal and prove nothing.
  ASSERT_GT(model.Out.size(), 1000u);
  if (ours != model.Out) {
    size_t at = 0;
    while (at < ours.size() && at < model.Out.size() && ours[at] == model.Out[at]) at++;
    // Shows up to 80 bytes before the difference. The position never passes the end of the shorter
    // text, so both substr calls start in range.
    const size_t from = at > 80 ? at - 80 : 0;
    FAIL() << "first difference at byte " << at << "\nours:  " << ours.substr(from, 200)
           << "\nmodel: " << model.Out.substr(from, 200);
  }
}

TEST_F(Readers, TheFourDictionariesAreReadInOrderAndAnEmptyOneIsSkipped) {
  Dictionaries();
  const std::string folder = Dir / kDictionaries;
  WriteFile(folder + "/Dict_Adv__En.w.SuStx", "fast|quickly\n");
  WriteFile(folder + "/Dict_Adj__En.w.SuStx", "");
  WriteFile(folder + "/Dict_Noun__En.w.SuStx", "cat|an animal\r\n");
  WriteFile(folder + "/Dict_Verb__En.w.SuStx", "run|move fast");
  KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(nullptr);
  // Numbering starts again at #1 in each file, and the empty Adj file adds neither an entry nor a
  // fatal report.
  EXPECT_EQ(CodeLines(305), (std::vector<std::string>{"#1[ fast ]   [ quickly ]", "#1[ cat ]   [ an animal ]",
                                                   "#1[ run ]   [ move fast ]"}));
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Cwd(), Dir.Path);
}

TEST_F(Readers, MissingDictionaryFoldersAndFilesAreFatal) {
  // In this style the child process runs the test again from its start, so the folders made
  // between the death checks exist there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Launch.Fatal = PrintFatal;
  // Each check gets one step further: no folder at all stops at Gwx 64, a missing last folder at
  // 65, and complete folders without files inside the parser at 13.
  EXPECT_DEATH(KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(nullptr),
               "fatal 311/15: \n\n!!! UNEXPECTED ERROR: Dictionary Root DIR Failed !!!\n.*"
               "- ToKz: Hre6_Ni__JuTrz08__HraKu__Dict\n- Gwx: 64\n");
  orvanta_test::Run({"mkdir", "-p", Dir / "Kri03__Smi_XPLORE/TxKu08__SmiKry_LOBBY"});
  EXPECT_DEATH(KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(nullptr), "Dictionary Sub DIR Failed.*- Gwx: 65\n");
  Dictionaries();
  EXPECT_DEATH(KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(nullptr),
               "fatal 311/15:.*Si_Frz_v KrzHe Ho_k\n0 KrzHe 0\n.*- Va: KriChe__Dict_Parse\n.*- Gwx: 13\n");
}

// After the encoding line, each "term|count" line is followed by that many meaning lines, each a
// part of speech and its synonyms. LF and CRLF are mixed on purpose.
constexpr const char* kThesaurus =
    "UTF-8\n"
    "lone|0\n"
    "quick|2\r\n"
    "(adj)|fast|speedy\r\n"
    "(adv)|\xFFquickly\n"
    "broken line without count\n"
    "slow|1\n"
    "(adj)|sluggish\n";

TEST_F(Readers, ThesaurusTermsGoToTheStoreWithTheirMeanings) {
  WriteFile(Dir / "BryFy__En_.w.SuStu", kThesaurus);
  Double.Known = {"(adj)", "(adv)"};
  Double.Install();
  ToVy meaning{5, 0x140001A, 0, 7};
  Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "Sa__SoVa", "Sa__PyHx", "Sa__KeHx", 3, 0, &meaning);
  EXPECT_TRUE(FatalRecords().empty());
  const std::string labels = " " + std::to_string(0x140001A) + " Sa__SoVa Sa__PyHx Sa__KeHx";
  // Only the head terms reach the store, not their synonyms. The length counts the closing NUL:
  // "lone" is 5, "quick" 6.
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"begin 3", "add 3 lone 5" + labels, "add 3 quick 6" + labels,
                                                    "add 3 slow 5" + labels, "end 3"}));
  const std::vector<std::string> want = {
      " ",           "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%",
      "BryFy: BryFy__En_.w.SuStu using UTF-8",
      " ",           "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~",
      "VaDru__Cha #1 = lone HzFo_0",
      " ",           "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~",
      "VaDru__Cha #2 = quick HzFo_2",
      " ",           "__#1/2 = (adj)",
      "__1. fast",   "__2. speedy",
      " ",           "__#2/2 = (adv)",
      "__1. \xEF\xBF\xBDquickly",
      " ",           "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~",
      "VaDru__Cha #3 = slow HzFo_1",
      " ",           "__#1/1 = (adj)",
      "__1. sluggish",
      "__+0"};
  EXPECT_EQ(CodeLines(305), want);
  // The line without a count is logged under 311 and passed over. It takes no term number, so
  // "slow" is #3.
  auto skipped = CodeLines(311);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("broken line without count"), std::string::npos);
}

TEST_F(Readers, ThesaurusMeaningsNeedAPartOfSpeechTheStoreKnows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WriteFile(Dir / "BryFy__En_.w.SuStu", kThesaurus);
  Launch.Fatal = PrintFatal;
  // No double is installed, so no part of speech is known. "lone" has no meanings and passes; the
  // first meaning of "quick", term 2, is the one that fails.
  EXPECT_DEATH(Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "a", "b", "c", 0, 0, nullptr),
               "fatal 311/22: Parser Fail @ Term_2: Unknown PartOfSpeech = \\(adj\\) @ Meaning_1/2 Synonym_1");
  ASSERT_EQ(unlink((Dir / "BryFy__En_.w.SuStu").c_str()), 0);
  EXPECT_DEATH(Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "a", "b", "c", 0, 0, nullptr),
               "fatal 311/15:.*Si_Frz_v KrzHe Ho_k.*- ToKz: Hre6_Ni__JuTrz07__HraKu__WordNet\n- Gwx: 36\n");
}

// A count over 2^31 - 1 or with other bytes is no count; pending meanings
// end with the file.
TEST_F(Readers, ThesaurusCountsAreBoundedAndTheFileEndsPendingMeanings) {
  // 2147483648 is one too many, and "-1" and "0x2" hold other bytes, which makes three 311 lines.
  // "many" has the largest count allowed but a single meaning line, and the store still gets its
  // end call.
  WriteFile(Dir / "BryFy__En_.w.SuStu", "UTF-8\nbig|2147483648\nsigned|-1\nhex|0x2\nmany|2147483647\n(n)|a");
  Double.Known = {"(n)"};
  Double.Install();
  Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "a", "b", "c", 0, 0, nullptr);
  EXPECT_EQ(CodeLines(311).size(), 3u);
  EXPECT_EQ(Double.Calls, (std::vector<std::string>{"begin 0", "add 0 many 5 0 a b c", "end 0"}));
  EXPECT_EQ(CodeLines(305).back(), "__+0");
}

}  // namespace
