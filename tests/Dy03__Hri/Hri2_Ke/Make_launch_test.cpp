// A make task through the real program, without any setting: a sample's
// name is loaded, parsed and saved with the user's stores; a restart with
// another name reads the description back from the store and parses it
// again. Each make stops once made and says in one line what it made and
// where, or why it made nothing (and fails).
#include <gtest/gtest.h>

#include <string.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "OrvantaTest.h"
#include "StoreCrcChain.h"

using namespace orvanta_test;

namespace {

// What a make the bound ended after its parse adds to its line: the
// shut-down saved the stores as the make left them.
constexpr char kSaved[] = "; the stores were saved with what the make parsed";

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

// A make on warm stores keeps its memory small: the stores' blocks take
// their room in pool memory the system gives zeroed, which costs nothing
// until it is written. The peak is the child's own high-water mark, whatever
// the machine's speed. A sanitizer's shadow and quarantine are memory of its
// own, which the bound is not about.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(MakeTask, AWarmMakePeaksAtMost40MiB) {
  constexpr long kBoundKiB = 40 << 10;
  TempDir home;
  ASSERT_EQ(Make(home.Path, "Guessing Game").Status, 0);
  rusage self{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &self), 0);
  ASSERT_LT(self.ru_maxrss, kBoundKiB / 2) << "the child's peak counts from this test's own";
  const RunResult warm = Make(home.Path, "Guessing Game");
  ASSERT_EQ(warm.Status, 0) << Tail(warm.Out);
  EXPECT_EQ(warm.Out.find("Making New"), std::string::npos) << "the stores were made again";
  EXPECT_LE(warm.PeakKiB, kBoundKiB) << "KiB at the peak of a warm make";
}
#endif

// What makes nothing fails with its reason, as does a make past its bound
// (which, past its parse, says that the shut-down saved the stores); either
// way the run ends through the orderly stop, which closes the log.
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
      {"bound overrun", warm, "Calculator", {"ORVANTA_RUNTIME_TASK_SECONDS=0.001", "ORVANTA_ALERT_BOX=0"}, 1,
       "MAKE FAILED: Calculator took longer than runtime_task_seconds (0.001 s)"},
  };
  for (const auto& c : cases) {
    const RunResult r = Make(c.Home.Path, c.Name, c.Env);
    EXPECT_EQ(r.Status, c.Status) << c.What << "\n" << Tail(r.Out);
    // The bound passes before the parse or, mostly, after it.
    const bool parsed = r.Out.find("KAL__PARSE_END ") != std::string::npos;
    EXPECT_EQ(MadeLine(r.Out), c.Line + std::string(parsed ? kSaved : "")) << c.What << "\n" << Tail(r.Out);
    EXPECT_EQ(r.Out.find("\nMADE: "), std::string::npos) << c.What;
    EXPECT_NE(r.Out.find("Orvanta Log Ends @"), std::string::npos) << c.What << "\n" << Tail(r.Out);
  }
}

