// A move to another file system (a tmpfs mounted in a folder of the system's)
// moves the file: the destination's name then holds the moved file with its
// bytes, mode, owner, group and times, an empty one as any other, while a
// second name of a file the move replaced keeps that file. Killed at any of
// its calls, it leaves both names as before or the destination holding the
// moved file (the source too, a leftover the same move run again removes).
// Each runs with unnamed temporaries and as on a file system without them,
// as root (the mount and other users' files need it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FullDisk.h"
#include "MoveTracing.h"

using namespace orvanta_test;

namespace {

constexpr char kMoved[] = "MOVED-BYTES", kOld[] = "OLD-BYTES";
constexpr uid_t kOther = 1234;
constexpr time_t kMovedTime = 1500000000;  // the moved file's modification time, long past

struct Mode {
  const char* What;
  bool Named;
};
constexpr Mode kModes[] = {{"unnamed temporaries", false}, {"named temporaries", true}};

// What a user sees of a file: its bytes, mode, owner, group, links and
// modification time, as text ("" for none).
std::string Seen(const std::string& bytes, unsigned mode, uid_t uid, gid_t gid, nlink_t links, time_t modified) {
  char text[128];
  snprintf(text, sizeof text, "mode 0%o, %u:%u, %u links, modified %lld: ", mode, (unsigned)uid, (unsigned)gid,
           (unsigned)links, (long long)modified);
  return text + bytes;
}

std::string SeenOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  return Seen(ReadFile(path), st.st_mode & 07777, st.st_uid, st.st_gid, st.st_nlink, st.st_mtim.tv_sec);
}

// One move: its source file, and what lies at the destination before it.
struct Row {
  const char* What;
  std::string Bytes;  // the moved file's
  unsigned Mode;
  uid_t Uid;
  gid_t Gid;
  unsigned OldMode;  // a root's file holding kOld at the destination with this mode (0: the name is free)
  bool Second;       // that file has a second name "g" beside it
};

const Row kRows[] = {
    {"to a free name", kMoved, 0644, 0, 0, 0, false},
    {"over a file", kMoved, 0644, 0, 0, 0644, false},
    {"over a file with a second link", kMoved, 0640, 0, 0, 0644, true},
    {"a 0600 file over a 0644 one", kMoved, 0600, 0, 0, 0644, false},
    {"another owner's 0640 file to a free name", kMoved, 0640, kOther, kOther, 0, false},
    {"another owner's 0640 file over root's 0644 one", kMoved, 0640, kOther, kOther, 0644, false},
    {"another owner's 04750 file keeps its set-user bit", kMoved, 04750, kOther, kOther, 0, false},
    {"an empty file to a free name", "", 0600, 0, 0, 0, false},
    {"an empty file over a file with a second link", "", 0644, kOther, kOther, 0600, true},
};

class FileMovesAcross : public MoveTracing {
 protected:
  std::string Near, Far;  // folders on two file systems, with "/"
  std::unique_ptr<FullDisk> Disk;

  void SetUp() override {
    MoveTracing::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a tmpfs and lay other users' files";
    Near = Inside + "near/";
    mkdir(Near.c_str(), 0755);
    Disk = std::make_unique<FullDisk>(Inside + "far", "16m");
    ASSERT_TRUE(Disk->Mounted) << "a tmpfs mounted as root: " << strerror(errno);
    Far = Disk->Path + "/";
  }
  void TearDown() override {
    Disk.reset();
    MoveTracing::TearDown();
  }

