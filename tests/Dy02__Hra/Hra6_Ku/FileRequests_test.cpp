#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FileRequests.h"

using namespace orvanta_test;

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

// A copy onto a free name takes the source's permission bits, less the
// umask, but never its set-user or set-group bit.
TEST_F(FileRequests, ACopyTakesItsSourcesPermissionsButNoSetIdBit) {
  const mode_t mask = umask(022);
  const struct {
    mode_t Source, Copy;
  } kRows[] = {{0755, 0755}, {0600, 0600}, {06755, 0755}, {0777, 0755}};
  Hra6_Ku__FileRequest r = Request();
  ASSERT_NE(RecordOf(r), nullptr);
  for (const bool named : {false, true}) {
    std::optional<NoUnnamedFiles> fallback;
    if (named) fallback.emplace();
    for (const auto& row : kRows) {
      SCOPED_TRACE(testing::Message() << (named ? "named" : "unnamed") << " temporary, " << std::oct << row.Source);
      WriteFile(Inside + "source", "BYTES");
      ASSERT_EQ(chmod((Inside + "source").c_str(), row.Source), 0);
      std::filesystem::remove(Inside + "copy");
      EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "source").c_str(), (Inside + "copy").c_str()), 0u);
      struct stat st {};
      ASSERT_EQ(stat((Inside + "copy").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, row.Copy);
    }
  }
  umask(mask);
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

  WriteFile(Inside + "new", "old bytes");
  ASSERT_EQ(Create(r, "new"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(r, "abc", &at), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), "new"), 0u);
  EXPECT_EQ(Close(r), 0u);
  EXPECT_FALSE(FileExists(Inside + "new")) << "a deleted file is not renamed back into being";
}

// What a created file holds after each way its stream can end, and what each
// call answered. The writer's own close commits what it wrote, said whole or
// not; another brain's close commits only a file said whole, and one that
// drops the file answers 26; an open or a create anew drops a file not said
// whole, whoever runs it. A writer whose file another brain dropped gets 26
// from its write, its Whole and its close, and its close leaves alone the
// stream the record holds by then.
TEST_F(FileRequests, WhatEachEndOfACreatedFileLeavesAndAnswers) {
  enum Act { kClose, kOpen, kCreate };
  const std::string kOld = "OLD-CONTENT", kNew = "NEW-CONTENT-0123", kTheirs = "THE-OTHER-BRAIN'S";
  const struct {
    const char* What;
    bool Whole, ByOther;
    Act Ends;
    u32 Answered;              // by that call
    const std::string* Holds;  // the file afterwards
    bool Canceled;             // the record says "close: Operation canceled"
    u32 Close;                 // the writer's close after its write (26) and Whole (26)
  } kCases[] = {
      {"the writer's close", false, false, kClose, 0, &kNew, false, 0},
      {"the writer's close after Whole", true, false, kClose, 0, &kNew, false, 0},
      {"another brain's close", false, true, kClose, 26, &kOld, true, 26},
      {"another brain's close after Whole", true, true, kClose, 0, &kNew, false, 0},
      {"the writer's open anew", false, false, kOpen, 0, &kOld, true, 0},
      {"the writer's open anew after Whole", true, false, kOpen, 0, &kNew, false, 0},
      {"another brain's open anew", false, true, kOpen, 0, &kOld, true, 26},
      {"another brain's create anew", false, true, kCreate, 0, &kOld, false, 26},
  };
  const std::string file = Inside + "bar15.dm";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.What);
    WriteFile(file, kOld);
    OtherBrain other(3);
    HriKx_v* actor = c.ByOther ? &other.Ctx : &Brain;
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Create(r, "bar15.dm"), 0u);
    u64 at = 0;
    ASSERT_EQ(Append(r, kNew, &at), 0u);
    if (c.Whole) {
      ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 0u);
    }
    const u32 answered = c.Ends == kClose  ? Hra6_Ku__SuKro__TraYi_Yz_wq(actor, &r)
                         : c.Ends == kOpen ? Hra6_Ku__SuKro__TraYaAt(actor, &r, Inside.c_str(), "bar15.dm")
                                           : Hra6_Ku__SuKro__ChzAt(actor, &r, Inside.c_str(), "bar15.dm");
    EXPECT_EQ(answered, c.Answered);
    EXPECT_EQ(ReadFile(file), *c.Holds);
    const Hra6_Ku__TaKro_t* record = RecordOf(r);
    EXPECT_EQ(record->FailStep == HRA6_STEP_CLOSE && record->FailError == ECANCELED, c.Canceled);

    EXPECT_EQ(Append(r, "MORE", &at), 26u) << "the writer's next write";
    EXPECT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 26u) << "nothing of the writer's left to say whole";
    EXPECT_EQ(Close(r), c.Close) << "the writer's close";
    EXPECT_EQ(ReadFile(file), *c.Holds) << "the writer's calls changed nothing";
    // The other brain's own stream went on untouched through them.
    if (c.ByOther && c.Ends == kOpen) {
      char got[11];
      EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&other.Ctx, &r, 0, got, 11), 0u);
      EXPECT_EQ(std::string(got, 11), kOld);
      EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &r), 0u);
    } else if (c.ByOther && c.Ends == kCreate) {
      u64 theirs = 0;
      EXPECT_EQ(Hra6_Ku__SuKro__ChyTre_Yz_wq(&other.Ctx, &r, &theirs, kTheirs.data(), (u32)kTheirs.size(), 1), 0u);
      EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &r), 0u);
      EXPECT_EQ(ReadFile(file), kTheirs);
    }
    EXPECT_FALSE(FileExists(file + ".part"));
  }
}

