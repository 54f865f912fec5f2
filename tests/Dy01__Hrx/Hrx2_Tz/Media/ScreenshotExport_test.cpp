// A screenshot from request to file on the handlers' store: the request's
// cell, the clone, two frames of the capture request, the export (3,22) into
// a real Pictures folder, read back by ImageMagick.
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "Hre4_Dx.h"
#include "LaunchSteps.h"
#include "OrvantaTest.h"
#include "PictureDecode.h"
#include "ScreenshotStore.h"

using namespace orvanta_test;

namespace {

class ScreenshotExport : public ScreenshotStore {
 protected:
  TempDir Folder;
};

TEST_F(ScreenshotExport, AShotIsAZeroPictureOfTheScreensSizeNumberedOn) {
  ASSERT_TRUE(Prepare(Folder.Path, 96, 54));
  const f64 from = SyKi_l.MoDz->Now();
  Shot();
  Shot();
  EXPECT_EQ(B->Status, 0);
  u32 pictures;
  memcpy(&pictures, R + HRA7_CAPTURE_PICTURES_AT, 4);
  EXPECT_EQ(pictures, 2u);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Folder.Path)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u) << "no .part left behind";
  // The names carry the date the export took, style 12, to the minute.
  bool dated = false;
  for (f64 t = from - 60; t <= SyKi_l.MoDz->Now() + 60 && !dated; t += 30) {
    char date[128];
    Utf8__Timedate__Local__Fo_wu(date, sizeof date, 12, t);
    dated = names[0] == std::string("Orvanta__") + date + "__0.png" &&
            names[1] == std::string("Orvanta__") + date + "__1.png";
  }
  EXPECT_TRUE(dated) << names[0] << " " << names[1];
  EXPECT_STREQ(JiWx__ExportedPath(B), (Folder / names[1]).c_str());
  ASSERT_TRUE(ImageMagickAtHand()) << "ImageMagick (identify) is not installed";
  for (const std::string& name : names) {
    const DecodedPicture d = DecodePicture(Folder / name);
    EXPECT_EQ(d.Size, "96x54") << d.Error;
    EXPECT_EQ(d.Rgba, std::string(96 * 54 * 4, '\0')) << name;
  }
}

// After the counter restarts (a slideshow reset, a new study) the next shot
// takes a free number: the earlier files stay the very files they were.
TEST_F(ScreenshotExport, ACounterBackAtZeroReplacesNoPicture) {
  ASSERT_TRUE(Prepare(Folder.Path, 8, 8));
  Shot();
  Shot();
  std::map<std::string, ino_t> before;
  for (const auto& e : std::filesystem::directory_iterator(Folder.Path)) {
    struct stat st;
    ASSERT_EQ(stat(e.path().c_str(), &st), 0);
    before[e.path().filename()] = st.st_ino;
  }
  ASSERT_EQ(before.size(), 2u);
  memset(R + HRA7_CAPTURE_PICTURES_AT, 0, 4);
  Shot();
  EXPECT_EQ(B->Status, 0);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(Folder.Path)) {
    ++files;
    struct stat st;
    ASSERT_EQ(stat(e.path().c_str(), &st), 0);
    const auto kept = before.find(e.path().filename());
    if (kept != before.end()) EXPECT_EQ(st.st_ino, kept->second) << kept->first << " was replaced";
  }
  EXPECT_EQ(files, 3u);
  const std::string exported = JiWx__ExportedPath(B);
  EXPECT_TRUE(std::filesystem::exists(exported)) << exported;
  EXPECT_EQ(before.count(std::filesystem::path(exported).filename()), 0u) << exported;
}

// The export's folder: the host's entry, else (the table not filled) the
// user's Pictures folder, else the home's "Pictures/"; a relative entry or
// one with no user folder gives none.
TEST_F(ScreenshotExport, FoldersComeFromTheHostThenTheUser) {
  Hrz4_Bu__Yz_t* host = Host(nullptr);
  ASSERT_NE(host, nullptr);
  char* saved[2] = {SyKi_l.Paths[SYKI_PATH_PICTURES], SyKi_l.Paths[SYKI_PATH_HOME]};
  char pictures[] = "/u/Pics/", home[] = "/h/";
  const u64 none = 0, shots = Text("/x/Shots/"), relative = Text("rel/");
  const struct {
    u64 Entry;
    char* Pictures;
    char* Home;
    u32 Which;
    const char* Expected;
  } kCases[] = {
      {shots, pictures, home, HOST_FOLDER_PICTURES, "/x/Shots/"},
      {none, pictures, home, HOST_FOLDER_PICTURES, "/u/Pics/"},
      {none, pictures, home, HOST_FOLDER_SLIDESHOWS, "/u/Pics/"},
      {none, nullptr, home, HOST_FOLDER_SLIDESHOWS, "/h/Pictures/"},
      {relative, nullptr, home, HOST_FOLDER_PICTURES, "/h/Pictures/"},
      {relative, nullptr, nullptr, HOST_FOLDER_PICTURES, ""},
      {none, pictures, home, HOST_FOLDER_MOVIES, ""},
      {none, pictures, home, HRZ4_BU_HOST_FOLDERS, ""},
  };
  for (const auto& c : kCases) {
    for (u32 k = 0; k < HRZ4_BU_HOST_FOLDERS; ++k) host->OutFolders[k] = c.Entry;
    SyKi_l.Paths[SYKI_PATH_PICTURES] = c.Pictures;
    SyKi_l.Paths[SYKI_PATH_HOME] = c.Home;
    char out[4096];
    EXPECT_STREQ(Hrx2_Tz__HostOutFolder(B, c.Which, out, sizeof out), c.Expected) << c.Which;
  }
  SyKi_l.Paths[SYKI_PATH_PICTURES] = saved[0];
  SyKi_l.Paths[SYKI_PATH_HOME] = saved[1];
}

}  // namespace
