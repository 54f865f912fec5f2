// The thesaurus import on the packaged English thesaurus against MyThes's own
// lookup: for every term the import logs, the meaning count, each meaning's
// part of speech and its synonyms equal MyThes's answer (checked as the log
// lines arrive; bytes that are not UTF-8 replaced alike on both sides).
#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Hre6_Ni.h"
#include "LogRecorder.h"

#if ORVANTA_HAVE_MYTHES
#include <mythes.hxx>
#endif

using namespace orvanta_test;

namespace {

// Runs the thesaurus import over the installed data file and checks what it logs against MyThes
// reading the same file. CheckLine, set as the log hook, formats each message and passes it
// through gChecker to the Checker, which gathers one term's meanings and synonyms until the next
// term's header arrives and then compares them. No header follows the last term, so the test must
// call Finish itself. Without the library a single failing test stands in for the suite.
constexpr const char* kDat = "/usr/share/mythes/th_en_US_v2.dat";
constexpr const char* kIdx = "/usr/share/mythes/th_en_US_v2.idx";

#if ORVANTA_HAVE_MYTHES

// What the import logged for one term, and the comparison with MyThes.
struct Checker {
  MyThes* Thesaurus = nullptr;
  std::string Term;
  int Meanings = -1;
  std::vector<std::string> Pos;
  // Runs parallel to Pos: each meaning line adds one entry to both, and later synonym lines go to
  // the last entry.
  std::vector<std::vector<std::string>> Synonyms;
  long Terms = 0, Compared = 0;
  std::string FirstDifference;

