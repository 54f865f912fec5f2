// Where the desktop install reaches for the user: homes whose paths hold
// quotes, percent signs and bytes the stores cannot carry, the desktop entry
// started by a real launcher with those paths, the icon items behind links,
// and the run record of the tools at a size no run writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

constexpr const char* kExe = "Orvanta__LNX_X64.w.elf";

u32 ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? (u32)(st.st_mode & 07777) : 0u;
}

double Seconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// GLib's launcher (the one GNOME and others start entries with) reading the
// desktop entry, its Exec values and field codes as a desktop does, and
// starting the entry or one of its actions. The programs the entry names are
// stand-ins found first on PATH: each writes its arguments, NUL-separated,
// to a file named after it in the launched folder.
struct Launcher {
  TempDir Bin, Launched;
  Launcher() {
    for (const char* program : {kExe, "pkexec", "xdg-open"}) {
      const std::string path = Bin / program;
      std::ofstream(path) << "#!/bin/sh\nout=\"$LAUNCHED/${0##*/}\"\nprintf '%s\\0' \"$@\" > \"$out.part\" && "
                             "mv \"$out.part\" \"$out\"\n";
      chmod(path.c_str(), 0755);
    }
    std::ofstream(Bin / "launch.py")
        << "import sys\nimport gi\ngi.require_version('Gio', '2.0')\nfrom gi.repository import Gio\n"
           "info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
           "if info is None:\n    sys.exit('not an entry the launcher takes: ' + sys.argv[1])\n"
           "if len(sys.argv) > 2:\n    info.launch_action(sys.argv[2], None)\nelse:\n    info.launch([], None)\n";
  }
  // The arguments the program was started with by the entry's action ("" for
  // the entry itself); a line saying why when it was not.
  std::vector<std::string> Start(const std::string& entry, const std::string& action, const std::string& program) {
    std::vector<std::string> argv = {"/usr/bin/python3", Bin / "launch.py", entry};
    if (!action.empty()) argv.push_back(action);
    const RunResult r = Run(argv, {"PATH=" + Bin.Path + ":/usr/bin:/bin", "LAUNCHED=" + Launched.Path,
                                   "DBUS_SESSION_BUS_ADDRESS="});
    if (r.Status != 0) return {"launcher failed (python3-gi is a test peer): " + r.Out};
    // The launcher returns once the program is spawned: its file is awaited.
    const std::string file = Launched / program;
    for (int i = 0; i < 1200 && !FileExists(file); ++i) usleep(50000);
    const std::string text = ReadFile(file);
    unlink(file.c_str());
    std::vector<std::string> args;
    for (size_t at = 0, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
      args.push_back(text.substr(at, end - at));
    return args;
  }
};

}  // namespace

// A home whose path holds quotes, percent signs, blanks, a tab or a line
// feed is used as it is: the make's store goes below it, and nothing is
// made beside it (a quote stripped would make a sibling). The desktop entry
// starts the program and each action with the paths as they are ("%" is a
// field code to the launcher, so written "%%"). A carriage return or bytes
// that are not UTF-8, which the stores' texts cannot carry, refuse the start
// with a line naming HOME, before anything is made.
TEST(DesktopPaths, HomesAreTakenAsTheyAreAndTheEntryStartsWithTheirPaths) {
  const struct {
    const char* What;
    std::string Home;
    bool Refused;
  } cases[] = {
      {"a trailing apostrophe", "home'", false},
      {"a trailing double quote", "home\"", false},
      {"a field code and a blank", "100%u home", false},
      {"a field code", "a%f", false},
      {"a lone percent sign", "50% off", false},
      {"blanks, a tab and a line feed", " a\tb\nc ", false},
      {"a carriage return", "a\rb", true},
      {"bytes not UTF-8", "\xff\xfex", true},
  };
  Launcher launcher;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir root;
    const std::string home = root / c.Home;
    ASSERT_TRUE(std::filesystem::create_directories(home));
    const RunResult r = RunOrvanta(home, {"-t", "make", "Guessing Game"});
    std::string beside;
    for (const auto& e : std::filesystem::directory_iterator(root.Path))
      if (e.path().filename() != c.Home) beside += e.path().filename().string() + "\n";
    EXPECT_EQ(beside, "") << "made beside the home\n" << Tail(r.Out);
    if (c.Refused) {
      EXPECT_NE(r.Status, 0) << Tail(r.Out);
      EXPECT_NE(r.Out.find("HOME_UNUSABLE: HOME="), std::string::npos) << Tail(r.Out);
      EXPECT_EQ(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);
      EXPECT_FALSE(FileExists(home + "/.local/state")) << "nothing made below it either";
      continue;
    }
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    if (r.Status != 0) continue;
    EXPECT_NE(r.Out.find("\nMADE: Guessing Game"), std::string::npos) << Tail(r.Out);
    EXPECT_NE(r.Out.find("saved in " + home + "/.local/state/Orvanta/Dromelith_Custom/"), std::string::npos)
        << Tail(r.Out);

    const std::string entry = home + "/.local/share/applications/Orvanta.desktop";
    const std::string installed = home + "/.local/bin/" + kExe;
    const std::string log = home + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt";
    const struct {
      const char* Action;
      const char* Program;
      std::vector<std::string> Args;
    } starts[] = {
        {"", kExe, {"-t", "open"}},
        {"Pro", "pkexec", {"--disable-internal-agent", installed}},
        {"Ghost", kExe, {"-u", "GHOST"}},
        {"Kiosk", kExe, {"-u", "KIOSK"}},
        {"ShowLog", "xdg-open", {log}},
        {"EraseUsr", kExe, {"--erase", "user"}},
        {"EraseAll", kExe, {"--erase", "all"}},
    };
    for (const auto& s : starts) EXPECT_EQ(launcher.Start(entry, s.Action, s.Program), s.Args) << s.Action;
  }
}

