// What puts a file back after a cut commit, on a file system that comes back
// under another device number: an ext4 image mounted through one loop
// device, a commit's journal (or the pair's hold, or the kept link of a
// save by rename) left as a cut leaves it, the image unmounted and mounted
// again through another loop device (its st_dev differs, its UUID stays).
// Every name's read, the store's open and the start's sweep put the file
// back whole. And a sweep that runs while the image is not mounted (or its
// folder is gone) keeps the journal: once the disk is back the file is put
// back. The state folder lies on another file system (the test's folder).
#include "FileRequests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

// The allocator that fails allocations is OneSave_test.cpp's.
#define ORVANTA_ALLOCATION_FAULTS_ELSEWHERE 1
#include "AllocationFaults.h"
#include "CallFaults.h"
#include "JournalLeft.h"
#include "LoopImage.h"

using namespace orvanta_test;

namespace {

std::string Bytes(size_t n, u32 seed) { return JournalBytes(n, seed); }
const std::string kOld = Bytes(300000, 1);
const std::string kNew = Bytes(420000, 2);
// What a cut part-way through a commit's copy leaves in the file.
const std::string kTorn = kNew.substr(0, 65536) + kOld.substr(65536);

class JournalRemount : public FileRequests {
 protected:
  std::unique_ptr<LoopImage> Disk;
  std::string On;  // the image's folder, with "/"

  void SetUp() override {
    FileRequests::SetUp();
    Disk = std::make_unique<LoopImage>(Dir.Path + "/disk.img", Inside + "disk");
    if (!Disk->Why.empty()) GTEST_SKIP() << Disk->Why;
    On = Disk->Folder + "/";
  }
  void TearDown() override {
    Disk.reset();  // unmounted and detached in every path
    FileRequests::TearDown();
  }

  // Mounted again through another loop device: its number changed.
  void Remount() {
    const unsigned long long was = Disk->Device();
    ASSERT_TRUE(Disk->MountAgain()) << Disk->Why;
    ASSERT_NE(Disk->Device(), was) << "the same device number again";
  }

  // The state folder's journals (the image's folder is none of them).
  std::vector<std::string> Journals() { return Temporaries(Inside); }

  // f (and g, a second name) on the image with its old bytes, journalled
  // for a commit of kNew and left torn as a cut commit leaves it.
  void LayTorn(const std::string& folder, bool two) {
    unlink((folder + "f").c_str());
    unlink((folder + "g").c_str());
    WriteFile(folder + "f", kOld);
    if (two) {
      ASSERT_EQ(link((folder + "f").c_str(), (folder + "g").c_str()), 0);
    }
    ASSERT_NE(JournalLeft(folder + "f", kNew), "");
    WriteFile(folder + "f", kTorn);
    ASSERT_EQ(Journals().size(), 1u);
  }

  static std::string ReadPath(const std::string& path) { return ReadThroughProgram(path); }

  // The store's open of path.
  static int Recover(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int r = fd >= 0 ? Hra6_Ku__JournalRecover(fd) : -1;
    if (fd >= 0) close(fd);
    return r;
  }

  // A request of name in folder (on the image, a folder of the system's).
  u32 OpenAt(Hra6_Ku__FileRequest& r, const std::string& folder, const char* name) {
    r.Folder = Text(folder);
    r.Name = Text(name);
    return Hra6_Ku__SuKro__TraYa_Yz_wq(&Brain, &r);
  }

  // A store file's save held for its companion's, the process then ended
  // between the two commits (a child of the test's, nothing let go of).
  int SaveKilledBetweenCommits(const std::string& bytes, bool in_place) {
    return FailCall(
               [&] {
                 Hra6_Ku__FileRequest r = Request();
                 u64 at = 0;
                 const bool held = OpenAt(r, On, "f") == 0 && Hra6_Ku__SuKro__Chz_Yz_wq(&Brain, &r) == 0 &&
                                   (RecordOf(r)->PartTag == HRA6_TAG_IN_PLACE) == in_place &&
                                   Append(r, bytes, &at) == 0 && Hra6_Ku__SuKro__JournalHold(&Brain, &r) == 0 &&
                                   Commit(r) == 0;
                 return held ? 0 : 1;
               },
               0, 0)
        .Answer;
  }

