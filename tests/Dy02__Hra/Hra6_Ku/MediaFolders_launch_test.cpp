// The user-dirs file as a start meets it: one of hundreds of megabytes in
// one line is read once, in bounded memory, and the start takes about as
// long as with a plain one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// A start in an installed home with a user-dirs file of a line, then huge
// bytes without a line feed (a hole) and a line: both lines' folders are
// found, and the start's processor time and peak memory are kept.
TEST(MediaFolders, AHugeUserDirsFileCostsAStartNeitherTimeNorMemory) {
  TempDir home;
  const RunResult first = RunOrvanta(home.Path, {"-t", "report", "x"});
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string file = home.Path + "/.config/user-dirs.dirs";
  const std::string head = "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n", tail = "\nXDG_VIDEOS_DIR=\"$HOME/Films\"\n";
  const auto start = [&](off_t between, long* peak) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, head.data(), head.size()), (ssize_t)head.size());
    EXPECT_EQ(pwrite(fd, tail.data(), tail.size(), (off_t)head.size() + between), (ssize_t)tail.size());
    close(fd);
    const RunResult r = RunOrvanta(home.Path, {"-t", "report", "x"});
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    // A media folder the file does not name is made under home, and said.
    const std::string made = "Path[00] Remove THIS NOTE: " + home.Path + "/";
    EXPECT_NE(r.Out.find(made + "Pictures/"), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(r.Out.find(made + "Movies/"), std::string::npos) << "the line after the huge one";
    EXPECT_EQ(r.Out.find(made + "Music/"), std::string::npos) << "the line before it";
    *peak = std::max(*peak, r.PeakKiB);
    return r.CpuSeconds;
  };
  // The cheaper of two starts each: one slow start under load says nothing.
  // Reading the file once costs what cat costs, give or take a few copies;
  // reading it once per media folder, or whole into memory, costs seven
  // times that and more.
  double plain = 1e9, huge = 1e9, once = 1e9;
  long plain_peak = 0, huge_peak = 0;
  for (int i = 0; i < 2; ++i) {
    plain = std::min(plain, start(0, &plain_peak));
    huge = std::min(huge, start((off_t)256 << 20, &huge_peak));
    once = std::min(once, orvanta_test::Run({"/bin/sh", "-c", "exec cat \"$0\" > /dev/null", file}).CpuSeconds);
  }
  EXPECT_LT(huge - plain, plain + 6 * once)
      << "processor time: plain file " << plain << " s, 256 MiB line " << huge << " s, cat " << once << " s";
  EXPECT_LT(huge_peak - plain_peak, 32 * 1024) << "peak KiB: plain " << plain_peak << ", huge " << huge_peak;
}

}  // namespace
