#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Hra6_Ku.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

class FilesTest : public OrvantaEnv {
 protected:
  std::string Dir(const std::string& name) { return Home.Path + "/" + name + "/"; }
};

TEST_F(FilesTest, MakePathMakesOnlyPrefixesEndingInSlash) {
  std::string base = Home.Path + "/a";
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/b/c").c_str()), 0);
  EXPECT_TRUE(FileExists(base + "/b"));
  EXPECT_FALSE(FileExists(base + "/b/c"));
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/b/c/").c_str()), 0);
  EXPECT_TRUE(FileExists(base + "/b/c"));
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/b/c/").c_str()), 0) << "existing path";
  WriteFile(base + "/file", "x");
  EXPECT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, (base + "/file/sub/").c_str()), 20);
}

TEST_F(FilesTest, CopyMoveReadWrite) {
  std::string src = Dir("src"), dst = Dir("dst");
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, src.c_str()), 0);
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, dst.c_str()), 0);
  std::string payload(300000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = (char)(i * 131 + 7);
  ASSERT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, src.c_str(), "f.bin", payload.data(), payload.size()), 0);

  WriteFile(dst + "f.bin", std::string(500000, 'o'));  // a longer old file must be truncated
  EXPECT_EQ(Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dst.c_str(), src.c_str(), "f.bin"), 0);
  EXPECT_EQ(ReadFile(dst + "f.bin"), payload);

  u64 size = 0;
  void* data = Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(nullptr, (src + "f.bin").c_str(), &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, payload.size());
  EXPECT_EQ(memcmp(data, payload.data(), size), 0);
  free(data);

  EXPECT_EQ(Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, Dir("moved").c_str(), src.c_str(), "f.bin"), 26)
      << "a move into a missing folder copies nothing and fails";
  EXPECT_TRUE(FileExists(src + "f.bin"));
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, Dir("moved").c_str()), 0);
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, Dir("moved").c_str(), src.c_str(), "f.bin"), 0);
  EXPECT_FALSE(FileExists(src + "f.bin"));
  EXPECT_EQ(ReadFile(Dir("moved") + "f.bin"), payload);
}

TEST_F(FilesTest, EmptyAndMissingSources) {
  std::string src = Dir("s"), dst = Dir("d");
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, src.c_str());
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, dst.c_str());
  WriteFile(src + "empty", "");
  EXPECT_EQ(Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dst.c_str(), src.c_str(), "empty"), 26);
  EXPECT_EQ(Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dst.c_str(), src.c_str(), "missing"), 26);
  u64 size = 99;
  EXPECT_EQ(Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(nullptr, (src + "missing").c_str(), &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(nullptr, src.c_str(), "missing"), 26);
  EXPECT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, (Home.Path + "/nope/").c_str(), "x", "a", 1), 26);
}

TEST_F(FilesTest, WriteToAFullDeviceFails) {
  if (!FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, "/dev/full", nullptr, "abc", 3), 26);
}
