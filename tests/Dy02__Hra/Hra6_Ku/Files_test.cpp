#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CallFaults.h"
#include "FolderSwap.h"
#include "OddNodes.h"
#include "Hra6_Ku.h"
#include "OrvantaTest.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;

// The bridge's folder and file functions act in the system's folders: the
// home is one here.
class FilesTest : public OrvantaEnv {
 protected:
  std::string HomeFolder;
  void SetUp() override {
    OrvantaEnv::SetUp();
    HomeFolder = Home.Path + "/";
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeFolder.data();
  }
  std::string Dir(const std::string& name) { return Home.Path + "/" + name + "/"; }
};

TEST_F(FilesTest, MakePathMakesOnlyPrefixesEndingInSlash) {
  std::string base = Home.Path + "/a";
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/b/c").c_str()), 0);
  EXPECT_TRUE(FileExists(base + "/b"));
  EXPECT_FALSE(FileExists(base + "/b/c"));
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/b/c/").c_str()), 0);
  EXPECT_TRUE(FileExists(base + "/b/c"));
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/b/c/").c_str()), 0) << "existing path";
  WriteFile(base + "/file", "x");
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/file/sub/").c_str()), 20);
}

// A folder made is synced into its parent, level by level, before anything
// can be saved in it; one already there costs no sync. A parent that cannot
// be synced fails the make and takes the new folder away again, so that the
// next make makes it anew and syncs it.
TEST_F(FilesTest, MakePathSyncsEachFolderItMadeIntoItsParent) {
  const std::string base = std::filesystem::canonical(Home.Path).string();
  const struct {
    const char* What;
    std::string Path;
    int FailFolderSync;
    int Result;
    std::vector<std::string> Synced;  // in order
  } steps[] = {
      {"three new levels", base + "/a/b/c/", 0, ORV_OK, {base, base + "/a", base + "/a/b"}},
      {"all of them there", base + "/a/b/c/", 0, ORV_OK, {}},
      {"one new level below them", base + "/a/b/d/", 0, ORV_OK, {base + "/a/b"}},
      {"a parent that cannot be synced", base + "/a/e/", EIO, ORV_FOLDER_NOT_MADE, {base + "/a"}},
      {"the same once it can", base + "/a/e/", 0, ORV_OK, {base + "/a"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.What);
    ReplaceRecorder recorder;
    recorder.FailFolderSync = s.FailFolderSync;
    EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, s.Path.c_str()), s.Result);
    std::vector<std::string> synced;
    for (const ReplaceCall& c : recorder.Calls) synced.push_back(c.Path);
    EXPECT_EQ(synced, s.Synced);
    EXPECT_EQ(FileExists(s.Path), s.Result == ORV_OK);
  }
}

TEST_F(FilesTest, CopyMoveReadWrite) {
  std::string src = Dir("src"), dst = Dir("dst");
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, src.c_str()), 0);
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, dst.c_str()), 0);
  std::string payload(300000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = (char)(i * 131 + 7);
  ASSERT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, src.c_str(), "f.bin", payload.data(), payload.size()), 0);

  WriteFile(dst + "f.bin", std::string(500000, 'o'));  // a longer old file must be truncated
  EXPECT_EQ(Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dst.c_str(), src.c_str(), "f.bin"), 0);
  EXPECT_EQ(ReadFile(dst + "f.bin"), payload);

  u64 size = 0;
  void* data = Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(nullptr, (src + "f.bin").c_str(), &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, payload.size());
  EXPECT_EQ(memcmp(data, payload.data(), size), 0);
  free(data);

  EXPECT_EQ(Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, Dir("moved").c_str(), src.c_str(), "f.bin"), 26)
      << "a move into a missing folder copies nothing and fails";
  EXPECT_TRUE(FileExists(src + "f.bin"));
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, Dir("moved").c_str()), 0);
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, Dir("moved").c_str(), src.c_str(), "f.bin"), 0);
  EXPECT_FALSE(FileExists(src + "f.bin"));
  EXPECT_EQ(ReadFile(Dir("moved") + "f.bin"), payload);
}

TEST_F(FilesTest, EmptyAndMissingSources) {
  std::string src = Dir("s"), dst = Dir("d");
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, src.c_str());
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, dst.c_str());
  WriteFile(src + "empty", "");
  EXPECT_EQ(Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dst.c_str(), src.c_str(), "empty"), 26);
  EXPECT_EQ(Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dst.c_str(), src.c_str(), "missing"), 26);
  u64 size = 99;
  EXPECT_EQ(Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(nullptr, (src + "missing").c_str(), &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, src.c_str(), "missing"), 26);
  EXPECT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, (Home.Path + "/nope/").c_str(), "x", "a", 1), 26);
}

TEST_F(FilesTest, WriteToAFullDeviceFails) {
  if (!FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, "/dev/full", nullptr, "abc", 3), 26);
}

