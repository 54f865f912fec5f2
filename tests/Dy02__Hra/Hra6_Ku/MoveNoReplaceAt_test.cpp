// The no-replace move relative to folder descriptors: a free name is taken,
// a taken one never replaced, also where the file system refuses the
// kernel's no-replace flag and the move falls back to a link and an unlink.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "FileAccess.h"
#include "FolderSwap.h"

using namespace orvanta_test;

namespace {

Hra6_Ku__ReplaceCalls gKept;

// The system's rename, but the no-replace flag refused as some file systems
// refuse it.
int NoFlag(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  if (flags & RENAME_NOREPLACE) {
    errno = EINVAL;
    return -1;
  }
  return gKept.Rename(from_folder, from, to_folder, to, flags);
}

TEST(MoveNoReplaceAt, TakesAFreeNameAndNeverReplacesATakenOne) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "a").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((dir / "b").c_str(), 0700), 0);
  const int a = open((dir / "a").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int b = open((dir / "b").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  gKept = Hra6_Ku__ReplaceSys;
  for (const bool flag : {true, false}) {
    SCOPED_TRACE(flag ? "the kernel's flag" : "the flag refused");
    if (!flag) Hra6_Ku__ReplaceSys.Rename = NoFlag;
    ASSERT_TRUE(WriteNamed(a, "src", "moved"));
    ASSERT_TRUE(WriteNamed(b, "taken", "theirs"));
    EXPECT_EQ(Hra6_Ku__MoveNoReplaceAt(a, "src", b, "taken"), EEXIST);
    EXPECT_EQ(ReadAt(a, "src"), "moved");
    EXPECT_EQ(ReadAt(b, "taken"), "theirs");
    EXPECT_EQ(Hra6_Ku__MoveNoReplaceAt(a, "src", b, "free"), 0);
    EXPECT_EQ(ReadAt(a, "src"), "(none)");
    EXPECT_EQ(ReadAt(b, "free"), "moved");
    EXPECT_EQ(Hra6_Ku__MoveNoReplaceAt(a, "src", b, "other"), ENOENT) << "nothing to move";
    EXPECT_EQ(Hra6_Ku__MoveNoReplaceAt(b, "free", b, "kept"), 0) << "within one folder";
    EXPECT_EQ(ReadAt(b, "kept"), "moved");
    EXPECT_EQ(Contents(b).size(), 2u);
    unlinkat(b, "kept", 0);
    unlinkat(b, "taken", 0);
  }
  Hra6_Ku__ReplaceSys = gKept;
  close(a);
  close(b);
}

}  // namespace
