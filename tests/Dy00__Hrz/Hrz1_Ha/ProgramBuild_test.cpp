// Program build against a start-up package made in memory and a recording
// stand-in for the shader-compiler entry.
#include "../Hrz4_Bu/HostSupport.h"

#include <stdlib.h>
#include <string.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Hrx2_Tz.h"
#include "Hrz1_Ha.h"

using namespace host_test;

namespace {

struct CompileCall {
  std::string Unit;
  u32 Program;
  u32 Length;
  std::string Source;
};
std::vector<CompileCall> g_calls;
int g_result = 1;
u32 g_words = 8;

int FakeCompile(void*, const char* unit, u32 program, u32 length, const char* source, u32* out_size,
                u32** out_words) {
  g_calls.push_back({unit, program, length, std::string(source, length)});
  if (!g_result) return 0;
  u32* words = (u32*)calloc(g_words ? g_words : 1, 4);
  words[0] = 0x07230203;
  *out_words = words;
  *out_size = g_words * 4;
  return 1;
}

class ProgramBuild : public HostEnv {
 protected:
  std::vector<std::string> Texts;
  Hrx2_Tz__EntryRecord Table[HRX2_ENTRY_COUNT]{};
  KiVK* Vk = nullptr;

  void SetUp() override {
    HostEnv::SetUp();
    g_calls.clear();
    g_result = 1;
    g_words = 8;
    for (u32 i = 0; i < HRX2_ENTRY_COUNT; ++i) Texts.push_back("// entry " + std::to_string(i) + "\n");
    for (u32 i = 0; i < HRX2_ENTRY_COUNT; ++i) Table[i] = {(u64)(uintptr_t)Texts[i].data(), Texts[i].size()};
    SyKi_l.EntryTable = Table;
    SyKi_l.ShaderModule.Entry = (void*)&FakeCompile;
    Vk = (KiVK*)calloc(1, sizeof(KiVK));
    SyKi_l.KiVK_v = Vk;
  }
  void TearDown() override {
    for (u32 n = 0; n < KIVK_PROGRAMS; ++n) KiVK__ProgramSlotFree(n);
    free(Vk);
    SyKi_l.KiVK_v = nullptr;
    HostEnv::TearDown();
  }
};

TEST_F(ProgramBuild, SourceIsHeaderPreludesAndProgram) {
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  ASSERT_EQ(g_calls.size(), 1u);
  const CompileCall& c = g_calls[0];
  EXPECT_EQ(c.Unit, "P020_JiJa06__MANDELBROT_0048");
  EXPECT_EQ(c.Program, 20u);
  const std::string expected =
      "#version 450\nlayout( local_size_x = 8, local_size_y = 8, local_size_z = 1) in;\n\n"
      "// entry 56\n// entry 57\n// entry 20\n";
  EXPECT_EQ(c.Length, expected.size() + 1) << "the length counts the terminating zero";
  EXPECT_EQ(c.Source, expected + std::string(1, '\0'));
  EXPECT_EQ(Vk->Programs[20].Stamp, 1u);
  EXPECT_EQ(Vk->Programs[20].SpirvSize, 32u);
  ASSERT_NE(Vk->Programs[20].Spirv, nullptr);
  EXPECT_EQ(CodeOf("JiSiChz(SiDaDi): JiJa06__MANDELBROT Tre_0 WzGy_8"), 43) << AllRecords();

  // Another variant recompiles the same program: the old words are freed first.
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 127), 1u);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[1].Unit, "P020_JiJa06__MANDELBROT_0127");
  EXPECT_EQ(g_calls[1].Source.rfind("#version 450\nlayout( local_size_x = 128, local_size_y = 128,", 0), 0u);
  EXPECT_EQ(CodeOf("GLSL free: JiJa06__MANDELBROT WzZy_128 Frz_32"), 40) << AllRecords();
  const std::string header1 = "#version 450\nlayout( local_size_x = 1, local_size_y = 1, local_size_z = 1) in;\n\n";
  EXPECT_EQ(KiVK__ProgramSource(20, 0, nullptr, 0), header1.size() + Texts[56].size() + Texts[57].size() + Texts[20].size() + 1);
}

