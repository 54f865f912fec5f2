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
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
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
    for (const std::string& folder : {Near, Far})
      for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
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
  for (const std::string& folder : {Dir.Path, Inside, Near, Far})
    ASSERT_EQ(chmod(folder.c_str(), folder == Near || folder == Far ? 0777 : 0755), 0);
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
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the plain user's move: " << status;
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

}  // namespace
