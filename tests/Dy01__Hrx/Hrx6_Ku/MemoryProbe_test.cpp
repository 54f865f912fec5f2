/*
 * Compares the probe's returned memory total with the kernel's figure in /proc/meminfo, and
 * searches the line it prints for fixed fragments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Hrx6_Ku.h"
#include "OrvantaTest.h"

using namespace orvanta_test;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class MemoryProbeTest : public OrvantaEnv {};

TEST_F(MemoryProbeTest, TotalMatchesMemTotalAndIsLogged) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  double kib = 0;
  while (meminfo >> key) {
    if (key == "MemTotal:") {
      meminfo >> kib;
      break;
    }
    meminfo.ignore(1 << 16, '\n');
  }
  ASSERT_GT(kib, 0);
  CaptureStdout();
  u32 mib = Hrx6_Ku__KoMa__MEM_KuGry__MiB_wu(nullptr);
  std::string out = GetCapturedStdout();
  // MemTotal counts units of 1024 bytes, so dividing by 1024 gives MiB. For 16384000 that is
  // 16000, and the one percent of slack accepts 15840 to 16160.
  EXPECT_NEAR((double)mib, kib / 1024.0, kib / 1024.0 * 0.01);
  EXPECT_NE(out.find("Mem "), std::string::npos) << out;
  EXPECT_NE(out.find(" Swap "), std::string::npos) << out;
  EXPECT_NE(out.find("Process: "), std::string::npos) << out;
  EXPECT_NE(out.find(" @15m"), std::string::npos) << out;
}
