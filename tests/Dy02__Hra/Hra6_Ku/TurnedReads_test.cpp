// Requests that read a file and save it through their own request: each
// save's commit turns its request's lock for reading into the commit's lock
// for writing, and waits for the other readers to let go. Two of them at
// once would wait on each other's reads until both failed past their bound;
// so the one that finds another writer of the file waiting (other reads
// turning first, or a save with no reads of its own that came first) gives
// way at once (EDEADLK), letting go of its reads (its request reads nothing
// of the file until it opens it again), and the other lands within its
// bound while that request is still open. In threads of one process and in
// two processes.
#include "FileRequests.h"

#include "CallFaults.h"
#include "JournalLeft.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace orvanta_test;

namespace {

// How long a test waits for an event of its peers before it takes them for
// missing: far past any bound of the program's.
constexpr int kPeerWaitMs = 60000;

long long Now() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000ll + t.tv_nsec;
}

// Whether a writer of the program waits for the file at path: another open
// file than a fresh one holds the byte past the data that a writer takes
// while it waits (a commit's turnstile), seen through a lock that only a lock
// for writing there refuses.
bool WriterAtTheTurnstile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock look {};
  look.l_type = F_RDLCK;
  look.l_whence = SEEK_SET;
  look.l_start = (off_t)1 << 62;
  look.l_len = 1;
  const bool held = fcntl(fd, F_OFD_GETLK, &look) == 0 && look.l_type == F_WRLCK && look.l_start == (off_t)1 << 62;
  close(fd);
  return held;
}

