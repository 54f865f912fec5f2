/*
 * Times block appends and spaced reads made through a file request, each beside a plain libc or
 * system call doing the same transfers. BenchStore supplies the store context and a temporary
 * folder, and Block supplies the bytes for every write. The append pair starts its file anew in
 * each iteration and closes it with the timer paused. The read pair first has ReadFile write the
 * input, opens it once, and times only the reads.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileAccess.h"
#include "StoreFixture.h"

// File requests against the plain calls they wrap: 1,000 appends of 4 KiB
// through the write operation against fwrite of the same blocks to one FILE,
// and 1,000 reads at rising offsets (one block skipped between reads, so
// every read seeks) against pread.

namespace {

constexpr u32 kBlock = 4096, kBlocks = 1000;

// The test store with its file box, outside a test.
struct BenchStore : orvanta_test::StoreFixture {
  orvanta_test::TempDir Dir;
  std::string Folder;
  BenchStore() {
    SetUp();
    JxKo__Ti_t* box = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 4, 0);
    box->JxKz_KuTi.Most = box->JxKz_KuTi.Fo = 0;
    // The slash is needed because ReadFile appends the file name by plain concatenation.
    Folder = Dir.Path + "/";
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Folder.c_str());
  }
  // The path is heap memory from strdup, so it is freed here and the global entry cleared before
  // TearDown. Dir is a member and outlives this body, so the folder still exists during the
  // teardown.
  ~BenchStore() override {
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    TearDown();
  }
  void TestBody() override {}
  HriKx_v* Ctx() { return &Brain; }
};

const std::vector<u8>& Block() {
  static std::vector<u8> b(kBlock, 0x5A);
  return b;
}

void BM_RequestAppend(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) {
    Hra6_Ku__FileRequest r{};
    r.Kind = HRA6_REQUEST_FILE;
    Hra6_Ku__SuKro__ChzAt(store.Ctx(), &r, store.Folder.c_str(), "append");
    // The position starts at zero for each fresh request and goes by address to all 1,000 writes,
    // so they share it.
    u64 at = 0;
    for (u32 i = 0; i < kBlocks; ++i) Hra6_Ku__SuKro__ChyTre_Yz_wq(store.Ctx(), &r, &at, Block().data(), kBlock, 1);
    state.PauseTiming();
    Hra6_Ku__SuKro__TraYi_Yz_wq(store.Ctx(), &r);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RequestAppend)->Unit(benchmark::kMillisecond);

void BM_FwriteAppend(benchmark::State& state) {
  orvanta_test::TempDir dir;
  for (auto _ : state) {
    FILE* f = fopen((dir / "append").c_str(), "wb");
    for (u32 i = 0; i < kBlocks; ++i) fwrite(Block().data(), 1, kBlock, f);
    state.PauseTiming();
    fclose(f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FwriteAppend)->Unit(benchmark::kMillisecond);

// Writes 2,000 blocks because the reads use every second one: the last starts at block 1998, byte
// 8,183,808, and ends inside the 8,192,000 bytes. Closing the file flushes it before a reader
// opens the path.
std::string ReadFile(BenchStore& store) {
  const std::string path = store.Folder + "read";
  FILE* f = fopen(path.c_str(), "wb");
  for (u32 i = 0; i < 2 * kBlocks; ++i) fwrite(Block().data(), 1, kBlock, f);
  fclose(f);
  return path;
}

void BM_RequestReadRising(benchmark::State& state) {
  BenchStore store;
  ReadFile(store);
  Hra6_Ku__FileRequest r{};
  r.Kind = HRA6_REQUEST_FILE;
  Hra6_Ku__SuKro__TraYaAt(store.Ctx(), &r, store.Folder.c_str(), "read");
  std::vector<u8> buffer(kBlock);
  for (auto _ : state)
    for (u32 i = 0; i < kBlocks; ++i)
      benchmark::DoNotOptimize(
          Hra6_Ku__SuKro__MyGra_Yz_wq(store.Ctx(), &r, (u64)2 * i * kBlock, buffer.data(), kBlock));
  Hra6_Ku__SuKro__TraYi_Yz_wq(store.Ctx(), &r);
}
BENCHMARK(BM_RequestReadRising)->Unit(benchmark::kMillisecond);

void BM_PreadRising(benchmark::State& state) {
  BenchStore store;
  // The store is here for its folder; the descriptor reads the file without a request.
  const int fd = open(ReadFile(store).c_str(), O_RDONLY);
  std::vector<u8> buffer(kBlock);
  for (auto _ : state)
    for (u32 i = 0; i < kBlocks; ++i)
      benchmark::DoNotOptimize(pread(fd, buffer.data(), kBlock, (off_t)2 * i * kBlock));
  close(fd);
}
BENCHMARK(BM_PreadRising)->Unit(benchmark::kMillisecond);

}  // namespace
