// Reads of a file with two names beside saves of it in place through the
// other name, by another thread and by another process. A read gets the
// old file or the new one whole, or fails told, never a mix: a file
// request reading in pieces holds its save off until its close (the save
// waits, then fails EBUSY past its bound). A save beside a stream of
// overlapping short readers, requests and the one open for reading, in
// threads and in processes, gets the file within its bound: a writer
// waiting holds new readers back.
#include "FileRequests.h"

#include "CallFaults.h"
#include "JournalLeft.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

using namespace orvanta_test;

namespace {

std::string Pattern(size_t n, u32 seed) { return JournalBytes(n, seed); }

constexpr u32 kPiece = 1u << 20;

// How long a test waits for an event of its peers before it takes them for
// missing: far past any bound of the program's.
constexpr auto kPeerWait = std::chrono::seconds(60);

// Whether /proc/locks shows a writer waiting for the file st names: a lock
// for writing on it that leaves its first byte free (a save's commit holds
// its turnstile, not yet the file's bytes).
bool WriterWaits(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  char node[64];
  snprintf(node, sizeof node, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev), (unsigned long long)st.st_ino);
  for (std::string line; std::getline(locks, line);) {
    const size_t at = line.find(node);
    if (line.find(" WRITE ") == std::string::npos || at == std::string::npos) continue;
    if (strtoull(line.c_str() + at + strlen(node), nullptr, 10) != 0) return true;
  }
  return false;
}

class ReadsBesideSaves : public FileRequests {
 protected:
  std::string Other() const { return Inside + "other/"; }

  // f with its bytes, linked at other/g.
  void Lay(const std::string& bytes) {
    mkdir(Other().c_str(), 0700);
    unlink((Inside + "f").c_str());
    unlink((Other() + "g").c_str());
    WriteFile(Inside + "f", bytes);
    ASSERT_EQ(link((Inside + "f").c_str(), (Other() + "g").c_str()), 0);
    ASSERT_EQ(stat((Inside + "f").c_str(), &St), 0);
  }

  // A save of bytes through other/g by a request of ctx's: its answer, and
  // the errno its record kept into *error.
  u32 Save(HriKx_v* ctx, const std::string& bytes, int* error) {
    Hra6_Ku__FileRequest r = Request();
    *error = 0;
    u32 a = Hra6_Ku__SuKro__ChzAt(ctx, &r, Other().c_str(), "g");
    if (a == 0 && Hra6_Ku__ChaTra__TaKro_v(ctx, &r)->PartTag != HRA6_TAG_IN_PLACE) a = 99;  // not the case tried
    u64 at = 0;
    if (a == 0) a = Hra6_Ku__SuKro__ChyTre_Yz_wq(ctx, &r, &at, bytes.data(), (u32)bytes.size(), 1);
    if (a == 0) a = Hra6_Ku__SuKro__Whole(ctx, &r);
    if (a == 0) a = Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, &r);
    if (a != 0) *error = Hra6_Ku__ChaTra__TaKro_v(ctx, &r)->FailError;
    Hra6_Ku__FileDrop(ctx, &r);
    Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, &r);
    return a;
  }

  // The box of the file records as its gate shows it (other threads' makes
  // change it under that gate): whether a make would find room without a
  // growth, and where its records lie.
  struct BoxView {
    bool Room;
    const u8* Records;
  };
  BoxView Boxed() {
    const u32 brain = Hrz0_Yx__LockBrain(&Brain);
    JxKo__Ti_t* jx = Hrz0_Yx__LockRecord(1, HRA6_TAKRO_BOX, brain, 0);
    if (!jx) return {false, nullptr};
    const BoxView view{jx->JxKz_KuTi.Most < jx->JxKz_KuTi.HrxKuHi, jx->JxKz_KuTi.Data};
    Hrz0_Yx__UnlockRecord(jx, brain, 0);
    return view;
  }

  struct stat St {};
};

// A save run by another thread or another process: started, looked at, and
// its answer and errno waited for.
struct Saver {
  std::thread Thread;
  pid_t Child = -1;
  std::atomic<bool> Done{false};
  u32 Answer = 0;
  int Error = 0;

