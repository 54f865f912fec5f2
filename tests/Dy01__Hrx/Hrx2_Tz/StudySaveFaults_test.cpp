// Saves of the user's study (StudyStore.h) on disk whose system calls fail,
// as a disk or a process near its limits makes them fail, through each door
// a save takes: a plain file (replaced by a rename), a file with a second
// hard link and a plain user's file in a folder the user may not create
// files in (mode 555) — the last two written in place. Whatever fails, a
// failed save answers non-zero and leaves the files as they were, and memory
// names what they hold: every lookup beside it and after it reads the stored
// bytes (never nothing), no damage is noted, no fatal report made, the next
// save answers 0 and the files read back whole through a close and an open.
// - A sync that fails: once per round (3 rounds), every item block given
//   back and looked up between the failure and the save's undo and again
//   after it; and every third save's sync beside sixteen lookers and a clear
//   every 20 ms (30 saves in place, 90 by rename).
// - Only k descriptors left to the process (k = 0..8, 3 saves each) beside
//   lookers and a clearer.
// - Every call a save makes failing in turn (the file layer's test seam,
//   Hra6_Ku__ReplaceCalls): the opens, the descriptor copies, memory, the
//   room taken ahead, the writes, the cut, the sync, the rename and the
//   close, each at a few of its calls in one save by default, at every one
//   with ORVANTA_SAVE_CALLS=all; every item looked up between each failure
//   and the undo too.
// - Every system call of the saving thread failing in turn as the kernel
//   fails it (a seccomp filter on that thread alone, CallFaults.h), with
//   EIO, ENOSPC, EMFILE and ENOMEM: a sample of its calls by default, each
//   with each error with ORVANTA_SAVE_CALLS=all.
// - Written in place, the commit's sync failing and then its write-back of
//   the old bytes too (every later call of the saving thread, or the k-th
//   one after the sync): memory and file still agree, in the run and at
//   the next open.
// - Every allocation of the saving thread failing in turn: the save answers
//   (17 or its failure), lets go of the study's mark, and the next answers 0.
// ORVANTA_STUDY_ROUNDS=full runs the counts without the time bound.
#include <fcntl.h>
#include <grp.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>

#include "ThreadAllocationFaults.h"
#include "CallFaults.h"
#include "StoreSupport.h"
#include "StudyStore.h"


namespace {

using Clock = std::chrono::steady_clock;
using orvanta_test::StudyStore;

constexpr uid_t kPlain = 65534;

// The seam's answers. Only the saving thread's calls count: the lookers and
// the clearer make none of these, but nothing else may shift the count.
constexpr u32 kSync = HRA6_CALLS, kRename = HRA6_CALLS + 1, kKinds = HRA6_CALLS + 2;
thread_local bool tSaving = false;
std::atomic<bool> gSyncFailsNext{false};  // the saving thread's next sync fails (EIO)
u32 gKind = kKinds, gIndex = 0;           // the call that fails: the gIndex-th of kind gKind
int gError = 0;
u32 gSeen[kKinds];
bool gFired = false;

int Counted(u32 kind) {
  if (!tSaving) return 0;
  const u32 n = gSeen[kind]++;
  if (kind != gKind || n != gIndex) return 0;
  gFired = true;
  return gError;
}

int FaultCall(u32 call) { return Counted(call); }

// A commit in place of gWritten (the store file or its companion): its
// first sync of the file itself in a save (its journal's and the journal's
// folder's come before it). Armed, that sync fails as the kernel fails it,
// and then every later call of the saving thread or the gThen-th one after
// it (FailNextCalls).
std::atomic<bool> gCommitSyncArmed{false};
bool gCommitSyncFailed = false;
int gThen = 0, gThenError = 0;
struct stat gWritten {};

bool WrittenItself(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && st.st_dev == gWritten.st_dev && st.st_ino == gWritten.st_ino;
}

int SyncCall(int fd) {
  if (tSaving && gCommitSyncArmed && WrittenItself(fd)) {
    gCommitSyncArmed = false;
    gCommitSyncFailed = true;
    orvanta_test::FailNextCalls(EIO, gThen, gThenError);
    return fsync(fd);
  }
  bool once = true;
  int e = tSaving && gSyncFailsNext.compare_exchange_strong(once, false) ? EIO : Counted(kSync);
  if (!e) return fsync(fd);
  errno = e;
  return -1;
}

int RenameCall(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  if (const int e = Counted(kRename)) {
    errno = e;
    return -1;
  }
  return renameat2(from_folder, from, to_folder, to, flags);
}

int OpenUnnamedCall(int folder, int flags, unsigned mode) {
  if (const int e = Counted(HRA6_CALL_OPEN)) {
    errno = e;
    return -1;
  }
  return openat(folder, ".", flags, (mode_t)mode);
}

enum Door { kPlainFile, kHardLink, kPlainUserIn555 };

class StudySavesFailing;
void LookUpEverythingOf(StudySavesFailing* s);

// The moment between a failed save's end of its files and its undo (the put
// back of each place, the revision, the drop, the open again): the save
// logs its failure ("Dromelith#4 Save Failed: ...") there. A log slot that,
// for the save it is armed for, has another brain give back every item
// block and look every item up there while the save waits. Only at that
// line: a block whose write failed is logged during the walk too ("Stor
// Save Failed"), while the walk holds the record a clear waits for.
StudySavesFailing* gInTheGap = nullptr;

// A brain that was there before the saving thread's calls were watched
// looks up in the gap for it: a thread the saving thread started would be
// under its filter, its calls counted and failed.
class GapBrain {
 public:
  GapBrain() : Thread([this] { Serve(); }) {}
  ~GapBrain() {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Done = true;
    }
    Wake.notify_all();
    Thread.join();
  }
  void Run(StudySavesFailing* s) {
    std::unique_lock<std::mutex> hold(Lock);
    Asked = s;
    Wake.notify_all();
    Wake.wait(hold, [this] { return Asked == nullptr; });
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
      Wake.wait(hold, [this] { return Done || Asked; });
      if (Done) return;
      hold.unlock();
      LookUpEverythingOf(Asked);
      hold.lock();
      Asked = nullptr;
      Wake.notify_all();
    }
  }
  std::mutex Lock;
  std::condition_variable Wake;
  StudySavesFailing* Asked = nullptr;
  bool Done = false;
  std::thread Thread;
};
GapBrain* gGapBrain = nullptr;

