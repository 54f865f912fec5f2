// The layout-state file through whole starts of the program: made on the first
// start, used on the next, recreated when its version is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OrvantaTest.h"

using orvanta_test::ReadFile;
using orvanta_test::RunOrvanta;
using orvanta_test::RunResult;
using orvanta_test::TempDir;
using orvanta_test::WriteFile;

namespace {

// The node package somewhere below home: "DxKo.<host>.<user>.000.dm".
std::string FindLayout(const std::string& home) {
  std::error_code ec;
  for (auto& entry : std::filesystem::recursive_directory_iterator(home, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("DxKo.", 0) == 0 && name.size() > 10 && name.compare(name.size() - 7, 7, ".000.dm") == 0)
      return entry.path().string();
  }
  return "";
}

// With an SDK folder the desktop install copies the program instead of moving
// it away from the build folder, so later starts still find it.
RunResult Start(const TempDir& home) {
  std::string sdk = home.Path + "/sdk/";
  std::filesystem::create_directories(sdk);
  return RunOrvanta(home.Path, {"-t", "report", "x"}, {"Ku5_KoKri=" + sdk});
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

TEST(LayoutStateLaunch, MadeOnceUsedAfterAndRecreatedOnAWrongVersion) {
  TempDir home;
  RunResult first = Start(home);
  ASSERT_EQ(first.Status, 0) << first.Out;
  EXPECT_NE(first.Out.find("DxKo__MADE: "), std::string::npos) << first.Out;
  std::string path = FindLayout(home.Path);
  ASSERT_FALSE(path.empty()) << first.Out;
  std::string text = ReadFile(path);
  EXPECT_EQ(Count(text, "\n"), 10655u);
  EXPECT_EQ(Count(text, "\n[") + 1, 1041u);  // the first section line starts the file
  EXPECT_NE(text.find("[Hri]\n"), std::string::npos);

  RunResult second = Start(home);
  ASSERT_EQ(second.Status, 0) << second.Out;
  EXPECT_NE(second.Out.find("DxKo_FOUND: Good to Use v1 = v1"), std::string::npos) << second.Out;

  // Version 2 and a stored window position: recreated, the position kept.
  size_t version = text.find("TiNo_20:1 # VERSION_Lo");
  ASSERT_NE(version, std::string::npos);
  text.replace(version, 9, "TiNo_20:2");
  size_t left = text.find("[BuKu_00]\n");
  ASSERT_NE(left, std::string::npos);
  left = text.find("TiNo_04:0 # Coord Left", left);
  ASSERT_NE(left, std::string::npos);
  text.replace(left, 9, "TiNo_04:4321");
  WriteFile(path, text);
  RunResult third = Start(home);
  ASSERT_EQ(third.Status, 0) << third.Out;
  EXPECT_NE(third.Out.find("DxKo_FOUND: Must-Recreate v1 = v2"), std::string::npos) << third.Out;
  EXPECT_NE(third.Out.find("DxKo__MADE: "), std::string::npos) << third.Out;
  text = ReadFile(path);
  EXPECT_NE(text.find("TiNo_20:1 # VERSION_Lo"), std::string::npos);
  EXPECT_NE(text.find("[BuKu_00]\nTiNo_00:2 # Grid Column Width\n"), std::string::npos);
  EXPECT_NE(text.find("TiNo_04:4321 # Coord Left"), std::string::npos);
}

// Sections and words past the records in the file read at start are skipped;
// the start goes on and the file is not recreated for them.
TEST(LayoutStateLaunch, OutOfRangeIndicesInTheFileAreSkipped) {
  TempDir home;
  RunResult first = Start(home);
  ASSERT_EQ(first.Status, 0) << first.Out;
  std::string path = FindLayout(home.Path);
  ASSERT_FALSE(path.empty()) << first.Out;
  std::string text = ReadFile(path);
  text += "[BuKu_09]\nTiNo_00:7\n[BuKuMz_00_999]\nTiNo_00:7\n[JoDiDz_40_00]\nTiNo_00:7\n[Hri]\nTiNo_77:7\n";
  WriteFile(path, text);
  RunResult second = Start(home);
  ASSERT_EQ(second.Status, 0) << second.Out;
  EXPECT_NE(second.Out.find("DxKo_FOUND: Good to Use v1 = v1"), std::string::npos) << second.Out;
  EXPECT_NE(second.Out.find("DxKo_SKIP: [BuKu_09]"), std::string::npos) << second.Out;
  EXPECT_NE(second.Out.find("DxKo_SKIP: [Hri] TiNo_77"), std::string::npos) << second.Out;
}

// -u KIOSK makes no persistent changes: no layout file; a user name in any
// script gets its own layout file.
TEST(LayoutStateLaunch, KioskWritesNoLayoutAndNamesMayBeInAnyScript) {
  TempDir home;
  std::string sdk = home.Path + "/sdk/";
  std::filesystem::create_directories(sdk);
  RunResult kiosk = RunOrvanta(home.Path, {"-u", "KIOSK", "-t", "report", "x"}, {"Ku5_KoKri=" + sdk});
  ASSERT_EQ(kiosk.Status, 0) << kiosk.Out;
  EXPECT_NE(kiosk.Out.find("KIOSK makes no persistent changes"), std::string::npos) << kiosk.Out;
  EXPECT_EQ(FindLayout(home.Path), "") << kiosk.Out;

  RunResult named = RunOrvanta(home.Path, {"-u", "J\xC3\xBCrgen", "-t", "report", "x"}, {"Ku5_KoKri=" + sdk});
  ASSERT_EQ(named.Status, 0) << named.Out;
  EXPECT_NE(named.Out.find("\nUSER_: J\xC3\xBCrgen"), std::string::npos) << named.Out;
  std::string path = FindLayout(home.Path);
  EXPECT_NE(path.find(".J\xC3\xBCrgen.000.dm"), std::string::npos) << path << "\n" << named.Out;
}

}  // namespace
