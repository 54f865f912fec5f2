// A created file's temporary beside the names users and requests give: no
// create, copy, move or delete of any name meddles with a file being written,
// and none removes a file that is not the file layer's own; a FIFO, a locked
// folder and high brain numbers cost a request nothing it should not pay.
// Each sequence runs with unnamed temporaries and as on a file system without
// them.
#include <gtest/gtest.h>

#include <algorithm>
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

// Nine writers numbered from 100 create "f" on one request in turn, each
// create dropping the file before it. The dropped ones are told in an order,
// and after each is told, every one not yet told writes into the request:
// each dropped writer hears 26 from its write and its close, whoever was told
// before it, and the file holds the last writer's bytes alone.
TEST_F(FileTemporaries, NineWritersCreatingInTurnEachHearTheirOwnDrop) {
  const struct {
    const char* What;
    std::vector<u32> Told;
  } kOrders[] = {
      {"106 told first, then 107", {106, 107, 100, 101, 102, 103, 104, 105}},
      {"in the order they created", {100, 101, 102, 103, 104, 105, 106, 107}},
      {"the other way round", {107, 106, 105, 104, 103, 102, 101, 100}},
  };
  for (const Mode& mode : kModes) {
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    for (const auto& order : kOrders) {
      SCOPED_TRACE(std::string(mode.What) + ": " + order.What);
      Clear();
      std::map<u32, std::unique_ptr<OtherBrain>> brains;
      for (u32 n = 100; n <= 108; ++n) brains[n] = std::make_unique<OtherBrain>(n);
      Hra6_Ku__FileRequest r = Request();
      for (auto& [n, b] : brains) {
        ASSERT_EQ(CreateAs(*b, r, "f"), 0u) << n;
        EXPECT_EQ(AppendAs(*b, r, "X"), 0u) << n;
      }
      std::vector<u32> untold = order.Told;
      for (const u32 told : order.Told) {
        EXPECT_EQ(CloseAs(*brains[told], r), 26u) << "brain " << told << "'s close";
        untold.erase(std::find(untold.begin(), untold.end(), told));
        for (const u32 other : untold) EXPECT_EQ(AppendAs(*brains[other], r, "EVIL"), 26u) << "brain " << other;
      }
      EXPECT_EQ(AppendAs(*brains[108], r, "Z"), 0u);
      EXPECT_EQ(CloseAs(*brains[108], r), 0u);
      EXPECT_EQ(Holds(), (std::map<std::string, std::string>{{"f", "XZ"}}));
    }
  }
}

// A delete under the request while "f" is being created over "OLD-F": one of
// another name (or of "f" in another folder) leaves the file being created
// as it is, and what its writer wrote before and after lands at its close; a
// delete of "f" itself ends it, and the name stays free.
TEST_F(FileTemporaries, ADeleteOfAnotherNameLeavesAFileBeingCreated) {
  ASSERT_EQ(mkdir((Inside + "sub").c_str(), 0700), 0);
  const struct {
    const char* What;
    bool ByOther;
    std::string Folder, Name;
    u32 Written, Closed;  // the writer's write after the delete, its close
    std::map<std::string, std::string> Holds;
  } kRows[] = {
      {"the writer's delete of g", false, "", "g", 0, 0, {{"f", "ONE-TWO"}, {"sub", "<folder>"}}},
      {"another brain's delete of g", true, "", "g", 0, 0, {{"f", "ONE-TWO"}, {"sub", "<folder>"}}},
      {"the writer's delete of sub/f", false, "sub/", "f", 0, 0,
       {{"f", "ONE-TWO"}, {"g", "G"}, {"sub", "<folder>"}}},
      {"the writer's delete of f", false, "", "f", 26, 0, {{"g", "G"}, {"sub", "<folder>"}}},
      {"another brain's delete of f", true, "", "f", 26, 26, {{"g", "G"}, {"sub", "<folder>"}}},
  };
  for (const Mode& mode : kModes) {
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    for (const auto& row : kRows) {
      SCOPED_TRACE(std::string(mode.What) + ": " + row.What);
      Clear();
      ASSERT_EQ(mkdir((Inside + "sub").c_str(), 0700), 0);
      WriteFile(Inside + "f", "OLD-F");
      WriteFile(Inside + "g", "G");
      WriteFile(Inside + "sub/f", "SUB-F");
      OtherBrain writer(3), other(4);
      Hra6_Ku__FileRequest r = Request();
      ASSERT_EQ(CreateAs(writer, r, "f"), 0u);
      EXPECT_EQ(AppendAs(writer, r, "ONE"), 0u);
      OtherBrain& deleter = row.ByOther ? other : writer;
      EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&deleter.Ctx, &r, (Inside + row.Folder).c_str(), row.Name.c_str()), 0u);
      EXPECT_EQ(AppendAs(writer, r, "-TWO"), row.Written);
      EXPECT_EQ(CloseAs(writer, r), row.Closed);
      EXPECT_EQ(Holds(), row.Holds);
    }
  }
}