  void Start(bool process, std::function<u32(int*)> save) {
    if (process) {
      Child = fork();
      if (Child == 0) {
        int e = 0;
        const u32 a = save(&e);
        // The answer and errno in the exit code: 0 saved, 1 EBUSY, 2 else.
        _exit(a == 0 ? 0 : a == HRA6_FILE_FAILED && e == EBUSY ? 1 : 2);
      }
      ASSERT_GT(Child, 0);
      return;
    }
    Thread = std::thread([this, save] {
      Answer = save(&Error);
      Done = true;
    });
  }
  bool Ended() {
    if (Child < 0) return Done;
    int status = 0;
    const pid_t got = waitpid(Child, &status, WNOHANG);
    if (got != Child) return false;
    Child = -1;
    Answer = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : HRA6_FILE_FAILED;
    Error = WIFEXITED(status) && WEXITSTATUS(status) == 1 ? EBUSY : -1;
    Done = true;
    return true;
  }
  ~Saver() { Join(); }
  void Join() {
    if (Thread.joinable()) Thread.join();
    if (Child > 0) {
      int status = 0;
      waitpid(Child, &status, 0);
      Answer = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : HRA6_FILE_FAILED;
      Error = WIFEXITED(status) && WEXITSTATUS(status) == 1 ? EBUSY : -1;
      Child = -1;
    }
  }
};

// A request reads the file in pieces through one name: 1 MiB, then another
// save of it in place begins through the other name, then the rest. The
// request reads the old file whole; the save waits for the request's close
// and lands after it, or, the file held past its bound, fails EBUSY and
// leaves the old file. Never 1 MiB of the old file and then the new one.
TEST_F(ReadsBesideSaves, ARequestReadingInPiecesReadsOneFileWhole) {
  const std::string old = Pattern(3 * kPiece + 1000, 1), fresh = Pattern(3 * kPiece + 70000, 2);
  const struct {
    const char* What;
    bool Process;
    bool HeldPastTheBound;
  } rows[] = {{"a save in another thread, the request closed while it waits", false, false},
              {"a save in another process, the request closed while it waits", true, false},
              {"a save in another process, the request held past its bound", true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Open(r, "f"), 0u) << strerror(errno);
    std::string read(kPiece, 0);
    ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, read.data(), kPiece), 0u);
    OtherBrain other(2);
    Saver saver;
    saver.Start(row.Process, [&](int* e) {
      // Another process has none of this one's descriptors: the child's
      // copy of the request's goes first.
      if (row.Process) Close(r);
      return Save(row.Process ? &Brain : &other.Ctx, fresh, e);
    });
    // The save is under way: its commit waits for the file (or, where the
    // request's read held nothing, it ended).
    const auto until = std::chrono::steady_clock::now() + kPeerWait;
    while (!saver.Ended() && !WriterWaits(St) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(saver.Done || WriterWaits(St)) << "the save never came to its commit";
    if (row.HeldPastTheBound) {
      while (!saver.Ended() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ASSERT_TRUE(saver.Done) << "the save waits past its bound";
      EXPECT_EQ(saver.Answer, (u32)HRA6_FILE_FAILED);
      EXPECT_EQ(saver.Error, EBUSY) << "the save's failure told";
    }
    for (u64 at = kPiece; at < old.size(); at += kPiece) {
      const u32 n = (u32)std::min<u64>(kPiece, old.size() - at);
      std::string piece(n, 0);
      EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, at, piece.data(), n), 0u) << "at " << at;
      read += piece;
    }
    EXPECT_TRUE(SameBytes(read, old)) << "the request reads the old file whole";
    EXPECT_EQ(Close(r), 0u);
    saver.Join();
    if (!row.HeldPastTheBound) {
      EXPECT_EQ(saver.Answer, 0u) << "the save lands once the request let go: " << strerror(saver.Error);
      EXPECT_TRUE(SameBytes(ReadFile(Inside + "f"), fresh));
    } else {
      EXPECT_TRUE(SameBytes(ReadFile(Inside + "f"), old)) << "a save that failed leaves the old file";
    }
    EXPECT_TRUE(SameBytes(ReadFile(Other() + "g"), ReadFile(Inside + "f"))) << "one file under both names";
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "no journal left";
    if (HasFailure()) return;
  }
}