// Two brains close one request at once, one of them the writer or both
// others, the file said whole or not: the stream is closed once, and the
// file is the old one or the new one whole, as the answers say.
TEST_F(FileRequests, TwoClosesAtOnceCloseTheStreamOnce) {
  const std::string kOld = "old bytes", kNew(5000, 'n'), file = Inside + "twice";
  OtherBrain third(3), fourth(4);
  const int descriptors = OpenDescriptors();
  const u32 rounds = RaceRounds(200);
  for (u32 round = 0; round < rounds; ++round) {
    const bool whole = round % 2, writer_closes = round % 4 >= 2;
    SCOPED_TRACE(testing::Message() << "round " << round << (whole ? ", said whole" : "")
                                    << (writer_closes ? ", the writer among the closers" : ""));
    WriteFile(file, kOld);
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Create(r, "twice"), 0u);
    u64 at = 0;
    ASSERT_EQ(Append(r, kNew, &at), 0u);
    if (whole) {
      ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &r), 0u);
    }
    HriKx_v* closers[2] = {writer_closes ? &Brain : &third.Ctx, &fourth.Ctx};
    std::atomic<int> ready{0};
    u32 closed[2] = {99, 99};
    auto close = [&](int i) {
      ready.fetch_add(1);
      while (ready.load() < 2) {
      }
      closed[i] = Hra6_Ku__SuKro__TraYi_Yz_wq(closers[i], &r);
    };
    std::thread a(close, 0), b(close, 1);
    a.join();
    b.join();
    const std::string holds = ReadFile(file);
    const u32 low = std::min(closed[0], closed[1]), high = std::max(closed[0], closed[1]);
    if (whole) {
      EXPECT_TRUE(low == 0 && high == 0 && holds == kNew) << closed[0] << " " << closed[1];
    } else if (!writer_closes) {
      EXPECT_TRUE(low == 0 && high == 26 && holds == kOld) << closed[0] << " " << closed[1];
    } else {
      // The writer's close first commits, and the other finds nothing; the
      // other's first drops, and the writer is told.
      EXPECT_TRUE((low == 0 && high == 0 && holds == kNew) || (low == 26 && high == 26 && holds == kOld))
          << closed[0] << " " << closed[1] << " holds " << holds.size() << " bytes";
    }
    EXPECT_FALSE(FileExists(file + ".part"));
    EXPECT_EQ(OpenDescriptors(), descriptors);
    if (HasFailure()) return;
  }
}

