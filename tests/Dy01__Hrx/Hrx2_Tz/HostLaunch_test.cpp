// The host launch builds process-wide state once, so every test runs it in a
// child process (a death test that must exit 0) and checks from there.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest-spi.h>

#include "Hra6_Ku.h"
#include "Hri1_Sz.h"
#include "Hrx2_Tz.h"
#include "Hrx6_Ku.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "LaunchSteps.h"
#include "LaunchTexts.h"
#include "LogRecorder.h"
#include "ReplaceRecorder.h"
#include "SelfTests.h"
#include "SystemTables.h"

#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace orvanta_test {
namespace {

class SystemStoreLaunch : public RecordingEnv {
 protected:
  std::string LogFolder;
  void SetUp() override {
    RecordingEnv::SetUp();
    GTEST_FLAG_SET(death_test_style, "fast");
    LogFolder = Home.Path + "/Log/";
    mkdir(LogFolder.c_str(), 0700);
  }
  // Launches in a child and runs the checks there; the child prints every
  // failed check on its standard error and exits 1 when one failed.
  template <typename F>
  void AfterLaunch(F checks, const char* log_folder = nullptr, int status = 0) {
    EXPECT_EXIT(
        {
          ::testing::TestPartResultArray results;
          {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
            Hrz5_Ki__ClockStart(nullptr);
            SyKi_l.Paths[SYKI_PATH_LOG] = strdup(log_folder ? log_folder : LogFolder.c_str());
            Hrx2_Tz__TxKu__SyKwi__JxTrz(nullptr);
            checks();
          }
          int failed = 0;
          for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& r = results.GetTestPartResult(i);
            if (r.skipped()) continue;
            failed += r.failed();
            fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
          }
          fflush(stdout);
          _exit(failed ? 1 : status);
        },
        ::testing::ExitedWithCode(status), "");
  }
  static JxKo__Ti_t* T(u32 id) { return Hrx2_Tz__Jx_p(TxVx_Package(id), TxVx_Index(id)); }
  static u8* Row(u32 id, u32 i) { return (u8*)Hrx2_Tz__JxKz_p(TxVx_Package(id), TxVx_Index(id), i); }
  template <typename V>
  static V At(const u8* row, u32 at) {
    V v;
    memcpy(&v, row + at, sizeof v);
    return v;
  }
  static std::string Text(u64 ref) {
    char out[2048];
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(Hrx2_Tz__SyKwi__Brain_p(), &view, out, sizeof out, ref);
    return out;
  }
  // Text values are read back only once they exist.
  static bool TextsWork() { return !Text(Hrx2_Tz__HostBox_p()->HostName).empty(); }
};

TEST_F(SystemStoreLaunch, CatalogueMatchesTheStore) {
  AfterLaunch([] {
    TxKu__Header* store = Hrx2_Tz__TxKu_p(1);
    ASSERT_NE(store, nullptr);
    JxKo__Ti_t* records = T(SYKWI_RECORDS);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->JxKz_KuTi.Most, 54u);
    EXPECT_EQ(records->JxKz_KuTi.Fo, 54u);
    EXPECT_GE(records->JxKz_KuTi.HrxKuHi, 108u);
    // Record 1 describes its own block, and the package header keeps the same.
    EXPECT_EQ(records->JxKz_KuTi.Data, (u8*)records - sizeof(JxKo__Ti_t));
    EXPECT_EQ(store->Collections.Data, records->JxKz_KuTi.Data);
    for (u32 i = 0; i < 54; ++i) {
      const Hrx2_Tz__SystemTable* row = Hrx2_Tz__SystemTable_p(0x400000 + i);
      ASSERT_NE(row, nullptr) << i;
      JxKo__Ti_t* t = T(row->Id);
      ASSERT_NE(t, nullptr) << std::hex << row->Id;
      EXPECT_EQ(t->ItemType, row->ItemType) << std::hex << row->Id;
      EXPECT_NE(t->NameRef >> 32, 0u) << std::hex << row->Id;
      // The store may append a link record or round the size up.
      EXPECT_GE(t->JxKz_KuTi.ElementSize, row->ItemSize) << std::hex << row->Id;
      EXPECT_LE(t->JxKz_KuTi.ElementSize, row->ItemSize + 24) << std::hex << row->Id;
      if (row->Items) EXPECT_GE(t->JxKz_KuTi.HrxKuHi, row->Items) << std::hex << row->Id;
      if (row->Groups) EXPECT_GE(t->JxRe_KuTi.HrxKuHi, row->Groups) << std::hex << row->Id;
    }
    const struct {
      u32 id;
      size_t size;
    } records_here[] = {
        {SYKWI_HOST_BOXES, sizeof(Hrz4_Bu__Yz_t)}, {SYKWI_EDITORS, sizeof(Hrx7_Trz__SuSpe_t)},
        {SYKWI_BRAINS, sizeof(HriKx_v)},          {SYKWI_POOLS, sizeof(Hrx6_Ku__BreKo)},
        {SYKWI_PACKAGES, sizeof(TxKu__Header)},    {SYKWI_RECORDS, sizeof(JxKo__Ti_t)},
        {SYKWI_KEYS, sizeof(TxKu__CheKz_t)},
    };
    for (auto& r : records_here) EXPECT_EQ(T(r.id)->JxKz_KuTi.ElementSize, r.size) << std::hex << r.id;
  });
}

