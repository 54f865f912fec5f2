#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "../../Dy01__Hrx/Hrx2_Tz/PackageSupport.h"
#include "CallFaults.h"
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
  // The build as root (who 0), or as the plain user who in a child, who
  // then owns the SDK and the cache (the folder elsewhere open to it too):
  // 0, or the build's failure (1 from the child).
  void BuildAs(uid_t who, const std::string& outside, int* status) {
    if (who == 0) {
      *status = Build();
      return;
    }
    for (const std::string& tree : {Sdk, Cache, outside})
      for (const auto& e : std::filesystem::recursive_directory_iterator(tree))
        ASSERT_EQ(lchown(e.path().c_str(), who, who), 0);
    for (const std::string& top : {Home.Path, Sdk, Cache, outside}) ASSERT_EQ(lchown(top.c_str(), who, who), 0);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (setgroups(0, nullptr) != 0 || setresgid(who, who, who) != 0 || setresuid(who, who, who) != 0) _exit(120);
      _exit(Build() == 0 ? 0 : 1);
    }
    int wait = 0;
    ASSERT_EQ(waitpid(child, &wait, 0), child);
    ASSERT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) != 120) << wait;
    *status = WEXITSTATUS(wait);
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
  EXPECT_STREQ(cwd, SavedCwd) << "the build leaves the process's own folder as it was: its tools get theirs";
}

// The SDK's module folder a link to a folder elsewhere holding files of the
// names the build removes and writes, and one more: the build refuses with
// a line before its first step, and every file there stays as it was; as
// root and as a plain user owning the SDK and the cache.
TEST_F(ShaderModuleBuild, AModuleFolderThatLinksOutRefusesTheBuildAndTouchesNothingThere) {
  const std::string outside = Home.Path + "-elsewhere/";
  const std::string module = Sdk + kLibSpv + "JiSwiTre";
  const std::map<std::string, std::string> laid = {{"SPV__LNX_X64.w.JiSwiTre", "a module of someone's"},
                                                   {"Hrz6_Tro__SPV.w.hpp.gch", "a header of someone's"},
                                                   {"Hrz6_Tro__SPV.w.JiSpo", "an object of someone's"},
                                                   {"notes.txt", "the user's notes"}};
  for (const uid_t who : {0u, kPlainUid}) {
    if (who != 0 && geteuid() != 0) continue;
    SCOPED_TRACE("user " + std::to_string(who));
    std::filesystem::remove_all(outside);
    ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
    for (const auto& [name, bytes] : laid) WriteFile(outside + name, bytes);
    std::filesystem::remove_all(module);
    ASSERT_EQ(symlink(outside.c_str(), module.c_str()), 0);
    ClearLog();
    int status = -2;
    ASSERT_NO_FATAL_FAILURE(BuildAs(who, outside, &status));
    EXPECT_NE(status, 0) << "the build refused";
    std::map<std::string, std::string> now;
    for (const auto& e : std::filesystem::directory_iterator(outside))
      now[e.path().filename().string()] = ReadFile(e.path().string());
    EXPECT_EQ(now, laid) << "the folder elsewhere is as it was";
    if (who == 0) {
      EXPECT_EQ(Find("PRECOMP_GCH ").size(), 0u) << All();
      EXPECT_EQ(Find("CLEAN DSO ").size(), 0u) << All();
      EXPECT_EQ(Find("build folder refused", 23).size(), 1u) << All();
    }
  }
  std::filesystem::remove_all(outside);
}

