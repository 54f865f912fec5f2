// A created file's temporary beside the names users and requests give: no
// create, copy, move or delete of any name meddles with a file being written,
// and none removes a file that is not the file layer's own; a FIFO, a locked
// folder and high brain numbers cost a request nothing it should not pay.
// Each sequence runs with unnamed temporaries and as on a file system without
// them.
#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FileRequests.h"

using namespace orvanta_test;

namespace {

class FileTemporaries : public FileRequests {
 protected:
  // Every name in the folder with what it holds ("<folder>" for a folder).
  std::map<std::string, std::string> Holds() {
    std::map<std::string, std::string> holds;
    for (const auto& e : std::filesystem::directory_iterator(Inside))
      holds[e.path().filename().string()] = e.is_directory() ? "<folder>" : ReadFile(e.path().string());
    return holds;
  }
  void Clear() {
    for (const auto& e : std::filesystem::directory_iterator(Inside)) std::filesystem::remove_all(e.path());
  }
  u32 CreateAs(OtherBrain& b, Hra6_Ku__FileRequest& r, const std::string& name) {
    return Hra6_Ku__SuKro__ChzAt(&b.Ctx, &r, Inside.c_str(), name.c_str());
  }
  u32 AppendAs(OtherBrain& b, Hra6_Ku__FileRequest& r, const std::string& data) {
    u64 at = 0;
    return Hra6_Ku__SuKro__ChyTre_Yz_wq(&b.Ctx, &r, &at, data.data(), (u32)data.size(), 1);
  }
  u32 CloseAs(OtherBrain& b, Hra6_Ku__FileRequest& r) { return Hra6_Ku__SuKro__TraYi_Yz_wq(&b.Ctx, &r); }
};

// The two ways a temporary is kept: unnamed, and under the file layer's own
// name where the file system has no unnamed files.
struct Mode {
  const char* What;
  bool Named;
};
constexpr Mode kModes[] = {{"unnamed temporaries", false}, {"named temporaries", true}};

// R1 creates "k" over "OLD-K" and writes "ONE"; something happens to a name
// that ends in ".part" (or to one the user had); R1 writes "-MORE" and closes.
// Every call answers 0 and R1's file is "k" whole; the other names hold what
// the requests and the user put there.
TEST_F(FileTemporaries, NamesEndingInPartAreTheUsersAndTheRequestsOwn) {
  OtherBrain one(3), two(4);
  struct Row {
    const char* What;
    std::map<std::string, std::string> Before;  // besides "k"
    std::function<void(Hra6_Ku__FileRequest&)> Between;
    std::map<std::string, std::string> After;  // besides "k"
  };
  const std::string k = "ONE-MORE";
  // Another request creates name, writes "TWO" and closes.
  const auto created = [&](const char* name) {
    return [&, name](Hra6_Ku__FileRequest& r2) {
      EXPECT_EQ(CreateAs(two, r2, name), 0u);
      EXPECT_EQ(AppendAs(two, r2, "TWO"), 0u);
      EXPECT_EQ(CloseAs(two, r2), 0u);
    };
  };
  const Row kRows[] = {
      {"another request creates k.part", {}, created("k.part"), {{"k.part", "TWO"}}},
      {"another request creates k.1.part", {}, created("k.1.part"), {{"k.1.part", "TWO"}}},
      {"a copy onto k.part", {{"src", "COPIED"}},
       [&](Hra6_Ku__FileRequest& r2) {
         EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&two.Ctx, &r2, (Inside + "src").c_str(), (Inside + "k.part").c_str()), 0u);
       },
       {{"src", "COPIED"}, {"k.part", "COPIED"}}},
      {"a move onto k.part", {{"src", "MOVED"}},
       [&](Hra6_Ku__FileRequest& r2) {
         EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&two.Ctx, &r2, (Inside + "src").c_str(), (Inside + "k.part").c_str()), 0u);
       },
       {{"k.part", "MOVED"}}},
      {"a delete of the user's k.part", {{"k.part", "USER"}},
       [&](Hra6_Ku__FileRequest& r2) {
         EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&two.Ctx, &r2, Inside.c_str(), "k.part"), 0u);
       },
       {}},
      {"the user's numbered part files", {{"k.part", "U0"}, {"k.1.part", "U1"}, {"k.2.part", "U2"}},
       [](Hra6_Ku__FileRequest&) {}, {{"k.part", "U0"}, {"k.1.part", "U1"}, {"k.2.part", "U2"}}},
  };
  for (const Mode& mode : kModes) {
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    for (const Row& row : kRows) {
      SCOPED_TRACE(std::string(mode.What) + ": " + row.What);
      Clear();
      WriteFile(Inside + "k", "OLD-K");
      for (const auto& [name, bytes] : row.Before) WriteFile(Inside + name, bytes);
      Hra6_Ku__FileRequest r1 = Request(), r2 = Request();
      ASSERT_NE(RecordOf(r2), nullptr);
      ASSERT_EQ(CreateAs(one, r1, "k"), 0u);
      EXPECT_EQ(AppendAs(one, r1, "ONE"), 0u);
      row.Between(r2);
      EXPECT_EQ(AppendAs(one, r1, "-MORE"), 0u);
      EXPECT_EQ(CloseAs(one, r1), 0u);
      std::map<std::string, std::string> want = row.After;
      want["k"] = k;
      EXPECT_EQ(Holds(), want);
    }
  }
}