// A request's own save of the file it reads (a store's save beside its
// loads), with each system call of its open, create, write and commit
// failed in turn: its steps turn its own lock into theirs and back, never
// letting go of it, so after each the request that opened the file reads it
// on, under the file's lock (no other open file may lock it for writing);
// and the file is the old one or the new one whole.
TEST_F(ReadsBesideSaves, ARequestsOwnSaveLeavesItReadingUnderTheLockOrNothing) {
  const std::string old = Pattern(5000, 5), fresh = Pattern(9000, 6);
  int n = 1;
  for (;; ++n) {
    const int error = CallErrors()[(size_t)(n - 1) % CallErrors().size()];
    SCOPED_TRACE("call " + std::to_string(n) + " failed: " + strerror(error));
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    Hra6_Ku__FileRequest r = Request();
    bool opened = false;
    const auto step = [&] {
      u32 a = Open(r, "f");
      opened = a == 0;
      if (a == 0) a = Create(r, "f");
      u64 at = 0;
      if (a == 0) a = Append(r, fresh, &at);
      return (int)(a ? a : Commit(r));
    };
    // 0 held; 1 the request reads unlocked; 2 the file is neither whole; 3
    // the request opened the file and reads it no more.
    const auto after = [&](int) {
      char c;
      const bool reads = Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, &c, 1) == 0;
      const int probe = open((Inside + "f").c_str(), O_RDWR | O_CLOEXEC);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      const bool locked = probe >= 0 && fcntl(probe, F_OFD_SETLK, &lock) != 0 && errno == EAGAIN;
      if (probe >= 0) close(probe);
      const std::string now = ReadFile(Inside + "f");
      if (now != old && now != fresh) return 2;
      if (opened && !reads) return 3;
      return reads && !locked ? 1 : 0;
    };
    const CallFault run = FailCall(step, n, error, false, {}, after);
    EXPECT_GE(run.Answer, 0) << "signal " << run.Signal;
    EXPECT_EQ(run.After, 0) << "answer " << run.Answer
                            << " (1: the request reads unlocked, 2: a torn file, 3: it reads nothing)";
    if (!run.Reached || HasFailure()) break;
  }
  EXPECT_GT(n, 10) << "the open, the create and the commit make calls";
}

