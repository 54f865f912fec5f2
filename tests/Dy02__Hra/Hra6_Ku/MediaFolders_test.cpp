#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "Hra6_Ku.h"
#include "OrvantaTest.h"

using namespace orvanta_test;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

class MediaFoldersTest : public OrvantaEnv {
 protected:
  void SetUp() override {
    OrvantaEnv::SetUp();
    HomeSlot = Home.Path + "/";
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeSlot.data();
  }
  void TearDown() override {
    for (u32 s = SYKI_PATH_DOWNLOADS; s <= SYKI_PATH_MOVIES; ++s) free(SyKi_l.Paths[s]);
    OrvantaEnv::TearDown();
  }
  void UserDirs(const std::string& text) {
    Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (Home.Path + "/.config/").c_str());
    WriteFile(Home.Path + "/.config/user-dirs.dirs", text);
  }
  static std::string Take(char* p) {
    std::string s = p ? p : "(null)";
    free(p);
    return s;
  }
  std::string HomeSlot;
};

TEST_F(MediaFoldersTest, UserDirsLines) {
  const std::string h = Home.Path + "/";
  UserDirs(
      "# written by xdg-user-dirs-update\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
      "  \tXDG_MUSIC_DIR = \"/srv/music\"\n"
      "XDG_PICTURES_DIR=\"Pictures\"\n"            // neither $HOME/ nor absolute: skipped
      "XDG_VIDEOS_DIR=\"$HOME/Old\"\n"
      "XDG_VIDEOS_DIR=\"$HOME/My \\\"Films\\\"\"\n"  // a later line wins; escapes taken literally
      "XDG_DOCUMENTS_DIR=\"/docs\\\\x\"\n"
      "XDG_TEMPLATES_DIR=\"/t\\\n"                   // unclosed, ends in a backslash
      "XDG_DESKTOPX_DIR=\"/nope\"\n"
      "XDG_PUBLICSHARE_DIR=\"$HOME/Public");         // no final line feed, no closing quote
  const std::pair<const char*, std::string> cases[] = {
      {"DOWNLOAD", h + "Downloads"},  {"MUSIC", "/srv/music"},       {"PICTURES", "(null)"},
      {"VIDEOS", h + "My \"Films\""}, {"DOCUMENTS", "/docs\\x"},     {"TEMPLATES", "/t\\"},
      {"DESKTOP", h + "Desktop"},     {"PUBLICSHARE", h + "Public"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(Take(Hra6_Ku__XdgUserDirsRead(name)), want) << name;
}

// Lines of a long home's folders are read whole (a line cut at a buffer's
// end names another folder, its own parent perhaps); a value longer than
// any folder is no folder, and an earlier line for it stands.
TEST_F(MediaFoldersTest, UserDirsLinesOfLongFoldersAreTakenWholeOrNotAtAll) {
  std::string desktop = "/d", music = "/m";
  while (desktop.size() < 1930) desktop += "/" + std::string(199, 'd');
  while (music.size() < 40000) music += "/" + std::string(199, 'm');
  UserDirs("XDG_DESKTOP_DIR=\"" + desktop + "\"\nXDG_MUSIC_DIR=\"/short\"\nXDG_MUSIC_DIR=\"" + music + "\"\n");
  EXPECT_EQ(Take(Hra6_Ku__XdgUserDirsRead("DESKTOP")), desktop);
  EXPECT_EQ(Take(Hra6_Ku__XdgUserDirsRead("MUSIC")), "/short");
}

// What finding the media folders costs in a fresh child: its peak memory
// (KiB), the bytes it read, and the Downloads and Movies folders found.
struct FindCost {
  long PeakKiB = -1;
  long long Read = -1;
  std::string Downloads, Movies;
};

long long BytesRead() {
  const std::string io = ReadFile("/proc/self/io");
  const size_t at = io.find("rchar: ");
  return at == std::string::npos ? -1 : atoll(io.c_str() + at + 7);
}

FindCost FindInChild() {
  const std::string text = InChild([] {
    const long long before = BytesRead();
    Hra6_Ku__MediaFoldersFind(nullptr);
    const long long read = BytesRead() - before;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return std::to_string(usage.ru_maxrss) + "\n" + std::to_string(read) + "\n" +
           (SyKi_l.Paths[SYKI_PATH_DOWNLOADS] ? SyKi_l.Paths[SYKI_PATH_DOWNLOADS] : "") + "\n" +
           (SyKi_l.Paths[SYKI_PATH_MOVIES] ? SyKi_l.Paths[SYKI_PATH_MOVIES] : "") + "\n";
  });
  FindCost cost;
  std::istringstream in(text);
  std::string peak, bytes;
  if (!std::getline(in, peak) || !std::getline(in, bytes) || !std::getline(in, cost.Downloads) ||
      !std::getline(in, cost.Movies))
    return cost;
  cost.PeakKiB = atol(peak.c_str());
  cost.Read = atoll(bytes.c_str());
  return cost;
}

// A user-dirs file of any size costs the same memory, and is read once for
// all seven folders: one line of 64 MiB (without a line feed until its end)
// between two good lines leaves the peak where a plain file's is, both
// lines are taken, and the file's bytes are read once.
TEST_F(MediaFoldersTest, AHugeUserDirsFileIsReadOnceInBoundedMemory) {
  const std::string h = Home.Path + "/";
  const std::string first = "XDG_DOWNLOAD_DIR=\"$HOME/Dl\"\n", last = "\nXDG_VIDEOS_DIR=\"/srv/films\"\n";
  UserDirs(first + last);
  const FindCost plain = FindInChild();
  ASSERT_EQ(plain.Downloads, h + "Dl/");
  ASSERT_EQ(plain.Movies, "/srv/films/");

  constexpr off_t kHuge = 64 << 20;
  const std::string file = Home.Path + "/.config/user-dirs.dirs";
  const int fd = open(file.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, first.data(), first.size()), (ssize_t)first.size());
  // The line between is NUL bytes (a hole): no line feed in 64 MiB.
  ASSERT_EQ(pwrite(fd, last.data(), last.size(), (off_t)first.size() + kHuge), (ssize_t)last.size());
  close(fd);
  const FindCost huge = FindInChild();
  EXPECT_EQ(huge.Downloads, h + "Dl/");
  EXPECT_EQ(huge.Movies, "/srv/films/");
  EXPECT_LT(huge.PeakKiB - plain.PeakKiB, 8 * 1024) << "peak KiB with the huge file " << huge.PeakKiB
                                                    << ", with a plain one " << plain.PeakKiB;
  EXPECT_GE(huge.Read, (long long)kHuge);
  EXPECT_LT(huge.Read, 2 * (long long)kHuge) << "bytes read: the file more than once";
}

TEST_F(MediaFoldersTest, UserDirsFileFollowsXdgConfigHome) {
  UserDirs("XDG_MUSIC_DIR=\"/from/home\"\n");
  std::string config = Home.Path + "/cfg";
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (config + "/").c_str());
  WriteFile(config + "/user-dirs.dirs", "XDG_MUSIC_DIR=\"/from/config\"\n");
  SetEnv("XDG_CONFIG_HOME", config);
  EXPECT_EQ(Take(Hra6_Ku__XdgUserDirsRead("MUSIC")), "/from/config");
  SetEnv("XDG_CONFIG_HOME", "");
  EXPECT_EQ(Take(Hra6_Ku__XdgUserDirsRead("MUSIC")), "/from/home");
}

