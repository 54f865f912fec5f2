// A start whose open, read or status call of a user's store fails for a
// reason of the system (a process short of descriptors or memory, a failing
// disk, a file it may not read), as a user meets it: a make in a home where
// makes ran, one call of the study, the attic, a companion or the layout
// state failed by strace as the kernel fails it. The make ends non-zero with
// a line naming the file; nothing is set aside, nothing is made anew over
// the user's file, every file stays byte for byte; the next plain make
// opens them and each store's save count goes on from where it was.
#include <gtest/gtest.h>

#include <string.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

const std::vector<std::string> kMake = {"-t", "make", "Guessing Game"};
constexpr u64 kRevisionAt = 40;  // the store header's save-all revision

// Every file below home whose name starts with prefix (and ends with end),
// by path.
std::vector<std::string> Named(const std::string& home, const std::string& prefix, const std::string& end = "") {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.rfind(prefix, 0) == 0 && name.size() >= end.size() &&
        name.compare(name.size() - end.size(), end.size(), end) == 0)
      found.push_back(e.path().string());
  }
  return found;
}

std::string One(const std::string& home, const std::string& prefix, const std::string& end) {
  const std::vector<std::string> found = Named(home, prefix, end);
  EXPECT_EQ(found.size(), 1u) << prefix << "*" << end;
  return found.empty() ? "" : found[0];
}

// The user's files a start reads: the stores, their companions and the
// layout state, by path.
std::map<std::string, std::string> UserFiles(const std::string& home) {
  std::map<std::string, std::string> files;
  for (const auto& [prefix, end] : std::vector<std::pair<std::string, std::string>>{
           {"SELF__", ".dm"}, {"SELF__", ".dmc"}, {"HISTORY__", ".dm"}, {"HISTORY__", ".dmc"}, {"DxKo.", ".dm"}})
    for (const std::string& p : Named(home, prefix, end)) files[p] = ReadFile(p);
  return files;
}

u64 Revision(const std::string& path) {
  const std::string f = ReadFile(path);
  u64 v = 0;
  if (f.size() >= kRevisionAt + 8) memcpy(&v, f.data() + kRevisionAt, 8);
  return v;
}

void CopyHome(const std::string& from, const std::string& to) {
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing |
                                      std::filesystem::copy_options::copy_symlinks);
}

struct Failed {
  const char* File;  // name prefix and end of the file whose call fails
  const char* End;
  const char* Calls;  // strace's set
  const char* Error;
  int When;
};

}  // namespace

TEST(StoreOpenFailedLaunch, AStoreTheSystemFailsToReadIsKeptAndTheNextMakeGoesOnFromIt) {
  TempDir made_dir;
  const std::string made = std::filesystem::canonical(made_dir.Path).string();
  for (int i = 0; i < 2; ++i) {
    const RunResult r = RunOrvanta(made, kMake);
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  }
  const std::string study = One(made, "SELF__", ".dm"), attic = One(made, "HISTORY__", ".dm");
  ASSERT_FALSE(study.empty() || attic.empty());
  ASSERT_EQ(Named(made, "DxKo.", ".dm").size(), 1u) << "the layout state";
  // What one plain make does to the save counts, as the rows must find it.
  u64 study_next, attic_next;
  {
    TempDir control_dir;
    const std::string control = std::filesystem::canonical(control_dir.Path).string();
    CopyHome(made, control);
    const RunResult r = RunOrvanta(control, kMake);
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    study_next = Revision(control + study.substr(made.size()));
    attic_next = Revision(control + attic.substr(made.size()));
    ASSERT_GT(study_next, Revision(study));
    ASSERT_GT(attic_next, Revision(attic));
  }
  std::vector<Failed> cases = {
      {"SELF__", ".dm", "openat,openat2", "EMFILE", 1},
      {"SELF__", ".dm", "pread64", "EIO", 1},
      {"SELF__", ".dm", "fstat,newfstatat", "EIO", 1},
      {"HISTORY__", ".dm", "openat,openat2", "EACCES", 1},
      {"HISTORY__", ".dmc", "pread64", "EIO", 1},
      {"DxKo.", ".dm", "openat,openat2", "EMFILE", 1},
      {"DxKo.", ".dm", "read", "EIO", 1},
  };
  if (getenv("ORVANTA_LONG_TESTS"))
    cases.insert(cases.end(), {
                                  {"SELF__", ".dm", "openat,openat2", "ENOMEM", 1},
                                  {"SELF__", ".dm", "pread64", "EIO", 2},
                                  {"SELF__", ".dm", "pread64", "ENOMEM", 5},
                                  {"SELF__", ".dmc", "openat,openat2", "EIO", 1},
                                  {"HISTORY__", ".dm", "openat,openat2", "EMFILE", 1},
                                  {"HISTORY__", ".dm", "pread64", "EIO", 3},
                                  {"DxKo.", ".dm", "openat,openat2", "EMFILE", 2},
                                  {"DxKo.", ".dm", "openat,openat2", "EACCES", 2},
                              });
  for (const Failed& c : cases) {
    SCOPED_TRACE(std::string(c.File) + "*" + c.End + ": " + c.Calls + " " + c.Error + " at " +
                 std::to_string(c.When));
    TempDir home_dir;
    const std::string home = std::filesystem::canonical(home_dir.Path).string();
    CopyHome(made, home);
    const std::string file = One(home, c.File, c.End);
    ASSERT_FALSE(file.empty());
    const std::map<std::string, std::string> before = UserFiles(home);
    const RunResult failed = RunOrvantaAs(
        // The file by its path (calls on a descriptor of it) and by its name
        // (the program opens it relative to its folder's descriptor).
        {"strace", "-f", "-o", "/dev/null", "-P", file, "-P", std::filesystem::path(file).filename().string(), "-e",
         std::string("trace=") + c.Calls, "-e",
         std::string("inject=") + c.Calls + ":error=" + c.Error + ":when=" + std::to_string(c.When), ORVANTA_EXE},
        home, kMake);
    EXPECT_NE(failed.Status, 0) << "strace is a test peer (tools/install-deps.sh)\n" << Tail(failed.Out);
    EXPECT_NE(failed.Out.find("kept as it is"), std::string::npos) << Tail(failed.Out);
    EXPECT_NE(failed.Out.find(std::filesystem::path(file).filename().string()), std::string::npos)
        << "the line names the file\n" << Tail(failed.Out);
    EXPECT_EQ(failed.Out.find("Making New"), std::string::npos) << Tail(failed.Out);
    EXPECT_EQ(failed.Out.find("DxKo__MADE"), std::string::npos) << Tail(failed.Out);
    EXPECT_TRUE(UserFiles(home) == before) << "a file changed\n" << Tail(failed.Out);
    EXPECT_TRUE(Named(home, "SELF__", "").size() + Named(home, "HISTORY__", "").size() == 4)
        << "nothing set aside or left beside them\n" << Tail(failed.Out);

    const RunResult plain = RunOrvanta(home, kMake);
    ASSERT_EQ(plain.Status, 0) << Tail(plain.Out);
    EXPECT_EQ(plain.Out.find("Making New"), std::string::npos) << Tail(plain.Out);
    EXPECT_EQ(Revision(home + study.substr(made.size())), study_next) << "the study's saves go on";
    EXPECT_EQ(Revision(home + attic.substr(made.size())), attic_next) << "the attic's saves go on";
    if (HasFailure()) return;
  }
}
