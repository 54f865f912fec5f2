// Saves of the user's study (StudyStore.h) beside sixteen lookers and a
// clearer, collection 16 resized before each save so that the blocks after
// it move in the new file:
// - with the files in memory and the clearer at work all along, and on disk
//   with one clear every 20 ms: every save answers 0, every lookup the
//   stored bytes (never nothing), no damage is noted and no fatal report
//   made, the files read back whole with the last round's bytes and the
//   header's in-memory words 0, and the process's descriptors do not grow;
// - on a file system that turns read-only (a tmpfs of the test's own,
//   remounted): the saves answer their failure and nothing else changes,
//   every lookup the stored bytes; read-write again, a save answers 0 and
//   the files read back whole;
// - of a store file with a second hard link (written in place): every save
//   answers 0 and the files read back whole under both names;
// - so written, saved by two processes at the same moment: each save's
//   commit turns its reads of the file into the lock for writing; one
//   lands while the other gives way at once, its reads let go of (its
//   lookups of blocks not in memory answer none), never both waiting out
//   their bounds; the study that gave way reads no wrong bytes, notes no
//   damage, makes no fatal report, and the files read back whole as the
//   save that landed.
// And one item looked up with the pool short of memory: the resolver and
// the typed fetch answer nothing with 17, no damage, no fatal report; with
// the memory back the item reads right.
//
// ORVANTA_STUDY_ROUNDS=full runs the counts (150 saves in memory and
// on disk, 200 read-only, 100 in place).
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <optional>

#include "HeldLocks.h"
#include "StoreSupport.h"
#include "StudyStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using orvanta_test::StudyStore;

class StudySaves : public StudyStore {
 protected:
  void TearDown() override {
    StudyStore::TearDown();
    std::error_code ec;
    if (!Own.empty()) std::filesystem::remove_all(Own, ec);
  }

  // `rounds` saves (full: full_rounds; at most a few seconds unless full)
  // beside the lookers and the clearer (at once over and over with `every`
  // 0, else once every `every`), collection 16 resized before each; their
  // answers. *fds: the open descriptors after the first save and after the
  // last.
  std::vector<u32> SaveRounds(u32 rounds, u32 full_rounds, std::chrono::milliseconds every,
                              std::pair<u32, u32>* fds = nullptr) {
    std::vector<u32> answers;
    Lookers lookers(this, kLookers);
    Clearing clearing(this, every);
    const u32 count = Full() ? full_rounds : rounds;
    const Clock::time_point start = Clock::now();
    for (u32 round = 0; round < count && (Full() || Clock::now() - start < std::chrono::seconds(5)); ++round) {
      lookers.Some();
      ResizeLead(round);
      if (HasFatalFailure()) break;
      answers.push_back(Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy));
      if (fds && round == 0) fds->first = OpenDescriptors();
    }
    lookers.Some();
    clearing.Stop();
    lookers.Stop();
    if (fds) fds->second = OpenDescriptors();
    return answers;
  }

  static u32 Failures(const std::vector<u32>& answers, u32 want) {
    u32 n = 0;
    for (u32 a : answers) n += a != want;
    return n;
  }

  // Saves beside a clear every `every` (all along with 0): every save 0,
  // every lookup the stored bytes, no descriptor left behind, and the
  // files read back whole.
  void SavesBesideClears(u32 rounds, std::chrono::milliseconds every) {
    std::pair<u32, u32> fds;
    const std::vector<u32> answers = SaveRounds(rounds, 150, every, &fds);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(Failures(answers, 0), 0u) << All();
    ExpectAnswersRight(false);
    EXPECT_GT(Read, 0u);
    EXPECT_LE(fds.second, fds.first) << "descriptors grew over " << answers.size() << " saves";
    ReadBackFromTheFiles();
  }

  std::string Own;  // a folder the fixture made, removed at the end
};