  // Passes a private copy because the cleaner takes a writable buffer. The result is held in a
  // string before the scratch memory is freed.
  static std::string Clean(const char* text) {
    std::string copy(text);
    Hre6_Ni__Scratch room{};
    std::string out = Hre6_Ni__CleanPiece(&room, copy.data(), copy.size(), ~0ull);
    free(room.Data);
    return out;
  }
  // Keeps only the first difference, since one early slip could otherwise bury its cause under
  // thousands of others.
  void Differ(const std::string& what) {
    if (FirstDifference.empty()) FirstDifference = "term " + Term + ": " + what;
  }
  // Does nothing while Term is empty, which covers the first header. Once a difference is recorded
  // the detailed loop is skipped, but lookups are still counted so that Compared stays meaningful.
  void Finish() {
    if (Term.empty()) return;
    mentry* pme = nullptr;
    const int n = Thesaurus->Lookup(Term.c_str(), (int)Term.size(), &pme);
    Compared++;
    if (n != Meanings) Differ("meanings " + std::to_string(Meanings) + " vs " + std::to_string(n));
    for (int m = 0; m < n && m < (int)Pos.size() && FirstDifference.empty(); m++) {
      // MyThes's definition is the part of speech, a space and the first synonym.
      const std::string first = pme[m].count > 0 ? pme[m].psyns[0] : "";
      std::string defn = pme[m].defn;
      // For "(noun) dog" with first synonym "dog", 10 - 3 - 1 = 6 characters remain: "(noun)". A
      // definition no longer than the synonym is taken whole, which avoids an unsigned underflow.
      const std::string pos = defn.size() > first.size() ? defn.substr(0, defn.size() - first.size() - 1) : defn;
      if (Clean(pos.c_str()) != Pos[m]) Differ("meaning " + std::to_string(m + 1) + " part of speech " + Pos[m]);
      std::vector<std::string> theirs;
      for (int s = 0; s < pme[m].count; s++) theirs.push_back(Clean(pme[m].psyns[s]));
      if (theirs != Synonyms[m]) Differ("meaning " + std::to_string(m + 1) + " synonyms");
    }
    if (n > 0) Thesaurus->CleanUpAfterLookup(&pme, n);
    Term.clear();
  }
  void Line(const char* text) {
    int a = 0, b = 0, consumed = 0;
    // sscanf does not count %n in its result, so a return of 1 does not prove that " = " matched.
    // Only a non-zero consumed does.
    if (sscanf(text, "VaDru__Cha #%d = %n", &a, &consumed) == 1 && consumed > 0) {
      Finish();
      const std::string rest = text + consumed;
      // Searches from the right, so a term that itself contains the marker is still split at the
      // final one. The 6 added below is the marker's length.
      const size_t at = rest.rfind(" HzFo_");
      Term = rest.substr(0, at);
      Meanings = atoi(rest.c_str() + at + 6);
      Pos.clear();
      Synonyms.clear();
      Terms++;
    } else if (sscanf(text, "__#%d/%d = %n", &a, &b, &consumed) == 2 && consumed > 0) {
      Pos.push_back(text + consumed);
      Synonyms.emplace_back();
    } else if (sscanf(text, "__%d. %n", &a, &consumed) == 1 && consumed > 0 && !Synonyms.empty()) {
      Synonyms.back().push_back(text + consumed);
    }
  }
};

// A global because the log hook is a plain function with no parameter through which the test could
// hand it a checker.
Checker* gChecker = nullptr;

void Drop(HriKx_v*, u32, const char*, ...) {}

void CheckLine(HriKx_v*, u32 code, const char* format, ...) {
  if (code != 305) return;
  char line[1 << 15];
  va_list ap;
  va_start(ap, format);
  vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  gChecker->Line(line);
}

class ThesaurusFile : public RecordingEnv {
 protected:
  TempDir Dir;
  std::string Before;
  void SetUp() override {
    RecordingEnv::SetUp();
    ASSERT_EQ(access(kDat, R_OK), 0) << kDat << " is not installed (mythes-en-us)";
    char cwd[4096];
    Before = getcwd(cwd, sizeof cwd) ? cwd : "";
    // The import is given no path, so the data file is linked under the name it opens and the
    // working directory is moved there.
    ASSERT_EQ(symlink(kDat, (Dir / "BryFy__En_.w.SuStu").c_str()), 0);
    ASSERT_EQ(chdir(Dir.Path.c_str()), 0);
  }
  void TearDown() override {
    // Before stays empty when SetUp stopped early, and then there is no directory to return to.
    // The working directory belongs to the whole process, so later tests depend on this step.
    if (!Before.empty()) {
      EXPECT_EQ(chdir(Before.c_str()), 0);
    }
    Hre6_Ni__ServiceReset();
    RecordingEnv::TearDown();
  }
};

TEST_F(ThesaurusFile, EveryTermEqualsMyThesLookup) {
  MyThes thesaurus(kIdx, kDat);
  Checker checker;
  checker.Thesaurus = &thesaurus;
  gChecker = &checker;
  Launch.Log = CheckLine;
  Launch.Fatal = RecordFatal;
  Hre6_Ni__Service_l.CreateBegin = [](HriKx_v*, u32) {};
  Hre6_Ni__Service_l.CreateEnd = [](HriKx_v*, u32) {};
  Hre6_Ni__Service_l.Add = [](HriKx_v*, u32, const char*, u32, const ToVy*, const char*, const char*, const char*) {};
  // Accepts any field in parentheses, such as "(noun)", so that the import runs through the whole
  // file instead of stopping at the first meaning.
  Hre6_Ni__Service_l.PartOfSpeechKnown = [](HriKx_v*, u32, const char* field) -> u32 {
    const size_t n = strlen(field);
    return n >= 2 && field[0] == '(' && field[n - 1] == ')';
  };
  Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "Sa__SoVa", "Sa__PyHx", "Sa__KeHx", 0, 0, nullptr);
  // Must come before gChecker is cleared and before the counts are read, or the last term would go
  // uncompared.
  checker.Finish();
  gChecker = nullptr;
  EXPECT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  EXPECT_EQ(checker.FirstDifference, "");
  // The index's second line is its term count.
  FILE* idx = fopen(kIdx, "r");
  ASSERT_NE(idx, nullptr);
  char encoding[64] = "";
  long count = 0;
  ASSERT_EQ(fscanf(idx, "%63s %ld", encoding, &count), 2);
  fclose(idx);
  EXPECT_EQ(checker.Terms, count);
  // Terms counts headers and Compared counts finished lookups, so a header with an empty term
  // would show up here as a shortfall.
  EXPECT_EQ(checker.Compared, count);
}

TEST_F(ThesaurusFile, ThePlaceholderStoreKnowsNoPartOfSpeech) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No service hooks are installed here, so the default part-of-speech check meets the file's
  // first "(noun)". PrintFatal makes the message visible to the death test's pattern.
  Launch.Fatal = PrintFatal;
  Launch.Log = Drop;
  EXPECT_DEATH(Hre6_Ni__VaPyHe__Wordnet__VaCha_yes(nullptr, 0, "a", "b", "c", 0, 0, nullptr),
               "fatal 311/22: Parser Fail @ Term_1: Unknown PartOfSpeech = \\(noun\\) @ Meaning_1/1 Synonym_1");
}

#else

TEST(ThesaurusFile, EveryTermEqualsMyThesLookup) { FAIL() << "built without MyThes (libmythes-dev is not installed)"; }

#endif

}  // namespace
