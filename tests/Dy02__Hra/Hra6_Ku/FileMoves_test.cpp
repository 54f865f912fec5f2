// A move is a rename. A file moved onto itself, or onto another link of it,
// stays as it is. A move killed at any of its system calls, or cut off by a
// power cut after any of them on the strictest disk (a folder's entries as
// at its last sync), leaves both names as they were or the destination alone
// holding the moved bytes; the same move run again, as a user would, then
// finishes it or finds nothing to move. With one folder and with two, over a
// file and onto a free name.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "MoveTracing.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;

namespace {

const std::string kMoved = "MOVED-BYTES", kOld = "OLD-BYTES";

// Where a move starts and ends, and the names' state afterwards.
struct Layout {
  const char* What;
  const char* From;  // below the system's folder
  const char* To;
  bool Old;  // an old file at To
  std::string Source, Target;

  void Lay(const std::string& inside) {
    Source = inside + From, Target = inside + To;
    for (const char* folder : {"one", "two"}) {
      std::filesystem::remove_all(inside + folder);
      std::filesystem::create_directory(inside + folder);
    }
    WriteFile(Source, kMoved);
    if (Old) WriteFile(Target, kOld);
  }
  // "before": both names as they were; "moved": the destination alone
  // holding the moved bytes; else what there is.
  std::string State(const std::string& inside) const {
    std::string names;
    for (const char* folder : {"one", "two"})
      for (const auto& e : std::filesystem::directory_iterator(inside + folder))
        names += e.path().string().substr(inside.size()) + "=" + ReadFile(e.path().string()) + " ";
    const bool source = FileExists(Source), target = FileExists(Target);
    const size_t count = std::distance(std::filesystem::directory_iterator(inside + "one"), {}) +
                         std::distance(std::filesystem::directory_iterator(inside + "two"), {});
    if (source && ReadFile(Source) == kMoved && (Old ? target && ReadFile(Target) == kOld : !target) &&
        count == (Old ? 2u : 1u))
      return "before";
    if (!source && target && ReadFile(Target) == kMoved && count == 1) return "moved";
    return names;
  }
};

class FileMoves : public MoveTracing {
 protected:
  // The layout laid out and moved whole by r (given a record here) under
  // trace: the trace, or "" when the move failed.
  std::string TracedWhole(Layout& layout, Hra6_Ku__FileRequest& r, const std::string& log) {
    layout.Lay(Inside);
    if (!RecordOf(r) || TracedMove(r, layout.Source, layout.Target, {}, log) != 0) return "";
    return layout.State(Inside) == "moved" ? ReadFile(log) : "";
  }
};

Layout Layouts[] = {
    {"one folder, over a file", "one/src", "one/dst", true},
    {"one folder, onto a free name", "one/src", "one/dst", false},
    {"two folders, over a file", "one/src", "two/dst", true},
    {"two folders, onto a free name", "one/src", "two/dst", false},
};

// A move of a file onto itself is a rename that changes nothing: the file
// keeps its bytes, its inode and its links, and is there to copy after.
TEST_F(FileMoves, AFileMovedOntoItselfStaysAsItIs) {
  const std::string a = Inside + "a", b = Inside + "b";
  mkdir((Inside + "sub").c_str(), 0700);
  struct Row {
    const char* What;
    std::string From, To;
  };
  const Row rows[] = {
      {"a onto a", a, a},
      {"a onto ./a", a, Inside + "./a"},
      {"./a onto a", Inside + "./a", a},
      {"a onto sub/../a", a, Inside + "sub/../a"},
      {"a onto its other link b", a, b},
      {"b onto a, its other link", b, a},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
    WriteFile(a, kMoved);
    ASSERT_EQ(link(a.c_str(), b.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(a.c_str(), &before), 0);
    Hra6_Ku__FileRequest r = Request();
    ASSERT_NE(RecordOf(r), nullptr);
    EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, row.From.c_str(), row.To.c_str()), 0u);
    struct stat after {};
    if (stat(a.c_str(), &after) != 0) {
      ADD_FAILURE() << "the file is gone";
      continue;
    }
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadFile(a), kMoved);
    EXPECT_EQ(ReadFile(b), kMoved);
    EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, a.c_str(), (Inside + "copy").c_str()), 0u) << "a copy from it";
    EXPECT_EQ(ReadFile(Inside + "copy"), kMoved);
  }
  // The same through the request's texts, the file slot and the program's
  // own move.
  std::filesystem::remove(b);
  Hra6_Ku__FileRequest r = Request();
  ASSERT_NE(RecordOf(r), nullptr);
  r.Name = Text(a);
  r.Folder = Text(Inside + "./a");
  EXPECT_EQ(Hra6_Ku__Tra_ChyGe_Yz_wq(&Brain, &r), 0u);
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, Inside.c_str(), Inside.c_str(), "a"), ORV_OK);
  int error = -1;
  EXPECT_EQ(Hra6_Ku__FileMoveReplace(a.c_str(), a.c_str(), &error), (u32)HRA6_STEP_NONE);
  EXPECT_EQ(ReadFile(a), kMoved);
}

