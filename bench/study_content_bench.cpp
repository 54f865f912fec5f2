// The six content builders of the study (sound tools, intents, preferences,
// personal collections, bookmarks, the dialogue collections), timed inside
// a whole study build on the fixture package (the other steps and the save
// run untimed), against SQLite in memory inserting the same content in one
// transaction: a row per collection and per item (collection, group,
// element, record bytes), names interned into a UNIQUE-indexed table and
// reused, the bookmarks' texts as columns.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "StudyBench.h"

namespace {

constexpr u32 kContentSteps[] = {5, 9, 10, 11, 12, 14};

// Seconds spent in the wrapped steps since the last reset; the six Timed functions add to it.
double gTimed = 0;
// Run receives only the context, so the step's index travels as a template argument and each step
// gets a plain function of its own.
template <u32 Step>
void Timed(HriKx_v* ctx) {
  const auto start = std::chrono::steady_clock::now();
  // Calls through the shared table, not the patched copy in BenchContent; there the entry is this
  // very function, and the call would never end.
  KriChe__DxSa__Steps[Step].Run(ctx);
  gTimed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Has no upper bound for the last range; the caller's loop stops at DXSA_COLLECTION_COUNT.
bool Content(u32 c) { return (c >= 84 && c <= 96) || (c >= 140 && c <= 154) || c >= 182; }

// Builds the study once with a step table whose content entries are timed, then copies the
// resulting collections and items out. The SQLite benchmark inserts from these copies and does not
// read the store while it is timed.
class BenchContent : public StudyBenchStore {
 public:
  KriChe__DxSa__Step Steps[15];
  struct Item {
    u32 Collection, Group, Element;
    // A copy of the record, so it does not depend on the store's memory once the study is closed
    // and built again.
    std::vector<u8> Bytes;
    std::string Name;
  };
  std::vector<std::string> Collections;
  std::vector<Item> Items;

  std::string Text(u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
    char text[256];
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, text, sizeof text, reference);
    return n ? std::string(text) : std::string();
  }
  bool Build() {
    Prepare();
    // The whole table is copied first and six entries are then replaced; the other nine keep their
    // own functions and add nothing to gTimed.
    memcpy(Steps, KriChe__DxSa__Steps, sizeof Steps);
    Steps[5].Run = Timed<5>, Steps[9].Run = Timed<9>, Steps[10].Run = Timed<10>;
    Steps[11].Run = Timed<11>, Steps[12].Run = Timed<12>, Steps[14].Run = Timed<14>;
    if (!Once(Steps)) return false;
    for (u32 c = 0; c < DXSA_COLLECTION_COUNT; ++c) {
      if (!Content(c)) continue;
      const JxKo__Ti_t* jx = Collection(TXKU_STUDY, c);
      Collections.push_back(Text(jx->NameRef));
      const KuTi& items = jx->JxKz_KuTi;
      const KuTi& groups = jx->JxRe_KuTi;
      const auto add = [&](u32 group, u32 element) {
        // The index counts through the whole collection, not within a group, and is checked
        // against Most rather than Fo.
        if (element >= items.Most) return;
        const u8* e = items.Data + (size_t)element * items.ElementSize;
        u64 name = 0;
        // Only in these collections are the record's first 8 bytes taken as a text reference.
        // Elsewhere name stays 0, the item's Name is empty, and the SQLite side stores NULL.
        if (c <= 93 || c == 154 || c == 183) memcpy(&name, e, 8);
        Items.push_back({c, group, element, std::vector<u8>(e, e + items.ElementSize),
                         name ? Text(name) : std::string()});
      };
      // Without groups every item counts as group 0. Otherwise each group names a run: FirstItem 4
      // with ItemCount 3 adds elements 4, 5 and 6.
      if (!groups.Fo)
        for (u32 i = 0; i < items.Fo; ++i) add(0, i);
      for (u32 g = 0; g < groups.Fo; ++g) {
        const JxRe__Ti_t* r = (const JxRe__Ti_t*)(groups.Data + (size_t)g * groups.ElementSize);
        for (u32 k = 0; k < r->ItemCount; ++k) add(g, r->FirstItem + k);
      }
    }
    return true;
  }
};

// Built on the first call, whichever benchmark makes it, and kept until the process ends. A failed
// build is only printed here, and leaves Items empty.
BenchContent& Study() {
  static BenchContent* s = [] {
    auto* b = new BenchContent;
    QuietLog quiet;
    if (!b->Build()) fprintf(stderr, "study build failed\n");
    return b;
  }();
  return *s;
}

void BM_StudyContent_Builders(benchmark::State& state) {
  BenchContent& s = Study();
  QuietLog quiet;
  for (auto _ : state) {
    // Closing and the untimed steps do run in each iteration, but manual timing reports only the
    // sum in gTimed, which therefore has to start from 0 each time.
    s.Close();
    gTimed = 0;
    if (!s.Once(s.Steps)) state.SkipWithError("study build failed");
    state.SetIterationTime(gTimed);
  }
  // Counted from the lists made by Build, not from the builds in this loop.
  state.counters["collections"] = (double)s.Collections.size();
  state.counters["items"] = (double)s.Items.size();
}
BENCHMARK(BM_StudyContent_Builders)->Unit(benchmark::kMillisecond)->UseManualTime();

// The interned name's id: an equal text is reused.
sqlite3_int64 Intern(sqlite3* db, sqlite3_stmt* insert, sqlite3_stmt* find, const std::string& text) {
  sqlite3_bind_text(insert, 1, text.c_str(), (int)text.size(), SQLITE_STATIC);
  sqlite3_step(insert);
  sqlite3_reset(insert);
  // An ignored insert changes no row, and last_insert_rowid would then still give an earlier row's
  // id, so the lookup is needed. In an empty table the texts a, b, a give 1, 2, 1.
  if (sqlite3_changes(db)) return sqlite3_last_insert_rowid(db);
  sqlite3_bind_text(find, 1, text.c_str(), (int)text.size(), SQLITE_STATIC);
  sqlite3_step(find);
  // Read before the reset, after which the row is no longer available.
  const sqlite3_int64 id = sqlite3_column_int64(find, 0);
  sqlite3_reset(find);
  return id;
}

void BM_StudyContent_Sqlite(benchmark::State& state) {
  const BenchContent& s = Study();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    // A new database for each iteration, so no names are left over from the last one; opening, the
    // tables and the statements are part of the time.
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE names(id INTEGER PRIMARY KEY, text TEXT UNIQUE);"
                 "CREATE TABLE collections(id INTEGER PRIMARY KEY, name INTEGER);"
                 "CREATE TABLE items(collection INTEGER, grp INTEGER, element INTEGER, record BLOB, name INTEGER,"
                 " title TEXT, address TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert_name, *find_name, *collection, *item;
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO names(text) VALUES(?)", -1, &insert_name, nullptr);
    sqlite3_prepare_v2(db, "SELECT id FROM names WHERE text = ?", -1, &find_name, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO collections VALUES(?, ?)", -1, &collection, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES(?, ?, ?, ?, ?, ?, ?)", -1, &item, nullptr);
    for (size_t c = 0; c < s.Collections.size(); ++c) {
      sqlite3_bind_int64(collection, 1, (sqlite3_int64)c);
      sqlite3_bind_int64(collection, 2, Intern(db, insert_name, find_name, s.Collections[c]));
      sqlite3_step(collection);
      sqlite3_reset(collection);
    }
    for (const BenchContent::Item& i : s.Items) {
      sqlite3_bind_int(item, 1, (int)i.Collection);
      sqlite3_bind_int(item, 2, (int)i.Group);
      sqlite3_bind_int(item, 3, (int)i.Element);
      // SQLITE_STATIC makes no copy, which holds because the item outlives the step below.
      sqlite3_bind_blob(item, 4, i.Bytes.data(), (int)i.Bytes.size(), SQLITE_STATIC);
      if (i.Name.empty()) sqlite3_bind_null(item, 5);
      else sqlite3_bind_int64(item, 5, Intern(db, insert_name, find_name, i.Name));
      const bool bookmark = i.Collection == 154;
      // A bookmark's title and address, as a table would keep them.
      const std::string title = bookmark ? i.Name + "   Page" : std::string();
      const std::string address = bookmark ? "https://example.org/bookmarks/" + i.Name : std::string();
      if (bookmark) {
        sqlite3_bind_text(item, 6, title.c_str(), (int)title.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 7, address.c_str(), (int)address.size(), SQLITE_TRANSIENT);
      } else {
        // Bindings survive sqlite3_reset. Without these nulls, the rows after a bookmark would
        // repeat its title and address.
        sqlite3_bind_null(item, 6);
        sqlite3_bind_null(item, 7);
      }
      sqlite3_step(item);
      sqlite3_reset(item);
    }
    // Statements must be finalized before sqlite3_close, which otherwise refuses with SQLITE_BUSY
    // and leaves the database open.
    for (sqlite3_stmt* st : {insert_name, find_name, collection, item}) sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit");
    sqlite3_close(db);
  }
}
BENCHMARK(BM_StudyContent_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
