#include <gtest/gtest.h>

#include <malloc.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "OrvantaTest.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

class UserFoldersTest : public OrvantaEnv {
 protected:
  // A test's command line, kept until the tear-down: a -p preset in a slot is
  // the argument's own text.
  std::vector<std::string> Arguments;
  std::vector<char*> ArgumentVector;
  void CommandLineSet(std::vector<std::string> arguments) {
    Arguments = std::move(arguments);
    ArgumentVector.clear();
    for (std::string& a : Arguments) ArgumentVector.push_back(a.data());
    ArgumentVector.push_back(nullptr);
    SyKi_l.ArgVector = ArgumentVector.data();
    SyKi_l.ArgCount = (i32)Arguments.size();
  }

  // The step stores allocated paths, which restoring the launch table would
  // drop: those the test leaves in the slots are freed first, but not an
  // argument of its command line.
  void TearDown() override {
    auto release = [&](char* now, const char* before) {
      bool argument = false;
      for (char* a : ArgumentVector) argument = argument || (a && a == now);
      if (now != before && !argument) free(now);
    };
    for (u32 slot = 0; slot < SYKI_PATH_COUNT; ++slot) release(SyKi_l.Paths[slot], Saved.Paths[slot]);
    release(SyKi_l.Strings.LaunchPath, Saved.Strings.LaunchPath);
    OrvantaEnv::TearDown();
  }
  std::string H() const { return Home.Path + "/"; }
  static std::string Slot(u32 slot) { return SyKi_l.Paths[slot] ? SyKi_l.Paths[slot] : "(null)"; }
  static u32 Mode(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xFFFFFFFFu;
  }
  // Every folder that would lie under home goes under base, so a test of
  // where home comes from makes nothing in the real one.
  void AllBesideHome(const std::string& base) {
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_DATA_CACHE", "XDG_BIN_HOME", "XDG_INSTALL",
                             "XDG_CONFIG_HOME", "XDG_TRASH", "XDG_AUTORUN"})
      SetEnv(name, base + "/" + name);
  }
  // Runs the whole step and returns (result, console text).
  std::pair<int, std::string> FoldersSet() {
    CaptureStdout();
    int r = Hra6_Ku__UserFoldersSet(nullptr);
    return {r, GetCapturedStdout()};
  }
};

struct Expected {
  u32 Slot;
  const char* Line;    // start of the console line, before the path
  const char* Suffix;  // path under home
};

constexpr Expected kDefaults[] = {
    {SYKI_PATH_HOME, "Path[00] Home_Found: ", ""},
    {SYKI_PATH_DATA_COLD, "Path[01] Data_Cold: ", ".local/share/Orvanta/"},
    {SYKI_PATH_DATA_HOT, "Path[02] Data_Hot: ", ".local/state/Orvanta/"},
    {SYKI_PATH_BRANDED, "Path[03] Dromelith_Branded: ", ".local/share/Orvanta/Dromelith_Branded/"},
    {SYKI_PATH_CUSTOM, "Path[04] Dromelith_Custom: ", ".local/state/Orvanta/Dromelith_Custom/"},
    {SYKI_PATH_CACHE, "Path[05] Cache: ", ".cache/Orvanta/"},
    {SYKI_PATH_BACKUP, "Path[06] Backup: ", ".local/share/Orvanta/Backup/"},
    {SYKI_PATH_STAGING, "Path[07] Staging: ", ".local/state/Orvanta/Staging/"},
    {SYKI_PATH_PROGRAM, "Path[09] Program: ", ".local/bin/"},
    {SYKI_PATH_METADATA, "Path[10] Metadata: ", ".local/share/applications/"},
    {SYKI_PATH_LOG, "Path[11] Log: ", ".local/state/Orvanta/Log/"},
    {SYKI_PATH_SECURITY, "Path[12] Security: ", ".config/Orvanta/"},
    {SYKI_PATH_RECYCLE, "Path[13] Recycle: ", ".local/share/Trash/"},
    {SYKI_PATH_AUTORUN, "Path[14] Autorun: ", ".local/config/autorun/"},
};

