// A fresh make killed at one of its file events, then one whole make: the
// desktop integration is whole, whatever the kill left half-done. The events
// are the program's own calls in a trace of a fresh make (its main thread,
// where the start and the install run); strace kills a second fresh make at
// the same count of the same call. `make test` kills before each desktop
// tool (the program's files in place, the tool yet to run: a kill between a
// file's rename and its folder's sync leaves the disk as this does) and at
// the program's first event after each tool's exit (what the tool made in
// place, the program's own touches after it, such as the icons' modes, yet to
// come); ORVANTA_LONG_TESTS=1 kills at every event, a quarter of an hour.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "DesktopWhole.h"
#include "OrvantaTest.h"
#include "PowerCut.h"

using namespace orvanta_test;

namespace {

const std::vector<std::string> kMake = {"-t", "make", "Guessing Game"};
const std::string kEvents =
    "fsync,fdatasync,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,chmod,fchmod,fchmodat,clone3";
// Traced beside the events, never killed at: where a tool's exit is reaped.
const std::string kReaped = "wait4";

// A make of the program's main thread under strace: traced into log, killed
// at the count-th call of name when one is given.
RunResult Make(const std::string& home, const std::vector<std::string>& env, const std::string& log,
               const std::string& name = "", int count = 0) {
  std::vector<std::string> command{"strace", "-qq", "-y", "-e", "signal=none", "-o", log, "-e",
                                   "trace=" + (name.empty() ? kEvents + "," + kReaped : name)};
  if (count) command.insert(command.end(), {"-e", "inject=" + name + ":signal=KILL:when=" + std::to_string(count)});
  command.push_back(ORVANTA_EXE);
  return RunOrvantaAs(command, home, kMake, env);
}

// A call as another run on another home makes it: its home, its addresses,
// the numbers of the unnamed files it writes and what it wrote back (a
// killed call never wrote) left out.
std::string Shape(const TracedCall& c, const std::string& folder) {
  const std::string home = std::filesystem::canonical(folder).string();
  std::string args = c.Args.substr(0, std::min(c.Args.find(" => "), c.Args.find(" <unfinished")));
  for (size_t at; (at = args.find(home)) != std::string::npos;) args.replace(at, home.size(), "~");
  static const std::regex kAddress("0x[0-9a-f]+"), kUnnamed("/#[0-9]+>");
  return c.Name + "(" + std::regex_replace(std::regex_replace(args, kAddress, "0x"), kUnnamed, "/#>") + ")";
}

TEST(KillSweep, AFreshMakeKilledAtAnEventThenOneMakeLeavesTheDesktopWhole) {
  TempDir reference, runtime, traces;
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime.Path};  // a killed run leaves its own
  const RunResult traced = Make(reference.Path, env, traces / "reference.txt");
  ASSERT_EQ(traced.Status, 0) << "strace is a test peer (tools/install-deps.sh)\n" << Tail(traced.Out);
  struct Event {
    std::string Name, Shape;
    int Count;
  };
  std::vector<Event> events;
  std::map<std::string, int> counts;
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  bool reaped = false;  // a tool's exit was reaped: the next event is the one after it
  for (const TracedCall& c : TracedCalls(ReadFile(traces / "reference.txt"))) {
    if (c.Name == kReaped) {
      reaped = reaped || c.Succeeded();
      continue;
    }
    const int count = ++counts[c.Name];
    const bool tool = c.Name == "clone3" && c.Args.find("CLONE_VFORK") != std::string::npos;
    if (every || tool || reaped) events.push_back({c.Name, Shape(c, reference.Path), count});
    reaped = false;
  }
  ASSERT_GE(events.size(), 8u) << "the install's tools: two icons, the MIME type, the desktop file's check and "
                                  "the association's, the icon caches, the desktop database";
  // Under the sanitizer the whole make checks no leaks: after the kill at
  // the second tool its leak checker's tracer faults at the exit on a
  // dynamic TLS block of its own records ("DTLS 9 at 0x2ad-0x10000013af"),
  // which says nothing of the program. Its other checks stay on.
  std::vector<std::string> whole_env = env;
  for (const std::string& x : NoLeakCheck()) whole_env.push_back(x);
  for (const Event& e : events) {
    SCOPED_TRACE(e.Shape + " #" + std::to_string(e.Count));
    TempDir home;
    const RunResult killed = Make(home.Path, env, traces / "killed.txt", e.Name, e.Count);
    ASSERT_EQ(killed.Status, 128 + SIGKILL) << Tail(killed.Out);
    const std::vector<TracedCall> calls = TracedCalls(ReadFile(traces / "killed.txt"));
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(Shape(calls.back(), home.Path), e.Shape) << "the run took another road";
    const RunResult whole = RunOrvanta(home.Path, kMake, whole_env);
    ASSERT_EQ(whole.Status, 0) << Tail(whole.Out);
    EXPECT_NE(whole.Out.find("\nMADE: "), std::string::npos) << Tail(whole.Out);
    EXPECT_EQ(DesktopLacks(home.Path), "");
  }
}

}  // namespace
