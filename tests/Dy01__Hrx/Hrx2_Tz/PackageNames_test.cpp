#include <gtest/gtest.h>

#include <set>

#include "PackageSupport.h"
#include "Hra6_Ku.h"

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

// Every user name the password database can give makes one layout state
// name in the custom folder: a file name (255 bytes at most, no "/"), one
// FILEGET reads back (no byte it refuses), and one of its own for each user.
// Names that fitted keep their form, so a user's layout state made before
// is found; a name too long for the host's part beside it, or holding a byte
// a name may not hold, is cut (or kept whole) and given "~" and a hash.
TEST_F(PackageNames, EveryUserNameMakesOneLayoutStateNameOfItsOwn) {
  const std::string fit(239, 'u');  // "DxKo.box." and ".000.dm" take 16 bytes
  const struct {
    std::string User;
    const char* Part;  // in the name under host "box"; null: bounded with a hash
  } rows[] = {
      {"ann", "ann"},
      {"", ""},
      {"..", ".."},
      {".", "."},
      {"a.b@c d", "a.b@c d"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"\xff\xfe\x80", "\xff\xfe\x80"},
      {fit, fit.c_str()},
      {fit + "u", nullptr},
      {fit + "v", nullptr},  // differs from the row above past the cut only
      {std::string(255, 'w'), nullptr},
      {std::string(300, 'w'), nullptr},
      {std::string(4000, 'w'), nullptr},
      {std::string(100, 'w') + std::string(200, '\xc3'), nullptr},
      {"a/b", nullptr},
      {"a_b", "a_b"},
      {"/", nullptr},
      {"../x", nullptr},
      {"a\\b", nullptr},
      {"a:b", nullptr},
      {"a\nb", nullptr},
  };
  // Under a short host, under the longest host part (64 bytes that are not
  // UTF-8), and under hosts holding each byte FILEGET refuses that the safe
  // form of the host part did not already change (the system takes them in
  // a host name): no two names alike, under one host or two.
  std::vector<std::string> hosts = {"box", std::string(64, '\xff')};
  for (const char c : std::string("\\?*:|\"<>,;")) hosts.push_back(std::string("box") + c + "1");
  hosts.push_back(std::string(63, 'h') + ":");
  std::set<std::string> names;
  for (const std::string& host : hosts) {
    std::vector<char> host_text(host.begin(), host.end());
    host_text.push_back(0);
    SyKi_l.Strings.HostName = host_text.data();
    char part[HRX2_HOST_PART_ROOM];
    ASSERT_GT(Hrx2_Tz__HostNamePart(part, sizeof part), 0u);
    const std::string prefix = "DxKo." + std::string(part) + ".";
    for (const auto& row : rows) {
      SCOPED_TRACE(::testing::PrintToString(row.User.substr(0, 40)) + " of " + std::to_string(row.User.size()) +
                   " bytes, host " + ::testing::PrintToString(host.substr(0, 8)) + " of " +
                   std::to_string(host.size()));
      std::vector<char> user(row.User.begin(), row.User.end());
      user.push_back(0);
      SyKi_l.Strings.UniqueUserName = user.data();
      char name[HRX2_NAME_BUFFER];
      Hrx2_Tz__PackageRequest request{};
      request.Name = name;
      ASSERT_EQ(Hrx2_Tz__PackageName(nullptr, 5, 0, &request), 1u);
      const std::string made = name;
      EXPECT_LE(made.size(), 255u);
      EXPECT_EQ(made.find('/'), std::string::npos) << made;
      EXPECT_EQ(Hra6_Ku__FileNameValid(nullptr, name, (u32)made.size()), 1) << made;
      ASSERT_EQ(made.rfind(prefix, 0), 0u) << made;
      ASSERT_GE(made.size(), prefix.size() + 7);
      EXPECT_EQ(made.substr(made.size() - 7), ".000.dm");
      const std::string own = made.substr(prefix.size(), made.size() - prefix.size() - 7);
      if (row.Part && prefix.size() + row.User.size() + 7 <= 255) {
        EXPECT_EQ(own, row.Part);
      } else {
        ASSERT_GE(own.size(), 17u) << own;
        EXPECT_EQ(own[own.size() - 17], '~') << own;
        EXPECT_EQ(own.find_first_not_of("0123456789ABCDEF", own.size() - 16), std::string::npos) << own;
        if (row.User.size() + prefix.size() + 7 > 255) EXPECT_GE(made.size(), 255u - 3) << "cut at the room's end";
      }
      EXPECT_TRUE(names.insert(made).second) << "two users, one name: " << made;
      // The personal kinds take the same part where it fits their room.
      for (u32 kind : {4u, 7u}) {
        char personal[HRX2_NAME_BUFFER];
        ASSERT_GT(Hrx2_Tz__PackageFileName(kind, 0, personal, sizeof personal), 0u);
        EXPECT_LE(strlen(personal), 255u) << personal;
        EXPECT_EQ(strchr(personal, '/'), nullptr) << personal;
      }
    }
  }
  SyKi_l.Strings.HostName = nullptr;
  SyKi_l.Strings.UniqueUserName = nullptr;
}