TEST_F(ProgramBuild, FailedCompileLeavesAnEmptySlotUntilFreed) {
  g_result = 0;
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 7, 49), 0u);
  EXPECT_EQ(CodeOf("JiSiTrx(spv): Using Placeholder @ P007_JiZz01__TiChyPo_0049"), 45) << AllRecords();
  // The placeholder itself failing leaves nothing to show: an error.
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, KIVK_PLACEHOLDER_PROGRAM, 48), 0u);
  EXPECT_EQ(CodeOf("JiSiTrx(spv): Using Placeholder @ P004_JiYo04__WAIT_HEX_0048"), 47) << AllRecords();
  EXPECT_EQ(Vk->Programs[7].Stamp, 1u);
  EXPECT_EQ(Vk->Programs[7].Spirv, nullptr);
  EXPECT_EQ(Vk->Programs[7].SpirvSize, 0u);
  // Not compiled again until its stamp is cleared.
  g_result = 1;
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 7, 49), 0u);
  EXPECT_EQ(g_calls.size(), 2u);
  KiVK__ProgramsRebuild(nullptr);
  EXPECT_EQ(CodeOf("Rebuilding Any Changed Local Programs"), 43);
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 7, 49), 1u);
  EXPECT_EQ(g_calls.size(), 3u);
}

// A failure after an earlier success clears the slot's pointer and size at
// once, and a module that answers success with a damaged size counts as failed.
TEST_F(ProgramBuild, FreedWordsAreNeverLeftBehind) {
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 3, 48), 1u);
  g_result = 0;
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 3, 16), 0u);
  EXPECT_EQ(Vk->Programs[3].Spirv, nullptr);
  EXPECT_EQ(Vk->Programs[3].SpirvSize, 0u);
  KiVK__ProgramSlotFree(3);
  EXPECT_EQ(Vk->Programs[3].Stamp, 0u);

  g_result = 1;
  g_words = 2;  // 8 bytes: shorter than a SPIR-V header
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 5, 48), 0u);
  EXPECT_EQ(Vk->Programs[5].Spirv, nullptr);
  EXPECT_EQ(Vk->Programs[5].SpirvSize, 0u);
}

TEST_F(ProgramBuild, NothingToBuild) {
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 56, 48), 0u);
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 200, 48), 0u);
  SyKi_l.ShaderModule.Entry = nullptr;
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 1, 48), 0u) << "no compiler loaded";
  SyKi_l.EntryTable = nullptr;
  EXPECT_EQ(KiVK__ProgramSource(1, 48, nullptr, 0), 0u);
  EXPECT_TRUE(g_calls.empty());
}

TEST(LocalSize, FitsTheDeviceLimits) {
  KiVK__ComputeLimits lavapipe{{65535, 65535, 65535}, {1024, 1024, 1024}, 1024, 0};
  for (u32 e = 0; e <= 5; ++e) EXPECT_TRUE(KiVK__LocalSizeFits(&lavapipe, e)) << e;
  EXPECT_FALSE(KiVK__LocalSizeFits(&lavapipe, 6));
  EXPECT_FALSE(KiVK__LocalSizeFits(&lavapipe, 7));
  KiVK__ComputeLimits narrow{{65535, 65535, 65535}, {1024, 16, 64}, 1024, 0};
  EXPECT_TRUE(KiVK__LocalSizeFits(&narrow, 4));
  EXPECT_FALSE(KiVK__LocalSizeFits(&narrow, 5)) << "32 exceeds the second dimension";
}

TEST(SpirvWalk, StopsAtTheEndAndOnAZeroCount) {
  const u32 words[] = {0x07230203, 0x10000, 0, 8, 0, (2u << 16) | 17, 1, (3u << 16) | 14, 0, 1};
  EXPECT_EQ(KiVK__SpirvWalk(nullptr, nullptr, words, 10), 1u);
  const u32 damaged[] = {0x07230203, 0x10000, 0, 8, 0, 0, 0};
  EXPECT_EQ(KiVK__SpirvWalk(nullptr, nullptr, damaged, 7), 1u);
}

}  // namespace