// Saves with the files in memory: their length is the walks', which the
// clears go through all along.
TEST_F(StudySaves, InMemoryBesideClearsAllAlong) {
  SavesBesideClears(40, std::chrono::milliseconds(0));
}

class StudySavesOnDisk : public StudySaves {
 protected:
  void SetUp() override {
    Own = Folder = DiskFolder();
    ASSERT_FALSE(Folder.empty()) << strerror(errno);
    StudySaves::SetUp();
  }
};

// Saves on disk (synced): one clear every 20 ms.
TEST_F(StudySavesOnDisk, BesideAClearEvery20ms) {
  SavesBesideClears(30, std::chrono::milliseconds(20));
}

// A store file with a second name (a hard link, as backups by hard links
// make) is written in place: the saves beside the clears answer 0 and the
// file, under both its names, reads back whole.
TEST_F(StudySavesOnDisk, OfAHardLinkedFileBesideAClearEvery20ms) {
  const std::string link = Folder + "/study-backup.dm";
  ASSERT_EQ(::link(StudyFile.c_str(), link.c_str()), 0) << strerror(errno);
  struct stat before {};
  ASSERT_EQ(stat(StudyFile.c_str(), &before), 0);
  const std::vector<u32> answers = SaveRounds(30, 100, std::chrono::milliseconds(20));
  if (HasFatalFailure()) return;
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(Failures(answers, 0), 0u) << All();
  ExpectAnswersRight(false);
  struct stat after {};
  ASSERT_EQ(stat(StudyFile.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
  EXPECT_EQ(after.st_nlink, 2u);
  ReadBackFromTheFiles();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Bytes(link) == Bytes(StudyFile)) << "the file's other name";
}

// The study's folder on a file system of the test's own that turns
// read-only, as after a disk error.
class StudySavesReadOnly : public StudySaves {
 protected:
  void SetUp() override {
    Own = DiskFolder();
    Mounted = !Own.empty() && mount("orvanta-study", Own.c_str(), "tmpfs", 0, "size=16m,mode=0700") == 0;
    const int error = errno;
    if (Mounted) Folder = Own;
    StudySaves::SetUp();
    if (!Mounted) GTEST_SKIP() << "no tmpfs of the test's own (the tests run as root): " << strerror(error);
  }
  void TearDown() override {
    StudyStore::TearDown();
    if (Mounted) umount2(Own.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(Own, ec);
  }
  bool Remount(unsigned long flags) {
    return mount("orvanta-study", Own.c_str(), "tmpfs", MS_REMOUNT | flags, "size=16m,mode=0700") == 0;
  }
  bool Mounted = false;
};

TEST_F(StudySavesReadOnly, SavesAnswerTheirFailureAndTheStudyStays) {
  ASSERT_TRUE(Remount(MS_RDONLY)) << strerror(errno);
  std::pair<u32, u32> fds;
  const std::vector<u32> answers = SaveRounds(40, 200, std::chrono::milliseconds(20), &fds);
  ASSERT_TRUE(Remount(0)) << strerror(errno);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(Failures(answers, (u32)HRA6_FILE_NOT_OPENED), 0u) << All();
  ExpectAnswersRight(false);
  EXPECT_GT(Read, 0u);
  EXPECT_LE(fds.second, fds.first) << "descriptors grew over " << answers.size() << " saves";
  // Read-write again: the next save keeps the work.
  ResizeLead(7);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy), 0u) << All();
  ReadBackFromTheFiles();
}

// A lookup of an item whose block is not in memory while the pool has none
// to give: no damage in the store.
class StudyShortOfMemory : public StudyStore {
 protected:
  // Takes all of the pool's memory, the largest chunks first (as
  // StoreShortage does).
  void Empty() {
    orvanta_test::TakeAllOfPool(&Brain, &Taken);
  }
  void Refill() {
    for (KuTi& d : Taken) KuTi__HrxChx(&Brain, &d);
    Taken.clear();
    Hrx2_Tz__QuietPoint(&Brain);
  }
  void TearDown() override {
    Refill();
    StudyStore::TearDown();
  }
  std::vector<KuTi> Taken;
};