  // Both folders emptied and the row laid out: the source in from's folder,
  // the destination's old file (and its second name) in to's.
  void Lay(const Row& row, const std::string& from, const std::string& to) {
    Clear();
    WriteFile(from, row.Bytes);
    ASSERT_EQ(chown(from.c_str(), row.Uid, row.Gid), 0);
    ASSERT_EQ(chmod(from.c_str(), row.Mode), 0);
    const struct timespec times[2] = {{kMovedTime, 0}, {kMovedTime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
    if (!row.OldMode) return;
    WriteFile(to, kOld);
    ASSERT_EQ(chmod(to.c_str(), row.OldMode), 0);
    if (row.Second) {
      ASSERT_EQ(link(to.c_str(), Second(to).c_str()), 0);
    }
  }
  static std::string Second(const std::string& to) {
    return std::filesystem::path(to).replace_filename("g").string();
  }
  // The moved file as the destination is to hold it.
  static std::string MovedAs(const Row& row) { return Seen(row.Bytes, row.Mode, row.Uid, row.Gid, 1, kMovedTime); }
  // The names of the file layer's temporaries' form in both folders.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> all = Temporaries(Near), far = Temporaries(Far);
    all.insert(all.end(), far.begin(), far.end());
    return all;
  }
  // "before": both names as they were; "moved": the destination alone
  // holding the moved file; "both": the moved file under both names (a
  // leftover, nothing lost); else what there is. A second name of the old
  // file holds it in each.
  std::string State(const Row& row, const std::string& from, const std::string& to) const {
    const std::string source = SeenOf(from), target = SeenOf(to), moved = MovedAs(row);
    const bool kept = !row.Second || ReadFile(Second(to)) == kOld;
    struct stat st {};
    const bool untouched =
        row.OldMode ? lstat(to.c_str(), &st) == 0 &&
                          target == Seen(kOld, row.OldMode, 0, 0, row.Second ? 2 : 1, st.st_mtim.tv_sec)
                    : target.empty();
    if (kept && source == moved && untouched) return "before";
    if (kept && source.empty() && target == moved) return "moved";
    if (kept && source == moved && target == moved) return "both";
    std::ostringstream out;
    out << "source " << source << "; destination " << target << (kept ? "" : "; the second name changed");
    return out.str();
  }
  // The calls of a whole move's trace that change a file or a name: a kill at
  // a call that only looks, or closes a descriptor or lets a lock go as the
  // kill itself does, leaves what a kill at the next one leaves. Every call
  // with ORVANTA_FILE_KILL_EVERY_CALL=1.
  static std::vector<std::pair<std::string, int>> ChangingPoints(const std::string& trace) {
    static const std::set<std::string> kLooks{"newfstatat", "readlink", "faccessat2", "fcntl", "flistxattr",
                                              "fgetxattr", "lseek", "pread64", "close", "flock"};
    const char* every = getenv("ORVANTA_FILE_KILL_EVERY_CALL");
    std::vector<std::pair<std::string, int>> points;
    for (const auto& point : KillPoints(trace))
      if ((every && every[0] == '1') || !kLooks.count(point.first)) points.push_back(point);
    return points;
  }
  // Every plain file in both folders, by path, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const std::string& folder : {Near, Far})
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path().string());
    return files;
  }
  // Both folders emptied.
  void Clear() const {
    for (const std::string& folder : {Near, Far})
      for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
  }
  // The request's move of from onto to run by a plain user (uid 65534): its
  // answer, or 99 + a failure to become that user.
  u32 PlainUsersMove(Hra6_Ku__FileRequest& r, const std::string& from, const std::string& to) {
    constexpr uid_t kPlain = 65534;
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (setgroups(0, nullptr) != 0 || setresgid(kPlain, kPlain, kPlain) != 0 ||
          setresuid(kPlain, kPlain, kPlain) != 0)
        _exit(99);
      _exit((int)Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str()));
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? (u32)WEXITSTATUS(status) : 256u + (u32)status;
  }
  // The folders above both open to a plain user, both folders writable.
  void OpenToAll() const {
    for (const std::string& folder : {Dir.Path, Inside}) ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    for (const std::string& folder : {Near, Far}) ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  }
  // body once with unnamed temporaries, once as on a file system without them.
  void InBothModes(const std::function<void()>& body) {
    for (const Mode& mode : kModes) {
      SCOPED_TRACE(mode.What);
      std::optional<NoUnnamedFiles> fallback;
      if (mode.Named) fallback.emplace();
      body();
      if (HasFatalFailure()) return;
    }
  }
};

