// The execution line every operation handler writes (two conversions and one
// log line) against one plain log line, both to /dev/null through the real
// log slot.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "Dumps.h"
#include "Hrz5_Ki.h"
#include "TestBrain.h"

namespace {

// The console and the log file both go to /dev/null while the benchmark runs.
struct QuietLog {
  int saved = -1, null = -1;
  QuietLog() {
    SyKi_l.MoDz = &MoDz__Table;
    SyKi_l.StdCapture = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
    fflush(stdout);
    saved = dup(1);
    null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    SyKi_l.LogFile = fopen("/dev/null", "wb");
  }
  ~QuietLog() {
    fclose(SyKi_l.LogFile);
    SyKi_l.LogFile = nullptr;
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
  }
};

void BM_PlainLogLine(benchmark::State& state) {
  orvanta_test::TestBrain brain;
  QuietLog quiet;
  for (auto _ : state) ORV_LOG(&brain.Ctx, 41, "JiWx: %s JiSx_%d %s", "Operation", 4, "done");
}
BENCHMARK(BM_PlainLogLine);

void BM_ExecutionLine(benchmark::State& state) {
  orvanta_test::TestBrain brain;
  brain.Frame().Dispatch = (u64)2 << 32 | 5;
  QuietLog quiet;
  for (auto _ : state) SmaJiWxFe(&brain.Ctx, 41, "done");
}
BENCHMARK(BM_ExecutionLine);

}  // namespace