// A writer whose file another brain dropped keeps its place in the record's
// list until it hears of it, however late; one that never calls again keeps
// it until the system stops, whose hook gives every list back.
TEST_F(FileRequests, AWriterHearsOfItsDroppedFileAndTheStopGivesTheListsBack) {
  OtherBrain third(3);
  Hra6_Ku__FileRequest told = Request(), silent = Request();
  ASSERT_EQ(Create(told, "told"), 0u);
  ASSERT_EQ(Create(silent, "silent"), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&third.Ctx, &told), 26u) << "another brain's close drops it";
  ASSERT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&third.Ctx, &silent), 26u);
  EXPECT_NE(RecordOf(told)->Writers, nullptr);
  EXPECT_NE(RecordOf(silent)->Writers, nullptr);
  EXPECT_EQ(Close(told), 26u) << "the writer hears of its dropped file";
  EXPECT_EQ(RecordOf(told)->Writers, nullptr) << "and is forgotten then";
  EXPECT_NE(RecordOf(silent)->Writers, nullptr) << "the silent writer is still to hear of it";
  Hra__SyBri__Yi(&Brain);
  EXPECT_EQ(RecordOf(silent)->Writers, nullptr);
  EXPECT_FALSE(FileExists(Inside + "told"));
  EXPECT_FALSE(FileExists(Inside + "silent"));
}

// Another brain closes a request while its writer writes, or while a reader
// reads: the close starts once the transfers reached a point that moves
// from round to round; they race it for a few more, then wait for it to
// end. Every write that answered 0 before the close is in the file when the
// close committed it, none after; a close that dropped it leaves the old
// file and the writer is told; a read answers the file's bytes or 26.
TEST_F(FileRequests, ACloseBesideWritesAndReadsOfTheSameRequest) {
  const std::string kOld = "old bytes", file = Inside + "beside";
  constexpr u32 kChunk = 64, kChunks = 60;
  auto chunk = [](u32 i) { return std::string(kChunk, (char)('a' + i % 26)); };
  std::string all;
  for (u32 i = 0; i < kChunks; ++i) all += chunk(i);
  OtherBrain writer(3), closer(4);
  const u32 rounds = RaceRounds(150);
  for (u32 round = 0; round < rounds; ++round) {
    const u32 kind = round % 3;               // writes not said whole, writes said whole, reads
    const u32 stop = round / 3 % 20;          // transfers before the close starts
    const u32 race = stop + round / 60 % 8;   // and until it has ended
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << stop << " transfers before the close");
    Hra6_Ku__FileRequest r = Request();
    if (kind == 2) {
      WriteFile(file, all);
      ASSERT_EQ(Hra6_Ku__SuKro__TraYaAt(&writer.Ctx, &r, Inside.c_str(), "beside"), 0u);
    } else {
      WriteFile(file, kOld);
      ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&writer.Ctx, &r, Inside.c_str(), "beside"), 0u);
      if (kind == 1) {
        ASSERT_EQ(Hra6_Ku__SuKro__Whole(&writer.Ctx, &r), 0u);
      }
    }
    std::atomic<bool> stopped{false}, closed_done{false};
    u32 ok = 0, own_close = 99;
    bool in_order = true;
    std::thread transfers([&] {
      bool failed = false;
      for (u32 i = 0; i < kChunks; ++i) {
        if (i == stop) {
          stopped = true;
          stopped.notify_one();
        }
        if (i == race) closed_done.wait(false);
        u32 result;
        if (kind == 2) {
          char got[kChunk];
          result = Hra6_Ku__SuKro__MyGra_Yz_wq(&writer.Ctx, &r, (u64)i * kChunk, got, kChunk);
          if (result == 0 && std::string(got, kChunk) != chunk(i)) in_order = false;
        } else {
          const std::string data = chunk(i);
          u64 at = 0;
          result = Hra6_Ku__SuKro__ChyTre_Yz_wq(&writer.Ctx, &r, &at, data.data(), kChunk, 1);
        }
        if (result == 0 && failed) in_order = false;  // a transfer that succeeded after the close's
        if (result == 0 && !failed) ++ok;
        failed = failed || result != 0;
      }
      own_close = Hra6_Ku__SuKro__TraYi_Yz_wq(&writer.Ctx, &r);
    });
    stopped.wait(false);
    const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(&closer.Ctx, &r);
    closed_done = true;
    closed_done.notify_one();
    transfers.join();
    EXPECT_TRUE(in_order);
    EXPECT_GE(ok, stop);
    EXPECT_LE(ok, race);
    EXPECT_EQ(closed, kind == 0 ? 26u : 0u) << "a close of another's file not said whole drops it";
    EXPECT_EQ(own_close, kind == 0 ? 26u : 0u) << "the writer is told of the drop";
    const std::string holds = ReadFile(file);
    EXPECT_EQ(holds, kind == 0 ? kOld : kind == 1 ? all.substr(0, (size_t)ok * kChunk) : all)
        << ok << " transfers answered 0";
    EXPECT_FALSE(FileExists(file + ".part"));
    if (HasFailure()) return;
  }
}

