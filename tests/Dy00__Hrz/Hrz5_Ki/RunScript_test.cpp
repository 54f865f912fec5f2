// tools/run-orvanta.sh places the build's start-up package where the program
// looks first, in the home the program finds. Each case runs in a mount
// namespace of its own (as root inside a user namespace) with a folder of
// the test mounted over the password database's home, and a stand-in for
// the program that only says it ran.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

constexpr const char* kPackage = "/sdk/Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/SyKwi.000.dm";
constexpr const char* kBranded = "/.local/share/Orvanta/Dromelith_Branded/";

struct Build {
  TempDir Root;
  std::string Exe, PackageBytes;
  Build() {
    std::filesystem::create_directories(Root.Path + "/build" + std::filesystem::path(kPackage).parent_path().string());
    Exe = Root / "build/Orvanta__LNX_X64.w.elf";
    WriteFile(Exe, "#!/bin/sh\necho \"program ran: $*\"\n");
    Run({"chmod", "755", Exe});
    PackageBytes.assign(64 * 1024, '\0');
    for (size_t i = 0; i < PackageBytes.size(); ++i) PackageBytes[i] = (char)(i * 131 + 7);
    WriteFile(Root.Path + "/build" + kPackage, PackageBytes);
  }
};

// Runs the script under `setup` (shell lines run first in the namespace, with
// $PWHOME the password database's home, now the test's folder `pwhome`).
RunResult RunScript(const Build& b, const std::string& pwhome, const std::string& setup, const std::string& call) {
  const std::string script = "set -e; PWHOME=$(getent passwd 0 | cut -d: -f6); mount --bind '" + pwhome +
                             "' \"$PWHOME\"; " + setup + "; " + call + " DISPLAY=:0 bash '" ORVANTA_SOURCE_DIR
                             "/tools/run-orvanta.sh' '" + b.Exe + "' -t make x";
  return Run({"unshare", "--map-root-user", "--mount", "bash", "-c", script}, {"XDG_DATA_HOME="}, 60);
}

TEST(RunScript, ThePackageGoesIntoTheHomeTheProgramFinds) {
  Build b;
  struct Case {
    const char* What;
    const char* Call;   // the environment the script starts with
    bool PasswordHome;  // the package lands in the password database's home, else in the given home "@"
  };
  // An XDG folder that is empty or relative counts as unset, as a relative HOME does.
  const Case cases[] = {
      {"HOME unset", "env -u HOME", true},
      {"HOME empty", "HOME=", true},
      {"HOME given", "HOME=@", false},
      {"HOME relative", "HOME=rel/home", true},
      {"XDG_DATA_HOME relative", "HOME=@ XDG_DATA_HOME=rel/data", false},
      {"XDG_DATA_HOME empty", "HOME=@ XDG_DATA_HOME=", false},
  };
  for (const Case& c : cases) {
    TempDir pwhome, given, work;
    std::string call = c.Call;
    if (const size_t at = call.find('@'); at != std::string::npos) call.replace(at, 1, given.Path);
    const RunResult r = RunScript(b, pwhome.Path, "cd '" + work.Path + "'", call);
    ASSERT_EQ(r.Status, 0) << c.What << "\n" << r.Out;
    EXPECT_NE(r.Out.find("program ran: -t make x"), std::string::npos) << c.What << "\n" << r.Out;
    EXPECT_TRUE(std::filesystem::is_empty(work.Path)) << c.What << ": made below the working folder";
    const std::string home = c.PasswordHome ? pwhome.Path : given.Path;
    EXPECT_EQ(ReadFile(home + kBranded + "SyKwi.000.dm"), b.PackageBytes) << c.What << "\n" << r.Out;
    EXPECT_FALSE(FileExists(home + kBranded + "SyKwi.000.dm.new")) << c.What;
  }
}

// A full disk cuts the copy short: no part file stays, and the program still
// starts (it fetches the package itself).
TEST(RunScript, ACopyCutShortLeavesNoPartFile) {
  Build b;
  TempDir pwhome;
  const RunResult r = RunScript(b, pwhome.Path,
                                "mkdir -p \"$PWHOME" + std::string(kBranded) +
                                    "\"; mount -t tmpfs -o size=16k none \"$PWHOME" + kBranded + "\"; " +
                                    "trap 'echo \"left:[$(ls -A \"$PWHOME" + kBranded + "\")]\"' EXIT",
                                "env -u HOME");
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("program ran: -t make x"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("the start-up package could not be placed in"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("left:[]"), std::string::npos) << "a part file stayed:\n" << r.Out;
}

}  // namespace
