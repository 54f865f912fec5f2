// `make run` configures a build folder only when it was never configured, lost
// its cache, or the set-up ran since; otherwise it goes straight to the build
// (which runs CMake again itself when a CMake file changed). A new folder gets
// Ninja; one with a cache keeps its generator (naming another one would fail).
// Checked with `make -n` on a build folder of the test's own, so nothing is run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

TEST(MakeRun, ConfiguresOnlyAFolderThatNeedsIt) {
  namespace fs = std::filesystem;
  struct Case {
    const char* What;
    bool Cache, Configured;  // CMakeCache.txt and the mark of a finished configure there
    bool DepsAfter;          // the set-up's stamp is newer than the configure
    bool Configures;
  };
  const Case cases[] = {
      {"a fresh folder", false, false, false, true},
      {"configured before", true, true, false, false},
      {"the cache removed", false, true, false, true},
      {"a configure that failed", true, false, false, true},
      {"the set-up ran since", true, true, true, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string build = dir / "build";
    fs::create_directories(build);
    // Oldest first: the set-up script, then the stamps and the configure.
    const auto script_time = fs::last_write_time(ORVANTA_SOURCE_DIR "/tools/install-deps.sh");
    auto at = [&](const std::string& path, int step) {
      WriteFile(path, "");
      fs::last_write_time(path, script_time + std::chrono::seconds(10 * step));
    };
    at(build + "/.deps-installed", c.DepsAfter ? 3 : 1);
    if (c.Cache) at(build + "/CMakeCache.txt", 2);
    if (c.Configured) at(build + "/.configured", 2);

    const RunResult r =
        orvanta_test::Run({"make", "-n", "-C", ORVANTA_SOURCE_DIR, "run", "BUILD=" + build, "ARGS=-h"});
    ASSERT_EQ(r.Status, 0) << c.What << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("cmake -S") != std::string::npos, c.Configures) << c.What << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("-G Ninja") != std::string::npos, c.Configures && !c.Cache) << c.What << "\n" << r.Out;
    EXPECT_NE(r.Out.find("--target orvanta"), std::string::npos) << c.What << "\n" << r.Out;
    EXPECT_NE(r.Out.find("tools/run-orvanta.sh " + build + "/Orvanta__LNX_X64.w.elf -h"), std::string::npos)
        << c.What << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("install-deps.sh"), std::string::npos) << c.What << "\n" << r.Out;
  }
}

}  // namespace
