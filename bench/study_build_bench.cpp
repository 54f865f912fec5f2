// The whole study build (create, fifteen builders, save-all with its files
// synced) against SQLite inserting the same items, each with its index,
// record bytes and name, in one transaction with synchronous=FULL; the open
// and reading of every item against reopening the database and selecting
// every row. Files in the same folder.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "StudyBench.h"

namespace {

class BenchStudy : public StudyBenchStore {
 public:
  struct Row {
    u32 Index;
    std::vector<u8> Bytes;
    std::string Name;
  };
  std::vector<Row> Rows;  // the built study's items, for the peer

  bool Build() {
    Prepare();
    if (!Once()) return false;
    // The items the build made, with their collection's name and the index.
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
    for (u32 c = 15; c < DXSA_COLLECTION_COUNT; ++c) {
      const JxKo__Ti_t* jx = Collection(TXKU_STUDY, c);
      char name[64];
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, name, sizeof name, jx->NameRef);
      for (u32 i = 0; i < jx->JxKz_KuTi.Fo; ++i) {
        const u8* e = jx->JxKz_KuTi.Data + (size_t)i * jx->JxKz_KuTi.ElementSize;
        Rows.push_back({(u32)Rows.size(), std::vector<u8>(e, e + jx->JxKz_KuTi.ElementSize),
                        std::string(name) + "/" + std::to_string(i)});
      }
    }
    return true;
  }
};

BenchStudy& Study() {
  static BenchStudy* s = [] {
    auto* b = new BenchStudy;
    QuietLog quiet;
    if (!b->Build()) fprintf(stderr, "study build failed\n");
    return b;
  }();
  return *s;
}

void BM_StudyBuild_BuildAndSave(benchmark::State& state) {
  BenchStudy& s = Study();
  QuietLog quiet;
  for (auto _ : state) {
    state.PauseTiming();
    s.Close();
    state.ResumeTiming();
    if (!s.Once()) state.SkipWithError("study build failed");
  }
  state.counters["items"] = (double)s.Rows.size();
  state.counters["file_bytes"] = (double)orvanta_test::ReadFile(s.Root / "study.dm").size();
}
BENCHMARK(BM_StudyBuild_BuildAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StudyBuild_OpenAndRead(benchmark::State& state) {
  BenchStudy& s = Study();
  QuietLog quiet;
  for (auto _ : state) {
    state.PauseTiming();
    s.Close();
    state.ResumeTiming();
    if (Hrx2_Tz__TxKu__Open(s.Ctx(), TXKU_STUDY)) state.SkipWithError("open failed");
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
    u64 seen = 0;
    char name[64];
    for (u32 c = 15; c < DXSA_COLLECTION_COUNT; ++c) {
      const u32 id = TxVx_Make(TXKU_STUDY, c);
      JxKo__Ti_t* jx = (JxKo__Ti_t*)Hrx2_Tz__Jx_p(TXKU_STUDY, c);
      seen += Hre7_Me__Utf8_ChyDruVy__Fo_wu(s.Ctx(), &view, name, sizeof name, jx->NameRef);
      KuTi* d = &jx->JxKz_KuTi;
      for (u32 i = 0; i < d->Fo; ++i) seen += *(const u8*)KuTi__TiYy__Frz_p(s.Ctx(), d, id, 7, i, 0);
    }
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_StudyBuild_OpenAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The built study's items as rows of a new database at path.
bool InsertItems(const std::string& path) {
  const auto& rows = Study().Rows;
  return BenchSqliteInsert(path, (u32)rows.size(), [&](u32 i, int* id, const void** data, int* bytes,
                                                       const char** name) {
    *id = (int)rows[i].Index, *data = rows[i].Bytes.data(), *bytes = (int)rows[i].Bytes.size();
    *name = rows[i].Name.c_str();
  });
}

void BM_StudyBuild_SqliteInsert(benchmark::State& state) {
  orvanta_test::TempDir folder;
  const std::string db = folder / "study.sqlite";
  for (auto _ : state)
    if (!InsertItems(db)) state.SkipWithError("commit");
}
BENCHMARK(BM_StudyBuild_SqliteInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its own database, written before the timing: the answer does not depend on
// which benchmarks ran before it.
void BM_StudyBuild_SqliteReopenSelect(benchmark::State& state) {
  orvanta_test::TempDir folder;
  const std::string db = folder / "study.sqlite";
  if (!InsertItems(db)) {
    state.SkipWithError("commit");
    return;
  }
  const u64 want = BenchSqliteSelectAll(db);
  if (want == 0) state.SkipWithError("no rows");
  for (auto _ : state)
    if (BenchSqliteSelectAll(db) != want) state.SkipWithError("rows missing");
}
BENCHMARK(BM_StudyBuild_SqliteReopenSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
