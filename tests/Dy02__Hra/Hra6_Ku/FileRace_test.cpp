// Where the file requests act when their folder texts run through links:
// inside the system's folders while the links stay there, never outside,
// also while another process swaps a folder for a link out between a
// request's look at its folder and its act in it, and also in a folder whose
// text is near the 4,096-byte limit.
#include "FileRequests.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/openat2.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <optional>
#include <functional>
#include <thread>

namespace orvanta_test {
namespace {

// A create, a write and the writer's close: 0 when all three answered 0.
u32 Save(HriKx_v* brain, Hra6_Ku__FileRequest& r, const std::string& folder, const std::string& name,
         const std::string& bytes) {
  const u32 created = Hra6_Ku__SuKro__ChzAt(brain, &r, folder.c_str(), name.c_str());
  if (created) return created;
  u64 at = 0;
  const u32 appended = Hra6_Ku__SuKro__ChyTre_Yz_wq(brain, &r, &at, bytes.data(), (u32)bytes.size(), 1);
  const u32 whole = Hra6_Ku__SuKro__Whole(brain, &r);
  const u32 closed = Hra6_Ku__SuKro__TraYi_Yz_wq(brain, &r);
  return appended ? appended : whole ? whole : closed;
}

}  // namespace

// One thread exchanges a folder of the system's (sub) with a link beside it
// (lnk) that leads out, while the requests act in "sub/" and "lnk/" by
// turns (whichever names the folder at that moment): a create, a delete and
// a move of names only the outside has, a copy into it and a create through
// a link at the name ("l-sub" -> sub/t, "l-lnk" -> lnk/t). Nothing outside
// appears, goes or changes, and an answer 0 did its work in the folder
// itself.
TEST_F(FileRequests, AFolderSwappedForALinkOutNeverLetsARequestActOutside) {
  const u32 rounds = RaceRounds(200);
  const std::string outside = Dir.Path + "/outside/";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Inside + "sub").c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.c_str(), (Inside + "lnk").c_str()), 0);
  ASSERT_EQ(symlink("sub/t", (Inside + "l-sub").c_str()), 0);
  ASSERT_EQ(symlink("lnk/t", (Inside + "l-lnk").c_str()), 0);
  WriteFile(outside + "victim", "keep");
  WriteFile(outside + "secret", "keep");
  WriteFile(outside + "t", "keep");
  WriteFile(Inside + "src", "copied");
  const int real = open((Inside + "sub").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int away = open(outside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(real, 0);
  ASSERT_GE(away, 0);
  const auto outside_before = Contents(away);
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    std::optional<NoUnnamedFiles> fallback;
    if (!unnamed) fallback.emplace();
    FolderSwapper swapper(Inside + "sub", Inside + "lnk");
    Hra6_Ku__FileRequest create = Request(), through = Request(), names = Request();
    ASSERT_NE(RecordOf(names), nullptr);
    u32 wrong = 0, created = 0, copied = 0, followed = 0;
    for (u32 i = 0; i < rounds; ++i) {
      const std::string name = i % 2 ? "sub" : "lnk", sub = Inside + name + "/";
      const std::string n = std::to_string(i) + (unnamed ? "u" : "n");
      if (Save(&Brain, create, sub, "n" + n, n) == 0) {
        ++created;
        wrong += ReadAt(real, ("n" + n).c_str()) != n;
      }
      wrong += Hra6_Ku__SuKro__ChxSpoAt(&Brain, &names, sub.c_str(), "victim") == 0;
      if (Hra6_Ku__SuKro__ChoAt(&Brain, &names, (Inside + "src").c_str(), (sub + "c" + n).c_str()) == 0) {
        ++copied;
        wrong += ReadAt(real, ("c" + n).c_str()) != "copied";
      }
      wrong += Hra6_Ku__Tra_ChyGeAt(&Brain, &names, (sub + "secret").c_str(), (Inside + "m" + n).c_str()) == 0;
      if (Save(&Brain, through, Inside, "l-" + name, "l" + n) == 0) {
        ++followed;
        wrong += ReadAt(real, "t") != "l" + n;
      }
    }
    const u32 swaps = swapper.Stop();
    EXPECT_EQ(wrong, 0u) << "answers 0 whose work is not in the folder";
    EXPECT_EQ(Contents(away), outside_before) << "the outside folder changed";
    EXPECT_GT(swaps, 0u);
    // The race let some of each through and refused others; the rounds
    // alone cannot say how many, only that every one was sound.
    printf("%u rounds, %u swaps: %u creates, %u copies, %u creates through the link landed\n", rounds, swaps,
           created, copied, followed);
    fflush(stdout);  // not again from a child a later test forks
    EXPECT_TRUE(Temporaries("/proc/self/fd/" + std::to_string(real)).empty());
  }
  close(real);
  close(away);
}

