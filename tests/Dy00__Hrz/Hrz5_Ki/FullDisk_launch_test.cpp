// A start with a full disk: every write that fails says so, with the path and
// the reason, and the node package that cannot be made is named in the fatal
// report.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