// A folder whose path is near the longest a path may be holds files whose
// whole paths are longer: every operation reaches them relative to the
// folder, through the request's texts too.
TEST_F(FileTemporaries, EveryOperationReachesAFileInAFolderNearTheLongestPath) {
  std::string folder = Inside.substr(0, Inside.size() - 1);
  while (folder.size() < 4090) {
    folder += "/" + std::string(std::min<size_t>(200, 4090 - folder.size() - 1), 'd');
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder.size();
  }
  ASSERT_EQ(folder.size(), 4090u);
  const std::string f(200, 'f'), g(200, 'g'), h(200, 'h');
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  const auto holds = [dir](const std::string& name) {
    char bytes[64] = {};
    const int fd = openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd >= 0 ? read(fd, bytes, sizeof bytes - 1) : -1;
    if (fd >= 0) close(fd);
    return n >= 0 ? std::string(bytes, (size_t)n) : std::string("(none)");
  };
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.What);
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Hra6_Ku__SuKro__ChzAt(&Brain, &r, folder.c_str(), f.c_str()), 0u);
    u64 at = 0;
    EXPECT_EQ(Append(r, "LONG", &at), 0u);
    EXPECT_EQ(Close(r), 0u);
    EXPECT_EQ(holds(f), "LONG");
    EXPECT_EQ(Hra6_Ku__SuKro__TraYaAt(&Brain, &r, folder.c_str(), f.c_str()), 0u);
    char got[4];
    EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, got, 4), 0u);
    EXPECT_EQ(std::string(got, 4), "LONG");
    EXPECT_EQ(Close(r), 0u);
    EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (folder + "/" + f).c_str(), (folder + "/" + g).c_str()), 0u)
        << "copy";
    EXPECT_EQ(holds(g), "LONG");
    EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (folder + "/" + g).c_str(), (folder + "/" + h).c_str()), 0u)
        << "move";
    EXPECT_EQ(holds(g), "(none)");
    EXPECT_EQ(holds(h), "LONG");
    // The texts: copy name to folder, move folder to name.
    Hra6_Ku__FileRequest t = Request();
    ASSERT_NE(RecordOf(t), nullptr);
    t.Name = Text(folder + "/" + h);
    t.Folder = Text(folder + "/" + g);
    EXPECT_EQ(Hra6_Ku__SuKro__Cho_Yz_wq(&Brain, &t), 0u) << "copy through the texts";
    EXPECT_EQ(holds(g), "LONG");
    EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &t, folder.c_str(), h.c_str()), 0u) << "delete";
    EXPECT_EQ(Hra6_Ku__Tra_ChyGe_Yz_wq(&Brain, &t), 0u) << "move through the texts";
    EXPECT_EQ(holds(h), "LONG");
    for (const std::string* name : {&f, &h})
      EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, folder.c_str(), name->c_str()), 0u) << "delete";
    for (const std::string* name : {&f, &g, &h}) EXPECT_EQ(holds(*name), "(none)");
  }
  close(dir);
}

// Names of 239 to 255 bytes are created, opened, copied, moved and deleted
// alike; one of 256 bytes by none.
TEST_F(FileTemporaries, EveryNameUpTo255BytesIsCreatedAsTheOtherOperationsTakeIt) {
  for (const Mode& mode : kModes) {
    std::optional<NoUnnamedFiles> fallback;
    if (mode.Named) fallback.emplace();
    for (u32 length = 239; length <= 256; ++length) {
      SCOPED_TRACE(testing::Message() << mode.What << ": " << length << " bytes");
      Clear();
      const bool fits = length <= HRA6_NAME_MAX;
      const std::string name(length, 'n'), copy(length, 'c');
      const u32 refused = fits ? 0u : 25u;
      Hra6_Ku__FileRequest r = Request();
      u64 at = 0;
      EXPECT_EQ(Create(r, name), refused);
      EXPECT_EQ(Append(r, "BYTES", &at), fits ? 0u : 26u);
      EXPECT_EQ(Close(r), 0u);
      if (fits) {
        EXPECT_EQ(Holds(), (std::map<std::string, std::string>{{name, "BYTES"}}));
      } else {
        WriteFile(Inside + "short", "BYTES");  // a file for the others to refuse to name
      }
      EXPECT_EQ(Open(r, name), refused);
      EXPECT_EQ(Close(r), 0u);
      EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + name).c_str(), (Inside + copy).c_str()),
                fits ? 0u : 21u);
      EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (Inside + copy).c_str(), (Inside + name).c_str()), refused);
      EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, Inside.c_str(), name.c_str()), refused);
      std::map<std::string, std::string> left;
      if (!fits) left["short"] = "BYTES";
      EXPECT_EQ(Holds(), left);
    }
  }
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