// The icon tool follows links; setting the modes of what it made must not:
// a link at "icons" or at "icons/hicolor" to a tree the user keeps private,
// whether the run's record names the theme's items as made by the tool (a
// run killed before their modes were set) or the tool makes them now, leaves
// every mode behind the link as it was.
TEST(DesktopPaths, IconModesAreNeverSetThroughALink) {
  const struct {
    const char* What;
    const char* Link;  // below the data folder
    bool Recorded;     // the run's record names every icon item as the tool's
  } cases[] = {
      {"icons a link, the items recorded", "icons", true},
      {"icons/hicolor a link, the items recorded", "icons/hicolor", true},
      {"icons a link to an empty private folder, the tool makes the items", "icons", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home, hidden;
    const std::string data = home.Path + "/.local/share/", linked = data + c.Link;
    const std::string tree = hidden / "tree";
    if (c.Recorded) {
      const RunResult first = RunOrvanta(home.Path, {"-t", "report", "x"});
      ASSERT_EQ(first.Status, 0) << Tail(first.Out);
      std::filesystem::rename(linked, tree);
      for (const auto& e : std::filesystem::recursive_directory_iterator(tree))
        if (!e.is_symlink()) ASSERT_EQ(chmod(e.path().c_str(), e.is_directory() ? 0700 : 0600), 0);
      // What a run killed after the icon tool leaves: every item named.
      WriteFile(home.Path + "/.config/Orvanta/Orvanta.tools-unsynced", "127 " + data);
    } else {
      std::filesystem::create_directories(data);
      ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
    }
    ASSERT_EQ(chmod(tree.c_str(), 0700), 0);
    ASSERT_EQ(symlink(tree.c_str(), linked.c_str()), 0);
    // The theme's own links (the icon tool adds some) have no mode of their own.
    std::vector<std::pair<std::string, u32>> before;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tree))
      if (!e.is_symlink()) before.emplace_back(e.path().string(), ModeOf(e.path().string()));
    const RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    EXPECT_EQ(ModeOf(tree), 0700u);
    for (const auto& [path, mode] : before) EXPECT_EQ(ModeOf(path), mode) << path;
    // What the tool made there now keeps the tool's private modes.
    for (const auto& e : std::filesystem::recursive_directory_iterator(tree)) {
      if (e.is_symlink()) continue;
      const u32 mode = ModeOf(e.path().string());
      EXPECT_EQ(mode & 077, 0u) << e.path() << " opened to " << std::oct << mode;
    }
  }
}

// The run's record is a line; one of a gigabyte (sparse) at its name is not
// the program's. A start treats it as a run to redo without reading it: it
// takes no longer than with an empty record, and its memory stays small.
TEST(DesktopPaths, AHugeRunRecordIsNotReadWhole) {
  TempDir home;
  const RunResult first = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string record = home.Path + "/.config/Orvanta/Orvanta.tools-unsynced";
  const auto start = [&](long long size, long* peak) {
    const int fd = open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(ftruncate(fd, size), 0);
    close(fd);
    const double began = Seconds();
    const RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
    const double took = Seconds() - began;
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    EXPECT_FALSE(FileExists(record)) << "the run redone, its record goes";
    if (peak) *peak = r.PeakKiB;
    return took;
  };
  // The quicker of two starts each: one slow start under load says nothing.
  double empty = 1e9, huge = 1e9;
  long empty_peak = 0, huge_peak = 0;
  for (int i = 0; i < 2; ++i) {
    long p = 0;
    empty = std::min(empty, start(0, &p));
    empty_peak = std::max(empty_peak, p);
    huge = std::min(huge, start(1ll << 30, &p));
    huge_peak = std::max(huge_peak, p);
  }
  EXPECT_LT(huge, 2 * empty) << "empty record " << empty << " s, 1 GiB record " << huge << " s";
  EXPECT_GT(empty_peak, 0) << "the start's peak was measured";
  EXPECT_LT(huge_peak, empty_peak + 64 * 1024) << "peak KiB: " << empty_peak << " with an empty record";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // A sanitizer's shadow memory is its own, which this bound is not about.
  EXPECT_LT(huge_peak, 100 * 1024) << "peak KiB";
#endif
}