TEST_F(StudyShortOfMemory, ALookupAnswers17AndNoDamage) {
  const u32 c = kFirst + 2, i = 123, id = TxVx_Make(kStudy, c);
  ASSERT_EQ(StudyItems(c)->Data, nullptr);
  Empty();
  orvanta_test::ClearLog();
  HriKx_v ctx = OtherBrain(12);
  const ToVy r{i, id, {700 + c, Tx_TiJy__JxKz_k}};
  EXPECT_EQ(TxKu__ToVy__Resolve(&ctx, &r, 0), nullptr);
  EXPECT_EQ(ctx.Status, (i32)ORV_ALLOC_FAILED) << "the resolver";
  ctx.Status = 0;
  EXPECT_EQ(Jx_Te__JxKz_p(&ctx, id, i, 0), nullptr);
  EXPECT_EQ(ctx.Status, (i32)ORV_ALLOC_FAILED) << "the typed fetch";
  ctx.Status = 0;
  EXPECT_TRUE(Find("Fails Check").empty()) << "a shortage told as damage\n" << All();
  ExpectAnswersRight(false);
  // The memory back: the item reads right.
  Refill();
  const u8* item = (const u8*)Jx_Te__JxKz_p(&ctx, id, i, 0);
  ASSERT_NE(item, nullptr) << All();
  for (u32 j = 0; j < kItemSize; ++j) EXPECT_EQ(item[j], ByteOf(c, i, j)) << "byte " << j;
  Hrx2_Tz__QuietPoint(&ctx);
}

// How long a side waits for the other before it takes it for missing: far
// past any bound of the program's.
constexpr int kSideWaitMs = 60000;

long long Now() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000ll + t.tv_nsec;
}

// What one side saw: its save's answer and when it ended; for the side that
// failed, what its checks found after it, and for the one that landed,
// whether the files read back whole.
struct Side {
  u32 Answer = 1000;
  long long Ended = 0;
  u32 Lead = 0;  // the count of collection 16 it saved
  bool Checked = false;
  u64 Wrongs = 0;
  bool Damaged = false, Fatal = false, ReadBack = false;
};

// What a side is told to do once both saves ended.
enum Role : char { kNone = 'n', kGaveWay = 'l', kLanded = 'w' };

// Two processes with the study open, its store file of two names (written
// in place), each saving it at the same moment.
class StudySavesAtOnce : public StudySavesOnDisk {
 protected:
  void SetUp() override {
    StudySavesOnDisk::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(::link(StudyFile.c_str(), (Folder + "/study-backup.dm").c_str()), 0) << strerror(errno);
  }

  // The side's save, collection 16 resized for round first.
  void Save(u32 round, Side* side) {
    ResizeLead(round);
    side->Lead = LeadCount;
    side->Answer = Hrx2_Tz__TxKu__SaveAll(&Brain, kStudy);
    side->Ended = Now();
  }
  // Once both saves ended: the side that gave way looks every item up, its
  // blocks given back first, with its study still open; the side that
  // landed reads the files back.
  void After(Role role, Side* side) {
    if (role == kGaveWay) {
      side->Checked = true;
      ClearAll();
      HriKx_v ctx = OtherBrain(40);
      for (u32 n = 0; n < kCount * kStudyItems; ++n) Look(&ctx, n);
      Hrx2_Tz__QuietPoint(&ctx);
      side->Wrongs = Wrongs;
      char what[256];
      side->Damaged = Hrx2_Tz__TxKu__Damaged(kStudy, what, sizeof what);
      std::lock_guard<std::mutex> lock(orvanta_test::LogMutex());
      side->Fatal = !orvanta_test::FatalRecords().empty();
    } else if (role == kLanded) {
      ReadBackFromTheFiles();
      side->ReadBack = !HasFailure();
    }
  }
};