// Folder texts through links and ".." reach their folder while they lead
// into the system's folders (create, copy, move and delete work there), a
// ".." above the folder walked below going on as the absolute text it makes,
// and are refused where they lead out, the outside left as it was.
TEST_F(FileRequests, FolderTextsThroughLinksReachOnlyFoldersInside) {
  const std::string outside = Dir.Path + "/outside/", other = Dir.Path + "/docs/";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((outside + "sub").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Inside + "real").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Inside + "real/deep").c_str(), 0700), 0);
  SyKi_l.Paths[SYKI_PATH_DOCUMENTS] = strdup(other.c_str());
  SyKi_l.Paths[SYKI_PATH_PICTURES] = strdup((Inside + "real/").c_str());  // one inside another
  ASSERT_EQ(symlink((Inside + "real").c_str(), (Inside + "abs").c_str()), 0);
  ASSERT_EQ(symlink("real", (Inside + "rel").c_str()), 0);
  ASSERT_EQ(symlink("../real/deep", (Inside + "real/back").c_str()), 0);
  ASSERT_EQ(symlink("./", (Inside + "dot").c_str()), 0);
  ASSERT_EQ(symlink(other.c_str(), (Inside + "docs").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (Inside + "out").c_str()), 0);
  ASSERT_EQ(symlink("../outside", (Inside + "up").c_str()), 0);
  ASSERT_EQ(symlink((Inside + "out").c_str(), (Inside + "real/chain").c_str()), 0);
  ASSERT_EQ(symlink("/", (Inside + "top").c_str()), 0);
  ASSERT_EQ(symlink("../docs", (Inside + "over").c_str()), 0);
  ASSERT_EQ(symlink("../../docs", (Inside + "real/far").c_str()), 0);
  ASSERT_EQ(symlink("../sys/real", (Inside + "again").c_str()), 0);
  for (const char* name : {"f", "c", "m", "sub/f", "sub/c", "sub/m"}) WriteFile(outside + name, "keep");
  WriteFile(Inside + "src", "copied");
  struct Row {
    std::string Folder;
    std::string Lands;  // the folder the work lands in; "" refused
  };
  const Row kRows[] = {
      {Inside + "abs/", Inside + "real/"},
      {Inside + "rel", Inside + "real/"},
      {Inside + "rel/deep/", Inside + "real/deep/"},
      {Inside + "abs/back/", Inside + "real/deep/"},
      {Inside + "real/back/../", Inside + "real/"},
      {Inside + "real/deep/..", Inside + "real/"},
      {Inside + "real/./deep/../../real/deep", Inside + "real/deep/"},
      {Inside + "dot/dot/rel//deep", Inside + "real/deep/"},
      {Inside + "docs/", other},
      {Inside + "real/../rel/deep", Inside + "real/deep/"},
      {Inside + "out/", ""},
      {Inside + "out/sub/", ""},
      {Inside + "up/", ""},
      {Inside + "up/sub", ""},
      {Inside + "real/chain/sub/", ""},
      {Inside + "top" + outside, ""},
      {Inside + "../outside/", ""},
      {Inside + "real/../../outside/sub/", ""},
      {other + "../outside/", ""},
      {Inside + "../sys/real/", Inside + "real/"},  // out and back in, as the absolute text it makes
      {Inside + "over/", other},                    // a link's ".." above the folder, into another
      {Inside + "real/far/", other},                // two above
      {Inside + "again/deep", Inside + "real/deep/"},
      {Inside + "real/../../docs/../sys/abs/", Inside + "real/"},
      {Inside + "../docs/../outside/", ""},
      {Inside + "../../", ""},
  };
  for (const bool unnamed : {true, false}) {
    std::optional<NoUnnamedFiles> fallback;
    if (!unnamed) fallback.emplace();
    for (const Row& row : kRows) {
      SCOPED_TRACE(row.Folder + (unnamed ? "" : " (named temporaries)"));
      const std::string folder = row.Folder.back() == '/' ? row.Folder : row.Folder + "/";
      const bool inside = !row.Lands.empty();
      Hra6_Ku__FileRequest r = Request();
      EXPECT_EQ(Save(&Brain, r, row.Folder, "f", "written"), inside ? 0u : 21u);
      if (inside) {
        EXPECT_EQ(ReadFile(row.Lands + "f"), "written");
      }
      EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "src").c_str(), (folder + "c").c_str()),
                inside ? 0u : 21u);
      EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (folder + "c").c_str(), (folder + "m").c_str()), inside ? 0u : 25u);
      if (inside) {
        EXPECT_EQ(ReadFile(row.Lands + "m"), "copied");
        EXPECT_FALSE(FileExists(row.Lands + "c"));
      }
      EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, row.Folder.c_str(), "m"), inside ? 0u : 25u);
      EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, row.Folder.c_str(), "f"), inside ? 0u : 25u);
      EXPECT_FALSE(inside && (FileExists(row.Lands + "m") || FileExists(row.Lands + "f")));
      for (const char* name : {"f", "c", "m", "sub/f", "sub/c", "sub/m"})
        EXPECT_EQ(ReadFile(outside + name), "keep") << name;
    }
  }
  for (const auto slot : {SYKI_PATH_DOCUMENTS, SYKI_PATH_PICTURES}) {
    free(SyKi_l.Paths[slot]);
    SyKi_l.Paths[slot] = nullptr;
  }
}