  // The store's open as a new process runs it, the companion holding the
  // save whose store file is companion.
  int StoreOpen(const std::string& companion) {
    Hra6_Ku__FileRequest r = Request();
    if (OpenAt(r, On, "f") != 0) return -1;
    bool replaced = false;
    struct Matching {
      const std::string* Path;
      const std::string* Companion;
      static int Holds(void* data, int fd, u64 at) {
        const Matching* m = (const Matching*)data;
        std::string got;
        if (fd < 0) return ReadFile(*m->Path) == *m->Companion ? 1 : 0;
        got.resize(m->Companion->size() + 1);
        const ssize_t n = pread(fd, got.data(), got.size(), (off_t)at);
        if (n < 0) return -1;
        // A hold's kept bytes (at > 0) run on into its checks: a store
        // knows its own length from its head.
        got.resize(at > 0 && (size_t)n > m->Companion->size() ? m->Companion->size() : (size_t)n);
        return got == *m->Companion ? 1 : 0;
      }
    };
    const std::string path = On + "f";
    Matching m{&path, &companion};
    const u32 answer = Hra6_Ku__SuKro__JournalRecover(&Brain, &r, Matching::Holds, &m, &replaced);
    const int e = errno;
    Close(r);
    errno = e;
    return answer == 0 ? 0 : -1;
  }
};

// A file of one name and one of two names, left torn with its journal,
// its disk mounted again under another device number: put back whole by
// the start's sweep, by a read through each name, by the store's open.
TEST_F(JournalRemount, AJournalIsPlayedAfterAMountUnderAnotherDevice) {
  const struct {
    const char* What;
    bool Two;
    std::function<int()> Step;
  } rows[] = {
      {"one name, the start's sweep", false, [] { return Hra6_Ku__JournalSweep(); }},
      {"one name, a read", false, [this] { return SameBytes(ReadPath(On + "f"), kOld) ? 0 : -1; }},
      {"one name, the store's open", false, [this] { return Recover(On + "f"); }},
      {"two names, the start's sweep", true, [] { return Hra6_Ku__JournalSweep(); }},
      {"two names, a read through the first", true,
       [this] { return SameBytes(ReadPath(On + "f"), kOld) ? 0 : -1; }},
      {"two names, a read through the second", true,
       [this] { return SameBytes(ReadPath(On + "g"), kOld) ? 0 : -1; }},
      {"two names, the store's open through the second", true,
       [this] { return Recover(On + "g"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    ASSERT_NO_FATAL_FAILURE(LayTorn(On, row.Two));
    ASSERT_NO_FATAL_FAILURE(Remount());
    EXPECT_EQ(row.Step(), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld));
    if (row.Two) EXPECT_TRUE(SameBytes(ReadFile(On + "g"), kOld));
    EXPECT_EQ(Journals(), std::vector<std::string>{}) << "played and gone";
    if (HasFailure()) return;
  }
}

// A sweep that cannot reach the file keeps its journal, whatever it finds
// in its place: the disk not mounted (its folder then an empty one on
// another file system), its mount point gone, the file's folder gone from
// the mounted disk. Once the disk (or the folder) is back, the next sweep
// puts the file back. Where the disk shows the file gone (one name, removed
// or another file at its name), the journal goes.
TEST_F(JournalRemount, TheSweepKeepsTheJournalOfAFileItCannotReach) {
  enum Away { kUnmounted, kMountPointGone, kFolderMoved };
  const struct {
    const char* What;
    Away How;
    bool Two;
  } rows[] = {
      {"one name, the disk not mounted", kUnmounted, false},
      {"two names, the disk not mounted", kUnmounted, true},
      {"one name, the mount point gone", kMountPointGone, false},
      {"one name, its folder moved away on the disk", kFolderMoved, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    // At the disk's top, whose folder is an empty one on another file
    // system while the disk is not mounted; in a folder of its own where
    // that folder moves.
    const std::string folder = row.How == kFolderMoved ? On + "sub/" : On;
    if (row.How == kFolderMoved) {
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    }
    ASSERT_NO_FATAL_FAILURE(LayTorn(folder, row.Two));
    const std::vector<std::string> left = Journals();
    if (row.How == kFolderMoved) {
      ASSERT_EQ(rename(folder.c_str(), (On + "away").c_str()), 0);
    } else {
      ASSERT_TRUE(Disk->Unmount()) << Disk->Why;
      if (row.How == kMountPointGone) {
        ASSERT_EQ(rmdir(Disk->Folder.c_str()), 0);
      }
    }
    EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
    EXPECT_EQ(Journals(), left) << "kept for the file's next open";
    if (row.How == kFolderMoved) {
      ASSERT_EQ(rename((On + "away").c_str(), folder.c_str()), 0);
    } else {
      if (row.How == kMountPointGone) {
        ASSERT_EQ(mkdir(Disk->Folder.c_str(), 0755), 0);
      }
      ASSERT_NO_FATAL_FAILURE(Remount());
    }
    EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(folder + "f"), kOld)) << "put back once the disk is back";
    EXPECT_EQ(Journals(), std::vector<std::string>{});
    if (row.How == kFolderMoved) std::filesystem::remove_all(folder);
    if (HasFailure()) return;
  }
  // The disk there, the file shown gone from its one name.
  for (const bool other : {false, true}) {
    SCOPED_TRACE(other ? "another file at its one name" : "its one name removed");
    ASSERT_NO_FATAL_FAILURE(LayTorn(On, false));
    ASSERT_NO_FATAL_FAILURE(Remount());
    ASSERT_EQ(unlink((On + "f").c_str()), 0);
    if (other) WriteFile(On + "f", kNew);
    EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
    EXPECT_EQ(Journals(), std::vector<std::string>{}) << "its file is gone";
    if (other) EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kNew)) << "the other file untouched";
  }
}