// Each row both ways, onto the tmpfs and off it: the destination holds the
// moved file as it was, the source's name is gone, a second name of the
// file replaced keeps that file, and no temporary is left.
TEST_F(FileMovesAcross, AMoveToAnotherFileSystemKeepsTheMovedFile) {
  InBothModes([&] {
    for (const Row& row : kRows) {
      for (const bool onto_far : {true, false}) {
        SCOPED_TRACE(testing::Message() << row.What << (onto_far ? ", onto the tmpfs" : ", off the tmpfs"));
        const std::string from = (onto_far ? Near : Far) + "src", to = (onto_far ? Far : Near) + "dst";
        Lay(row, from, to);
        if (HasFatalFailure()) return;
        Hra6_Ku__FileRequest r = Request();
        ASSERT_NE(RecordOf(r), nullptr);
        EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str()), 0u);
        EXPECT_EQ(SeenOf(to), MovedAs(row));
        EXPECT_FALSE(FileExists(from)) << "the source's name";
        if (row.Second) {
          EXPECT_EQ(ReadFile(Second(to)), kOld) << "the replaced file's second name";
        }
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      }
    }
  });
}

// A plain user's move gives the moved file what the user may give: the
// user's own file keeps its owner and mode over root's; another's file,
// which the user may move out of a folder open to all, becomes the user's
// without its set-user bit (a copy of it, as the user could make), its mode
// and times kept all the same.
TEST_F(FileMovesAcross, APlainUsersMoveGivesWhatTheUserMayGive) {
  constexpr uid_t kPlain = 65534;
  OpenToAll();
  if (HasFatalFailure()) return;
  const struct {
    Row Move;
    std::string Moved;  // what the destination then holds
  } kRows[] = {
      {{"the user's own 0600 file over root's 0644 one", kMoved, 0600, kPlain, kPlain, 0644, false},
       Seen(kMoved, 0600, kPlain, kPlain, 1, kMovedTime)},
      {{"another's 04755 file to a free name", kMoved, 04755, kOther, kOther, 0, false},
       Seen(kMoved, 0755, kPlain, kPlain, 1, kMovedTime)},
  };
  InBothModes([&] {
    for (const auto& row : kRows) {
      SCOPED_TRACE(row.Move.What);
      const std::string from = Near + "src", to = Far + "dst";
      Lay(row.Move, from, to);
      Hra6_Ku__FileRequest r = Request();
      ASSERT_NE(RecordOf(r), nullptr);
      EXPECT_EQ(PlainUsersMove(r, from, to), 0u) << "the plain user's move";
      EXPECT_EQ(SeenOf(to), row.Moved);
      EXPECT_FALSE(FileExists(from)) << "the source's name";
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
  });
}

// Killed at each call it makes, over a file with a second name and onto a
// free name: one of the states a move may leave, the moved file under the
// destination's name only as it was; the same move run again finishes it
// (0) or finds no source (25), and leaves no temporary.
TEST_F(FileMovesAcross, AMoveKilledAtAnyOfItsCallsLeavesTheNamesOrTheMovedFile) {
  TempDir traces;
  const Row kKilled[] = {
      {"a 0600 file of another owner over a file with a second link", kMoved, 0600, kOther, kOther, 0644, true},
      {"a 0600 file of another owner to a free name", kMoved, 0600, kOther, kOther, 0, false},
  };
  const std::string from = Near + "src", to = Far + "dst";
  InBothModes([&] {
    for (const Row& row : kKilled) {
      SCOPED_TRACE(row.What);
      Hra6_Ku__FileRequest r = Request();
      ASSERT_NE(RecordOf(r), nullptr);
      Lay(row, from, to);
      ASSERT_EQ(TracedMove(r, from, to, {}, traces / "reference.txt"), 0);
      ASSERT_EQ(State(row, from, to), "moved");
      const std::vector<std::pair<std::string, int>> points = ChangingPoints(ReadFile(traces / "reference.txt"));
      ASSERT_GE(points.size(), 8u) << ReadFile(traces / "reference.txt");
      std::map<std::string, int> states;
      for (const auto& point : points) {
        SCOPED_TRACE(testing::Message() << "killed at " << point.first << " #" << point.second);
        Lay(row, from, to);
        ASSERT_TRUE(KilledMove(r, from, to, point, traces / "killed.txt"));
        const std::string state = State(row, from, to);
        ++states[state];
        EXPECT_TRUE(state == "before" || state == "moved" || state == "both") << state;
        const u32 again = Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str());
        EXPECT_EQ(again, state == "moved" ? 25u : 0u) << "the move again";
        EXPECT_EQ(State(row, from, to), "moved");
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      }
      EXPECT_GT(states["before"], 0);
      EXPECT_GT(states["both"], 0) << "a kill between the rename and the source's removal";
      EXPECT_GT(states["moved"], 0) << "a kill after the source's removal";
    }
  });
}