void LogInTheGap(HriKx_v* ctx, u32 code, const char* format, ...) {
  const bool exempt = orvanta_test::tAllocationFault.Exempt;
  orvanta_test::tAllocationFault.Exempt = true;
  char text[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  orvanta_test::RecordLog(ctx, code, "%s", text);
  const bool gap = strncmp(text, "Dromelith#", 10) == 0 && strstr(text, " Save Failed: ");
  if (StudySavesFailing* s = gInTheGap; s && gap && gGapBrain) gGapBrain->Run(s);
  else if (s && gap) std::thread([s] { LookUpEverythingOf(s); }).join();
  orvanta_test::tAllocationFault.Exempt = exempt;
}

class StudySavesFailing : public StudyStore, public ::testing::WithParamInterface<Door> {
 protected:
  void SetUp() override {
    Own = Folder = DiskFolder();
    ASSERT_FALSE(Folder.empty()) << strerror(errno);
    StudyStore::SetUp();
    if (HasFatalFailure()) return;
    Kept = Hra6_Ku__ReplaceSys;
    Hra6_Ku__ReplaceSys.Sync = SyncCall;
    Hra6_Ku__ReplaceSys.Rename = RenameCall;
    Hra6_Ku__ReplaceSys.OpenUnnamed = OpenUnnamedCall;
    Hra6_Ku__ReplaceSys.Fault = FaultCall;
    Disarm();
    if (GetParam() == kHardLink)
      ASSERT_EQ(link(StudyFile.c_str(), (Folder + "/study-backup.dm").c_str()), 0) << strerror(errno);
    ASSERT_EQ(SyKi_l.MoDz, &Launch);
    Launch.Log = LogInTheGap;
    if (GetParam() == kPlainUserIn555) {
      for (const char* name : {"", "/study.dm", "/study.dmc"})
        ASSERT_EQ(chown((Folder + name).c_str(), kPlain, kPlain), 0) << name << ": " << strerror(errno);
      ASSERT_EQ(chmod(Folder.c_str(), 0555), 0);
      // The user's own state folder takes the journal of a commit in place,
      // and its spool: on the disk, as a folder the user may not create in
      // leaves no other place for the new bytes than the state folder (in
      // memory, a write in place fails where the memory file system is
      // larger than the memory left).
      State = DiskFolder();
      ASSERT_FALSE(State.empty()) << strerror(errno);
      free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
      SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(State.c_str());
      ASSERT_EQ(chown(SyKi_l.Paths[SYKI_PATH_DATA_HOT], kPlain, kPlain), 0) << strerror(errno);
    }
  }

  void TearDown() override {
    gInTheGap = nullptr;
    Launch.Log = orvanta_test::RecordLog;
    if (Kept.Sync) Hra6_Ku__ReplaceSys = Kept;
    StudyStore::TearDown();
    std::error_code ec;
    if (!Own.empty()) std::filesystem::remove_all(Own, ec);
    if (!State.empty()) std::filesystem::remove_all(State, ec);
  }

  static void Disarm() {
    gKind = kKinds;
    gFired = false;
    gSyncFailsNext = false;
    memset(gSeen, 0, sizeof gSeen);
  }

  // A save; `gap`: its failure, if it fails, has every item block given
  // back and looked up before its undo (LogInTheGap).
  u32 Save(bool gap = false) {
    tSaving = true;
    gInTheGap = gap ? this : nullptr;
    const u32 r = Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy);
    gInTheGap = nullptr;
    tSaving = false;
    return r;
  }

  // The checks, as the door's user: the plain user's in a child process
  // that takes uid 65534 (as `setpriv --reuid=65534 --regid=65534` does);
  // its failures fail the test through its exit status. The study this
  // process holds open (its reads under the file's lock) the child holds on
  // open files of its own, as the user's own process would: sharing this
  // one's, a close of the child's would leave this one's lock behind it,
  // which its next save in place would wait on. This process's are let go
  // of until the child ends.
  void AsTheUser(const std::function<void()>& checks) {
    if (GetParam() != kPlainUserIn555) return checks();
    fflush(stdout);
    const std::vector<orvanta_test::HeldLock> held = orvanta_test::HeldLocks();
    const pid_t child = fork();
    ASSERT_GE(child, 0) << strerror(errno);
    if (child == 0) {
      const bool own = orvanta_test::LocksOwn(held);
      EXPECT_TRUE(own) << "the study's open files made the child's own: " << strerror(errno);
      const bool plain = own && setgroups(0, nullptr) == 0 && setresgid(kPlain, kPlain, kPlain) == 0 &&
                         setresuid(kPlain, kPlain, kPlain) == 0;
      EXPECT_TRUE(plain) << strerror(errno);
      if (plain) checks();
      fflush(stdout);
      _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    const pid_t ended = waitpid(child, &status, 0);
    orvanta_test::LocksSet(held, true);
    ASSERT_EQ(ended, child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the plain user's checks failed (above)";
  }

  // Every item of every looked-up collection looked up once, its block
  // given back first (by a brain of its own: the clearer may be at work).
  void LookUpEverything() {
    HriKx_v clearer = OtherBrain(41);
    ClearAll(&clearer);
    HriKx_v ctx = OtherBrain(40);
    for (u32 n = 0; n < kCount * kStudyItems; ++n) Look(&ctx, n);
    Hrx2_Tz__QuietPoint(&ctx);
  }

  std::vector<u8> StudyBytes() { return Bytes(StudyFile); }

  // After a save that answered r: a failed one left the files as they were
  // (the companion's bytes `kept` when there is one). The store file is
  // committed first: a failure after its commit leaves it new (memory names
  // it, as the lookups and a read back show) and the companion as it was.
  void ExpectFilesAsTheyWere(u32 r, const std::vector<u8>& store, bool second, const std::vector<u8>& kept) {
    if (!r) return;
    EXPECT_TRUE(!second || Bytes(Folder + "/study.dmc") == kept) << "answered " << r << ": the companion changed";
    if (StudyBytes() != store) EXPECT_TRUE(second) << "answered " << r << ": the store file is not as it was";
  }

  // Four lookers, a clearer and the gap's brain beside a save in a child:
  // started before its calls are watched (their threads are not), and
  // stopped once every item was looked up after the save.
  struct Beside {
    std::unique_ptr<Lookers> Looking;
    std::unique_ptr<Clearing> Clears;
    std::unique_ptr<GapBrain> Gap;
  };
  void BesideStart(Beside& b) {
    b.Looking = std::make_unique<Lookers>(this, 4);
    b.Clears = std::make_unique<Clearing>(this, std::chrono::milliseconds(0));
    b.Gap = std::make_unique<GapBrain>();
    gGapBrain = b.Gap.get();
    b.Looking->Some();
  }
  void BesideStop(Beside& b) {
    LookUpEverything();
    b.Looking.reset();
    b.Clears.reset();
    gGapBrain = nullptr;
    b.Gap.reset();
    ExpectAnswersRight(false);
  }

  void WriteBackFailingToo(const std::string& written, u32 saved);

  // Collection 15's items kept in the companion (storage class 4), with
  // `lead` collection 16's too (walked first, resized before each save: 15's
  // place there moves), saved and read back, and the companion given a
  // second hard link (written in place).
  void CompanionKeepsTheLast(bool lead = false) {
    const u32 c = kFirst + kCount - 1;
    for (const u32 kept : {c, kLead}) {
      if (kept == kLead && !lead) continue;
      KuTi* d = StudyItems(kept);
      const KuTi__Pair pair{TxVx_Make(kStudy, kept), Tx_TiJy__JxKz_k};
      ASSERT_EQ(KuTi__KxChoTx__Yz_q(&Brain, d, &pair), 0u);
      d->Flags = (u16)((d->Flags & ~0xE0u) | KUTI_CLASS_SECOND_HANDLE << 5);
    }
    ASSERT_EQ(Save(), 0u) << All();
    ReadBackFromTheFiles();
    if (HasFatalFailure()) return;
    ASSERT_EQ(KuTi_StorageClass(StudyItems(c)->Flags), (u32)KUTI_CLASS_SECOND_HANDLE);
    ASSERT_NE(StudyItems(c)->BackingLocation, 0u) << "not kept in the companion";
    const std::string companion = Folder + "/study.dmc";
    ASSERT_EQ(link(companion.c_str(), (Folder + "/study-backup.dmc").c_str()), 0) << strerror(errno);
  }

  std::string Own, State;
  Hra6_Ku__ReplaceCalls Kept{};
  friend void LookUpEverythingOf(StudySavesFailing* s);
};

void LookUpEverythingOf(StudySavesFailing* s) { s->LookUpEverything(); }

// One save whose sync fails in each of 3 rounds, then every item block
// given back and looked up, then a save that the disk takes and the files
// read back through a close and an open.
TEST_P(StudySavesFailing, ASyncThatFailsLeavesTheFilesAndTheStudy) {
  AsTheUser([&] {
    for (u32 round = 0; round < 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      ResizeLead(round);
      if (HasFatalFailure()) return;
      const std::vector<u8> before = StudyBytes();
      gSyncFailsNext = true;
      EXPECT_NE(Save(true), 0u) << "a save whose sync failed";
      EXPECT_FALSE(gSyncFailsNext) << "no sync asked";
      EXPECT_TRUE(StudyBytes() == before) << "the store file is not as it was";
      LookUpEverything();
      ExpectAnswersRight(false);
      EXPECT_EQ(Read, (u64)(round + 1) * 2 * kCount * kStudyItems) << "lookups before the undo and after it";
      ASSERT_EQ(Save(), 0u) << All();
      ReadBackFromTheFiles();
      if (HasFatalFailure()) return;
    }
  });
}

// `count` saves beside the lookers and a clear every 20 ms, every third
// one's sync failing: exactly those fail, and nothing else.
TEST_P(StudySavesFailing, EveryThirdSyncFailingBesideLookups) {
  if (GetParam() == kPlainUserIn555) GTEST_SKIP() << "the hard link stands for the doors written in place here";
  const u32 count = GetParam() == kHardLink ? 30 : 90;
  std::vector<u32> answers;
  {
    Lookers lookers(this, kLookers);
    Clearing clearing(this, std::chrono::milliseconds(20));
    const Clock::time_point start = Clock::now();
    for (u32 round = 0; round < count && (Full() || Clock::now() - start < std::chrono::seconds(10)); ++round) {
      lookers.Some();
      ResizeLead(round);
      if (HasFatalFailure()) break;
      gSyncFailsNext = round % 3 == 2;
      answers.push_back(Save());
      EXPECT_FALSE(gSyncFailsNext) << "round " << round << ": no sync asked";
    }
    lookers.Some();
  }
  if (HasFatalFailure()) return;
  ASSERT_GE(answers.size(), 3u);
  for (u32 round = 0; round < answers.size(); ++round)
    EXPECT_EQ(answers[round] != 0, round % 3 == 2) << "round " << round << " answered " << answers[round];
  ExpectAnswersRight(false);
  EXPECT_GT(Read, 0u);
  ASSERT_EQ(Save(), 0u) << All();
  ReadBackFromTheFiles();
}

// The process's descriptors filled until only k are left (the soft limit
// lowered to the open ones and a few more, so that filling it is quick).
class Descriptors {
 public:
  Descriptors(u32 k, u32 now_open) {
    getrlimit(RLIMIT_NOFILE, &Was);
    rlimit low = Was;
    low.rlim_cur = now_open + 64;
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) Taken.push_back(fd);
    for (u32 i = 0; i < k && !Taken.empty(); ++i) {
      close(Taken.back());
      Taken.pop_back();
    }
  }
  ~Descriptors() {
    for (int fd : Taken) close(fd);
    setrlimit(RLIMIT_NOFILE, &Was);
  }

 private:
  rlimit Was{};
  std::vector<int> Taken;
};

// Saves with only k descriptors free, beside lookers and a clearer: each
// answers 0 or fails with the store file as it was.
TEST_P(StudySavesFailing, AtTheDescriptorLimit) {
  AsTheUser([&] {
    {
      Lookers lookers(this, 8);
      Clearing clearing(this, std::chrono::milliseconds(0));
      for (u32 k = 0; k <= 8; ++k)
        for (u32 n = 0; n < 3; ++n) {
          SCOPED_TRACE("k " + std::to_string(k) + " save " + std::to_string(n));
          lookers.Some();
          ResizeLead(k * 3 + n);
          if (HasFatalFailure()) return;
          const std::vector<u8> before = StudyBytes();
          u32 r;
          {
            Descriptors only(k, OpenDescriptors());
            r = Save();
          }
          if (r) EXPECT_TRUE(StudyBytes() == before) << "answered " << r << ", the store file is not as it was";
        }
      lookers.Some();
    }
    ExpectAnswersRight(false);
    EXPECT_GT(Read, 0u);
    ResizeLead(99);
    ASSERT_EQ(Save(), 0u) << All();
    ReadBackFromTheFiles();
  });
}

// A companion written in place (a second hard link) whose sync fails after
// the store file's commit went through: the save answers non-zero, and the
// companion's block, given back, reads its stored bytes for every brain.
TEST_P(StudySavesFailing, ACompanionInPlaceWhoseSyncFails) {
  if (GetParam() != kPlainFile) GTEST_SKIP() << "the store file by rename, its companion in place";
  CompanionKeepsTheLast();
  if (HasFatalFailure()) return;
  const std::string companion = Folder + "/study.dmc";
  // Its commit comes last: the save's last sync.
  ResizeLead(1);
  Disarm();
  ASSERT_EQ(Save(), 0u) << All();
  const u32 last = gSeen[kSync] - 1;
  for (u32 round = 2; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ResizeLead(round);
    if (HasFatalFailure()) return;
    const std::vector<u8> before = Bytes(companion);
    Disarm();
    // Its own sync: after it come the removal of its journal, of the store
    // file's kept link and of that link's record, each with its folder's
    // sync.
    gKind = kSync, gIndex = last - 3, gError = EIO;
    EXPECT_NE(Save(true), 0u) << "a save whose companion's sync failed";
    EXPECT_TRUE(gFired);
    Disarm();
    EXPECT_TRUE(Bytes(companion) == before) << "the companion is not as it was";
    {
      Lookers lookers(this, kLookers);
      lookers.Some();
      LookUpEverything();
      lookers.Some();
    }
    ExpectAnswersRight(false);
    ASSERT_EQ(Save(), 0u) << All();
    ReadBackFromTheFiles();
    if (HasFatalFailure()) return;
  }
}

// Each kind of call a save makes, with the errors a disk or a process meets.
struct CallKind {
  u32 Kind;
  const char* Name;
  std::vector<int> Errors;
};
const CallKind kCallKinds[] = {
    {HRA6_CALL_OPEN, "open", {EMFILE, ENOSPC}}, {HRA6_CALL_COPY, "descriptor copy", {EMFILE}},
    {HRA6_CALL_MEMORY, "memory", {ENOMEM}},     {HRA6_CALL_ROOM, "room", {ENOSPC}},
    {HRA6_CALL_WRITE, "write", {EIO, ENOSPC}},  {HRA6_CALL_CUT, "cut", {EIO}},
    {HRA6_CALL_CLOSE, "close", {EIO}},          {kSync, "sync", {EIO}},
    {kRename, "rename", {EIO, ENOSPC}},
};

bool AllCalls() {
  const char* v = getenv("ORVANTA_SAVE_CALLS");
  return v && std::string(v) == "all";
}

// Each call of one save failing in turn (a few of each kind by default: its
// first, middle and last), beside lookers and a clearer, collection 16
// resized before each save: the save answers (0 when the call was one it
// can do without), no lookup answers nothing or wrong, no damage, no fatal
// report; the next save answers 0 and the files read back whole.
TEST_P(StudySavesFailing, EveryCallInTurn) {
  if (GetParam() == kPlainUserIn555) GTEST_SKIP() << "the hard link stands for the doors written in place here";
  ResizeLead(1);
  Disarm();
  ASSERT_EQ(Save(), 0u) << All();
  u32 seen[kKinds];
  memcpy(seen, gSeen, sizeof seen);
  u32 failed = 0, round = 2;
  for (const CallKind& kind : kCallKinds) {
    std::vector<u32> at;
    for (u32 i = 0; i < seen[kind.Kind]; ++i)
      if (AllCalls() || i == 0 || i == seen[kind.Kind] / 2 || i + 1 == seen[kind.Kind]) at.push_back(i);
    for (u32 index : at)
      for (int error : kind.Errors) {
        SCOPED_TRACE(std::string(kind.Name) + " call " + std::to_string(index) + " failing with " + strerror(error));
        u32 r = 0;
        {
          Lookers lookers(this, 4);
          Clearing clearing(this, std::chrono::milliseconds(0));
          lookers.Some();
          ResizeLead(round++);
          if (HasFatalFailure()) return;
          Disarm();
          gKind = kind.Kind, gIndex = index, gError = error;
          r = Save(true);
          const bool fired = gFired;
          Disarm();
          failed += r != 0;
          if (!fired) continue;  // this save made fewer such calls
          lookers.Some();
          ExpectAnswersRight(false);
          ResizeLead(round++);
          if (HasFatalFailure()) return;
          EXPECT_EQ(Save(), 0u) << "the save after one that answered " << r << "\n" << All();
          lookers.Some();
        }
        ReadBackFromTheFiles();
        if (HasFatalFailure()) return;
      }
  }
  EXPECT_GT(failed, 0u) << "no call's failure failed a save";
}

// The bytes a file held, put back in place (its links and owner kept), or
// nothing when there was no file.
void PutBackBytes(const std::string& path, const std::vector<u8>& bytes, bool existed) {
  if (!existed) return;
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path << ": " << strerror(errno);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size()) << path << ": " << strerror(errno);
  close(fd);
}

