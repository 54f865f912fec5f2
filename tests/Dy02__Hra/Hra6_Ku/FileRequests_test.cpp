#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FileAccess.h"
#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"

using namespace orvanta_test;

// File requests on real files in a temporary folder that the system counts as
// one of its own; the file box holds two records at first, so that making
// more moves it.
class FileRequests : public TextStore {
 protected:
  TempDir Dir;
  std::string Inside;   // a folder of the system's, with "/"
  JxKo__Ti_t* Box = nullptr;

  void SetUp() override {
    TextStore::SetUp();
    Box = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 2, 0);
    ASSERT_NE(Box, nullptr);
    Box->JxKz_KuTi.Most = Box->JxKz_KuTi.Fo = 0;
    Inside = Dir.Path + "/sys/";
    mkdir(Inside.c_str(), 0700);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Inside.c_str());
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    TextStore::TearDown();
  }
  u64 Text(const std::string& text) {
    u64 reference = DruVy_Make(kTextId, 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &reference, text.c_str(), 9000), 0u);
    return reference;
  }
  static Hra6_Ku__FileRequest Request(u32 kind = HRA6_REQUEST_FILE) {
    Hra6_Ku__FileRequest r{};
    r.Kind = kind;
    return r;
  }
  Hra6_Ku__TaKro_t* RecordOf(Hra6_Ku__FileRequest& r) { return Hra6_Ku__ChaTra__TaKro_v(&Brain, &r); }
  u32 Create(Hra6_Ku__FileRequest& r, const std::string& name) {
    return Hra6_Ku__SuKro__ChzAt(&Brain, &r, Inside.c_str(), name.c_str());
  }
  u32 Open(Hra6_Ku__FileRequest& r, const std::string& name) {
    return Hra6_Ku__SuKro__TraYaAt(&Brain, &r, Inside.c_str(), name.c_str());
  }
  u32 Append(Hra6_Ku__FileRequest& r, const std::string& data, u64* at) {
    return Hra6_Ku__SuKro__ChyTre_Yz_wq(&Brain, &r, at, data.data(), (u32)data.size(), 1);
  }
  u32 WriteAt(Hra6_Ku__FileRequest& r, const std::string& data, u64 at) {
    return Hra6_Ku__SuKro__ChyTre_Yz_wq(&Brain, &r, &at, data.data(), (u32)data.size(), 0);
  }
  u32 Close(Hra6_Ku__FileRequest& r) { return Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, &r); }
  // The writer's close of a file it created: said whole, then closed.
  u32 Commit(Hra6_Ku__FileRequest& r) {
    const u32 whole = Hra6_Ku__SuKro__Whole(&Brain, &r);
    return whole ? whole : Close(r);
  }
};

TEST_F(FileRequests, AppendsLandBackToBackAndTheNameAppearsAtClose) {
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Create(r, "store.dm"), 0u);
  EXPECT_EQ((u32)r.Box, HRA6_TAKRO_BOX);
  u64 at = 99;
  ASSERT_EQ(Append(r, std::string(100, 'a'), &at), 0u);
  EXPECT_EQ(at, 0u);
  ASSERT_EQ(Append(r, std::string(50, 'b'), &at), 0u);
  EXPECT_EQ(at, 100u);
  Hra6_Ku__TaKro_t* record = RecordOf(r);
  EXPECT_EQ(record->End, 150u);
  EXPECT_EQ(record->Position, 150u);
  EXPECT_FALSE(FileExists(Inside + "store.dm")) << "written under its part name until the close";
  ASSERT_EQ(Commit(r), 0u);
  EXPECT_EQ(ReadFile(Inside + "store.dm"), std::string(100, 'a') + std::string(50, 'b'));
  EXPECT_FALSE(FileExists(Inside + "store.dm.part"));
  EXPECT_EQ(record->Stream, nullptr);
}