// A close's syncs keep only the operations on its own record waiting: while
// one request's close is in its sync, another request's read goes through.
static std::atomic<int> gSyncStage{0};  // 1 in the held sync, 2 let it go
static int HeldSync(int fd) {
  int expected = 0;
  if (gSyncStage.compare_exchange_strong(expected, 1)) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (gSyncStage.load() != 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return fsync(fd);
}

TEST_F(FileRequests, AClosesSyncKeepsOnlyItsOwnRecordWaiting) {
  WriteFile(Inside + "read", "other record");
  Hra6_Ku__FileRequest closing = Request(), reading = Request();
  ASSERT_EQ(Create(closing, "closing"), 0u);
  u64 at = 0;
  ASSERT_EQ(Append(closing, "bytes", &at), 0u);
  ASSERT_EQ(Hra6_Ku__SuKro__Whole(&Brain, &closing), 0u);
  OtherBrain other(3);
  ASSERT_EQ(Hra6_Ku__SuKro__TraYaAt(&other.Ctx, &reading, Inside.c_str(), "read"), 0u);
  const Hra6_Ku__ReplaceCalls kept = Hra6_Ku__ReplaceSys;
  gSyncStage = 0;
  Hra6_Ku__ReplaceSys.Sync = HeldSync;
  std::atomic<u32> closed{99};
  std::thread t([&] { closed = Close(closing); });
  while (gSyncStage.load() == 0 && closed.load() == 99) std::this_thread::yield();
  if (gSyncStage.load() != 1) {
    t.join();
    Hra6_Ku__ReplaceSys = kept;
    FAIL() << "the close ended without a sync: " << closed.load();
  }
  std::atomic<u32> read{99};
  char got[12];
  std::thread reader([&] { read = Hra6_Ku__SuKro__MyGra_Yz_wq(&other.Ctx, &reading, 0, got, 12); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (read.load() == 99 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(read.load(), 0u) << "the read waited for another record's close";
  EXPECT_EQ(gSyncStage.load(), 1) << "while that close was still in its sync";
  gSyncStage = 2;
  t.join();
  reader.join();
  Hra6_Ku__ReplaceSys = kept;
  EXPECT_EQ(closed.load(), 0u);
  EXPECT_EQ(std::string(got, 12), "other record");
  EXPECT_EQ(ReadFile(Inside + "closing"), "bytes");
  EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&other.Ctx, &reading), 0u);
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
      {Inside, "link", 25, 25, 0},   // open never follows it, create not out of the system's folders
      {Inside, "trap", 0, 25, 0},    // a link at "trap.part" is nobody's temporary: left as it is
      {Inside, ".orvanta-0123456789abcdef-0", 25, 25, 25},  // the file layer's temporaries' form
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
  EXPECT_FALSE(FileExists(Inside + "link")) << "left by the create, then deleted";
  EXPECT_EQ(std::filesystem::read_symlink(Inside + "trap.part").string(), outside + "victim");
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
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "an unnamed temporary leaves nothing";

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

// Brains get or make their requests' records at one moment: some look up a
// record made before while others make theirs (the box growing), and two
// brains share each new request. Each request ends with one record of its
// own, and the box holds one more record a new request; the thread
// sanitizer's run sees no look-up meet a make.
TEST_F(FileRequests, GetOrMakeOfManyBrainsAtOneMoment) {
  constexpr u32 kMade = 3, kNew = 3, kBrains = kMade + 2 * kNew;
  for (u32 round = 0; round < RaceRounds(20); ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::vector<Hra6_Ku__FileRequest> requests(kMade + kNew, Request());
    for (u32 i = 0; i < kMade; ++i) ASSERT_NE(RecordOf(requests[i]), nullptr);
    const u32 before = Box->JxKz_KuTi.Fo;
    std::atomic<u32> ready{0};
    std::vector<Hra6_Ku__TaKro_t*> found(kBrains);
    std::vector<std::thread> brains;
    for (u32 b = 0; b < kBrains; ++b) {
      brains.emplace_back([&, b] {
        HriKx_v brain{};
        Hri1_Sz__HriKx__Ya(&brain, 3 + b);
        ready.fetch_add(1);
        while (ready.load() < kBrains) {
        }
        Hra6_Ku__FileRequest& r = requests[b < kMade ? b : kMade + (b - kMade) % kNew];
        found[b] = Hra6_Ku__ChaTra__TaKro_v(&brain, &r);
        EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&brain, &r), 0u) << "a close without a stream";
        Hri1_Sz__HriKx__Yi(&brain);
      });
    }
    for (std::thread& t : brains) t.join();
    for (u32 b = 0; b < kBrains; ++b) EXPECT_NE(found[b], nullptr) << "brain " << 3 + b;
    EXPECT_EQ(Box->JxKz_KuTi.Fo, before + kNew) << "one record a new request";
    std::set<u32> indices;
    for (const Hra6_Ku__FileRequest& r : requests) {
      EXPECT_EQ((u32)r.Box, HRA6_TAKRO_BOX);
      indices.insert((u32)r.Index);  // a copy: the request is packed, its words unaligned
    }
    EXPECT_EQ(indices.size(), requests.size()) << "each request a record of its own";
  }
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

// Box 0x400034 ("Net Gates") holds records of the file records' type: its row
// keeps a flags byte at 352, the port as typed (a text reference) at 376 and
// the port number at 386. A request naming that box works on the row as on
// a file record and leaves those bytes as they were. The operations run on a
// thread of their own, so that one spinning on a gate the port fills fails
// the test (and is let go) rather than hanging it.
TEST_F(FileRequests, ARequestNamingTheNetGatesRowLeavesItsPortAlone) {
  GrowCollections(1, TxVx_Index(HRA6_NET_GATES_BOX) + 1);
  JxKo__Ti_t* net = MakeCollection(1, TxVx_Index(HRA6_NET_GATES_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 1, 0);
  ASSERT_NE(net, nullptr);
  u8* row = net->JxKz_KuTi.Data;
  const u8 flags = 0x01;
  const u64 port_text = 0x0123456789ABCDEFull;
  const u16 port = 8080;
  row[352] = flags;
  memcpy(row + 376, &port_text, sizeof port_text);
  memcpy(row + 386, &port, sizeof port);
  const std::vector<u8> before(row, row + sizeof(Hra6_Ku__TaKro_t));
  auto port_fields = [](const u8* r) {
    return std::vector<u8>{r[352], r[376], r[377], r[378], r[379], r[380], r[381], r[382], r[383], r[386], r[387]};
  };

  Hra6_Ku__FileRequest r = Request();
  r.Box = HRA6_NET_GATES_BOX;
  r.Index = 0;
  std::atomic<bool> done{false};
  std::vector<std::pair<const char*, u32>> answers;
  std::string read_back(3, '?');
  std::thread ops([&] {
    u64 at = 0;
    char got[3];
    answers = {{"close without a stream", Close(r)},
               {"create", Create(r, "net")},
               {"append", Append(r, "abc", &at)},
               {"read of the file being created", Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, got, 3)},
               {"whole", Hra6_Ku__SuKro__Whole(&Brain, &r)},
               {"close", Close(r)},
               {"open", Open(r, "net")},
               {"read", Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, read_back.data(), 3)},
               {"close of the read", Close(r)}};
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done.load() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!done.load()) {
    ADD_FAILURE() << "an operation on the row still spins";
    memset(row + 384, 0, 4);  // let it end
  }
  ops.join();
  const u32 expected[] = {0, 0, 0, 26, 0, 0, 0, 0, 0};
  ASSERT_EQ(answers.size(), std::size(expected));
  for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i].second, expected[i]) << answers[i].first;
  EXPECT_EQ(read_back, "abc");
  EXPECT_EQ(ReadFile(Inside + "net"), "abc");
  EXPECT_EQ(port_fields(row), port_fields(before.data())) << "the row's flags, port text and port";
}

