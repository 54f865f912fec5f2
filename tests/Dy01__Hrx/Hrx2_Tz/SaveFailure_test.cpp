// A save-all that the disk refuses: one ERROR line names the store file, the
// step and the system's reason, the save answers non-zero, and the files on
// disk stay the old ones byte for byte, with no part file left beside them.
// A save that the disk takes has each new file synced before its rename and
// the folder after, so that no power cut can leave less than a whole file.
#include <gtest/gtest.h>
#include <errno.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "FullDisk.h"
#include "ReplaceRecorder.h"
#include "StoreFiles.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::FullDisk;
using orvanta_test::StorePackage;

constexpr u32 kErrorCode = Orvanta__LogCode(1, 2, 7);

class SaveFailure : public StorePackage {
 protected:
  // Collection 8's first bytes changed, so that a save has new bytes to write.
  void Change() {
    KuTi* d = &Collection(kN, 8)->JxKz_KuTi;
    u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, TxVx_Make(kN, 8), 7, 0, 1);
    ASSERT_NE(e, nullptr);
    e[0] ^= 0x5A;
  }
  // Bytes of every file in folder by name.
  std::map<std::string, std::vector<u8>> Files(const std::string& folder) {
    std::map<std::string, std::vector<u8>> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file() && e.path().filename() != ".filler") out[e.path().filename()] = Bytes(e.path());
    return out;
  }
};

TEST_F(SaveFailure, ARefusedWriteIsSaidAndLeavesTheOldFiles) {
  struct Case {
    const char* Name;
    bool Disk;  // needs a small file system of its own
    const char* Reason;
    // Makes the next writes fail; false when this machine does not allow it.
    std::function<bool(const std::string& folder)> Refuse;
    std::function<void()> Undo;
  };
  std::unique_ptr<FullDisk> disk;
  rlimit kept{};
  const Case kCases[] = {
      {"a file size limit", false, "File too large",
       [&](const std::string&) {
         // Past the limit a write fails with EFBIG instead of the signal.
         signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &kept);
         rlimit small = kept;
         small.rlim_cur = 64 << 10;
         return setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &kept);
         signal(SIGXFSZ, SIG_DFL);
       }},
      {"a full disk", true, "No space left on device",
       [&](const std::string&) {
         disk->Fill();
         return true;
       },
       [] {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    const std::string folder = Root / (std::string("case") + std::to_string(&c - kCases));
    disk = std::make_unique<FullDisk>(folder, "8m");
    // Mounting needs root: without it the full disk is left out, as the
    // launch test of a full disk does.
    if (c.Disk && !disk->Mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    SetHandle(Key()->Handle, "pkg5.dm", folder);
    SetHandle(Key()->Handle2, "pkg5.dmc", folder);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    const auto before = Files(folder);
    ASSERT_EQ(before.size(), 2u);
    const u64 revision = Package(kN)->Revision;

    ClearLog();
    ASSERT_TRUE(c.Refuse(folder));
    const u32 r = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    c.Undo();
    EXPECT_NE(r, 0u);
    EXPECT_EQ(Package(kN)->Revision, revision);
    const auto lines = Find("Save Failed", kErrorCode);
    ASSERT_EQ(lines.size(), 1u) << All();
    const std::string& text = lines[0].Text;
    const std::string head = "Dromelith#5 Save Failed: " + folder + "/pkg5.dm: ";
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
    const std::string step = text.substr(head.size(), text.find(':', head.size()) - head.size());
    EXPECT_TRUE(step == "write" || step == "flush") << text;
    EXPECT_EQ(text.substr(text.size() - strlen(c.Reason)), c.Reason) << text;
    // The caller learns the same step and reason after the old files are back.
    const Hrx2_Tz__SaveFailure* last = Hrx2_Tz__TxKu__LastSaveFailure();
    EXPECT_EQ(last->Package, kN);
    EXPECT_EQ(last->Result, r);
    char why[HRX2_FAILURE_TEXT_ROOM];
    Hrx2_Tz__SaveFailureText(last, why, sizeof why);
    EXPECT_EQ(std::string(why), step + ": " + c.Reason);
    EXPECT_TRUE(Files(folder) == before) << "the old files whole, no part file";
    disk.reset();
  }
}

TEST_F(SaveFailure, BothNewFilesAreSyncedBeforeTheirRenamesAndTheFolderAfter) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Change();
  orvanta_test::ReplaceRecorder recorder;
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  for (const std::string& path : {Store, Companion}) {
    const std::vector<u8> bytes = Bytes(path);
    EXPECT_TRUE(recorder.Replaced(path, std::string(bytes.begin(), bytes.end()))) << path;
  }
}

// The folder's sync is the last step of a file's save: while it has not
// succeeded the rename may be lost to a power cut, so its failure fails the
// save as any other step does, and the old file is under the name again.
TEST_F(SaveFailure, AFailedFolderSyncFailsTheSaveAndLeavesTheOldFiles) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const auto before = Files(Dir.Path);
  ASSERT_EQ(before.size(), 2u);
  const u64 revision = Package(kN)->Revision;
  Change();
  ClearLog();
  orvanta_test::ReplaceRecorder recorder;
  recorder.FailFolderSync = EIO;
  EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u);
  EXPECT_EQ(Package(kN)->Revision, revision);
  EXPECT_EQ(Find("Dromelith#5 Save Failed: " + Store + ": sync folder: Input/output error", kErrorCode).size(), 1u)
      << All();
  EXPECT_TRUE(Files(Dir.Path) == before) << "the old files whole, no part file";
}

// A save that fails for no file's sake says the result instead of a reason.
TEST_F(SaveFailure, WithoutAFileStepTheResultIsNamed) {
  Hrx2_Tz__StoreFailure f;
  Hrx2_Tz__TxKu__Failure(&Brain, kN, 26, &f);
  EXPECT_EQ(std::string(f.Path), Dir / "pkg5.dm");
  EXPECT_EQ(f.Why.Step, (u32)HRA6_STEP_NONE);
  char why[HRX2_FAILURE_TEXT_ROOM];
  Hrx2_Tz__SaveFailureText(&f.Why, why, sizeof why);
  EXPECT_STREQ(why, "result 26");
}

}  // namespace
