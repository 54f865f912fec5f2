// A file written in place (one with a second hard link) keeps its new bytes
// in a spool on the disk until the commit, never in memory: an unnamed file
// in the user's state folder (or, where its file system makes none, one of
// the file layer's form removed as it is made). Nothing of the spool stays
// after the commit or a drop; a spool whose calls fail, or a state folder
// whose disk is full, is a failure told with the file as it was; and a large
// write does not grow the machine's shared memory by its size. A state
// folder in memory (a tmpfs) is no disk: the spool lies beside the file, and
// a write under a memory limit ends told, never killed, wherever the state
// folder and the file lie.
#include "FileRequests.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "CallFaults.h"
#include "JournalLeft.h"
#include "FullDisk.h"
#include "MemoryLimit.h"

using namespace orvanta_test;

namespace {

std::string Pattern(size_t n, u32 seed) { return JournalBytes(n, seed); }
const std::string kOld = Pattern((1u << 20) - 3000, 1);
const std::string kNew = Pattern((2u << 20) + 5000, 2);

// The bytes of the file at path, read in one go into a string of its
// length (a stream's copies of a file of 64 MiB take seconds); "" where it
// cannot be read.
std::string Whole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  std::string bytes;
  if (fd >= 0 && fstat(fd, &st) == 0) {
    bytes.resize((size_t)st.st_size);
    size_t got = 0;
    for (ssize_t n; got < bytes.size() && (n = pread(fd, &bytes[got], bytes.size() - got, (off_t)got)) > 0;)
      got += (size_t)n;
    bytes.resize(got);
  }
  if (fd >= 0) close(fd);
  return bytes;
}

// Every name in folder.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The machine's shared memory in bytes (what a file in memory takes).
u64 SharedMemory() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  u64 kib = 0;
  while (in >> key) {
    if (key == "Shmem:") {
      in >> kib;
      return kib << 10;
    }
    in.ignore(256, '\n');
  }
  return 0;
}

class InPlaceSpool : public FileRequests {
 protected:
  std::string State;  // the user's state folder, apart from the file's, with "/"

  // The file's folder stays one of the system's (as another of the user's
  // folders) while the state folder is set apart from it.
  void SetUp() override {
    FileRequests::SetUp();
    Kept = SyKi_l.Paths[SYKI_PATH_DATA_COLD];
    SyKi_l.Paths[SYKI_PATH_DATA_COLD] = SyKi_l.Paths[SYKI_PATH_DATA_HOT];
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    State = Dir.Path + "/state/";
    ASSERT_EQ(mkdir(State.c_str(), 0700), 0);
    StateAt(State);
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_DATA_COLD]);
    SyKi_l.Paths[SYKI_PATH_DATA_COLD] = Kept;
    FileRequests::TearDown();
  }
  char* Kept = nullptr;
  void StateAt(const std::string& folder) {
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(folder.c_str());
  }
  std::string Sub;  // the file's folder below Inside ("" or with "/")
  int Told = 0;     // the errno of Write's failed step
  std::string File() const { return Inside + Sub + "f"; }
  // The names beside the file, but the folder "m" a test mounts a file
  // system in memory on.
  std::vector<std::string> Beside() const {
    std::vector<std::string> names = NamesIn(Inside + Sub);
    names.erase(std::remove(names.begin(), names.end(), "m"), names.end());
    return names;
  }
  std::string Second() const { return Inside + Sub + "g"; }

  // The file laid anew with its old bytes and a second name.
  void Lay(const std::string& bytes = kOld) {
    unlink(File().c_str());
    unlink(Second().c_str());
    WriteFile(File(), bytes);
    ASSERT_EQ(link(File().c_str(), Second().c_str()), 0);
    ASSERT_EQ(stat(File().c_str(), &Was), 0);
  }
  // The whole write in place: open, create anew, the new bytes, the
  // commit: 0, or the first step's failure.
  int Write(const std::string& bytes) {
    Hra6_Ku__FileRequest r = Request();
    // A request's name is one component: the folder below Inside is its
    // folder's.
    const std::string folder = Inside + Sub;
    u32 answer = Hra6_Ku__SuKro__TraYaAt(&Brain, &r, folder.c_str(), "f");
    if (!answer) answer = Hra6_Ku__SuKro__ChzAt(&Brain, &r, folder.c_str(), "f");
    if (!answer && RecordOf(r)->PartTag != HRA6_TAG_IN_PLACE) answer = 1000;  // not in place: no test of it
    u64 at = 0;
    if (!answer) answer = Append(r, bytes, &at);
    // A commit that failed leaves the create for its writer to try again or
    // drop, as a step before it does.
    if (!answer && (answer = Commit(r)) == 0) {
      Close(r);  // the reads the open began end too
      return 0;
    }
    Told = errno;
    Hra6_Ku__FileDrop(&Brain, &r);
    Close(r);
    // The first close answers the dropped writer; the request still reads
    // the old file (and holds its lock for reading) until the second.
    Close(r);
    return (int)answer;
  }
  // The file the same file under both names, holding bytes.
  void Holds(const std::string& bytes) {
    struct stat is {};
    ASSERT_EQ(stat(File().c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, Was.st_ino);
    EXPECT_EQ(is.st_nlink, 2u);
    EXPECT_TRUE(SameBytes(Whole(File()), bytes));
    EXPECT_TRUE(SameBytes(Whole(Second()), bytes));
  }

  struct stat Was {};
};