// A file's inode and bytes, as text: "" for none.
std::string Incarnation(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  return "inode " + std::to_string((unsigned long long)st.st_ino) + ": " + ReadFile(path);
}

// A source the process may not take from its name: root's in a read-only
// bind mount or immutable, a plain user's in a folder 0555, another's in a
// plain user's sticky folder. Each move answers 25 and leaves both names as
// they were, the same files (inodes) with the same bytes, and no temporary:
// across to the tmpfs (refused before the destination is touched, or the
// destination given its old file back once the source will not go) as
// within one file system.
TEST_F(FileMovesAcross, AMoveWhoseSourceCannotGoLeavesBothNamesAsTheyWere) {
  OpenToAll();
  if (HasFatalFailure()) return;
  enum Hold { kReadOnlyMount, kImmutable, kClosedFolder, kStickyFolder };
  const struct {
    const char* What;
    Hold How;
    bool Plain;  // the move run by a plain user
  } kWays[] = {
      {"root's source in a read-only bind mount", kReadOnlyMount, false},
      {"root's immutable source", kImmutable, false},
      {"a plain user's source in a folder 0555", kClosedFolder, true},
      {"another's source in a plain user's sticky folder", kStickyFolder, true},
  };
  const std::string held = Near + "held", from = held + "/src";
  InBothModes([&] {
    for (const auto& way : kWays)
      for (const bool across : {true, false})
        for (const bool over : {false, true}) {
          SCOPED_TRACE(testing::Message() << way.What << (across ? ", onto the tmpfs" : ", within one file system")
                                          << (over ? ", over a file" : ", to a free name"));
          const std::string to = (across ? Far : Near) + "dst";
          Clear();
          ASSERT_EQ(mkdir(held.c_str(), 0755), 0);
          WriteFile(from, kMoved);
          ASSERT_EQ(chmod(from.c_str(), 0644), 0);
          if (over) {
            WriteFile(to, kOld);
            ASSERT_EQ(chmod(to.c_str(), 0644), 0);
          }
          bool mounted = false;
          int flags = 0;
          switch (way.How) {
            case kReadOnlyMount:
              ASSERT_EQ(mount(held.c_str(), held.c_str(), nullptr, MS_BIND, nullptr), 0) << strerror(errno);
              mounted = true;
              ASSERT_EQ(mount(nullptr, held.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
                  << strerror(errno);
              break;
            case kImmutable: {
              const int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
              ASSERT_GE(fd, 0);
              const bool set = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                               (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags)) == 0;
              close(fd);
              ASSERT_TRUE(set) << "the test folder's file system takes inode flags: " << strerror(errno);
              break;
            }
            case kClosedFolder:
              ASSERT_EQ(chown(from.c_str(), 65534, 65534), 0);
              ASSERT_EQ(chmod(held.c_str(), 0555), 0);
              break;
            case kStickyFolder:
              ASSERT_EQ(chown(from.c_str(), kOther, kOther), 0);
              ASSERT_EQ(chmod(held.c_str(), 01777), 0);
              break;
          }
          const std::string source = Incarnation(from), target = Incarnation(to);
          Hra6_Ku__FileRequest r = Request();
          ASSERT_NE(RecordOf(r), nullptr);
          const u32 answer =
              way.Plain ? PlainUsersMove(r, from, to) : Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str());
          EXPECT_EQ(answer, 25u);
          EXPECT_EQ(Incarnation(from), source) << "the source";
          EXPECT_EQ(Incarnation(to), target) << "the destination";
          EXPECT_EQ(Leftovers(), std::vector<std::string>{});
          EXPECT_EQ(Temporaries(held), std::vector<std::string>{});
          if (mounted) umount2(held.c_str(), MNT_DETACH);
          if (way.How == kImmutable) {
            const int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
            flags &= ~FS_IMMUTABLE_FL;
            if (fd >= 0) ioctl(fd, FS_IOC_SETFLAGS, &flags);
            if (fd >= 0) close(fd);
          }
          chmod(held.c_str(), 0755);
        }
  });
}