// The bridge's folder and file functions that write or remove (what the
// shader build and the runs make folders and files with, what a damaged
// package and an uninstall are removed with) in a folder of the home
// exchanged with a link out: each refuses, and nothing outside is made,
// changed or removed; back in its place, the folder takes each of them.
TEST_F(FilesTest, TheBridgesFunctionsActNothingOutsideThroughAFolderSwappedForALink) {
  TempDir outside;
  const std::string folder = Dir("work"), cold = Dir("cold"), link = Home.Path + "/lnk";
  for (const std::string& f : {folder, cold}) ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.Path.c_str(), link.c_str()), 0);
  for (const char* name : {"victim", "src", "mv", "w", "new"}) WriteFile(outside / name, "the outside's");
  const auto in_cold = [&] {
    WriteFile(cold + "src", "copied");
    WriteFile(cold + "mv", "moved");
    WriteFile(folder + "victim", "inside");
  };
  const struct {
    const char* What;
    std::function<bool()> Acted;  // answered success
  } kCalls[] = {
      {"a folder made", [&] { return Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (folder + "made/").c_str()) == 0; }},
      {"a file created",
       [&] {
         FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder.c_str(), "new");
         if (f) fclose(f);
         return f != nullptr;
       }},
      {"a file removed", [&] { return Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, folder.c_str(), "victim") == 0; }},
      {"a file copied in",
       [&] { return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, folder.c_str(), cold.c_str(), "src") == 0; }},
      {"a file moved in",
       [&] { return Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, folder.c_str(), cold.c_str(), "mv") == 0; }},
      {"a file written", [&] { return Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, folder.c_str(), "w", "x", 1) == 0; }},
  };
  const int away = open(outside.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(away, 0);
  const auto before = Contents(away);
  const std::string place = folder.substr(0, folder.size() - 1);
  for (const auto& call : kCalls) {
    in_cold();
    ASSERT_EQ(renameat2(AT_FDCWD, place.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
    EXPECT_FALSE(call.Acted()) << call.What;
    ASSERT_EQ(renameat2(AT_FDCWD, place.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
    EXPECT_EQ(Contents(away), before) << call.What;
    EXPECT_TRUE(call.Acted()) << call.What << " in the folder itself";
    if (&call == kCalls + 2) EXPECT_FALSE(FileExists(folder + "victim"));
  }
  close(away);
  EXPECT_TRUE(FileExists(folder + "made"));
  EXPECT_EQ(ReadFile(folder + "src"), "copied");
  EXPECT_EQ(ReadFile(folder + "mv"), "moved");
  EXPECT_EQ(ReadFile(folder + "w"), "x");
}

// A file outside every system folder is none of the bridge's to remove,
// by an absolute or a relative folder text; inside, the same name goes.
// The bridge's create takes only a plain file (or makes a new one) at its
// name and never waits on what it opened: a FIFO (read at its other end or
// not), a socket, a device and a folder there are refused at once, stay as
// they were, and get no byte. A plain file there is emptied, as "wb" does.
TEST_F(FilesTest, TheCreateRefusesWhatIsNoPlainFileAtOnce) {
  const std::string folder = Dir("odd");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  for (const OddNode& node : OddNodes()) {
    SCOPED_TRACE(node.What);
    const std::string path = folder + "f";
    std::filesystem::remove_all(path);
    const int held = node.Lay(path);
    if (held == -2) continue;
    ASSERT_NE(held, -3) << strerror(errno);
    const int answer = Bounded([&] {
      FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder.c_str(), "f");
      if (!f) return errno == ENXIO || errno == EINVAL || errno == EISDIR ? 0 : 100 + errno;
      fputs("bytes", f);
      fclose(f);
      return 1;
    });
    EXPECT_EQ(answer, 0);
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, node.Type);
    if (node.Type == S_IFIFO && held >= 0) {
      char got[8];
      EXPECT_EQ(read(held, got, sizeof got), -1) << "nothing written into the FIFO";
    }
    if (held >= 0) close(held);
  }
  WriteFile(folder + "plain", "old bytes");
  FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder.c_str(), "plain");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fcntl(fileno(f), F_GETFL) & O_NONBLOCK, 0) << "a plain file is written as any other";
  fputs("new", f);
  fclose(f);
  EXPECT_EQ(ReadFile(folder + "plain"), "new");
  f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder.c_str(), "fresh");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_EQ(ReadFile(folder + "fresh"), "");
}

