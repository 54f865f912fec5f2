// A start with a full disk: every write that fails says so, with the path and
// the reason, and the node package that cannot be made is named in the fatal
// report.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "FullDisk.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

TEST(FullDiskLaunch, FailedWritesAreSaidWithTheirPaths) {
  TempDir outer;
  FullDisk disk(outer.Path + "/home", "16m");
  if (!disk.Mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  const std::string home = disk.Path;
  // A first start makes the folders and leaves the start-up package; then every
  // file but the package goes and the disk is filled.
  RunResult first = RunOrvanta(home, {"-t", "report", "x"});
  ASSERT_EQ(first.Status, 0) << first.Out;
  const std::string package = home + "/.local/share/Orvanta/Dromelith_Branded/SyKwi.000.dm";
  for (const auto& e : std::filesystem::recursive_directory_iterator(home))
    if (e.is_regular_file() && e.path() != package) std::filesystem::remove(e.path());
  disk.Fill();

  RunResult r = RunOrvanta(home, {"-t", "report", "x"}, {"ORVANTA_ALERT_BOX=0"});
  EXPECT_EQ(r.Status, 255) << r.Out;
  const std::string state = home + "/.local/state/Orvanta/";
  const std::string full = ": No space left on device";
  EXPECT_EQ(Count(r.Out, "LOG WRITE_FAILED: " + state + "Log/Orvanta_LOG.w.txt" + full), 1u) << r.Out;
  EXPECT_EQ(Count(r.Out, "WRITE_FAILED: " + home + "/.local/share/Orvanta/Dromelith_Branded/MoDz.000.dm" + full),
            1u)
      << r.Out;
  size_t fatal = r.Out.find("Auto-Create Failed for NODE Dromelith @ " + state + "Dromelith_Custom/DxKo.");
  ASSERT_NE(fatal, std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.compare(r.Out.find(".000.dm", fatal), 7 + full.size(), ".000.dm" + full), 0) << r.Out;
  EXPECT_NE(r.Out.find("Orvanta Log Ends @ "), std::string::npos) << "the shut-down still runs\n" << r.Out;
}

// A home a first start fits in: the copy of the program it installs there,
// and room for the start-up package (8 MB), the stores and the log.
std::string HomeSize() { return FullDisk::Holding(ORVANTA_EXE, size_t{48} << 20); }

// The user's stores under home, by path.
std::map<std::string, std::string> Stores(const std::string& home) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
    const std::string name = e.path().filename();
    if (e.is_regular_file() && (name.rfind("SELF__", 0) == 0 || name.rfind("HISTORY__", 0) == 0))
      out[e.path()] = ReadFile(e.path());
  }
  return out;
}

// A make whose save meets a full disk: the save says so at ERROR level with
// the store file and the system's reason, the make's own line says the same
// reason, the run exits 1, and the stores the run before made stay as they
// were, byte for byte.
TEST(FullDiskLaunch, AMakeWhoseSaveFailsSaysWhyAndExitsNonZero) {
  TempDir outer;
  FullDisk disk(outer.Path + "/home", HomeSize());
  ASSERT_TRUE(disk.Mounted) << "a tmpfs could not be mounted (the tests run as root)";
  const std::string home = disk.Path;
  const std::vector<std::string> env = {"ORVANTA_RUNTIME_TASK_SECONDS=1", "ORVANTA_ALERT_BOX=0"};
  RunResult first = RunOrvanta(home, {"-t", "report", "x"}, env);
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::map<std::string, std::string> before = Stores(home);
  ASSERT_EQ(before.size(), 4u) << "two stores and their companions\n" << Tail(first.Out);
  disk.Fill();

  // No bound on the make: on a slow machine it would end the make first.
  RunResult r = RunOrvanta(home, {"-t", "make", "Calculator"}, {"ORVANTA_ALERT_BOX=0"});
  EXPECT_EQ(r.Status, 1) << Tail(r.Out);
  const std::string failed = "\nMAKE FAILED: the study store ";
  const size_t line = r.Out.find(failed);
  ASSERT_NE(line, std::string::npos) << Tail(r.Out);
  const std::string made = r.Out.substr(line + 1, r.Out.find('\n', line + 1) - line - 1);
  EXPECT_TRUE(made.ends_with(" was not saved: write: No space left on device")) << made;
  EXPECT_NE(r.Out.find("KAL__PARSE_END CLAUSE_Fo_60 "), std::string::npos) << "the parse ran\n" << Tail(r.Out);
  for (const auto& [path, bytes] : before) {
    if (path.compare(path.size() - 3, 3, ".dm") != 0) continue;
    const size_t at = r.Out.find("Save Failed: " + path + ": ");
    ASSERT_NE(at, std::string::npos) << path << "\n" << Tail(r.Out);
    const size_t from = r.Out.rfind('\n', at) + 1;
    const std::string line = r.Out.substr(from, r.Out.find('\n', at) - from);
    EXPECT_NE(line.find("@ Hrx2:Trx7 ]"), std::string::npos) << "at ERROR level: " << line;
    EXPECT_NE(line.find(": write: No space left on device"), std::string::npos) << line;
  }
  EXPECT_TRUE(Stores(home) == before) << "the stores are the old ones";
  EXPECT_EQ(r.Out.find("Received SIG"), std::string::npos) << Tail(r.Out);

  // Ended by its bound after the parse, the make leaves the saving to the
  // shut-down, and its line says that save failed rather than that the stores
  // hold what it parsed; before the parse there was nothing to say.
  RunResult bounded = RunOrvanta(home, {"-t", "make", "Calculator"},
                                 {"ORVANTA_RUNTIME_TASK_SECONDS=0.001", "ORVANTA_ALERT_BOX=0"});
  EXPECT_EQ(bounded.Status, 1) << Tail(bounded.Out);
  const size_t at = bounded.Out.find("\nMAKE FAILED: ");
  ASSERT_NE(at, std::string::npos) << Tail(bounded.Out);
  const std::string over = "MAKE FAILED: Calculator took longer than runtime_task_seconds (0.001 s)";
  const bool parsed = bounded.Out.find("KAL__PARSE_END CLAUSE_Fo_60 ") != std::string::npos;
  EXPECT_EQ(bounded.Out.substr(at + 1, bounded.Out.find('\n', at + 1) - at - 1),
            over + (parsed ? "; saving the stores with what the make parsed failed at the shut-down: write: No space "
                             "left on device"
                           : ""));
  EXPECT_TRUE(Stores(home) == before) << "the stores are the old ones";
}