TEST_F(FileRequests, RewriteInPlaceKeepsTheEndAndReadsBack) {
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Create(r, "f"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, std::string(100, 'x'), &at), 0u);
  ASSERT_EQ(WriteAt(r, "0123456789", 20), 0u);
  Hra6_Ku__TaKro_t* record = RecordOf(r);
  EXPECT_EQ(record->End, 100u);
  EXPECT_EQ(record->Position, 30u);
  ASSERT_EQ(Commit(r), 0u);

  ASSERT_EQ(Open(r, "f"), 0u);
  char got[10];
  ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 20, got, 10), 0u);
  EXPECT_EQ(std::string(got, 10), "0123456789");
  EXPECT_EQ(record->Position, 30u);
  char tail[20];
  EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 90, tail, 20), 26u) << "short read";
  EXPECT_EQ(record->Position, 100u) << "moved by the bytes read";
  EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 100, tail, 1), 26u) << "read at the end";
  EXPECT_EQ(Brain.Status, 26);
  EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, tail, 4), 0u) << "the stream reads on after the end";
  EXPECT_EQ(std::string(tail, 4), "xxxx");
  EXPECT_EQ(r.Previous, 26);
  EXPECT_EQ(r.Last, 0);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(Close(r), 0u);
  EXPECT_EQ(Close(r), 0u) << "close without a stream";
}

// A memory stream that counts the seeks it is asked for: the seam that shows
// whether an operation at the record's position seeks at all.
struct CountingFile {
  std::string Bytes;
  off64_t At = 0;
  int Seeks = 0;
  static ssize_t Read(void* c, char* buffer, size_t n) {
    auto* f = (CountingFile*)c;
    size_t k = f->At >= (off64_t)f->Bytes.size() ? 0 : std::min(n, f->Bytes.size() - (size_t)f->At);
    memcpy(buffer, f->Bytes.data() + f->At, k);
    f->At += (off64_t)k;
    return (ssize_t)k;
  }
  static ssize_t Write(void* c, const char* buffer, size_t n) {
    auto* f = (CountingFile*)c;
    if (f->Bytes.size() < (size_t)f->At + n) f->Bytes.resize((size_t)f->At + n);
    memcpy(f->Bytes.data() + f->At, buffer, n);
    f->At += (off64_t)n;
    return (ssize_t)n;
  }
  static int Seek(void* c, off64_t* offset, int whence) {
    auto* f = (CountingFile*)c;
    ++f->Seeks;
    if (whence == SEEK_SET) f->At = *offset;
    else if (whence == SEEK_CUR) f->At += *offset;
    else f->At = (off64_t)f->Bytes.size() + *offset;
    *offset = f->At;
    return 0;
  }
  FILE* Open(const char* mode) { return fopencookie(this, mode, {Read, Write, Seek, nullptr}); }
};

TEST_F(FileRequests, TransfersAtTheRecordsPositionDoNotSeek) {
  Hra6_Ku__FileRequest r = Request();
  Hra6_Ku__TaKro_t* record = RecordOf(r);
  ASSERT_NE(record, nullptr);
  CountingFile file;
  record->Stream = file.Open("w+");
  u64 at = 0;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Append(r, std::string(100, (char)('a' + i)), &at), 0u);
  EXPECT_EQ(file.Seeks, 0) << "appends back to back";
  ASSERT_EQ(WriteAt(r, "0123456789", 20), 0u);
  EXPECT_EQ(file.Seeks, 1);
  ASSERT_EQ(WriteAt(r, "abcdefghij", 30), 0u);
  EXPECT_EQ(file.Seeks, 1) << "the next write at 30 stands where the last ended";
  char got[10];
  ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 40, got, 10), 0u);
  const int before = file.Seeks;
  ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 50, got, 10), 0u);
  EXPECT_EQ(file.Seeks, before) << "a read at the position";
  EXPECT_EQ(std::string(got, 10), std::string(10, 'a'));
  fclose(record->Stream);
  record->Stream = nullptr;
  EXPECT_EQ(file.Bytes.substr(20, 20), "0123456789abcdefghij");
}

TEST_F(FileRequests, KindFifteenSucceedsWithoutTouchingAnything) {
  Hra6_Ku__FileRequest r = Request(HRA6_REQUEST_NONE | 0x400);  // bits above the kind are not read
  ASSERT_EQ(Create(r, "none"), 0u);
  EXPECT_EQ((u32)r.Box, HRA6_TAKRO_BOX) << "create still gives it a record";
  u64 at = 0;
  char buffer[4] = {};
  EXPECT_EQ(Append(r, "data", &at), 0u);
  EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, buffer, 4), 0u);
  EXPECT_EQ(Open(r, "none"), 0u);
  EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, "/nowhere/a", "/nowhere/b"), 0u);
  EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, "/nowhere/a", "/nowhere/b"), 0u);
  EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, "/nowhere", "a"), 0u);
  EXPECT_EQ(Close(r), 0u);
  EXPECT_EQ(RecordOf(r)->Stream, nullptr);
  EXPECT_FALSE(FileExists(Inside + "none"));
  EXPECT_FALSE(FileExists(Inside + "none.part"));
}

