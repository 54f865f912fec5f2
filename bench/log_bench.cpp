#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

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

static void BM_LogLineToFile(benchmark::State& state) {
  SyKi_l.MoDz = &MoDz__Table;
  SyKi_l.StdCapture = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
  fflush(stdout);
  int saved = dup(1);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  SyKi_l.LogFile = fopen("/dev/null", "wb");
  for (auto _ : state) ORV_LOG(nullptr, 41, "frame %u of %s", 7u, "window");
  fclose(SyKi_l.LogFile);
  SyKi_l.LogFile = nullptr;
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(null);
}
BENCHMARK(BM_LogLineToFile);