TEST_F(SystemStoreLaunch, RuntimeValuesAndRegistries) {
  AfterLaunch([] {
    EXPECT_EQ(SyKi_l.Tick, 3u);
    EXPECT_EQ(SyKi_l.Phase, 0u);
    EXPECT_EQ(SyKi_l.ErrorBoxFlag, 1);
    EXPECT_EQ(SyKi_l.HtmlExportOn, 1);
    EXPECT_EQ(SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu, 1u);
    EXPECT_FLOAT_EQ(SyKi_l.ProfileRate, 0.25f);
    EXPECT_EQ(SyKi_l.SysDefaults.SoundSamples, 44100u);
    EXPECT_EQ(SyKi_l.SysDefaults.PictureLimit, 4096u);
    EXPECT_EQ(SyKi_l.SlotDefaults.QueueRefs[1].TxVx, SYKWI_SCHEDULED);
    EXPECT_EQ(SyKi_l.SlotDefaults.QueueRefs[1].Brz_NoVy.KiTo_q, 0x504u);
    EXPECT_EQ(SyKi_l.BrainTable, T(SYKWI_BRAINS));
    EXPECT_EQ(SyKi_l.PoolRegistry, T(SYKWI_POOLS));
    EXPECT_EQ(SyKi_l.PackageRegistry, T(SYKWI_PACKAGES));
    EXPECT_EQ(SyKi_l.LogRing, T(SYKWI_LOG_RING));
    EXPECT_NE(SyKi_l.HtmlLogFile, nullptr);
    // Brain 1 is item 1 and reaches editor 0, whose flags the last creation set.
    HriKx_v* brain = Hrx2_Tz__SyKwi__Brain_p();
    EXPECT_EQ(brain, (HriKx_v*)Row(SYKWI_BRAINS, 1));
    EXPECT_EQ(brain->BrainNumber, 1u);
    Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(brain);
    ASSERT_EQ(editor, (Hrx7_Trz__SuSpe_t*)Row(SYKWI_EDITORS, 0));
    EXPECT_EQ(editor->BlockFlags, 0x8D9);
    EXPECT_EQ(editor->Stamp, 0x404481u);
    EXPECT_EQ(Hrx6_Ku__BreKo_p(1)->Id, 1u);
    // The worker rows are empty until the system start makes them: it gives
    // back their thinking space first.
    const KuTi& rows = SyKi_l.BrainTable->JxKz_KuTi;
    for (u32 r = 2; r < rows.Most; ++r) {
      const HriKx_v* worker = (const HriKx_v*)Row(SYKWI_BRAINS, r);
      EXPECT_EQ(worker->ThinkingSpace, nullptr) << r;
      EXPECT_EQ(worker->BrainNumber, 0u) << r;
    }
  });
}