TEST_F(UserFoldersTest, DefaultsUnderHomeAreMadeListedAndPrivateWhereTheyHoldSecrets) {
  auto [r, out] = FoldersSet();
  ASSERT_EQ(r, 1) << out;
  EXPECT_NE(out.find("\n@ Orvanta ENTRY Begins @ "), std::string::npos) << out;
  size_t at = 0;
  for (const Expected& e : kDefaults) {
    std::string path = H() + e.Suffix;
    EXPECT_EQ(Slot(e.Slot), path) << e.Line;
    size_t next = out.find(std::string("\n") + e.Line + path);
    EXPECT_NE(next, std::string::npos) << e.Line << path << "\n" << out;
    EXPECT_GE(next, at) << "out of order: " << e.Line;
    at = next == std::string::npos ? at : next;
    EXPECT_TRUE(FileExists(path)) << path;
  }
  EXPECT_EQ(SyKi_l.Paths[SYKI_PATH_SDK], nullptr) << "no SDK folder without Ku5_KoKri";
  EXPECT_NE(out.find("PATH[ 08: QLDK ] LEFT_BLANK"), std::string::npos) << out;
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  EXPECT_EQ(std::string(SyKi_l.Strings.LaunchPath), std::string(cwd) + "/") << "argv[0] without a folder";
  for (u32 slot : {SYKI_PATH_LOG, SYKI_PATH_SECURITY, SYKI_PATH_STAGING}) EXPECT_EQ(Mode(Slot(slot)), 0700u) << Slot(slot);
}

TEST_F(UserFoldersTest, EnvironmentValuesTakeTheirSuffixes) {
  std::string x = Home.Path + "/x";
  SetEnv("XDG_DATA_HOME", x + "/data");
  SetEnv("XDG_STATE_HOME", x + "/state/");
  SetEnv("XDG_DATA_CACHE", x + "/cache");
  SetEnv("XDG_BIN_HOME", x + "/bin");
  SetEnv("XDG_INSTALL", x + "/apps");
  SetEnv("XDG_CONFIG_HOME", x + "/config");
  SetEnv("XDG_TRASH", x + "/trash");
  SetEnv("XDG_AUTORUN", x + "/auto");
  SetEnv("Ku5_KoKri", x + "/sdk//");
  auto [r, out] = FoldersSet();
  ASSERT_EQ(r, 1) << out;
  const std::pair<u32, std::string> expected[] = {
      {SYKI_PATH_DATA_COLD, x + "/data/.local/share/Orvanta/"},
      {SYKI_PATH_DATA_HOT, x + "/state/.local/state/Orvanta/"},
      {SYKI_PATH_BRANDED, x + "/data/.local/share/Orvanta/Dromelith_Branded/"},
      {SYKI_PATH_LOG, x + "/state/.local/state/Orvanta/Log/"},
      {SYKI_PATH_CACHE, x + "/cache/.cache/Orvanta/"},
      {SYKI_PATH_SDK, x + "/sdk/"},
      {SYKI_PATH_PROGRAM, x + "/bin/.local/bin/"},
      {SYKI_PATH_METADATA, x + "/apps/.local/share/applications/"},
      {SYKI_PATH_SECURITY, x + "/config/.config/Orvanta/"},
      {SYKI_PATH_RECYCLE, x + "/trash/.local/share/Trash/"},
      {SYKI_PATH_AUTORUN, x + "/auto/.local/config/autorun/"},
  };
  for (const auto& [slot, path] : expected) {
    EXPECT_EQ(Slot(slot), path);
    EXPECT_TRUE(FileExists(path)) << path;
  }
}

TEST_F(UserFoldersTest, EmptyVariableCountsAsUnset) {
  SetEnv("XDG_DATA_HOME", "");
  auto [r, out] = FoldersSet();
  ASSERT_EQ(r, 1) << out;
  EXPECT_EQ(Slot(SYKI_PATH_DATA_COLD), H() + ".local/share/Orvanta/");
}

