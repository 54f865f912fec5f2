// The HTML page file's make: only in one of the system's folders, reached as
// the file requests reach it, on real folders.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CallFaults.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "OrvantaTest.h"

namespace orvanta_test {
namespace {

class PageFile : public OrvantaEnv {
 protected:
  std::string Folder;
  void SetUp() override {
    OrvantaEnv::SetUp();
    Folder = Home / "pages";
    ASSERT_EQ(mkdir(Folder.c_str(), 0700), 0);
    SyKi_l.Paths[SYKI_PATH_LOG] = strdup((Folder + "/").c_str());
    ASSERT_TRUE(Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_LOG]));
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_LOG]);
    SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
    OrvantaEnv::TearDown();
  }
  // The page "p" in folder, opened and ended: whether it was made.
  static bool Page(const std::string& folder) {
    FILE* page = Hre7_Me__DruDz__Ya__DruDz_l(nullptr, 22, folder.c_str(), "p", "", "");
    if (!page) return false;
    Hre7_Me__DruDz__Yi(nullptr, page, 0);
    return true;
  }
  static bool Whole(const std::string& text) {
    const std::string start = "<!DOCTYPE html>\n", end = "\n</body>\n</html>\n";
    return text.size() > start.size() + end.size() && text.compare(0, start.size(), start) == 0 &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
};

// The page's folder exchanged with a link to a folder outside: no page, the
// outside's file of the page's name as it was and nothing made beside it;
// back in its place, the folder takes the page.
TEST_F(PageFile, AFolderSwappedForALinkOutTakesNoPage) {
  TempDir outside;
  WriteFile(outside / "p.html", "the outside's");
  const std::string link = Home / "lnk";
  ASSERT_EQ(symlink(outside.Path.c_str(), link.c_str()), 0);
  ASSERT_EQ(renameat2(AT_FDCWD, Folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_FALSE(Page(Folder));
  ASSERT_EQ(renameat2(AT_FDCWD, Folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(ReadFile(outside / "p.html"), "the outside's");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path), {}), 1);
  ASSERT_TRUE(Page(Folder));
  EXPECT_TRUE(Whole(ReadFile(Folder + "/p.html")));
  struct stat st;
  ASSERT_EQ(stat((Folder + "/p.html").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Folders in none of the system's folders take no page, a folder that only
// shares the system folder's name as its start, or leaves it by "..", among
// them; one inside the system folder takes it.
TEST_F(PageFile, OnlyAFolderInASystemFolderTakesAPage) {
  TempDir outside;
  const std::string beside = Home / "pages-x", inner = Folder + "/inner";
  for (const std::string& f : {beside, inner}) ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
  const struct {
    std::string Folder;
    std::string File;  // where the page would land
    bool Made;
  } kCases[] = {
      {outside.Path, outside / "p.html", false},
      {beside, beside + "/p.html", false},
      {Folder + "/../pages-x", beside + "/p.html", false},
      {Folder + "/..", Home / "p.html", false},
      {inner, inner + "/p.html", true},
      {Folder + "/", Folder + "/p.html", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Folder);
    EXPECT_EQ(Page(c.Folder), c.Made);
    EXPECT_EQ(FileExists(c.File), c.Made);
    if (c.Made) EXPECT_TRUE(Whole(ReadFile(c.File)));
  }
}

// The page's make and its end with each file call failed in turn, the
// errnos taking turns, over a page of an earlier run: no page and the
// earlier one as it was (or emptied, where the stream fails after the make
// emptied it: the earlier page is one the make drops), or a page, whole
// unless a write was failed.
TEST_F(PageFile, EachFileCallFailedInTurn) {
  const std::string file = Folder + "/p.html";
  for (int n = 1;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + " failed with " + strerror(error));
    WriteFile(file, "an earlier page");
    const CallFault run = FailCall([&] { return Page(Folder) ? 1 : 0; }, n, error);
    ASSERT_TRUE(run.Answer == 0 || run.Answer == 1) << "signal " << run.Signal;
    if (run.Answer == 0) {
      const std::string now = ReadFile(file);
      EXPECT_TRUE(now == "an earlier page" || now.empty()) << now << ", call " << run.Failed;
    }
    const bool wrote = run.Failed == SYS_write || run.Failed == SYS_writev || run.Failed == SYS_pwrite64;
    if (run.Answer == 1 && !wrote) EXPECT_TRUE(Whole(ReadFile(file))) << "call " << run.Failed;
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, 1) << "with no call failed";
      EXPECT_GT(n, 3) << "the make's calls were watched";
      break;
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
}

}  // namespace
}  // namespace orvanta_test