// Two requests creating one name each write a temporary of their own: each
// close commits its own bytes whole, the last close wins, and neither create
// removes the other's temporary. Closed in both orders.
TEST_F(FileRequests, TwoRequestsCreatingOneNameEachCommitTheirOwn) {
  OtherBrain three(3), four(4);
  const std::string file = Inside + "k";
  const std::string kOne = "ONE-ONE-ONE", kTwo = "TWO", kMore = "-MORE";
  for (const bool first_closes_first : {true, false}) {
    SCOPED_TRACE(first_closes_first ? "the first close first" : "the second close first");
    WriteFile(file, "OLD-K");
    Hra6_Ku__FileRequest r1 = Request(), r2 = Request();
    u64 at = 0;
    ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&three.Ctx, &r1, Inside.c_str(), "k"), 0u);
    ASSERT_EQ(Hra6_Ku__SuKro__ChyTre_Yz_wq(&three.Ctx, &r1, &at, kOne.data(), (u32)kOne.size(), 1), 0u);
    ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&four.Ctx, &r2, Inside.c_str(), "k"), 0u);
    ASSERT_EQ(Hra6_Ku__SuKro__ChyTre_Yz_wq(&four.Ctx, &r2, &at, kTwo.data(), (u32)kTwo.size(), 1), 0u);
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "nothing of theirs has a name yet";
    auto second_goes_on = [&] {
      EXPECT_EQ(Hra6_Ku__SuKro__ChyTre_Yz_wq(&four.Ctx, &r2, &at, kMore.data(), (u32)kMore.size(), 1), 0u);
      EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&four.Ctx, &r2), 0u);
      EXPECT_EQ(ReadFile(file), kTwo + kMore);
    };
    if (!first_closes_first) second_goes_on();
    EXPECT_EQ(Hra6_Ku__SuKro__TraYi_Yz_wq(&three.Ctx, &r1), 0u);
    EXPECT_EQ(ReadFile(file), kOne);
    if (first_closes_first) second_goes_on();
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
}

