// A power cut right after a make's line, on the strictest disk: a file's bytes
// as they were at its last sync, a folder's entries as they were at the
// folder's last sync. Everything the make left below home, the desktop
// tools' files included, must come through; only the last lines of the log
// and of its page may go, as any log's do (nothing syncs them). The same after a make killed
// halfway: what the killed run left unsynced, the next make puts on the disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesktopWhole.h"
#include "OrvantaTest.h"
#include "PowerCut.h"

using namespace orvanta_test;

namespace {

const std::vector<std::string> kMake = {"-t", "make", "Guessing Game"};

// A make traced for the model into log; inject adds strace's options for a
// kill. The log's folder is its runtime folder: a killed run leaves its own
// behind, and it lies outside home.
RunResult TracedMake(const std::string& home, const std::string& log, const std::vector<std::string>& inject = {},
                     const std::vector<std::string>& env = {}) {
  std::vector<std::string> command = PowerCutStrace(log);
  command.insert(command.end(), inject.begin(), inject.end());
  command.push_back(ORVANTA_EXE);
  std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + std::filesystem::path(log).parent_path().string()};
  environment.insert(environment.end(), env.begin(), env.end());
  return RunOrvantaAs(command, home, kMake, environment);
}

// What a cut now loses, but the last lines of the log and of its page, and
// the state folder's lock file: the kernel's lock on it ends with the power,
// and a start makes the file again.
std::string Losses(const PowerCutModel& model) {
  std::string out;
  for (const std::string& l : model.Lost()) {
    const bool log = l.find("/Log/Orvanta_LOG") != std::string::npos && l.ends_with(": its bytes not synced");
    const bool lock = l.find("/Orvanta.lock: ") != std::string::npos;
    if (!log && !lock) out += l + "\n";
  }
  return out;
}

// strace's count for a kill at the program's first call of `name` after the
// call `after` picks: calls of that name are counted, failed ones too, in the
// program's own thread (the first to show in the trace). 0 when none comes.
int KillCount(const std::vector<TracedCall>& calls, const std::string& name,
              const std::function<bool(const TracedCall&)>& after) {
  int count = 0;
  bool seen = false;
  for (const TracedCall& c : calls) {
    if (c.Pid != calls.front().Pid) continue;
    if (c.Name == name) ++count;
    if (seen && c.Name == name) return count;
    seen = seen || after(c);
  }
  return 0;
}

// The program's last call in a killed run's trace: the one the kill stopped.
TracedCall Stopped(const std::vector<TracedCall>& calls) {
  TracedCall last{0, "", "", ""};
  for (const TracedCall& c : calls)
    if (c.Pid == calls.front().Pid) last = c;
  return last;
}

// A make killed at the count-th call of name (in the program's thread): its
// trace, the call the kill stopped being that one, unfinished.
std::string KilledMake(const std::string& home, const std::string& log, const std::string& name, int count) {
  const RunResult kill = TracedMake(home, log, {"-e", "inject=" + name + ":signal=KILL:when=" + std::to_string(count)});
  EXPECT_EQ(kill.Status, 128 + SIGKILL) << Tail(kill.Out);
  const std::string trace = ReadFile(log);
  const TracedCall stopped = Stopped(TracedCalls(trace));
  EXPECT_EQ(stopped.Name + " " + stopped.Answer, name + " ?");
  return trace;
}

// The whole make after a killed one, traced into log: it runs no tool, and a
// cut at its line loses nothing.
void NextMakeLosesNothing(PowerCutModel& model, const std::string& home, const std::string& log) {
  const RunResult whole = TracedMake(home, log);
  ASSERT_EQ(whole.Status, 0) << Tail(whole.Out);
  const std::string trace = ReadFile(log);
  ASSERT_TRUE(model.Replay(trace, "MADE: "));
  EXPECT_EQ(trace.find("CLONE_VFORK"), std::string::npos) << "a tool ran";
  EXPECT_EQ(Losses(model), "");
}

std::string Home(const TempDir& scratch) {
  const std::string home = std::filesystem::canonical(scratch.Path).string();
  EntryPackageSeed(home);
  return home;
}

TEST(PowerCutLaunch, AFreshMakeAndTheNextLoseNothingAtTheirLine) {
  TempDir scratch, traces;
  const std::string home = Home(scratch);
  PowerCutModel fresh(home);
  const RunResult first = TracedMake(home, traces / "fresh.txt");
  ASSERT_EQ(first.Status, 0) << "strace is a test peer (tools/install-deps.sh)\n" << Tail(first.Out);
  const std::string trace = ReadFile(traces / "fresh.txt");
  ASSERT_TRUE(fresh.Replay(trace, "MADE: ")) << Tail(first.Out);
  EXPECT_EQ(Losses(fresh), "");
  EXPECT_EQ(DesktopLacks(home), "");

  // A make that finds everything in place runs no tool and syncs no file
  // system: it pays nothing for the install.
  PowerCutModel again(home);
  const RunResult second = TracedMake(home, traces / "again.txt");
  ASSERT_EQ(second.Status, 0) << Tail(second.Out);
  const std::string next = ReadFile(traces / "again.txt");
  ASSERT_TRUE(again.Replay(next, "MADE: "));
  EXPECT_EQ(Losses(again), "");
  EXPECT_EQ(next.find("syncfs("), std::string::npos);
  EXPECT_EQ(next.find("CLONE_VFORK"), std::string::npos) << "a tool ran";

  // Killed after the desktop file's rename, before its folder's sync: the
  // next make finds the desktop file current, and must still run the tool
  // that indexes it and put what the tools wrote on the disk.
  const int count = KillCount(TracedCalls(trace), "fsync", [](const TracedCall& c) {
    return c.Name.rfind("rename", 0) == 0 && c.Succeeded() && c.Args.find(", \"Orvanta.desktop\"") != std::string::npos;
  });
  ASSERT_GT(count, 0) << "no folder sync after the desktop file's rename";
  TempDir killed_scratch;
  const std::string killed = Home(killed_scratch);
  PowerCutModel model(killed);
  const std::string killed_trace = KilledMake(killed, traces / "killed.txt", "fsync", count);
  ASSERT_FALSE(HasFailure());
  const TracedCall stopped = Stopped(TracedCalls(killed_trace));
  ASSERT_NE(stopped.Args.find("<" + killed + "/.local/share/applications>"), std::string::npos) << stopped.Args;
  model.Replay(killed_trace);
  const RunResult whole = TracedMake(killed, traces / "whole.txt");
  ASSERT_EQ(whole.Status, 0) << Tail(whole.Out);
  ASSERT_TRUE(model.Replay(ReadFile(traces / "whole.txt"), "MADE: "));
  EXPECT_EQ(Losses(model), "");
  EXPECT_EQ(DesktopLacks(killed), "");
}