// The move's bytes are synced before its rename and the folders after it,
// the destination's first; a step that fails answers 25. Before the rename
// nothing has changed; a failed sync of the destination's folder gives a
// name that was free back to the source, while an old file the rename
// replaced is gone by then (the move stands, said not to have lasted).
TEST_F(FileMoves, EachStepOfAMoveInOrderAndWhatAFailureLeaves) {
  const struct {
    const char* What;
    int Sync, Rename, FolderSync;
    u32 Answer;
    const char* Over;  // the state over a file
    const char* Free;  // onto a free name
  } kRows[] = {
      {"nothing fails", 0, 0, 0, 0, "moved", "moved"},
      {"the source's sync", EIO, 0, 0, 25, "before", "before"},
      {"the rename", 0, ENOSPC, 0, 25, "before", "before"},
      {"the folders' syncs", 0, 0, EIO, 25, "moved", "before"},
  };
  for (const auto& row : kRows) {
    for (Layout& layout : Layouts) {
      SCOPED_TRACE(std::string(row.What) + ", " + layout.What);
      layout.Lay(Inside);
      Hra6_Ku__FileRequest r = Request();
      ASSERT_NE(RecordOf(r), nullptr);
      ReplaceRecorder recorder;
      recorder.FailSync = row.Sync, recorder.FailRename = row.Rename, recorder.FailFolderSync = row.FolderSync;
      EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, layout.Source.c_str(), layout.Target.c_str()), row.Answer)
          << recorder.Listed();
      EXPECT_EQ(layout.State(Inside), layout.Old ? row.Over : row.Free);
      if (row.Answer) continue;
      EXPECT_TRUE(recorder.Replaced(layout.Target, kMoved));
      // Both folders synced after the rename, the destination's first.
      std::vector<std::string> synced;
      for (const ReplaceCall& c : recorder.Calls)
        if (c.What == ReplaceCall::FOLDER_SYNC) synced.push_back(c.Path);
      const std::string to = std::filesystem::path(layout.Target).parent_path().string(),
                        from = std::filesystem::path(layout.Source).parent_path().string();
      std::vector<std::string> due{to};
      if (from != to) due.push_back(from);
      EXPECT_EQ(synced, due);
    }
  }
}