// A create of "k.part" beside the user's "k.part.part", and of "k" after it:
// neither takes the other's names.
TEST_F(FileTemporaries, ACreateRemovesNoFileOfAnotherName) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.What);
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    Clear();
    WriteFile(Inside + "k.part.part", "USER");
    Hra6_Ku__FileRequest r = Request();
    u64 at = 0;
    ASSERT_EQ(Create(r, "k.part"), 0u);
    ASSERT_EQ(Append(r, "P", &at), 0u);
    ASSERT_EQ(Close(r), 0u);
    ASSERT_EQ(Create(r, "k"), 0u);
    ASSERT_EQ(Append(r, "K", &at), 0u);
    ASSERT_EQ(Close(r), 0u);
    EXPECT_EQ(Holds(), (std::map<std::string, std::string>{{"k", "K"}, {"k.part", "P"}, {"k.part.part", "USER"}}));
  }
}

// The commit puts in the name's place only the file its writer wrote: a
// named temporary that another program replaced meanwhile fails the close
// (26), and the old file stays.
TEST_F(FileTemporaries, ACommitLandsOnlyTheFileItsWriterWrote) {
  NoUnnamedFiles fallback;
  WriteFile(Inside + "k", "OLD-K");
  Hra6_Ku__FileRequest r = Request();
  u64 at = 0;
  ASSERT_EQ(Create(r, "k"), 0u);
  ASSERT_EQ(Append(r, "MINE", &at), 0u);
  const std::string temp = Inside + TempName("k", 1);
  ASSERT_TRUE(FileExists(temp));
  WriteFile(Inside + "theirs", "THEIRS");
  ASSERT_EQ(rename((Inside + "theirs").c_str(), temp.c_str()), 0);
  EXPECT_EQ(Close(r), 26u);
  EXPECT_EQ(ReadFile(Inside + "k"), "OLD-K");
  EXPECT_EQ(RecordOf(r)->FailStep, (u32)HRA6_STEP_RENAME);
  EXPECT_EQ(ReadFile(temp), "THEIRS") << "not the commit's to remove";
}

// Two requests create, write and close one name over and over, so that one's
// temporary goes (committed, or dropped by a create anew) while the other
// creates: every call answers 0.
TEST_F(FileTemporaries, ACreateBesideATemporaryThatJustWentAnswersZero) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.What);
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    OtherBrain brains[2] = {OtherBrain(3), OtherBrain(4)};
    std::atomic<bool> stop{false};
    std::atomic<u32> failures{0}, done{0};
    auto run = [&](int i) {
      Hra6_Ku__FileRequest r = Request();
      const std::string mine(100, i ? 'y' : 'x');
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
      for (u32 n = 0; n < RaceRounds(1000000) && !stop.load() && std::chrono::steady_clock::now() < until; ++n) {
        u64 at = 0;
        const u32 created = Hra6_Ku__SuKro__ChzAt(&brains[i].Ctx, &r, Inside.c_str(), "a");
        const u32 written = Hra6_Ku__SuKro__ChyTre_Yz_wq(&brains[i].Ctx, &r, &at, mine.data(), (u32)mine.size(), 1);
        const u32 closed = n % 3 ? Hra6_Ku__SuKro__TraYi_Yz_wq(&brains[i].Ctx, &r) : 0;
        // The first failure says which call failed and why.
        if ((created || written || closed) && failures.fetch_add(1) == 0) {
          const Hra6_Ku__TaKro_t* record = Hra6_Ku__ChaTra__TaKro_v(&brains[i].Ctx, &r);
          ADD_FAILURE() << "round " << n << ": create " << created << ", write " << written << ", close " << closed
                        << "; " << Hra6_Ku__FileStepName(record->FailStep) << ": " << strerror(record->FailError);
        }
        done.fetch_add(1);
      }
      Hra6_Ku__SuKro__TraYi_Yz_wq(&brains[i].Ctx, &r);
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0u) << "of " << done.load() << " rounds";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
  }
}