TEST_F(UserFoldersTest, PresetIsNormalisedAndAFailedPresetFallsBackWithoutFreeingTheArgument) {
  WriteFile(Home.Path + "/blocker", "a file where a folder should be");
  CommandLineSet({"prog", "-p", "P11", "'" + Home.Path + "/mylog//'", "-p", "P12", Home.Path + "/blocker"});
  char* good = ArgumentVector[3];
  const std::string bad = ArgumentVector[6];
  SyKi_l.Paths[SYKI_PATH_LOG] = good;
  SyKi_l.Paths[SYKI_PATH_SECURITY] = ArgumentVector[6];
  auto [r, out] = FoldersSet();
  ASSERT_EQ(r, 1) << out;
  EXPECT_EQ(Slot(SYKI_PATH_LOG), Home.Path + "/mylog/");
  EXPECT_NE(SyKi_l.Paths[SYKI_PATH_LOG], good) << "the slot holds an allocated copy";
  EXPECT_NE(out.find("PATH[ 12 - Security ] NOT_AVAIL( So Try Default Next ): " + bad +
                     "/ = Path does not exist or we lack access."),
            std::string::npos)
      << out;
  EXPECT_EQ(Slot(SYKI_PATH_SECURITY), H() + ".config/Orvanta/");
  EXPECT_EQ(ReadFile(bad), "a file where a folder should be");
}

// HOME and the XDG variables name paths as they are: a quote is part of a
// name there (only a -p preset, typed, loses its quotes), so the folders go
// below that home, never into a sibling without the quote. A path the
// stores' texts cannot carry (a carriage return, bytes that are not UTF-8)
// is refused before anything is made: one line names HOME, or the folder.
TEST_F(UserFoldersTest, QuotesInHomeAndVariablesArePartOfThePathAndUncarriablePathsAreRefused) {
  const struct {
    const char* What;
    std::string Home, Data;  // below the test's folder; Data "" for no XDG_DATA_HOME
    const char* Refusal;     // "" when the step makes the folders
  } cases[] = {
      {"a trailing apostrophe", "home'", "", ""},
      {"a trailing double quote", "home\"", "", ""},
      {"quotes around", "'home'", "", ""},
      {"a data folder with quotes", "h", "\"data'", ""},
      {"a percent sign", "100%u home", "", ""},
      {"a carriage return in HOME", "a\rb", "", "PATH[ 00: Home_Found ] HOME_UNUSABLE: HOME="},
      {"bytes not UTF-8 in HOME", "\xff\xfex", "", "PATH[ 00: Home_Found ] HOME_UNUSABLE: HOME="},
      {"a carriage return in XDG_DATA_HOME", "h", "d\re", "PATH[ 01 - Data_Cold ] REFUSED( XDG_DATA_HOME ): "},
  };
  // Each case starts with no folder set; the tear-down frees the last case's.
  const auto clear = [&] {
    for (u32 i = 0; i < SYKI_PATH_COUNT; ++i)
      if (SyKi_l.Paths[i] != Saved.Paths[i]) free(SyKi_l.Paths[i]), SyKi_l.Paths[i] = Saved.Paths[i];
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir root;
    const std::string home = root / c.Home;
    ASSERT_TRUE(std::filesystem::create_directories(home));
    SetEnv("HOME", home);
    if (c.Data.empty())
      UnsetEnv("XDG_DATA_HOME");
    else
      SetEnv("XDG_DATA_HOME", root / c.Data);
    clear();
    auto [r, out] = FoldersSet();
    std::string beside;
    for (const auto& e : std::filesystem::directory_iterator(root.Path))
      if (e.path().filename() != c.Home && (c.Data.empty() || e.path().filename() != c.Data))
        beside += e.path().filename().string() + "\n";
    EXPECT_EQ(beside, "") << out;
    if (*c.Refusal) {
      EXPECT_EQ(r, HRA6_FOLDERS_REFUSED) << out;
      EXPECT_NE(out.find(c.Refusal), std::string::npos) << out;
      EXPECT_FALSE(FileExists(home + "/.local")) << "nothing made below the home";
      continue;
    }
    ASSERT_EQ(r, 1) << out;
    EXPECT_EQ(Slot(SYKI_PATH_HOME), home + "/");
    const std::string data = c.Data.empty() ? home : root / c.Data;
    EXPECT_EQ(Slot(SYKI_PATH_DATA_COLD), data + "/.local/share/Orvanta/");
    EXPECT_TRUE(FileExists(home + "/.local/state/Orvanta/Log"));
  }
}