// Where the new bytes wait, with unnamed files and as on a file system
// without them, the write then committed or dropped: a file on the state
// folder's disk with no name and no memory file, and nothing left in the
// state folder (nor beside the file) after. With the state folder in memory
// (a tmpfs), the same on the file's own disk.
TEST_F(InPlaceSpool, TheNewBytesWaitOnADiskAndNothingOfThemStays) {
  struct stat state {}, inside {};
  ASSERT_EQ(stat(State.c_str(), &state), 0);
  ASSERT_EQ(stat(Inside.c_str(), &inside), 0);
  FullDisk memory(Dir.Path + "/memory", "64m");
  if (!memory.Mounted) printf("no tmpfs can be mounted here (root is needed): the state folder on the disk alone\n");
  for (const bool in_memory : {false, true})
    for (const bool named : {false, true})
    for (const bool commit : {true, false}) {
      if (in_memory && !memory.Mounted) continue;
      SCOPED_TRACE(std::string(in_memory ? "the state folder in memory, " : "") +
                   (named ? "named temporaries" : "unnamed files") + (commit ? ", committed" : ", dropped"));
      StateAt(in_memory ? memory.Path + "/" : State);
      const std::string state_folder = in_memory ? memory.Path + "/" : State;
      std::optional<NoUnnamedFiles> no_unnamed;
      if (named) no_unnamed.emplace();
      Lay();
      Hra6_Ku__FileRequest r = Request();
      ASSERT_EQ(Open(r, "f"), 0u) << strerror(errno);
      ASSERT_EQ(Create(r, "f"), 0u);
      ASSERT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
      u64 at = 0;
      ASSERT_EQ(Append(r, kNew, &at), 0u);
      ASSERT_EQ(fflush(RecordOf(r)->Stream), 0);
      const int spool = fileno(RecordOf(r)->Stream);
      char link[64], target[512] = "";
      snprintf(link, sizeof link, "/proc/self/fd/%d", spool);
      ASSERT_GT(readlink(link, target, sizeof target - 1), 0);
      EXPECT_NE(std::string(target).rfind("/memfd:", 0), 0u) << target;
      struct stat st {};
      ASSERT_EQ(fstat(spool, &st), 0);
      EXPECT_EQ(st.st_dev, in_memory ? inside.st_dev : state.st_dev)
          << (in_memory ? "the spool lies on the file's disk" : "the spool lies on the state folder's disk");
      EXPECT_EQ(st.st_nlink, 0u) << "the spool has no name";
      EXPECT_EQ((u64)st.st_size, kNew.size());
      EXPECT_EQ(NamesIn(state_folder), std::vector<std::string>{});
      EXPECT_EQ(NamesIn(Inside), (std::vector<std::string>{"f", "g"}));
      Holds(kOld);  // until the commit
      if (commit) {
        EXPECT_EQ(Commit(r), 0u);
      } else {
        Hra6_Ku__FileDrop(&Brain, &r);
        Close(r);
      }
      Holds(commit ? kNew : kOld);
      EXPECT_EQ(NamesIn(state_folder), std::vector<std::string>{});
      EXPECT_EQ(NamesIn(Inside), (std::vector<std::string>{"f", "g"}));
      if (HasFailure()) return;
    }
}

