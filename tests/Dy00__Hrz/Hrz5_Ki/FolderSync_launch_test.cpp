// A fresh make through the real program, traced: each folder it makes below
// home is synced into its parent before anything inside it is synced, else a
// power cut could take the folder and every file saved in it since, each of
// them synced. The desktop tools it runs make folders of their own, theirs to
// sync.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "OrvantaTest.h"
#include "PowerCut.h"

using namespace orvanta_test;

namespace {

// One call of the program's own (tools it ran left out): a folder made, or a
// path synced.
struct Event {
  bool Made;
  std::string Path;
};

// The program's successful mkdir and fsync calls in the order they ended. The
// first execve is the program's own start; a process that runs one after is
// a tool.
std::vector<Event> ProgramEvents(const std::string& log) {
  static const std::regex kMade(R"re(^(?:AT_FDCWD(?:<[^>]*>)?, )?"([^"]*)", 0?[0-7]+$)re");
  static const std::regex kSynced(R"(^\d+<([^>]*)>$)");
  std::vector<Event> events;
  std::set<int> tools;
  int program = -1;
  for (const TracedCall& c : TracedCalls(log)) {
    if (c.Name == "execve") {
      if (program < 0)
        program = c.Pid;
      else
        tools.insert(c.Pid);
    }
    std::smatch m;
    if (tools.count(c.Pid) || !c.Succeeded() || c.Answer != "0") continue;
    if ((c.Name == "mkdir" || c.Name == "mkdirat") && std::regex_match(c.Args, m, kMade)) events.push_back({true, m[1]});
    if (c.Name == "fsync" && std::regex_match(c.Args, m, kSynced)) events.push_back({false, m[1]});
  }
  return events;
}

TEST(FolderSyncLaunch, AFreshMakeSyncsEachFolderItMakesIntoItsParent) {
  TempDir scratch, trace;
  const std::string home = std::filesystem::canonical(scratch.Path).string(), log = trace / "calls.txt";
  const RunResult r = RunOrvantaAs({"strace", "-f", "-qq", "-y", "-e", "signal=none", "-e",
                                    "trace=mkdir,mkdirat,fsync,execve", "-o", log, ORVANTA_EXE},
                                   home, {"-t", "make", "Guessing Game"});
  ASSERT_EQ(r.Status, 0) << "strace is a test peer (tools/install-deps.sh)\n" << Tail(r.Out);
  const std::vector<Event> events = ProgramEvents(ReadFile(log));
  std::set<std::string> made;
  std::string unsynced;
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string& folder = events[i].Path;
    if (!events[i].Made || !folder.starts_with(home + "/")) continue;
    made.insert(folder);
    const std::string parent = folder.substr(0, folder.rfind('/'));
    size_t synced = i + 1, inside = i + 1;
    while (synced < events.size() && (events[synced].Made || events[synced].Path != parent)) ++synced;
    while (inside < events.size() && (events[inside].Made || !(events[inside].Path + "/").starts_with(folder + "/")))
      ++inside;
    if (synced == events.size())
      unsynced += folder + ": its parent never synced\n";
    else if (inside < synced)
      unsynced += folder + ": " + events[inside].Path + " synced before its parent\n";
  }
  EXPECT_EQ(unsynced, "");
  for (const char* folder : {"/.local/state", "/.local/state/Orvanta", "/.local/state/Orvanta/Dromelith_Custom",
                             "/.local/bin", "/.config", "/.config/Orvanta", "/.cache/Orvanta"})
    EXPECT_TRUE(made.count(home + folder)) << folder << " made by the program, as the trace shows";
}

}  // namespace