TEST_F(FileRequests, OtherKindsFailAndRequestsWithoutRecordStoreNothing) {
  struct Case {
    const char* Name;
    std::function<u32(Hra6_Ku__FileRequest&)> Run;
    u32 OtherKind = 26;
  };
  const Case kCases[] = {
      {"close", [this](Hra6_Ku__FileRequest& r) { return Close(r); }, 0},  // no stream: nothing to close
      {"read", [this](Hra6_Ku__FileRequest& r) {
         char b[1];
         return Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, b, 1);
       }},
      {"write", [this](Hra6_Ku__FileRequest& r) { return WriteAt(r, "x", 0); }},
      {"copy", [this](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "a").c_str(), (Inside + "b").c_str());
       }},
      {"move", [this](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (Inside + "a").c_str(), (Inside + "b").c_str());
       }},
      {"delete", [this](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), "a");
       }},
  };
  for (const Case& c : kCases) {
    Hra6_Ku__FileRequest none = Request();
    none.Last = 7;
    none.Previous = 8;
    Brain.Status = 5;
    EXPECT_EQ(c.Run(none), 22u) << c.Name;
    EXPECT_EQ(none.Last, 7) << c.Name;
    EXPECT_EQ(none.Previous, 8) << c.Name;
    EXPECT_EQ(Brain.Status, 5) << c.Name;
    EXPECT_EQ((u32)none.Box, 0u) << c.Name;

    Hra6_Ku__FileRequest odd = Request(7);
    ASSERT_NE(RecordOf(odd), nullptr);
    EXPECT_EQ(c.Run(odd), c.OtherKind) << c.Name;
    EXPECT_EQ(odd.Last, c.OtherKind) << c.Name;
    EXPECT_EQ(Brain.Status, (i32)c.OtherKind) << c.Name;
  }
  Hra6_Ku__FileRequest odd = Request(5);
  EXPECT_EQ(Create(odd, "x"), 26u);
  EXPECT_EQ(Open(odd, "x"), 26u);
  EXPECT_FALSE(FileExists(Inside + "x.part"));
}

TEST_F(FileRequests, WithoutStreamReadAndWriteFail) {
  Hra6_Ku__FileRequest r = Request();
  EXPECT_EQ(Open(r, "missing"), 25u);
  EXPECT_EQ(Brain.Status, 25);
  EXPECT_EQ(WriteAt(r, "x", 0), 26u) << "a failed open is not forgotten by the next write";
  char b[1];
  EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, b, 1), 26u);
}

TEST_F(FileRequests, RecordsSurviveTheBoxGrowingAndEachRequestKeepsItsOwn) {
  std::vector<Hra6_Ku__FileRequest> requests(9, Request());
  for (size_t i = 0; i < requests.size(); ++i)
    ASSERT_EQ(Create(requests[i], "f" + std::to_string(i)), 0u) << i;
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ((u32)requests[i].Index, (u32)i);
    u64 at = 0;
    ASSERT_EQ(Append(requests[i], std::string(i + 1, (char)('0' + i)), &at), 0u);
  }
  for (auto& r : requests) ASSERT_EQ(Commit(r), 0u);
  for (size_t i = 0; i < requests.size(); ++i)
    EXPECT_EQ(ReadFile(Inside + "f" + std::to_string(i)), std::string(i + 1, (char)('0' + i)));
}

TEST_F(FileRequests, CopyTakesNameToFolderAndMoveTakesFolderToName) {
  WriteFile(Inside + "A", "first");
  Hra6_Ku__FileRequest r = Request();
  ASSERT_NE(RecordOf(r), nullptr);
  const std::string a = Inside + "A", b = Inside + "B";
  ASSERT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, a.c_str(), b.c_str()), 0u);
  EXPECT_EQ(ReadFile(b), "first");
  WriteFile(b, "second");
  ASSERT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, b.c_str(), a.c_str()), 0u);
  EXPECT_EQ(ReadFile(a), "second");
  EXPECT_FALSE(FileExists(b));
  EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, b.c_str(), a.c_str()), 21u) << "copy of a missing file";
  EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, b.c_str(), a.c_str()), 25u) << "move of a missing file";
  EXPECT_EQ(ReadFile(a), "second");
}

