#include <gtest/gtest.h>

#include "OrvantaTest.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace orvanta_test;

static size_t Find(const std::string& text, const std::string& what, size_t from = 0) {
  return text.find(what, from);
}

TEST(Launch, TaskStartsAndShutsDownInOrder) {
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  const char* order[] = {"*MoDz BRIDGE Open: LAUNCH (Gate) Begins*", "*SyKwi BRIDGE Open:  ENTRY (Foyer) Begins*",
                         "*SyGwo BRIDGE Open: PLATFORM (Cellar) Begins*", "*SyTro BRIDGE Open: WELD (Workshop) Begins*",
                         "*SyTro BRIDGE Closed:WELD (Workshop) Ends*", "*SyGwo BRIDGE Closed:PLATFORM (Cellar) Ends*",
                         "SyKwi__ENTRY__END", "*SyKwi BRIDGE Closed:  ENTRY (Foyer) Ends*",
                         "Orvanta Log Ends @", "*MoDz BRIDGE Closed: LAUNCH (Gate) Ends*"};
  size_t at = 0;
  for (const char* step : order) {
    size_t next = Find(r.Out, step, at);
    ASSERT_NE(next, std::string::npos) << "missing or out of order: " << step << "\n" << r.Out;
    at = next;
  }
  EXPECT_EQ(r.Out.find("LOG *when* CLOSED!"), r.Out.rfind("LOG *when* CLOSED!", r.Out.find("Orvanta Log Begins")))
      << "only records before the log file opens and after it closes may miss it";
}

TEST(Launch, LogFileBeginsAndEnds) {
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  size_t at = r.Out.find("LOG: file://");
  ASSERT_NE(at, std::string::npos);
  std::string path = r.Out.substr(at + 12, r.Out.find('\n', at + 1) - at - 12);
  path = path.substr(0, path.find('\033'));
  std::string log = ReadFile(path);
  ASSERT_FALSE(log.empty()) << path;
  EXPECT_NE(log.find(", ----, Orvanta Log Begins @ "), std::string::npos);
  EXPECT_LT(log.find("Orvanta Log Begins @ "), 80u) << "the first record";
  size_t last = log.rfind(", ----, ", log.size() - 2);
  EXPECT_EQ(log.compare(last, 27, ", ----, Orvanta Log Ends @ "), 0) << log.substr(last);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Folders from the environment a start cannot use. A relative XDG folder is
// invalid and ignored, as if unset: the start uses the default under home,
// and nothing lands below the folder it was started in (the desktop tools it
// runs see the variable unset too). A data folder so deep that the package
// folder below it passes the bound of the stores' folder texts (and the
// version file's path in it the system's limit): the start is refused, nothing
// is written under a cut name, and its line names the whole folder and why.
TEST(Launch, FoldersFromTheEnvironmentTheStartCannotUse) {
  struct Case {
    std::string What;
    std::vector<std::string> Env;
    std::string Made;  // below home: the default folder the start used ("" none)
    std::string Said;  // a line of the output ("" none)
  };
  std::vector<Case> cases;
  const struct {
    const char* Name;
    const char* Default;
  } xdg[] = {
      {"XDG_DATA_HOME", ".local/share/Orvanta/Dromelith_Branded/MoDz.000.dm"},
      {"XDG_STATE_HOME", ".local/state/Orvanta/Log/Orvanta_LOG.w.txt"},
      {"XDG_CONFIG_HOME", ".config/Orvanta/application-x-dromelith.xml"},
      {"XDG_BIN_HOME", ".local/bin/Orvanta__LNX_X64.w.elf"},
      {"XDG_DATA_CACHE", ".cache/Orvanta"},
      {"XDG_INSTALL", ".local/share/applications/Orvanta.desktop"},
      {"XDG_TRASH", ".local/share/Trash"},
      {"XDG_AUTORUN", ".local/config/autorun"},
      {"XDG_RUNTIME_DIR", ""},  // the start makes its own: a guard row
  };
  for (const auto& x : xdg)
    cases.push_back({std::string("relative ") + x.Name, {std::string(x.Name) + "=rel/" + x.Name}, x.Default, ""});

  // The branded folder's path 4,086 bytes long with its "/": past the 2,047
  // characters of a folder text, and the version file's name does not fit
  // beside it within 4,096 bytes.
  TempDir deep;
  std::string data = deep.Path;
  const std::string below = "/.local/share/Orvanta/Dromelith_Branded/";
  while (data.size() + below.size() < 4086) data += "/" + std::string(std::min<size_t>(200, 4086 - below.size() - data.size() - 1), 'd');
  ASSERT_EQ(data.size() + below.size(), 4086u);
  std::filesystem::create_directories(data);
  const std::string branded = data + below;
  cases.push_back({"a data folder near the path limit", {"XDG_DATA_HOME=" + data}, "",
                   "PATH[ 01 - Data_Cold ] REFUSED( XDG_DATA_HOME ): " + data + "/.local/share/Orvanta/ = Path "
                   "leaves no room for the program's files"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home, work;
    EntryPackageSeed(home.Path);
    const RunResult r = RunOrvantaAs({"/usr/bin/env", "-C", work.Path, ORVANTA_EXE}, home.Path, {"-t", "report", "x"}, c.Env);
    if (c.Said.empty()) EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    if (!c.Made.empty()) EXPECT_TRUE(std::filesystem::exists(home / c.Made)) << c.Made << "\n" << Tail(r.Out);
    std::string left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(work.Path)) left += e.path().string() + "\n";
    EXPECT_EQ(left, "") << "nothing below the working folder";
    if (c.Said.empty()) continue;
    EXPECT_NE(r.Out.find(c.Said), std::string::npos) << Tail(r.Out);
    EXPECT_NE(r.Status, 0) << Tail(r.Out);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(branded, ec))
      EXPECT_NE(e.path().filename().string().rfind("MoDz", 0), 0u) << "written under a cut name: " << e.path().filename();
  }
}