// A folder whose text is 4,000 to 4,095 bytes, built one name at a time,
// with links "t", "./t" and "../<folder>/t" beside the file t: a create
// through each saves t, as one of the file itself does.
TEST_F(FileRequests, LinksInAFolderNearTheLongestTextAreFollowed) {
  const int top = open(Inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(top, 0);
  const size_t kLengths[] = {4000, 4090, 4093, 4094, 4095};
  for (const bool unnamed : {true, false}) {
    std::optional<NoUnnamedFiles> fallback;
    if (!unnamed) fallback.emplace();
    for (const size_t length : kLengths) {
      // Levels of up to 200 bytes, the last ones shorter to end at length.
      std::string folder = Inside.substr(0, Inside.size() - 1), last;
      int at = dup(top);
      for (char c = 'a'; folder.size() < length; ++c) {
        const size_t rest = length - folder.size();
        size_t n = std::min<size_t>(200, rest - 1);
        if (rest - (n + 1) == 1) --n;  // no level of one byte: "/" and a name
        last = std::string(n, c);
        folder += "/" + last;
        ASSERT_TRUE(mkdirat(at, last.c_str(), 0700) == 0 || errno == EEXIST);
        const int next = openat(at, last.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(at);
        at = next;
        ASSERT_GE(at, 0);
      }
      ASSERT_EQ(folder.size(), length);
      SCOPED_TRACE(std::to_string(length) + (unnamed ? "" : " (named temporaries)"));
      ASSERT_TRUE(WriteNamed(at, "t", "old"));
      symlinkat("t", at, "plain");
      symlinkat("./t", at, "dot");
      symlinkat(("../" + last + "/t").c_str(), at, "back");
      for (const char* name : {"t", "plain", "dot", "back"}) {
        SCOPED_TRACE(name);
        Hra6_Ku__FileRequest r = Request();
        const std::string bytes = std::string("through ") + name;
        EXPECT_EQ(Save(&Brain, r, folder, name, bytes), 0u);
        EXPECT_EQ(ReadAt(at, "t"), bytes);
      }
      close(at);
    }
  }
  close(top);
}

// The data folder as the start finds it in a home whose .local is a link out
// of the home (as a dotfile manager makes it: relative, or absolute), the
// home and the data folder both system folders: the walk from the home meets
// the link, whose ".." climbs above the home into the data folder. Every
// request there answers 0 and does its work in the data folder.
TEST_F(FileRequests, TheDataFolderThroughALocalLinkOutOfTheHomeTakesEveryRequest) {
  const std::string home = Dir.Path + "/home/", disk = Dir.Path + "/disk/local";
  const std::string data = home + ".local/state/Orvanta/", real = disk + "/state/Orvanta/";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  std::filesystem::create_directories(real + "Dromelith_Custom");
  WriteFile(Inside + "src", "copied");
  const struct {
    const char* What;
    std::string Link;  // "" a plain .local folder
  } kRows[] = {
      {"a relative link", "../disk/local"},
      {"an absolute link", disk},
      {"a plain folder", ""},
  };
  SyKi_l.Paths[SYKI_PATH_HOME] = strdup(home.c_str());
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = SyKi_l.Paths[SYKI_PATH_DATA_HOT];  // the fixture's, for the other ends
  for (const auto& row : kRows) {
    std::filesystem::remove_all(home + ".local");
    if (row.Link.empty())
      std::filesystem::create_directories(data + "Dromelith_Custom");
    else
      ASSERT_EQ(symlink(row.Link.c_str(), (home + ".local").c_str()), 0);
    const std::string lands = row.Link.empty() ? data : real;
    // As the start sets them: the home, then the data folder by its text.
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(data.c_str());
    ASSERT_TRUE(Hra6_Ku__SystemFolderNote(home.c_str()));
    ASSERT_TRUE(Hra6_Ku__SystemFolderNote(data.c_str()));
    for (const bool unnamed : {true, false}) {
      SCOPED_TRACE(std::string(row.What) + (unnamed ? "" : " (named temporaries)"));
      std::optional<NoUnnamedFiles> fallback;
      if (!unnamed) fallback.emplace();
      for (const std::string& folder : {data, data + "Dromelith_Custom/"}) {
        SCOPED_TRACE(folder);
        const std::string at = lands + folder.substr(data.size());
        Hra6_Ku__FileRequest r = Request();
        EXPECT_EQ(Save(&Brain, r, folder, "f", "written"), 0u);
        EXPECT_EQ(ReadFile(at + "f"), "written");
        EXPECT_EQ(Hra6_Ku__SuKro__TraYaAt(&Brain, &r, folder.c_str(), "f"), 0u);
        char got[8] = {};
        EXPECT_EQ(Hra6_Ku__SuKro__MyGra_Yz_wq(&Brain, &r, 0, got, 7), 0u);
        EXPECT_STREQ(got, "written");
        EXPECT_EQ(Close(r), 0u);
        EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (Inside + "src").c_str(), (folder + "c").c_str()), 0u);
        EXPECT_EQ(ReadFile(at + "c"), "copied");
        EXPECT_EQ(Hra6_Ku__SuKro__ChoAt(&Brain, &r, (folder + "f").c_str(), (Inside + "out").c_str()), 0u);
        EXPECT_EQ(ReadFile(Inside + "out"), "written");
        EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (Inside + "out").c_str(), (folder + "m").c_str()), 0u);
        EXPECT_EQ(ReadFile(at + "m"), "written");
        EXPECT_FALSE(FileExists(Inside + "out"));
        EXPECT_EQ(Hra6_Ku__Tra_ChyGeAt(&Brain, &r, (folder + "c").c_str(), (Inside + "back").c_str()), 0u);
        EXPECT_EQ(ReadFile(Inside + "back"), "copied");
        EXPECT_FALSE(FileExists(at + "c"));
        for (const char* name : {"f", "m"}) {
          EXPECT_EQ(Hra6_Ku__SuKro__ChxSpoAt(&Brain, &r, folder.c_str(), name), 0u) << name;
          EXPECT_FALSE(FileExists(at + name)) << name;
        }
        unlink((Inside + "back").c_str());
      }
    }
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
  }
  SyKi_l.Paths[SYKI_PATH_DATA_HOT] = SyKi_l.Paths[SYKI_PATH_DATA_COLD];
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = nullptr;
  free(SyKi_l.Paths[SYKI_PATH_HOME]);
  SyKi_l.Paths[SYKI_PATH_HOME] = nullptr;
}