// A host part holding a byte FILEGET refuses becomes one FILEGET takes: the
// bytes "_", "~" and a hash of the host's bytes after them, so hosts that
// differ only in such bytes, or from one whose name has "_" there, keep
// parts of their own. A part the safe form already made (a "/", a control
// byte, a "." first become "_") keeps its form, as every other part does.
TEST_F(PackageNames, AHostPartHoldingAByteFileGetRefusesIsMadeOneItTakes) {
  const struct {
    std::string Host;
    const char* Part;  // null: "box_1" and the hash
  } rows[] = {
      {"box_1", "box_1"}, {"box/1", "box_1"}, {"box\n1", "box_1"}, {".box1", "_box1"}, {"box 1", "box 1"},
      {"box\\1", nullptr}, {"box?1", nullptr}, {"box*1", nullptr}, {"box:1", nullptr}, {"box|1", nullptr},
      {"box\"1", nullptr}, {"box<1", nullptr},  {"box>1", nullptr}, {"box,1", nullptr},  {"box;1", nullptr},
  };
  std::set<std::string> hashed;
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.Host));
    std::vector<char> host(row.Host.begin(), row.Host.end());
    host.push_back(0);
    SyKi_l.Strings.HostName = host.data();
    char part[HRX2_HOST_PART_ROOM];
    const u32 n = Hrx2_Tz__HostNamePart(part, sizeof part);
    ASSERT_EQ(n, strlen(part) + 1);
    if (row.Part) {
      EXPECT_STREQ(part, row.Part);
      continue;
    }
    EXPECT_EQ(std::string(part).substr(0, 6), "box_1~") << part;
    EXPECT_EQ(n - 1, 5u + HRX2_PART_HASH) << part;
    EXPECT_EQ(std::string(part).find_first_not_of("0123456789ABCDEF", 6), std::string::npos) << part;
    EXPECT_EQ(Hra6_Ku__FileNameValid(nullptr, part, n - 1), 1) << part;
    EXPECT_TRUE(hashed.insert(part).second) << "two hosts, one part: " << part;
  }
  SyKi_l.Strings.HostName = nullptr;
}

// The user's folder of /home (the home made for a start as root) is one
// folder of /home whatever the name: never "." or "..", never two folders.
TEST_F(PackageNames, TheUsersFolderPartIsOneFolderOfItsOwn) {
  const struct {
    std::string User;
    bool Hashed;  // else the part is the name as it is
  } rows[] = {
      {"ann", false}, {"a:b\\c", false}, {"...", false}, {".", true}, {"..", true}, {"a/b", true}, {"/", true},
      {std::string(255, 'w'), false}, {std::string(256, 'w'), true}, {std::string(256, 'v'), true},
  };
  std::set<std::string> parts;
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.User.substr(0, 40)));
    std::vector<char> user(row.User.begin(), row.User.end());
    user.push_back(0);
    SyKi_l.Strings.UniqueUserName = user.data();
    char part[HRA6_NAME_MAX + 1];
    ASSERT_GT(Hrx2_Tz__UserNamePart(HRX2_USER_FOLDER, HRA6_NAME_MAX, part, sizeof part), 0u);
    const std::string made = part;
    EXPECT_LE(made.size(), 255u);
    EXPECT_EQ(made.find('/'), std::string::npos);
    EXPECT_NE(made, ".");
    EXPECT_NE(made, "..");
    if (!row.Hashed) EXPECT_EQ(made, row.User);
    else EXPECT_EQ(made[made.size() - 17], '~') << made;
    EXPECT_TRUE(parts.insert(made).second) << made;
  }
  char small[8], user[] = "abcdefgh";
  SyKi_l.Strings.UniqueUserName = user;
  EXPECT_EQ(Hrx2_Tz__UserNamePart(HRX2_USER_FOLDER, HRA6_NAME_MAX, small, sizeof small), 0u) << "out too small";
  SyKi_l.Strings.UniqueUserName = nullptr;
}