// A store file saved held for its companion, the process ended between the
// two commits, then the disk mounted again under another device number: the
// store's next open puts the last whole pair's file back, in place (the
// pair's hold) and by rename (the kept link's record).
TEST_F(JournalRemount, ASaveEndedBetweenItsTwoCommitsIsPutBackAfterAMountUnderAnotherDevice) {
  for (const bool in_place : {true, false}) {
    SCOPED_TRACE(in_place ? "saved in place (a second name)" : "saved by rename");
    unlink((On + "g").c_str());
    WriteFile(On + "f", kOld);
    if (in_place) {
      ASSERT_EQ(link((On + "f").c_str(), (On + "g").c_str()), 0);
    }
    ASSERT_EQ(SaveKilledBetweenCommits(kNew, in_place), 0);
    ASSERT_TRUE(SameBytes(ReadFile(On + "f"), kNew)) << "the store file's commit went through";
    ASSERT_EQ(Journals().size(), 1u) << (in_place ? "the hold" : "the kept link's record");
    ASSERT_NO_FATAL_FAILURE(Remount());
    EXPECT_EQ(StoreOpen(kOld), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld)) << "the last whole pair";
    if (in_place) EXPECT_TRUE(SameBytes(ReadFile(On + "g"), kOld));
    EXPECT_EQ(Journals(), std::vector<std::string>{});
    EXPECT_EQ(Temporaries(On), std::vector<std::string>{}) << "nor a kept link";
    if (HasFailure()) return;
  }
}

