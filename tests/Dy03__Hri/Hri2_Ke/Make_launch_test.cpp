// A make task through the real program, without any setting: a sample's
// name is loaded, parsed and saved with the user's stores; a restart with
// another name reads the description back from the store and parses it
// again. Each make stops once made and says in one line what it made and
// where, or why it made nothing (and fails).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

RunResult Make(const std::string& home, const std::string& name, const std::vector<std::string>& env = {}) {
  return RunOrvanta(home, {"-t", "make", name}, env);
}

// The make's own line, "" when there is none.
std::string MadeLine(const std::string& out) {
  for (const char* head : {"\nMADE: ", "\nMAKE FAILED: "}) {
    const size_t at = out.find(head);
    if (at != std::string::npos) return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  }
  return "";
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

// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path().string());
  return files;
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
  // One line names what was made and the two store files it was saved in,
  // and the runtime stopped without pausing: no wait of a timed run.
  const std::string line = MadeLine(out);
  const std::string custom = home.Path + "/.local/state/Orvanta/Dromelith_Custom/";
  EXPECT_EQ(line.rfind("MADE: Guessing Game (8 clauses parsed) saved in " + custom + "SELF__", 0), 0u) << line;
  const size_t attic = line.find(".dm and " + custom + "HISTORY__");
  ASSERT_NE(attic, std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::exists(line.substr(line.find(custom), attic + 3 - line.find(custom)))) << line;
  EXPECT_TRUE(std::filesystem::exists(line.substr(attic + 8))) << line;
  EXPECT_EQ(Count(out, "\nMADE: "), 1u);
  for (const char* never : {"App Pausing", "App Resuming"}) EXPECT_EQ(out.find(never), std::string::npos) << never;

  const RunResult again = Make(home.Path, "x");
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_EQ(again.Out.find("Making New"), std::string::npos);
  EXPECT_NE(again.Out.find("KAL__USAY 1) Make TROVA #5 called Guessing Game."), std::string::npos) << Tail(again.Out);
  EXPECT_EQ(Count(again.Out, "KAL__PARSE_END CLAUSE_Fo_8 "), 1u) << "one re-parse";
  EXPECT_EQ(again.Out.find("NeGeGy__ChyUtf8"), std::string::npos) << "no loader ran";
  EXPECT_EQ(ContentSummary(again.Out), summary);
  EXPECT_EQ(MadeLine(again.Out).rfind("MADE: the stores' description (8 clauses parsed) saved in ", 0), 0u)
      << MadeLine(again.Out);
}

// What makes nothing fails with its reason; a bound the make overruns ends
// it through the fatal report, which still closes the log.
TEST(MakeTask, AMakeThatMakesNothingFails) {
  TempDir fresh, warm;
  ASSERT_EQ(Make(warm.Path, "DINNER_VOTE").Status, 0);
  const struct {
    const char* What;
    const TempDir& Home;
    const char* Name;
    std::vector<std::string> Env;
    int Status;
    const char* Line;
  } cases[] = {
      {"no sample, no description", fresh, "x", {}, 1,
       "MAKE FAILED: \"x\" names no sample, and the stores hold no description to parse again"},
      {"bound overrun", warm, "Calculator", {"ORVANTA_RUNTIME_TASK_SECONDS=0.001", "ORVANTA_ALERT_BOX=0"}, 255,
       "MAKE FAILED: Calculator not made within runtime_task_seconds = 0.001 s"},
  };
  for (const auto& c : cases) {
    const RunResult r = Make(c.Home.Path, c.Name, c.Env);
    EXPECT_EQ(r.Status, c.Status) << c.What << "\n" << Tail(r.Out);
    EXPECT_NE(r.Out.find(c.Line), std::string::npos) << c.What << "\n" << Tail(r.Out);
    EXPECT_EQ(r.Out.find("\nMADE: "), std::string::npos) << c.What;
    EXPECT_NE(r.Out.find("Orvanta Log Ends @"), std::string::npos) << c.What << "\n" << Tail(r.Out);
  }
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

// Every user name shares the one study of this host; the kiosk role parses
// and runs what it makes but saves nothing of it.
TEST(MakeTask, TheKioskRoleChangesNoStore) {
  TempDir home;
  ASSERT_EQ(Make(home.Path, "Guessing Game").Status, 0);
  const std::string custom = home.Path + "/.local/state/Orvanta/Dromelith_Custom/";
  const std::map<std::string, std::string> before = Files(custom);
  ASSERT_FALSE(before.empty());

  const RunResult kiosk = RunOrvanta(home.Path, {"-u", "KIOSK", "-t", "make", "DINNER_VOTE"});
  ASSERT_EQ(kiosk.Status, 0) << Tail(kiosk.Out);
  EXPECT_NE(kiosk.Out.find("KAL__PARSE_END CLAUSE_Fo_9 "), std::string::npos) << Tail(kiosk.Out);
  EXPECT_EQ(MadeLine(kiosk.Out), "MADE: DINNER_VOTE (9 clauses parsed), not saved: KIOSK makes no persistent changes");
  const std::map<std::string, std::string> after = Files(custom);
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [path, bytes] : before) {
    const auto found = after.find(path);
    ASSERT_NE(found, after.end()) << path;
    EXPECT_TRUE(found->second == bytes) << path << " changed";
  }

  const RunResult again = Make(home.Path, "x");
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_NE(again.Out.find("KAL__USAY 1) Make TROVA #5 called Guessing Game."), std::string::npos) << Tail(again.Out);
}