// Readers that open, read the file whole in short pieces and close, over
// and over, overlapping (file requests and the one open for reading, in
// threads and in processes), and a save in place through the other name:
// the save lands (a writer waiting holds new readers back, and the ones in
// let go), every reader reads the old file or the new one whole, none
// fails, and each reads on after the save.
TEST_F(ReadsBesideSaves, ASaveBesideAStreamOfOverlappingReadersGetsTheFile) {
  const std::string old = Pattern(64 << 12, 3), fresh = Pattern(66 << 12, 4);
  ASSERT_NO_FATAL_FAILURE(Lay(old));
  const std::string path = Inside + "f";
  // One whole read through the one open for reading: 'o' old, 'n' new,
  // 'x' anything else, 'f' an open or a read that failed.
  const auto readOnce = [&]() -> char {
    FILE* f = Hra6_Ku__StreamOpenRegular(path.c_str());
    if (!f) return 'f';
    std::string bytes;
    char piece[4096];
    for (size_t got; (got = fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, got);
    const bool failed = ferror(f);
    fclose(f);
    return failed ? 'f' : bytes == old ? 'o' : bytes == fresh ? 'n' : 'x';
  };
  // Reading processes, made before any thread: each tells each read's
  // letter down its pipe, and stops when the test closes its own.
  constexpr int kProcesses = 2;
  pid_t children[kProcesses];
  int told[kProcesses];
  int stop[2];
  ASSERT_EQ(pipe2(stop, O_CLOEXEC), 0);
  for (int i = 0; i < kProcesses; ++i) {
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      close(stop[1]);
      close(p[0]);
      for (;;) {
        struct pollfd end {stop[0], POLLIN, 0};
        if (poll(&end, 1, 0) != 0) _exit(0);
        const char c = readOnce();
        if (write(p[1], &c, 1) != 1) _exit(3);
      }
    }
    close(p[1]);
    told[i] = p[0];
    ASSERT_EQ(fcntl(told[i], F_SETFL, O_NONBLOCK), 0);
  }
  close(stop[0]);
  // Reading threads: requests (each a brain of its own) and opens.
  constexpr int kThreads = 6;
  std::atomic<bool> halt{false};
  std::atomic<int> counts[kThreads][4] = {};  // old, new, mixed, failed
  std::vector<std::thread> readers;
  for (int t = 0; t < kThreads; ++t)
    readers.emplace_back([&, t] {
      const auto note = [&](char c) { ++counts[t][c == 'o' ? 0 : c == 'n' ? 1 : c == 'x' ? 2 : 3]; };
      if (t % 2) {
        while (!halt) note(readOnce());
        return;
      }
      OtherBrain brain(2 + (u32)t / 2);
      Hra6_Ku__FileRequest r = Request();
      while (!halt) {
        if (Hra6_Ku__SuKro__TraYaAt(&brain.Ctx, &r, Inside.c_str(), "f") != 0) {
          note('f');
          continue;
        }
        // Read in pages to the file's end (both files end on a page): the
        // read past it fails with no errno.
        std::string bytes;
        char piece[4096];
        while (Hra6_Ku__SuKro__MyGra_Yz_wq(&brain.Ctx, &r, bytes.size(), piece, sizeof piece) == 0)
          bytes.append(piece, sizeof piece);
        const bool failed = Hra6_Ku__ReadFailureTake() != 0;
        Hra6_Ku__SuKro__TraYi_Yz_wq(&brain.Ctx, &r);
        note(failed ? 'f' : bytes == old ? 'o' : bytes == fresh ? 'n' : 'x');
      }
    });
  // Every reader reads on; letters of the processes are kept by the test.
  std::string letters[kProcesses];
  const auto gather = [&] {
    for (int i = 0; i < kProcesses; ++i) {
      char got[256];
      for (ssize_t n; (n = read(told[i], got, sizeof got)) > 0;) letters[i].append(got, (size_t)n);
    }
  };
  const auto everyone = [&](char c, int at_least) {
    const int slot = c == 'o' ? 0 : 1;
    const auto until = std::chrono::steady_clock::now() + kPeerWait;
    for (;;) {
      gather();
      bool all = true;
      for (int t = 0; t < kThreads; ++t) all = all && counts[t][slot] >= at_least;
      for (int i = 0; i < kProcesses; ++i) all = all && std::count(letters[i].begin(), letters[i].end(), c) >= at_least;
      if (all || std::chrono::steady_clock::now() > until) return all;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  EXPECT_TRUE(everyone('o', 3)) << "every reader reads the old file";
  int error = 0;
  const u32 saved = Save(&Brain, fresh, &error);
  EXPECT_EQ(saved, 0u) << "the save gets the file within its bound: " << strerror(error);
  if (saved == 0) EXPECT_TRUE(everyone('n', 3)) << "every reader reads on after the save";
  halt = true;
  for (auto& t : readers) t.join();
  close(stop[1]);
  for (int i = 0; i < kProcesses; ++i) {
    int status = 0;
    ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reading process " << i;
  }
  gather();
  for (int i = 0; i < kProcesses; ++i) {
    SCOPED_TRACE("reading process " + std::to_string(i));
    close(told[i]);
    EXPECT_EQ(std::count(letters[i].begin(), letters[i].end(), 'x'), 0) << "a read of neither file whole";
    EXPECT_EQ(std::count(letters[i].begin(), letters[i].end(), 'f'), 0) << "a read that failed";
  }
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE("reading thread " + std::to_string(t));
    EXPECT_EQ(counts[t][2].load(), 0) << "a read of neither file whole";
    EXPECT_EQ(counts[t][3].load(), 0) << "a read that failed";
  }
  EXPECT_TRUE(SameBytes(ReadFile(path), saved == 0 ? fresh : old));
  EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{});
}

}  // namespace

