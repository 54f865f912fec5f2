// A request open for reading that creates its file anew, as a store's save
// does while other brains load blocks from it: the reads never lose the file
// they read. They read the old file while the new one is written, and a
// checked read (Hra6_Ku__SuKro__MyGraChecked) the new one's bytes too, as
// far as its writer flushed them (Hra6_Ku__SuKro__Flush); after
// the writer's commit both, until the request's next open; after a failed
// create or a drop the old one again. A file written in place (a second
// hard link) keeps its old bytes until the commit, and a commit that finds
// no room for the new ones leaves it as it was. No descriptor is left.
#include "FileRequests.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvanta_test;

namespace {

const std::string kOld(64, 'o');
const std::string kNew = std::string(64, 'n') + std::string(64, 'm');

class ReadsBesideCreate : public FileRequests {
 protected:
  // A checked read of `want`'s length at `at`: 0 with *fitted when the bytes
  // read are want's.
  u32 Checked(Hra6_Ku__FileRequest& r, u64 at, const std::string& want, bool* fitted) {
    std::string got(want.size(), '?');
    return Hra6_Ku__SuKro__MyGraChecked(&Brain, &r, at, got.data(), (u32)got.size(), Same, (void*)&want, fitted);
  }
  // The Part's read of length bytes at `at`, or "" when it answers other than 0.
  std::string Read(Hra6_Ku__FileRequest& r, u64 at, u32 length) {
    std::string got(length, '?');
    return Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, at, got.data(), length) == 0 ? got : "";
  }
  static bool Same(const void* bytes, u32 length, void* want) {
    const std::string& w = *(const std::string*)want;
    return length == w.size() && memcmp(bytes, w.data(), length) == 0;
  }
};

TEST_F(ReadsBesideCreate, ReadsFindEitherFileUntilTheNextOpen) {
  WriteFile(Inside + "f", kOld);
  const int before = OpenDescriptors();
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Open(r, "f"), 0u);
  ASSERT_EQ(Create(r, "f"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, kNew, &at), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__Flush(&Brain, &r), 0u);
  bool fitted = false;
  // Being written: the old file, and the new one's bytes where the old has
  // others or none.
  EXPECT_EQ(Read(r, 0, 64), kOld);
  EXPECT_EQ(Checked(r, 0, kOld, &fitted), 0u);
  EXPECT_TRUE(fitted);
  EXPECT_EQ(Checked(r, 0, kNew.substr(0, 64), &fitted), 0u);
  EXPECT_TRUE(fitted) << "the file being written";
  EXPECT_EQ(Checked(r, 64, kNew.substr(64), &fitted), 0u);
  EXPECT_TRUE(fitted) << "past the old file's end";
  EXPECT_EQ(ReadFile(Inside + "f"), kOld);
  // Committed: the new file, and beside it the old one.
  ASSERT_EQ(Close(r), 0u);
  EXPECT_EQ(ReadFile(Inside + "f"), kNew);
  EXPECT_EQ(Read(r, 0, (u32)kNew.size()), kNew);
  EXPECT_EQ(Checked(r, 64, kNew.substr(64), &fitted), 0u);
  EXPECT_TRUE(fitted);
  EXPECT_EQ(Checked(r, 0, kOld, &fitted), 0u);
  EXPECT_TRUE(fitted) << "the file replaced, until the next open";
  // Opened again: the new file alone.
  ASSERT_EQ(Open(r, "f"), 0u);
  EXPECT_EQ(Checked(r, 0, kOld, &fitted), 0u);
  EXPECT_FALSE(fitted);
  EXPECT_EQ(Checked(r, 0, kNew.substr(0, 64), &fitted), 0u);
  EXPECT_TRUE(fitted);
  ASSERT_EQ(Close(r), 0u);
  EXPECT_EQ(OpenDescriptors(), before);
}

// A create that fails (here a folder at the name) or a file dropped leaves
// the request reading the file it read.
TEST_F(ReadsBesideCreate, AFailedCreateOrADropLeavesTheOldFileRead) {
  WriteFile(Inside + "f", kOld);
  mkdir((Inside + "g").c_str(), 0700);
  const int before = OpenDescriptors();
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Open(r, "f"), 0u);
  EXPECT_EQ(Create(r, "g"), (u32)HRA6_FILE_NOT_OPENED);
  EXPECT_EQ(Read(r, 0, 64), kOld) << "after a failed create";
  ASSERT_EQ(Create(r, "f"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, kNew, &at), 0u);
  ASSERT_EQ(Hra6_Ku__FileDrop(&Brain, &r), 0u);
  EXPECT_EQ(Read(r, 0, 64), kOld) << "after a drop";
  EXPECT_EQ(ReadFile(Inside + "f"), kOld);
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  ASSERT_EQ(Close(r), 0u);
  EXPECT_EQ(OpenDescriptors(), before);
}