// The stores name their package folders in texts of 2,047 characters at
// most, and the longest of those folders lies 40 bytes below the home: a
// HOME of 2,007 bytes gets them whole, a longer one, or a shorter one whose
// characters change script at every step (each change takes room in the
// text), is refused before anything is made, with one line naming HOME. An
// XDG folder that puts a package folder past the bound refuses the start
// the same way, with one line naming the variable.
TEST_F(UserFoldersTest, PackageFoldersTheStoresTextsCannotCarryAreRefused) {
  // Names of 180 bytes alternating Cyrillic and Latin letters.
  const auto mixed = [](const std::string& base, size_t names) {
    std::string path = base, name;
    for (int i = 0; i < 60; ++i) name += "\xD0\xB0" "a";
    for (size_t i = 0; i < names; ++i) path += "/" + name;
    std::filesystem::create_directories(path);
    return path;
  };
  const struct {
    const char* What;
    size_t Home;           // its length, or 0 for the mixed home
    size_t State;          // XDG_STATE_HOME's length (0: unset)
    const char* Refusal;   // "" when the step makes the folders
  } cases[] = {
      {"HOME of 1,930 bytes", 1930, 0, ""},
      {"HOME of 2,007 bytes", 2007, 0, ""},
      {"HOME of 2,008 bytes", 2008, 0, "PATH[ 00: Home_Found ] HOME_TOO_LONG: HOME is 2008 bytes"},
      {"HOME of 3,000 bytes", 3000, 0, "PATH[ 00: Home_Found ] HOME_TOO_LONG: HOME is 3000 bytes"},
      {"HOME of 5,000 bytes", 5000, 0, "PATH[ 00: Home_Found ] HOME_TOO_LONG: HOME is 5000 bytes"},
      {"HOME of 7 names changing script", 0, 0, "PATH[ 00: Home_Found ] HOME_TOO_LONG: HOME is "},
      {"XDG_STATE_HOME of 2,020 bytes", 100, 2020, "PATH[ 04 - Dromelith_Custom ] REFUSED( XDG_STATE_HOME ): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir root;
    // A path past PATH_MAX cannot be made: the 5,000-byte HOME is only named.
    std::string home = c.Home == 0 ? mixed(root.Path, 7) : c.Home < 4000 ? LongFolder(root.Path, c.Home) : root.Path;
    while (c.Home >= 4000 && home.size() < c.Home) home += "/" + std::string(std::min<size_t>(99, c.Home - home.size() - 1), 'n');
    ASSERT_FALSE(home.empty());
    SetEnv("HOME", home);
    std::string state;
    if (c.State) {
      state = LongFolder(root / "s", c.State);
      ASSERT_FALSE(state.empty());
      SetEnv("XDG_STATE_HOME", state);
    } else {
      UnsetEnv("XDG_STATE_HOME");
    }
    UnsetEnv("XDG_DATA_HOME");
    for (u32 i = 0; i < SYKI_PATH_COUNT; ++i)
      if (SyKi_l.Paths[i] != Saved.Paths[i]) free(SyKi_l.Paths[i]), SyKi_l.Paths[i] = Saved.Paths[i];
    auto [r, out] = FoldersSet();
    if (*c.Refusal) {
      EXPECT_EQ(r, HRA6_FOLDERS_REFUSED) << out;
      EXPECT_NE(out.find(c.Refusal), std::string::npos) << out;
      if (!c.State) EXPECT_NE(out.find("so HOME may be at most 2007 bytes"), std::string::npos) << out;
      EXPECT_FALSE(FileExists(home + "/.local")) << "nothing made below the home";
      if (c.State) EXPECT_FALSE(FileExists(state + "/.local")) << "nothing made below XDG_STATE_HOME";
      EXPECT_EQ(out.find("Path[00]"), std::string::npos) << "not even the home listed";
      continue;
    }
    ASSERT_EQ(r, 1) << out;
    EXPECT_EQ(Slot(SYKI_PATH_CUSTOM), home + "/.local/state/Orvanta/Dromelith_Custom/");
    EXPECT_EQ(Slot(SYKI_PATH_BRANDED), home + "/.local/share/Orvanta/Dromelith_Branded/");
  }
}

// Every file the start makes lies at most a deepest folder and a name of
// 255 bytes below a folder it takes, and a path has 4,095 bytes: the theme's
// icons lie 45 bytes below home, so HOME may be at most 3,794 bytes, in any
// script (one of several bytes a character passes the stores' texts long
// before). Past that, home or the XDG folder is refused before anything is
// made, with one line naming it; a -p preset too deep for its files is
// dropped for the default, as one that cannot be made; the cache, which the
// program runs without, is left unused.
TEST_F(UserFoldersTest, FoldersWhoseFilesWouldPassPathMaxAreRefusedBeforeAnythingIsMade) {
  const std::string kHan = "\xE4\xB8\xAD", kGrin = "\xF0\x9F\x98\x80";  // U+4E2D, U+1F600
  enum Where { HOME, STATE, PRESET, CACHE };
  const struct {
    const char* What;
    Where Long;            // which folder is long
    size_t Length;         // its bytes
    const std::string& Letter;
    const char* Refusal;   // "" when the step makes the folders
  } cases[] = {
      {"HOME of 3,794 bytes of U+4E2D", HOME, 3794, kHan, ""},
      {"HOME of 3,794 bytes of U+1F600", HOME, 3794, kGrin, ""},
      {"HOME of 3,795 bytes of U+4E2D", HOME, 3795, kHan, "HOME_TOO_LONG: HOME is 3795 bytes"},
      {"HOME of 3,975 bytes of U+4E2D", HOME, 3975, kHan, "HOME_TOO_LONG: HOME is 3975 bytes"},
      {"HOME of 4,000 bytes of U+4E2D", HOME, 4000, kHan, "HOME_TOO_LONG: HOME is 4000 bytes"},
      {"HOME of 4,000 bytes of U+1F600", HOME, 4000, kGrin, "HOME_TOO_LONG: HOME is 4000 bytes"},
      {"XDG_STATE_HOME of 4,000 bytes of U+4E2D", STATE, 4000, kHan, "PATH[ 02 - Data_Hot ] REFUSED( XDG_STATE_HOME ): "},
      {"-p P04 of 4,050 bytes of U+4E2D", PRESET, 4050, kHan, ""},
      {"XDG_DATA_CACHE of 4,000 bytes of U+4E2D", CACHE, 4000, kHan, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir root;
    // The long folder itself is only named: the step must make nothing in it.
    const std::string base = root / "long";
    const std::string path = LongPath(base, c.Length, c.Letter);
    ASSERT_EQ(path.size(), c.Length);
    const std::string home = c.Long == HOME ? path : root / "h";
    if (c.Long == HOME && !*c.Refusal) ASSERT_TRUE(std::filesystem::create_directories(home));
    SetEnv("HOME", home);
    UnsetEnv("XDG_STATE_HOME");
    UnsetEnv("XDG_DATA_CACHE");
    if (c.Long == STATE) SetEnv("XDG_STATE_HOME", path);
    if (c.Long == CACHE) SetEnv("XDG_DATA_CACHE", path);
    for (u32 i = 0; i < SYKI_PATH_COUNT; ++i)
      if (SyKi_l.Paths[i] != Saved.Paths[i]) free(SyKi_l.Paths[i]), SyKi_l.Paths[i] = Saved.Paths[i];
    if (c.Long == PRESET) {
      CommandLineSet({"prog", "-p", "P04", path});
      SyKi_l.Paths[SYKI_PATH_CUSTOM] = ArgumentVector[3];
    }
    auto [r, out] = FoldersSet();
    if (c.Long != HOME || *c.Refusal) EXPECT_FALSE(FileExists(base)) << "made in the long folder";
    if (*c.Refusal) {
      EXPECT_EQ(r, HRA6_FOLDERS_REFUSED) << out;
      EXPECT_NE(out.find(c.Refusal), std::string::npos) << out;
      if (c.Long == HOME) EXPECT_NE(out.find("so HOME may be at most 3794 bytes"), std::string::npos) << out;
      EXPECT_EQ(out.find("Path["), std::string::npos) << "no folder set: " << out;
      EXPECT_FALSE(FileExists(root / "h")) << "nothing made in the home";
      continue;
    }
    ASSERT_EQ(r, 1) << out;
    const std::string custom = home + "/.local/state/Orvanta/Dromelith_Custom/";
    EXPECT_EQ(Slot(SYKI_PATH_CUSTOM), custom);
    EXPECT_TRUE(FileExists(custom));
    // A file of a 255-byte name in the deepest folder below home fits.
    const std::string icons = home + "/.local/share/icons/hicolor/256x256/mimetypes";
    if (c.Long == HOME) {
      ASSERT_TRUE(std::filesystem::create_directories(icons));
      const std::string file = icons + "/" + std::string(255, 'f');
      EXPECT_EQ(file.size(), 4095u);
      WriteFile(file, "x");
      EXPECT_EQ(ReadFile(file), "x");
    }
    if (c.Long == PRESET)
      EXPECT_NE(out.find("PATH[ 04 - Dromelith_Custom ] NOT_AVAIL( So Try Default Next ): " + path +
                         "/ = Path leaves no room for the program's files"),
                std::string::npos)
          << out;
    if (c.Long == CACHE) {
      EXPECT_EQ(SyKi_l.Paths[SYKI_PATH_CACHE], nullptr);
      EXPECT_NE(out.find("PATH[ 05 - Cache ] NOT_USED"), std::string::npos) << out;
    }
  }
}

TEST_F(UserFoldersTest, RequiredFolderThatCannotBeMadeFailsTheStep) {
  WriteFile(Home.Path + "/file", "x");
  SetEnv("XDG_STATE_HOME", Home.Path + "/file");
  auto [r, out] = FoldersSet();
  EXPECT_EQ(r, 0);
  EXPECT_NE(out.find("PATH[ 02 - Data_Hot ] NOT_AVAIL"), std::string::npos) << out;
  EXPECT_EQ(SyKi_l.Paths[SYKI_PATH_LOG], nullptr) << "the step stops at the first failure";
}

// A run killed between making a folder and syncing the folder that holds it
// leaves the new entry off the disk, and the next start finds the folder
// made: so each start syncs its folders, and every folder holding one, once
// each (the SDK folder is not the program's).
TEST_F(UserFoldersTest, EachStartSyncsItsFoldersAndEveryFolderHoldingOneOnce) {
  SetEnv("XDG_DATA_CACHE", Home.Path + "/elsewhere/cache");
  SetEnv("Ku5_KoKri", Home.Path + "/sdk");
  ASSERT_EQ(FoldersSet().first, 1) << "the first start makes them";
  ReplaceRecorder recorder;
  const auto [r, out] = FoldersSet();
  ASSERT_EQ(r, 1) << out;
  std::multiset<std::string> synced;
  for (const ReplaceCall& c : recorder.Calls) {
    EXPECT_EQ(c.What, ReplaceCall::FOLDER_SYNC) << c.Path;
    synced.insert(c.Path);
  }
  std::set<std::string> expected;
  for (const Expected& e : kDefaults) {
    const std::string path = Slot(e.Slot);
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
      expected.insert(std::filesystem::weakly_canonical(path.substr(0, slash + 1)).string());
  }
  EXPECT_TRUE(expected.count(std::filesystem::weakly_canonical(Home.Path + "/elsewhere").string()));
  EXPECT_EQ(std::set<std::string>(synced.begin(), synced.end()), expected) << recorder.Listed();
  for (const std::string& folder : expected) EXPECT_EQ(synced.count(folder), 1u) << folder << " synced once";
}

// "/home" + the user's part: one folder of /home whatever the name holds
// ("/", "..", more than a name's bytes). Run in a child with a /home of its
// own (a tmpfs in a mount namespace), so that nothing is made in the real one;
// the child tells the home slot and whether the log folder is below it.
TEST_F(UserFoldersTest, HomeIsMadeFromTheUserNameWhenHomeIsRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "a /home of its own needs root";
  const struct {
    std::string User, Home;  // "" : "/home/" + the bounded part with its hash
  } rows[] = {
      {"bob", "/home/bob/"},
      {".." + Home.Path + "/bob", ""},
      {"..", ""},
      {".", ""},
      {std::string(300, 'b'), ""},
  };
  std::set<std::string> homes;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.User.substr(0, 40));
    std::string name = row.User;
    SyKi_l.Strings.UniqueUserName = name.data();
    SetEnv("HOME", "/ROOT");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("none", "/home", "tmpfs", 0, "mode=0755") != 0)
        _exit(3);
      const int r = Hra6_Ku__UserFoldersSet(nullptr);
      const std::string home = Slot(SYKI_PATH_HOME);
      const std::string told = std::to_string(r) + " " + (FileExists(home + ".local/state/Orvanta/Log") ? "1" : "0") +
                               " " + home;
      if (write(fds[1], told.data(), told.size()) != (ssize_t)told.size()) _exit(4);
      _exit(0);
    }
    close(fds[1]);
    std::string told;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, (size_t)n);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    SyKi_l.Strings.UniqueUserName = nullptr;
    ASSERT_EQ(told.substr(0, 4), "1 1 ") << told;
    const std::string home = told.substr(4);
    if (!row.Home.empty()) {
      EXPECT_EQ(home, row.Home);
    } else {
      ASSERT_EQ(home.rfind("/home/", 0), 0u) << home;
      const std::string part = home.substr(6, home.size() - 7);
      EXPECT_EQ(part.find('/'), std::string::npos) << home;
      EXPECT_LE(part.size(), 255u);
      ASSERT_GT(part.size(), 17u);
      EXPECT_EQ(part[part.size() - 17], '~') << part;
      EXPECT_EQ(home.back(), '/');
    }
    EXPECT_TRUE(homes.insert(home).second) << home;
  }
  EXPECT_FALSE(FileExists(Home.Path + "/bob")) << "nothing made where the name climbed to";
}