namespace {

// Whether /proc/locks shows a lock for writing of the file st names waiting
// in the kernel (another program's blocking lock: "->" before it).
bool ProgramWaits(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  char node[64];
  snprintf(node, sizeof node, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev), (unsigned long long)st.st_ino);
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(" WRITE ") != std::string::npos &&
        line.find(node) != std::string::npos)
      return true;
  return false;
}

}  // namespace

// Another program writing the file in place under a blocking lock of the
// whole file (the kernel hands it the lock the moment the last reader lets
// go) waits while a request reads the file, through the request's own save
// too: each of the request's steps (its create, its commit) turns the
// request's lock into its own and back, so there is no moment the program
// gets in between, and the request reads the old file, then its own save,
// whole; the program writes once the request has closed.
TEST_F(ReadsBesideSaves, AnotherProgramNeverWritesBetweenARequestsOwnSteps) {
  const std::string old = Pattern(3 * 4096, 7), fresh = Pattern(5 * 4096, 8), theirs = Pattern(4 * 4096, 9);
  ASSERT_NO_FATAL_FAILURE(Lay(old));
  Hra6_Ku__FileRequest r = Request();
  ASSERT_EQ(Open(r, "f"), 0u) << strerror(errno);
  const std::string g = Other() + "g";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another program has none of this one's open files (a copy of the
    // request's would keep its lock on past the request's close).
    close_range(3, ~0u, 0);
    const int fd = open(g.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    if (fd < 0 || fcntl(fd, F_OFD_SETLKW, &lock) != 0) _exit(2);
    if (pwrite(fd, theirs.data(), theirs.size(), 0) != (ssize_t)theirs.size() || ftruncate(fd, theirs.size()) != 0)
      _exit(3);
    _exit(0);
  }
  // Seen once is enough: a waiter leaves the kernel's list for a moment
  // each time a lock of the file changes.
  const auto until = std::chrono::steady_clock::now() + kPeerWait;
  bool waits = false;
  while (!(waits = ProgramWaits(St)) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(waits) << "the other program never came to its lock";
  const auto readAll = [&](size_t n) {
    std::string bytes(n, 0);
    const u32 a = Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, bytes.data(), (u32)n);
    return a == 0 ? bytes : std::string("(failed)");
  };
  ASSERT_EQ(Create(r, "f"), 0u);
  ASSERT_EQ(Hra6_Ku__ChaTra__TaKro_v(&Brain, &r)->PartTag, HRA6_TAG_IN_PLACE) << "not the case tried";
  EXPECT_TRUE(SameBytes(readAll(old.size()), old)) << "after the create, the old file";
  u64 at = 0;
  ASSERT_EQ(Append(r, fresh, &at), 0u);
  ASSERT_EQ(Commit(r), 0u) << "the request's own save lands";
  EXPECT_TRUE(SameBytes(readAll(fresh.size()), fresh)) << "after the commit, the request's own save";
  EXPECT_TRUE(SameBytes(ReadFile(Inside + "f"), fresh)) << "the other program has not written yet";
  EXPECT_EQ(Close(r), 0u);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(SameBytes(ReadFile(Inside + "f"), theirs)) << "the program wrote once the request closed";
}

namespace {

// Whether the thread tid of this process sleeps in the kernel now: a pause
// of a poll for a file's lock, or of a back-off (the thread runs nothing
// else that sleeps).
bool Sleeps(pid_t tid) {
  std::ifstream at("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long call = -1;
  at >> call;
  return call == SYS_nanosleep || call == SYS_clock_nanosleep || call == SYS_sched_yield;
}

// The descriptors this process has open on the file st names.
int DescriptorsOf(const struct stat& st) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    struct stat is {};
    if (stat(e.path().c_str(), &is) == 0 && is.st_dev == st.st_dev && is.st_ino == st.st_ino) ++n;
  }
  return n;
}

// A step of its own brain on a thread of its own: its answer once it ended.
struct Step {
  std::thread Thread;
  std::atomic<pid_t> Tid{0};
  std::atomic<bool> Done{false};
  u32 Answer = ~0u;

