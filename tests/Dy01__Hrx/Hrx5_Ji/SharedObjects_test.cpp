#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

class SharedObjectsTest : public OrvantaEnv {};

TEST_F(SharedObjectsTest, LoadsAnObjectFromMemory) {
  // Any shared object of the system works as sample data: libm is always there.
  std::string bytes;
  for (const char* path : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6"})
    if (FileExists(path)) bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty());
  int fd = -1;
  void* handle = Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(nullptr, bytes.data(), (u32)bytes.size(), &fd);
  ASSERT_NE(handle, nullptr);
  EXPECT_GE(fd, 0);
  EXPECT_NE(Hrx5_Ji__JiSwiTre___MyJiKo__KoRi(nullptr, handle, "cos"), nullptr);
  Hrx5_Ji__JiSwiTre__Yi_HrxKu__KoRi(nullptr, handle, fd);
  EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "descriptor closed with the object";
}

// A sandbox that makes a pid namespace without mounting its own /proc: this
// process has another id there than getpid() says (here 1, which the
// mounted /proc gives to the machine's init). The object still loads. The
// load runs in a grandchild that alone is in the new namespace.
TEST_F(SharedObjectsTest, LoadsInAPidNamespaceWithAnotherProc) {
  std::string bytes;
  for (const char* path : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6"})
    if (FileExists(path)) bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Without root, a user namespace of its own lets it make the pid one.
    if (unshare(CLONE_NEWPID) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) _exit(77);
    const pid_t inner = fork();
    if (inner < 0) _exit(78);
    if (inner == 0) {
      if (getpid() != 1) _exit(79);
      int fd = -1;
      void* handle = Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(nullptr, bytes.data(), (u32)bytes.size(), &fd);
      _exit(handle && fd >= 0 && Hrx5_Ji__JiSwiTre___MyJiKo__KoRi(nullptr, handle, "cos") ? 0 : 1);
    }
    int status = 0;
    if (waitpid(inner, &status, 0) != inner) _exit(80);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 81);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no pid namespace can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the object did not load in the pid namespace";
}

TEST_F(SharedObjectsTest, GarbageFailsAndLogs) {
  const char junk[] = "not an ELF object";
  int fd = 5;
  EXPECT_EQ(Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(nullptr, junk, sizeof junk, &fd), nullptr);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(Hrx5_Ji__JiSwiTre__Ya_ToKz__KoRi(nullptr, "/nonexistent/lib.so"), nullptr);
}

// A file-size limit below the object's size: the memory file's write meets
// it (EFBIG, the program catching SIGXFSZ as at its start), and the line the
// make's "the lines above say why" points to names it. In a child, which the
// limit and the signal's handling are left to.
class SharedObjectsLimit : public RecordingEnv {};

TEST_F(SharedObjectsLimit, AWriteRefusedByTheFileSizeLimitSaysSo) {
  std::string bytes;
  for (const char* path : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6"})
    if (FileExists(path)) bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 65536u);
  for (const rlim_t limit : {(rlim_t)0, (rlim_t)4096, (rlim_t)bytes.size() / 2, (rlim_t)bytes.size() - 1}) {
    SCOPED_TRACE(limit);
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Hrz5_Ki__StopSignalsInstall();
      rlimit size{};
      if (getrlimit(RLIMIT_FSIZE, &size) != 0) _exit(90);
      size.rlim_cur = limit;
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(91);
      int fd = 5;
      if (Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(nullptr, bytes.data(), (u32)bytes.size(), &fd) || fd != -1) _exit(92);
      _exit(Find("DSO: memory file write failed: File too large", 111).size() == 1 ? 0 : 93);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}
