// The execution line every operation handler writes (two conversions and one
// log line) against one plain log line, both to /dev/null through the real
// log slot.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "Dumps.h"
#include "Hrz5_Ki.h"
#include "QuietLog.h"
#include "TestBrain.h"

namespace {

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
