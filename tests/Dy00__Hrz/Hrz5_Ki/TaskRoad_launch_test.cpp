/*
 * Starts the program as a child process with a temporary home and judges it by exit status,
 * printed text and the HTML pages left on disk. The log folder is parsed from the printed text,
 * then listed.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// A folder that cannot be opened gives an empty list, just like one without pages.
std::vector<std::string> Html(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name).find(".html") != std::string::npos) names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

std::string LogFolder(const RunResult& r) {
  const size_t at = r.Out.find("LOG: file://");
  if (at == std::string::npos) return "";
  std::string path = r.Out.substr(at + 12, r.Out.find('\n', at + 1) - at - 12);
  path = path.substr(0, path.find('\033'));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

// With the setting, a report task runs the host launch without a window: the
// log page lands in the Log folder, never in the working folder.
TEST(TaskRoad, ReportTaskRunsTheHostLaunch) {
  TempDir home;
  TempDir work;
  // env -C moves only the child into the work folder.
  RunResult r = RunOrvantaAs({"/usr/bin/env", "-C", work.Path, ORVANTA_EXE}, home.Path, {"-t", "report", "x"},
                             {"ORVANTA_RUNTIME_TASK_SECONDS=1"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("System Queries: TESTONLY"), std::string::npos) << r.Out;
  const std::string folder = LogFolder(r);
  ASSERT_FALSE(folder.empty()) << r.Out;
  const std::vector<std::string> pages = Html(folder);
  ASSERT_EQ(pages.size(), 1u) << folder;
  char host[128] = {};
  // The last zero byte stays, so a cut name is still terminated.
  gethostname(host, sizeof host - 1);
  EXPECT_TRUE(std::regex_match(pages[0], std::regex("Orvanta_LOG__0000_.+__[0-9A-F]{64}\\.html"))) << pages[0];
  EXPECT_NE(pages[0].find(host), std::string::npos) << pages[0];
  EXPECT_TRUE(Html(work.Path).empty());
}

TEST(TaskRoad, WithoutTheSettingNothingRuns) {
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"}, {"ORVANTA_RUNTIME_TASK_SECONDS=0"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  // Both runs exit with 0; the missing query line tells them apart.
  EXPECT_EQ(r.Out.find("System Queries: TESTONLY"), std::string::npos);
}