// Each system call the saving thread makes in one save fails in turn, as
// the kernel fails it (a seccomp filter on that thread alone: the call is
// not made and answers the error; the lookers', the clearer's and the gap's
// calls are made), in a child process that starts from one state each time:
// the study resized after a save, so that its blocks move. In the child,
// after the save: a failed save left both files as they were; every item
// looked up beside it, in the gap before its undo and after it reads its
// stored bytes; no damage, no fatal report; the next save answers 0 and the
// files read back whole through a close and an open. Every seventh call by
// default (the errors taking turns), each with each error with
// ORVANTA_SAVE_CALLS=all.
TEST_P(StudySavesFailing, EachCallOfTheSavingThreadAsTheKernelFailsIt) {
  ResizeLead(1);
  if (HasFatalFailure()) return;
  const std::string companion = Folder + "/study.dmc";
  const bool second = access(companion.c_str(), F_OK) == 0;
  const std::vector<u8> store = StudyBytes(), kept = second ? Bytes(companion) : std::vector<u8>{};
  Beside beside;
  const auto before = [&] { BesideStart(beside); };
  const auto step = [&] { return (int)Save(true); };
  const auto after = [&](int answer) {
    beside.Looking->Some();
    ExpectFilesAsTheyWere((u32)answer, store, second, kept);
    BesideStop(beside);
    ResizeLead(3);
    EXPECT_EQ(Save(), 0u) << "the save after one that answered " << answer << "\n" << All();
    ReadBackFromTheFiles();
    return HasFailure() ? 1 : 0;
  };
  const bool all = AllCalls();
  const std::vector<int>& errors = orvanta_test::CallErrors();
  int calls = 0;
  for (size_t pass = 0; pass < (all ? errors.size() : 1); ++pass)
    for (int n = 1;; n += all ? 1 : 7) {
      const int error = errors[all ? pass : (size_t)(n / 7) % errors.size()];
      SCOPED_TRACE("call " + std::to_string(n) + " failing with " + strerror(error));
      const orvanta_test::CallFault run =
          orvanta_test::FailCall(step, n, error, GetParam() == kPlainUserIn555, before, after);
      // The files as the memory of this process names them, for the next.
      PutBackBytes(StudyFile, store, true);
      PutBackBytes(companion, kept, second);
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      EXPECT_EQ(run.After, 0) << "answered " << run.Answer << ", call " << run.Failed
                              << " failed: the checks after it failed (above)";
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 0);
        calls = run.Calls;
        break;
      }
      if (HasFailure()) return;
    }
  EXPECT_GT(calls, 20) << "the saving thread's calls were watched";
}

