#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "../tests/Kri02__Dx_DESIGN/TxKu04__DxSa_SELF/ModelBankStore.h"

// Step 7 of the study build (the scheme and template banks and the 379
// containers: 1,251 items, 97 groups, 379 names) on a study store whose
// earlier collections are made, against SQLite in memory inserting the same
// items (collection, group, element, record bytes, parent) and the container
// names into a UNIQUE-indexed table in one transaction.

namespace {

void Quiet(HriKx_v*, u32, const char*, ...) {}

struct StepStore : orvanta_test::ModelBankStore {
  void TestBody() override {}
  StepStore() {
    SetUp();
    Launch.Log = Quiet;
    Before(111);
  }
  ~StepStore() { TearDown(); }
  void Run() { Step(); }
  bool Made() { return Brain.Status == 0 && Count() == 134 && Items(113).Fo == 379; }

  struct Row {
    u32 Collection, Group, Element;
    std::vector<u8> Record;
    u32 Parent;
  };
  // What the step stored, for the peer to store the same.
  void Rows(std::vector<Row>* rows, std::vector<std::string>* names) {
    for (u32 c : {111u, 112u, 113u}) {
      for (u32 k = 0; k < Items(c).Fo; ++k) {
        const u32 size = c == 113 ? 344 : 88;
        const u8* item = Item(c, k);
        const u32 parent = c == 113 ? 0 : (u32)Node(c, k).MiFz;
        rows->push_back({c, GroupOf(c, k), k, std::vector<u8>(item, item + size), parent});
        if (c == 113) names->push_back(NameOf(k));
      }
    }
  }
  std::string NameOf(u32 k) { return Text(At<u64>(113, k, 0)); }
};

void BM_ModelBankStep_Orvanta(benchmark::State& state) {
  bool made = true;
  for (auto _ : state) {
    state.PauseTiming();
    {
      StepStore s;
      state.ResumeTiming();
      s.Run();
      state.PauseTiming();
      made = made && s.Made();
    }
    state.ResumeTiming();
  }
  if (!made) state.SkipWithError("step 7 failed");
  state.SetItemsProcessed(state.iterations() * 1251);
}

void BM_ModelBankStep_SqliteInsert(benchmark::State& state) {
  std::vector<StepStore::Row> rows;
  std::vector<std::string> names;
  {
    StepStore s;
    s.Run();
    s.Rows(&rows, &names);
  }
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE item(collection INTEGER, grp INTEGER, element INTEGER, record BLOB, parent INTEGER);"
                 "CREATE TABLE name(id INTEGER PRIMARY KEY, text TEXT UNIQUE);",
                 nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* name = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO item VALUES(?,?,?,?,?)", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO name(text) VALUES(?)", -1, &name, nullptr);
    for (const StepStore::Row& r : rows) {
      sqlite3_bind_int(item, 1, (int)r.Collection);
      sqlite3_bind_int(item, 2, (int)r.Group);
      sqlite3_bind_int(item, 3, (int)r.Element);
      sqlite3_bind_blob(item, 4, r.Record.data(), (int)r.Record.size(), SQLITE_STATIC);
      sqlite3_bind_int(item, 5, (int)r.Parent);
      sqlite3_step(item);
      sqlite3_reset(item);
    }
    for (const std::string& n : names) {
      sqlite3_bind_text(name, 1, n.c_str(), (int)n.size(), SQLITE_STATIC);
      sqlite3_step(name);
      sqlite3_reset(name);
    }
    sqlite3_finalize(item);
    sqlite3_finalize(name);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1251);
}

}  // namespace

BENCHMARK(BM_ModelBankStep_Orvanta)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ModelBankStep_SqliteInsert)->Unit(benchmark::kMillisecond)->Iterations(20);