bool Await(int fd, void* out, size_t n) {
  struct pollfd wait {fd, POLLIN, 0};
  return poll(&wait, 1, kSideWaitMs) == 1 && read(fd, out, n) == (ssize_t)n;
}

TEST_F(StudySavesAtOnce, OneLandsWhileTheOtherGivesWayAtOnceAndNoDamageIsNoted) {
  // The child's open files are made its own (their locks too) before either
  // side saves: it holds the study as another process would.
  const std::vector<orvanta_test::HeldLock> held = orvanta_test::HeldLocks();
  ASSERT_FALSE(held.empty()) << "the open study holds its file's lock for reading";
  int up[2], down[2];
  ASSERT_EQ(pipe2(up, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(down, O_CLOEXEC), 0);
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0) << strerror(errno);
  if (child == 0) {
    close(up[0]);
    close(down[1]);
    char c = orvanta_test::LocksOwn(held) ? 'r' : 'x';
    if (write(up[1], &c, 1) != 1 || c != 'r' || !Await(down[0], &c, 1)) _exit(2);
    Side mine;
    Save(2, &mine);
    if (write(up[1], &mine, sizeof mine) != (ssize_t)sizeof mine) _exit(3);
    if (!Await(down[0], &c, 1)) _exit(4);
    After((Role)c, &mine);
    _exit(write(up[1], &mine, sizeof mine) == (ssize_t)sizeof mine ? 0 : 5);
  }
  close(up[1]);
  close(down[0]);
  char c = 0;
  const bool ready = Await(up[0], &c, 1) && c == 'r';
  orvanta_test::LocksSet(held, true);
  Side mine, theirs;
  c = 'g';
  const bool sent = ready && write(down[1], &c, 1) == 1;
  if (sent) Save(1, &mine);
  const bool heard = sent && Await(up[0], &theirs, sizeof theirs);
  // Each side's checks, beside each other: the one that gave way keeps its
  // study open through its own.
  const bool one = heard && (mine.Answer == 0) != (theirs.Answer == 0);
  const Role ours = !one ? kNone : mine.Answer == 0 ? kLanded : kGaveWay;
  const char role = !one ? kNone : ours == kLanded ? kGaveWay : kLanded;
  EXPECT_EQ(write(down[1], &role, 1), 1);
  After(ours, &mine);
  const bool checked = heard && Await(up[0], &theirs, sizeof theirs);
  close(down[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(up[0]);
  ASSERT_TRUE(ready && sent && heard && checked) << "the other process: status " << status;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const Side& winner = mine.Answer == 0 ? mine : theirs;
  const Side& loser = mine.Answer == 0 ? theirs : mine;
  ASSERT_EQ(winner.Answer, 0u) << "one of the two saves lands\n" << All();
  ASSERT_NE(loser.Answer, 0u) << "the other fails: both cannot land over each other's reads";
  EXPECT_LT(loser.Ended, winner.Ended) << "it gives way before the one that lands ends";
  EXPECT_TRUE(loser.Checked);
  EXPECT_EQ(loser.Wrongs, 0u) << "the study that gave way read no wrong bytes";
  EXPECT_FALSE(loser.Damaged) << "nor was it noted damaged";
  EXPECT_FALSE(loser.Fatal) << "nor a fatal report made";
  EXPECT_TRUE(winner.ReadBack) << "the files read back whole as the save that landed";
  struct stat a {}, b {};
  ASSERT_EQ(stat(StudyFile.c_str(), &a), 0);
  ASSERT_EQ(stat((Folder + "/study-backup.dm").c_str(), &b), 0);
  EXPECT_TRUE(a.st_ino == b.st_ino && a.st_nlink == 2) << "written in place: one file under both names";
}

}  // namespace