// A file with a second hard link is written in place: while the request
// reads it, its new bytes wait in memory until the commit, and a drop leaves
// it as it was.
TEST_F(ReadsBesideCreate, AFileWrittenInPlaceKeepsItsBytesUntilTheCommit) {
  WriteFile(Inside + "f", kOld);
  ASSERT_EQ(link((Inside + "f").c_str(), (Inside + "g").c_str()), 0);
  struct stat was {};
  ASSERT_EQ(stat((Inside + "f").c_str(), &was), 0);
  const int before = OpenDescriptors();
  Hra6_Ku__FileRequest r = Request();
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "dropped");
    ASSERT_EQ(Open(r, "f"), 0u);
    ASSERT_EQ(Create(r, "f"), 0u);
    EXPECT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
    u64 at = 0;
    ASSERT_EQ(Append(r, kNew, &at), 0u);
    ASSERT_EQ(Hra6_Ku__SuKro__Flush(&Brain, &r), 0u);
    bool fitted = false;
    EXPECT_EQ(ReadFile(Inside + "f"), kOld) << "written before the commit";
    EXPECT_EQ(Read(r, 0, 64), kOld);
    EXPECT_EQ(Checked(r, 64, kNew.substr(64), &fitted), 0u);
    EXPECT_TRUE(fitted) << "the bytes in memory";
    if (commit) {
      ASSERT_EQ(Close(r), 0u);
      EXPECT_EQ(Read(r, 0, (u32)kNew.size()), kNew) << "the file written";
    } else {
      ASSERT_EQ(Hra6_Ku__FileDrop(&Brain, &r), 0u);
      EXPECT_EQ(Read(r, 0, 64), kOld);
    }
    const std::string now = commit ? kNew : kOld;
    EXPECT_EQ(ReadFile(Inside + "f"), now);
    EXPECT_EQ(ReadFile(Inside + "g"), now) << "the other name";
    struct stat is {};
    ASSERT_EQ(stat((Inside + "f").c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(is.st_nlink, 2u);
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    ASSERT_EQ(Close(r), 0u);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

// The study's folder on a small file system of the test's own (a tmpfs): a
// file written in place that grows past the room left is refused at its
// commit before a byte of it goes over the old one.
TEST_F(ReadsBesideCreate, AFileWrittenInPlaceWithoutRoomStaysAsItWas) {
  const std::string small = Inside + "small/";
  mkdir(small.c_str(), 0700);
  if (mount("orvanta-small", small.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no tmpfs of the test's own (the tests run as root): " << strerror(errno);
  struct Unmount {
    std::string Path;
    ~Unmount() { umount2(Path.c_str(), MNT_DETACH); }
  } unmount{small};
  const std::string old(96 << 10, 'o'), grown(320 << 10, 'n');
  WriteFile(small + "f", old);
  ASSERT_EQ(link((small + "f").c_str(), (small + "g").c_str()), 0);
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Hra6_Ku__SuKro__TraYaAt(&Brain, &r, small.c_str(), "f"), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, small.c_str(), "f"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, grown, &at), 0u);
  EXPECT_EQ(Close(r), (u32)HRA6_FILE_FAILED);
  EXPECT_EQ(RecordOf(r)->FailStep, (u32)HRA6_STEP_WRITE);
  EXPECT_TRUE(SameBytes(ReadFile(small + "f"), old));
  EXPECT_EQ(Read(r, 0, 64), old.substr(0, 64)) << "read as before the create";
  ASSERT_EQ(Close(r), 0u);
}

// A place past the largest offset a file can have is past the file's end,
// on each way a request reads (its stream, the old file while the new one is
// written, the files beside after the commit): the read fails as at the
// end (0), never with the errno an earlier call left, which a store's open
// would take for the system refusing the read and keep a damaged file on.
TEST_F(ReadsBesideCreate, APlacePastTheLargestOffsetIsTheFilesEnd) {
  WriteFile(Inside + "f", kOld);
  struct Place {
    u64 At;
    u32 Length;
  };
  const Place places[] = {{(u64)INT64_MAX + 1, 8}, {UINT64_MAX - 3, 8}, {(u64)INT64_MAX - 2, 8}, {1000, 8}};
  Hra6_Ku__FileRequest r = Request();
  const char* states[] = {"open for reading", "being created", "committed"};
  for (int state = 0; state < 3; ++state) {
    if (state == 0) ASSERT_EQ(Open(r, "f"), 0u);
    if (state == 1) {
      ASSERT_EQ(Create(r, "f"), 0u);
      u64 at = 0;
      ASSERT_EQ(Append(r, kNew, &at), 0u);
    }
    if (state == 2) ASSERT_EQ(Close(r), 0u);
    for (const Place& p : places) {
      Hra6_Ku__ReadFailureTake();
      std::string got(p.Length, '?');
      errno = ENOENT;
      EXPECT_NE(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, p.At, got.data(), p.Length), 0u) << states[state] << " " << p.At;
      EXPECT_EQ(Hra6_Ku__ReadFailureTake(), 0) << states[state] << " " << p.At << ": the file's end, not a refusal";
    }
  }
  EXPECT_EQ(Read(r, 0, (u32)kNew.size()), kNew);
  ASSERT_EQ(Close(r), 0u);
}

}  // namespace
