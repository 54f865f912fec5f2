#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "Hrx5_Ji.h"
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

TEST_F(SharedObjectsTest, GarbageFailsAndLogs) {
  const char junk[] = "not an ELF object";
  int fd = 5;
  EXPECT_EQ(Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(nullptr, junk, sizeof junk, &fd), nullptr);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(Hrx5_Ji__JiSwiTre__Ya_ToKz__KoRi(nullptr, "/nonexistent/lib.so"), nullptr);
}