  void Start(u32 brain, std::function<u32(HriKx_v*)> step) {
    Thread = std::thread([this, brain, step] {
      OtherBrain b(brain);
      Tid = gettid();
      Answer = step(&b.Ctx);
      Done = true;
    });
  }
  // Whether it ended within the test's wait for its peers.
  bool Ends() {
    const auto until = std::chrono::steady_clock::now() + kPeerWait;
    while (!Done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Done;
  }
  void Join() {
    if (Thread.joinable()) Thread.join();
  }
  ~Step() { Join(); }
};

}  // namespace

// One process, a request (r1) reading a file of two names in pieces and
// another save of it in place through the other name waiting for r1's
// reads: a new request (r3) opens and reads an unrelated file, and r1 reads
// its next pieces, both while the save still waits (the make of r3's record
// and r1's steps never wait behind a step that waits for a file's lock).
// Then r1 closes and the save lands. The one that waits in this process:
// the save's commit itself (a save by a request of another thread), an open
// of the file (r4) waiting behind the save at the turnstile (the save in
// another thread or process), or another brain's step on the saving request
// waiting for that request.
TEST_F(ReadsBesideSaves, RequestsOfOneProcessGoOnBesideAWaitingSave) {
  const std::string old = Pattern(3 * kPiece + 1000, 11), fresh = Pattern(3 * kPiece + 5000, 12);
  const std::string unrelated = Pattern(70000, 13);
  const struct {
    const char* What;
    bool Process;   // the save in another process
    bool Opener;    // r4 opens the file behind the waiting save
    bool Sharer;    // another brain's step on the saving request
  } rows[] = {{"a save of another thread's request", false, false, false},
              {"a save of another thread's request, an open of the file behind it", false, true, false},
              {"a save in another process, an open of the file behind it", true, true, false},
              {"a save of another thread's request, another brain's step on that request", false, false, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    ASSERT_NO_FATAL_FAILURE(Lay(old));
    WriteFile(Inside + "u", unrelated);
    Hra6_Ku__FileRequest r1 = Request(), r2 = Request(), r3 = Request(), r4 = Request();
    ASSERT_EQ(Open(r1, "f"), 0u) << strerror(errno);
    std::string read(kPiece, 0);
    ASSERT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r1, 0, read.data(), kPiece), 0u);
    // r2's save: a request of a brain of another thread, or the child's.
    OtherBrain saving(2);
    Saver saver;
    saver.Start(row.Process, [&](int* e) {
      if (row.Process) {
        Close(r1);  // the child's copy of r1's descriptor
        return Save(&Brain, fresh, e);
      }
      u32 a = Hra6_Ku__SuKro__ChzAt(&saving.Ctx, &r2, Other().c_str(), "g");
      u64 at = 0;
      if (a == 0) a = Hra6_Ku__SuKro__ChyTre_Yz_wq(&saving.Ctx, &r2, &at, fresh.data(), (u32)fresh.size(), 1);
      if (a == 0) a = Hra6_Ku__SuKro__Whole(&saving.Ctx, &r2);
      if (a == 0) a = Hra6_Ku__SuKro__TraYi_Yz_wq(&saving.Ctx, &r2);
      if (a != 0) *e = Hra6_Ku__ChaTra__TaKro_v(&saving.Ctx, &r2)->FailError;
      return a;
    });
    auto until = std::chrono::steady_clock::now() + kPeerWait;
    bool waits = false;
    while (!saver.Ended() && !(waits = WriterWaits(St)) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(waits) << "the save never came to wait at its commit: ended " << saver.Done << ", answer "
                       << saver.Answer << ", " << strerror(saver.Error);
    Step opener, sharer, newcomer;
    std::string opened;
    if (row.Opener) {
      const int before = DescriptorsOf(St);
      opener.Start(4, [&](HriKx_v* ctx) {
        u32 a = Hra6_Ku__SuKro__TraYaAt(ctx, &r4, Inside.c_str(), "f");
        opened.assign(fresh.size(), 0);
        if (a == 0) a = Hra6_Ku__SuKro__MyGra_Yz_wq(ctx, &r4, 0, opened.data(), (u32)fresh.size());
        Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, &r4);
        return a;
      });
      // Its open has the file and waits for its lock (the turnstile).
      until = std::chrono::steady_clock::now() + kPeerWait;
      while (!opener.Done && !(DescriptorsOf(St) > before && opener.Tid && Sleeps(opener.Tid)) &&
             std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      ASSERT_FALSE(opener.Done) << "the open went past the waiting save";
      ASSERT_GT(DescriptorsOf(St), before) << "the open never came to the file";
    }
    if (row.Sharer) {
      sharer.Start(5, [&](HriKx_v* ctx) { return Hra6_Ku__SuKro__Whole(ctx, &r2); });
      until = std::chrono::steady_clock::now() + kPeerWait;
      while (!sharer.Done && !(sharer.Tid && Sleeps(sharer.Tid)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      ASSERT_FALSE(sharer.Done) << "a step on the saving request went past its commit";
    }
    // The box full: r3's make grows it and moves every record, those of the
    // steps that wait too.
    for (Hra6_Ku__FileRequest filler = Request(); Boxed().Room; filler = Request())
      ASSERT_NE(RecordOf(filler), nullptr);
    const u8* records = Boxed().Records;
    // r3, new, reads an unrelated file while r1 reads on.
    std::string theirs;
    newcomer.Start(3, [&](HriKx_v* ctx) {
      u32 a = Hra6_Ku__SuKro__TraYaAt(ctx, &r3, Inside.c_str(), "u");
      theirs.assign(unrelated.size(), 0);
      if (a == 0) a = Hra6_Ku__SuKro__MyGra_Yz_wq(ctx, &r3, 0, theirs.data(), (u32)unrelated.size());
      const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(ctx, &r3);
      return a ? a : closed;
    });
    for (u64 at = kPiece; at < old.size(); at += kPiece) {
      const u32 n = (u32)std::min<u64>(kPiece, old.size() - at);
      std::string piece(n, 0);
      EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r1, at, piece.data(), n), 0u) << "at " << at;
      read += piece;
    }
    // Not ended, the save still waits: it cannot land before r1 closes.
    const bool r1_waiting = !saver.Ended();
    ASSERT_TRUE(newcomer.Ends()) << "the new request's open never answered";
    const bool r3_waiting = !saver.Ended();
    EXPECT_TRUE(r1_waiting) << "r1's next pieces answered only once the save had ended";
    EXPECT_TRUE(r3_waiting) << "the new request's open answered only once the save had ended";
    EXPECT_EQ(newcomer.Answer, 0u);
    EXPECT_NE(Boxed().Records, records) << "r3's make moved the records of the steps that wait";
    EXPECT_TRUE(SameBytes(theirs, unrelated)) << "the new request reads its file";
    EXPECT_TRUE(SameBytes(read, old)) << "r1 reads the old file whole";
    if (row.Opener) EXPECT_FALSE(opener.Done) << "the open behind the save waits for it";
    EXPECT_EQ(Close(r1), 0u);
    saver.Join();
    EXPECT_EQ(saver.Answer, 0u) << "the save lands once r1 let go: " << strerror(saver.Error);
    EXPECT_TRUE(SameBytes(ReadFile(Inside + "f"), fresh));
    EXPECT_TRUE(SameBytes(ReadFile(Other() + "g"), ReadFile(Inside + "f"))) << "one file under both names";
    if (row.Opener) {
      EXPECT_TRUE(opener.Ends()) << "the open behind the save never answered";
      EXPECT_EQ(opener.Answer, 0u);
      EXPECT_TRUE(SameBytes(opened, fresh)) << "the open behind the save reads what it saved";
    }
    if (row.Sharer) {
      EXPECT_TRUE(sharer.Ends()) << "the step on the saving request never answered";
      EXPECT_EQ(sharer.Answer, (u32)HRA6_FILE_FAILED) << "its file was whole and landed: nothing left to say whole";
    }
    opener.Join(), sharer.Join(), newcomer.Join();
    if (!row.Process) Hra6_Ku__SuKro__TraYi_Yz_wq(&saving.Ctx, &r2);
    EXPECT_EQ(Temporaries(Inside), std::vector<std::string>{}) << "no journal left";
    if (HasFailure()) return;
  }
}