// Killed at each system call the move makes: the names are as they were, or
// the destination alone holds the moved bytes; the move run again finishes
// it (0) or finds no source (25), and the destination holds the moved bytes.
TEST_F(FileMoves, AMoveKilledAtAnyOfItsCallsLeavesOneOfTheTwoStates) {
  TempDir traces;
  for (Layout& layout : Layouts) {
    SCOPED_TRACE(layout.What);
    Hra6_Ku__FileRequest r = Request();
    const std::string reference = TracedWhole(layout, r, traces / "reference.txt");
    ASSERT_NE(reference, "");
    const std::vector<std::pair<std::string, int>> points = KillPoints(reference);
    ASSERT_GE(points.size(), 4u) << "the source's sync, the rename and the folders' syncs\n"
                                 << ReadFile(traces / "reference.txt");
    std::map<std::string, int> states;
    for (const auto& point : points) {
      SCOPED_TRACE(testing::Message() << "killed at " << point.first << " #" << point.second);
      layout.Lay(Inside);
      ASSERT_TRUE(KilledMove(r, layout.Source, layout.Target, point, traces / "killed.txt"));
      const std::string state = layout.State(Inside);
      ++states[state];
      EXPECT_TRUE(state == "before" || state == "moved") << state;
      // As a user would: the same move again.
      const u32 again = Hra6_Ku__Tra_ChyGeAt(&Brain, &r, layout.Source.c_str(), layout.Target.c_str());
      EXPECT_EQ(again, state == "before" ? 0u : 25u);
      EXPECT_EQ(layout.State(Inside), "moved");
    }
    EXPECT_GT(states["before"], 0);
    EXPECT_GT(states["moved"], 0) << "a kill after the rename";
  }
}

// A power cut after each call of a whole move, on a disk that keeps a
// folder's entries only as its last sync saw them: the destination holds its
// old file (or nothing) while the source holds the moved bytes, or the moved
// bytes and the source's name is gone. With two folders the destination's is
// synced first: a cut after it and before the source's sync leaves the moved
// file under both names (one file, nothing lost), no cut at another moment.
TEST_F(FileMoves, APowerCutAfterAnyCallOfAMoveLeavesOneOfTheTwoStates) {
  TempDir traces;
  for (Layout& layout : Layouts) {
    SCOPED_TRACE(layout.What);
    Hra6_Ku__FileRequest r = Request();
    const std::string whole = TracedWhole(layout, r, traces / "whole.txt");
    ASSERT_NE(whole, "");
    std::vector<std::string> lines;
    std::istringstream trace(whole);
    for (std::string line; std::getline(trace, line);) lines.push_back(line);
    const bool two = std::string(layout.From).substr(0, 3) != std::string(layout.To).substr(0, 3);
    const std::string old = layout.Old ? layout.Target : "";
    // The lines of the folders' syncs.
    size_t target_synced = lines.size(), source_synced = lines.size();
    const std::string folder_of[2] = {std::filesystem::path(layout.Target).parent_path().string(),
                                      std::filesystem::path(layout.Source).parent_path().string()};
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("fsync(", 0) != 0) continue;
      if (lines[i].find("<" + folder_of[0] + ">") != std::string::npos && target_synced == lines.size())
        target_synced = i;
      if (lines[i].find("<" + folder_of[1] + ">") != std::string::npos) source_synced = i;
    }
    std::map<std::string, int> seen;
    for (size_t cut = 0; cut <= lines.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "cut after " << (cut ? lines[cut - 1] : "nothing"));
      layout.Lay(Inside);  // the names as the model starts from them
      PowerCutModel model(Inside);
      std::string prefix;
      for (size_t i = 0; i < cut; ++i) prefix += lines[i] + "\n";
      model.Replay(prefix);
      const std::string source = model.Cut(layout.Source), target = model.Cut(layout.Target);
      const bool before = source == layout.Source && target == old;
      const bool moved = source.empty() && target == layout.Source;
      const bool both = two && source == layout.Source && target == layout.Source && cut > target_synced &&
                        cut <= source_synced;
      EXPECT_TRUE(before || moved || both) << "source: " << source << ", destination: " << target;
      ++seen[before ? "before" : moved ? "moved" : "both"];
      if (cut == lines.size()) {
        EXPECT_TRUE(moved) << "the whole move is on the disk";
        EXPECT_EQ(model.Lost(), std::vector<std::string>{});
      }
    }
    EXPECT_GT(seen["before"], 0);
    EXPECT_GT(seen["moved"], 0);
    EXPECT_EQ(seen["both"] > 0, two);
  }
}

}  // namespace