// The source's name, saved anew (a new file renamed over it) at the first
// sync of a file on the device gCopyOn (the move's copy): nothing while
// gSaveAt is empty.
std::string gSaveAt;
dev_t gCopyOn;
int SyncSavingTheSource(int fd) {
  struct stat st {};
  if (!gSaveAt.empty() && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == gCopyOn) {
    WriteFile(gSaveAt + ".new", "SAVED");
    rename((gSaveAt + ".new").c_str(), gSaveAt.c_str());
    gSaveAt.clear();
  }
  return fsync(fd);
}

// A file saved under the source's name while the move copies the old one
// stays under that name, and the move, whose file is no longer there to take,
// fails with the destination as it was, to a free name and over a file.
TEST_F(FileMovesAcross, AFileSavedUnderTheSourcesNameMeanwhileStaysAndTheMoveFails) {
  const std::string from = Near + "src", to = Far + "dst";
  InBothModes([&] {
    for (const bool over : {false, true}) {
      SCOPED_TRACE(over ? "over a file" : "to a free name");
      Clear();
      WriteFile(from, kMoved);
      if (over) WriteFile(to, kOld);
      const std::string target = Incarnation(to);
      Hra6_Ku__FileRequest r = Request();
      ASSERT_NE(RecordOf(r), nullptr);
      const Hra6_Ku__ReplaceCalls kept = Hra6_Ku__ReplaceSys;
      struct stat far {};
      ASSERT_EQ(stat(Far.c_str(), &far), 0);
      gCopyOn = far.st_dev;
      Hra6_Ku__ReplaceSys.Sync = SyncSavingTheSource;
      gSaveAt = from;
      const u32 answer = Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str());
      Hra6_Ku__ReplaceSys.Sync = kept.Sync;
      EXPECT_TRUE(gSaveAt.empty()) << "the move synced its copy";
      EXPECT_EQ(answer, 25u);
      EXPECT_EQ(ReadFile(from), "SAVED");
      EXPECT_EQ(Incarnation(to), target) << "the destination";
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
  });
}

// Rounds of the move races: a few seconds in `make test`.
u32 MoveRounds() { return RaceRounds(150); }

// Another process of the user exchanges the source's name with a second
// file's (src and src2) over and over while the source moves to the tmpfs,
// to a free name and over a file by turns: whatever the move answers, both
// files are under some name, once each, the destination's old file stays
// unless the move answered 0, and no temporary is left.
TEST_F(FileMovesAcross, AMoveBesideARenamerLosesNoFile) {
  const std::string from = Near + "src", second = Near + "src2", to = Far + "dst";
  InBothModes([&] {
    Hra6_Ku__FileRequest r = Request();
    ASSERT_NE(RecordOf(r), nullptr);
    u32 moved = 0;
    u64 exchanges = 0;
    for (u32 round = 0; round < MoveRounds(); ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      Clear();
      const std::string a = "A" + std::to_string(round), b = "B" + std::to_string(round);
      WriteFile(from, a);
      WriteFile(second, b);
      const bool over = round % 2;
      if (over) WriteFile(to, kOld);
      const std::string target = Incarnation(to);
      std::atomic<bool> stop{false};
      std::atomic<u64> swapped{0};
      std::thread renamer([&] {
        while (!stop.load(std::memory_order_relaxed))
          if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) ++swapped;
      });
      const u32 answer = Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str());
      stop = true;
      renamer.join();
      exchanges += swapped;
      std::map<std::string, std::string> files = Files();
      if (answer == 0) {
        ++moved;
        ASSERT_TRUE(files.count(to)) << "a move answered 0 with no destination";
        const std::string there = files[to];
        EXPECT_TRUE(there == a || there == b) << there;
        files.erase(to);
        ASSERT_EQ(files.size(), 1u) << "the file not moved under its name, nothing else";
        EXPECT_EQ(files.begin()->second, there == a ? b : a);
      } else {
        EXPECT_EQ(answer, 25u);
        EXPECT_EQ(Incarnation(to), target) << "the destination of a move that failed";
        files.erase(to);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(std::set<std::string>({files[from], files[second]}), std::set<std::string>({a, b}));
      }
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      if (HasFailure()) return;
    }
    EXPECT_GT(moved, 0u) << "a move ends between two exchanges";
    EXPECT_GT(exchanges, 0u) << "the renamer ran";
  });
}