// The whole write in place (the spool made, the new bytes written to it,
// the commit) with each of its system calls failed in turn, with unnamed
// files and as without them, the errnos taking turns: by default every
// second call, the two ways taking the odd and the even ones; under
// ORVANTA_LONG_TESTS each call with each errno. It answers success only with the new
// bytes in the file; else a failure, the file as it was (its bytes, inode
// and both names). The state folder keeps nothing but names of the file
// layer's form (a named spool whose removal failed), which the next write
// in place removes. The same with the state folder in memory, the spool
// beside the file: each call of its choice of a place (the looks at the
// file systems, the memory room read at the commit, the spool's make
// beside the file) failed in turn too, and what a failure leaves beside
// the file is only of the layer's form; and with the file in memory too,
// the spool in the state folder's memory (its file system fills before the
// machine's memory does), the room read before it is made.
TEST_F(InPlaceSpool, EachCallOfAWriteInPlaceFailedInTurnLeavesTheFileAsItWasOrWhole) {
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  const int stride = every ? 1 : 2;
  FullDisk memory(Dir.Path + "/memory", "64m"), files(Inside + "m", "64m");
  if (!memory.Mounted) printf("no tmpfs can be mounted here (root is needed): the state folder on the disk alone\n");
  enum Place { kDisk, kStateInMemory, kBothInMemory };
  for (const Place place : {kDisk, kStateInMemory, kBothInMemory})
  for (const bool named : {false, true}) {
    const bool in_memory = place != kDisk;
    if ((in_memory && !memory.Mounted) || (place == kBothInMemory && (named || !files.Mounted))) continue;
    Sub = place == kBothInMemory ? "m/" : "";
    StateAt(in_memory ? memory.Path + "/" : State);
    const std::string state_folder = in_memory ? memory.Path + "/" : State;
    std::optional<NoUnnamedFiles> no_unnamed;
    if (named) no_unnamed.emplace();
    for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
      int n = every ? 1 : 1 + named, failures = 0;
      for (;; n += stride) {
        const int error = CallErrors()[every ? pass : (size_t)(n / stride) % CallErrors().size()];
        SCOPED_TRACE(std::string(place == kBothInMemory ? "the state folder and the file in memory, "
                                 : in_memory           ? "the state folder in memory, "
                                                       : "") +
                     (named ? "named temporaries" : "unnamed files") + ", call " + std::to_string(n) +
                     " failed with " + strerror(error));
        Lay();
        const CallFault run = FailCall([&] { return Write(kNew); }, n, error);
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
        EXPECT_NE(run.Answer, 1000) << "written in place";
        SCOPED_TRACE("answer " + std::to_string(run.Answer) + ", the call failed: " + std::to_string(run.Failed));
        failures += run.Answer != 0;
        // A journal an undo that failed left goes back at the next open.
        const int fd = open(File().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(Hra6_Ku__JournalRecover(fd), 0) << strerror(errno);
        close(fd);
        Holds(run.Answer == 0 ? kNew : kOld);
        for (const std::string& name : Beside())
          EXPECT_TRUE(name == "f" || name == "g" || (in_memory && Hra6_Ku__TempNameIs(name.c_str()))) << name;
        for (const std::string& name : NamesIn(state_folder))
          EXPECT_TRUE(Hra6_Ku__TempNameIs(name.c_str())) << name;
        if (!run.Reached) {
          EXPECT_EQ(run.Answer, 0);
          break;
        }
        EXPECT_EQ(Write(kOld + "again"), 0);
        Holds(kOld + "again");
        EXPECT_EQ(NamesIn(state_folder), std::vector<std::string>{});
        EXPECT_EQ(Beside(), (std::vector<std::string>{"f", "g"}));
        if (HasFailure()) return;
      }
      EXPECT_GT(n, 20) << "the write's calls were watched";
      EXPECT_GT(failures, 10 / stride) << "failed calls failed the write";
    }
  }
}