TEST_F(FileRequests, DeleteClosesAnOpenFileAndDropsOneBeingCreated) {
  WriteFile(Inside + "old", "old bytes");
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Open(r, "old"), 0u);
  char b[3];
  ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, b, 3), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), "old"), 0u);
  Hra6_Ku__TaKro_t* record = RecordOf(r);
  EXPECT_EQ(record->Stream, nullptr);
  EXPECT_EQ(record->Position, 0u);
  EXPECT_EQ(record->End, 0u);
  EXPECT_FALSE(FileExists(Inside + "old"));
  EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), "old"), 25u) << "already gone";

  ASSERT_EQ(Create(r, "new"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, "abc", &at), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), "new.part"), 0u);
  EXPECT_EQ(Close(r), 0u);
  EXPECT_FALSE(FileExists(Inside + "new")) << "a deleted file is not renamed back into being";
}

// A close that is not the writer's own (another brain's close, an open or a
// create anew under the request) comes before the writer said the file is
// whole: the part file goes, the old file stays byte for byte, and the
// writer learns it at its next write and at its Whole.
TEST_F(FileRequests, ACloseBeforeTheWriterSaysWholeKeepsTheOldFile) {
  const struct {
    const char* What;
    std::function<u32(Hra6_Ku__FileRequest&)> Interrupt;
  } kCases[] = {
      {"another brain's close",
       [](Hra6_Ku__FileRequest& r) {
         HriKx_v other{};
         Hri1_Sz__HriKx__Ya(&other, 3);
         const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(&other, &r);
         Hri1_Sz__HriKx__Yi(&other);
         return closed;
       }},
      {"an open", [this](Hra6_Ku__FileRequest& r) { return Open(r, "store"); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.What);
    WriteFile(Inside + "store", "old bytes");
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Create(r, "store"), 0u);
    u64 at = 0;
    ASSERT_EQ(Append(r, "half of the new", &at), 0u);
    EXPECT_EQ(c.Interrupt(r), 0u);
    EXPECT_EQ(ReadFile(Inside + "store"), "old bytes");
    EXPECT_FALSE(FileExists(Inside + "store.part"));
    Hra6_Ku__TaKro_t* record = RecordOf(r);
    EXPECT_EQ(record->FailStep, (u32)HRA6_STEP_CLOSE);
    EXPECT_EQ(record->FailError, ECANCELED);
    if (record->Stream) ASSERT_EQ(Close(r), 0u);  // the open's own stream
    EXPECT_EQ(Append(r, "the rest", &at), 26u);
    EXPECT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 26u) << "nothing left to say whole";
    EXPECT_EQ(ReadFile(Inside + "store"), "old bytes");
  }
  // Said whole, any close commits it.
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Create(r, "store"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, "new bytes", &at), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 0u);
  HriKx_v other{};
  Hri1_Sz__HriKx__Ya(&other, 3);
  EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other, &r), 0u);
  Hri1_Sz__HriKx__Yi(&other);
  EXPECT_EQ(ReadFile(Inside + "store"), "new bytes");
}

