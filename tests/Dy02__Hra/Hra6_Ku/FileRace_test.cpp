// Where the file requests act when their folder texts run through links:
// inside the system's folders while the links stay there, never outside,
// also while another process swaps a folder for a link out between a
// request's look at its folder and its act in it, and also in a folder whose
// text is near the 4,096-byte limit.
#include "FileRequests.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <optional>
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

// Folder texts through links and ".." reach their folder while they stay in
// the system's folders (create, copy, move and delete work there) and are
// refused where they step out, the outside left as it was.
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
      {Inside + "../sys/real/", ""},  // out and back in: out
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

}  // namespace orvanta_test