// A cache folder that cannot be made (a file or a dangling link at its name,
// a file where the folder holding it goes): the start goes on without the
// cache, which only spares work, and says so.
TEST(Launch, ACacheThatCannotBeMadeCostsOnlyTheCache) {
  const struct {
    const char* What;
    std::function<void(const std::string&)> Lay;
  } cases[] = {
      {"a file at the cache", [](const std::string& home) {
         std::filesystem::create_directories(home + "/.cache");
         WriteFile(home + "/.cache/Orvanta", "stray");
       }},
      {"a dangling link at the cache", [](const std::string& home) {
         std::filesystem::create_directories(home + "/.cache");
         std::filesystem::create_symlink(home + "/nowhere", home + "/.cache/Orvanta");
       }},
      {"a file at .cache", [](const std::string& home) { WriteFile(home + "/.cache", "stray"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    c.Lay(home.Path);
    const RunResult r = RunOrvanta(home.Path, {"-t", "make", "Guessing Game"});
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    EXPECT_NE(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);
    EXPECT_NE(r.Out.find("PATH[ 05 - Cache ] NOT_USED: the program runs without its cache."), std::string::npos)
        << Tail(r.Out);
  }
}

// A home whose .local is a link to a folder beside the home, as a dotfile
// manager makes it (relative, or absolute): the data folders lie through it,
// and the start makes its stores there as in a plain home.
TEST(Launch, AHomeWhoseLocalIsALinkOutOfItMakesItsStores) {
  for (const bool relative : {true, false}) {
    SCOPED_TRACE(relative ? "../disk/local" : "an absolute link");
    TempDir root;
    const std::string home = root / "home", disk = root / "disk/local";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(disk);
    std::filesystem::create_symlink(relative ? "../disk/local" : disk, home + "/.local");
    const RunResult r = RunOrvanta(home, {"-t", "make", "Guessing Game"});
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    EXPECT_NE(r.Out.find("\nMADE: Guessing Game"), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("MAKE FAILED"), std::string::npos) << Tail(r.Out);
    std::vector<std::string> stores;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(disk + "/state/Orvanta/Dromelith_Custom", ec))
      if (e.path().extension() == ".dm") stores.push_back(e.path().filename().string());
    EXPECT_FALSE(stores.empty()) << "no store in the data folder through the link\n" << Tail(r.Out);
    EXPECT_TRUE(std::filesystem::is_symlink(home + "/.local")) << "the link stays a link";
  }
}

// A relative HOME names no folder of its own: the start takes the password
// database's home (here a folder of the test's, mounted over it), says so,
// and makes nothing below the folder it was started in.
TEST(Launch, ARelativeHomeTakesThePasswordDatabasesHome) {
  TempDir pwhome, work;
  EntryPackageSeed(pwhome.Path);
  const std::string script = "set -e; PWHOME=$(getent passwd $(id -u) | cut -d: -f6); mount --bind '" + pwhome.Path +
                             "' \"$PWHOME\"; cd '" + work.Path + "'; HOME=rel/home exec '" ORVANTA_EXE "' -t report x";
  std::vector<std::string> env{"SDL_AUDIO_DRIVER=dummy", std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/"};
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
                        "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN", "SUDO_UID", "PKEXEC_UID"})
    env.push_back(std::string(v) + "=");
  const RunResult r = orvanta_test::Run({"unshare", "--mount", "bash", "-c", script}, env);
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_NE(r.Out.find("HOME_RELATIVE: HOME=rel/home is not a folder's path; the password database's home is used."),
            std::string::npos)
      << Tail(r.Out);
  EXPECT_TRUE(FileExists(pwhome / ".local/state/Orvanta/Log/Orvanta_LOG.w.txt"));
  EXPECT_TRUE(FileExists(pwhome / ".local/share/applications/Orvanta.desktop"));
  std::string left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(work.Path)) left += e.path().string() + "\n";
  EXPECT_EQ(left, "") << "nothing below the working folder";
}