TEST_F(SystemStoreLaunch, FirstRows) {
  AfterLaunch([] {
    // One group per worker brain.
    for (u32 id : {SYKWI_TOPICS, SYKWI_THOUGHTS, SYKWI_EXAMPLES}) {
      JxKo__Ti_t* t = T(id);
      EXPECT_EQ(t->JxRe_KuTi.Fo, 4u) << std::hex << id;
      EXPECT_EQ(t->JxRe_KuTi.Most, 4u) << std::hex << id;
      EXPECT_EQ(t->JxKz_KuTi.Fo, Hrx2_Tz__SystemTable_p(id)->Items) << std::hex << id;
    }
    JxKo__Ti_t* ring = T(SYKWI_LOG_RING);
    ASSERT_EQ(ring->JxRe_KuTi.Fo, 4096u);
    EXPECT_EQ(ring->JxKz_KuTi.Fo, 524288u);
    const JxRe__Ti_t* slots = (const JxRe__Ti_t*)ring->JxRe_KuTi.Data;
    for (u32 k = 0; k < 4096; ++k) {
      EXPECT_EQ(slots[k].FirstItem, 128 * k) << k;
      // Lines logged after the ring was made fill slots; the others are empty.
      if (slots[k].ItemRoom == 0) EXPECT_EQ(slots[k].ItemCount, 0u) << k;
    }
    // Media banks.
    EXPECT_EQ(T(SYKWI_MEDIA_BANKS)->JxKz_KuTi.Fo, 35u);
    EXPECT_EQ(At<u32>(Row(SYKWI_MEDIA_BANKS, 0), HRX2_BANK_NUMBER_AT), 1u);
    EXPECT_EQ(At<u32>(Row(SYKWI_MEDIA_BANKS, 1), HRX2_BANK_NUMBER_AT), 1u);
    EXPECT_EQ(At<u32>(Row(SYKWI_MEDIA_BANKS, 5), HRX2_BANK_KIND_AT) & 0x1F, 17u);
    for (u32 b = 2; b < 25; ++b) EXPECT_EQ(At<u32>(Row(SYKWI_MEDIA_BANKS, b), HRX2_BANK_NUMBER_AT), b);
    for (u32 b = 17; b < 25; ++b) EXPECT_EQ(At<u32>(Row(SYKWI_MEDIA_BANKS, b), HRX2_BANK_PAGE_AT), b - 17);
    const u16 formats[10] = {32, 38, 24, 30, 48, 52, 40, 44, 56, 60};
    const f32 scales[10] = {0, 0, 1.0f, 0, 4.0f, 4.0f, 1.0f, 1.0f, 0.25f, 0.25f};
    for (u32 r = 25; r < 35; ++r) {
      const u8* bank = Row(SYKWI_MEDIA_BANKS, r);
      EXPECT_EQ(At<u16>(bank, HRX2_BANK_FORMAT_AT), formats[r - 25]) << r;
      EXPECT_EQ(At<f32>(bank, HRX2_BANK_SCALE_AT), scales[r - 25]) << r;
      EXPECT_EQ(At<u32>(bank, HRX2_BANK_NUMBER_AT), 0u) << r;
      EXPECT_EQ(At<u32>(bank, HRX2_BANK_PAIR_AT + 4), 23u) << r;
    }
    // Users, notifications, processors, technologies, keys.
    EXPECT_EQ(T(SYKWI_USERS)->JxKz_KuTi.Fo, 2u);
    JxKo__Ti_t* notes = T(SYKWI_NOTIFICATIONS);
    EXPECT_GE(notes->JxKz_KuTi.Most, 65536u);
    EXPECT_GE(notes->JxRe_KuTi.Most, 256u + 3);  // the three notices follow the addressable groups
    const u8* cpu = Row(SYKWI_PROCESSORS, 0);
    EXPECT_EQ(At<u32>(cpu, HRX2_CPU_COUNT_WORD_AT), 1u);
    EXPECT_EQ(At<u32>(cpu, HRX2_CPU_PAIR_AT), 5u);
    EXPECT_EQ(At<u32>(cpu, HRX2_CPU_PAIR_AT + 4), 4u);
    EXPECT_EQ(At<i32>(cpu, HRX2_CPU_DEVICE_COUNT_AT), (i32)sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_EQ(At<u16>(Row(SYKWI_AUDIO_TECH, 0), HRX2_TECH_WORD_AT), 1285);
    EXPECT_EQ(At<u16>(Row(SYKWI_VISUAL_TECH, 0), HRX2_TECH_WORD_AT), 1285);
    EXPECT_EQ(At<u16>(Row(SYKWI_CALC_TECH, 0), HRX2_TECH_WORD_AT), 0);
    EXPECT_EQ(T(SYKWI_SOUND_ANALYZERS)->JxKz_KuTi.Fo, 2u);
    EXPECT_EQ(T(SYKWI_SIGNALS)->JxKz_KuTi.HrxKuHi, 1024u);
    EXPECT_EQ(T(SYKWI_KEYS)->JxKz_KuTi.Fo, 12u);
    EXPECT_EQ(At<u32>(Row(SYKWI_KEYS, 0), HRX2_KEY_POLICY_AT), 18u);
    EXPECT_EQ(At<u16>(Row(SYKWI_KEYS, 0), HRX2_KEY_FLAGS_AT), 0xC000);
    EXPECT_EQ(At<u32>(Row(SYKWI_KEYS, 1), HRX2_KEY_POLICY_AT), 40u);
    EXPECT_EQ(At<u32>(Row(SYKWI_KEYS, 1), HRX2_KEY_KIND_AT), 3u);
    EXPECT_EQ(At<u32>(Row(SYKWI_KEYS, 1), HRX2_KEY_KIND2_AT), 0u);
    EXPECT_EQ(At<u32>(Row(SYKWI_KEYS, 7), HRX2_KEY_KIND2_AT), 6u);
  });
}

TEST_F(SystemStoreLaunch, HostProbeAndRooms) {
  // Seen only by the launch's own process (a death test's child).
  static char custom[] = "/custom/", branded[] = "/branded/";
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = custom;
  SyKi_l.Paths[SYKI_PATH_BRANDED] = branded;
  AfterLaunch([] {
    Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->OsMajor, 0);
    EXPECT_EQ(host->OsMinor, 0);
    EXPECT_EQ(host->OsPatch, 0u);
    // The whole id names the user's store files: past the text, zeros only.
    const u8 id_text[16] = {'0', '0', '0', '0'};
    EXPECT_EQ(memcmp(host->HostId, id_text, 16), 0);
    // The host's id as the stores' names take it (never an address's).
    char host_name[128] = {};
    gethostname(host_name, sizeof host_name - 1);
    u32 id = 0;
    ASSERT_EQ(Hrz4_Bu__HostIdRead(host_name, &id), 0);
    EXPECT_EQ(memcmp(host->HostId + 16, &id, 4), 0);
    EXPECT_GT(host->Time, 1.6e9);  // wall-clock seconds
    EXPECT_EQ(host->Time, host->StartMark);
    ASSERT_TRUE(TextsWork());
    char name[128] = {};
    gethostname(name, sizeof name - 1);
    EXPECT_EQ(Text(host->HostName), name);
    EXPECT_EQ(Text(host->OsVersionText), "0000");
    EXPECT_EQ(Text(host->VersionText), "v4.18_r1");
    auto file = [](u32 k) { return Text(At<u64>(Row(SYKWI_KEYS, k), HRX2_KEY_FILE_AT)); };
    EXPECT_EQ(file(0), "ORIGIN.dm");
    EXPECT_EQ(file(1), "ENTRY.dm");
    EXPECT_EQ(file(11), "MAKE.dm");
    EXPECT_EQ(At<u64>(Row(SYKWI_KEYS, 2), HRX2_KEY_NAME_AT), 0u);
    Hrx2_Tz__HostNames names;
    Hrx2_Tz__HostNamesRead(Hrx2_Tz__SyKwi__Brain_p(), &names);
    EXPECT_EQ(file(4), "SELF__0000__" + std::string(names.Host) + "____" + names.Code + ".dm");
    // The companion's name and both folders: the user's stores in the
    // custom package folder, the others in the branded one.
    auto at = [](u32 k, u32 field) { return Text(At<u64>(Row(SYKWI_KEYS, k), field)); };
    EXPECT_EQ(at(4, HRX2_KEY_FILE2_AT), file(4) + "c");
    const std::string custom = SyKi_l.Paths[SYKI_PATH_CUSTOM], branded = SyKi_l.Paths[SYKI_PATH_BRANDED];
    ASSERT_NE(custom, branded);
    for (u32 k : {4u, 6u, 7u}) {
      EXPECT_EQ(at(k, HRX2_KEY_FOLDER_AT), custom) << k;
      EXPECT_EQ(at(k, HRX2_KEY_FOLDER2_AT), custom) << k;
    }
    for (u32 k : {0u, 3u, 8u}) EXPECT_EQ(at(k, HRX2_KEY_FOLDER_AT), branded) << k;
    EXPECT_EQ(strlen(names.Code), 64u);
    EXPECT_EQ(file(6).rfind("HISTORY__", 0), 0u);
    EXPECT_EQ(file(7).rfind("VAULT__", 0), 0u);
  });
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = SyKi_l.Paths[SYKI_PATH_BRANDED] = nullptr;
}

