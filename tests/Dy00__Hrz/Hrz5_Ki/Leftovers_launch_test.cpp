// What a replace killed at the wrong moment leaves under a kept file's
// temporary name (the old file or the new one, under a name of the file
// layer's form) goes at the next run that checks or writes that file, also
// when it finds the file current and writes nothing. A folder or a link at
// such a name is not the program's: it stays; so does a file of the user's
// at a name the temporaries had before ("<name>.part", "<name less its last
// character>~").
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

TEST(LeftoversLaunch, ARunThatFindsItsFileCurrentRemovesWhatAKilledReplaceLeft) {
  TempDir home;
  const std::vector<std::string> make = {"-t", "make", "Calculator"};
  const RunResult first = RunOrvanta(home.Path, make);
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string layout = OneFile(home.Path, "DxKo.", ".000.dm");
  ASSERT_FALSE(layout.empty()) << Tail(first.Out);
  const std::string entry = home.Path + "/.local/share/applications/Orvanta.desktop";
  const std::string program = home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf";
  const std::string security = home.Path + "/.config/Orvanta/";
  const std::string icon = security + "TxKu01__SyKwi__JaPoGwz00__PROG.png";
  const std::string mime = security + "application-x-dromelith.xml";
  // The name a killed replace of path left its temporary under.
  const auto form = [](const std::string& path) {
    const size_t slash = path.rfind('/');
    char name[HRA6_TEMP_ROOM];
    return path.substr(0, slash + 1) + Hra6_Ku__TempName(path.c_str() + slash + 1, 1, name);
  };
  const std::string layout_old = layout.substr(0, layout.size() - 1) + "~";
  const std::string elsewhere = home.Path + "/elsewhere";
  WriteFile(elsewhere, "not the program's");

  enum Laid { PLAIN, FOLDER, LINK };
  const struct {
    const char* What;
    std::string File, Temp;
    Laid Left;
    std::vector<std::string> Args;
    bool Stays;
  } cases[] = {
      {"the desktop file's", entry, form(entry), PLAIN, make, false},
      {"the program's", program, form(program), PLAIN, make, false},
      {"the icon's", icon, form(icon), PLAIN, make, false},
      {"the MIME type's", mime, form(mime), PLAIN, make, false},
      {"the layout state's", layout, form(layout), PLAIN, make, false},
      {"the desktop file's, by a report start", entry, form(entry), PLAIN, {"-t", "report", "x"}, false},
      {"a folder at the desktop file's", entry, form(entry), FOLDER, make, true},
      {"a link at the layout state's", layout, form(layout), LINK, make, true},
      {"the user's file at the desktop file's old name", entry, entry + ".part", PLAIN, make, true},
      {"the user's file at the layout state's old name", layout, layout_old, PLAIN, make, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string current = ReadFile(c.File);
    ASSERT_FALSE(current.empty());
    if (c.Left == PLAIN) WriteFile(c.Temp, "left by a kill");
    if (c.Left == FOLDER) ASSERT_EQ(mkdir(c.Temp.c_str(), 0700), 0);
    if (c.Left == LINK) ASSERT_EQ(symlink(elsewhere.c_str(), c.Temp.c_str()), 0);
    const RunResult r = RunOrvanta(home.Path, c.Args);
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    struct stat st {};
    EXPECT_EQ(lstat(c.Temp.c_str(), &st) == 0, c.Stays);
    if (c.Stays && c.Left == PLAIN) EXPECT_EQ(ReadFile(c.Temp), "left by a kill");
    EXPECT_EQ(ReadFile(c.File), current) << "found current: not written";
    std::filesystem::remove(c.Temp);
  }
  EXPECT_EQ(ReadFile(elsewhere), "not the program's");
}

}  // namespace