// Names and folders from packages: each hostile text is refused with the
// step's code and nothing outside the system's folders is made, cut or
// written through a link.
TEST_F(FileRequests, HostileNamesAndFoldersAreRefused) {
  const std::string outside = Dir.Path + "/outside/";
  mkdir(outside.c_str(), 0700);
  WriteFile(outside + "victim", "keep");
  WriteFile(outside + "x", "keep");
  symlink((outside + "victim").c_str(), (Inside + "link").c_str());
  symlink((outside + "victim").c_str(), (Inside + "trap.part").c_str());
  symlink(outside.c_str(), (Inside + "away").c_str());
  const std::string long_name(300, 'n');
  const std::string long_folder = Inside + std::string(5000, 'f');
  struct Case {
    std::string Folder, Name;
    u32 Create, Open, Delete;
  };
  const Case kCases[] = {
      {Inside, "../outside/x", 25, 25, 25},
      {Inside, "a/b", 25, 25, 25},
      {Inside, ".", 25, 25, 25},
      {Inside, "..", 25, 25, 25},
      {Inside, "", 25, 25, 25},
      {Inside, long_name, 25, 25, 25},
      {long_folder, "x", 21, 21, 25},
      {outside, "x", 21, 21, 25},
      {Inside + "away/", "x", 21, 21, 25},
      {Inside + "../outside/", "x", 21, 21, 25},
      {"", "x", 21, 21, 25},
      {Inside, "link", 0, 25, 0},    // open never follows it; create replaces the link itself
      {Inside, "trap", 25, 25, 25},  // the part name is a link: not opened through
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Folder.substr(0, 80) + " | " + c.Name.substr(0, 40));
    Hra6_Ku__FileRequest o = Request();
    EXPECT_EQ(Hra6_Ku__SuKro__TraYaAt(&Brain, &o, c.Folder.c_str(), c.Name.c_str()), c.Open);
    EXPECT_EQ(o.Last, c.Open);
    Hra6_Ku__FileRequest r = Request();
    EXPECT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, c.Folder.c_str(), c.Name.c_str()), c.Create);
    if (c.Create == 0) {
      u64 at = 0;
      EXPECT_EQ(Append(r, "written", &at), 0u);
      EXPECT_EQ(Commit(r), 0u);
    }
    EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &o, c.Folder.c_str(), c.Name.c_str()), c.Delete);
    EXPECT_EQ(ReadFile(outside + "victim"), "keep");
    EXPECT_EQ(ReadFile(outside + "x"), "keep");
  }
  EXPECT_FALSE(FileExists(outside + "x.part"));
  EXPECT_FALSE(FileExists(Inside + "link")) << "replaced by the created file, then deleted";
  EXPECT_FALSE(Find("File request refused").empty());
  // Copy and move check both paths.
  Hra6_Ku__FileRequest r = Request();
  ASSERT_NE(RecordOf(r), nullptr);
  WriteFile(Inside + "mine", "mine");
  EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "mine").c_str(), (outside + "x").c_str()), 21u);
  EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (outside + "x").c_str(), (Inside + "copy").c_str()), 21u);
  EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "mine").c_str(), (Inside + "away/x").c_str()), 21u);
  symlink((outside + "victim").c_str(), (Inside + "link2").c_str());
  EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "mine").c_str(), (Inside + "link2").c_str()), 21u);
  EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (Inside + "mine").c_str(), (outside + "x").c_str()), 25u);
  EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (Inside + "link2").c_str(), (Inside + "moved").c_str()), 25u);
  EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, "relative", (Inside + "moved").c_str()), 25u);
  EXPECT_EQ(ReadFile(outside + "victim"), "keep");
  EXPECT_EQ(ReadFile(outside + "x"), "keep");
  EXPECT_EQ(ReadFile(Inside + "mine"), "mine");
}

// The old file stays byte for byte when the writer dies before its close, or
// when the file system refuses the bytes.
TEST_F(FileRequests, OldFileSurvivesAKilledWriterAndAFileSizeLimit) {
  const std::string old(3000, 'o');
  WriteFile(Inside + "store", old);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Hra6_Ku__FileRequest r = Request();
    if (Create(r, "store") != 0) _exit(1);
    u64 at = 0;
    std::string fresh(100000, 'n');
    if (Append(r, fresh, &at) != 0) _exit(2);
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(ReadFile(Inside + "store"), old);

  child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {8192, 8192};
    setrlimit(RLIMIT_FSIZE, &limit);
    Hra6_Ku__FileRequest r = Request();
    if (Create(r, "store") != 0) _exit(1);
    u64 at = 0;
    u32 worst = 0;
    for (int i = 0; i < 8 && worst == 0; ++i) worst = Append(r, std::string(4096, 'n'), &at);
    const u32 closed = Commit(r);
    _exit(worst == 26 || closed == 26 ? 0 : 10 + (int)closed);
  }
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a write past the limit gives 26";
  EXPECT_EQ(ReadFile(Inside + "store"), old);
  EXPECT_FALSE(FileExists(Inside + "store.part"));
}