// A name as long as the command line allows is quoted by its start and a
// mark that it was cut, never cut inside a character, so that the line stays
// short and still ends with its reason; so is the bound's line, which quotes
// the name bare. Behind one to three ASCII bytes, a name of four-byte
// characters puts any cut inside a character.
TEST(MakeTask, ALongNameIsQuotedByItsStart) {
  TempDir fresh, warm;
  ASSERT_EQ(Make(warm.Path, "DINNER_VOTE").Status, 0);
  std::string faces;
  for (int i = 0; i < 25000; ++i) faces += "\xF0\x9F\x98\x80";
  const std::string none = "\" names no sample, and the stores hold no description to parse again";
  const struct {
    const char* What;
    const TempDir& Home;
    std::string Name;
    std::vector<std::string> Env;
    std::string Head, Reason;
  } cases[] = {
      {"ASCII", fresh, std::string(100000, 'A'), {}, "MAKE FAILED: \"", none},
      {"four-byte", fresh, faces, {}, "MAKE FAILED: \"", none},
      {"one byte, then four-byte", fresh, "a" + faces, {}, "MAKE FAILED: \"", none},
      {"two bytes, then four-byte", fresh, "ab" + faces, {}, "MAKE FAILED: \"", none},
      {"three bytes, then four-byte", fresh, "abc" + faces, {}, "MAKE FAILED: \"", none},
      {"bound", warm, std::string(100000, 'A'), {"ORVANTA_RUNTIME_TASK_SECONDS=1e-9"}, "MAKE FAILED: ",
       " took longer than runtime_task_seconds (1e-09 s)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const RunResult r = Make(c.Home.Path, c.Name, c.Env);
    EXPECT_EQ(r.Status, 1) << Tail(r.Out, 10).substr(0, 2000);
    std::string line = MadeLine(r.Out);
    EXPECT_LE(line.size(), 1000u) << line.substr(0, 200);
    // A clock too coarse to see 1e-9 s pass lets the parse run first.
    if (r.Out.find("KAL__PARSE_END ") != std::string::npos && line.ends_with(kSaved))
      line.resize(line.size() - strlen(kSaved));
    const std::string tail = "..." + c.Reason;
    ASSERT_TRUE(line.size() > c.Head.size() + tail.size() && line.starts_with(c.Head) && line.ends_with(tail))
        << line.substr(0, 200) << " ... " << line.substr(line.size() > 200 ? line.size() - 200 : 0);
    const size_t kept = line.size() - c.Head.size() - tail.size();
    EXPECT_GE(kept, 64u) << "the name's start is shown";
    EXPECT_EQ(line.compare(c.Head.size(), kept, c.Name, 0, kept), 0) << line.substr(0, 200);
    EXPECT_NE((unsigned char)c.Name[kept] & 0xC0, 0x80) << "cut inside a character, at byte " << kept;
  }
}

// Every file below a folder whose name holds what.
std::vector<std::string> Named(const std::string& folder, const std::string& what) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.path().filename().string().find(what) != std::string::npos) found.push_back(e.path().string());
  return found;
}