// Compiled programs kept in a cache folder: a second build of the same text
// under the same compiler takes the kept words, byte for byte, without a
// compile; a damaged or foreign file is ignored and written anew.
class ProgramCache : public ProgramBuild {
 protected:
  orvanta_test::TempDir Cache;
  std::string Folder;

  void SetUp() override {
    ProgramBuild::SetUp();
    SyKi_l.Paths[SYKI_PATH_CACHE] = strdup((Cache.Path + "/").c_str());
    Folder = Cache.Path + "/" KIVK_SPIRV_CACHE_FOLDER "/";
    Hrx2_Tz__CompilerIdentitySet("package 0123");
  }
  void TearDown() override {
    Hrx2_Tz__CompilerIdentitySet("");
    free(SyKi_l.Paths[SYKI_PATH_CACHE]);
    SyKi_l.Paths[SYKI_PATH_CACHE] = nullptr;
    ProgramBuild::TearDown();
  }
  std::vector<u32> Words(u32 n) {
    return std::vector<u32>(Vk->Programs[n].Spirv, Vk->Programs[n].Spirv + Vk->Programs[n].SpirvSize / 4);
  }
  // The one kept file, read or replaced whole.
  std::string FileName() {
    std::string found;
    for (const auto& e : std::filesystem::directory_iterator(Folder)) found = e.path().string();
    return found;
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(ProgramCache, SecondBuildTakesTheKeptWords) {
  g_words = 12;
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  const std::vector<u32> compiled = Words(20);
  ASSERT_EQ(g_calls.size(), 1u);
  const std::string file = FileName();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(Read(file).size(), 80u + 48u) << "header and the words, nothing else";

  KiVK__ProgramSlotFree(20);
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  EXPECT_EQ(g_calls.size(), 1u) << "taken from the cache, not compiled";
  EXPECT_EQ(Words(20), compiled);
  EXPECT_EQ(Vk->Programs[20].Stamp, 1u);

  // Another local size is another text; another compiler another key.
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 16), 1u);
  EXPECT_EQ(g_calls.size(), 2u);
  Hrx2_Tz__CompilerIdentitySet("sdk 1 2 3 4.5");
  KiVK__ProgramSlotFree(20);
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  EXPECT_EQ(g_calls.size(), 3u);
  // A compiler without a name keeps nothing and takes nothing.
  Hrx2_Tz__CompilerIdentitySet("");
  KiVK__ProgramSlotFree(20);
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(ProgramCache, DamagedFilesAreIgnoredAndRewritten) {
  g_words = 10;
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 3, 48), 1u);
  const std::string file = FileName();
  const std::string good = Read(file);
  ASSERT_EQ(good.size(), 80u + 40u);
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 9, 48), 1u);
  std::string other;  // a whole, valid file of another program
  for (const auto& e : std::filesystem::directory_iterator(Folder))
    if (e.path().string() != file) other = Read(e.path().string());
  ASSERT_EQ(other.size(), good.size());

  auto flip = [&](size_t at) {
    std::string s = good;
    s[at] ^= 0x40;
    return s;
  };
  const struct {
    const char* Why;
    std::string Bytes;
  } cases[] = {
      {"empty", ""},
      {"cut inside the header", good.substr(0, 40)},
      {"cut inside the words", good.substr(0, good.size() - 4)},
      {"one more word", good + std::string(4, '\0')},
      {"magic", flip(0)},
      {"size field", flip(8)},
      {"key", flip(20)},
      {"digest", flip(60)},
      {"a word", flip(good.size() - 1)},
      {"another program's file under this name", other},
  };
  u32 calls = (u32)g_calls.size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    Write(file, c.Bytes);
    KiVK__ProgramSlotFree(3);
    ASSERT_EQ(KiVK__ProgramBuild(nullptr, 3, 48), 1u);
    EXPECT_EQ(g_calls.size(), ++calls) << "compiled again";
    EXPECT_EQ(Vk->Programs[3].SpirvSize, 40u);
    EXPECT_EQ(Read(file), good) << "written anew";
  }
  EXPECT_GT(CodeOf("Compiled program ignored"), 0) << AllRecords();
  // The rewritten file serves the next build again.
  KiVK__ProgramSlotFree(3);
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 3, 48), 1u);
  EXPECT_EQ(g_calls.size(), calls);
}