// The host box names the folder the term stores return to (the launch
// folder) and the SDK folder, which the project lists read back.
TEST_F(SystemStoreLaunch, HostBoxHoldsTheReturnAndSdkFolders) {
  const std::string sdk = Home.Path + "/sdk/", launch = Home.Path + "/bin";
  SyKi_l.Paths[SYKI_PATH_SDK] = strdup(sdk.c_str());
  SyKi_l.Strings.LaunchPath = strdup(launch.c_str());
  AfterLaunch([&] {
    Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(TextsWork());
    EXPECT_EQ(Text(host->ReturnFolder), launch);
    EXPECT_EQ(Text(host->SdkRoot), sdk);
    char root[4096];
    Hrx7_Trz__SdkRoot(Hrx2_Tz__SyKwi__Brain_p(), root, sizeof root);
    EXPECT_EQ(std::string(root), sdk);
  });
  free(SyKi_l.Paths[SYKI_PATH_SDK]);
  free(SyKi_l.Strings.LaunchPath);
}

// Without an SDK folder its field stays empty; the return folder is then the
// working folder.
TEST_F(SystemStoreLaunch, HostBoxWithoutAnSdkFolder) {
  AfterLaunch([] {
    Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(TextsWork());
    EXPECT_EQ(host->SdkRoot, 0u);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(Text(host->ReturnFolder), here);
  });
}

