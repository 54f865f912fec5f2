#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "DesktopWhole.h"
#include "Hrz7_Kru.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

// Whole-program starts with a temporary HOME (RunOrvanta sets the SDK folder, so
// the install copies the executable instead of moving it out of the build).
static RunResult Start(const TempDir& home, std::vector<std::string> args, std::vector<std::string> env = {}) {
  return RunOrvanta(home.Path, args, env);
}

static std::string Applications(const TempDir& home) { return home.Path + "/.local/share/applications/"; }
static std::string Security(const TempDir& home) { return home.Path + "/.config/Orvanta/"; }

// desktop-file-validate's errors about a desktop file, but those about the
// two keys of version 1.5 of the format, which this release's validator
// predates.
static std::string ValidatorErrors(const std::string& entry) {
  RunResult v = orvanta_test::Run({"desktop-file-validate", entry});
  std::string errors;
  size_t at = 0;
  while ((at = v.Out.find("error: ", at)) != std::string::npos) {
    size_t end = v.Out.find('\n', at);
    std::string line = v.Out.substr(at, end - at);
    if (line.find("\"1.5\"") == std::string::npos && line.find("SingleMainWindow") == std::string::npos)
      errors += line + "\n";
    at = end;
  }
  return errors;
}

TEST(DesktopInstall, StartInstallsTheIntegration) {
  TempDir home;
  RunResult r = Start(home, {"-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  std::string entry = Applications(home) + "Orvanta.desktop";
  std::string xml = Security(home) + "application-x-dromelith.xml";
  ASSERT_TRUE(FileExists(entry)) << r.Out;
  ASSERT_TRUE(FileExists(xml));
  EXPECT_TRUE(FileExists(home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf"));
  EXPECT_NE(r.Out.find("Install_1.1: EXE RELOCATED into "), std::string::npos);
  EXPECT_TRUE(FileExists(ORVANTA_EXE)) << "with an SDK folder the program is copied, not moved";

  struct stat st;
  ASSERT_EQ(stat(entry.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  EXPECT_EQ(ValidatorErrors(entry), "");

  RunResult q = orvanta_test::Run({"xdg-mime", "query", "default", "application/x-dromelith"},
                    {"HOME=" + home.Path, "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_DIRS=" + home.Path +
                     "/.local/share:/usr/share"});
  EXPECT_NE(q.Out.find("Orvanta.desktop"), std::string::npos) << q.Out;
}

TEST(DesktopInstall, EraseAllRemovesWhatTheInstallWrote) {
  TempDir home;
  RunResult r = Start(home, {"-e", "All", "-t", "report", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("UNINSTALL^BriDz__Chx BEGIN"), std::string::npos) << r.Out;
  EXPECT_FALSE(FileExists(Applications(home) + "Orvanta.desktop"));
  EXPECT_FALSE(FileExists(Security(home) + "application-x-dromelith.xml"));
  EXPECT_FALSE(FileExists(Security(home) + "TxKu01__SyKwi__JaPoGwz00__PROG.png"));
  EXPECT_TRUE(FileExists(home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf")) << "the executable stays";
}

TEST(DesktopInstall, MissingToolsAreLoggedAndTheStartGoesOn) {
  TempDir home, empty_bin;
  RunResult r = Start(home, {"-t", "report", "x"}, {"PATH=" + empty_bin.Path});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("CLI_Err #"), std::string::npos);
  EXPECT_TRUE(FileExists(Applications(home) + "Orvanta.desktop"));
  EXPECT_TRUE(FileExists(Security(home) + "application-x-dromelith.xml"));
  EXPECT_NE(r.Out.find("Orvanta Log Ends @"), std::string::npos);
}

// A folder of stand-ins for the desktop tools: each notes its arguments in
// calls.txt, one call a line, and runs the real tool.
struct ToolLog {
  TempDir Bin;
  ToolLog() {
    for (const char* tool : {"xdg-icon-resource", "xdg-mime", "update-icon-caches", "update-desktop-database",
                             "update-mime-database", "desktop-file-validate", "xdg-desktop-icon"}) {
      std::string path = Bin / tool;
      std::ofstream f(path);
      // A folder handed over as a descriptor is noted by where it leads.
      f << "#!/bin/sh\nline=" << tool << "\nfor a in \"$@\"; do\n  case \"$a\" in /proc/self/fd/*) "
        << "a=$(readlink -f \"$a\");; esac\n  line=\"$line $a\"\ndone\necho \"$line\" >> '" << Bin.Path
        << "/calls.txt'\nexec /usr/bin/" << tool << " \"$@\"\n";
      f.close();
      chmod(path.c_str(), 0755);
    }
  }
  std::string Path() const { return "PATH=" + Bin.Path + ":/usr/bin:/bin"; }
  std::string Take() {
    std::string calls = ReadFile(Bin / "calls.txt");
    unlink((Bin / "calls.txt").c_str());
    return calls;
  }
};

// A first start with the tools logged, their calls taken: the integration
// in place for a test to change.
static RunResult Installed(const TempDir& home, ToolLog& tools) {
  RunResult r = Start(home, {"-t", "report", "x"}, {tools.Path()});
  tools.Take();
  return r;
}

static u32 ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (u32)(st.st_mode & 07777) : 0u;
}

// The install runs every desktop tool in the user's own mode (root included:
// the tests run as root, where the tools' default is the machine's shared
// databases), and a second start finds everything installed and runs none.
TEST(DesktopInstall, SecondStartRunsNoToolAndEveryToolRunsInUserMode) {
  TempDir home;
  ToolLog tools;
  RunResult first = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(first.Status, 0) << first.Out;
  std::string calls = tools.Take();
  EXPECT_NE(calls.find("xdg-mime install"), std::string::npos) << calls;
  std::istringstream lines(calls);
  for (std::string line; std::getline(lines, line);) {
    bool moded = line.rfind("xdg-mime install", 0) == 0 || line.rfind("xdg-mime uninstall", 0) == 0 ||
                 line.rfind("xdg-icon-resource", 0) == 0;
    if (moded) {
      EXPECT_NE(line.find("--mode user"), std::string::npos) << line;
    }
  }

  // The icons the desktop shows are readable by all, in folders all can enter.
  std::string icons = home.Path + "/.local/share/icons/hicolor/256x256/";
  for (const std::string& folder : {home.Path + "/.local/share/icons", home.Path + "/.local/share/icons/hicolor",
                                    icons, icons + "apps", icons + "mimetypes"})
    EXPECT_EQ(ModeOf(folder), 0755u) << folder;
  EXPECT_EQ(ModeOf(icons + "apps/Orvanta_ICON.png"), 0644u);
  EXPECT_EQ(ModeOf(icons + "mimetypes/application-x-dromelith.png"), 0644u);

  RunResult second = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(second.Status, 0) << second.Out;
  EXPECT_EQ(tools.Take(), "");
  EXPECT_EQ(second.Out.find("Install_"), std::string::npos) << second.Out;
  EXPECT_NE(second.Out.find("REINSTALL^BriDzCha END"), std::string::npos);

  // A file changed by hand since is written again, and only its step runs.
  std::ofstream(Applications(home) + "Orvanta.desktop") << "[Desktop Entry]\n";
  RunResult third = Start(home, {"-t", "report", "x"}, {tools.Path()});
  calls = tools.Take();
  EXPECT_NE(third.Out.find("Install 4.5: Registered: "), std::string::npos) << third.Out;
  EXPECT_EQ(third.Out.find("Install_2.0"), std::string::npos);
  EXPECT_EQ(calls.find("xdg-icon-resource install"), std::string::npos) << calls;
  EXPECT_NE(ReadFile(Applications(home) + "Orvanta.desktop").find("Exec=Orvanta__LNX_X64.w.elf -t open %u"),
            std::string::npos);
}

// The theme's folders the user keeps private, and one another user owns:
// a start that finds the icons current changes none of them, and a start
// that installs them opens only what the icon tool made in its run (a run
// killed after the tool leaves that to the next start: the kill sweep).
TEST(DesktopInstall, IconFoldersNotMadeByTheIconToolKeepTheirModes) {
  ToolLog tools;
  {
    TempDir home;
    const RunResult first = Installed(home, tools);
    ASSERT_EQ(first.Status, 0) << Tail(first.Out);
    const std::string icons = home.Path + "/.local/share/icons/hicolor/256x256/";
    const struct {
      std::string Path;
      u32 Kept;
    } items[] = {
        {home.Path + "/.local/share/icons", 0700},
        {home.Path + "/.local/share/icons/hicolor", 0700},
        {icons + "apps", 0700},
        {icons + "apps/Orvanta_ICON.png", 0600},
        {icons + "mimetypes", 0750},
    };
    for (const auto& i : items) ASSERT_EQ(chmod(i.Path.c_str(), i.Kept), 0) << i.Path;
    const RunResult r = Start(home, {"-t", "report", "x"}, {tools.Path()});
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    for (const auto& i : items) EXPECT_EQ(ModeOf(i.Path), i.Kept) << "kept private by the user: " << i.Path;
    EXPECT_EQ(tools.Take(), "");
  }
  {
    // The icons folder there before the install, another user's: it stays
    // as it is; what the tool made below it is opened.
    TempDir home;
    const std::string theirs = home.Path + "/.local/share/icons";
    std::filesystem::create_directories(theirs);
    ASSERT_EQ(chmod(theirs.c_str(), 0700), 0);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    const RunResult r = Start(home, {"-t", "report", "x"}, {tools.Path()});
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    struct stat st;
    ASSERT_EQ(stat(theirs.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(ModeOf(theirs + "/hicolor"), 0755u) << "made by the icon tool";
    EXPECT_EQ(ModeOf(theirs + "/hicolor/256x256/apps/Orvanta_ICON.png"), 0644u);
  }
}

// Homes and data folders whose paths hold a blank, a tab or a line feed,
// started from an empty working folder: the integration is whole (the MIME
// type registered, the desktop file valid) in the home's data folder, where
// the desktop file is, whatever XDG_DATA_HOME says; nothing is made beside
// the home or the data folder, nor below the working folder.
TEST(DesktopInstall, HomesWithBlanksTabsAndLineFeedsGetTheWholeIntegration) {
  const struct {
    const char* What;
    std::string Home, Data;  // below the test's root; Data "" for the home's own
  } cases[] = {
      {"a home with blanks", "a b  c", ""},
      {"a home with a tab", "a\tb", ""},
      {"a home with a line feed", "a\nb", ""},
      {"a data folder with a blank", "home", "sp ace/d3"},
      {"a home with a glob", "a*b [c]", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir root, work;
    const std::string home = root / c.Home;
    std::filesystem::create_directories(home);
    std::vector<std::string> env;
    const std::string data = home + "/.local/share/";
    if (!c.Data.empty()) {
      std::filesystem::create_directories(root / c.Data);
      env.push_back("XDG_DATA_HOME=" + root / c.Data);
    }
    const RunResult r = RunOrvantaAs({"/usr/bin/env", "-C", work.Path, ORVANTA_EXE}, home, {"-t", "report", "x"}, env);
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    EXPECT_NE(ReadFile(data + "mime/globs2").find(":application/x-dromelith:*.dm\n"), std::string::npos)
        << "the MIME type is not registered\n" << Tail(r.Out);
    EXPECT_NE(ReadFile(data + "mime/packages/application-x-dromelith.xml").find("application/x-dromelith"),
              std::string::npos);
    EXPECT_EQ(ModeOf(data + "icons/hicolor/256x256/apps/Orvanta_ICON.png"), 0644u);
    const std::string entry = home + "/.local/share/applications/Orvanta.desktop";
    EXPECT_NE(ReadFile(home + "/.local/share/applications/mimeinfo.cache").find("Orvanta.desktop"), std::string::npos);
    EXPECT_EQ(ValidatorErrors(entry), "");
    std::string beside, below;
    for (const auto& e : std::filesystem::directory_iterator(root.Path)) {
      const std::string name = e.path().filename();
      if (name != c.Home && name + "/" + std::filesystem::path(c.Data).filename().string() != c.Data)
        beside += name + "\n";
    }
    EXPECT_EQ(beside, "") << "made beside the home";
    for (const auto& e : std::filesystem::recursive_directory_iterator(work.Path)) below += e.path().string() + "\n";
    EXPECT_EQ(below, "") << "made below the working folder";
  }
}

// Without the desktop tools every start retries them (the integration is not
// whole), but a copy that holds the right bytes is never written again, and
// with no tool started nothing is synced: the second start costs only the
// failed tries.
TEST(DesktopInstall, AStartWithoutTheToolsRewritesNoCurrentCopyAndSyncsNothing) {
  TempDir home, empty_bin, traces;
  const std::vector<std::string> env = {"PATH=" + empty_bin.Path};
  const RunResult first = Start(home, {"-t", "report", "x"}, env);
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string copies[] = {Security(home) + "TxKu01__SyKwi__JaPoGwz00__PROG.png",
                                Security(home) + "TxKu01__SyKwi__JaPoGwz01__DM.png",
                                Security(home) + "application-x-dromelith.xml"};
  struct stat before[3];
  for (int i = 0; i < 3; ++i) ASSERT_EQ(stat(copies[i].c_str(), &before[i]), 0) << copies[i];
  const std::string log = traces / "second.txt";
  const RunResult second = RunOrvantaAs({"/usr/bin/strace", "-qq", "-e", "signal=none", "-e",
                                         "trace=syncfs,rename,renameat,renameat2", "-o", log, ORVANTA_EXE},
                                        home.Path, {"-t", "report", "x"}, env);
  ASSERT_EQ(second.Status, 0) << "strace is a test peer (tools/install-deps.sh)\n" << Tail(second.Out);
  EXPECT_NE(second.Out.find("CLI_Err #"), std::string::npos) << "the tools are retried";
  for (int i = 0; i < 3; ++i) {
    struct stat after;
    ASSERT_EQ(stat(copies[i].c_str(), &after), 0) << copies[i];
    EXPECT_EQ(after.st_ino, before[i].st_ino) << copies[i] << " replaced";
    EXPECT_EQ(after.st_ctim.tv_sec * 1000000000LL + after.st_ctim.tv_nsec,
              before[i].st_ctim.tv_sec * 1000000000LL + before[i].st_ctim.tv_nsec)
        << copies[i] << " changed";
  }
  const std::string trace = ReadFile(log);
  EXPECT_EQ(trace.find("syncfs("), std::string::npos) << trace;
  for (const std::string& copy : copies) {
    const std::string name = copy.substr(copy.rfind('/') + 1);
    EXPECT_EQ(trace.find("\"" + name + "\""), std::string::npos) << trace;
  }
}

// A desktop tool's file missing or emptied beside the program's own files,
// which are current: a run killed before that tool's turn, or a power cut
// after it, leaves it so. The next start runs that tool again, and the start
// after runs none.
TEST(DesktopInstall, AToolsFileMissingOrEmptyIsMadeAgainByTheNextStart) {
  TempDir home;
  ToolLog tools;
  const RunResult first = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(first.Status, 0) << first.Out;
  tools.Take();
  const std::string data = home.Path + "/.local/share/";
  enum Damage { EMPTIED, REMOVED, WITHOUT_THE_TYPE };
  const struct {
    std::string File;
    Damage How;
    const char* Tool;
  } cases[] = {
      {Applications(home) + "mimeinfo.cache", REMOVED, "update-desktop-database "},
      {Applications(home) + "mimeinfo.cache", EMPTIED, "update-desktop-database "},
      {Applications(home) + "mimeinfo.cache", WITHOUT_THE_TYPE, "update-desktop-database "},
      {data + "mime/mime.cache", EMPTIED, "update-mime-database "},
      {data + "mime/globs2", REMOVED, "update-mime-database "},
      {data + "mime/types", EMPTIED, "update-mime-database "},
      {data + "mime/application/x-dromelith.xml", REMOVED, "update-mime-database "},
      {data + "mime/packages/application-x-dromelith.xml", EMPTIED, "xdg-mime install "},
      {data + "icons/hicolor/256x256/apps/Orvanta_ICON.png", EMPTIED, "xdg-icon-resource install "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File + " " + std::to_string(c.How));
    if (c.How == REMOVED) ASSERT_EQ(unlink(c.File.c_str()), 0);
    if (c.How == EMPTIED) ASSERT_EQ(truncate(c.File.c_str(), 0), 0);
    if (c.How == WITHOUT_THE_TYPE) WriteFile(c.File, "[MIME Cache]\ntext/plain=Orvanta.desktop;\n");
    const RunResult r = Start(home, {"-t", "report", "x"}, {tools.Path()});
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string calls = tools.Take();
    EXPECT_NE(calls.find(c.Tool), std::string::npos) << calls;
    EXPECT_EQ(DesktopLacks(home.Path), "");
  }
  const RunResult last = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(last.Status, 0) << last.Out;
  EXPECT_EQ(tools.Take(), "");
}

// An icon theme linked into the user's icons folder from elsewhere (the
// machine's own themes) is never handed to the icon-cache tool: its cache
// would be written there. The user's own theme folders are.
TEST(DesktopInstall, AnIconThemeLinkedInFromElsewhereIsLeftToItsOwner) {
  TempDir home, elsewhere;
  ToolLog tools;
  const std::string icons = home.Path + "/.local/share/icons/";
  ASSERT_TRUE(std::filesystem::create_directories(icons + "mine"));
  ASSERT_EQ(mkdir((elsewhere.Path + "/theme").c_str(), 0755), 0);
  ASSERT_EQ(symlink((elsewhere.Path + "/theme").c_str(), (icons + "linked").c_str()), 0);
  const RunResult r = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  const std::string calls = tools.Take();
  EXPECT_NE(calls.find("update-icon-caches"), std::string::npos) << calls;
  EXPECT_NE(calls.find(icons + "mine"), std::string::npos) << calls;
  EXPECT_EQ(calls.find(icons + "linked"), std::string::npos) << calls;
  EXPECT_EQ(calls.find(elsewhere.Path), std::string::npos) << calls;
}

// A start as root, or as a plain user (65534) owning home, in a mount
// namespace with a /dev/shm of its own (the single-instance lock is per user).
static RunResult StartAs(const TempDir& home, uid_t who, const std::vector<std::string>& env) {
  if (who == 0) return Start(home, {"-t", "report", "x"}, env);
  EntryPackageSeed(home.Path, env);
  EXPECT_EQ(system(("chown -R " + std::to_string(who) + ":" + std::to_string(who) + " '" + home.Path + "'").c_str()), 0);
  return RunOrvantaAs({"unshare", "-m", "--propagation", "private", "sh", "-c",
                       "mount -t tmpfs -o mode=1777 none /dev/shm && exec setpriv --reuid=" + std::to_string(who) +
                           " --regid=" + std::to_string(who) + " --clear-groups \"$0\" \"$@\"",
                       ORVANTA_EXE},
                      home.Path, {"-t", "report", "x"}, env);
}

// Every file below folder with its bytes (a link as "-> target").
static std::map<std::string, std::string> TreeOf(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().string().substr(folder.size());
    if (e.is_symlink()) tree[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
    else if (e.is_regular_file()) tree[name] = ReadFile(e.path().string());
    else tree[name] = "folder";
  }
  return tree;
}

// The data folder's "icons" a link to a folder of themes elsewhere, the
// user's own (root's for root): no icon tool acts there. The icon-cache tool
// is handed none of its themes, the icon tool neither installs nor indexes
// icons through it; the folder elsewhere is as it was, the link stays, and
// the start says why the icons were not installed. As root and as a plain
// user.
TEST(DesktopInstall, AnIconsFolderThatIsALinkElsewhereGetsNoIconToolAtAll) {
  for (const uid_t who : {0u, 65534u}) {
    if (who != 0 && geteuid() != 0) continue;
    SCOPED_TRACE("user " + std::to_string(who));
    TempDir home, elsewhere;
    ToolLog tools;
    ASSERT_EQ(chmod(tools.Bin.Path.c_str(), 0777), 0);
    const std::string themes = elsewhere.Path + "/themes/";
    for (const char* theme : {"hicolor/256x256/apps", "other"})
      ASSERT_TRUE(std::filesystem::create_directories(themes + theme));
    WriteFile(themes + "hicolor/index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=256x256/apps\n\n"
                                             "[256x256/apps]\nSize=256\n");
    WriteFile(themes + "other/index.theme", "[Icon Theme]\nName=Other\n");
    if (who != 0) {
      ASSERT_EQ(system(("chown -R " + std::to_string(who) + " '" + elsewhere.Path + "'").c_str()), 0);
    }
    const std::map<std::string, std::string> before = TreeOf(themes);
    const std::string icons = home.Path + "/.local/share/icons";
    ASSERT_TRUE(std::filesystem::create_directories(home.Path + "/.local/share"));
    ASSERT_EQ(symlink(themes.c_str(), icons.c_str()), 0);
    const RunResult r = StartAs(home, who, {tools.Path()});
    ASSERT_EQ(r.Status, 0) << Tail(r.Out);
    const std::string calls = tools.Take();
    EXPECT_NE(calls.find("xdg-mime install"), std::string::npos) << "the other tools ran\n" << calls;
    for (const char* tool : {"update-icon-caches", "xdg-icon-resource"})
      EXPECT_EQ(calls.find(tool), std::string::npos) << calls;
    EXPECT_EQ(TreeOf(themes), before) << "the themes elsewhere are as they were";
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink(icons, error).string(), themes) << "the link stays";
    EXPECT_NE(r.Out.find("/.local/share/icons/hicolor/256x256/apps is not a folder reached without a link"),
              std::string::npos)
        << Tail(r.Out);
  }
}

// A link at the data folder's "mime", at "mime/packages" in a real "mime",
// or at a media type's folder there ("mime/application"), to an empty
// folder elsewhere, the user's own (root's for root): no MIME tool acts
// there. xdg-mime installs no package type and update-mime-database makes
// no database; nothing is written in the folder elsewhere, the link stays,
// and the start says why. The other tools still run. As root and as a
// plain user; for root, an erase that follows runs no MIME tool either.
TEST(DesktopInstall, AMimeFolderThatIsALinkElsewhereGetsNoMimeToolAtAll) {
  const struct {
    const char* Link;  // below the data folder
    const char* Said;
  } rows[] = {
      {"mime", "/.local/share/mime is not a folder reached without a link"},
      {"mime/packages", "/.local/share/mime/packages is not a folder reached without a link"},
      {"mime/application", "/.local/share/mime/application is a link to a folder: no MIME tool acts in"},
  };
  for (const uid_t who : {0u, 65534u}) {
    if (who != 0 && geteuid() != 0) continue;
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.Link) + ", user " + std::to_string(who));
      TempDir home, elsewhere;
      ToolLog tools;
      ASSERT_EQ(chmod(tools.Bin.Path.c_str(), 0777), 0);
      const std::string target = elsewhere.Path + "/folder/", link = home.Path + "/.local/share/" + row.Link;
      ASSERT_TRUE(std::filesystem::create_directories(target));
      if (who != 0) {
        ASSERT_EQ(system(("chown -R " + std::to_string(who) + " '" + elsewhere.Path + "'").c_str()), 0);
      }
      ASSERT_TRUE(std::filesystem::create_directories(link.substr(0, link.rfind('/'))));
      ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
      const RunResult r = StartAs(home, who, {tools.Path()});
      ASSERT_EQ(r.Status, 0) << Tail(r.Out);
      std::string calls = tools.Take();
      EXPECT_NE(calls.find("xdg-icon-resource install"), std::string::npos) << "the other tools ran\n" << calls;
      for (const char* tool : {"xdg-mime install", "update-mime-database"})
        EXPECT_EQ(calls.find(tool), std::string::npos) << calls;
      EXPECT_EQ(TreeOf(target), (std::map<std::string, std::string>{})) << "nothing written elsewhere";
      std::error_code error;
      EXPECT_EQ(std::filesystem::read_symlink(link, error).string(), target) << "the link stays";
      EXPECT_NE(r.Out.find(row.Said), std::string::npos) << Tail(r.Out);
      if (who != 0) continue;
      const RunResult erased = Start(home, {"-e", "User", "-t", "report", "x"}, {tools.Path()});
      ASSERT_EQ(erased.Status, 0) << Tail(erased.Out);
      calls = tools.Take();
      EXPECT_NE(calls.find("update-desktop-database"), std::string::npos) << "the other tools ran\n" << calls;
      for (const char* tool : {"xdg-mime uninstall", "update-mime-database"})
        EXPECT_EQ(calls.find(tool), std::string::npos) << calls;
      EXPECT_EQ(TreeOf(target), (std::map<std::string, std::string>{})) << "nothing written elsewhere";
      EXPECT_EQ(std::filesystem::read_symlink(link, error).string(), target) << "the link stays";
    }
  }
}

// Whatever is at the install's record's name that the program did not make
// (a link to a file of the user's outside the system's folders or inside
// them, a second name of such a file, a FIFO) stays there as it was, and so
// does the file it leads to: the record is never written through it nor
// removed, and the start says so. As root and as a plain user.
TEST(DesktopInstall, WhatIsAtTheRecordsNameAndNotItsOwnFileStaysAsItWas) {
  enum Kind { LINK_OUT, LINK_IN, SECOND_NAME, FIFO };
  const struct {
    const char* Label;
    Kind What;
  } rows[] = {{"a link to a file outside", LINK_OUT},
              {"a link to a file inside", LINK_IN},
              {"a second name of a file inside", SECOND_NAME},
              {"a FIFO", FIFO}};
  for (const uid_t who : {0u, 65534u}) {
    if (who != 0 && geteuid() != 0) continue;
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.Label) + ", user " + std::to_string(who));
      TempDir home, elsewhere;
      ToolLog tools;
      ASSERT_EQ(chmod(tools.Bin.Path.c_str(), 0777), 0);
      ASSERT_TRUE(std::filesystem::create_directories(Security(home)));
      const std::string record = Security(home) + "Orvanta.tools-unsynced";
      const std::string file = row.What == LINK_OUT ? elsewhere.Path + "/notes.txt" : Security(home) + "notes.txt";
      WriteFile(file, "the user's notes\n");
      if (who != 0) {
        ASSERT_EQ(chown(file.c_str(), who, who), 0);
      }
      if (row.What == FIFO) ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
      else if (row.What == SECOND_NAME) ASSERT_EQ(link(file.c_str(), record.c_str()), 0);
      else ASSERT_EQ(symlink(file.c_str(), record.c_str()), 0);
      struct stat was {}, is {};
      ASSERT_EQ(lstat(record.c_str(), &was), 0);
      const RunResult r = StartAs(home, who, {tools.Path()});
      ASSERT_EQ(r.Status, 0) << Tail(r.Out);
      EXPECT_NE(tools.Take().find("xdg-mime install"), std::string::npos) << "the tools ran";
      ASSERT_EQ(lstat(record.c_str(), &is), 0) << "the node at the record's name stays";
      EXPECT_EQ(is.st_ino, was.st_ino);
      EXPECT_EQ(is.st_mode, was.st_mode);
      EXPECT_EQ(ReadFile(file), "the user's notes\n");
      EXPECT_NE(r.Out.find("Orvanta.tools-unsynced is not the install's record"), std::string::npos) << Tail(r.Out);
      EXPECT_EQ(DesktopLacks(home.Path), "") << "the integration is whole";
    }
  }
}

// XDG_DATA_HOME and XDG_CONFIG_HOME absolute: the program's own data and
// settings follow them, but the desktop entry, its cache, the icons and the
// MIME database lie in one folder, the home's data folder that holds the
// entries' folder: every tool is run on it, none on XDG_DATA_HOME. Then
// -e User refreshes the caches once the entry is gone: none names it.
TEST(DesktopInstall, TheIntegrationLiesInOneDataFolderAndEraseLeavesNoCacheNamingIt) {
  TempDir home, data, config;
  ToolLog tools;
  const std::vector<std::string> env = {tools.Path(), "XDG_DATA_HOME=" + data.Path, "XDG_CONFIG_HOME=" + config.Path};
  const RunResult r = Start(home, {"-t", "report", "x"}, env);
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_EQ(DesktopLacks(home.Path, config.Path + "/.config/Orvanta/"), "");
  EXPECT_TRUE(FileExists(data.Path + "/.local/share/Orvanta/Dromelith_Branded")) << "the program's own data";
  const std::string share = home.Path + "/.local/share/";
  const std::string calls = tools.Take();
  for (const std::string& refresh : {"update-icon-caches " + share + "icons/hicolor",
                                     "update-mime-database " + share + "mime",
                                     "update-desktop-database " + share + "applications/"})
    EXPECT_NE(calls.find(refresh), std::string::npos) << refresh << "\n" << calls;
  for (const char* part : {"applications", "icons", "mime"}) {
    EXPECT_EQ(calls.find(data / part), std::string::npos) << calls;
    EXPECT_FALSE(FileExists(data / part)) << part;
  }

  const RunResult erased = Start(home, {"-e", "User", "-t", "report", "x"}, env);
  ASSERT_EQ(erased.Status, 0) << Tail(erased.Out);
  EXPECT_FALSE(FileExists(share + "applications/Orvanta.desktop"));
  const struct {
    std::string Cache;
    const char* Names;
  } caches[] = {
      {share + "applications/mimeinfo.cache", "Orvanta.desktop"},
      {share + "mime/mime.cache", "application/x-dromelith"},
      {share + "mime/globs2", "application/x-dromelith"},
  };
  for (const auto& c : caches) {
    EXPECT_TRUE(FileExists(c.Cache)) << c.Cache << " refreshed, not removed";
    EXPECT_EQ(ReadFile(c.Cache).find(c.Names), std::string::npos) << c.Cache << " still names " << c.Names;
  }
}

// The program folder on a file system too small for the program: the copy
// fails, says so once with the path and the reason, and leaves no partial
// file behind (a later start would run it).
TEST(DesktopInstall, ProgramCopyOnAFullDiskFailsWholeAndSaysWhy) {
  TempDir home, data;
  if (mount("tmpfs", home.Path.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << strerror(errno);
  struct Unmount {
    std::string Path;
    ~Unmount() { umount2(Path.c_str(), MNT_DETACH); }
  } unmount{home.Path};
  // The package and the log live elsewhere; the program folder is on the small disk.
  RunResult r = Start(home, {"-t", "report", "x"},
                      {"XDG_DATA_HOME=" + data.Path, "XDG_STATE_HOME=" + data.Path + "/state"});
  std::string installed = home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf";
  std::string failed = "Install_1.1: EXE FAILED to RELOCATE into " + installed + " from ";
  size_t at = r.Out.find(failed);
  ASSERT_NE(at, std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find(failed, at + 1), std::string::npos) << "said once";
  EXPECT_NE(r.Out.find(strerror(ENOSPC), at), std::string::npos) << r.Out.substr(at, 400);
  EXPECT_EQ(r.Out.find("EXE RELOCATED"), std::string::npos);
  EXPECT_FALSE(FileExists(installed));
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(home.Path + "/.local/bin", ec)) {
    ADD_FAILURE() << "left behind: " << e.path();
  }
}

// A folder sits under the application icon's copy's name: the copy cannot be
// written, the line says what is in the way and why, and the theme keeps its
// icon rather than take what is not the package's image. Cleared, the next
// start makes the copy again. A file of the user's at "<copy>.part" is no
// temporary of the copy's, and stays.
TEST(DesktopInstall, AnIconCopyThatCannotBeWrittenIsNotInstalled) {
  TempDir home;
  ToolLog tools;
  const RunResult first = Installed(home, tools);
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string copy = Security(home) + "TxKu01__SyKwi__JaPoGwz00__PROG.png", part = copy + ".part";
  const std::string themed = home.Path + "/.local/share/icons/hicolor/256x256/apps/Orvanta_ICON.png";
  const std::string image = ReadFile(copy);
  ASSERT_FALSE(image.empty());
  ASSERT_EQ(ReadFile(themed), image);
  ASSERT_EQ(unlink(copy.c_str()), 0);
  ASSERT_EQ(mkdir(copy.c_str(), 0700), 0);
  WriteFile(part, "the user's");

  const RunResult r = Start(home, {"-t", "report", "x"}, {tools.Path()});
  EXPECT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_NE(r.Out.find("@ Hrz7:Trx7 ] \033[1;97;41mWRITE_FAILED: " + copy + ": Is a directory\033[0m"),
            std::string::npos)
      << Tail(r.Out);
  EXPECT_EQ(tools.Take().find("xdg-icon-resource install --novendor --mode user"), std::string::npos);
  EXPECT_EQ(ReadFile(themed), image) << "the theme's icon is not replaced";
  struct stat st {};
  EXPECT_TRUE(stat(copy.c_str(), &st) == 0 && S_ISDIR(st.st_mode));

  ASSERT_EQ(rmdir(copy.c_str()), 0);
  const RunResult mended = Start(home, {"-t", "report", "x"}, {tools.Path()});
  EXPECT_EQ(mended.Status, 0) << Tail(mended.Out);
  EXPECT_EQ(ReadFile(copy), image);
  EXPECT_EQ(ReadFile(themed), image);
  EXPECT_EQ(mended.Out.find("WRITE_FAILED"), std::string::npos) << Tail(mended.Out);
  EXPECT_EQ(ReadFile(part), "the user's");
}

// Every desktop tool hangs, and leaves a program it started (in a session
// of its own) on its output: the install's tools share one bound of 30 s,
// so the make ends by itself half a minute in, with its line, not after six
// to eight bounds of their own. The run's record is left, marked; the next
// start, with the real tools, runs every step's tools again (the desktop
// file's validation too, though that file is current) and leaves the
// integration whole; the start after runs none.
TEST(DesktopInstall, ToolsThatAllHangShareOneBoundAndTheNextStartRunsThemAgain) {
  TempDir home, bin;
  const std::string started = bin / "started.pid";
  for (const char* tool : {"xdg-icon-resource", "xdg-mime", "update-icon-caches", "update-desktop-database",
                           "update-mime-database", "desktop-file-validate", "xdg-desktop-icon"}) {
    const std::string path = bin / tool;
    WriteFile(path, "#!/bin/sh\nsetsid sleep 600 2>/dev/null &\necho $! >> '" + started + "'\nexec sleep 600\n");
    chmod(path.c_str(), 0755);
  }
  timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  const RunResult hung = RunOrvanta(home.Path, {"-t", "make", "Guessing Game"},
                                    {"PATH=" + bin.Path + ":/usr/bin:/bin"}, 150);
  clock_gettime(CLOCK_MONOTONIC, &t1);
  std::istringstream pids(ReadFile(started));
  size_t daemons = 0;
  for (pid_t pid; pids >> pid; ++daemons) kill(pid, SIGKILL);
  const double took = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-9;
  EXPECT_LT(took, 120) << Tail(hung.Out);
  EXPECT_EQ(hung.Status, 0) << Tail(hung.Out);
  EXPECT_NE(hung.Out.find("\nMADE: Guessing Game "), std::string::npos) << Tail(hung.Out);
  EXPECT_NE(hung.Out.find("Install: the desktop tools are not run: their 30 s are spent"), std::string::npos)
      << Tail(hung.Out);
  EXPECT_GE(daemons, 1u) << "no tool ran";
  const std::string record = Security(home) + "Orvanta.tools-unsynced";
  EXPECT_TRUE(FileExists(record)) << "the cut run's record stays for the next start";

  ToolLog tools;
  const RunResult again = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(again.Status, 0) << Tail(again.Out);
  const std::string calls = tools.Take();
  for (const char* call : {"xdg-icon-resource install", "xdg-mime install", "desktop-file-validate ",
                           "update-desktop-database ", "xdg-mime query filetype", "xdg-icon-resource forceupdate"})
    EXPECT_NE(calls.find(call), std::string::npos) << call << " not run again\n" << calls;
  EXPECT_EQ(DesktopLacks(home.Path), "");
  EXPECT_FALSE(FileExists(record));
  const RunResult after = Start(home, {"-t", "report", "x"}, {tools.Path()});
  ASSERT_EQ(after.Status, 0) << Tail(after.Out);
  EXPECT_EQ(tools.Take(), "");
}

// A tab, a line feed or a carriage return in a path is written as the
// format's escape; another control character cannot be written at all.
TEST(DesktopFiles, ExecArgumentsEscapeWhatALineCannotHold) {
  static char text[65536];
  ASSERT_GT(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/home/a\tb\nc\rd/.local/bin/Orvanta__LNX_X64.w.elf", "/l"), 1u);
  EXPECT_NE(std::string(text).find("Exec=pkexec --disable-internal-agent \"/home/a\\tb\\nc\\rd/.local/bin/"), std::string::npos)
      << text;
  EXPECT_EQ(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/home/a\x01b/x", "/l"), 0u);
  EXPECT_EQ(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/x", "/home/a\x7f/log"), 0u);
  // The file is UTF-8 text: a path with other bytes cannot be written in it.
  EXPECT_EQ(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/home/\xff\xfex/x", "/l"), 0u);
  EXPECT_EQ(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/x", "/home/\xc3/log"), 0u);
  EXPECT_GT(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/home/\xc3\xa9/x", "/l"), 1u);
}

// A "%" starts a field code in an Exec value: a path's own is written "%%".
TEST(DesktopFiles, ExecArgumentsDoubleTheirPercentSigns) {
  static char text[65536];
  ASSERT_GT(Hrz7_Kru__DesktopEntryText(text, sizeof text, "/r/100%u home/x", "/r/a%f/%%log"), 1u);
  const std::string s = text;
  EXPECT_NE(s.find("Exec=pkexec --disable-internal-agent \"/r/100%%u home/x\"\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Exec=xdg-open \"/r/a%%f/%%%%log\"\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Exec=Orvanta__LNX_X64.w.elf -t open %u\n"), std::string::npos) << "the entry's own field code";
}

TEST(DesktopFiles, ExecArgumentsAreQuoted) {
  static char text[65536];
  Hrz7_Kru__DesktopEntryText(text, sizeof text, "/home/a b/.local/bin/Orvanta__LNX_X64.w.elf", "/tmp/x\"$(id)`\\.txt");
  std::string s = text;
  EXPECT_NE(s.find("Exec=pkexec --disable-internal-agent \"/home/a b/.local/bin/Orvanta__LNX_X64.w.elf\"\n"),
            std::string::npos);
  EXPECT_NE(s.find("Exec=xdg-open \"/tmp/x\\\\\"\\\\$(id)\\\\`\\\\\\\\.txt\"\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("env PATH"), std::string::npos);
  EXPECT_EQ(s.rfind("#!/usr/bin/env xdg-open\n[Desktop Entry]\nVersion=1.5\n", 0), 0u);
}
