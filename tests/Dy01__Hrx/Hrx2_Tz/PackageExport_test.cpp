/*
 * Exports an entry package from a scratch copy of the SDK sources and checks the answer, the
 * logged lines and the file on disk. SdkCopy builds the tree and points the SDK path at it, so it
 * has to run before the export; Request then supplies the call's parameters. Untouched sources
 * must give the build's package byte for byte, while a missing path, folder or source must answer
 * 0. Edited sources give another package, whose digest has to reach the settings file before the
 * loader is tried on it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PackageSupport.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;
using namespace package_test;

namespace {

class PackageExport : public PackageEnv {
 protected:
  // The request only borrows this buffer: the export writes the output's file name into it, and
  // requests of one test share it.
  char Name[HRX2_NAME_BUFFER] = {};
  std::string Sdk;
  Hrx2_Tz__PackageRequest Request() {
    Hrx2_Tz__PackageRequest r{};
    r.Flags = 0x18;
    r.RemoteLocations = TxKuKro__KuGwu__Va_vpkutf8;
    r.RemoteCount = 4;
    r.Name = Name;
    return r;
  }
  // A copy of the build's SDK tree, optionally with its output folder.
  void SdkCopy(bool with_output) {
    Sdk = Home.Path + "/sdk/";
    std::filesystem::create_directories(Sdk);
    // Only the source folder is copied, so the output folder exists just when asked for. Without
    // the recursive option the subfolders would be left out.
    std::filesystem::copy(std::string(ORVANTA_SDK_DIR) + "Kri01__Sy_TEK", Sdk + "Kri01__Sy_TEK",
                          std::filesystem::copy_options::recursive);
    if (with_output) std::filesystem::create_directories(Sdk + "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL");
    // The path entry is set from the string's own buffer, so Sdk must not be reassigned while an
    // export may read it.
    SyKi_l.Paths[SYKI_PATH_SDK] = Sdk.data();
  }
};

TEST_F(PackageExport, WithoutAnSdkFolderNothingIsWritten) {
  Hrx2_Tz__PackageRequest request = Request();
  EXPECT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &request), 0);
  EXPECT_EQ(
      Find("TxKu__GrxHo: Program built for internal LAB use only and should not be in your possession.", 87).size(),
      1u)
      << All();
}

TEST_F(PackageExport, WritesThePackageTheBuildWrote) {
  SdkCopy(true);
  const std::string folder = Sdk + "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/";
  WriteFile(folder + "SyKwi.000.dm~", "the user's");  // no temporary of the export's
  Hrx2_Tz__PackageRequest request = Request();
  ReplaceRecorder recorder;
  ASSERT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &request), 1) << All();
  EXPECT_EQ(ReadFile(folder + "SyKwi.000.dm~"), "the user's");
  EXPECT_STREQ(request.Folder, folder.c_str());
  EXPECT_STREQ(Name, "SyKwi.000.dm");
  EXPECT_EQ(ReadFile(folder + "SyKwi.000.dm"), BuiltPackage()) << "the export is reproducible";
  // This count includes the ToKz_58 line that is looked up next.
  EXPECT_EQ(Find("TxKu__TrxChy: ToKz_", 81).size(), 63u);
  EXPECT_EQ(Find("TxKu__TrxChy: ToKz_58 Va_SPV__LNX_X64 Frz_", 81).size(), 1u);
  EXPECT_EQ(Find("Gwz_KuTu: " + Sdk + "Kri01__Sy_TEK/TxKu01__SyKwi_ENTRY/Tx02__Ja/", 82).size(), 1u);
  EXPECT_EQ(Find("DROMELITH_EXPORT_END^TxKu__ChzYi( Good ): SyKwi.000.dm @ ", 83).size(), 1u) << All();
  const std::string written = ReadFile(folder + "SyKwi.000.dm");
  EXPECT_EQ(Hrx2_Tz__EntryPackageValid(written.data(), written.size()), 1);
  // Equal bytes on disk would not tell how they got there, so the recorder is asked whether this
  // path was replaced with exactly them.
  EXPECT_TRUE(recorder.Replaced(folder + "SyKwi.000.dm", written));
}

TEST_F(PackageExport, MissingSourceOrOutputFolderFails) {
  SdkCopy(false);
  Hrx2_Tz__PackageRequest request = Request();
  EXPECT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &request), 0);
  EXPECT_EQ(Find("DROMELITH_EXPORT_END^TxKu__ChzYi( Fail ): SyKwi.000.dm", 83).size(), 1u) << All();

  // With the output folder now present, the second failure can only come from the source removed
  // below.
  std::filesystem::create_directories(Sdk + "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL");
  const std::string missing =
      Sdk + "Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx03__Ji/Ji01__Dy/Dy07__Hry/JiSi/JiJa33__AURORA.glsl";
  std::filesystem::remove(missing);
  Hrx2_Tz__PackageRequest again = Request();
  EXPECT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &again), 0);
  EXPECT_EQ(Find("TxKu__ChzTrx: " + missing, 87).size(), 1u) << All();
  // The first export had no folder to write into, so a file here could only be left by the second
  // one.
  EXPECT_FALSE(FileExists(Sdk + "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/SyKwi.000.dm"));
}

TEST_F(PackageExport, UnwritableOutputIsSaidWithThePath) {
  SdkCopy(false);
  Hrx2_Tz__PackageRequest request = Request();
  EXPECT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &request), 0);
  const std::string output = Sdk + "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/SyKwi.000.dm";
  EXPECT_EQ(Find("WRITE_FAILED: " + output + ": No such file or directory", 87).size(), 1u) << All();
}

// A package exported from edited sources records its digest in the settings,
// so the next start trusts it; the build's own package needs no entry.
TEST_F(PackageExport, EditedSourcesRecordTheirDigest) {
  SdkCopy(true);
  TempDir security;
  std::string settings_folder = security.Path + "/";
  SyKi_l.Paths[SYKI_PATH_SECURITY] = settings_folder.data();
  const std::string settings = settings_folder + "Orvanta.settings.ini";
  const std::string output = Sdk + "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/SyKwi.000.dm";
  Hrx2_Tz__PackageRequest request = Request();
  ASSERT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &request), 1) << All();
  // The file must still be absent here, so that what it holds later comes from the edited exports
  // alone.
  EXPECT_FALSE(FileExists(settings)) << "the build's own package is trusted already";

  const std::string source =
      Sdk + "Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx03__Ji/Ji01__Dy/Dy07__Hry/JiSi/JiJa06__MANDELBROT.glsl";
  // One appended comment line changes the source's bytes, and with them the package, but not what
  // the shader does.
  WriteFile(source, ReadFile(source) + "// edited\n");
  for (int round = 0; round < 2; ++round) {  // the second export finds its digest listed
    Hrx2_Tz__PackageRequest again = Request();
    ASSERT_EQ(Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &again), 1) << All();
  }
  const std::string written = ReadFile(output);
  ASSERT_NE(written, BuiltPackage());
  // 64 hex digits of a SHA-256 and the terminating zero.
  char digest[65];
  Hrx2_Tz__Sha256Hex(written.data(), written.size(), digest);
  // The whole file is compared, so a second entry for the same digest, added in round two, would
  // fail here.
  EXPECT_EQ(ReadFile(settings), std::string("entry_package_sha256: ") + digest + "\n");

  WriteFile(Branded + "SyKwi.000.dm", written);
  Hrx2_Tz__PackageRequest load = Request();
  EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &load), ORV_OK) << All();
  EXPECT_EQ(Find("Untrusted", 87).size(), 0u) << All();
}

}  // namespace
