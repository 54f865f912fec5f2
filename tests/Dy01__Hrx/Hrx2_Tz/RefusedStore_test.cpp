#include <gtest/gtest.h>
#include <dirent.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <set>

#include "Hrz5_Ki.h"
#include "JournalLeft.h"
#include "StoreFiles.h"
#include "StoreSupport.h"
#include "../../Dy02__Hra/Hra6_Ku/FolderSwap.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::LogLines;
using orvanta_test::StorePackage;
using namespace orvanta_test;

// Real store files of package 5: saved, then a key byte flipped so that the
// open refuses them.
class RefusedStore : public StorePackage {
 protected:
  void SaveAndBreak() {
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
    std::vector<u8> f = Bytes(Store);
    f[3] ^= 0x10;
    Put(Store, f);
    Refused = f;
    StoredCompanion = Bytes(Companion);
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)ORV_WRONG_KIND) << All();
  }
  bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
  // The names in the store's folder that start with prefix.
  std::set<std::string> Named(const std::string& prefix) {
    std::set<std::string> out;
    DIR* d = opendir(Dir.Path.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
      if (strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) out.insert(e->d_name);
    if (d) closedir(d);
    return out;
  }
  static std::string Stamp(time_t at) {
    struct tm t;
    gmtime_r(&at, &t);
    char s[24];
    strftime(s, sizeof s, "%Y%m%dT%H%M%SZ", &t);
    return s;
  }
  size_t KeptLines() {
    size_t n = 0;
    for (const auto& [code, text] : LogLines())
      if (code == 84 && text.find("Refused File Kept: ") != std::string::npos) ++n;
    return n;
  }
  std::vector<u8> Refused, StoredCompanion;
};

TEST_F(RefusedStore, ARefusedFileAndItsCompanionAreKeptUnderNewNames) {
  SaveAndBreak();
  ClearLog();
  const time_t before = time(nullptr);
  ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
  EXPECT_FALSE(Exists(Store));
  EXPECT_FALSE(Exists(Companion));
  const auto kept = Named("pkg5.dm.refused-"), kept_companion = Named("pkg5.dmc.refused-");
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_EQ(kept_companion.size(), 1u);
  const std::string stamp = kept.begin()->substr(strlen("pkg5.dm.refused-"));
  EXPECT_GE(stamp, Stamp(before));
  EXPECT_EQ(*kept_companion.begin(), "pkg5.dmc.refused-" + stamp) << "one time for both files";
  EXPECT_EQ(Bytes(Dir / *kept.begin()), Refused);
  EXPECT_EQ(Bytes(Dir / *kept_companion.begin()), StoredCompanion);
  EXPECT_EQ(KeptLines(), 2u) << All();
  // The store file's new name is kept for the task's line and the warning.
  char as[4096];
  ASSERT_TRUE(Hrx2_Tz__TxKu__KeptAs(kN, as, sizeof as));
  EXPECT_EQ(std::string(as), Dir / *kept.begin());
}

// Names already taken (this second and the next few, so that the clock's
// tick does not matter) are never replaced: the file goes under a counter.
TEST_F(RefusedStore, AnExistingRefusedNameIsNotReplaced) {
  SaveAndBreak();
  const time_t now = time(nullptr);
  std::map<std::string, std::vector<u8>> taken;
  for (time_t t = now; t < now + 3; ++t)
    for (const std::string& name : {"pkg5.dm.refused-" + Stamp(t), "pkg5.dmc.refused-" + Stamp(t)}) {
      taken[name] = std::vector<u8>(name.begin(), name.end());
      Put(Dir / name, taken[name]);
    }
  ASSERT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u) << All();
  for (const auto& [name, bytes] : taken) EXPECT_EQ(Bytes(Dir / name), bytes) << name;
  const auto kept = Named("pkg5.dm.refused-");
  ASSERT_EQ(kept.size(), taken.size() / 2 + 1);
  std::string mine;
  for (const std::string& k : kept)
    if (!taken.count(k)) mine = k;
  EXPECT_EQ(mine.substr(mine.size() - 2), "-2") << mine;
  EXPECT_EQ(Bytes(Dir / mine), Refused);
  EXPECT_FALSE(Exists(Store));
}

// A store file whose last commit left its journal (an undo that could not
// write the old bytes back) is torn until its next open plays it back: a
// run that finds it damaged leaves both files at their names, for that open.
TEST_F(RefusedStore, AFileWithAJournalStaysForItsNextOpen) {
  SaveAndBreak();
  ASSERT_NE(JournalLeft(Store, std::string(StoredCompanion.begin(), StoredCompanion.end())), "");
  const int folder = open(Dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int file = open(Store.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_GE(file, 0);
  ASSERT_EQ(Hra6_Ku__JournalFound(folder, "pkg5.dm", file), 1);
  close(file);
  close(folder);
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), (u32)ORV_WRONG_KIND) << All();
  EXPECT_EQ(Bytes(Store), Refused);
  EXPECT_EQ(Bytes(Companion), StoredCompanion);
  EXPECT_TRUE(Named("pkg5.dm.refused-").empty());
  EXPECT_TRUE(Named("pkg5.dmc.refused-").empty());
  EXPECT_EQ(KeptLines(), 0u) << All();
}

