/*
 * Times one build step of a test store and, as a yardstick, SQLite storing the rows which that
 * step produced. The step's benchmark sets up a new store in each iteration with the clock stopped
 * and times the step alone. The SQLite benchmark runs the step once beforehand, copies its items
 * and names out, and replays them into a new database in each iteration. A failed check on the
 * stored result is reported as an error.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "../tests/Kri02__Dx_DESIGN/TxKu04__DxSa_SELF/ModelBankStore.h"

// Step 7 of the study build (seven banks, the 379 containers, 50 channels
// and 14 experiences: 2,697 items, 286 groups, 443 names) on a study store
// whose earlier collections are made, against SQLite in memory inserting the
// same items (collection, group, element, record bytes, parent) and the
// names into a UNIQUE-indexed table in one transaction.

namespace {

constexpr int kItems = 2697;

void Quiet(HriKx_v*, u32, const char*, ...) {}

// Borrows a test fixture outside the test runner: the empty TestBody makes it constructible, and
// SetUp and TearDown are called by hand.
struct StepStore : orvanta_test::ModelBankStore {
  void TestBody() override {}
  StepStore() {
    SetUp();
    // Set ahead of Before, so that neither the preparation nor the step spends time on log output.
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
    for (u32 c = 111; c <= 133; ++c) {
      // True for 111, 112 and 114 to 118, the seven banks; 113 lies among them but holds the
      // containers.
      const bool bank = c <= 118 && c != 113;
      // Record bytes copied per item, which must match the stored element size of each collection.
      const u32 size = bank ? 88 : c == 113 ? 344 : c == 133 ? 116 : 48;
      for (u32 k = 0; k < Items(c).Fo; ++k) {
        const u8* item = Item(c, k);
        const u32 parent = bank ? (u32)Node(c, k).MiFz : 0;
        rows->push_back({c, bank ? GroupOf(c, k) : 0, k, std::vector<u8>(item, item + size), parent});
        if (!bank) names->push_back(Text(At<u64>(c, k, 0)));
      }
    }
    // An unexpected item count empties the list, which the SQLite benchmark reads as failure.
    if (rows->size() != (size_t)kItems) rows->clear();
  }
};

void BM_ModelBankStep_Orvanta(benchmark::State& state) {
  bool made = true;
  for (auto _ : state) {
    state.PauseTiming();
    {
      StepStore s;
      state.ResumeTiming();
      s.Run();
      // Stopped before the brace below, so the store's teardown is not timed.
      state.PauseTiming();
      made = made && s.Made();
    }
    state.ResumeTiming();
  }
  if (!made) state.SkipWithError("step 7 failed");
  state.SetItemsProcessed(state.iterations() * kItems);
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
    // A new database per iteration: in a reused one the names would already exist and be ignored,
    // and the item table would keep growing.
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
    // A repeated name still costs the index lookup but adds no row.
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO name(text) VALUES(?)", -1, &name, nullptr);
    for (const StepStore::Row& r : rows) {
      sqlite3_bind_int(item, 1, (int)r.Collection);
      sqlite3_bind_int(item, 2, (int)r.Group);
      sqlite3_bind_int(item, 3, (int)r.Element);
      // SQLITE_STATIC makes SQLite use the bytes in place; rows outlives the statement, so they
      // stay valid.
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
    // Both statements must be finalized before sqlite3_close, which refuses to close a connection
    // that still has them.
    sqlite3_finalize(item);
    sqlite3_finalize(name);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  if (rows.empty()) state.SkipWithError("step 7 stored another item count");
  state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK(BM_ModelBankStep_Orvanta)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ModelBankStep_SqliteInsert)->Unit(benchmark::kMillisecond)->Iterations(20);
