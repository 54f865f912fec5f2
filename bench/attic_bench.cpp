// The attic build against SQLite in the same folder: the whole build with its
// save-all (the files synced by the close) against one transaction inserting
// the same rows (collection, index, record bytes) with synchronous=FULL; the
// attic reopened with every element read against the database reopened with
// every row selected.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../tests/Kri02__Dx_DESIGN/TxKu06__DxDi_HISTORY/AtticStore.h"

namespace {

class BenchAttic : public orvanta_test::AtticFiles {
 public:
  struct Row {
    u64 Collection;  // the block: identifier and element kind
    u32 Index;
    std::vector<u8> Bytes;
  };
  std::vector<Row> Rows;  // every element of the built attic
  using AtticFiles::Root;
  using AtticFiles::Unload;

  void TestBody() override {}
  HriKx_v* Ctx() { return &Brain; }
  void Finish() { TearDown(); }

  void Prepare() {
    SetUp();
    // The real save: the build's own save-all writes the files.
    Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, SavedCell);
    BuildOnce();
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kAttic, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
      if (KiTo_VeJy(it.Kind) == 0 || !d->Most) continue;
      const u8* e = (const u8*)KuTi__TiYy__Frz_p(&Brain, d, it.Id, it.Kind, 0, 0);
      const u64 block = (u64)it.Id << 5 | KiTo_TiJy(it.Kind);
      // Text bytes are one row per block: their groups are the texts' rows.
      if (e && d->ElementSize == 1) {
        Rows.push_back({block, 0, std::vector<u8>(e, e + d->Most)});
        continue;
      }
      for (u32 i = 0; e && i < d->Most; ++i)
        Rows.push_back({block, i, std::vector<u8>(e + (size_t)i * d->ElementSize, e + (size_t)(i + 1) * d->ElementSize)});
    }
  }
  // One whole build from no attic: the entry makes, fills and saves it.
  bool BuildOnce() {
    const u16 free = Brain.TopicFrame->NextFree;
    Build();
    Brain.TopicFrame->NextFree = free;
    return Brain.Status == 0 && Package(kAttic)->Collections.Fo == DXDI_COUNT;
  }
  // Every element of every block read once; answers the bytes seen.
  u64 ReadAll() {
    u64 seen = 0;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kAttic, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
      if (KiTo_VeJy(it.Kind) == 0) continue;
      for (u32 i = 0; i < d->Most; ++i)
        if (const u8* e = (const u8*)KuTi__TiYy__Frz_p(&Brain, d, it.Id, it.Kind, i, 0)) seen += e[d->ElementSize - 1] + 1;
    }
    return seen;
  }
};

// The attic's fixture holds the record store's global state, so it lives
// only while one of these benchmarks runs: the benchmarks after them find that
// state as they left it.
struct AtticSession {
  BenchAttic A;
  AtticSession() { A.Prepare(); }
  ~AtticSession() { A.Finish(); }
};

// The built attic's rows, for the peer; taken once.
const std::vector<BenchAttic::Row>& AtticRows() {
  static const std::vector<BenchAttic::Row> rows = [] {
    AtticSession s;
    return s.A.Rows;
  }();
  return rows;
}

void BM_AtticBuildSave(benchmark::State& state) {
  AtticSession session;
  BenchAttic& a = session.A;
  for (auto _ : state) {
    state.PauseTiming();
    a.Unload();
    state.ResumeTiming();
    if (!a.BuildOnce()) state.SkipWithError("build failed");
  }
  state.counters["rows"] = (double)a.Rows.size();
}
BENCHMARK(BM_AtticBuildSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtticReopenRead(benchmark::State& state) {
  AtticSession session;
  BenchAttic& a = session.A;
  for (auto _ : state) {
    state.PauseTiming();
    a.Unload();
    state.ResumeTiming();
    if (Hrx2_Tz__TxKu__Open(a.Ctx(), TXKU_ATTIC)) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(a.ReadAll());
  }
}
BENCHMARK(BM_AtticReopenRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The attic's rows written to a fresh database at path in one transaction;
// false when SQLite refused a step.
bool WriteDb(const std::string& path, const std::vector<BenchAttic::Row>& rows) {
  unlink(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  bool ok = sqlite3_exec(db, "PRAGMA synchronous=FULL; CREATE TABLE t(collection INTEGER, idx INTEGER, data BLOB);",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?)", -1, &st, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < rows.size(); i++) {
    const BenchAttic::Row& r = rows[i];
    sqlite3_bind_int64(st, 1, (sqlite3_int64)r.Collection);
    sqlite3_bind_int64(st, 2, r.Index);
    sqlite3_bind_blob(st, 3, r.Bytes.data(), (int)r.Bytes.size(), SQLITE_STATIC);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

void BM_AtticSqliteInsert(benchmark::State& state) {
  const std::vector<BenchAttic::Row>& rows = AtticRows();
  orvanta_test::TempDir folder;
  const std::string db = folder.Path + "/attic.sqlite";
  for (auto _ : state)
    if (!WriteDb(db, rows)) state.SkipWithError("insert failed");
}
BENCHMARK(BM_AtticSqliteInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its own database, written before the timing, so this runs alone under any
// filter and in any order.
void BM_AtticSqliteReopenSelect(benchmark::State& state) {
  orvanta_test::TempDir folder;
  const std::string path = folder.Path + "/attic.sqlite";
  if (!WriteDb(path, AtticRows())) {
    state.SkipWithError("insert failed");
    return;
  }
  const size_t want = AtticRows().size();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT collection, idx, data FROM t", -1, &st, nullptr);
    u64 seen = 0;
    size_t rows = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; rows++)
      seen += (u64)sqlite3_column_bytes(st, 2) + (u64)sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(seen);
    if (rows != want) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_AtticSqliteReopenSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