// A program folder a killed run made and never synced into its parent: the
// next make finds it and makes nothing, and no tool runs to sync the disk on
// its behalf (the integration is whole).
TEST(PowerCutLaunch, AFolderAKilledRunMadeIsOnTheDiskAtTheNextMakesLine) {
  TempDir scratch, traces;
  const std::string home = Home(scratch);
  const RunResult first = RunOrvanta(home, kMake);
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string cache = home + "/.cache/Orvanta";
  ASSERT_TRUE(std::filesystem::remove(cache));
  PowerCutModel model(home);
  // The one folder to make is the first to sync its parent.
  const std::string killed_trace = KilledMake(home, traces / "killed.txt", "fsync", 1);
  ASSERT_FALSE(HasFailure());
  const TracedCall stopped = Stopped(TracedCalls(killed_trace));
  ASSERT_NE(stopped.Args.find("<" + home + "/.cache>"), std::string::npos) << stopped.Args;
  ASSERT_TRUE(std::filesystem::is_directory(cache));
  model.Replay(killed_trace);
  EXPECT_EQ(Losses(model), cache + ": gone\n") << "the killed run's folder is off the disk";
  NextMakeLosesNothing(model, home, traces / "whole.txt");
}

// Stand-ins for the desktop tools that run the real one, then end by a
// signal (a terminal closed under `make run` sends SIGHUP): each ran, and what
// it wrote must reach the disk as if it had exited.
TEST(PowerCutLaunch, ToolsEndedByASignalHaveWhatTheyWroteSyncedByTheLine) {
  TempDir scratch, traces, bin;
  for (const char* tool : {"/usr/bin/xdg-icon-resource", "/usr/bin/xdg-mime", "/usr/sbin/update-icon-caches",
                           "/usr/bin/update-desktop-database", "/usr/bin/update-mime-database",
                           "/usr/bin/desktop-file-validate"}) {
    const std::string wrapper = bin / std::filesystem::path(tool).filename().string();
    WriteFile(wrapper, std::string("#!/bin/sh\n") + tool + " \"$@\"\nkill -HUP $$\n");
    chmod(wrapper.c_str(), 0755);
  }
  const std::string home = Home(scratch);
  PowerCutModel model(home);
  const RunResult r = TracedMake(home, traces / "hup.txt", {}, {"PATH=" + bin.Path + ":/usr/sbin:/usr/bin:/bin"});
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  ASSERT_NE(r.Out.find("CLI_Err #1\033"), std::string::npos) << "the tools ended by SIGHUP\n" << Tail(r.Out);
  ASSERT_TRUE(model.Replay(ReadFile(traces / "hup.txt"), "MADE: ")) << Tail(r.Out);
  EXPECT_EQ(Losses(model), "");
  EXPECT_EQ(DesktopLacks(home), "");
}

// A fresh make killed at its sync of what the tools wrote: every file is in
// place, unsynced. The next make finds them current and runs no tool, but
// still puts them on the disk before its line.
TEST(PowerCutLaunch, AMakeKilledBeforeTheToolsSyncLeavesTheSyncToTheNext) {
  TempDir scratch, traces;
  const std::string home = Home(scratch);
  PowerCutModel model(home);
  const std::string killed_trace = KilledMake(home, traces / "killed.txt", "syncfs", 1);
  ASSERT_FALSE(HasFailure());
  model.Replay(killed_trace);
  NextMakeLosesNothing(model, home, traces / "whole.txt");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(DesktopLacks(home), "");
  // Synced once, the next make syncs nothing again.
  const RunResult again = TracedMake(home, traces / "again.txt");
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  EXPECT_EQ(ReadFile(traces / "again.txt").find("syncfs("), std::string::npos);
}

// A fresh make whose desktop tools are all missing runs none and syncs no
// file system: the log it began is still on the disk at its line.
TEST(PowerCutLaunch, AFreshMakeWithoutTheToolsKeepsItsLog) {
  TempDir scratch, traces, empty_bin;
  const std::string home = Home(scratch);
  PowerCutModel model(home);
  const RunResult r = TracedMake(home, traces / "fresh.txt", {}, {"PATH=" + empty_bin.Path});
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  ASSERT_TRUE(model.Replay(ReadFile(traces / "fresh.txt"), "MADE: ")) << Tail(r.Out);
  EXPECT_EQ(Losses(model), "");
}

}  // namespace