// A start killed while it wrote a program leaves its temporary. A store
// removes every one no writer holds locked, whatever id its name carries: a
// gone process's, this process's own (a pid namespace gives every start the
// same id), a thread's of this process, another live process's. A held one,
// what is not a plain file and names of another form stay.
TEST_F(ProgramCache, AStoreRemovesTheTemporariesNoWriterHolds) {
  std::filesystem::create_directories(Folder);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  // A thread of this process that lives through the store.
  std::mutex m;
  std::condition_variable cv;
  pid_t thread = 0;
  bool done = false;
  std::thread waiter([&] {
    std::unique_lock<std::mutex> lock(m);
    thread = gettid();
    cv.notify_all();
    cv.wait(lock, [&] { return done; });
  });
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return thread != 0; });
  }
  std::string key;
  for (int i = 0; i < 4; ++i) key += "0123456789abcdef";
  const auto temporary = [&](const std::string& first, pid_t pid, const std::string& before = "") {
    return Folder + first + key.substr(first.size()) + ".spv." + before + std::to_string(pid) + ".part";
  };
  enum Kind { PLAIN, HELD, FOLDER, LINK };
  const struct {
    const char* What;
    std::string Path;
    Kind Laid;
    bool Stays;
  } cases[] = {
      {"a gone writer's", temporary("1", gone), PLAIN, false},
      {"another live process's id, not held", temporary("2", getppid()), PLAIN, false},
      {"this process's id, not held", temporary("3", getpid()), PLAIN, false},
      {"a thread's id of this process, not held", temporary("7", thread), PLAIN, false},
      {"held by its writer", temporary("8", gone), HELD, true},
      {"a folder at a gone writer's name", temporary("4", gone), FOLDER, true},
      {"a link at a gone writer's name", temporary("5", gone), LINK, true},
      {"upper-case digits", temporary("ABCDEF", gone), PLAIN, true},
      {"no temporary's name", Folder + "notes." + std::to_string(gone) + ".part", PLAIN, true},
      // A user's file that only looks like one: the id is not as a store writes it.
      {"a gone writer's id with a leading zero", temporary("6", gone, "0"), PLAIN, true},
  };
  const std::string target = Cache.Path + "/target";
  Write(target, "kept");
  std::vector<int> held;
  for (const auto& c : cases) {
    if (c.Laid == PLAIN || c.Laid == HELD) Write(c.Path, "left");
    if (c.Laid == HELD) {
      held.push_back(open(c.Path.c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(flock(held.back(), LOCK_EX | LOCK_NB), 0);
    }
    if (c.Laid == FOLDER) ASSERT_EQ(mkdir(c.Path.c_str(), 0700), 0);
    if (c.Laid == LINK) ASSERT_EQ(symlink(target.c_str(), c.Path.c_str()), 0);
  }
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  ASSERT_EQ(g_calls.size(), 1u) << "compiled and stored";
  {
    std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  cv.notify_all();
  waiter.join();
  for (int fd : held) close(fd);
  for (const auto& c : cases) {
    struct stat st {};
    EXPECT_EQ(lstat(c.Path.c_str(), &st) == 0, c.Stays) << c.What;
  }
  EXPECT_EQ(Read(target), "kept");
}

// Whatever sits at the temporary's own name: a plain file no writer holds
// (left by a start killed between its write and its rename, under the id
// every start of a pid namespace gets) is replaced and the program kept.
// Anything else (a link to a file elsewhere, a link to nothing yet, a folder,
// a temporary its writer holds) is neither written through nor removed: the
// store fails, says the name and why, and the program runs on compiled. Once
// the name is clear the next build keeps it.
TEST_F(ProgramCache, AStoreReplacesOnlyALeftPlainFileAtItsTemporary) {
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  const std::string file = FileName();
  ASSERT_FALSE(file.empty());
  const std::string kept = Read(file);
  const std::string temp = file + "." + std::to_string(getpid()) + ".part";
  const std::string target = Cache.Path + "/target", nowhere = Cache.Path + "/nowhere";
  enum Kind { LINK, DANGLING, FOLDER, HELD, LEFT };
  const struct {
    const char* What;
    Kind Laid;
    const char* Reason;  // of the line saying the program was not kept; null: kept
  } cases[] = {
      {"a link to a file elsewhere", LINK, "Too many levels of symbolic links"},
      {"a link to a name not there yet", DANGLING, "Too many levels of symbolic links"},
      {"a folder", FOLDER, "File exists"},
      {"a temporary its writer holds", HELD, "File exists"},
      {"a temporary left by a killed start", LEFT, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::filesystem::remove(file);
    Write(target, "not the cache's");
    int held = -1;
    if (c.Laid == LINK) ASSERT_EQ(symlink(target.c_str(), temp.c_str()), 0);
    if (c.Laid == DANGLING) ASSERT_EQ(symlink(nowhere.c_str(), temp.c_str()), 0);
    if (c.Laid == FOLDER) ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
    if (c.Laid == HELD || c.Laid == LEFT) Write(temp, "half a program");
    if (c.Laid == HELD) {
      held = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    }
    orvanta_test::ClearLog();
    const size_t calls = g_calls.size();
    KiVK__ProgramSlotFree(20);
    ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u) << "the program runs on";
    EXPECT_EQ(g_calls.size(), calls + 1) << "compiled";
    if (held >= 0) close(held);
    EXPECT_EQ(Read(target), "not the cache's");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(nowhere)));
    const auto status = std::filesystem::symlink_status(temp).type();
    if (!c.Reason) {
      EXPECT_EQ(Read(file), kept) << "kept";
      EXPECT_EQ(status, std::filesystem::file_type::not_found);
      EXPECT_EQ(CodeOf("Compiled program not kept"), -1) << AllRecords();
      continue;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file))) << "nothing kept";
    EXPECT_EQ(status, c.Laid == FOLDER ? std::filesystem::file_type::directory
                      : c.Laid == HELD ? std::filesystem::file_type::regular
                                       : std::filesystem::file_type::symlink);
    if (c.Laid == HELD) EXPECT_EQ(Read(temp), "half a program");
    EXPECT_EQ(CodeOf("Compiled program not kept: " + temp + ": " + c.Reason), 40) << AllRecords();
    std::filesystem::remove(temp);
  }
  KiVK__ProgramSlotFree(20);
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  EXPECT_EQ(Read(file), kept) << "kept once the name is clear";
}