// A bound that passes at any moment of a make on warm stores (from before the
// parse, as 1e-09 s does, to past the end, as the machine's speed puts it)
// ends the make between its steps: made within the bound, or failed naming
// it, never the fatal report; no half-written file; the stores open in the
// run after. The shut-down saves the stores as the make left them, so a
// failed make that had parsed says so, and the stores hold what its line
// says: each make is of the other sample than they hold, and a make of no
// sample parses them again. ORVANTA_LONG_TESTS=1 goes over the bounds four
// times.
TEST(MakeTask, ABoundThatPassesEndsTheMakeInTheOrderlyStop) {
  TempDir home;
  const struct {
    std::string Name;
    int Clauses;
  } kSamples[] = {{"Calculator", 60}, {"Guessing Game", 8}};
  ASSERT_EQ(Make(home.Path, kSamples[0].Name).Status, 0);
  size_t held = 0;  // the sample the stores hold
  const int rounds = getenv("ORVANTA_LONG_TESTS") ? 4 : 1;
  const char* kBounds[] = {"1e-09", "0.001", "0.005", "0.01", "0.02", "0.02", "0.04", "0.08", "0.16", "0.32", "0.64"};
  size_t failed = 0;
  for (int round = 0; round < rounds; ++round)
    for (const char* bound : kBounds) {
      SCOPED_TRACE(std::string("runtime_task_seconds ") + bound);
      const auto& sample = kSamples[1 - held];
      const RunResult r = Make(home.Path, sample.Name, {std::string("ORVANTA_RUNTIME_TASK_SECONDS=") + bound});
      const std::string line = MadeLine(r.Out);
      const std::string over =
          "MAKE FAILED: " + sample.Name + " took longer than runtime_task_seconds (" + bound + " s)";
      const std::string made =
          "MADE: " + sample.Name + " (" + std::to_string(sample.Clauses) + " clauses parsed) saved in ";
      if (r.Status == 1) {
        EXPECT_TRUE(line == over || line == over + kSaved) << line << "\n" << Tail(r.Out);
        ++failed;
      } else {
        EXPECT_EQ(r.Status, 0) << Tail(r.Out);
        EXPECT_EQ(line.rfind(made, 0), 0u) << line;
      }
      EXPECT_EQ(Count(r.Out, "\nMADE: ") + Count(r.Out, "\nMAKE FAILED: "), 1u) << Tail(r.Out);
      EXPECT_NE(r.Out.find("Orvanta Log Ends @ "), std::string::npos) << Tail(r.Out);
      for (const char* never : {"Making New", "Save Failed", "ALERT[", "Please Read"})
        EXPECT_EQ(r.Out.find(never), std::string::npos) << never << "\n" << Tail(r.Out);
      EXPECT_EQ(Named(home.Path, ".part"), std::vector<std::string>{});
      EXPECT_EQ(Named(home.Path, ".refused-"), std::vector<std::string>{});
      if (line != over) held = 1 - held;
      const RunResult again = Make(home.Path, "x");
      const std::string parsed = "(" + std::to_string(kSamples[held].Clauses) + " clauses parsed)";
      EXPECT_EQ(MadeLine(again.Out).rfind("MADE: the stores' description " + parsed, 0), 0u)
          << "after \"" << line << "\" the stores should hold " << kSamples[held].Name << "\n"
          << Tail(again.Out);
      if (HasFailure()) return;
    }
  EXPECT_GT(failed, 0u) << "no bound passed: the test saw only the made road";
  const RunResult after = Make(home.Path, "Calculator");
  ASSERT_EQ(after.Status, 0) << Tail(after.Out);
  EXPECT_EQ(MadeLine(after.Out).rfind("MADE: Calculator (60 clauses parsed) saved in ", 0), 0u) << Tail(after.Out);
  EXPECT_EQ(after.Out.find("Making New"), std::string::npos) << "the stores reopened\n" << Tail(after.Out);
  EXPECT_EQ(Named(home.Path, ".refused-"), std::vector<std::string>{});
}

// A study damaged on disk is set aside and a new one made: the make's line
// still starts as ever, and then names the store and where its file went.
TEST(MakeTask, TheLineNamesAStoreSetAside) {
  TempDir home;
  ASSERT_EQ(Make(home.Path, "Guessing Game").Status, 0);
  const std::vector<std::string> study = Named(home.Path, "SELF__");
  ASSERT_EQ(study.size(), 2u) << "the study and its companion";
  const std::string path = study[0].ends_with(".dm") ? study[0] : study[1];
  std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 4096u);
  for (size_t at : {3, 17, 40, 200, 1000, 4000}) bytes[at] = (char)(bytes[at] ^ 0x5A);
  WriteFile(path, bytes);

  const RunResult r = Make(home.Path, "Guessing Game");
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  const std::string line = MadeLine(r.Out);
  const std::string custom = home.Path + "/.local/state/Orvanta/Dromelith_Custom/";
  EXPECT_EQ(line.rfind("MADE: Guessing Game (8 clauses parsed) saved in " + path + " and " + custom + "HISTORY__", 0),
            0u)
      << line;
  const std::string tail = "; the study store could not be opened and was set aside as " + path + ".refused-";
  const size_t at = line.find(tail);
  ASSERT_NE(at, std::string::npos) << line;
  const std::string kept = line.substr(at + tail.size() - (path.size() + 9));
  EXPECT_EQ(kept.find(';'), std::string::npos) << "the attic was not set aside: " << line;
  EXPECT_EQ(ReadFile(kept), bytes) << kept;
  // The start said it too, as a warning.
  const size_t warning = r.Out.find("The study store could not be opened and was set aside as " + kept + ";");
  ASSERT_NE(warning, std::string::npos) << Tail(r.Out);
  const size_t from = r.Out.rfind('\n', warning) + 1;
  EXPECT_NE(r.Out.substr(from, warning - from).find("@ Hrx2:Dre5 ]"), std::string::npos)
      << r.Out.substr(from, warning - from);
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
  // Nor does its shut-down save what a make past its bound parsed: the line
  // claims no save.
  const RunResult bounded = RunOrvanta(home.Path, {"-u", "KIOSK", "-t", "make", "Calculator"},
                                       {"ORVANTA_RUNTIME_TASK_SECONDS=0.001", "ORVANTA_ALERT_BOX=0"});
  EXPECT_EQ(bounded.Status, 1) << Tail(bounded.Out);
  EXPECT_EQ(MadeLine(bounded.Out), "MAKE FAILED: Calculator took longer than runtime_task_seconds (0.001 s)");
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