TEST_F(FileRequests, TwoBrainsCreatingInTwoFoldersLandInTheirOwn) {
  const std::string folders[2] = {Inside + "one/", Inside + "two/"};
  for (const auto& f : folders) mkdir(f.c_str(), 0700);
  auto work = [&](u32 brain_number, const std::string& folder) {
    HriKx_v brain{};
    Hri1_Sz__HriKx__Ya(&brain, brain_number);
    for (int i = 0; i < 50; ++i) {
      Hra6_Ku__FileRequest r = Request();
      const std::string name = "same" + std::to_string(i);
      ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&brain, &r, folder.c_str(), name.c_str()), 0u);
      u64 at = 0;
      ASSERT_EQ(Hra6_Ku__SuKro__ChyTre_Yz_wq(&brain, &r, &at, folder.data(), (u32)folder.size(), 1), 0u);
      ASSERT_EQ(Hra6_Ku__SuKro__Whole(&brain, &r), 0u);
      ASSERT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&brain, &r), 0u);
    }
    Hri1_Sz__HriKx__Yi(&brain);
  };
  std::thread a(work, 3, folders[0]), b(work, 4, folders[1]);
  a.join();
  b.join();
  for (const auto& f : folders)
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ReadFile(f + "same" + std::to_string(i)), f);
  EXPECT_EQ(Box->JxKz_KuTi.Fo, 100u);
}

// The file box is a collection record of package 1: when those records
// grow, it moves. A request of another brain that looked the box up and
// waits for its gate meanwhile takes the gate where the box is now, once
// the holder lets go.
TEST_F(FileRequests, ARequestWaitingForTheBoxFollowsItWhenItsPackagesRecordsMove) {
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Create(r, "moved"), 0u);
  ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, HRA6_TAKRO_BOX, 0), nullptr);
  YxToGate* old_gate = &Collection(1, TxVx_Index(HRA6_TAKRO_BOX))->Gate;
  std::atomic<int> stage{0};
  u32 result = 99;
  std::thread t([&] {
    HriKx_v brain{};
    Hri1_Sz__HriKx__Ya(&brain, 3);
    stage = 1;
    u64 at = 0;
    result = Hra6_Ku__SuKro__ChyTre_Yz_wq(&brain, &r, &at, "x", 1, 1);
    Hri1_Sz__HriKx__Yi(&brain);
    stage = 2;
  });
  while (stage.load() < 1) std::this_thread::yield();
  // Time for the request to look the box up and start waiting on its gate.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  GrowCollections(1, Package(1)->Collections.Most + 1);
  ASSERT_NE(&Collection(1, TxVx_Index(HRA6_TAKRO_BOX))->Gate, old_gate);
  Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (stage.load() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (stage.load() < 2) {
    ADD_FAILURE() << "the request still waits on the gate the box left";
    __atomic_store_n(&old_gate->Guard, 0u, __ATOMIC_RELEASE);  // its memory stays in use: let it end
  }
  t.join();
  EXPECT_EQ(result, 0u);
  ASSERT_EQ(Commit(r), 0u);
  EXPECT_EQ(ReadFile(Inside + "moved"), "x");
}

// Another brain that takes the box's gate the moment an operation lets it
// go finds that operation's result stored, and the one before it (the
// save-failure line reads them).
struct SeenAtLetGo {
  u32 Times;
  u8 Last, Previous;
} gSeen;
void TakeTheBoxAtLetGo(const Hra6_Ku__FileRequest* request) {
  constexpr u32 kOtherBrain = 9;
  JxKo__Ti_t* box = Hrz0_Yx__LockRecord(1, HRA6_TAKRO_BOX, kOtherBrain, 1);
  if (!box) return;
  gSeen = {gSeen.Times + 1, __atomic_load_n(&request->Last, __ATOMIC_RELAXED),
           __atomic_load_n(&request->Previous, __ATOMIC_RELAXED)};
  Hrz0_Yx__UnlockRecord(box, kOtherBrain, 1);
}