// The journals of commits in place the store's folder and the user's state
// folder hold (names of the file layer's form with a journal's, a hold's
// or a kept link's tag).
std::vector<std::string> JournalsIn(const std::vector<std::string>& folders) {
  std::vector<std::string> left;
  for (const std::string& folder : folders)
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      const std::string name = e.path().filename();
      const bool kept = name.ends_with("-13") || name.ends_with("-14") || name.ends_with("-15");
      if (Hra6_Ku__TempNameIs(name.c_str()) && kept) left.push_back(name);
    }
  return left;
}

// A file written in place whose commit's sync fails (EIO), and then its
// write-back of the old bytes fails too: every later call of the saving
// thread failing (a disk that refuses all after its first error, as one
// remounted read-only does), or the k-th call after the sync alone, each k
// in turn (its reads of the journal, its writes, cut and sync, the
// journal's removal and what the save does after). The file may then hold
// the new save, or part of it, while the save puts its places back to the
// old layout. The save answers its failure, every item is looked up in the
// gap before its undo and after it, beside lookers and a clearer: none
// answers nothing or wrong, no damage is noted, no fatal report; the files
// are as they were or a journal is left for the next open. Then the run
// ends (the files opened as a new process opens them: the last good save
// (`saved` items in collection 16), the journals played back) or goes on
// (its next save, the calls no longer failing, answers 0); either way a
// save after it answers 0, the files read back whole and no journal is
// left. Every call failing is also tried with a second save in the failing
// run, whose create cannot play the journal back. By default k up to 12
// (the write-back's calls) and every third after it, the errors taking
// turns and the two ends too; each k with each error and both ends with
// ORVANTA_SAVE_CALLS=all.
void StudySavesFailing::WriteBackFailingToo(const std::string& written, u32 saved) {
  ASSERT_EQ(stat(written.c_str(), &gWritten), 0) << strerror(errno);
  const std::string companion = Folder + "/study.dmc";
  const std::vector<std::string> folders = {Folder, SyKi_l.Paths[SYKI_PATH_DATA_HOT]};
  const std::vector<u8> store = StudyBytes(), kept = Bytes(companion);
  ASSERT_EQ(JournalsIn(folders), std::vector<std::string>{});
  struct Row {
    int Then, Error;  // the call after the sync that fails too (0: every one) and its error
    bool GoesOn;      // the run goes on; else it ends, the files opened anew
    bool Twice;       // a second save in the failing run
  };
  Beside beside;
  const auto before = [&] { BesideStart(beside); };
  // The row run in a child: the calls it failed (2 when the k-th after the
  // sync came), -1 when it could not be run.
  const auto run_row = [&](const Row& row) {
    SCOPED_TRACE("the commit's sync failing, then " +
                 (row.Then ? "call " + std::to_string(row.Then) + " after it with " + strerror(row.Error)
                           : std::string("every call after it")) +
                 (row.Twice ? ", through a second save" : "") + (row.GoesOn ? "; the run goes on" : "; the run ends"));
    u32 second = 0;
    const auto step = [&] {
      gThen = row.Then, gThenError = row.Error;
      gCommitSyncFailed = false;
      gCommitSyncArmed = true;
      const int r = (int)Save(true);
      gCommitSyncArmed = false;
      if (row.Twice) second = Save(true);
      return r;
    };
    const auto after = [&](int answer) {
      beside.Looking->Some();
      EXPECT_TRUE(gCommitSyncFailed) << "the commit's sync never came";
      EXPECT_NE(answer, 0) << "a save whose commit's sync failed";
      EXPECT_TRUE(!row.Twice || second != 0) << "the second save, every call failing, answered 0";
      EXPECT_TRUE((StudyBytes() == store && Bytes(companion) == kept) || !JournalsIn(folders).empty())
          << "the files changed, with no journal";
      BesideStop(beside);
      if (!row.GoesOn) {
        // As a new process opens the files: the last good save.
        Hrx2_Tz__TxKu__CheKz_p(kStudy)->Revision = 0;
        LeadCount = saved;
        ReadBackFromTheFiles();
        EXPECT_EQ(JournalsIn(folders), std::vector<std::string>{}) << "the open played the journal back";
      }
      ResizeLead(3);
      EXPECT_EQ(Save(), 0u) << "the save after one that answered " << answer << "\n" << All();
      ReadBackFromTheFiles();
      EXPECT_EQ(JournalsIn(folders), std::vector<std::string>{});
      return HasFailure() ? 1 : 0;
    };
    // Watched, the count alone failing none: the sync sets the failures.
    const orvanta_test::CallFault run =
        orvanta_test::FailCall(step, INT32_MAX, EIO, GetParam() == kPlainUserIn555, before, after);
    PutBackBytes(StudyFile, store, true);
    PutBackBytes(companion, kept, true);
    EXPECT_GE(run.Answer, 0) << "signal " << run.Signal;
    if (run.Answer < 0) return -1;
    // A k-th call that never came: the child's checks ran, with the sync's
    // failure alone.
    EXPECT_EQ(run.After, 0) << "answered " << run.Answer << ": the checks after it failed (above)";
    EXPECT_EQ(JournalsIn(folders), std::vector<std::string>{});
    return run.Failures;
  };
  for (const Row& row : {Row{0, EIO, false, false}, Row{0, EIO, true, false}, Row{0, EIO, true, true}}) {
    EXPECT_GE(run_row(row), 1);
    if (HasFailure()) return;
  }
  const bool all = AllCalls();
  const std::vector<int>& errors = orvanta_test::CallErrors();
  int k = 1;
  for (bool came = true; came; ++k) {
    if (!all && k > 12 && k % 3) continue;
    for (size_t e = 0; came && e < (all ? errors.size() : 1); ++e)
      for (const bool goes_on : {false, true}) {
        if (!all && goes_on != (k % 2 == 1)) continue;
        const int failures = run_row({k, errors[all ? e : (size_t)k % errors.size()], goes_on, false});
        if (HasFailure()) return;
        came = failures == 2;
        if (!came) break;
      }
  }
  EXPECT_GT(k, 12) << "the write-back's calls and the save's after it were failed in turn";
}

