// The folders the program's own tools act in: walked to as the requests
// walk theirs, named by the text walked (no link left in it), and made
// relative to the descriptor, synced into it as the bridge's make syncs.
#include "FileRequests.h"

#include <fcntl.h>
#include <unistd.h>

namespace orvanta_test {
namespace {

TEST_F(FileRequests, AFolderWalkedToIsNamedByTheTextWalked) {
  const std::string outside = Dir.Path + "/outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Inside + "real").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Inside + "real/deep").c_str(), 0700), 0);
  ASSERT_EQ(symlink((Inside + "real").c_str(), (Inside + "abs").c_str()), 0);
  ASSERT_EQ(symlink("real/deep", (Inside + "rel").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (Inside + "out").c_str()), 0);
  const std::string root = Inside.substr(0, Inside.size() - 1);
  const struct {
    std::string Folder;
    std::string Walked;  // "" refused
    int Error;
  } kRows[] = {
      {Inside, root, 0},
      {Inside + "real", root + "/real", 0},
      {Inside + "abs/deep/", root + "/real/deep", 0},
      {Inside + "rel/..", root + "/real", 0},
      {Inside + "./real//deep/.", root + "/real/deep", 0},
      {Inside + "out", "", EXDEV},
      {Inside + "out/..", "", EXDEV},
      {Inside + "../outside", "", EXDEV},
      {Inside + "gone", "", ENOENT},
      {"", "", EINVAL},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.Folder);
    Hra6_Ku__Walk walk;
    char text[HRA6_PATH_ROOM];
    errno = 0;
    const int fd = Hra6_Ku__FolderWalked(&Brain, row.Folder.c_str(), &walk, text);
    if (row.Walked.empty()) {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(errno, row.Error);
      continue;
    }
    ASSERT_GE(fd, 0);
    EXPECT_EQ(std::string(text), row.Walked);
    struct stat a, b;
    EXPECT_EQ(fstat(fd, &a), 0);
    EXPECT_EQ(stat(row.Walked.c_str(), &b), 0);
    EXPECT_TRUE(a.st_dev == b.st_dev && a.st_ino == b.st_ino) << "the descriptor is the folder the text names";
    close(fd);
  }
}

// A folder made is synced into the folder holding it; one already there
// costs nothing; a sync that fails takes the new folder away again, so that
// the next make makes it anew and syncs it.
TEST_F(FileRequests, AFolderMadeAtADescriptorIsSyncedIntoIt) {
  static int syncs = 0, fail = 0;
  const Hra6_Ku__ReplaceCalls kept = Hra6_Ku__ReplaceSys;
  Hra6_Ku__ReplaceSys.Sync = [](int) {
    ++syncs;
    if (!fail) return 0;
    errno = fail;
    return -1;
  };
  const int folder = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  WriteFile(Inside + "file", "x");
  const struct {
    const char* What;
    const char* Name;
    int Fail;
    int Result;
    int Syncs;
    bool Folder;  // a folder under the name afterwards
  } kSteps[] = {
      {"a new folder", "a", 0, ORV_OK, 1, true},
      {"the same again", "a", 0, ORV_OK, 0, true},
      {"a sync that fails", "b", EIO, ORV_FOLDER_NOT_MADE, 1, false},
      {"the same once it can", "b", 0, ORV_OK, 1, true},
      {"a file in the way", "file", 0, ORV_OK, 0, false},
      {"a name no folder may take", "", 0, ORV_FOLDER_NOT_MADE, 0, false},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.What);
    syncs = 0;
    fail = s.Fail;
    EXPECT_EQ(Hra6_Ku__FolderMakeAt(folder, Inside.c_str(), s.Name), s.Result);
    EXPECT_EQ(syncs, s.Syncs);
    struct stat st;
    EXPECT_EQ(*s.Name && fstatat(folder, s.Name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode), s.Folder);
  }
  Hra6_Ku__ReplaceSys = kept;
  close(folder);
}

}  // namespace
}  // namespace orvanta_test