// The attic's header counts its collections outside every CRC: a count of 0
// there neither stops the save nor lets the line claim one that did not
// happen. The make saves the attic anew, and the next start opens it.
TEST(MakeTask, AHeaderCountOfNoCollectionsStillSavesTheStore) {
  TempDir home;
  ASSERT_EQ(Make(home.Path, "Guessing Game").Status, 0);
  const std::vector<std::string> attic = Named(home.Path, "HISTORY__");
  ASSERT_EQ(attic.size(), 2u) << "the attic and its companion";
  const std::string path = attic[0].ends_with(".dm") ? attic[0] : attic[1];
  std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 1920u);
  bytes.replace(232, 4, 4, '\0');
  WriteFile(path, bytes);

  const RunResult r = Make(home.Path, "x");
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_EQ(MadeLine(r.Out).rfind("MADE: the stores' description (8 clauses parsed) saved in ", 0), 0u)
      << MadeLine(r.Out);
  const std::string saved = ReadFile(path);
  EXPECT_NE(saved.substr(40, 8), bytes.substr(40, 8)) << "the attic was written anew";
  EXPECT_NE(saved.substr(232, 4), std::string(4, '\0'));
  const RunResult again = Make(home.Path, "x");
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_EQ(again.Out.find("Fails Check"), std::string::npos) << Tail(again.Out);
  EXPECT_EQ(MadeLine(again.Out).find("set aside"), std::string::npos) << MadeLine(again.Out);
}

// Damage behind CRCs made right that a save would carry on (a saved block
// marked with a storage class no save writes) is found by the start's open:
// the store is set aside there, and the one the make saves in its place
// opens on the next start.
TEST(MakeTask, DamageThatASaveWouldCarryOnIsRefusedAtTheStart) {
  TempDir home;
  ASSERT_EQ(Make(home.Path, "Guessing Game").Status, 0);
  const std::vector<std::string> attic = Named(home.Path, "HISTORY__");
  ASSERT_EQ(attic.size(), 2u);
  const std::string path = attic[0].ends_with(".dm") ? attic[0] : attic[1];
  const std::string text = ReadFile(path);
  std::vector<u8> f(text.begin(), text.end());
  const std::vector<StorePlace> places = StorePlaces(f);
  const auto leaf = std::find_if(places.begin(), places.end(), [&](const StorePlace& p) {
    return p.Level == 0 && StoreBlockInside(f, StoreDescriptorAt(f, p.At));
  });
  ASSERT_NE(leaf, places.end());
  f[leaf->At + offsetof(KuTi, Flags)] = (u8)((f[leaf->At + offsetof(KuTi, Flags)] & ~0xE0) | (5 << 5));
  MendStoreCrcs(f, places);
  WriteFile(path, std::string(f.begin(), f.end()));

  const RunResult r = Make(home.Path, "Guessing Game");
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_NE(MadeLine(r.Out).find("; the attic store could not be opened and was set aside as " + path + ".refused-"),
            std::string::npos)
      << MadeLine(r.Out);
  const RunResult again = Make(home.Path, "x");
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_EQ(again.Out.find("Fails Check"), std::string::npos) << Tail(again.Out);
  EXPECT_EQ(MadeLine(again.Out).find("set aside"), std::string::npos) << MadeLine(again.Out);
}