// Where the file system has no unnamed files, a temporary takes a name of the
// file layer's own form. One of those whose writer is gone (no lock held on
// it) is a leftover: the next create of its name removes it, the later tags'
// too. One a writer still holds (another process's) stays, and the create
// writes beside it. A killed create leaves just that leftover.
TEST_F(FileRequests, LeftoverTemporariesGoAndOnesBeingWrittenStay) {
  NoUnnamedFiles fallback;
  const std::string file = Inside + "left";
  WriteFile(file, "OLD");
  WriteFile(Inside + TempName("left", 1), "dead run's");
  WriteFile(Inside + TempName("left", 2), "dead run's");
  Hra6_Ku__FileRequest r = Request();
  u64 at = 0;
  ASSERT_EQ(Create(r, "left"), 0u);
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{TempName("left", 1)}) << "the first one is the create's own";
  ASSERT_EQ(Append(r, "NEW", &at), 0u);
  ASSERT_EQ(Close(r), 0u);
  EXPECT_EQ(ReadFile(file), "NEW");
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});

  const std::string theirs = Inside + TempName("left", 1);
  WriteFile(theirs, "being written");
  const int writer = open(theirs.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  ASSERT_EQ(Create(r, "left"), 0u);
  EXPECT_EQ(Temporaries(Inside).size(), 2u);
  ASSERT_EQ(Append(r, "NEWER", &at), 0u);
  ASSERT_EQ(Close(r), 0u);
  EXPECT_EQ(ReadFile(file), "NEWER");
  EXPECT_EQ(ReadFile(theirs), "being written");
  close(writer);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (Create(r, "left") != 0 || Append(r, "KILLED", &at) != 0) _exit(1);
    kill(getpid(), SIGKILL);
    _exit(2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(ReadFile(file), "NEWER");
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{TempName("left", 1)}) << "the killed create's";
  ASSERT_EQ(Create(r, "left"), 0u);
  ASSERT_EQ(Close(r), 0u);
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
}

