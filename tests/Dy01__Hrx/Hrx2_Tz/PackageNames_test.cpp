#include <gtest/gtest.h>

#include "PackageSupport.h"

using namespace package_test;

class PackageNames : public PackageEnv {};

TEST_F(PackageNames, KindsNameTheirFileAndFolder) {
  char host[] = "box", user[] = "ann";
  SyKi_l.Strings.HostName = host;
  SyKi_l.Strings.UniqueUserName = user;
  struct Case {
    u32 Kind, Number;
    const char* Name;
    bool Personal;
  };
  const Case cases[] = {
      {1, 0, "SyKwi.000.dm", false},       {5, 0, "DxKo.box.ann.000.dm", true},
      {4, 2, "DxSa.ann.002.dm", true},     {7, 0xABC, "DxSmu.ann.ABC.dm", true},
      {0, 0x1F2A, "SyFz.1F2A.dm", false},  {15, 1, "WzDri.001.dm", false},
  };
  for (const Case& c : cases) {
    char name[HRX2_NAME_BUFFER];
    Hrx2_Tz__PackageRequest request{};
    request.Name = name;
    request.Flags = c.Personal ? 0x18 : 0x1C;  // the personal bit must follow the kind
    ASSERT_EQ(Hrx2_Tz__PackageName(nullptr, c.Kind, c.Number, &request), 1u) << c.Kind;
    EXPECT_STREQ(name, c.Name);
    EXPECT_STREQ(request.Folder, c.Personal ? Custom.c_str() : Branded.c_str()) << c.Name;
    EXPECT_EQ(request.Flags, c.Personal ? 0x1C : 0x18) << c.Name;
  }
}

TEST_F(PackageNames, UnnamableRequests) {
  char name[HRX2_NAME_BUFFER];
  Hrx2_Tz__PackageRequest request{};
  request.Name = name;
  EXPECT_EQ(Hrx2_Tz__PackageName(nullptr, 16, 0, &request), 0u);
  EXPECT_EQ(Hrx2_Tz__PackageName(nullptr, 1, 0, nullptr), 0u);
  request.Name = nullptr;
  EXPECT_EQ(Hrx2_Tz__PackageName(nullptr, 1, 0, &request), 0u);
  EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 16, 0, &request), ORV_INVALID);
}
