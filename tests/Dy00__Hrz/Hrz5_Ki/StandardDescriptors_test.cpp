// The start's first step puts /dev/null over a standard descriptor the
// system says is closed, and only then: a look at an open one that fails
// otherwise leaves it as it is (over the output it would throw every line of
// the run away). The look itself is failed (a seccomp filter), at each
// descriptor in turn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "CallFaults.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {
namespace {

// Descriptors 0, 1 and 2 on files of their own in folder, before the step.
void StandardOnFiles(const std::string& folder) {
  for (int fd = 0; fd < 3; ++fd) {
    const int file = open((folder + "/" + std::to_string(fd)).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (file < 0 || dup2(file, fd) != fd) _exit(124);
    close(file);
  }
}

// The descriptors (a bit each) that no longer name their file in folder.
int Moved(const std::string& folder) {
  int moved = 0;
  for (int fd = 0; fd < 3; ++fd) {
    struct stat open_one {}, named {};
    if (fstat(fd, &open_one) != 0 || stat((folder + "/" + std::to_string(fd)).c_str(), &named) != 0 ||
        open_one.st_dev != named.st_dev || open_one.st_ino != named.st_ino)
      moved |= 1 << fd;
  }
  return moved;
}

bool OnDevNull(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3);
}

TEST(StandardDescriptors, AFailedLookLeavesAnOpenDescriptorAsItIs) {
  TempDir folder;
  const std::string path = folder.Path;
  const auto step = [] {
    Hrz5_Ki__StandardDescriptorsEnsure();
    return 1;
  };
  const auto before = [&path] { StandardOnFiles(path); };
  const struct {
    int Error;
    bool Closed;  // the system said the descriptor is closed
  } rows[] = {
      {EIO, false}, {ENOMEM, false}, {EMFILE, false}, {ENOSPC, false},
      {EACCES, false}, {EINTR, false}, {EBADF, true},
  };
  for (const auto& row : rows) {
    int calls = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string("call ") + std::to_string(n) + " failed with " + strerror(row.Error));
      const CallFault run = FailCall(step, n, row.Error, false, before, [&path](int) { return Moved(path); });
      ASSERT_EQ(run.Answer, 1) << "signal " << run.Signal;
      if (!run.Reached) {
        EXPECT_EQ(run.After, 0) << "nothing failed: every descriptor stays";
        calls = run.Calls;
        break;
      }
      ASSERT_EQ(run.Failed, SYS_fcntl);
      // The n-th look is at descriptor n - 1: only EBADF puts /dev/null there.
      EXPECT_EQ(run.After, row.Closed ? 1 << (n - 1) : 0);
    }
    EXPECT_EQ(calls, 3) << "one look at each of the three";
  }
}

// A descriptor that is closed gets /dev/null, opened for reading (0) or
// writing (1, 2); the open ones beside it stay.
TEST(StandardDescriptors, AClosedDescriptorGetsDevNull) {
  TempDir folder;
  const std::string path = folder.Path;
  for (int closed = 0; closed < 3; ++closed) {
    SCOPED_TRACE(closed);
    const CallFault run = FailCall(
        [closed] {
          close(closed);
          Hrz5_Ki__StandardDescriptorsEnsure();
          const int flags = fcntl(closed, F_GETFL);
          return OnDevNull(closed) && (flags & O_ACCMODE) == (closed == 0 ? O_RDONLY : O_WRONLY) ? 1 : 0;
        },
        0, 0, false, [&path] { StandardOnFiles(path); }, [&path](int) { return Moved(path); });
    EXPECT_EQ(run.Answer, 1);
    EXPECT_EQ(run.After, 1 << closed);
  }
}

}  // namespace
}  // namespace orvanta_test