// A cache folder so deep that a program's file name does not fit in a path:
// nothing is kept, the program runs on compiled, and a line names the whole
// path that was too long; a FIFO at a program's name is never opened to wait.
TEST_F(ProgramCache, APathTooLongIsSaidAndAFifoIsNoProgram) {
  g_words = 12;
  std::string deep = Cache.Path + "/";
  while (deep.size() < 4096 - sizeof KIVK_SPIRV_CACHE_FOLDER - 40) deep += "d";
  deep += "/";
  free(SyKi_l.Paths[SYKI_PATH_CACHE]);
  SyKi_l.Paths[SYKI_PATH_CACHE] = strdup(deep.c_str());
  orvanta_test::ClearLog();
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u) << "the program runs on";
  const std::string said = AllRecords();
  EXPECT_NE(said.find("PATH_TOO_LONG: " + deep + KIVK_SPIRV_CACHE_FOLDER "/"), std::string::npos) << said;
  EXPECT_NE(said.find(".spv: File name too long"), std::string::npos) << said;
  KiVK__ProgramSlotFree(20);

  free(SyKi_l.Paths[SYKI_PATH_CACHE]);
  SyKi_l.Paths[SYKI_PATH_CACHE] = strdup((Cache.Path + "/").c_str());
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  const std::string file = FileName();
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(unlink(file.c_str()), 0);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  orvanta_test::ClearLog();
  KiVK__ProgramSlotFree(20);
  // Were the FIFO opened to read, the build would wait here for good.
  ASSERT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  EXPECT_NE(AllRecords().find("Compiled program ignored (not a regular file): " + file), std::string::npos)
      << AllRecords();
  KiVK__ProgramSlotFree(20);
}