// A store that cannot be made at the start: the fatal report names the file
// it tried and the system's reason, not only the user and host names.
TEST(FullDiskLaunch, AStoreThatCannotBeMadeIsNamedWithTheReason) {
  TempDir outer;
  FullDisk disk(outer.Path + "/home", HomeSize());
  if (!disk.Mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  const std::string home = disk.Path;
  const std::vector<std::string> env = {"ORVANTA_RUNTIME_TASK_SECONDS=1", "ORVANTA_ALERT_BOX=0"};
  RunResult first = RunOrvanta(home, {"-t", "report", "x"}, env);
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::map<std::string, std::string> made = Stores(home);
  ASSERT_EQ(made.size(), 4u) << Tail(first.Out);
  for (const auto& store : made) std::filesystem::remove(store.first);
  disk.Fill();

  RunResult r = RunOrvanta(home, {"-t", "report", "x"}, env);
  EXPECT_EQ(r.Status, 255) << Tail(r.Out);
  std::string study;
  for (const auto& store : made)
    if (store.first.find("/SELF__") != std::string::npos && store.first.compare(store.first.size() - 3, 3, ".dm") == 0)
      study = store.first;
  EXPECT_NE(r.Out.find("Cannot create " + study + ": write: No space left on device"), std::string::npos)
      << Tail(r.Out);
  EXPECT_TRUE(Stores(home).empty()) << "no torn store is left";
}

// A first make on a home too small for the user's stores: the fatal report
// names the store it could not make, and the make still prints its one line
// with that reason and exits non-zero. Given room, the next make makes them.
// The home holds the start-up package and 2 MB more: the program's copy never
// fits, the layout state and the log do, the study store (about 3 MB) does not.
TEST(FullDiskLaunch, AFirstMakeWhoseStoresCannotBeMadeSaysWhyOnItsLine) {
  TempDir outer;
  FullDisk disk(outer.Path + "/home", FullDisk::Holding(ORVANTA_ENTRY_PACKAGE, size_t{2} << 20));
  ASSERT_TRUE(disk.Mounted) << "a tmpfs could not be mounted (the tests run as root)";
  const std::string home = disk.Path;
  const std::vector<std::string> make = {"-t", "make", "Guessing Game"};
  const RunResult r = RunOrvanta(home, make, {"ORVANTA_ALERT_BOX=0"});
  EXPECT_NE(r.Status, 0) << Tail(r.Out);
  const std::string cannot = "Cannot create " + home + "/.local/state/Orvanta/Dromelith_Custom/SELF__";
  const size_t fatal = r.Out.find(cannot);
  ASSERT_NE(fatal, std::string::npos) << "the fatal report stays\n" << Tail(r.Out);
  const std::string reason = r.Out.substr(fatal, r.Out.find('\033', fatal) - fatal);
  EXPECT_TRUE(reason.ends_with(".dm: write: No space left on device")) << reason;
  EXPECT_EQ(Count(r.Out, "\nMAKE FAILED: ") + Count(r.Out, "\nMADE: "), 1u) << Tail(r.Out);
  EXPECT_NE(r.Out.find("\nMAKE FAILED: \"Guessing Game\" not made: " + reason + "\n"), std::string::npos)
      << Tail(r.Out);
  EXPECT_TRUE(Stores(home).empty()) << "no torn store is left";

  ASSERT_TRUE(disk.Resize(HomeSize()));
  const RunResult next = RunOrvanta(home, make, {"ORVANTA_ALERT_BOX=0"});
  EXPECT_EQ(next.Status, 0) << Tail(next.Out);
  EXPECT_EQ(Count(next.Out, "\nMAKE FAILED: ") + Count(next.Out, "\nMADE: "), 1u) << Tail(next.Out);
  EXPECT_NE(next.Out.find("\nMADE: Guessing Game (8 clauses parsed) saved in "), std::string::npos)
      << Tail(next.Out);
  EXPECT_EQ(Stores(home).size(), 4u) << "two stores and their companions";
}

}  // namespace
