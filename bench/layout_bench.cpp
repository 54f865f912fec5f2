// One save of the layout-state file: the cost of every hot key and every
// window move. The file and its folder are synced, so on a disk the two syncs
// are most of it (a few ms); with ORVANTA_BENCH_FOLDER=/dev/shm/ the writer's
// own share must stay well under 2 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include "Hra7_Ta.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

static void BM_LayoutSave(benchmark::State& state) {
  orvanta_test::TempDir dir;
  const char* where = getenv("ORVANTA_BENCH_FOLDER");  // e.g. /dev/shm/ to leave the disk out
  std::string folder = where ? where : dir.Path + "/";
  memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
  Hra7_Ta__LayoutDefaults();
  for (auto _ : state) {
    if (!Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, folder.c_str(), "DxKo.bench.user.000.dm")) {
      state.SkipWithError("layout save failed");
      break;
    }
  }
}
BENCHMARK(BM_LayoutSave)->Unit(benchmark::kMicrosecond);

static void BM_LayoutLoad(benchmark::State& state) {
  orvanta_test::TempDir dir;
  std::string folder = dir.Path + "/";
  memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
  Hra7_Ta__LayoutDefaults();
  Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, folder.c_str(), "DxKo.bench.user.000.dm");
  std::string path = folder + "DxKo.bench.user.000.dm";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, Hra7_Ta__INI_TxKu__My_y__KoRi, path.c_str(), nullptr));
}
BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMicrosecond);