// What blocks a request until something happens elsewhere fails the test
// instead of hanging it: the call runs on a thread of its own, and after the
// deadline the FIFO's other end is opened to let it go.
TEST_F(FileTemporaries, AFifoAtANameIsRefusedAtOnce) {
  const std::string fifo = Inside + "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(Inside + "file", "FILE");
  struct Row {
    const char* What;
    std::function<u32(Hra6_Ku__FileRequest&)> Call;
    u32 Answer;
  };
  const Row kRows[] = {
      {"open", [&](Hra6_Ku__FileRequest& r) { return Open(r, "pipe"); }, 25},
      {"copy from", [&](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__SuKro__ChoAt(&Brain, &r, fifo.c_str(), (Inside + "copy").c_str());
       }, 21},
      {"move from", [&](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__Tra_ChyGeAt(&Brain, &r, fifo.c_str(), (Inside + "moved").c_str());
       }, 25},
      {"copy onto", [&](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "file").c_str(), fifo.c_str());
       }, 21},
      {"move onto", [&](Hra6_Ku__FileRequest& r) {
         return Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (Inside + "file").c_str(), fifo.c_str());
       }, 25},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.What);
    Hra6_Ku__FileRequest r = Request();
    ASSERT_NE(RecordOf(r), nullptr);
    std::packaged_task<u32()> task([&] { return row.Call(r); });
    std::future<u32> answer = task.get_future();
    std::thread call(std::move(task));
    const bool in_time = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(in_time) << "the request waited on the FIFO";
    if (!in_time) {
      const int other_end = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
      call.join();
      close(other_end);
    } else {
      call.join();
    }
    EXPECT_EQ(answer.get(), row.Answer);
    struct stat st {};
    EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_EQ(ReadFile(Inside + "file"), "FILE");
  }
}

// A folder another program holds locked: creates there answer at once (the
// commits' syncs are not timed: the disk's, not the lock's).
TEST_F(FileTemporaries, AFolderLockedElsewhereCostsACreateNoWait) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.What);
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    const int held = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    Hra6_Ku__FileRequest r = Request();
    double seconds = 0;
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(Create(r, "locked"), 0u);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      u64 at = 0;
      EXPECT_EQ(Append(r, "BYTES", &at), 0u);
      EXPECT_EQ(Close(r), 0u);
    }
    close(held);
    EXPECT_LT(seconds, 0.5) << "three creates beside the lock";
    EXPECT_EQ(ReadFile(Inside + "locked"), "BYTES");
  }
}

// Writer W's file is dropped by brain O's close (26); O then creates a file
// of its own on the request and commits it. W's next write and close answer
// 26 whatever the two numbers, and O's file holds only O's bytes.
TEST_F(FileTemporaries, EveryDroppedWriterHearsItWhateverItsNumber) {
  const struct {
    u32 Writer, Other;
  } kPairs[] = {{3, 4}, {64, 65}, {63, 200}, {62, 63}, {1000, 3}};
  for (const auto& pair : kPairs) {
    SCOPED_TRACE(testing::Message() << "writer " << pair.Writer << ", other " << pair.Other);
    Clear();
    OtherBrain w(pair.Writer), o(pair.Other);
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(CreateAs(w, r, "w"), 0u);
    EXPECT_EQ(AppendAs(w, r, "WWWW"), 0u);
    EXPECT_EQ(CloseAs(o, r), 26u) << "another brain's close drops it";
    ASSERT_EQ(CreateAs(o, r, "o"), 0u);
    EXPECT_EQ(AppendAs(o, r, "OOOO"), 0u);
    EXPECT_EQ(AppendAs(w, r, "WWWW"), 26u);
    EXPECT_EQ(Hra6_Ku__SuKro__Whole(&w.Ctx, &r), 26u);
    EXPECT_EQ(CloseAs(w, r), 26u);
    EXPECT_EQ(CloseAs(o, r), 0u);
    EXPECT_EQ(Holds(), (std::map<std::string, std::string>{{"o", "OOOO"}}));
  }
}

// Seven writers numbered from 100 create on one request in turn, each create
// dropping the one before: the six dropped ones, and the seventh one past
// what the record holds by number, hear 26; the last writer commits.
TEST_F(FileTemporaries, MoreDroppedHighWritersThanTheRecordNamesEachHearIt) {
  std::vector<std::unique_ptr<OtherBrain>> brains;
  for (u32 n = 100; n < 108; ++n) brains.push_back(std::make_unique<OtherBrain>(n));
  Hra6_Ku__FileRequest r = Request();
  for (auto& b : brains) {
    ASSERT_EQ(CreateAs(*b, r, "f"), 0u);
    EXPECT_EQ(AppendAs(*b, r, "X"), 0u);
  }
  for (size_t i = 0; i + 1 < brains.size(); ++i) {
    EXPECT_EQ(AppendAs(*brains[i], r, "Y"), 26u) << "brain " << 100 + i;
    EXPECT_EQ(CloseAs(*brains[i], r), 26u) << "brain " << 100 + i;
  }
  EXPECT_EQ(AppendAs(*brains.back(), r, "Z"), 0u);
  EXPECT_EQ(CloseAs(*brains.back(), r), 0u);
  EXPECT_EQ(ReadFile(Inside + "f"), "XZ");
}

// A delete removes files: a folder under the name stays, and the request
// hears 25.
TEST_F(FileTemporaries, ADeleteNamingAFolderLeavesIt) {
  ASSERT_EQ(mkdir((Inside + "folder").c_str(), 0700), 0);
  Hra6_Ku__FileRequest r = Request();
  ASSERT_NE(RecordOf(r), nullptr);
  EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), "folder"), 25u);
  struct stat st {};
  EXPECT_TRUE(lstat((Inside + "folder").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace
