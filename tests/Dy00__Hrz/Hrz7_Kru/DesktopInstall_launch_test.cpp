#include <gtest/gtest.h>

#include <sys/stat.h>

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

TEST(DesktopInstall, StartInstallsTheIntegration) {
  TempDir home;
  RunResult r = Start(home, {"-t", "make", "x"});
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

  // The validator of this release predates version 1.5 of the format; apart from
  // the two keys of that version the entry must be clean.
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
  EXPECT_EQ(errors, "") << v.Out;

  RunResult q = orvanta_test::Run({"xdg-mime", "query", "default", "application/x-dromelith"},
                    {"HOME=" + home.Path, "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_DIRS=" + home.Path +
                     "/.local/share:/usr/share"});
  EXPECT_NE(q.Out.find("Orvanta.desktop"), std::string::npos) << q.Out;
}

TEST(DesktopInstall, EraseAllRemovesWhatTheInstallWrote) {
  TempDir home;
  RunResult r = Start(home, {"-e", "All", "-t", "make", "x"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("UNINSTALL^BriDz__Chx BEGIN"), std::string::npos) << r.Out;
  EXPECT_FALSE(FileExists(Applications(home) + "Orvanta.desktop"));
  EXPECT_FALSE(FileExists(Security(home) + "application-x-dromelith.xml"));
  EXPECT_FALSE(FileExists(Security(home) + "TxKu01__SyKwi__JaPoGwz00__PROG.png"));
  EXPECT_TRUE(FileExists(home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf")) << "the executable stays";
}

TEST(DesktopInstall, MissingToolsAreLoggedAndTheStartGoesOn) {
  TempDir home, empty_bin;
  RunResult r = Start(home, {"-t", "make", "x"}, {"PATH=" + empty_bin.Path});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("CLI_Err #"), std::string::npos);
  EXPECT_TRUE(FileExists(Applications(home) + "Orvanta.desktop"));
  EXPECT_TRUE(FileExists(Security(home) + "application-x-dromelith.xml"));
  EXPECT_NE(r.Out.find("Orvanta Log Ends @"), std::string::npos);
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