// Another brain saves the source's name (create, write, whole, close) while
// this one moves it to the tmpfs: the save answers 0 and its bytes are under
// some name; a move that answered 0 moved the old file (the save then under
// the source's name) or the saved one (the source's name then free), one
// that failed left the saved file under the source's name and the
// destination as it was.
TEST_F(FileMovesAcross, AMoveBesideAnotherBrainsSaveLosesNoSavedByte) {
  const std::string from = Near + "src", to = Far + "dst";
  OtherBrain saver(3);
  u32 pass = 0;
  InBothModes([&] {
    Hra6_Ku__FileRequest r = Request(), w = Request();
    ASSERT_NE(RecordOf(r), nullptr);
    std::map<std::string, u32> outcomes;
    for (u32 round = 0; round < MoveRounds(); ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      Clear();
      const std::string a = "A" + std::to_string(round), b = "saved " + std::to_string(round);
      WriteFile(from, a);
      const bool over = round % 2;
      if (over) WriteFile(to, kOld);
      const std::string target = Incarnation(to);
      std::atomic<int> ready{0};
      u32 saved[4] = {99, 99, 99, 99};
      std::thread save([&] {
        ++ready;
        while (ready.load() < 2) {
        }
        u64 at = 0;
        saved[0] = Hra6_Ku__SuKro__ChzAt(&saver.Ctx, &w, Near.c_str(), "src");
        saved[1] = Hra6_Ku__SuKro__ChyTre_Yz_wq(&saver.Ctx, &w, &at, b.data(), (u32)b.size(), 1);
        saved[2] = Hra6_Ku__SuKro__Whole(&saver.Ctx, &w);
        saved[3] = Hra6_Ku__SuKro__TraYi_Yz_wq(&saver.Ctx, &w);
      });
      ++ready;
      while (ready.load() < 2) {
      }
      const u32 answer = Hra6_Ku__Tra_ChyGeAt(&Brain, &r, from.c_str(), to.c_str());
      save.join();
      EXPECT_EQ(std::vector<u32>(saved, saved + 4), std::vector<u32>({0, 0, 0, 0})) << "the save";
      const std::string source = FileExists(from) ? ReadFile(from) : "(none)";
      const std::string there = FileExists(to) ? ReadFile(to) : "(none)";
      if (answer == 0) {
        EXPECT_TRUE((there == a && source == b) || (there == b && source == "(none)"))
            << "moved: the destination holds " << there << ", the source " << source;
        ++outcomes[there == a ? "the old file moved" : "the saved file moved"];
      } else {
        EXPECT_EQ(answer, 25u);
        EXPECT_EQ(source, b);
        EXPECT_EQ(Incarnation(to), target) << "the destination of a move that failed";
        ++outcomes["failed"];
      }
      EXPECT_EQ(Files().size(), (size_t)(1 + (answer == 0 && source != "(none)") + (answer != 0 && over)));
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      if (HasFailure()) return;
    }
    std::ostringstream seen;
    for (const auto& [outcome, times] : outcomes) seen << outcome << ": " << times << "; ";
    RecordProperty(kModes[pass++].What, seen.str());
  });
}

}  // namespace