TEST_P(StudySavesFailing, AWriteBackThatFailsTooLeavesMemoryAndFileAgreeing) {
  if (GetParam() == kPlainFile) GTEST_SKIP() << "replaced by a rename: nothing is written in place, nor back";
  const u32 saved = LeadCount;
  ResizeLead(1);
  if (HasFatalFailure()) return;
  WriteBackFailingToo(StudyFile, saved);
}

// The same for a companion written in place (both files with a second
// hard link) that keeps collections 15 and 16 (resized before each save,
// so that 15's place there moves): its commit comes after the store file's
// went through, whose places then stay; the companion's are put back to
// the old layout.
TEST_P(StudySavesFailing, ACompanionsWriteBackThatFailsTooLeavesMemoryAndFileAgreeing) {
  if (GetParam() != kHardLink) GTEST_SKIP() << "the hard links stand for the doors written in place here";
  CompanionKeepsTheLast(true);
  if (HasFatalFailure()) return;
  const std::string companion = Folder + "/study.dmc";
  const u32 saved = LeadCount;
  ResizeLead(1);
  if (HasFatalFailure()) return;
  WriteBackFailingToo(companion, saved);
}

// Each allocation the saving thread makes in one save failing in turn (the
// study resized before each, so that its blocks move): the save answers, a
// failed one with the files as they were and every item looked up right,
// in the gap before its undo too; it let go of the study's mark, for the
// next save answers 0; at the end the files read back whole.
TEST_P(StudySavesFailing, EachAllocationOfTheSavingThreadInTurn) {
  if (!ORVANTA_ALLOCATIONS_FAILED) GTEST_SKIP() << "the sanitizer makes the allocations";
  AsTheUser([&] {
    const std::string companion = Folder + "/study.dmc";
    int n = 0;
    u32 failed = 0;
    for (;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
      ResizeLead(2 * n);
      if (HasFatalFailure()) return;
      const std::vector<u8> store = StudyBytes(), kept = Bytes(companion);
      orvanta_test::AllocationFault& fault = orvanta_test::tAllocationFault;
      fault.Failed = false, fault.Left = n;
      const u32 r = Save(true);
      fault.Left = -1;
      if (!fault.Failed) {
        EXPECT_EQ(r, 0u) << All();
        break;
      }
      failed += r != 0;
      ExpectFilesAsTheyWere(r, store, true, kept);
      ExpectAnswersRight(false);
      ResizeLead(2 * n + 1);
      if (HasFatalFailure()) return;
      EXPECT_EQ(Save(), 0u) << "the save after one that answered " << r << "\n" << All();
      if (HasFailure()) return;
    }
    EXPECT_GT(n, 10) << "the save's allocations were counted";
    EXPECT_GT(failed, 0u) << "no allocation's failure failed a save";
    ReadBackFromTheFiles();
  });
}