// Waits (a bounded time) until held() holds: whether it did.
template <class Held>
bool Await(Held held) {
  for (const long long until = Now() + kPeerWaitMs * 1000000ll; !held();) {
    if (Now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One request's own save of the file it reads, at name in folder.
struct OwnSave {
  HriKx_v* Ctx;
  Hra6_Ku__FileRequest R{};
  std::string Folder, Name;  // where Prepare opened the file
  // Up to its commit: the file opened and read whole (old), then created
  // anew by the same request and written (bytes). 0, or the failed step's
  // answer.
  u32 Prepare(const std::string& folder, const char* name, const std::string& old, const std::string& bytes) {
    R.Kind = HRA6_REQUEST_FILE;
    Folder = folder;
    Name = name;
    u32 a = Hra6_Ku__SuKro__TraYaAt(Ctx, &R, folder.c_str(), name);
    std::string read(old.size(), 0);
    if (a == 0) a = Hra6_Ku__SuKro__MyGra_Yz_wq(Ctx, &R, 0, read.data(), (u32)read.size());
    if (a == 0 && read != old) a = 98;
    if (a == 0) a = Hra6_Ku__SuKro__ChzAt(Ctx, &R, folder.c_str(), name);
    if (a == 0 && Hra6_Ku__ChaTra__TaKro_v(Ctx, &R)->PartTag != HRA6_TAG_IN_PLACE) a = 99;  // not the case tried
    u64 at = 0;
    if (a == 0) a = Hra6_Ku__SuKro__ChyTre_Yz_wq(Ctx, &R, &at, bytes.data(), (u32)bytes.size(), 1);
    return a;
  }
  // The writer's close, said whole first: the commit. Its answer, the errno
  // its record kept into *error.
  u32 Commit(int* error) {
    u32 a = Hra6_Ku__SuKro__Whole(Ctx, &R);
    if (a == 0) a = Hra6_Ku__SuKro__TraYi_Yz_wq(Ctx, &R);
    *error = a ? Hra6_Ku__ChaTra__TaKro_v(Ctx, &R)->FailError : 0;
    return a;
  }
  // Whether the request reads bytes as the file's start.
  bool Reads(const std::string& bytes) {
    std::string got(bytes.size(), 0);
    return Hra6_Ku__SuKro__MyGra_Yz_wq(Ctx, &R, 0, got.data(), (u32)got.size()) == 0 && got == bytes;
  }
  // Whether the request reads nothing of the file: a read fails, and its
  // reading on (as a store's save ends) opens nothing anew.
  bool ReadsNothing() {
    char got[16];
    return Hra6_Ku__SuKro__MyGra_Yz_wq(Ctx, &R, 0, got, sizeof got) != 0 &&
           Hra6_Ku__FileReadOn(Ctx, &R) == (u32)HRA6_FILE_FAILED && errno == EDEADLK &&
           Hra6_Ku__SuKro__MyGra_Yz_wq(Ctx, &R, 0, got, sizeof got) != 0;
  }
  void End() {
    Hra6_Ku__FileDrop(Ctx, &R);
    Hra6_Ku__SuKro__TraYi_Yz_wq(Ctx, &R);
  }
};

// What one side of two turns at once saw: its commit's answer and errno and
// when it ended (CLOCK_MONOTONIC, ns), and, where it failed, whether the file
// then was the old one whole, whether its request then read nothing of it,
// whether the other save (theirs) landed while that request was open, and
// whether the request opened again then read it.
struct Turn {
  u32 Answer = 1000;
  int Error = 0;
  long long Ended = 0;
  bool FileOld = false, ReadsNothing = false, LandedWhileOpen = false, OpenedAgainReadsTheirs = false;
};

// The commit of save once go comes, told into *out. One that failed keeps
// its request open until the file is the other side's save (theirs), or a
// test's bound.
void TurnNow(OwnSave* save, const std::string& path, const std::string& old, const std::string& theirs,
             Turn* out) {
  out->Answer = save->Commit(&out->Error);
  out->Ended = Now();
  if (out->Answer != 0) {
    out->FileOld = ReadFile(path) == old;
    out->ReadsNothing = save->ReadsNothing();
    out->LandedWhileOpen = Await([&] { return ReadFile(path) == theirs; });
    out->OpenedAgainReadsTheirs =
        Hra6_Ku__SuKro__TraYaAt(save->Ctx, &save->R, save->Folder.c_str(), save->Name.c_str()) == 0 &&
        save->Reads(theirs);
  }
  save->End();
}

// A save with no reads of its own: bytes over the file at g in folder by a
// new request of ctx's; its answer and errno, and when it ended.
Turn FreshSave(HriKx_v* ctx, const std::string& folder, const std::string& bytes) {
  OwnSave save{ctx};
  save.R.Kind = HRA6_REQUEST_FILE;
  u32 a = Hra6_Ku__SuKro__ChzAt(ctx, &save.R, folder.c_str(), "g");
  u64 at = 0;
  if (a == 0) a = Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, &save.R, &at, bytes.data(), (u32)bytes.size(), 1);
  Turn out;
  out.Answer = a == 0 ? save.Commit(&out.Error) : 2000 + a;
  out.Ended = Now();
  save.End();
  return out;
}

class TurnedReads : public FileRequests {
 protected:
  std::string Other() const { return Inside + "other/"; }
  std::string Path() const { return Inside + "f"; }

  // f with its bytes, linked at other/g.
  void Lay(const std::string& bytes) {
    mkdir(Other().c_str(), 0700);
    unlink(Path().c_str());
    unlink((Other() + "g").c_str());
    WriteFile(Path(), bytes);
    ASSERT_EQ(link(Path().c_str(), (Other() + "g").c_str()), 0);
  }
};

// Two requests, each reading the file (through one name or through both),
// save it through their own requests at the same moment, in two threads or
// two processes. Exactly one gives way at once: EDEADLK (never EBUSY, a
// bound waited out), before the other's commit ends, the file then the old
// one whole and its request reading nothing of it; the other lands while
// that request is still open, and the file is its save whole, which the
// request that gave way reads once it opens the file again.
TEST_F(TurnedReads, TwoRequestsOwnSavesAtOnceOneGivesWayAndTheOtherLands) {
  const std::string old = JournalBytes(3 * 4096 + 100, 1);
  const std::string mine[2] = {JournalBytes(5 * 4096 + 7, 2), JournalBytes(4 * 4096 + 900, 3)};
  const struct {
    const char* What;
    bool Process;
    bool OtherName;
  } rows[] = {{"two threads, one name", false, false},
              {"two threads, two names", false, true},
              {"two processes, two names", true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    const std::string folder[2] = {Inside, row.OtherName ? Other() : Inside};
    const char* name[2] = {"f", row.OtherName ? "g" : "f"};
    Turn turn[2];
    if (!row.Process) {
      std::atomic<int> ready{0};
      std::atomic<bool> go{false};
      std::thread sides[2];
      for (int i = 0; i < 2; ++i)
        sides[i] = std::thread([&, i] {
          OtherBrain brain(2 + (u32)i);
          OwnSave save{&brain.Ctx};
          const u32 prepared = save.Prepare(folder[i], name[i], old, mine[i]);
          ++ready;
          if (prepared != 0) {
            turn[i].Answer = 2000 + prepared;
            save.End();
            return;
          }
          while (!go) std::this_thread::yield();
          TurnNow(&save, Path(), old, mine[1 - i], &turn[i]);
        });
      const bool both = Await([&] { return ready == 2; });
      go = true;
      for (auto& t : sides) t.join();
      ASSERT_TRUE(both) << "the requests never came to their commits";
    } else {
      // The other side's process is made before this one opens anything:
      // it has none of this process's open files, nor their locks.
      int ready[2], go[2], told[2];
      ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
      ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
      ASSERT_EQ(pipe2(told, O_CLOEXEC), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        OwnSave save{&Brain};
        Turn out;
        const u32 prepared = save.Prepare(folder[1], name[1], old, mine[1]);
        char c = prepared == 0 ? 'r' : 'x';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        struct pollfd wait {go[0], POLLIN, 0};
        if (prepared != 0 || poll(&wait, 1, kPeerWaitMs) != 1 || read(go[0], &c, 1) != 1) _exit(3);
        TurnNow(&save, Path(), old, mine[0], &out);
        _exit(write(told[1], &out, sizeof out) == (ssize_t)sizeof out ? 0 : 4);
      }
      close(ready[1]);
      close(go[0]);
      close(told[1]);
      OwnSave save{&Brain};
      const u32 prepared = save.Prepare(folder[0], name[0], old, mine[0]);
      char c = 0;
      struct pollfd wait {ready[0], POLLIN, 0};
      const bool both = poll(&wait, 1, kPeerWaitMs) == 1 && read(ready[0], &c, 1) == 1 && c == 'r' && prepared == 0;
      c = 'g';
      const bool sent = both && write(go[1], &c, 1) == 1;
      if (sent) TurnNow(&save, Path(), old, mine[1], &turn[0]);
      else save.End();
      close(go[1]);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      const bool heard = read(told[0], &turn[1], sizeof turn[1]) == (ssize_t)sizeof turn[1];
      close(ready[0]);
      close(told[0]);
      ASSERT_TRUE(both && sent) << "the requests never came to their commits (" << prepared << ")";
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && heard) << "the other process: status " << status;
    }
    const int winner = turn[0].Answer == 0 ? 0 : 1, loser = 1 - winner;
    EXPECT_EQ(turn[winner].Answer, 0u) << "one of the two saves lands: " << strerror(turn[winner].Error);
    EXPECT_EQ(turn[loser].Answer, (u32)HRA6_FILE_FAILED);
    EXPECT_EQ(turn[loser].Error, EDEADLK) << "the other gives way at once, never waiting out its bound: "
                                          << strerror(turn[loser].Error);
    EXPECT_LT(turn[loser].Ended, turn[winner].Ended) << "it gives way before the save it waits for ends";
    EXPECT_TRUE(turn[loser].FileOld) << "when it gave way, the file was the old one whole";
    EXPECT_TRUE(turn[loser].ReadsNothing) << "its request reads nothing of the file, nor opens it anew itself";
    EXPECT_TRUE(turn[loser].LandedWhileOpen) << "the other lands while that request is open";
    EXPECT_TRUE(turn[loser].OpenedAgainReadsTheirs) << "opened again, it reads the save that landed";
    EXPECT_TRUE(SameBytes(ReadFile(Path()), mine[winner])) << "the file is the save that landed, whole";
    EXPECT_TRUE(SameBytes(ReadFile(Other() + "g"), ReadFile(Path()))) << "one file under both names";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "no journal left";
    if (HasFailure()) return;
  }
}

// A save with no reads of its own (another request's, in a thread or in
// another process) waits at the turnstile for a request's reads; that
// request then saves the file itself: it gives way at once (EDEADLK) while
// the other still waits, the file the old one whole and the request reading
// nothing of it, and the other save lands while the request is still open.
TEST_F(TurnedReads, ARequestTurningBehindAWaitingSaveGivesWayAndThatSaveLands) {
  const std::string old = JournalBytes(2 * 4096 + 30, 4), turned = JournalBytes(3 * 4096, 5),
                    fresh = JournalBytes(6 * 4096 + 11, 6);
  for (const bool process : {false, true}) {
    SCOPED_TRACE(process ? "the waiting save in another process" : "the waiting save in another thread");
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    // A process of its own is made before the request opens the file, and
    // saves once told to.
    int go[2] = {-1, -1}, told[2] = {-1, -1};
    pid_t child = -1;
    if (process) {
      ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
      ASSERT_EQ(pipe2(told, O_CLOEXEC), 0);
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        char c;
        struct pollfd wait {go[0], POLLIN, 0};
        close(go[1]);
        if (poll(&wait, 1, kPeerWaitMs) != 1 || read(go[0], &c, 1) != 1) _exit(3);
        const Turn out = FreshSave(&Brain, Other(), fresh);
        _exit(write(told[1], &out, sizeof out) == (ssize_t)sizeof out ? 0 : 4);
      }
      close(go[0]);
      close(told[1]);
    }
    OwnSave mine{&Brain};
    ASSERT_EQ(mine.Prepare(Inside, "f", old, turned), 0u);
    Turn theirs;
    std::thread saver;
    if (process) {
      const char c = 'g';
      EXPECT_EQ(write(go[1], &c, 1), 1);
      close(go[1]);
    } else {
      saver = std::thread([&] {
        OtherBrain brain(2);
        theirs = FreshSave(&brain.Ctx, Other(), fresh);
      });
    }
    const bool waits = Await([&] { return WriterAtTheTurnstile(Path()); });
    Turn turn;
    bool landedWhileOpen = false;
    if (waits) {
      turn.Answer = mine.Commit(&turn.Error);
      turn.Ended = Now();
      turn.FileOld = ReadFile(Path()) == old;
      turn.ReadsNothing = mine.ReadsNothing();
      landedWhileOpen = Await([&] { return ReadFile(Path()) == fresh; });
    }
    mine.End();
    if (process) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      EXPECT_EQ(read(told[0], &theirs, sizeof theirs), (ssize_t)sizeof theirs);
      close(told[0]);
    } else {
      saver.join();
    }
    ASSERT_TRUE(waits) << "the other save never came to wait for the file";
    EXPECT_EQ(turn.Answer, (u32)HRA6_FILE_FAILED);
    EXPECT_EQ(turn.Error, EDEADLK) << "the request gives way at once: " << strerror(turn.Error);
    EXPECT_TRUE(turn.FileOld) << "the file was the old one whole";
    EXPECT_TRUE(turn.ReadsNothing) << "the request reads nothing of the file, nor opens it anew itself";
    EXPECT_TRUE(landedWhileOpen) << "the waiting save lands while the request is still open";
    EXPECT_EQ(theirs.Answer, 0u) << "the waiting save lands: " << strerror(theirs.Error);
    EXPECT_LT(turn.Ended, theirs.Ended);
    EXPECT_TRUE(SameBytes(ReadFile(Path()), fresh));
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "no journal left";
    if (HasFailure()) return;
  }
}

