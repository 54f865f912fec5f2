#include <gtest/gtest.h>
#include <dirent.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <set>

#include "Hrz5_Ki.h"
#include "StoreFiles.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::LogLines;
using orvanta_test::StorePackage;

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

}  // namespace