// The build's outputs beside what another party puts at their names, a
// folder elsewhere holding files of those names: links to them at every
// output's name before the build, links put there once the compiler runs
// (after the walk and the first cleaning), and the object folder swapped for
// a link to that folder once the compiler runs. A stand-in g++ first on the
// PATH does the second and third at its first start, then runs the real
// one. Each time the build ends well and the folder elsewhere is as it was:
// every tool reached its folders through the descriptors walked to, and
// made its outputs anew where a link stood. As root and as a plain user
// owning the SDK and the cache.
TEST_F(ShaderModuleBuild, NoToolWritesThroughALinkAtAnOutputOrIntoAnObjectFolderSwappedForALink) {
  const std::string outside = Home.Path + "-elsewhere/", bin = Home.Path + "-bin/";
  const std::string objects = Cache + "Hrz6_Tro__SPV/", module = Sdk + kLibSpv + "JiSwiTre/";
  const std::map<std::string, std::string> laid = {{"Hrz6_Tro__SPV.w.hpp.gch", "a header of someone's"},
                                                   {"Hrz6_Tro__SPV.w.JiSpo", "an object of someone's"},
                                                   {"Hrz6_Tro__SPV.w.JiSwiTre", "a module of someone's"},
                                                   {"SPV__LNX_X64.w.JiSwiTre", "the installed module of someone's"}};
  // Each output's name and the file elsewhere a link there leads to.
  std::vector<std::pair<std::string, std::string>> outputs;
  for (const char* name : {"Hrz6_Tro__SPV.w.hpp.gch", "Hrz6_Tro__SPV.w.JiSpo", "Hrz6_Tro__SPV.w.JiSwiTre"})
    outputs.push_back({objects + name, outside + name});
  outputs.push_back({Module(), outside + "SPV__LNX_X64.w.JiSwiTre"});
  const struct {
    const char* Label;
    bool LinksBefore;
    std::string AtFirstCompiler;  // what the stand-in g++ does at its first start
  } rows[] = {
      {"links at every output before the build", true, ""},
      {"links at every later output once the compiler runs", false,
       "ln -sfn '" + outside + "Hrz6_Tro__SPV.w.JiSpo' '" + objects + "Hrz6_Tro__SPV.w.JiSpo'\n"
       "ln -sfn '" + outside + "Hrz6_Tro__SPV.w.JiSwiTre' '" + objects + "Hrz6_Tro__SPV.w.JiSwiTre'\n"
       "ln -sfn '" + outside + "SPV__LNX_X64.w.JiSwiTre' '" + Module() + "'\n"},
      {"the object folder swapped for a link out once the compiler runs", false,
       "mv '" + Cache + "Hrz6_Tro__SPV' '" + Cache + "aside' && ln -s '" + outside + "' '" + Cache + "Hrz6_Tro__SPV'\n"},
  };
  const std::string saved_path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
  for (const uid_t who : {0u, kPlainUid}) {
    if (who != 0 && geteuid() != 0) continue;
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.Label) + ", user " + std::to_string(who));
      // Each removed by its own name: a link there goes, not what it leads to.
      for (std::string f : {outside, bin, objects, Cache + "aside", module})
        std::filesystem::remove_all(f.substr(0, f.size() - (f.back() == '/')));
      ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
      ASSERT_EQ(mkdir(bin.c_str(), 0777), 0);
      ASSERT_EQ(chmod(bin.c_str(), 0777), 0);
      std::filesystem::create_directories(objects);
      std::filesystem::create_directories(module);
      for (const auto& [name, bytes] : laid) WriteFile(outside + name, bytes);
      if (row.LinksBefore) {
        for (const auto& [name, target] : outputs) ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0) << name;
      }
      WriteFile(bin + "g++", "#!/bin/sh\nif [ ! -e '" + bin + "started' ]; then\n: > '" + bin + "started'\n" +
                                 row.AtFirstCompiler + "fi\nexec /usr/bin/g++ \"$@\"\n");
      ASSERT_EQ(chmod((bin + "g++").c_str(), 0755), 0);
      setenv("PATH", (bin.substr(0, bin.size() - 1) + ":" + saved_path).c_str(), 1);
      ClearLog();
      int status = -2;
      ASSERT_NO_FATAL_FAILURE(BuildAs(who, outside, &status));
      setenv("PATH", saved_path.c_str(), 1);
      EXPECT_TRUE(FileExists(bin + "started")) << "the stand-in compiler ran";
      EXPECT_EQ(status, 0) << All();
      // The folder elsewhere is as it was (told by name and size: a header
      // written there is tens of megabytes).
      std::map<std::string, std::string> now;
      std::string sizes;
      for (const auto& e : std::filesystem::directory_iterator(outside)) {
        now[e.path().filename().string()] = ReadFile(e.path().string());
        sizes += e.path().filename().string() + ": " + std::to_string(now[e.path().filename().string()].size()) + "\n";
      }
      EXPECT_TRUE(now == laid) << "the folder elsewhere holds\n" << sizes;
      // The outputs are new plain files in the folders walked to.
      const std::string made = row.AtFirstCompiler.rfind("mv ", 0) == 0 ? Cache + "aside/" : objects;
      for (const char* name : {"Hrz6_Tro__SPV.w.hpp.gch", "Hrz6_Tro__SPV.w.JiSpo", "Hrz6_Tro__SPV.w.JiSwiTre"}) {
        struct stat st;
        EXPECT_TRUE(lstat((made + name).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) << made + name;
      }
      struct stat st;
      EXPECT_TRUE(lstat(Module().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0);
      if (who == 0) {
        EXPECT_NE(All().find("SYM NM AVAIL \n34 #1: SPV__Trz_y\n"), std::string::npos) << All();
      }
    }
  }
  std::filesystem::remove_all(outside);
  std::filesystem::remove_all(bin);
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