// A request reading a file whose journal a killed commit left, while a save
// with no reads of its own waits at the turnstile for those reads: a step of
// the request's that settles the journal first under its reads turned (the
// recovery a store's open asks for, or a create anew of the file written in
// place) gives way at once (EDEADLK) and the request reads nothing of the
// file; the waiting save lands while the request is still open, the journal
// played first and gone.
TEST_F(TurnedReads, ASettleTurningBehindAWaitingSaveGivesWayAndThatSaveLands) {
  const std::string old = JournalBytes(2 * 4096 + 70, 10), fresh = JournalBytes(3 * 4096 + 3, 11);
  const struct {
    const char* What;
    bool Create;
  } rows[] = {{"a store's recovery", false}, {"a create anew of the file written in place", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    // Named by its texts, as a store's requests are: the recovery walks to
    // the file's folder again.
    OwnSave mine{&Brain};
    mine.R.Kind = HRA6_REQUEST_FILE;
    mine.R.Folder = Text(Inside);
    mine.R.Name = Text("f");
    ASSERT_EQ(Hra6_Ku__SuKro__TraYa_Yz_wq(&Brain, &mine.R), 0u);
    ASSERT_TRUE(mine.Reads(old));
    ASSERT_NE(JournalLeft(Path(), JournalBytes(4096, 12)), "");
    Turn theirs;
    std::thread saver([&] {
      OtherBrain brain(2);
      theirs = FreshSave(&brain.Ctx, Other(), fresh);
    });
    const bool waits = Await([&] { return WriterAtTheTurnstile(Path()); });
    bool replaced = false, nothing = false, landedWhileOpen = false;
    u32 answer = 1000;
    int error = 0;
    long long ended = 0;
    if (waits) {
      if (row.Create) {
        answer = Hra6_Ku__SuKro__ChzAt(&Brain, &mine.R, Inside.c_str(), "f");
        error = Hra6_Ku__ChaTra__TaKro_v(&Brain, &mine.R)->FailError;
      } else {
        answer = Hra6_Ku__SuKro__JournalRecover(&Brain, &mine.R, nullptr, nullptr, &replaced);
        error = errno;
      }
      ended = Now();
      char got[16];
      nothing = Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &mine.R, 0, got, sizeof got) != 0;
      landedWhileOpen = Await([&] { return ReadFile(Path()) == fresh; });
    }
    mine.End();
    saver.join();
    ASSERT_TRUE(waits) << "the other save never came to wait for the file";
    EXPECT_EQ(answer, row.Create ? (u32)HRA6_FILE_NOT_OPENED : (u32)HRA6_FILE_FAILED);
    EXPECT_EQ(error, EDEADLK) << "the step gives way at once: " << strerror(error);
    EXPECT_TRUE(nothing) << "the request reads nothing of the file";
    EXPECT_TRUE(landedWhileOpen) << "the waiting save lands while the request is still open";
    EXPECT_EQ(theirs.Answer, 0u) << strerror(theirs.Error);
    EXPECT_LT(ended, theirs.Ended) << "it gave way before the waiting save ended";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "no journal left";
    if (HasFailure()) return;
  }
}