// Two requests create one name at the same moment, in rounds, a dead run's
// temporary (of the file layer's form) and a user's "<name>.part" left there
// in every other one: both closes commit, and the file is one of the two
// whole, never a mix nor the leftover; no temporary stays, the user's file
// does.
TEST_F(FileRequests, TwoRequestsCreatingOneNameAtOnceEachCommitWhole) {
  const std::string file = Inside + "race";
  const std::string kMine[2] = {std::string(5000, 'x'), std::string(3000, 'y')};
  OtherBrain brains[2] = {OtherBrain(3), OtherBrain(4)};
  const int descriptors = OpenDescriptors();
  const u32 rounds = RaceRounds(100);
  for (u32 round = 0; round < rounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    WriteFile(file, "OLD");
    if (round % 2) WriteFile(Inside + TempName("race", 1), "dead run's");
    if (round % 2) WriteFile(file + ".part", "the user's");
    Hra6_Ku__FileRequest r[2] = {Request(), Request()};
    std::atomic<int> ready{0};
    u32 answers[2][3] = {};
    auto write = [&](int i) {
      ready.fetch_add(1);
      while (ready.load() < 2) {
      }
      u64 at = 0;
      answers[i][0] = Hra6_Ku__SuKro__ChzAt(&brains[i].Ctx, &r[i], Inside.c_str(), "race");
      answers[i][1] =
          Hra6_Ku__SuKro__ChyTre_Yz_wq(&brains[i].Ctx, &r[i], &at, kMine[i].data(), (u32)kMine[i].size(), 1);
      answers[i][2] = Hra6_Ku__SuKro__TraYi_Yz_wq(&brains[i].Ctx, &r[i]);
    };
    std::thread a(write, 0), b(write, 1);
    a.join();
    b.join();
    for (const auto& answered : answers)
      EXPECT_EQ(std::vector<u32>(answered, answered + 3), (std::vector<u32>{0, 0, 0})) << "create, write, close";
    const std::string holds = ReadFile(file);
    EXPECT_TRUE(holds == kMine[0] || holds == kMine[1]) << holds.size() << " bytes";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
    if (round % 2) {
      EXPECT_EQ(ReadFile(file + ".part"), "the user's");
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    if (HasFailure()) return;
  }
}
