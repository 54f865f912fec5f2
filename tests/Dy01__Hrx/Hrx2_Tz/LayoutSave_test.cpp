// ENTRY +128: the layout saved under the node package's name.
#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>

#include <string>

#include "FullDisk.h"
#include "Hra7_Ta.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

namespace {

// Both tests point the process-wide SyKi_l at a temporary custom folder and fixed host and user
// names, set the default layout, and call the save without a brain. They then read the written
// text file back, first on a working disk, then on a full one.
class LayoutSave : public orvanta_test::OrvantaEnv {};

TEST_F(LayoutSave, WritesTheNodePackageInTheCustomFolder) {
  std::string custom = Home.Path + "/custom/";
  ASSERT_EQ(mkdir(custom.c_str(), 0700), 0);
  char host[] = "box", user[] = "ann";
  // The path and both names are borrowed from this test's locals, so they are set back to null
  // before it ends.
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = (char*)custom.c_str();
  SyKi_l.Strings.HostName = host;
  SyKi_l.Strings.UniqueUserName = user;
  SyKi_l.SyKwi = nullptr;
  memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
  // The defaults must follow the memset, which would wipe them, and come before the one pane
  // changed below.
  Hra7_Ta__LayoutDefaults();
  SyKi_l.ViewState.BuKuMz[0][0][VIEW_PANE_PROGRAM] = 70;
  EXPECT_EQ(Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 5, 0), 1);
  std::string text = orvanta_test::ReadFile(custom + "DxKo.box.ann.000.dm");
  EXPECT_EQ(text.compare(0, 6, "[Hri]\n"), 0);
  // The pane set to 70 above is expected in the file as 55, with its label after the number sign.
  EXPECT_NE(text.find("[BuKuMz_00_00]\nTiNo_00:55 # Pick Program\n"), std::string::npos);
  EXPECT_FALSE(orvanta_test::FileExists(custom + "DxKo.box.ann.000.d~"));
  // A name that cannot be formed saves nothing.
  EXPECT_EQ(Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 16, 0), 0);
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = nullptr;
  SyKi_l.Strings.HostName = nullptr;
  SyKi_l.Strings.UniqueUserName = nullptr;
}

// On a full disk the save fails, says so with the path and the reason, and
// the layout saved before stays whole.
class LayoutSaveFull : public orvanta_test::RecordingEnv {};

TEST_F(LayoutSaveFull, AFailedSaveIsSaidWithThePath) {
  std::string custom = Home.Path + "/custom";
  orvanta_test::FullDisk disk(custom, "1m");
  if (!disk.Mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  std::string folder = custom + "/";
  char host[] = "box", user[] = "ann";
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = (char*)folder.c_str();
  SyKi_l.Strings.HostName = host;
  SyKi_l.Strings.UniqueUserName = user;
  SyKi_l.SyKwi = nullptr;
  memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
  Hra7_Ta__LayoutDefaults();
  ASSERT_EQ(Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 5, 0), 1) << All();
  const std::string saved = orvanta_test::ReadFile(folder + "DxKo.box.ann.000.dm");
  // The disk is filled only after one good save, so there is an earlier file to compare with.
  disk.Fill();
  // This makes the second layout differ from the saved one, so a partial or full overwrite would
  // show in the comparison below.
  SyKi_l.ViewState.BuKuMz[0][0][VIEW_PANE_PROGRAM] = 70;
  EXPECT_EQ(Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 5, 0), 0);
  EXPECT_EQ(Find("WRITE_FAILED: " + folder + "DxKo.box.ann.000.dm: No space left on device", 87).size(), 1u)
      << All();
  EXPECT_EQ(orvanta_test::ReadFile(folder + "DxKo.box.ann.000.dm"), saved);
  EXPECT_FALSE(orvanta_test::FileExists(folder + "DxKo.box.ann.000.d~"));
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = nullptr;
  SyKi_l.Strings.HostName = nullptr;
  SyKi_l.Strings.UniqueUserName = nullptr;
}

}  // namespace
