// What the store-file benchmarks share: texts written straight into a test
// store's text collection, the storage handles of a package's files in a
// folder, and the SQLite peer (one synchronous transaction of inserts; a
// reopen selecting every row).
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "FileAccess.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

// The tables of package 1 a store's save and open reach, made in a test
// store: the open-file records (none yet), the texts the file handles name
// (collection 20) and a settings row (19); the data folder is `root`.
template <class Store>
void BenchFileTables(Store& s, const std::string& root) {
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(root.c_str());
  JxKo__Ti_t* files = s.MakeCollection(1, 18, HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 4, 0);
  files->JxKz_KuTi.Most = files->JxKz_KuTi.Fo = 0;
  s.MakeCollection(1, 20, 11, 1, 4096, 64);
  s.MakeCollection(1, 19, 900, 256, 1, 0);
}

// Appends texts to a text collection (its item and group blocks made with
// room) without the store's operations.
struct BenchTexts {
  u32 Bytes = 0, Count = 0;
  u64 Add(HriKx_v* ctx, JxKo__Ti_t* c, u32 id, const std::string& utf8) {
    SkzDru_t buf[512];
    Hre7_Me__DecoderState state{};
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
    const u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, buf, sizeof buf, utf8.c_str(), (u32)utf8.size(), &state,
                                                      &view);
    memcpy(c->JxKz_KuTi.Data + Bytes, buf, n);
    const JxRe__Ti_t g{Bytes, n, n, 0};
    memcpy(c->JxRe_KuTi.Data + 16 * Count, &g, sizeof g);
    Bytes += n;
    return Hrx0_Ta__ElementRefMake(id, Count++);
  }
  // A file handle naming `name` in `folder`, its texts in package 1's collection 20.
  void Handle(HriKx_v* ctx, JxKo__Ti_t* texts, u8* h, const std::string& name, const std::string& folder) {
    memset(h, 0, TXKU_HANDLE_BYTES);
    const u64 n = Add(ctx, texts, TxVx_Make(1, 20), name), f = Add(ctx, texts, TxVx_Make(1, 20), folder);
    const u32 kind = HRA6_REQUEST_FILE;
    memcpy(h + 8, &n, 8);
    memcpy(h + 16, &f, 8);
    memcpy(h + 36, &kind, 4);
  }
};

// A new database at path holding count rows (id, data, name) in one
// transaction with synchronous=FULL; row(i, &id, &data, &bytes, &name)
// gives row i. False when the commit failed.
template <class Row>
bool BenchSqliteInsert(const std::string& path, u32 count, Row row) {
  unlink(path.c_str());
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=FULL; CREATE TABLE t(id INTEGER PRIMARY KEY, data BLOB, name TEXT);",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?)", -1, &st, nullptr);
  for (u32 i = 0; i < count; ++i) {
    int id = 0, bytes = 0;
    const void* data = nullptr;
    const char* name = nullptr;
    row(i, &id, &data, &bytes, &name);
    sqlite3_bind_int(st, 1, id);
    sqlite3_bind_blob(st, 2, data, bytes, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, name, -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Reopens the database and reads every row: the bytes seen.
inline u64 BenchSqliteSelectAll(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, data, name FROM t", -1, &st, nullptr);
  u64 seen = 0;
  while (sqlite3_step(st) == SQLITE_ROW)
    seen += (u64)sqlite3_column_bytes(st, 1) + (u64)sqlite3_column_bytes(st, 2) + (u64)sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return seen;
}

// Times reopening and reading a database of its own, written by `insert`
// before the timing: the answer does not depend on which benchmarks ran
// before it, and a read that misses rows is an error, not a fast figure.
template <class Insert>
void BenchSqliteReopenSelect(benchmark::State& state, const std::string& path, Insert insert) {
  if (!insert(path)) {
    state.SkipWithError("commit");
    return;
  }
  const u64 want = BenchSqliteSelectAll(path);
  if (want == 0) state.SkipWithError("no rows");
  for (auto _ : state)
    if (BenchSqliteSelectAll(path) != want) state.SkipWithError("rows missing");
}