TEST_F(MediaFoldersTest, FolderIdsOutsideTheNamedOnesAreRefused) {
  const std::pair<int, const char*> cases[] = {
      {7, "Saved Games folder unavailable on XDG"},
      {8, "Screenshots folder unavailable on XDG"},
      {0, "Invalid SDL_Folder: 0"},
      {11, "Invalid SDL_Folder: 11"},
      {2, "XDG directory not available"},
  };
  for (const auto& [id, message] : cases) {
    CaptureStdout();
    char* p = XDL_GetUserFolder(nullptr, id);
    std::string out = GetCapturedStdout();
    EXPECT_EQ(p, nullptr) << id;
    EXPECT_NE(out.find(message), std::string::npos) << id << ": " << out;
  }
  EXPECT_EQ(Take(XDL_GetUserFolder(nullptr, 1)), Home.Path + "/Desktop") << "no trailing slash";
}

TEST_F(MediaFoldersTest, MediaFoldersFromUserDirs) {
  UserDirs("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_VIDEOS_DIR=\"/srv/films/\"\n");
  CaptureStdout();
  Hra6_Ku__MediaFoldersFind(nullptr);
  std::string out = GetCapturedStdout();
  EXPECT_NE(out.find("Finding Remaining Exe-Install, OS, & User Media Paths"), std::string::npos) << out;
  const std::string h = Home.Path + "/";
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_DOWNLOADS], (h + "Downloads/").c_str());
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_MOVIES], "/srv/films/");
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_DESKTOP], (h + "Desktop/").c_str());
  EXPECT_FALSE(FileExists(h + "Downloads")) << "a found folder is only named, not made";
}

TEST_F(MediaFoldersTest, WithoutUserDirsOnlyDesktopIsSetAndTheOthersAreMadeUnderHome) {
  CaptureStdout();
  Hra6_Ku__MediaFoldersFind(nullptr);
  std::string out = GetCapturedStdout();
  const std::string h = Home.Path + "/";
  EXPECT_STREQ(SyKi_l.Paths[SYKI_PATH_DESKTOP], (h + "Desktop/").c_str());
  const std::pair<u32, const char*> others[] = {
      {SYKI_PATH_DOWNLOADS, "Downloads"}, {SYKI_PATH_SHARE, "Share"},       {SYKI_PATH_DOCUMENTS, "Documents"},
      {SYKI_PATH_MUSIC, "Music"},         {SYKI_PATH_PICTURES, "Pictures"}, {SYKI_PATH_MOVIES, "Movies"},
  };
  for (const auto& [slot, name] : others) {
    EXPECT_EQ(SyKi_l.Paths[slot], nullptr) << name;
    EXPECT_TRUE(FileExists(h + name)) << name;
    EXPECT_NE(out.find(std::string("Path[00] Remove THIS NOTE: ") + h + name + "/"), std::string::npos) << out;
  }
}

}  // namespace
