// The file requests' tests: real files in a temporary folder that the system
// counts as one of its own, brains of their own, and what a test of them
// looks at afterwards.
#pragma once

#include <gtest/gtest.h>

#include <errno.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "FolderSwap.h"
#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"

namespace orvanta_test {

// File requests on real files in a temporary folder that the system counts as
// one of its own; the file box holds two records at first, so that making
// more moves it.
class FileRequests : public TextStore {
 protected:
  TempDir Dir;
  std::string Inside;   // a folder of the system's, with "/"
  JxKo__Ti_t* Box = nullptr;

  void SetUp() override {
    TextStore::SetUp();
    Box = MakeCollection(1, TxVx_Index(HRA6_TAKRO_BOX), HRA6_TAKRO_JY, sizeof(Hra6_Ku__TaKro_t), 2, 0);
    ASSERT_NE(Box, nullptr);
    Box->JxKz_KuTi.Most = Box->JxKz_KuTi.Fo = 0;
    Inside = Dir.Path + "/sys/";
    mkdir(Inside.c_str(), 0700);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = strdup(Inside.c_str());
    Hra6_Ku__SystemFolderNote(Inside.c_str());  // as the start notes the folders it made
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_DATA_HOT]);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = nullptr;
    TextStore::TearDown();
  }
  u64 Text(const std::string& text) {
    u64 reference = DruVy_Make(kTextId, 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &reference, text.c_str(), 9000), 0u);
    return reference;
  }
  static Hra6_Ku__FileRequest Request(u32 kind = HRA6_REQUEST_FILE) {
    Hra6_Ku__FileRequest r{};
    r.Kind = kind;
    return r;
  }
  Hra6_Ku__TaKro_t* RecordOf(Hra6_Ku__FileRequest& r) { return Hra6_Ku__ChaTra__TaKro_v(&Brain, &r); }
  u32 Create(Hra6_Ku__FileRequest& r, const std::string& name) {
    return Hra6_Ku__SuKro__ChzAt(&Brain, &r, Inside.c_str(), name.c_str());
  }
  u32 Open(Hra6_Ku__FileRequest& r, const std::string& name) {
    return Hra6_Ku__SuKro__TraYaAt(&Brain, &r, Inside.c_str(), name.c_str());
  }
  u32 Append(Hra6_Ku__FileRequest& r, const std::string& data, u64* at) {
    return Hra6_Ku__SuKro__ChyTre_Yz_wq(&Brain, &r, at, data.data(), (u32)data.size(), 1);
  }
  u32 WriteAt(Hra6_Ku__FileRequest& r, const std::string& data, u64 at) {
    return Hra6_Ku__SuKro__ChyTre_Yz_wq(&Brain, &r, &at, data.data(), (u32)data.size(), 0);
  }
  u32 Close(Hra6_Ku__FileRequest& r) { return Hra6_Ku__SuKro__TraYi_Yz_wq(&Brain, &r); }
  // The writer's close of a file it created: said whole, then closed.
  u32 Commit(Hra6_Ku__FileRequest& r) {
    const u32 whole = Hra6_Ku__SuKro__Whole(&Brain, &r);
    return whole ? whole : Close(r);
  }
  // The names in a folder of the file layer's temporaries' form, sorted.
  static std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> temps;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (Hra6_Ku__TempNameIs(e.path().filename().string().c_str())) temps.push_back(e.path().filename().string());
    std::sort(temps.begin(), temps.end());
    return temps;
  }
  // The name of that form a temporary of name takes under tag (1 the first).
  static std::string TempName(const std::string& name, u32 tag) {
    char out[HRA6_TEMP_ROOM];
    return Hra6_Ku__TempName(name.c_str(), tag, out);
  }
};

// While one lives, the folders have no unnamed files (as a file system
// without them): the temporaries take names of the file layer's own form.
struct NoUnnamedFiles {
  Hra6_Ku__ReplaceCalls Kept = Hra6_Ku__ReplaceSys;
  NoUnnamedFiles() { Hra6_Ku__ReplaceSys.OpenUnnamed = Refuse; }
  ~NoUnnamedFiles() { Hra6_Ku__ReplaceSys = Kept; }
  static int Refuse(int, int, unsigned) {
    errno = EOPNOTSUPP;
    return -1;
  }
};

// Another brain than the fixture's (brain 2).
struct OtherBrain {
  HriKx_v Ctx{};
  explicit OtherBrain(u32 n) { Hri1_Sz__HriKx__Ya(&Ctx, n); }
  ~OtherBrain() { Hri1_Sz__HriKx__Yi(&Ctx); }
};

// Two file contents compared without printing them whole: their sizes and
// where they first differ.
inline testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
  if (got == want) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return testing::AssertionFailure() << got.size() << " bytes where " << want.size() << " were due, the first "
                                     << at << " alike";
}

// The descriptors the process holds: a stream closed twice or never shows.
inline int OpenDescriptors() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.exists() || e.is_symlink();
  return n;
}

}  // namespace orvanta_test