// The bridge's create of a name with nothing at it, each file call failed in
// turn with each errno taking turns: it answers a stream of the new empty
// file, or fails and leaves no file behind.
TEST_F(FilesTest, TheCreateOfANewNameWithEachFileCallFailedInTurnLeavesNothing) {
  const std::string folder = Dir("new");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  int n = 1;
  for (;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + " failed with " + strerror(error));
    std::filesystem::remove(folder + "f");
    const CallFault run = FailCall(
        [&] {
          FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder.c_str(), "f");
          return f && fclose(f) == 0 ? 1 : 0;
        },
        n, error);
    ASSERT_TRUE(run.Answer == 0 || run.Answer == 1);
    if (run.Answer == 1) {
      EXPECT_EQ(ReadFile(folder + "f"), "");
    } else {
      EXPECT_FALSE(FileExists(folder + "f")) << "call " << run.Failed;
    }
    for (const auto& e : std::filesystem::directory_iterator(folder)) EXPECT_EQ(e.path().filename(), "f");
    if (!run.Reached) {
      EXPECT_EQ(run.Answer, 1) << "with no call failed";
      break;
    }
  }
  EXPECT_GT(n, 4);
}

TEST_F(FilesTest, AFileOutsideTheSystemsFoldersIsNotRemoved) {
  TempDir outside;
  WriteFile(outside / "victim", "the outside's");
  WriteFile(HomeFolder + "victim", "inside");
  const std::string from_here = std::filesystem::relative(outside.Path).string();
  const std::string from_home = HomeFolder + std::filesystem::relative(outside.Path, Home.Path).string();
  for (const std::string& folder : {outside.Path + "/", from_here + "/", from_home + "/"}) {
    EXPECT_EQ(Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, folder.c_str(), "victim"), 26) << folder;
    EXPECT_EQ(ReadFile(outside / "victim"), "the outside's") << folder;
  }
  EXPECT_EQ(Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, (outside.Path + "/victim").c_str(), nullptr), 26);
  EXPECT_EQ(ReadFile(outside / "victim"), "the outside's");
  EXPECT_EQ(Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, HomeFolder.c_str(), "victim"), 0);
  EXPECT_FALSE(FileExists(HomeFolder + "victim"));
}

// The bridge's removal, a growing file's make and the bridge's create at the
// folder walked to, each file call failed in turn with each errno taking
// turns: the removal answers 0 with the file gone or 26 with it as it was;
// the make and the create answer the file emptied or fail with it as it was
// (the make empties it only once it is known to be a plain file, the last
// step; the create's empty file takes its name through the one save), and
// one that found no file and fails after its open made one removes it. Only
// the create, a save, may leave a temporary of the file layer's own form
// (the old file a failed folder sync could not give its name back), which
// the next write of the name removes.
TEST_F(FilesTest, TheRemovalAndTheGrowingMakeWithEachFileCallFailedInTurn) {
  const std::string folder = Dir("work");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const auto grow = [&] {
    char last[HRA6_NAME_MAX + 1];
    const int dir = Hra6_Ku__PathFolderWalked(nullptr, folder.c_str(), "f", last);
    const int fd = dir >= 0 ? Hra6_Ku__GrowingCreateAt(dir, last) : -1;
    if (dir >= 0) close(dir);
    if (fd >= 0) close(fd);
    return fd >= 0 ? 1 : 0;
  };
  const auto create = [&] {
    FILE* f = Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(nullptr, folder.c_str(), "f");
    return f && fclose(f) == 0 ? 1 : 0;
  };
  const struct {
    const char* What;
    std::function<int()> Step;  // 1 done, 0 failed
    const char* Before;         // the file before; null: none
    const char* After;          // the file once done; null: gone
  } kSteps[] = {
      {"the removal", [&] { return Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, folder.c_str(), "f") == 0 ? 1 : 0; },
       "inside", nullptr},
      {"the growing make over a file", grow, "inside", ""},
      {"the growing make of a new file", grow, nullptr, ""},
      {"the bridge's create over a file", create, "inside", ""},
      {"the bridge's create of a new file", create, nullptr, ""},
  };
  for (const auto& s : kSteps) {
    int n = 1;
    for (;; ++n) {
      const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE(std::string(s.What) + ", call " + std::to_string(n) + " failed with " + strerror(error));
      unlink((folder + "f").c_str());
      if (s.Before) WriteFile(folder + "f", s.Before);
      const CallFault run = FailCall(s.Step, n, error);
      ASSERT_TRUE(run.Answer == 0 || run.Answer == 1);
      const std::string none = "(none)";
      const std::string now = FileExists(folder + "f") ? ReadFile(folder + "f") : none;
      EXPECT_EQ(now, run.Answer == 1 ? (s.After ? s.After : none) : (s.Before ? s.Before : none))
          << "answer " << run.Answer << ", call " << run.Failed << " failed";
      const bool saves = std::string(s.What).rfind("the bridge's create", 0) == 0;
      int names = 0;
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (!saves || !Hra6_Ku__TempNameIs(e.path().filename().c_str())) ++names;
      EXPECT_EQ(names, now == none ? 0 : 1) << "nothing but the file";
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 1) << "with no call failed";
        break;
      }
    }
    EXPECT_GT(n, 2) << s.What;
  }
}
