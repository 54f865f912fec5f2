// Store files against SQLite in the same folder: 10,000 items of 64 bytes,
// each with a name text. Save-all (its files synced by the close) against one
// transaction of 10,000 inserts with synchronous=FULL; open and reading every
// item and name against reopening the database and selecting every row. The
// raw write and fsync of the store file's bytes is the floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreFilesPeer.h"
#include "StoreFixture.h"

namespace {

constexpr u32 kItems = 10000, kItemBytes = 64, kN = 5, kItemsCollection = 8, kNames = 30;

class BenchStore : public orvanta_test::StoreFixture {
 public:
  orvanta_test::TempDir Root;
  std::vector<std::string> NameTexts;

  void TestBody() override {}
  HriKx_v* Ctx() { return &Brain; }
  using orvanta_test::StoreFixture::MakeCollection;  // for BenchFileTables
  TxKu__Header* Header() { return Package(kN); }

  BenchTexts Names, ItemNames;
  u64 Text(u32 package, u32 collection, const std::string& utf8) {
    return (package == 1 ? Names : ItemNames)
        .Add(&Brain, Collection(package, collection), TxVx_Make(package, collection), utf8);
  }
  void Handle(u8* h, const std::string& name) { Names.Handle(&Brain, Collection(1, 20), h, name, Root.Path); }
  void Build() {
    SetUp();
    BenchFileTables(*this, Root.Path);
    TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(kN);
    Handle(key->Handle, "bench.dm");
    Handle(key->Handle2, "bench.dmc");
    JxKo__Ti_t* items = MakeCollection(kN, kItemsCollection, 760, kItemBytes, kItems, 0);
    MakeCollection(kN, kNames, 11, 1, kItems * 12, kItems);
    for (u32 i = 0; i < kItems; ++i) {
      char name[32];
      snprintf(name, sizeof name, "item-%05u", i);
      const u64 ref = Text(kN, kNames, name);
      u8* e = items->JxKz_KuTi.Data + (u64)i * kItemBytes;
      memset(e, (int)(i & 0xFF), kItemBytes);
      memcpy(e, &ref, 8);
    }
    Package(kN)->Collections.Fo = 32;
  }
};

BenchStore& Store() {
  static BenchStore* s = [] {
    auto* b = new BenchStore;
    b->Build();
    return b;
  }();
  return *s;
}

// Open and read every item and its name; answers the bytes seen.
u64 OpenAndRead(BenchStore& s) {
  if (Hrx2_Tz__TxKu__Open(s.Ctx(), kN)) return 0;
  KuTi* d = &Hrx2_Tz__Jx_p(kN, kItemsCollection)->JxKz_KuTi;
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
  u64 seen = 0;
  char name[64];
  for (u32 i = 0; i < kItems; ++i) {
    const u8* e = (const u8*)KuTi__TiYy__Frz_p(s.Ctx(), d, TxVx_Make(kN, kItemsCollection), 7, i, 0);
    u64 ref;
    memcpy(&ref, e, 8);
    seen += e[kItemBytes - 1] + Hre7_Me__Utf8_ChyDruVy__Fo_wu(s.Ctx(), &view, name, sizeof name, ref);
  }
  return seen;
}

void Unload(BenchStore& s) {
  std::vector<KuTi*> all;
  Hrx2_Tz__KuTi__TaFu_t it{};
  it.Id = TxVx_Make(kN, 0);
  while (KuTi* d = Hrx2_Tz__KuTi__TaFu(s.Ctx(), &it)) all.push_back(d);
  for (KuTi* d : all) KuTi__HrxChx(s.Ctx(), d);
  memset(s.Header(), 0, sizeof(TxKu__Header));
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(kN);
  Hra6_Ku__SuKro__TraYi_Yz_wq(s.Ctx(), (Hra6_Ku__FileRequest*)key->Handle);
  Hra6_Ku__SuKro__TraYi_Yz_wq(s.Ctx(), (Hra6_Ku__FileRequest*)key->Handle2);
  key->Revision = 0;
}

void BM_StoreFiles_SaveAll(benchmark::State& state) {
  BenchStore& s = Store();
  for (auto _ : state)
    if (Hrx2_Tz__TxKu__SaveAll(s.Ctx(), kN)) state.SkipWithError("save-all failed");
  struct stat st;
  stat((s.Root / "bench.dm").c_str(), &st);
  state.counters["file_bytes"] = (double)st.st_size;
}
BENCHMARK(BM_StoreFiles_SaveAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreFiles_OpenAndRead(benchmark::State& state) {
  BenchStore& s = Store();
  Hrx2_Tz__TxKu__SaveAll(s.Ctx(), kN);
  for (auto _ : state) {
    state.PauseTiming();
    Unload(s);
    state.ResumeTiming();
    if (!OpenAndRead(s)) state.SkipWithError("open failed");
  }
}
BENCHMARK(BM_StoreFiles_OpenAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same items and names as rows of a new database at path.
bool InsertItems(const std::string& path) {
  std::vector<u8> blob(kItemBytes, 7);
  char text[32];
  return BenchSqliteInsert(path, kItems, [&](u32 i, int* id, const void** data, int* bytes, const char** name) {
    snprintf(text, sizeof text, "item-%05u", i);
    *id = (int)i, *data = blob.data(), *bytes = (int)blob.size(), *name = text;
  });
}

void BM_StoreFiles_SqliteInsert(benchmark::State& state) {
  orvanta_test::TempDir folder;
  const std::string db = folder / "bench.sqlite";
  for (auto _ : state)
    if (!InsertItems(db)) state.SkipWithError("commit");
}
BENCHMARK(BM_StoreFiles_SqliteInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its own database, written before the timing: the answer does not depend on
// which benchmarks ran before it.
void BM_StoreFiles_SqliteReopenSelect(benchmark::State& state) {
  orvanta_test::TempDir folder;
  const std::string db = folder / "bench.sqlite";
  if (!InsertItems(db)) {
    state.SkipWithError("commit");
    return;
  }
  const u64 want = BenchSqliteSelectAll(db);
  if (want == 0) state.SkipWithError("no rows");
  for (auto _ : state)
    if (BenchSqliteSelectAll(db) != want) state.SkipWithError("rows missing");
}
BENCHMARK(BM_StoreFiles_SqliteReopenSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the store file's bytes written once and synced.
void BM_StoreFiles_RawWriteFsync(benchmark::State& state) {
  struct stat st;
  Hrx2_Tz__TxKu__SaveAll(Store().Ctx(), kN);
  stat((Store().Root / "bench.dm").c_str(), &st);
  std::vector<u8> bytes((size_t)st.st_size, 1);
  const std::string path = Store().Root / "raw.bin";
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (write(fd, bytes.data(), bytes.size()) != (ssize_t)bytes.size()) state.SkipWithError("write");
    fsync(fd);
    close(fd);
  }
}
BENCHMARK(BM_StoreFiles_RawWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