TEST_F(SystemStoreLaunch, LogPageInTheLogFolder) {
  AfterLaunch([this] {
    Hrx2_Tz__HostNames names;
    Hrx2_Tz__HostNamesRead(Hrx2_Tz__SyKwi__Brain_p(), &names);
    const std::string page =
        LogFolder + "Orvanta_LOG__" + names.Version + "_" + names.Host + "__" + names.Code + ".html";
    struct stat st;
    ASSERT_EQ(stat(page.c_str(), &st), 0) << page;
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  });
}

// The real fatal report ends the process with 255; nothing after the page
// open runs, so the launch never reaches its finish.
TEST_F(SystemStoreLaunch, UnwritableLogFolderEndsTheProcess) {
  const std::string file = Home.Path + "/plain";
  WriteFile(file, "x");
  const std::string folder = file + "/";
  Launch.Fatal = MoDz__Table.Fatal;
  AfterLaunch([] { ADD_FAILURE() << "the launch went on after the page open failed"; }, folder.c_str(), 255);
}

TEST_F(SystemStoreLaunch, RelativeLogFolderIsRefused) {
  Launch.Fatal = MoDz__Table.Fatal;
  AfterLaunch([] { ADD_FAILURE() << "a relative log folder was used"; }, "Log/", 255);
}