// A save stores a descriptor's size and CRC, then its place (its walk,
// its put-back): a load that copies the descriptor between those stores
// reads a place with another place's size and CRC. It waits for the rest
// and reads the place whole: no damage, no fatal report. Here the save's
// first stores are made by hand, the item block of one collection given
// the place of another's (of the same size, with other bytes), under the
// package's save mark as a save makes them.
class StudyPlaceHalfStored : public StudyStore {};

TEST_F(StudyPlaceHalfStored, ALoadBesideItWaitsAndReadsThePlaceWhole) {
  TxKu__Header* h = Hrx2_Tz__TxKu_p(kStudy);
  ASSERT_NE(h, nullptr);
  KuTi* d = StudyItems(kFirst);
  const KuTi to = *StudyItems(kFirst + 1);
  const KuTi was = *d;
  ASSERT_EQ(KuTi_Data(d), nullptr);
  ASSERT_EQ(to.StoredSize, was.StoredSize);
  ASSERT_NE(to.StoredCrc, was.StoredCrc);
  ASSERT_NE(to.BackingLocation, was.BackingLocation);
  ASSERT_TRUE(Hrx2_Tz__TxKu__SaveMark(&Brain, h, kStudy));
  __atomic_fetch_or(&h->Files, TXKU_FILES_PLACING, __ATOMIC_SEQ_CST);
  KuTi_SetStored(d, to.StoredSize, to.StoredCrc);
  std::atomic<bool> done{false};
  u32 r = ~0u;
  std::thread loader([&] {
    HriKx_v ctx = OtherBrain(40);
    const KuTi__Pair pair{TxVx_Make(kStudy, kFirst), Tx_TiJy__JxKz_k};
    r = KuTi__KxChoTx__Yz_q(&ctx, d, &pair);
    Hrx2_Tz__QuietPoint(&ctx);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done) << "the load ended with the place half stored";
  __atomic_store_n(&d->BackingLocation, to.BackingLocation, __ATOMIC_RELEASE);
  TxKu_FilesMove(h, 2);
  loader.join();
  Hrx2_Tz__TxKu__SaveUnmark(h);
  EXPECT_EQ(r, 0u);
  const u8* data = KuTi_Data(d);
  ASSERT_NE(data, nullptr);
  for (u32 i = 0; i < kStudyItems; ++i)
    for (u32 j = 0; j < kItemSize; ++j)
      ASSERT_EQ(data[i * kItemSize + j], ByteOf(kFirst + 1, i, j)) << "item " << i << " byte " << j;
  ExpectAnswersRight(false);
  // The block's own place back, its memory given back: read as stored.
  ClearAll();
  TxKu_PlaceStore(h, d, was.BackingLocation, was.StoredSize, was.StoredCrc);
  HriKx_v ctx = OtherBrain(40);
  for (u32 i = 0; i < kStudyItems; ++i) Look(&ctx, i);
  Hrx2_Tz__QuietPoint(&ctx);
  ExpectAnswersRight(false);
  EXPECT_EQ(Read, (u64)kStudyItems);
}

INSTANTIATE_TEST_SUITE_P(Doors, StudySavesFailing, ::testing::Values(kPlainFile, kHardLink, kPlainUserIn555),
                         [](const ::testing::TestParamInfo<Door>& i) {
                           return std::string(i.param == kPlainFile  ? "PlainFile"
                                              : i.param == kHardLink ? "HardLink"
                                                                     : "PlainUserIn555");
                         });

}  // namespace
