// A make task through the real program: a sample's name is loaded, parsed
// and saved with the user's stores; a restart with another name reads the
// description back from the store and parses it again.
#include <gtest/gtest.h>

#include <string>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

RunResult Make(const std::string& home, const std::string& name) {
  return RunOrvanta(home, {"-t", "make", name}, {"ORVANTA_RUNTIME_TASK_SECONDS=1"});
}

size_t Count(const std::string& out, const std::string& what) {
  size_t n = 0;
  for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
  return n;
}

// The content summary's lines, from the sentence count to the voices.
std::string ContentSummary(const std::string& out) {
  const size_t from = out.find("* Trova has Sentences = ");
  const size_t to = out.find("* Imported Voices = ", from);
  return from == std::string::npos || to == std::string::npos ? "" : out.substr(from, to + 22 - from);
}

}  // namespace

TEST(MakeTask, ASampleIsMadeSavedAndReadBackAfterARestart) {
  TempDir home;
  const RunResult first = Make(home.Path, "Guessing Game");
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string& out = first.Out;
  EXPECT_EQ(Count(out, "TxKu Making NewSELF Dromelith"), 1u);
  EXPECT_EQ(Count(out, "TxKu Making NewHISTORY Dromelith"), 1u);
  for (const char* line : {"KAL__PARSE_END CLAUSE_Fo_8 ", "REPLY^SmxDru[0] = [ 1) ", "MoDru05__BODIES",
                           "COMPUTER SUMMARY:", "Trova has Sentences = 8 Words = "})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << Tail(out);
  for (const char* never : {"!-CODE TODO-!", "UNEXPECTED ERROR", "KAL__MODEL_MISSING"})
    EXPECT_EQ(out.find(never), std::string::npos) << never;
  const std::string summary = ContentSummary(out);
  ASSERT_FALSE(summary.empty()) << Tail(out);

  const RunResult again = Make(home.Path, "x");
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_EQ(again.Out.find("Making New"), std::string::npos);
  EXPECT_NE(again.Out.find("KAL__USAY 1) Make TROVA #5 called Guessing Game."), std::string::npos) << Tail(again.Out);
  EXPECT_EQ(Count(again.Out, "KAL__PARSE_END CLAUSE_Fo_8 "), 1u) << "one re-parse";
  EXPECT_EQ(again.Out.find("NeGeGy__ChyUtf8"), std::string::npos) << "no loader ran";
  EXPECT_EQ(ContentSummary(again.Out), summary);
}

TEST(MakeTask, EverySampleParsesItsLines) {
  TempDir home;
  const struct {
    const char* Name;
    u32 Lines;
  } samples[] = {{"DINNER_VOTE", 9}, {"scoreboard", 101}, {"Foodstore", 6},  {"Calculator", 60},
                 {"THEMEZ", 12},     {"DEMO TESTS", 11},  {"New Scene", 7},  {"STRESS_TEST_EIGHT", 34}};
  for (const auto& s : samples) {
    const RunResult r = Make(home.Path, s.Name);
    ASSERT_EQ(r.Status, 0) << s.Name << "\n" << Tail(r.Out);
    EXPECT_NE(r.Out.find("KAL__PARSE_END CLAUSE_Fo_" + std::to_string(s.Lines) + " "), std::string::npos)
        << s.Name << "\n" << Tail(r.Out);
    EXPECT_EQ(r.Out.find("!-CODE TODO-!"), std::string::npos) << s.Name;
  }
}
