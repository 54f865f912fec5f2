#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "../../Dy01__Hrx/Hrx2_Tz/PackageSupport.h"
#include "Hrx5_Ji.h"
#include "Hrz6_Tro.h"

using namespace orvanta_test;
using namespace package_test;

namespace {

constexpr const char* kLibSpv = "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji02__Swi/libSPV/";

class ShaderModuleBuild : public PackageEnv {
 protected:
  std::string Sdk, Cache, Work;
  char SavedCwd[4096] = {};
  void SetUp() override {
    PackageEnv::SetUp();
    if (!getcwd(SavedCwd, sizeof SavedCwd)) SavedCwd[0] = 0;
    Sdk = Home.Path + "/sdk/";
    Cache = Home.Path + "/cache/";
    std::filesystem::create_directories(Sdk + kLibSpv);
    std::filesystem::create_directories(Cache);
    // The module's sources and the prebuilt inputs, as the build laid them out.
    std::filesystem::copy(std::string(ORVANTA_SDK_DIR) + kLibSpv, Sdk + kLibSpv,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(Sdk + kLibSpv + "JiSwiTre");
    Work = Sdk + kLibSpv;
    SyKi_l.Paths[SYKI_PATH_SDK] = Sdk.data();
    SyKi_l.Paths[SYKI_PATH_CACHE] = Cache.data();
  }
  void TearDown() override {
    if (SavedCwd[0] && chdir(SavedCwd) != 0) ADD_FAILURE() << "cannot return to " << SavedCwd;
    PackageEnv::TearDown();
  }
  int Build() {
    return Hrz6_Tro__MoDz__Trz_CC__KoRi(nullptr, nullptr, 3, Work.c_str(), (Work + "Hrz6_Tro__SPV.w.ini").c_str(),
                                        "Hrz6_Tro__SPV");
  }
  std::string Module() { return Sdk + kLibSpv + "JiSwiTre/SPV__LNX_X64.w.JiSwiTre"; }
};

TEST_F(ShaderModuleBuild, BuildsTheModuleThatExportsOnlyItsEntry) {
  ASSERT_EQ(Build(), 0) << All();
  EXPECT_EQ(Find("POW_#3: Building " + Work + "Hrz6_Tro__SPV.w.ini @ " + Work, 19).size(), 1u) << All();
  const char* steps[] = {"INI__FuMy__Project_Build", "CLEAN DSO ", "CLEAN PCH ", "CLEAN OBJ ", "PRECOMP_GCH ",
                         "COMPILE ", "LINKER ", "STRIP ", "SYM NM AVAIL "};
  std::string all = All();
  size_t at = 0;
  for (const char* step : steps) {
    size_t next = all.find(step, at);
    ASSERT_NE(next, std::string::npos) << step << "\n" << all;
    at = next;
  }
  EXPECT_EQ(Find("CLI_Err", 23).size(), 0u) << all;
  // nm's list of defined dynamic symbols is the module's whole interface.
  std::string symbols = all.substr(all.find("SYM NM AVAIL "));
  EXPECT_EQ(symbols, "SYM NM AVAIL \n34 #1: SPV__Trz_y\n") << all;
  EXPECT_TRUE(FileExists(Module()));
  EXPECT_TRUE(FileExists(Cache + "/Hrz6_Tro__SPV/Hrz6_Tro__SPV.w.JiSpo"));
  EXPECT_TRUE(FileExists(Cache + "/Hrz6_Tro__SPV/Hrz6_Tro__SPV.w.hpp.gch"));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd) + "/", Sdk + kLibSpv + "JiSwiTre/") << "the build ends in the module folder";
}

TEST_F(ShaderModuleBuild, CompileErrorStopsBeforeTheLinker) {
  std::filesystem::create_directories(Sdk + kLibSpv + "JiSwiTre");
  WriteFile(Module(), "old module");
  WriteFile(Work + "Hrz6_Tro__SPV.w.Ji", "#include \"Hrz6_Tro__SPV.w.hpp\"\nint broken( {\n");
  int status = Build();
  EXPECT_EQ(status, 1) << All();
  EXPECT_EQ(Find("CLI_Err #1", 23).size(), 1u) << All();
  EXPECT_EQ(Find("LINKER ").size(), 0u) << All();
  EXPECT_FALSE(FileExists(Module())) << "the old module was removed by the clean step";
  EXPECT_GT(Find("error").size(), 0u) << "the compiler's own report is in the log\n" << All();
}

TEST_F(ShaderModuleBuild, FolderWithSpacesStaysOneArgument) {
  // A folder name a shell would split or expand must reach the tools intact.
  std::string odd = Home.Path + "/odd sdk $(x)/";
  std::filesystem::create_directories(odd);
  std::filesystem::rename(Sdk + "Kri01__Sy_TEK", odd + "Kri01__Sy_TEK");
  Sdk = odd;
  Work = Sdk + kLibSpv;
  SyKi_l.Paths[SYKI_PATH_SDK] = Sdk.data();
  WriteFile(Work + "Hrz6_Tro__SPV.w.Ji", "#include \"Hrz6_Tro__SPV.w.hpp\"\nextern \"C\" int SPV__Trz_y() { return 0; }\n");
  EXPECT_EQ(Build(), 0) << All();
  EXPECT_TRUE(FileExists(Module()));
}

class LibraryFolder : public PackageEnv {};

TEST_F(LibraryFolder, ReportsOnlyForTheProgramsOwnName) {
  Hrz6_Tro__KoDruTi_Mz__KoRi(nullptr, "other.elf", "x", "y");
  EXPECT_EQ(All(), "");
  Hrz6_Tro__KoDruTi_Mz__KoRi(nullptr, "Orvanta__LNX_X64.w.elf", "x", "y");
  char resolved[4096];
  if (realpath("/lib64", resolved))
    EXPECT_EQ(Find(std::string("GLIBC: ") + resolved, 17).size(), 1u) << All();
  else
    EXPECT_EQ(Find("GLIBC NOT FOUND @ ", 23).size(), 1u) << All();
  Hrx5_Ji__TrzKwe00__Mo(nullptr);
  EXPECT_EQ(Find("MAKE_", 19).size(), 3u);
  EXPECT_EQ(Find("MAKE_v6.1 Filetype", 18).size(), 1u);
}

}  // namespace
