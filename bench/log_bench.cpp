#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "QuietLog.h"

#include <vector>

static void BM_BoundedFormat(benchmark::State& state) {
  char buffer[256];
  for (auto _ : state) {
    u32 n = Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "Path[ %s ] %d of %u: %_$$1.1fs", "Cache", -42, 7u, 1234.5);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BoundedFormat);

static void BM_LogFileRecord(benchmark::State& state) {
  static char record[65536];
  for (auto _ : state) {
    u32 n = Hre5_Kwy__FileRecord(record, sizeof record, nullptr, 41, 1234, 17.25, "Creating Service Assets, adding to life-cycle tables, etc.");
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_LogFileRecord);

// The same line with the log ring set when state.range(0) is 1: the ring
// writer may cost at most a tenth more than the line without it.
static void BM_LogLineToFile(benchmark::State& state) {
  static std::vector<u8> bytes(4096 * 128), groups(4096 * 16);
  static JxKo__Ti_t ring{};
  ring.JxKz_KuTi.Data = bytes.data();
  ring.JxKz_KuTi.Most = (u32)bytes.size();
  ring.JxRe_KuTi.Data = groups.data();
  ring.JxRe_KuTi.Most = 4096;
  SyKi_l.LogRing = state.range(0) ? &ring : nullptr;
  {
    QuietLog quiet;
    for (auto _ : state) ORV_LOG(nullptr, 41, "frame %u of %s", 7u, "window");
  }
  SyKi_l.LogRing = nullptr;
}
BENCHMARK(BM_LogLineToFile)->Arg(0)->Arg(1);