std::vector<std::string> FilesEnding(const std::string& folder, const std::string& end) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > end.size() && n.compare(n.size() - end.size(), end.size(), end) == 0) names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The export of the system store: its collection records are lane 1; the
// other lanes of package 1 are tables without items.
TEST_F(SystemStoreLaunch, PackageTextExportOfTheSystemStore) {
  AfterLaunch([this] {
    ReplaceRecorder recorder;
    JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(Hrx2_Tz__SyKwi__Brain_p());
    const std::vector<std::string> files = FilesEnding(LogFolder, ".o_o");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(recorder.Replaced(LogFolder + files[0], ReadFile(LogFolder + files[0])));
    struct stat st;
    ASSERT_EQ(stat((LogFolder + files[0]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::vector<std::string> lines = FileLines(LogFolder + files[0]);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0].rfind("TxKu: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Dromelith_x1: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "####-####-####-####");
    EXPECT_EQ(lines[5].rfind("KyJy_x1: ", 0), 0u) << lines[5];
    EXPECT_NE(lines[6].find("__Fo: 54"), std::string::npos) << lines[6];
    EXPECT_EQ(lines[7], "####-####-####-####");
    u32 headers = 0;
    for (const std::string& l : lines)
      if (l.size() > 2 && l.back() == ':' && l.find("__x") != std::string::npos) headers++;
    EXPECT_EQ(headers, 54u);
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 3], "");
    EXPECT_EQ(lines[n - 2], "####-####-####-####");
    EXPECT_EQ(lines[n - 1], "");
  });
}

TEST_F(SystemStoreLaunch, ExportKeepsALinkAndFollowsItOnlyInsideTheSystemsFolders) {
  AfterLaunch([this] {
    HriKx_v* brain = Hrx2_Tz__SyKwi__Brain_p();
    JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(brain);
    const std::vector<std::string> files = FilesEnding(LogFolder, ".o_o");
    ASSERT_EQ(files.size(), 1u);
    const std::string path = LogFolder + files[0];
    TempDir away;
    for (const bool inside : {true, false}) {
      SCOPED_TRACE(inside ? "a file in the log folder" : "a file out of the system's folders");
      const std::string target = inside ? LogFolder + "elsewhere.txt" : away / "elsewhere.txt";
      WriteFile(target, "keep");
      ASSERT_EQ(unlink(path.c_str()), 0);
      ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
      JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(brain);
      const std::string now = ReadFile(target);
      if (inside) EXPECT_TRUE(now != "keep" && !now.empty()) << "the export written through the link";
      else EXPECT_EQ(now, "keep");
      struct stat st {};
      EXPECT_TRUE(lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << "the link stays";
    }
  });
}

// The export's temporary has no name of its own in the log folder, which the
// file requests reach too: a folder or a link at "<export>.part" is in no
// one's way, stays as it is, and no link is followed.
TEST_F(SystemStoreLaunch, AnExportLeavesWhatSitsAtItsPartNameAlone) {
  AfterLaunch([this] {
    HriKx_v* brain = Hrx2_Tz__SyKwi__Brain_p();
    JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(brain);
    const std::vector<std::string> files = FilesEnding(LogFolder, ".o_o");
    ASSERT_EQ(files.size(), 1u);
    const std::string path = LogFolder + files[0], part = path + ".part", target = LogFolder + "elsewhere.txt";
    const std::string exported = ReadFile(path);
    WriteFile(target, "keep");
    for (const bool link : {false, true}) {
      SCOPED_TRACE(link ? "a link" : "a folder");
      ASSERT_EQ(link ? symlink(target.c_str(), part.c_str()) : mkdir(part.c_str(), 0700), 0);
      ClearLog();
      JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(brain);
      EXPECT_EQ(Find("WRITE_FAILED").size(), 0u) << All();
      EXPECT_EQ(ReadFile(path), exported);
      struct stat st {};
      EXPECT_TRUE(lstat(part.c_str(), &st) == 0 && (link ? S_ISLNK(st.st_mode) : S_ISDIR(st.st_mode)));
      remove(part.c_str());
    }
    EXPECT_EQ(ReadFile(target), "keep");
  });
}

std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  while (times--) out += text;
  return out;
}

// Whatever bytes the host took as its name (the system allows any but NUL,
// up to 64), every name made from it holds the same part, and each is one
// name in its folder: the stores and their companions, the layout state, the
// log page. The part is the one the stores were always named with (the host
// box's text read back, made safe), so the stores of a host already in use
// keep their names.
TEST_F(SystemStoreLaunch, EveryNameMadeFromTheHostNameHoldsTheSameSafePart) {
  const struct {
    std::string Host, Part;
  } rows[] = {
      {"a/b", "a_b"},
      {"x/../y", "x_.._y"},
      {"..", "_."},
      {".", "_"},
      {"", ""},
      {" ", " "},
      {"/", "_"},
      {std::string(64, 'h'), std::string(64, 'h')},
      {"a\nb\tc\x7f\x1b", "a_b_c__"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"\xff/\x80", "\xef\xbf\xbd_\xef\xbf\xbd"},
      // Each byte that is not UTF-8 takes three in the names; 50 of them is
      // the most a log page's name (254 bytes) can hold.
      {std::string(14, 'h') + std::string(50, '\xfe'), std::string(14, 'h') + Repeat("\xef\xbf\xbd", 50)},
      // Past that the part is cut at a character's end and given "~" and a
      // hash of the host's bytes ("" here: its form is checked below).
      {std::string(13, 'h') + std::string(51, '\xfe'), ""},
      {std::string(64, '\xff'), ""},
      {std::string(63, '\xff') + "\xfe", ""},
      {"abc" + std::string(30, '\x80') + "\xc3\xa9" + std::string(29, '\xc0'), ""},
      {Repeat("\xf0\x9f\x98\x80", 16), Repeat("\xf0\x9f\x98\x80", 16)},
      // A byte FILEGET refuses in a name, which the safe form above leaves:
      // "_" and the hash, whatever the part's length.
      {"box:1", ""},
      {"a\\b?c*d|e\"f<g>h,i;j", ""},
      {std::string(13, 'h') + ":" + std::string(50, '\xfe'), ""},
  };
  std::set<std::string> bounded;
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.Host));
    std::filesystem::remove_all(LogFolder);
    ASSERT_EQ(mkdir(LogFolder.c_str(), 0700), 0);
    SyKi_l.Strings.HostName = strdup(row.Host.c_str());
    AfterLaunch([this, &row, &bounded] {
      ASSERT_EQ(Text(Hrx2_Tz__HostBox_p()->OsVersionText), "0000");  // texts are read back
      Hrx2_Tz__HostNames names;
      Hrx2_Tz__HostNamesRead(Hrx2_Tz__SyKwi__Brain_p(), &names);
      const std::string part = names.Host;
      // As the stores were named before: the box's text, made safe.
      std::string boxed = Text(Hrx2_Tz__HostBox_p()->HostName).substr(0, sizeof names.Host - 1);
      std::vector<char> safe(boxed.begin(), boxed.end());
      safe.push_back(0);
      const std::string before = Hrx2_Tz__FileNamePart(safe.data());
      // The bytes FILEGET refuses, "_" in the part.
      std::string taken = before;
      for (char& c : taken)
        if (!Hra6_Ku__FileNameValid(nullptr, &c, 1)) c = '_';
      if (!row.Part.empty() || row.Host.empty()) {
        EXPECT_EQ(part, row.Part);
        EXPECT_EQ(part, before);
      } else {
        const bool cut = before.size() > HRX2_HOST_PART_MOST;
        ASSERT_TRUE(cut || taken != before) << "a row whose part is cut or changed";
        ASSERT_LE(part.size(), HRX2_HOST_PART_MOST);
        const size_t tilde = part.size() - 17;
        EXPECT_EQ(part[tilde], '~') << part;
        EXPECT_EQ(part.find_first_not_of("0123456789ABCDEF", tilde + 1), std::string::npos) << part;
        if (taken.size() + 17 > HRX2_HOST_PART_MOST)
          EXPECT_GE(tilde, HRX2_HOST_PART_MOST - 17 - 3) << "cut at the character's end before the room's";
        else EXPECT_EQ(tilde, taken.size()) << "kept whole";
        EXPECT_EQ(taken.substr(0, tilde), part.substr(0, tilde));
        EXPECT_NE((unsigned char)taken[tilde] & 0xC0, 0x80u) << "cut inside a character";
        EXPECT_TRUE(bounded.insert(part).second) << "two hosts, one part: " << part;
      }
      char own[HRX2_HOST_PART_ROOM];
      EXPECT_EQ(Hrx2_Tz__HostNamePart(own, sizeof own), part.size() + 1);
      EXPECT_EQ(own, part);
      const auto file = [](u32 k, u32 field) { return Text(At<u64>(Row(SYKWI_KEYS, k), field)); };
      char layout[HRX2_NAME_BUFFER];
      ASSERT_GT(Hrx2_Tz__PackageFileName(5, 0, layout, sizeof layout), 0u);
      const std::vector<std::string> pages = FilesEnding(LogFolder, ".html");
      ASSERT_EQ(pages.size(), 1u);
      const std::string made[] = {
          file(4, HRX2_KEY_FILE_AT), file(4, HRX2_KEY_FILE2_AT), file(6, HRX2_KEY_FILE_AT),
          file(6, HRX2_KEY_FILE2_AT), layout, pages[0],
      };
      const std::string wants[] = {
          "SELF__0000__" + part + "____" + names.Code + ".dm", "SELF__0000__" + part + "____" + names.Code + ".dmc",
          "HISTORY__0000__" + part + "____" + names.Code + ".dm",
          "HISTORY__0000__" + part + "____" + names.Code + ".dmc",
          "DxKo." + part + "." + std::string(SyKi_l.Strings.UniqueUserName ? SyKi_l.Strings.UniqueUserName : "") + ".000.dm",
          "Orvanta_LOG__0000_" + part + "__" + names.Code + ".html",
      };
      for (size_t i = 0; i < std::size(made); ++i) {
        EXPECT_EQ(made[i], wants[i]);
        EXPECT_LE(made[i].size(), 255u) << made[i];
        EXPECT_EQ(made[i].find('/'), std::string::npos) << made[i];
        EXPECT_EQ(Hra6_Ku__FileNameValid(nullptr, made[i].c_str(), (u32)made[i].size()), 1) << "found again: " << made[i];
      }
      // The names a refused store and its companion are kept under fit a
      // file name too, at the first counter and the last, both in one form.
      for (size_t i = 0; i < 4; i += 2)
        for (u32 k : {1u, 100u}) {
          char store[HRA6_NAME_MAX + 1], companion[HRA6_NAME_MAX + 1];
          const char* stamp = "20261218T103000Z";
          const bool plain =
              Hrx2_Tz__TxKu__KeptName(made[i].c_str(), stamp, k, false, store, sizeof store) &&
              Hrx2_Tz__TxKu__KeptName(made[i + 1].c_str(), stamp, k, false, companion, sizeof companion);
          ASSERT_GT(Hrx2_Tz__TxKu__KeptName(made[i].c_str(), stamp, k, !plain, store, sizeof store), 0u) << made[i];
          ASSERT_GT(Hrx2_Tz__TxKu__KeptName(made[i + 1].c_str(), stamp, k, !plain, companion, sizeof companion), 0u);
          const std::string kept = store;
          EXPECT_LE(strlen(companion), 255u) << companion;
          EXPECT_EQ(kept.find('/'), std::string::npos) << kept;
          const size_t at = kept.find(".dm.refused-");
          ASSERT_NE(at, std::string::npos) << kept;
          EXPECT_EQ(std::string(companion), kept.substr(0, at) + ".dmc" + kept.substr(at + 3));
          // "-100" takes four bytes more.
          EXPECT_EQ(plain, part.size() + (k > 1 ? 4 : 0) <= (i == 0 ? 146u : 143u)) << "the plain form where both fit";
        }
    });
    free(SyKi_l.Strings.HostName);
    SyKi_l.Strings.HostName = nullptr;
  }
}

}  // namespace
}  // namespace orvanta_test