std::string PasswordHome() {
  struct passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// A login sets HOME; a service manager or `env -i` may not. The home folder
// is then the one the password database gives the user, and nothing is made
// in its place.
TEST_F(UserFoldersTest, WithoutHomeThePasswordDatabaseGivesTheHomeFolder) {
  std::string home = PasswordHome();
  if (home.empty() || !FileExists(home)) GTEST_SKIP() << "this user has no home folder";
  AllBesideHome(Home.Path);
  std::string name = ".." + Home.Path + "/bob";  // where "/home" + the user name would land
  SyKi_l.Strings.UniqueUserName = name.data();
  for (bool unset : {true, false}) {
    if (unset)
      UnsetEnv("HOME");
    else
      SetEnv("HOME", "");
    free(SyKi_l.Paths[SYKI_PATH_HOME]);
    SyKi_l.Paths[SYKI_PATH_HOME] = nullptr;
    auto [r, out] = FoldersSet();
    ASSERT_EQ(r, 1) << out;
    std::string want = home + (home.back() == '/' ? "" : "/");
    EXPECT_EQ(Slot(SYKI_PATH_HOME), want) << (unset ? "unset" : "empty");
    EXPECT_NE(out.find("Path[00] Home_Found: " + want), std::string::npos) << out;
  }
  SyKi_l.Strings.UniqueUserName = nullptr;
  EXPECT_FALSE(FileExists(Home.Path + "/bob"));
}

// Neither HOME nor an entry in the password database (a user id nobody
// has): one line names both, the step fails and no folder is made. Run in a
// child that takes that user id.
TEST_F(UserFoldersTest, WithoutHomeOrPasswordEntryNothingIsMade) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to take a user id without an entry";
  constexpr uid_t kNobodyKnown = 0x7FFE1234;
  ASSERT_EQ(getpwuid(kNobodyKnown), nullptr);
  // A folder anyone may write in, where "/home" + the user name would land.
  std::string open = Home.Path + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
  chmod(open.c_str(), 0777);
  chmod(Home.Path.c_str(), 0755);
  std::string name = ".." + open + "/bob";
  SyKi_l.Strings.UniqueUserName = name.data();
  AllBesideHome(open);
  UnsetEnv("HOME");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    if (setresgid(kNobodyKnown, kNobodyKnown, kNobodyKnown) != 0 ||
        setresuid(kNobodyKnown, kNobodyKnown, kNobodyKnown) != 0)
      _exit(3);
    _exit(Hra6_Ku__UserFoldersSet(nullptr));
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, (size_t)n);
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  SyKi_l.Strings.UniqueUserName = nullptr;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
  EXPECT_NE(text.find("PATH[ 00: Home_Found ] LEFT_BLANK: HOME is unset or empty and the password database has no "
                      "home folder for user " +
                      std::to_string(kNobodyKnown) + "."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Home_Made"), std::string::npos) << text;
  EXPECT_EQ(text.find("Path["), std::string::npos) << "no folder set: " << text;
  EXPECT_FALSE(FileExists(open + "/bob"));
}

TEST_F(UserFoldersTest, PathSetNormalises) {
  std::string base = Home.Path;
  const std::pair<std::string, std::string> cases[] = {
      {"'" + base + "/a//'", base + "/a/"},
      {"\"\"" + base + "/b\"", base + "/b/"},
      {base + "/c", base + "/c/"},
      {base + "/d/", base + "/d/"},
      {"/", "/"},
  };
  for (const auto& [in, want] : cases) {
    char* out = nullptr;
    CaptureStdout();
    EXPECT_EQ(Hra6_Ku__PathSet(nullptr, 3, "T", &out, in.c_str()), 1) << in;
    std::string console = GetCapturedStdout();
    ASSERT_NE(out, nullptr) << in;
    EXPECT_EQ(std::string(out), want) << in;
    EXPECT_NE(console.find("\nPath[03] T: " + want), std::string::npos) << console;
    EXPECT_TRUE(FileExists(want));
    free(out);
  }
  for (const char* empty : {"", "''", "\"'"}) {
    char* out = nullptr;
    CaptureStdout();
    EXPECT_EQ(Hra6_Ku__PathSet(nullptr, 4, "E", &out, empty), 0) << empty;
    EXPECT_NE(GetCapturedStdout().find("PATH[ 04 - E ] NOT_AVAIL"), std::string::npos);
    EXPECT_EQ(out, nullptr);
  }
}

// A path stored over another frees the one it replaces: a slot set again
// holds one copy, however often. The heap's bytes in use are read around a
// thousand stores into one slot (the sanitizer's heap shows none of them;
// its leak check at the exit sees the lost copies there).
TEST_F(UserFoldersTest, APathStoredOverAnotherFreesTheOldOne) {
  const std::string folder = Home.Path + "/again";
  char* out = nullptr;
  auto store = [&](int times) {
    for (int i = 0; i < times; ++i) ASSERT_EQ(Hra6_Ku__PathSet(nullptr, 3, "T", &out, folder.c_str()), 1);
  };
  constexpr int kStores = 1000;
  CaptureStdout();
  store(16);  // the folder made, the console's buffer taken
  const i64 before = (i64)mallinfo2().uordblks;
  store(kStores);
  const i64 grown = (i64)mallinfo2().uordblks - before;
  GetCapturedStdout();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out), folder + "/");
  free(out);
  // A lost copy takes at least its 32-byte chunk.
  EXPECT_LT(grown, kStores * 8) << "bytes kept by " << kStores << " stores into one slot";
}

TEST_F(UserFoldersTest, LaunchPathFromArgv0) {
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  const std::pair<std::string, std::string> cases[] = {
      {"./prog", std::string(cwd) + "/"},
      {"prog", std::string(cwd) + "/"},
      {Home.Path + "/opt/app/bin/prog", Home.Path + "/opt/app/bin/"},
      {"/prog", "/"},
  };
  for (const auto& [argv0, want] : cases) {
    std::string copy = argv0;
    SyKi_l.Strings.Argv0 = copy.data();
    SyKi_l.Strings.LaunchPath = nullptr;
    CaptureStdout();
    EXPECT_EQ(Hra6_Ku__LaunchPathSet(nullptr), 1) << argv0;
    std::string out = GetCapturedStdout();
    ASSERT_NE(SyKi_l.Strings.LaunchPath, nullptr);
    EXPECT_EQ(std::string(SyKi_l.Strings.LaunchPath), want) << argv0;
    EXPECT_NE(out.find("Path[00] Launch_Path: " + want), std::string::npos) << out;
    free(SyKi_l.Strings.LaunchPath);
    SyKi_l.Strings.LaunchPath = nullptr;
  }
  SyKi_l.Strings.Argv0 = nullptr;
}

}  // namespace