// Each system call of the start's sweep failed in turn (each errno in turn
// over the calls; every errno at every call with ORVANTA_LONG_TESTS): a
// journal whose file it reaches goes only with the old bytes back, one
// whose disk is not mounted always stays as it was; the sweep after it
// (the disk back) puts the file back.
TEST_F(JournalRemount, EachCallOfTheSweepFailedInTurn) {
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  for (const bool mounted : {true, false}) {
    ASSERT_NO_FATAL_FAILURE(LayTorn(On, false));
    const std::vector<std::string> left = Journals();
    const std::string journal = ReadFile(Inside + left[0]);
    if (!mounted) ASSERT_TRUE(Disk->Unmount()) << Disk->Why;
    int calls = 0;
    for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass)
      for (int n = 1;; ++n) {
        const int error = CallErrors()[every ? pass : (size_t)n % CallErrors().size()];
        SCOPED_TRACE(std::string(mounted ? "the disk there" : "the disk not mounted") + ", call " +
                     std::to_string(n) + " failed with " + strerror(error));
        WriteFile(Inside + left[0], journal);
        if (mounted) WriteFile(On + "f", kTorn);
        const CallFault run = FailCall([] { return Hra6_Ku__JournalSweep() == 0 ? 0 : errno ? errno : -1; }, n, error);
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
        if (!run.Reached) EXPECT_EQ(run.Answer, 0) << strerror(run.Answer);
        const bool kept = Journals() == left;
        if (kept) EXPECT_TRUE(SameBytes(ReadFile(Inside + left[0]), journal)) << "kept as it was";
        if (!mounted) {
          EXPECT_TRUE(kept) << "the disk not mounted: nothing shows the file gone";
        } else {
          if (!kept) EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld)) << "gone only with the old bytes back";
          if (!run.Reached) EXPECT_FALSE(kept);
          EXPECT_TRUE(SameBytes(ReadPath(On + "f"), kOld)) << "the next read";
        }
        if (HasFailure()) return;
        if (!run.Reached) {
          calls = run.Calls;
          break;
        }
      }
    // Its listing, the journal's look and head, the folder's and the
    // file's looks and ids, the play-back and the removal.
    EXPECT_GT(calls, mounted ? 20 : 6);
    if (!mounted) {
      ASSERT_NO_FATAL_FAILURE(Remount());
      EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
      EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld));
      EXPECT_EQ(Journals(), std::vector<std::string>{});
    }
  }
}

#if ORVANTA_ALLOCATIONS_FAILED
// Each allocation of the start's sweep failed in turn: as each failed call
// above, the journal goes only with the old bytes back, and stays while its
// disk is not mounted.
TEST_F(JournalRemount, EachAllocationOfTheSweepFailedInTurn) {
  for (const bool mounted : {true, false}) {
    ASSERT_NO_FATAL_FAILURE(LayTorn(On, false));
    const std::vector<std::string> left = Journals();
    const std::string journal = ReadFile(Inside + left[0]);
    if (!mounted) ASSERT_TRUE(Disk->Unmount()) << Disk->Why;
    long n = 1;
    for (;; ++n) {
      SCOPED_TRACE(std::string(mounted ? "the disk there" : "the disk not mounted") + ", allocation " +
                   std::to_string(n) + " failed");
      WriteFile(Inside + left[0], journal);
      if (mounted) WriteFile(On + "f", kTorn);
      AllocationFaultsArm(n);
      const int answer = Hra6_Ku__JournalSweep();
      const int e = errno;
      const bool reached = AllocationFaultsDisarm();
      if (answer != 0) EXPECT_EQ(e, ENOMEM) << strerror(e);
      if (!reached) EXPECT_EQ(answer, 0);
      const bool kept = Journals() == left;
      if (kept) EXPECT_TRUE(SameBytes(ReadFile(Inside + left[0]), journal));
      if (!mounted) EXPECT_TRUE(kept);
      if (mounted && !kept) EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld));
      if (mounted) EXPECT_TRUE(SameBytes(ReadPath(On + "f"), kOld)) << "the next read";
      if (HasFailure() || !reached) break;
    }
    EXPECT_GT(n, 1) << "the sweep allocates (its listing)";
    if (!mounted) ASSERT_NO_FATAL_FAILURE(Remount());
    if (HasFailure()) return;
  }
}
#endif