// A state folder on a full disk: the write in place fails, told, the file
// as it was and nothing left there; with room made, the same write is
// whole.
TEST_F(InPlaceSpool, AFullStateFolderIsAFailureToldWithTheFileAsItWas) {
  FullDisk disk(Dir.Path + "/small", "1m");
  if (!disk.Mounted) GTEST_SKIP() << "no tmpfs can be mounted here (root is needed)";
  StateAt(disk.Path + "/");
  const std::string big = Pattern(4u << 20, 3);
  Lay();
  errno = 0;
  EXPECT_NE(Write(big), 0);
  Holds(kOld);
  EXPECT_EQ(NamesIn(disk.Path), std::vector<std::string>{});
  ASSERT_TRUE(disk.Resize("16m"));
  EXPECT_EQ(Write(big), 0) << strerror(errno);
  Holds(big);
  EXPECT_EQ(NamesIn(disk.Path), std::vector<std::string>{});
}

// A write in place of 64 MiB, held until its commit: the machine's shared
// memory (where a file in memory lies) grows by far less than the file.
// Measured up to three times, the least growth taken: another program's
// use of shared memory meanwhile cannot make a spool in memory look like one
// on the disk, only the other way round once in a while.
TEST_F(InPlaceSpool, ALargeWriteInPlaceDoesNotGrowSharedMemoryByItsSize) {
  struct statfs fs {};
  ASSERT_EQ(statfs(State.c_str(), &fs), 0);
  if (fs.f_type == TMPFS_MAGIC) GTEST_SKIP() << "the test's state folder lies in memory (tmpfs)";
  const std::string bytes = Pattern(64u << 20, 4);
  u64 least = ~0ull;
  for (int round = 0; round < 3 && least >= bytes.size() / 4; ++round) {
    Lay();
    const u64 before = SharedMemory();
    Hra6_Ku__FileRequest r = Request();
    ASSERT_EQ(Open(r, "f"), 0u);
    ASSERT_EQ(Create(r, "f"), 0u);
    ASSERT_EQ(RecordOf(r)->PartTag, HRA6_TAG_IN_PLACE);
    u64 at = 0;
    ASSERT_EQ(Append(r, bytes, &at), 0u);
    ASSERT_EQ(fflush(RecordOf(r)->Stream), 0);
    const u64 during = SharedMemory();
    least = std::min(least, during > before ? during - before : 0);
    EXPECT_EQ(Commit(r), 0u);
    Holds(bytes);
    EXPECT_EQ(NamesIn(State), std::vector<std::string>{});
  }
  EXPECT_LT(least, bytes.size() / 4) << "shared memory grew by " << least << " bytes for a write of " << bytes.size();
}

