// ENTRY +128: the layout saved under the node package's name.
#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>

#include <string>

#include "Hra7_Ta.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

namespace {

class LayoutSave : public orvanta_test::OrvantaEnv {};

TEST_F(LayoutSave, WritesTheNodePackageInTheCustomFolder) {
  std::string custom = Home.Path + "/custom/";
  ASSERT_EQ(mkdir(custom.c_str(), 0700), 0);
  char host[] = "box", user[] = "ann";
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = (char*)custom.c_str();
  SyKi_l.Strings.HostName = host;
  SyKi_l.Strings.UniqueUserName = user;
  SyKi_l.SyKwi = nullptr;
  memset(&SyKi_l.ViewState, 0, sizeof SyKi_l.ViewState);
  Hra7_Ta__LayoutDefaults();
  SyKi_l.ViewState.BuKuMz[0][0][VIEW_PANE_PROGRAM] = 70;
  EXPECT_EQ(Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 5, 0), 1);
  std::string text = orvanta_test::ReadFile(custom + "DxKo.box.ann.000.dm");
  EXPECT_EQ(text.compare(0, 6, "[Hri]\n"), 0);
  EXPECT_NE(text.find("[BuKuMz_00_00]\nTiNo_00:55 # Pick Program\n"), std::string::npos);
  EXPECT_FALSE(orvanta_test::FileExists(custom + "DxKo.box.ann.000.d~"));
  // A name that cannot be formed saves nothing.
  EXPECT_EQ(Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 16, 0), 0);
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = nullptr;
  SyKi_l.Strings.HostName = nullptr;
  SyKi_l.Strings.UniqueUserName = nullptr;
}

}  // namespace