// A journal an earlier build left, its head and name made from the device
// number: the start's sweep plays it back where that device still holds its
// file, and keeps it (never removed, never played) where the disk came back
// under another number.
TEST_F(JournalRemount, AJournalOfTheEarlierFormIsPlayedOnlyWhereItsDeviceHoldsTheFile) {
  const auto crc = [](const u8* p, size_t n) {
    u32 c = ~0u;
    while (n--) {
      c ^= *p++;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
  };
  // The journal left for f rewritten in the earlier form: its name.
  const auto earlier = [&]() -> std::string {
    const std::vector<std::string> left = Journals();
    if (left.size() != 1) return "";
    std::string bytes = ReadFile(Inside + left[0]);
    struct stat st {};
    if (bytes.size() < 80 || stat((On + "f").c_str(), &st) != 0) return "";
    u64 device = st.st_dev, inode = 0, born = 0;
    u32 generation = 0, none = 0;
    memcpy(&inode, &bytes[16], 8);
    memcpy(&generation, &bytes[36], 4);
    memcpy(&born, &bytes[40], 8);
    memcpy(&bytes[0], "ORVJRNL2", 8);
    memcpy(&bytes[8], &device, 8);
    memcpy(&bytes[72], &none, 4);
    const u32 head = crc((const u8*)bytes.data(), 76);
    memcpy(&bytes[76], &head, 4);
    char text[128], name[HRA6_TEMP_ROOM];
    snprintf(text, sizeof text, "orvanta-journal %llx %llx %llx %x", (unsigned long long)device,
             (unsigned long long)inode, (unsigned long long)born, generation);
    u64 h = 0xcbf29ce484222325ull;
    for (const u8* p = (const u8*)text; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
    snprintf(name, sizeof name, ".orvanta-%016llx-%u", (unsigned long long)h, HRA6_TEMP_TAGS - 1);
    unlink((Inside + left[0]).c_str());
    WriteFile(Inside + name, bytes);
    return name;
  };
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "the disk under another device number" : "the same device");
    ASSERT_NO_FATAL_FAILURE(LayTorn(On, false));
    const std::string name = earlier();
    ASSERT_NE(name, "");
    if (moved) ASSERT_NO_FATAL_FAILURE(Remount());
    EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
    EXPECT_TRUE(SameBytes(ReadPath(On + "f"), moved ? kTorn : kOld));
    EXPECT_EQ(Journals(), moved ? std::vector<std::string>{name} : std::vector<std::string>{});
    unlink((Inside + name).c_str());
    if (HasFailure()) return;
  }
}

}  // namespace