// HOMEs of 200-byte names, up to past the bounds the README states: 2,007
// bytes of one-byte characters (the stores name their package folders in
// texts of 2,047 characters and the longest lies 40 bytes below the home),
// 3,794 bytes in any script (the theme's icons lie 45 bytes below it, a
// file's name may take 255 and a path 4,095). A fresh make within them saves
// both stores in HOME's Dromelith_Custom, and its line names only files that
// are there; no store lies anywhere else. Past them the start is refused
// with one line naming HOME (or XDG_STATE_HOME, for a long one of those)
// before anything is made: no desktop file, no icon, no folder of the
// program's, and no other reason given.
TEST(DesktopPaths, LongHomesGetTheirStoresWholeOrAreRefusedBeforeAnythingIsMade) {
  const std::string kAscii = "n", kHan = "\xE4\xB8\xAD", kGrin = "\xF0\x9F\x98\x80";  // U+4E2D, U+1F600
  const struct {
    size_t Length;
    const std::string& Letter;
    bool State;  // the long folder is XDG_STATE_HOME, below a short home
    bool Made;
  } cases[] = {
      {1930, kAscii, false, true}, {2007, kAscii, false, true},  {2008, kAscii, false, false},
      {2031, kAscii, false, false}, {3000, kAscii, false, false}, {3794, kHan, false, true},
      {3975, kHan, false, false},  {4000, kHan, false, false},   {4000, kGrin, false, false},
      {4000, kHan, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Length) + " bytes of " + c.Letter + (c.State ? " in XDG_STATE_HOME" : " in HOME"));
    TempDir root;
    const std::string home = c.State ? LongFolder(root.Path, root.Path.size() + 2) : LongFolder(root.Path, c.Length, c.Letter);
    const std::string state = c.State ? LongFolder(root / "s", c.Length, c.Letter) : "";
    ASSERT_FALSE(home.empty());
    ASSERT_EQ(c.State ? state.size() : home.size(), c.Length);
    const RunResult r = RunOrvanta(home, {"-t", "make", "Guessing Game"},
                                   c.State ? std::vector<std::string>{"XDG_STATE_HOME=" + state} : std::vector<std::string>{});
    const std::string custom = (c.State ? state : home) + "/.local/state/Orvanta/Dromelith_Custom/";
    if (!c.Made) {
      EXPECT_GT(r.Status, 0) << Tail(r.Out);
      EXPECT_LT(r.Status, 256) << Tail(r.Out);
      const std::string line = c.State ? "PATH[ 02 - Data_Hot ] REFUSED( XDG_STATE_HOME ): "
                                       : "HOME_TOO_LONG: HOME is " + std::to_string(c.Length) + " bytes";
      EXPECT_NE(r.Out.find(line), std::string::npos) << Tail(r.Out);
      EXPECT_EQ(r.Out.find("Cannot Access (Permissions)"), std::string::npos) << "a reason not its own";
      EXPECT_EQ(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);
      for (const char* made : {"/.local/share/applications", "/.local/share/icons", "/.local/state", "/.config",
                               "/.local/bin", "/.cache"})
        EXPECT_FALSE(FileExists(home + made)) << made;
      if (c.State) EXPECT_FALSE(FileExists(state + "/.local")) << "made below XDG_STATE_HOME";
      continue;
    }
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    const size_t at = r.Out.find("\nMADE: Guessing Game ");
    ASSERT_NE(at, std::string::npos) << Tail(r.Out);
    const std::string line = r.Out.substr(at + 1, r.Out.find('\n', at + 1) - at - 1);
    const size_t in = line.find(" saved in "), and_at = line.find(" and ", in);
    ASSERT_NE(in, std::string::npos) << line;
    ASSERT_NE(and_at, std::string::npos) << line;
    for (const std::string& store : {line.substr(in + 10, and_at - in - 10), line.substr(and_at + 5)}) {
      EXPECT_EQ(store.rfind(custom, 0), 0u) << store;
      EXPECT_EQ(store.find('/', custom.size()), std::string::npos) << store;
      EXPECT_TRUE(FileExists(store)) << store;
    }
    size_t stores = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
      const std::string name = e.path().filename();
      if (!name.starts_with("SELF__") && !name.starts_with("HISTORY__")) continue;
      ++stores;
      EXPECT_EQ(e.path().parent_path().string() + "/", custom) << "a store elsewhere: " << e.path();
    }
    EXPECT_GE(stores, 2u);
  }
}