// The memory room read as the process's group keeps it: in a group of
// 64 MiB it is below that, whatever the machine has, and 16 MiB more of the
// process's own memory takes about 16 MiB of it.
TEST(MemoryRoom, IsTheProcesssGroupsAndFallsAsTheProcessTakesMemory) {
  MemoryLimit limit(64u << 20);
  if (!limit.Made()) GTEST_SKIP() << limit.Why;
  const CallFault run = FailCall(
      [] {
        u64 before = 0, after = 0;
        if (Hra6_Ku__MemoryRoom(&before) != 0) return 1;
        constexpr size_t kTaken = 16u << 20;
        // Each page written through a volatile pointer: a block written and
        // never read could be left out by the compiler.
        volatile char* taken = (volatile char*)malloc(kTaken);
        if (!taken) return 2;
        for (size_t at = 0; at < kTaken; at += 4096) taken[at] = 1;
        if (Hra6_Ku__MemoryRoom(&after) != 0) return 1;
        free((void*)taken);
        if (before > (64u << 20)) return 3;
        const u64 fell = before > after ? before - after : 0;
        return fell > kTaken * 3 / 4 && fell < kTaken * 5 / 4 ? 0 : 4;
      },
      0, 0, false, [&] {
        if (!limit.Join()) _exit(119);
      });
  EXPECT_EQ(run.Answer, 0) << "1: not read; 3: more than the group's limit; 4: did not fall by what was taken";
}

// A write in place of 64 MiB in a memory group of 48 MiB (no swap), the
// state folder and the file each on the disk or in memory (a tmpfs of
// 1 GiB, or of 4 MiB: one that fills before the group's memory does): it
// is never killed. With the spool on a disk it is whole; where the journal
// of the old bytes (a file of 64 MiB), the spool or the file's growth could
// only lie in memory the group does not have, it fails told, the file as it
// was. A spool in a memory file system smaller than the memory left fills
// it, told too.
TEST_F(InPlaceSpool, AWriteInPlaceUnderAMemoryLimitEndsToldNeverKilled) {
  MemoryLimit limit(48u << 20);
  if (!limit.Made()) GTEST_SKIP() << limit.Why;
  FullDisk big(Dir.Path + "/memory", "1g"), small(Dir.Path + "/small", "4m"), files(Inside + "m", "1g");
  if (!big.Mounted || !small.Mounted || !files.Mounted) GTEST_SKIP() << "no tmpfs can be mounted here (root is needed)";
  enum Place { kDisk, kMemory, kSmall };
  struct Row {
    const char* What;
    Place At;
    bool FileInMemory;
    bool OldLarge;
    int Error;  // what the write fails with (0: it is whole)
  };
  const Row rows[] = {
      {"the state folder and the file on the disk", kDisk, false, false, 0},
      {"the state folder in memory: the spool beside the file", kMemory, false, false, 0},
      {"the state folder in memory, over a file of 64 MiB: its journal does not fit", kMemory, false, true, ENOMEM},
      {"the state folder and the file in memory: no disk for the spool", kMemory, true, false, ENOMEM},
      {"the state folder in a small memory file system and the file in memory: the spool fills it", kSmall, true,
       false, ENOSPC},
      {"the file in memory, the state folder on the disk: the file's growth does not fit", kDisk, true, false,
       ENOMEM},
  };
  const std::string bytes = Pattern(64u << 20, 5), large = Pattern(64u << 20, 6);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    const auto started = std::chrono::steady_clock::now();
    Sub = row.FileInMemory ? "m/" : "";
    StateAt(row.At == kDisk ? State : row.At == kMemory ? big.Path + "/" : small.Path + "/");
    const std::string& old = row.OldLarge ? large : kOld;
    Lay(old);
    // The child answers 0, or the errno of the step that failed.
    const CallFault run = FailCall([&] { return Write(bytes) == 0 ? 0 : Told ? Told : -2; }, 0, 0, false, [&] {
      if (!limit.Join()) _exit(119);
    });
    EXPECT_EQ(run.Signal, 0) << "the write was killed";
    ASSERT_GE(run.Answer, 0);
    EXPECT_EQ(run.Answer, row.Error) << strerror(run.Answer);
    Holds(run.Answer == 0 ? bytes : old);
    for (const std::string& folder : {State, big.Path + "/", small.Path + "/"})
      EXPECT_EQ(NamesIn(folder), std::vector<std::string>{}) << folder;
    EXPECT_EQ(Beside(), (std::vector<std::string>{"f", "g"}));
    unlink(File().c_str());
    unlink(Second().c_str());
    printf("%s: %.1f s\n", row.What,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (HasFailure()) return;
  }
}

}  // namespace
