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
//   answers 0 and the files read back whole under both names.
// And one item looked up with the pool short of memory: the resolver and
// the typed fetch answer nothing with 17, no damage, no fatal report; with
// the memory back the item reads right.
//
// ORVANTA_STUDY_ROUNDS=full runs the counts (150 saves in memory and
// on disk, 200 read-only, 100 in place).
#include <sys/mount.h>
#include <sys/stat.h>

#include <optional>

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

}  // namespace