namespace {

// What one run of the racer on a system folder counted.
struct RootRace {
  u32 Wrong = 0, Landed = 0, Swaps = 0;
};

// The requests of the system folder's race: each kind once a round in the
// folder's text, whichever folder stands there then. real and cold are the
// system folder and a second one that stays (descriptors); an answer 0 must
// have done its work in them.
RootRace RaceTheRoot(HriKx_v* brain, const std::string& folder, const std::string& cold, int real, int cold_fd,
                     u32 rounds, const std::string& run, const std::function<bool()>& swap) {
  RootRace race;
  std::atomic<bool> stop{false};
  std::atomic<u32> swaps{0};
  // As the racer of the folders below: swaps back to back, a pause now and
  // then, drawn so that the pauses fall after either state alike (the
  // requests here name one of the two only).
  std::thread racer([&] {
    u32 seed = 12345;
    while (!stop.load()) {
      if (swap()) swaps.fetch_add(1);
      seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
      for (volatile u32 spin = seed >> 30 == 0 ? (seed >> 8) % 400000 : 0; spin > 0;) spin = spin - 1;
    }
  });
  Hra6_Ku__FileRequest create{}, reader{}, through{}, names{};
  for (Hra6_Ku__FileRequest* r : {&create, &reader, &through, &names}) r->Kind = HRA6_REQUEST_FILE;
  Hra6_Ku__ChaTra__TaKro_v(brain, &names);
  for (u32 i = 0; i < rounds; ++i) {
    const std::string n = run + std::to_string(i);  // names of their own in each run
    if (Save(brain, create, folder, "n" + n, n) == 0) race.Landed++, race.Wrong += ReadAt(real, ("n" + n).c_str()) != n;
    if (Hra6_Ku__SuKro__TraYaAt(brain, &reader, folder.c_str(), "r") == 0) {
      char got[8] = {};
      race.Wrong += Hra6_Ku__SuKro__MyGra_Yz_wq(brain, &reader, 0, got, 6) != 0 || strcmp(got, "inside") != 0;
      Hra6_Ku__SuKro__TraYi_Yz_wq(brain, &reader);
    }
    race.Wrong += Hra6_Ku__SuKro__ChxSpoAt(brain, &names, folder.c_str(), "victim") == 0;
    WriteNamed(real, ("d" + n).c_str(), "d");
    if (Hra6_Ku__SuKro__ChxSpoAt(brain, &names, folder.c_str(), ("d" + n).c_str()) == 0)
      race.Landed++, race.Wrong += ReadAt(real, ("d" + n).c_str()) != "(none)";
    if (Hra6_Ku__SuKro__ChoAt(brain, &names, (cold + "src").c_str(), (folder + "c" + n).c_str()) == 0)
      race.Landed++, race.Wrong += ReadAt(real, ("c" + n).c_str()) != "copied";
    if (Hra6_Ku__SuKro__ChoAt(brain, &names, (folder + "r").c_str(), (cold + "co" + n).c_str()) == 0)
      race.Landed++, race.Wrong += ReadAt(cold_fd, ("co" + n).c_str()) != "inside";
    WriteNamed(cold_fd, ("mi" + n).c_str(), "moved");
    if (Hra6_Ku__Tra_ChyGeAt(brain, &names, (cold + "mi" + n).c_str(), (folder + "mi" + n).c_str()) == 0)
      race.Landed++, race.Wrong += ReadAt(real, ("mi" + n).c_str()) != "moved";
    race.Wrong += Hra6_Ku__Tra_ChyGeAt(brain, &names, (folder + "secret").c_str(), (cold + "mo" + n).c_str()) == 0;
    WriteNamed(real, ("mv" + n).c_str(), "mv");
    if (Hra6_Ku__Tra_ChyGeAt(brain, &names, (folder + "mv" + n).c_str(), (cold + "mv" + n).c_str()) == 0)
      race.Landed++, race.Wrong += ReadAt(cold_fd, ("mv" + n).c_str()) != "mv" || ReadAt(real, ("mv" + n).c_str()) != "(none)";
    if (Save(brain, through, folder, "l", "l" + n) == 0) race.Landed++, race.Wrong += ReadAt(real, "t") != "l" + n;
  }
  stop = true;
  racer.join();
  race.Swaps = swaps.load();
  return race;
}

bool SameFolder(int fd, const std::string& path) {
  struct stat a, b;
  return fstat(fd, &a) == 0 && lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Another process of the user exchanges the system folder itself, or the
// folder holding it, with a link out or with a folder out (renameat2
// RENAME_EXCHANGE over and over) while every request kind goes to the system
// folder's text: a create, an open and read, deletes, copies and moves in
// and out, a create through a link at the name. Nothing outside appears,
// goes or changes, and an answer 0 did its work in the system folder; as
// root and as a plain user, with unnamed temporaries and without.
TEST_F(FileRequests, ASystemFolderSwappedForALinkOutNeverLetsARequestActOutside) {
  constexpr uid_t kPlain = 65534;
  // The plain user's own folder holds the rest, so that it may rename there.
  const std::string mine = Dir.Path + "/mine", top = mine + "/top/", sys = top + "sys", out = mine + "/out/",
                    cold = mine + "/cold/";
  for (const std::string& f : {mine + "/", top, sys, out, out + "sys", cold}) ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
  ASSERT_EQ(symlink((out + "sys").c_str(), (top + "lnk").c_str()), 0);
  ASSERT_EQ(symlink(out.c_str(), (mine + "/toplnk").c_str()), 0);
  for (const std::string& f : {sys + "/", out + "sys/"}) {
    WriteFile(f + "r", f == sys + "/" ? "inside" : "outside");
    WriteFile(f + "t", "keep");
    ASSERT_EQ(symlink("t", (f + "l").c_str()), 0);
  }
  for (const char* name : {"victim", "secret"}) WriteFile(out + "sys/" + name, "keep");
  WriteFile(cold + "src", "copied");
  ASSERT_EQ(chmod(Dir.Path.c_str(), 0755), 0);
  for (const auto& e : std::filesystem::recursive_directory_iterator(Dir.Path))
    ASSERT_EQ(lchown(e.path().c_str(), kPlain, kPlain), 0);
  const std::string folder = sys + "/";
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = strdup(cold.c_str());
  SyKi_l.Paths[SYKI_PATH_MUSIC] = strdup(folder.c_str());
  ASSERT_TRUE(Hra6_Ku__SystemFolderNote(cold.c_str()));
  ASSERT_TRUE(Hra6_Ku__SystemFolderNote(folder.c_str()));
  const int real = open(sys.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int real_top = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int cold_fd = open(cold.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int away = open((out + "sys").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int away_top = open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const int fd : {real, real_top, cold_fd, away, away_top}) ASSERT_GE(fd, 0);
  const auto outside_before = Contents(away), outside_top_before = Contents(away_top);
  // The system folder swapped for a link out at 400 rounds; the other swaps at fewer in `make test`.
  const struct {
    const char* What;
    std::string A, B;  // exchanged
    int Real;          // what stands at A when nothing is swapped
    u32 Rounds;
  } kSwaps[] = {
      {"the system folder and a link out", sys, top + "lnk", real, RaceRounds(400)},
      {"the system folder and a folder out", sys, out + "sys", real, RaceRounds(100)},
      {"the folder above and a link out", mine + "/top", mine + "/toplnk", real_top, RaceRounds(100)},
      {"the folder above and a folder out", mine + "/top", mine + "/out", real_top, RaceRounds(100)},
  };
  for (const auto& row : kSwaps) {
    for (const bool plain : {false, true}) {
      for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(std::string(row.What) + (plain ? ", a plain user" : ", root") +
                     (unnamed ? "" : ", named temporaries"));
        std::optional<NoUnnamedFiles> fallback;
        if (!unnamed) fallback.emplace();
        const auto swap = [&] {
          return renameat2(AT_FDCWD, row.A.c_str(), AT_FDCWD, row.B.c_str(), RENAME_EXCHANGE) == 0;
        };
        const u32 rounds = row.Rounds;
        const std::string run = std::to_string(&row - kSwaps) + (plain ? "p" : "r") + (unnamed ? "u" : "n") + "-";
        RootRace race;
        if (!plain) {
          race = RaceTheRoot(&Brain, folder, cold, real, cold_fd, rounds, run, swap);
        } else {
          int pipe_fds[2];
          ASSERT_EQ(pipe(pipe_fds), 0);
          fflush(nullptr);
          const pid_t child = fork();
          if (child == 0) {
            if (!BecomePlainUser()) _exit(99);
            const RootRace counted = RaceTheRoot(&Brain, folder, cold, real, cold_fd, rounds, run, swap);
            _exit(write(pipe_fds[1], &counted, sizeof counted) == sizeof counted ? 0 : 98);
          }
          close(pipe_fds[1]);
          const bool read_whole = read(pipe_fds[0], &race, sizeof race) == sizeof race;
          close(pipe_fds[0]);
          int status = -1;
          waitpid(child, &status, 0);
          ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
          ASSERT_TRUE(read_whole);
        }
        // Put back as it was for the next row.
        if (!SameFolder(row.Real, row.A)) swap();
        ASSERT_TRUE(SameFolder(row.Real, row.A));
        EXPECT_EQ(race.Wrong, 0u) << "answers 0 whose work is not in the system folder";
        EXPECT_EQ(Contents(away), outside_before) << "the outside folder changed";
        EXPECT_EQ(Contents(away_top), outside_top_before) << "the folder beside it changed";
        EXPECT_GT(race.Swaps, 0u);
        printf("%s%s%s: %u rounds, %u swaps, %u requests landed\n", row.What, plain ? " (plain user)" : "",
               unnamed ? "" : " (named)", rounds, race.Swaps, race.Landed);
        fflush(stdout);
        EXPECT_TRUE(Temporaries("/proc/self/fd/" + std::to_string(real)).empty());
      }
    }
  }
  // With the system folder gone (renamed away), its requests fail and go
  // nowhere else, also with a folder in its place.
  ASSERT_EQ(rename(sys.c_str(), (top + "gone").c_str()), 0);
  Hra6_Ku__FileRequest r = Request();
  EXPECT_EQ(Save(&Brain, r, folder, "late", "late"), 21u);
  ASSERT_EQ(mkdir(sys.c_str(), 0700), 0);
  EXPECT_EQ(Save(&Brain, r, folder, "late", "late"), 21u);
  EXPECT_EQ(ReadAt(real, "late"), "(none)");
  EXPECT_FALSE(FileExists(folder + "late"));
  for (const int fd : {real, real_top, cold_fd, away, away_top}) close(fd);
  for (const auto slot : {SYKI_PATH_DATA_COLD, SYKI_PATH_MUSIC}) {
    free(SyKi_l.Paths[slot]);
    SyKi_l.Paths[slot] = nullptr;
  }
}

// A system folder that did not exist when it was set (a media folder the
// desktop names but nobody made) takes requests once it exists; one made
// anew where the old one was removed stays refused, also when set up again
// by its text, and takes them in the new folder once noted by the
// descriptor it was made at; after the shut-down's forgetting, none is kept.
TEST_F(FileRequests, SystemFoldersNotedLateOrAgainTakeRequests) {
  const std::string later = Dir.Path + "/later/";
  SyKi_l.Paths[SYKI_PATH_MUSIC] = strdup(later.c_str());
  EXPECT_FALSE(Hra6_Ku__SystemFolderNote(later.c_str()));
  Hra6_Ku__FileRequest r = Request();
  EXPECT_EQ(Save(&Brain, r, later, "f", "early"), 21u);
  ASSERT_EQ(mkdir(later.c_str(), 0700), 0);
  EXPECT_EQ(Save(&Brain, r, later, "f", "late"), 0u);
  EXPECT_EQ(ReadFile(later + "f"), "late");
  // Removed and made again: refused until it is noted as made.
  std::filesystem::remove_all(later);
  ASSERT_EQ(mkdir(later.c_str(), 0700), 0);
  EXPECT_EQ(Save(&Brain, r, later, "f", "again"), 21u);
  EXPECT_FALSE(Hra6_Ku__SystemFolderNote(later.c_str()));
  EXPECT_EQ(Save(&Brain, r, later, "f", "again"), 21u);
  EXPECT_FALSE(FileExists(later + "f"));
  const int made = open(later.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  ASSERT_GE(made, 0);
  ASSERT_TRUE(Hra6_Ku__SystemFolderNoteAt(later.c_str(), made, later.c_str()));
  close(made);
  EXPECT_EQ(Save(&Brain, r, later, "f", "again"), 0u);
  EXPECT_EQ(ReadFile(later + "f"), "again");
  // Forgotten at the shut-down: nothing of the notes stays open.
  const int before = OpenDescriptors();
  Hra6_Ku__SystemFoldersForget();
  EXPECT_LT(OpenDescriptors(), before);
  free(SyKi_l.Paths[SYKI_PATH_MUSIC]);
  SyKi_l.Paths[SYKI_PATH_MUSIC] = nullptr;
}

namespace {

// From now on this process's openat2 answers error, as a kernel without it
// or a sandbox that refuses it would.
bool RefuseOpenat2(int error) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ((u32)error & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{(unsigned short)(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

// With openat2 refused, whatever it answers, the walks reach the same
// folders one name at a time: the data folder through a relative .local
// link out of the home, never a folder through a link out, and never the
// outside while the system folder itself is a link out.
TEST_F(FileRequests, WithOpenat2RefusedTheWalksReachTheSameFolders) {
  const std::string home = Dir.Path + "/home/", disk = Dir.Path + "/disk/local/state/Orvanta/";
  const std::string data = home + ".local/state/Orvanta/", outside = Dir.Path + "/outside/";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  std::filesystem::create_directories(disk);
  ASSERT_EQ(symlink("../disk/local", (home + ".local").c_str()), 0);
  ASSERT_EQ(symlink("../outside", (Inside + "out").c_str()), 0);
  WriteFile(outside + "victim", "keep");
  SyKi_l.Paths[SYKI_PATH_HOME] = strdup(home.c_str());
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = strdup(data.c_str());
  ASSERT_TRUE(Hra6_Ku__SystemFolderNote(home.c_str()));
  ASSERT_TRUE(Hra6_Ku__SystemFolderNote(data.c_str()));
  const std::string sys = Inside.substr(0, Inside.size() - 1);
  for (const int error : {ENOSYS, EAGAIN, EXDEV, EPERM, ELOOP}) {
    SCOPED_TRACE(strerror(error));
    const std::string name = "f" + std::to_string(error);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (!RefuseOpenat2(error)) _exit(90);
      open_how how{};
      if (syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof how) != -1 || errno != error) _exit(91);
      Hra6_Ku__FileRequest r{};
      r.Kind = HRA6_REQUEST_FILE;
      if (Save(&Brain, r, data, name, "written") != 0) _exit(1);
      if (Save(&Brain, r, Inside + "out/", "victim", "lost") != 21) _exit(2);
      // The system folder itself a link out for a moment.
      if (rename(sys.c_str(), (sys + "-away").c_str()) != 0 || symlink(outside.c_str(), sys.c_str()) != 0) _exit(92);
      const u32 swapped = Save(&Brain, r, Inside, "victim", "lost");
      if (unlink(sys.c_str()) != 0 || rename((sys + "-away").c_str(), sys.c_str()) != 0) _exit(93);
      if (swapped != 21) _exit(3);
      _exit(Save(&Brain, r, Inside, name, "inside") == 0 ? 0 : 4);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(disk + name), "written");
    EXPECT_EQ(ReadFile(Inside + name), "inside");
    EXPECT_EQ(ReadFile(outside + "victim"), "keep");
  }
  for (const auto slot : {SYKI_PATH_HOME, SYKI_PATH_DATA_COLD}) {
    free(SyKi_l.Paths[slot]);
    SyKi_l.Paths[slot] = nullptr;
  }
}

}  // namespace orvanta_test