namespace {

// A block-level copy of the disk (as dd or a snapshot makes it: the same
// id, inodes, generations and birth times), taken with a file left torn and
// its journal (or before its commit: the copy holds the old file whole),
// mounted beside the original, or in its place while the original is
// mounted elsewhere (the same device), read-write or read-only. Nothing
// done through the copy takes the original's journal: a read, a request's
// open, the store's open and the start's sweep leave the copy's file as the
// copy holds it (a read gives those bytes, never refused for the other
// disk's journal), and the journal as it was; a save in place of the copy's
// file fails (EEXIST) rather than take the journal's name; the original's
// next read then puts the original back.
TEST_F(JournalRemount, ACopyOfTheDiskNeverTakesTheOriginalsJournal) {
  enum Step { kRead, kRequest, kStoreOpen, kSweep, kSave };
  const struct {
    const char* What;
    Step How;
  } steps[] = {{"a read", kRead}, {"a request's open", kRequest}, {"the store's open", kStoreOpen},
               {"the start's sweep", kSweep}, {"a save in place's journal", kSave}};
  // ext4 is the fixture's disk; XFS and btrfs where their tools and the
  // kernel's support are to be had (btrfs gives a second mounted copy an id
  // of its own: its file is another file then).
  for (const std::string type : {"ext4", "xfs", "btrfs"}) {
    std::unique_ptr<LoopImage> own;
    if (type != "ext4") {
      own = std::make_unique<LoopImage>(Dir.Path + "/" + type + ".img", Inside + type, 320, type);
      if (!own->Why.empty()) {
        printf("skipped %s: %s\n", type.c_str(), own->Why.c_str());
        continue;
      }
    }
    LoopImage* const disk = own ? own.get() : Disk.get();
    const std::string on = disk->Folder + "/";
    for (const bool before : {false, true})
      for (const bool in_place : {false, true})
        for (const bool read_only : {false, true})
          for (const auto& step : steps) {
            // btrfs mounts the original again with an id of its own while
            // a copy of it is mounted: nothing of its journal to find then.
            if (in_place && type == "btrfs") continue;
            SCOPED_TRACE(type + ": " + std::string(before ? "copied before the commit" : "copied after the cut") +
                         (in_place ? ", in the original's place" : ", beside the original") +
                         (read_only ? ", read-only, " : ", ") + step.What);
            unlink((on + "f").c_str());
            WriteFile(on + "f", kOld);
            std::unique_ptr<LoopImage> copy;
            const auto take = [&] {
              copy = std::make_unique<LoopImage>(Dir.Path + "/copy.img", Inside + "copy", *disk, read_only);
            };
            if (before) take();
            ASSERT_NE(JournalLeft(on + "f", kNew), "");
            WriteFile(on + "f", kTorn);
            if (!before) take();
            if (!copy->Why.empty()) GTEST_SKIP() << copy->Why;
            const std::string holds = before ? kOld : kTorn;
            const std::vector<std::string> left = Journals();
            ASSERT_EQ(left.size(), 1u);
            const std::string journal = ReadFile(Inside + left[0]);
            if (in_place) {
              ASSERT_TRUE(disk->Move(Inside + "moved")) << disk->Why;
              ASSERT_TRUE(copy->Move(disk->Folder)) << copy->Why;
            }
            const std::string original = disk->At + "/f", copied = copy->At + "/f";
            ASSERT_NE(disk->Device(), copy->Device());
            int answer = 0;
            switch (step.How) {
              case kRead:
                EXPECT_TRUE(SameBytes(ReadPath(copied), holds)) << "read as the copy holds it";
                break;
              case kRequest: {
                Hra6_Ku__FileRequest r = Request();
                answer = (int)OpenAt(r, copy->At + "/", "f");
                if (answer == 0) Close(r);
                break;
              }
              case kStoreOpen:
                answer = Recover(copied);
                break;
              case kSweep:
                answer = Hra6_Ku__JournalSweep();
                break;
              case kSave: {
                // A read-only copy takes no save at all.
                const int fd = open(copied.c_str(), O_RDWR | O_CLOEXEC);
                if (read_only) {
                  EXPECT_EQ(fd, -1);
                  EXPECT_EQ(errno, EROFS);
                  break;
                }
                ASSERT_GE(fd, 0) << strerror(errno);
                Hra6_Ku__Journal j{};
                j.Fd = j.Folder = j.Lock = -1;
                // Where the copy reports the original's id, its journal's name
                // is the original's: refused. A copy given an id of its own is
                // another file system, its journal its own.
                const bool made = Hra6_Ku__JournalWrite(fd, -1, &j);
                if (made) {
                  EXPECT_TRUE(Hra6_Ku__JournalEnd(&j)) << strerror(errno);
                } else {
                  EXPECT_EQ(errno, EEXIST) << strerror(errno);
                  Hra6_Ku__JournalClose(&j);
                }
                if (type == "ext4") EXPECT_FALSE(made) << "the copy's journal took the original's name";
                close(fd);
                break;
              }
            }
            EXPECT_EQ(answer, 0) << strerror(errno);
            EXPECT_TRUE(SameBytes(ReadFile(copied), holds)) << "the copy's file as it was";
            // The sweep looks at the journal's path: the original there is
            // put back, the copy there is passed over.
            if (step.How == kSweep && !in_place) {
              EXPECT_EQ(Journals(), std::vector<std::string>{});
              EXPECT_TRUE(SameBytes(ReadFile(original), kOld));
            } else {
              EXPECT_EQ(Journals(), left) << "the original's journal stays";
              if (Journals() == left) EXPECT_TRUE(SameBytes(ReadFile(Inside + left[0]), journal)) << "as it was";
            }
            EXPECT_TRUE(SameBytes(ReadPath(original), kOld)) << "the original's read puts it back";
            EXPECT_EQ(Journals(), std::vector<std::string>{});
            EXPECT_TRUE(SameBytes(ReadFile(copied), holds)) << "the copy's file still as it was";
            copy.reset();
            if (in_place) ASSERT_TRUE(disk->Move(disk->Folder)) << disk->Why;
            unlink((Dir.Path + "/copy.img").c_str());
            if (HasFailure()) return;
          }
  }
}

// At the start's sweep, each call that asks the journal's file for a part
// of its key answered as a file system without that part answers (the
// generation's ioctl ENOTTY, EINVAL or EOPNOTSUPP; statx with no birth
// time), each in turn: the file is never taken for another that took its
// inode, so its journal (the only copy of its last good bytes) is kept, or
// played back, never removed over the torn file. The next sweep puts it
// back.
TEST_F(JournalRemount, AKeyPartACallCouldNotGiveNeverMakesTheFileAnother) {
  const struct {
    const char* What;
    int Call;
    int Error;
    bool NoBirth;
  } rows[] = {
      {"an ioctl answered ENOTTY", SYS_ioctl, ENOTTY, false},
      {"an ioctl answered EINVAL", SYS_ioctl, EINVAL, false},
      {"an ioctl answered EOPNOTSUPP", SYS_ioctl, EOPNOTSUPP, false},
      {"a statx answered with no birth time", SYS_statx, EIO, true},
  };
  ASSERT_NO_FATAL_FAILURE(LayTorn(On, false));
  const std::vector<std::string> left = Journals();
  const std::string journal = ReadFile(Inside + left[0]);
  for (const auto& row : rows) {
    int calls = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(row.What) + ", call " + std::to_string(n) + " of its kind");
      WriteFile(Inside + left[0], journal);
      WriteFile(On + "f", kTorn);
      const CallFault run = FailCall([] { return Hra6_Ku__JournalSweep() == 0 ? 0 : errno ? errno : -1; }, n,
                                     row.Error, false, [&] {
                                       call_faults::TheWatch().Only = {row.Call};
                                       call_faults::TheWatch().NoBirth = row.NoBirth;
                                     });
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      const bool kept = Journals() == left;
      if (kept) {
        EXPECT_TRUE(SameBytes(ReadFile(Inside + left[0]), journal)) << "kept as it was";
      } else {
        EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld)) << "gone only with the old bytes back";
      }
      EXPECT_EQ(Hra6_Ku__JournalSweep(), 0) << strerror(errno);
      EXPECT_TRUE(SameBytes(ReadFile(On + "f"), kOld)) << "the next sweep";
      EXPECT_EQ(Journals(), std::vector<std::string>{});
      if (HasFailure()) return;
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 0) << strerror(run.Answer);
        calls = run.Calls;
        break;
      }
    }
    // The file's generation, or its birth time, is asked at least once.
    EXPECT_GE(calls, 1) << row.What;
  }
}

}  // namespace