// The build time stamp of the log header comes from a header the build writes
// when the library changes, never from the configure step: a stamp in the
// objects' flags made every `make run` recompile the whole library.
TEST(Launch, LogHeaderShowsTheBuildStampAndNoFlagsCarryIt) {
  std::string header = ReadFile(std::string(ORVANTA_BINARY_DIR) + "/generated/OrvantaBuildStamp.h");
  size_t at = header.find("#define ORVANTA_BUILD_STAMP \"");
  ASSERT_NE(at, std::string::npos) << header;
  at += 29;
  std::string stamp = header.substr(at, header.find('"', at) - at);
  EXPECT_EQ(stamp.size(), 24u) << "like \"Thu May 15 16:46:06 2025\": " << stamp;
  // The objects' flags: make's generator keeps them per target, Ninja in its
  // one build file.
  std::string flags = ReadFile(std::string(ORVANTA_BINARY_DIR) + "/CMakeFiles/orvanta_core.dir/flags.make");
  if (flags.empty()) flags = ReadFile(std::string(ORVANTA_BINARY_DIR) + "/build.ninja");
  ASSERT_NE(flags.find("ORVANTA_BUILD_STAMP_FILE="), std::string::npos) << "the log file's object names the header";
  EXPECT_EQ(flags.find("ORVANTA_BUILD_STAMP="), std::string::npos) << flags;

  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("BUILD_DATE^BriDz__TrzGi: " + stamp), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("BriDz__TrzGi: " + stamp, r.Out.find("ARG_#")), std::string::npos) << r.Out;
}

// Configuring again and building the program with nothing changed builds
// nothing. It reconfigures the build folder the tests run from, so it runs
// only when asked (ORVANTA_REBUILD_TEST=1).
TEST(Launch, SecondBuildWithNothingChangedBuildsNothing) {
  if (!getenv("ORVANTA_REBUILD_TEST")) GTEST_SKIP() << "set ORVANTA_REBUILD_TEST=1 to run";
  RunResult configure = orvanta_test::Run({"cmake", "-S", ORVANTA_SOURCE_DIR, "-B", ORVANTA_BINARY_DIR}, {}, 600);
  ASSERT_EQ(configure.Status, 0) << configure.Out;
  RunResult build = orvanta_test::Run({"cmake", "--build", ORVANTA_BINARY_DIR, "--target", "orvanta"}, {}, 1800);
  ASSERT_EQ(build.Status, 0) << build.Out;
  for (const char* step : {"Building", "Linking", "Generating", "Writing the start-up package"})
    EXPECT_EQ(build.Out.find(step), std::string::npos) << step << "\n" << build.Out;
}