// The commit of a request's own save that turns behind a waiting save, with
// each of its system calls failed in turn: whatever fails, it never lands
// over the waiting save's head, and the file is the old one whole. Where it
// gave way (EDEADLK) its request reads nothing of the file and the waiting
// save lands while the request is open; else the request reads on the old
// file under the file's lock (no other open file may lock it for writing
// meanwhile), and the waiting save lands once the request's reads end.
TEST_F(TurnedReads, EachCallOfAGivingWayTurnFailedLeavesTheReadsLockedAndTheOtherSaveLands) {
  const std::string old = JournalBytes(4096 + 5, 7), turned = JournalBytes(2 * 4096, 8),
                    fresh = JournalBytes(3 * 4096 + 1, 9);
  int n = 1;
  for (;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + " failed: " + strerror(error));
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    OwnSave mine{&Brain};
    ASSERT_EQ(mine.Prepare(Inside, "f", old, turned), 0u);
    std::thread saver;
    std::atomic<u32> theirs{1000};
    // In the step's process, before its calls are watched: the other save
    // waits at the turnstile for the request's reads.
    const auto before = [&] {
      saver = std::thread([&] {
        OtherBrain brain(2);
        theirs = FreshSave(&brain.Ctx, Other(), fresh).Answer;
      });
      if (!Await([&] { return WriterAtTheTurnstile(Path()); })) _exit(90);
    };
    int failure = 0;
    const auto step = [&] { return (int)mine.Commit(&failure); };
    // 0 held; 1 the turn landed; 2 the file is not the old one whole; 3 the
    // request reads another file, or unlocked; 4 the waiting save did not
    // land once the reads ended; 5 given way, the request reads the file
    // still; 6 given way, the waiting save did not land while the request
    // was open.
    const auto after = [&](int answer) {
      int r = answer == 0 ? 1 : 0;
      const bool gaveWay = failure == EDEADLK;
      const int probe = open(Path().c_str(), O_RDWR | O_CLOEXEC);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      const bool locked = probe >= 0 && fcntl(probe, F_OFD_SETLK, &lock) != 0 && errno == EAGAIN;
      if (probe >= 0) close(probe);
      if (r == 0 && ReadFile(Path()) != old && !(gaveWay && ReadFile(Path()) == fresh)) r = 2;
      if (r == 0 && !gaveWay && (!mine.Reads(old) || !locked)) r = 3;
      if (r == 0 && gaveWay && !mine.ReadsNothing()) r = 5;
      if (r == 0 && gaveWay && !Await([&] { return theirs != 1000; })) r = 6;
      mine.End();
      saver.join();
      if (r == 0 && (theirs != 0 || ReadFile(Path()) != fresh)) r = 4;
      return r;
    };
    const CallFault run = FailCall(step, n, error, false, before, after);
    mine.End();
    EXPECT_GE(run.Answer, 0) << "signal " << run.Signal;
    EXPECT_EQ(run.After, 0) << "answer " << run.Answer
                            << " (1: the turn landed, 2: the file not old whole, 3: the request reads another "
                               "file or unlocked, 4: the waiting save did not land, 5: given way, the request "
                               "reads the file, 6: given way, the waiting save waited for the request's end)";
    if (!run.Reached || HasFailure()) break;
  }
  EXPECT_GT(n, 3) << "the commit makes calls before it gives way";
}

}  // namespace