TEST_F(RefusedStore, NoFilesNothingToKeep) {
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u);
  EXPECT_EQ(KeptLines(), 0u);
  EXPECT_TRUE(Named("pkg5.dm").empty());
}

// Delete closes the package and removes both files; a name text of more than
// one path component is refused and its file stays.
TEST_F(RefusedStore, DeleteRemovesBothFilesOfTheWorkingPackage) {
  WorkOn(31, kN << 22 | 0x4481);

  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> saved = Bytes(Store);
  const u64 name = Text("pkg5.dm"), outside = Text("../main/pkg5.dm");
  memcpy(Key()->Handle + HANDLE_NAME, &outside, 8);
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chx(&Brain), (u64)HRA6_FILE_NOT_OPENED) << All();
  EXPECT_EQ(Bytes(Store), saved) << "a name with a folder part deletes nothing";
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr) << "closed first";

  Brain.Status = 0;
  memcpy(Key()->Handle + HANDLE_NAME, &name, 8);
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chx(&Brain), 0u) << All();
  EXPECT_FALSE(Exists(Store));
  EXPECT_FALSE(Exists(Companion));
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr);
  Brain.Mind = nullptr;
}

// A store folder that leads outside the system's folders keeps its files
// where they are and says so (21: no new store may take their names); one
// that is not there has nothing to keep.
TEST_F(RefusedStore, AFolderOutsideKeepsItsFilesAndOneMissingHasNone) {
  TempDir away;
  WriteFile(away / "pkg5.dm", "keep");
  ASSERT_EQ(symlink(away.Path.c_str(), (Root / "lnk").c_str()), 0);
  SetHandle(Key()->Handle, "pkg5.dm", Root / "lnk");
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), (u32)HRA6_FILE_FOLDER);
  EXPECT_EQ(ReadFile(away / "pkg5.dm"), "keep");
  const int outside = open(away.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(Contents(outside).size(), 1u) << "nothing set aside beside it";
  close(outside);
  SetHandle(Key()->Handle, "pkg5.dm", Root / "gone");
  EXPECT_EQ(Hrx2_Tz__TxKu__KeepRefused(&Brain, kN), 0u);
}

// Another process of the user exchanges the store's folder (main) with a
// link beside it to a folder outside that holds files of the store's names,
// while the store and its companion are set aside again and again: nothing
// outside is renamed; each file in the folder itself is either in place or
// set aside beside it, never both; an answer 0 set both aside, the store
// under the text walked to it, and any other answer left one in place.
TEST_F(RefusedStore, AFolderSwappedForALinkOutSetsNothingOutsideAside) {
  const u32 rounds = RaceRounds(300);
  TempDir away;
  WriteFile(away / "pkg5.dm", "keep");
  WriteFile(away / "pkg5.dmc", "keep");
  ASSERT_EQ(symlink(away.Path.c_str(), (Root / "lnk").c_str()), 0);
  const auto race = [&]() -> u32 {
    const int real = open(Dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int outside = open(away.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (real < 0 || outside < 0) return 1000;
    const auto before = Contents(outside);
    u32 wrong = 0, kept = 0;
    FolderSwapper swapper(Dir.Path, Root / "lnk");
    for (u32 i = 0; i < rounds; ++i) {
      const std::string bytes = "store " + std::to_string(i);
      if (!WriteNamed(real, "pkg5.dm", bytes) || !WriteNamed(real, "pkg5.dmc", bytes + "c")) return 1000;
      const u32 r = Hrx2_Tz__TxKu__KeepRefused(&Brain, kN);
      const auto names = Contents(real);
      u32 aside = 0;
      for (const std::string file : {"pkg5.dm", "pkg5.dmc"}) {
        const std::string want = file == "pkg5.dm" ? bytes : bytes + "c";
        const bool here = names.count(file) && names.at(file) == want;
        u32 moved = 0;
        for (const auto& [name, what] : names)
          if (name.rfind(file + ".refused-", 0) == 0) moved += 1 + (what != want);
        wrong += here ? moved != 0 : moved != 1 || names.count(file);
        aside += !here;
      }
      char as[HRA6_PATH_ROOM];
      const std::string shown = Hrx2_Tz__TxKu__KeptAs(kN, as, sizeof as) ? as : "";
      if (r == 0) {
        ++kept;
        wrong += aside != 2 || shown.rfind(Dir / "pkg5.dm.refused-", 0) != 0 ||
                 !names.count(shown.substr(shown.rfind('/') + 1));
      } else {
        wrong += aside == 2;
      }
      for (const auto& [name, what] : names)
        if (name.find(".refused-") != std::string::npos) unlinkat(real, name.c_str(), 0);
    }
    const u32 swaps = swapper.Stop();
    wrong += Contents(outside) != before;
    printf("%u rounds, %u swaps: %u set aside\n", rounds, swaps, kept);
    close(real);
    close(outside);
    return wrong;
  };
  AsRootAndPlainUser({Root.Path, away.Path}, race);
}

}  // namespace