TEST_F(FileRequests, TheResultsAreStoredBeforeTheBoxIsLetGo) {
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Create(r, "results"), 0u);
  gSeen = {};
  Hra6_Ku__FileOpLetGo = TakeTheBoxAtLetGo;
  u64 at = 0;
  const u32 appended = Append(r, "x", &at), closed = Close(r), after = Append(r, "y", &at);
  Hra6_Ku__FileOpLetGo = nullptr;
  EXPECT_EQ(appended, 0u);
  EXPECT_EQ(closed, 0u);
  EXPECT_EQ(after, (u32)HRA6_FILE_FAILED);
  EXPECT_EQ(gSeen.Times, 3u);
  EXPECT_EQ((u32)gSeen.Last, (u32)HRA6_FILE_FAILED);
  EXPECT_EQ((u32)gSeen.Previous, (u32)HRA6_FILE_OK);
  EXPECT_EQ((u32)r.Last, (u32)HRA6_FILE_FAILED);
}

TEST_F(FileRequests, GetOrMakeStoresTheRecordAndFindsItAgain) {
  Hra6_Ku__FileRequest a = Request(), b = Request();
  Hra6_Ku__TaKro_t* ra = RecordOf(a);
  Hra6_Ku__TaKro_t* rb = RecordOf(b);
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(rb, nullptr);
  EXPECT_NE((u32)a.Index, (u32)b.Index);
  EXPECT_EQ(RecordOf(a), Hra6_Ku__ChaTra__TaKro_v(&Brain, &a));
  ra->End = 77;
  EXPECT_EQ(Hra6_Ku__ChaTra__TaKro_v(nullptr, &a)->End, 77u) << "no context finds the same record";
  Hra6_Ku__FileRequest launch = Request();
  EXPECT_NE(Hra6_Ku__ChaTra__TaKro_v(nullptr, &launch), nullptr) << "and makes one on the launch road";
  Hra6_Ku__FileRequest foreign = Request();
  foreign.Box = TxVx_Make(5, kGrouped);
  EXPECT_EQ(Hra6_Ku__ChaTra__TaKro_v(&Brain, &foreign), nullptr) << "a box of other records";
  EXPECT_EQ(Close(foreign), 22u);
}

TEST_F(FileRequests, TheRequestsTextsNameItsFiles) {
  Hra6_Ku__FileRequest r = Request();
  r.Folder = Text(Inside);
  r.Name = Text("named.dm");
  ASSERT_EQ(Hra6_Ku__SuKro__Chz_Yz_wq(&Brain, &r), 0u) << All();
  u64 at = 0;
  ASSERT_EQ(Append(r, "header", &at), 0u);
  ASSERT_EQ(Commit(r), 0u);
  EXPECT_EQ(ReadFile(Inside + "named.dm"), "header");
  ASSERT_EQ(Hra6_Ku__SuKro__TraYa_Yz_wq(&Brain, &r), 0u);
  char got[6];
  ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, got, 6), 0u);
  EXPECT_EQ(std::string(got, 6), "header");

  Hra6_Ku__FileRequest paths = Request();
  paths.Name = Text(Inside + "named.dm");
  paths.Folder = Text(Inside + "copy.dm");
  ASSERT_NE(RecordOf(paths), nullptr);
  ASSERT_EQ(Hra6_Ku__SuKro__Cho_Yz_wq(&Brain, &paths), 0u);
  EXPECT_EQ(ReadFile(Inside + "copy.dm"), "header");
  WriteFile(Inside + "copy.dm", "moved back");
  ASSERT_EQ(Hra6_Ku__Tra_ChyGe_Yz_wq(&Brain, &paths), 0u);
  EXPECT_EQ(ReadFile(Inside + "named.dm"), "moved back");
  EXPECT_FALSE(FileExists(Inside + "copy.dm"));

  ASSERT_EQ(Hra6_Ku__SuKro__ChxSpo_Yz_wq(&Brain, &r), 0u);
  EXPECT_FALSE(FileExists(Inside + "named.dm"));

  Hra6_Ku__FileRequest long_name = Request();
  long_name.Folder = Text(Inside);
  long_name.Name = Text(std::string(5000, 'n'));
  EXPECT_EQ(Hra6_Ku__SuKro__Chz_Yz_wq(&Brain, &long_name), 25u) << "refused, not cut";
  Hra6_Ku__FileRequest long_folder = Request();
  long_folder.Folder = Text(Inside + std::string(5000, 'f'));
  long_folder.Name = Text("x");
  EXPECT_EQ(Hra6_Ku__SuKro__Chz_Yz_wq(&Brain, &long_folder), 21u);
  EXPECT_FALSE(FileExists(Inside + std::string(200, 'n') + ".part"));
}
