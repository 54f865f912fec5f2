#include <gtest/gtest.h>

#include "Hrx2_Tz.h"
#include "OrvantaTest.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace orvanta_test;

// The desktop install at every start moves the program into the home's
// program folder unless an SDK folder is set; an empty one keeps the build's
// program in place and holds no shader-compiler module, so the package's own
// module is the one loaded.
static std::string EmptySdk(const TempDir& home) {
  std::string sdk = home.Path + "/empty-sdk";
  orvanta_test::Run({"mkdir", "-p", sdk});
  return sdk;
}

// The way `make run` starts the program on a fresh machine: the start-up
// package comes from the build, no network is involved.
TEST(EntryPackageLaunch, RunScriptStartsAFreshHomeWithTheBuiltPackage) {
  TempDir home;
  std::vector<std::string> env{"HOME=" + home.Path, "DISPLAY=:0", "SDL_AUDIO_DRIVER=dummy",
                               "Ku5_KoKri=" + EmptySdk(home)};
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
                        "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN", "SUDO_UID", "PKEXEC_UID"})
    env.push_back(std::string(v) + "=");
  RunResult r = orvanta_test::Run({"bash", std::string(ORVANTA_SOURCE_DIR) + "/tools/run-orvanta.sh", ORVANTA_EXE, "-t", "report",
                     "x"},
                    env);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string branded = home.Path + "/.local/share/Orvanta/Dromelith_Branded/";
  EXPECT_NE(r.Out.find("FILEGET[ 1/6 ]_FOUND: SyKwi.000.dm"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("DM_INIT__FOUND: SyKwi.000.dm @ " + branded), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find("NETSERV Start Download"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find("Service #0 not loading"), std::string::npos) << r.Out;
  EXPECT_EQ(ReadFile(branded + "SyKwi.000.dm"), ReadFile(ORVANTA_ENTRY_PACKAGE));
  EXPECT_NE(r.Out.find("DxKo__MADE: "), std::string::npos) << "the node package is still recreated\n" << r.Out;
}

TEST(EntryPackageLaunch, MissingPackageEndsTheStartUpAfterEveryLocation) {
  TempDir home;
  // A package in the branded folder that is not one: removed, then every
  // location fails and the start-up ends with its fatal report.
  const std::string branded = home.Path + "/.local/share/Orvanta/Dromelith_Branded/";
  orvanta_test::Run({"mkdir", "-p", branded});
  WriteFile(branded + "SyKwi.000.dm", std::string(2000, 'x'));
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"}, {"Ku5_KoKri=" + EmptySdk(home)});
  EXPECT_NE(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("Corrupt ENTRY Dromelith. Please reinstall to recover."), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("FILEGET ALL_FAILED"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Failed to Find a Valid + Required ENTRY Dromelith"), std::string::npos) << r.Out;
  EXPECT_FALSE(FileExists(branded + "SyKwi.000.dm"));
}

// A sandbox's pid namespace whose /proc is not its own (the program is pid 1
// there; the mounted /proc gives that id to the machine's init), and one
// whose /proc is empty. The start-up package stays byte for byte as it was:
// with the other /proc the module loads and the make is MADE; with none it
// cannot load, and the start says so and ends. An ordinary start after each
// is MADE. Every start has a /dev/shm of its own: the machine's may hold the
// lock of another test's instance.
TEST(EntryPackageLaunch, APidNamespaceOrAnEmptyProcKeepsThePackage) {
  const struct {
    const char* What;
    const char* Unshare;  // the namespaces besides the mount one
    const char* Lay;      // run before the program, inside them
    bool Made;
  } cases[] = {
      {"a pid namespace without its own /proc", "-p", "", true},
      {"an empty /proc", "-p", "mount -t tmpfs none /proc && ", false},
  };
  const auto start = [](const TempDir& home, const char* unshare, const std::string& lay) {
    std::vector<std::string> command{"unshare", "-m", "--propagation", "private"};
    if (geteuid() != 0) command.push_back("-r");
    if (*unshare) command.insert(command.end(), {unshare, "-f"});
    command.insert(command.end(), {"sh", "-c", "mount -t tmpfs -o mode=1777 none /dev/shm && " + lay +
                                                   "exec \"$0\" \"$@\"",
                                   ORVANTA_EXE});
    return RunOrvantaAs(command, home.Path, {"-t", "make", "Guessing Game"},
                        {"Ku5_KoKri=" + EmptySdk(home), "DISPLAY="}, 300);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's runtime reads its options from /proc/self/environ and
    // stops the threads it checks for leaks through /proc: with no /proc a
    // sanitized program fails at its exit, whatever it did.
    if (!c.Made) {
      std::printf("skipped under the sanitizer: %s\n", c.What);
      continue;
    }
#endif
    TempDir home;
    EntryPackageSeed(home.Path);
    const std::string package = home.Path + "/.local/share/Orvanta/Dromelith_Branded/SyKwi.000.dm";
    const std::string bytes = ReadFile(package);
    ASSERT_FALSE(bytes.empty());
    const RunResult r = start(home, c.Unshare, c.Lay);
    if (r.Out.find("unshare failed") != std::string::npos) GTEST_SKIP() << "no namespaces here: " << Tail(r.Out, 5);
    EXPECT_EQ(ReadFile(package), bytes) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("ERS " + package), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("NETSERV Start Download"), std::string::npos) << Tail(r.Out);
    if (c.Made) {
      EXPECT_EQ(r.Status, 0) << Tail(r.Out);
      EXPECT_NE(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);
    } else {
      EXPECT_EQ(r.Status, 255) << Tail(r.Out);
      EXPECT_NE(r.Out.find("The ENTRY Dromelith is kept as it is: this system failed to read or load it"),
                std::string::npos)
          << Tail(r.Out);
      EXPECT_EQ(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);
    }
    const RunResult next = start(home, "", "");
    EXPECT_EQ(next.Status, 0) << Tail(next.Out);
    EXPECT_NE(next.Out.find("\nMADE: "), std::string::npos) << Tail(next.Out);
    EXPECT_EQ(ReadFile(package), bytes);
  }
}

// A start-up package trusted only through its digest in the settings file,
// with that file unreadable for one start (a FIFO at its name, its digest list
// written by hand past a settings line's 4,096 bytes): the start ends saying
// so, the package byte for byte as it was; the next start, with the settings
// readable, is MADE.
TEST(EntryPackageLaunch, SettingsThatCannotBeReadKeepAPackageTheyTrust) {
  std::string edited = ReadFile(ORVANTA_ENTRY_PACKAGE);
  ASSERT_GT(edited.size(), 32u + 16 * 21);
  u64 program = 0;
  memcpy(&program, edited.data() + 32 + 16 * 20, 8);
  edited[program + 3] = '#';  // inside a program's leading comment
  char digest[65];
  Hrx2_Tz__Sha256Hex(edited.data(), edited.size(), digest);
  std::string others;
  for (int i = 0; i < 62; ++i) others += std::string(64, "0123456789abcdef"[i % 16]) + " ";
  // Each start has a /dev/shm of its own: the machine's may hold the lock of
  // another test's instance.
  const auto start = [](const TempDir& home) {
    std::vector<std::string> command{"unshare", "-m", "--propagation", "private"};
    if (geteuid() != 0) command.push_back("-r");
    command.insert(command.end(),
                   {"sh", "-c", "mount -t tmpfs -o mode=1777 none /dev/shm && exec \"$0\" \"$@\"", ORVANTA_EXE});
    return RunOrvantaAs(command, home.Path, {"-t", "make", "Guessing Game"},
                        {"Ku5_KoKri=" + EmptySdk(home), "DISPLAY="}, 300);
  };
  const struct {
    const char* What;
    std::function<void(const std::string& settings)> Lay;
  } cases[] = {
      {"a FIFO at the settings' name",
       [](const std::string& settings) { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }},
      {"63 digests on the line",
       [&](const std::string& settings) {
         WriteFile(settings, "entry_package_sha256: " + others + digest + "\n");
         chmod(settings.c_str(), 0600);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir home;
    EntryPackageSeed(home.Path);
    const std::string package = home.Path + "/.local/share/Orvanta/Dromelith_Branded/SyKwi.000.dm";
    const std::string config = home.Path + "/.config/Orvanta/", settings = config + "Orvanta.settings.ini";
    WriteFile(package, edited);
    std::filesystem::create_directories(config);
    c.Lay(settings);
    const RunResult r = start(home);
    if (r.Out.find("unshare failed") != std::string::npos) GTEST_SKIP() << "no namespaces here: " << Tail(r.Out, 5);
    EXPECT_EQ(r.Status, 255) << Tail(r.Out);
    EXPECT_TRUE(ReadFile(package) == edited) << "the package was changed";
    EXPECT_NE(r.Out.find("READ_FAILED: " + settings + ": "), std::string::npos) << Tail(r.Out);
    EXPECT_NE(r.Out.find("Unchecked ENTRY Dromelith: the settings that list its trusted digests cannot be read"),
              std::string::npos)
        << Tail(r.Out);
    EXPECT_NE(r.Out.find("The ENTRY Dromelith is kept as it is: this system failed to read or load it"),
              std::string::npos)
        << Tail(r.Out);
    EXPECT_EQ(r.Out.find("ERS " + package), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("NETSERV Start Download"), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("\nMADE: "), std::string::npos) << Tail(r.Out);

    std::filesystem::remove(settings);
    WriteFile(settings, "entry_package_sha256: " + std::string(digest) + "\n");
    chmod(settings.c_str(), 0600);
    const RunResult next = start(home);
    EXPECT_EQ(next.Status, 0) << Tail(next.Out);
    EXPECT_NE(next.Out.find("\nMADE: "), std::string::npos) << Tail(next.Out);
    EXPECT_TRUE(ReadFile(package) == edited);
  }
}

// A look at the start-up package that the system fails once after its open
// (its status, or its status flags: an I/O error of a failing disk) is the
// system's failure, never "no package": the package is kept byte for byte
// with the line saying so, nothing is downloaded into its name, and the next
// start is MADE. Every start has a /dev/shm of its own.
TEST(EntryPackageLaunch, AFailedLookAtThePackageKeepsIt) {
  const struct {
    const char* Call;
    const char* When;  // which of the calls on the package fails
  } cases[] = {{"newfstatat", "1"}, {"newfstatat", "2"}, {"fcntl", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Call) + " " + c.When);
    TempDir home;
    EntryPackageSeed(home.Path);
    const std::string package = home.Path + "/.local/share/Orvanta/Dromelith_Branded/SyKwi.000.dm";
    const std::string bytes = ReadFile(package);
    ASSERT_FALSE(bytes.empty());
    const auto start = [&](const std::string& strace) {
      std::vector<std::string> command{"unshare", "-m", "--propagation", "private"};
      if (geteuid() != 0) command.push_back("-r");
      command.insert(command.end(), {"sh", "-c",
                                     "mount -t tmpfs -o mode=1777 none /dev/shm && exec " + strace + "\"$0\" \"$@\"",
                                     ORVANTA_EXE});
      return RunOrvantaAs(command, home.Path, {"-t", "make", "Guessing Game"},
                          {"Ku5_KoKri=" + EmptySdk(home), "DISPLAY="}, 300);
    };
    const std::string trace = home.Path + "/trace";
    const RunResult r = start("strace -f -o " + trace + " -e trace=" + c.Call + " -e inject=" + c.Call +
                              ":error=EIO:when=" + c.When + " -P '" + package + "' -- ");
    if (r.Out.find("unshare failed") != std::string::npos) GTEST_SKIP() << "no namespaces here: " << Tail(r.Out, 5);
    EXPECT_NE(ReadFile(trace).find("(INJECTED)"), std::string::npos) << ReadFile(trace);
    EXPECT_EQ(ReadFile(package), bytes) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("ERS File: "), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("ERS " + package), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("NETSERV Start Download"), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("_MISS: SyKwi.000.dm"), std::string::npos) << Tail(r.Out);
    EXPECT_NE(r.Out.find("The ENTRY Dromelith is kept as it is: this system failed to read or load it"),
              std::string::npos)
        << Tail(r.Out);
    const RunResult next = start("");
    EXPECT_EQ(next.Status, 0) << Tail(next.Out);
    EXPECT_NE(next.Out.find("\nMADE: "), std::string::npos) << Tail(next.Out);
    EXPECT_EQ(ReadFile(package), bytes);
  }
}

// The same start on a display where no window manager runs (a run script's
// own Xvfb) with the alert box allowed: nobody could press its button, so the
// alert's text goes to the console and the log and the start-up ends as after
// the button, instead of waiting for ever.
TEST(EntryPackageLaunch, MissingPackageOnABareDisplayEndsWithoutWaitingForTheAlert) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  const std::string branded = home.Path + "/.local/share/Orvanta/Dromelith_Branded/";
  orvanta_test::Run({"mkdir", "-p", branded});
  WriteFile(branded + "SyKwi.000.dm", std::string(2000, 'x'));
  std::vector<std::string> env = xvfb.Env();
  env.push_back("ORVANTA_ALERT_BOX=");
  env.push_back("Ku5_KoKri=" + EmptySdk(home));
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"}, env, 150);
  EXPECT_EQ(r.Status, 255) << orvanta_test::Tail(r.Out);
  EXPECT_NE(r.Out.find("ALERT[ *Orvanta ERROR: Please Read!* ]"), std::string::npos) << orvanta_test::Tail(r.Out);
  EXPECT_NE(r.Out.find("Failed to Find a Valid + Required ENTRY Dromelith"), std::string::npos) << r.Out;
  const std::string log = ReadFile(home.Path + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt");
  EXPECT_NE(log.find("ALERT[ *Orvanta ERROR: Please Read!* ]"), std::string::npos);
}

// One flipped bit in a prelude leaves a package that passes every structural
// test: the digest tells it, so the start-up removes it and, with nothing else
// to fetch here, ends in its fatal report instead of a silent black window.
TEST(EntryPackageLaunch, DamagedPackageIsRemovedNotRun) {
  TempDir home;
  const std::string branded = home.Path + "/.local/share/Orvanta/Dromelith_Branded/";
  orvanta_test::Run({"mkdir", "-p", branded});
  std::string damaged = ReadFile(ORVANTA_ENTRY_PACKAGE);
  u64 prelude = 0;
  memcpy(&prelude, damaged.data() + 32 + 16 * 56, 8);
  damaged[prelude + 10] ^= 0x04;
  WriteFile(branded + "SyKwi.000.dm", damaged);
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"}, {"Ku5_KoKri=" + EmptySdk(home)});
  EXPECT_NE(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("Untrusted ENTRY Dromelith: SHA-256 "), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("ERS " + branded + "SyKwi.000.dm"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("Failed to Find a Valid + Required ENTRY Dromelith"), std::string::npos) << r.Out;
  EXPECT_FALSE(FileExists(branded + "SyKwi.000.dm"));
}

// The run script compares content, not dates: a damaged copy newer than the
// build's is replaced.
TEST(EntryPackageLaunch, RunScriptReplacesADamagedCopyWhateverItsDate) {
  TempDir home;
  const std::string branded = home.Path + "/.local/share/Orvanta/Dromelith_Branded/";
  orvanta_test::Run({"mkdir", "-p", branded});
  std::string damaged = ReadFile(ORVANTA_ENTRY_PACKAGE);
  damaged[damaged.size() / 2] ^= 0x10;
  WriteFile(branded + "SyKwi.000.dm", damaged);
  orvanta_test::Run({"touch", "-d", "tomorrow", branded + "SyKwi.000.dm"});
  std::vector<std::string> env{"HOME=" + home.Path, "DISPLAY=:0", "SDL_AUDIO_DRIVER=dummy",
                               "Ku5_KoKri=" + EmptySdk(home)};
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME", "XDG_DATA_CACHE",
                        "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN", "SUDO_UID", "PKEXEC_UID"})
    env.push_back(std::string(v) + "=");
  RunResult r = orvanta_test::Run(
      {"bash", std::string(ORVANTA_SOURCE_DIR) + "/tools/run-orvanta.sh", ORVANTA_EXE, "-t", "report", "x"}, env);
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(ReadFile(branded + "SyKwi.000.dm"), ReadFile(ORVANTA_ENTRY_PACKAGE));
  EXPECT_EQ(r.Out.find("Untrusted"), std::string::npos) << r.Out;
}
