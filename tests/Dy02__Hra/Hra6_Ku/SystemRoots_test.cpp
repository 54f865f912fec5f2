// The system folders' notes: a folder noted once is reached only as that
// folder, however many are noted after it, and one a link out stands in for
// (swapped in after its note, or there before a first use) takes no request;
// as root and as a plain user, with unnamed temporaries and without.
#include "FileRequests.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace orvanta_test {
namespace {

// Folders of a plain user's own: the system folder's place, the folder a
// link leads out to, and a second system folder that stays ("cold").
struct RootPlaces {
  std::string Mine, Top, Out, Cold, Data;

  explicit RootPlaces(const std::string& dir)
      : Mine(dir + "/mine"), Top(Mine + "/top/"), Out(Mine + "/out/"), Cold(Mine + "/cold/"), Data(Mine + "/data/") {
    for (const std::string& f : {Mine + "/", Top, Out, Cold, Data, Mine + "/others/"}) mkdir(f.c_str(), 0700);
    WriteFile(Out + "victim", "keep");
    WriteFile(Out + "r", "outside");
    WriteFile(Out + "shot.png.part", "the outside's");
    WriteFile(Cold + "src", "copied");
    chmod(dir.c_str(), 0755);
  }
};

// Every request kind in folder (a text), where a link out stands: a create
// and write, an open and read, a delete, a copy in and a move in. The
// faults: an answer 0 (none may land), or the outside's bytes read.
u32 RequestsRefused(HriKx_v* brain, const std::string& folder, const std::string& cold, const std::string& run) {
  u32 faults = 0;
  Hra6_Ku__FileRequest r{}, reader{};
  r.Kind = reader.Kind = HRA6_REQUEST_FILE;
  if (Hra6_Ku__SuKro__ChzAt(brain, &r, folder.c_str(), ("n" + run).c_str()) == 0) {
    ++faults;
    u64 at = 0;
    Hra6_Ku__SuKro__ChyTre_Yz_wq(brain, &r, &at, "new", 3, 1);
    Hra6_Ku__SuKro__Whole(brain, &r);
    Hra6_Ku__SuKro__TraYi_Yz_wq(brain, &r);
  }
  if (Hra6_Ku__SuKro__TraYaAt(brain, &reader, folder.c_str(), "r") == 0) {
    char got[8] = {};
    Hra6_Ku__SuKro__MyGra_Yz_wq(brain, &reader, 0, got, 7);
    faults += 1 + (strcmp(got, "outside") == 0);
    Hra6_Ku__SuKro__TraYi_Yz_wq(brain, &reader);
  }
  faults += Hra6_Ku__SuKro__ChxSpoAt(brain, &r, folder.c_str(), "victim") == 0;
  faults += Hra6_Ku__SuKro__ChoAt(brain, &r, (cold + "src").c_str(), (folder + "c" + run).c_str()) == 0;
  WriteFile(cold + "mi" + run, "moved");
  faults += Hra6_Ku__Tra_ChyGeAt(brain, &r, (cold + "mi" + run).c_str(), (folder + "mi" + run).c_str()) == 0;
  unlink((cold + "mi" + run).c_str());
  return faults;
}

// A create and write of name in folder that answered 0 and landed in the
// folder fd: 0, else 1.
u32 Lands(HriKx_v* brain, const std::string& folder, int fd, const std::string& name) {
  Hra6_Ku__FileRequest r{};
  r.Kind = HRA6_REQUEST_FILE;
  if (Hra6_Ku__SuKro__ChzAt(brain, &r, folder.c_str(), name.c_str()) != 0) return 1;
  u64 at = 0;
  const u32 written = Hra6_Ku__SuKro__ChyTre_Yz_wq(brain, &r, &at, "inside", 6, 1);
  const u32 whole = Hra6_Ku__SuKro__Whole(brain, &r);
  const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(brain, &r);
  return written || whole || closed || ReadAt(fd, name.c_str()) != "inside";
}

bool Exchange(const std::string& a, const std::string& b) {
  return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Runs run as root and as the plain user (owning the places), then finds the
// outside folder as it was, and lets the test's two system folders go.
void RunOnBoth(const RootPlaces& at, const std::function<u32()>& run) {
  const int away = open(at.Out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(away, 0);
  const auto outside_before = Contents(away);
  AsRootAndPlainUser({at.Mine}, run);
  EXPECT_EQ(Contents(away), outside_before) << "the outside folder changed";
  close(away);
  for (const auto slot : {SYKI_PATH_DATA_COLD, SYKI_PATH_MUSIC}) {
    free(SyKi_l.Paths[slot]);
    SyKi_l.Paths[slot] = nullptr;
  }
}

}  // namespace

// A system folder noted as the start notes it and used, then 126, 127, 128,
// 140 and 300 other folders noted (as the host tables note theirs, 20 a
// make), then the folder exchanged with a link out: no request there lands
// outside or reads from it, with the table short of full, full and past it.
TEST_F(FileRequests, ASystemFolderNotedOnceStaysThatFolderHoweverManyAreNotedAfter) {
  const RootPlaces at(Dir.Path);
  const std::string sys = at.Top + "sys", folder = sys + "/", link = at.Top + "lnk";
  ASSERT_EQ(mkdir(sys.c_str(), 0700), 0);
  ASSERT_EQ(symlink(at.Out.c_str(), link.c_str()), 0);
  for (u32 i = 0; i < 300; ++i) mkdir((at.Mine + "/others/" + std::to_string(i)).c_str(), 0700);
  const u32 kOthers[] = {126, 127, 128, 140, 300};
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = strdup(at.Cold.c_str());
  SyKi_l.Paths[SYKI_PATH_MUSIC] = strdup(folder.c_str());
  const auto run = [&]() -> u32 {
    u32 faults = 0;
    for (const u32 others : kOthers) {
      for (const bool unnamed : {true, false}) {
        std::optional<NoUnnamedFiles> fallback;
        if (!unnamed) fallback.emplace();
        // A new start: the folders noted afresh, the system folder first.
        Hra6_Ku__SystemFoldersForget();
        if (!Hra6_Ku__SystemFolderNote(at.Cold.c_str()) || !Hra6_Ku__SystemFolderNote(folder.c_str())) return 1000;
        const int real = open(sys.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string name = std::to_string(others) + (unnamed ? "u" : "n") + std::to_string(geteuid());
        faults += Lands(&Brain, folder, real, "used" + name);
        for (u32 i = 0; i < others; ++i)
          Hra6_Ku__SystemFolderNote((at.Mine + "/others/" + std::to_string(i) + "/").c_str());
        if (!Exchange(sys, link)) return 1001;
        const u32 refused = RequestsRefused(&Brain, folder, at.Cold, name);
        if (refused) fprintf(stderr, "%u folders noted after it%s: %u requests landed outside\n", others,
                             unnamed ? "" : " (named temporaries)", refused);
        faults += refused;
        if (!Exchange(sys, link)) return 1002;
        // And the folder itself, back in its place, is the one noted.
        faults += Lands(&Brain, folder, real, "back" + name);
        close(real);
      }
    }
    return faults;
  };
  RunOnBoth(at, run);
}

// A media folder missing when the folders were noted (here inside the data
// folder), made as a link out, absolute or relative, before its first use:
// no request there lands outside or reads from it. One made as a folder
// takes them, and stays refused once swapped for a link out.
TEST_F(FileRequests, AMediaFolderALinkOutByItsFirstUseTakesNoRequest) {
  const RootPlaces at(Dir.Path);
  const std::string media = at.Data + "Music0", folder = media + "/";
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = strdup(at.Data.c_str());
  SyKi_l.Paths[SYKI_PATH_MUSIC] = strdup(folder.c_str());
  const struct {
    const char* What;
    std::string Link;  // "" a folder
  } kRows[] = {
      {"an absolute link out", at.Out},
      {"a relative link out", "../out"},
      {"a folder", ""},
  };
  const auto run = [&]() -> u32 {
    u32 faults = 0;
    for (const auto& row : kRows) {
      for (const bool unnamed : {true, false}) {
        std::optional<NoUnnamedFiles> fallback;
        if (!unnamed) fallback.emplace();
        Hra6_Ku__SystemFoldersForget();
        if (!Hra6_Ku__SystemFolderNote(at.Data.c_str())) return 1000;
        if (Hra6_Ku__SystemFolderNote(folder.c_str())) return 1001;  // missing: not noted
        const std::string name = std::to_string(&row - kRows) + (unnamed ? "u" : "n") + std::to_string(geteuid());
        if (row.Link.empty()) {
          if (mkdir(media.c_str(), 0700) != 0) return 1002;
          const int real = open(media.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          faults += Lands(&Brain, folder, real, "f" + name);
          close(real);
          if (rename(media.c_str(), (at.Data + "away").c_str()) != 0) return 1003;
        }
        if (symlink((row.Link.empty() ? at.Out : row.Link).c_str(), media.c_str()) != 0) return 1004;
        const u32 refused = RequestsRefused(&Brain, folder, at.Data, name);
        if (refused)
          fprintf(stderr, "%s%s: %u requests landed outside\n", row.What, unnamed ? "" : " (named)", refused);
        faults += refused;
        unlink(media.c_str());
        if (row.Link.empty()) std::filesystem::remove_all(at.Data + "away");
      }
    }
    return faults;
  };
  RunOnBoth(at, run);
}

}  // namespace orvanta_test
