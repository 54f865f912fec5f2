/*
 * Compares what system probes print and return with values the tests read from the system
 * themselves, such as the processor count, CPUID vendor and resource limits. Standard output is
 * captured around a probe and then searched for the expected text. The limits belong to the
 * process, so getrlimit after the probe shows what it changed.
 */
#include <gtest/gtest.h>

#include <cpuid.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "Hra5_Ka.h"
#include "OrvantaTest.h"

using namespace orvanta_test;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class ProbesTest : public OrvantaEnv {};

TEST_F(ProbesTest, CpuProbeLogsAndRaisesTheLimits) {
  // Taken before the probe runs, since a refused raise must leave this soft limit in place.
  rlimit nice_before{};
  getrlimit(RLIMIT_NICE, &nice_before);
  CaptureStdout();
  int online = Hra5_Ka__KoMa__CPU_KaBzGra_wu(nullptr);
  std::string out = GetCapturedStdout();
  EXPECT_EQ(online, (int)sysconf(_SC_NPROCESSORS_ONLN));
  EXPECT_GE(online, 1);
  EXPECT_NE(out.find("CPU__Avail/Total_" + std::to_string(online) + "/"), std::string::npos) << out;
  EXPECT_NE(out.find("PAGE: Size_"), std::string::npos) << out;
  // The vendor text is EBX, EDX, ECX of leaf 0 in that order ("GenuineIntel").
  unsigned a, b, c, d;
  ASSERT_TRUE(__get_cpuid(0, &a, &b, &c, &d));
  // Three registers fill 12 bytes; the 13th stays zero and ends the text.
  char vendor[13] = {};
  memcpy(vendor, &b, 4);
  memcpy(vendor + 4, &d, 4);
  memcpy(vendor + 8, &c, 4);
  EXPECT_NE(out.find(vendor), std::string::npos) << out;

  rlimit stack{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
  EXPECT_EQ(stack.rlim_cur, 16u << 20);
  EXPECT_EQ(stack.rlim_max, 16u << 20);
  EXPECT_NE(out.find("STK Cur_"), std::string::npos) << out;

  rlimit nice{};
  ASSERT_EQ(getrlimit(RLIMIT_NICE, &nice), 0);
  // Raising the hard limit needs privilege; with a hard limit of 40 or more
  // the soft one always moves.
  bool refused = out.find("Nice Limit result = -1") != std::string::npos;
  // Below a hard limit of 40 either outcome is accepted, and the next check follows the one
  // printed.
  if (nice_before.rlim_max == RLIM_INFINITY || nice_before.rlim_max >= 40) EXPECT_FALSE(refused) << out;
  if (refused)
    EXPECT_EQ(nice.rlim_cur, nice_before.rlim_cur) << "the old soft limit stays";
  else
    EXPECT_EQ(nice.rlim_cur, 40u);
  // The number printed is the raw limit; the lowest nice value it permits is 20 minus it, so 40
  // permits -20.
  EXPECT_NE(out.find("NICE " + std::to_string(nice.rlim_cur) + " in [ -20..20]"), std::string::npos) << out;
}

TEST_F(ProbesTest, AtomicSelfTestReportsAFailedExchange) {
  CaptureStdout();
  ATOMIC_TEST();
  std::string out = GetCapturedStdout();
  size_t x = out.find("X3__\n"), y = out.find("Y7__\n"), s = out.find("S0_\n");
  // npos is the largest size_t, so a missing last mark would pass the order checks below.
  ASSERT_NE(x, std::string::npos) << out;
  ASSERT_NE(y, std::string::npos) << out;
  ASSERT_NE(s, std::string::npos) << out;
  EXPECT_LT(x, y);
  EXPECT_LT(y, s);
}

TEST_F(ProbesTest, TextLength) {
  // Length counts bytes: 1 + 2 for the accented letter + 3 gives 6.
  const std::pair<const char*, u32> cases[] = {{nullptr, 0}, {"", 0}, {"a", 1}, {"h\xC3\xA9llo", 6}};
  for (const auto& [text, length] : cases) EXPECT_EQ(De__Utf8__BraHo_Fx_wu(text), length);
}

TEST_F(ProbesTest, CameraGrabWithoutADeviceWritesNothing) {
  if (FileExists("/dev/video0")) GTEST_SKIP() << "a camera is attached";
  std::string cache = Home.Path + "/cache/";
  SyKi_l.Paths[SYKI_PATH_CACHE] = cache.data();
  CaptureStdout();
  EXPECT_EQ(MzPo_Snapshot(), 0);
  std::string out = GetCapturedStdout();
  EXPECT_NE(out.find("/dev/video0"), std::string::npos) << out;
  EXPECT_FALSE(FileExists(cache + "grab.raw"));
  // The slot points into the local string, so it is cleared before that string is destroyed.
  SyKi_l.Paths[SYKI_PATH_CACHE] = nullptr;
  EXPECT_EQ(MzPo_Snapshot(), 0) << "no Cache folder: nothing to do";
}
