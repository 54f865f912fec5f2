/*
 * Runs file and folder services on real files in temporary folders and compares their answers,
 * logs and outputs with the system's own view, taken from stat, from lstat or by reading the files
 * back. Two fixtures carry the work: one on a bare folder, and one that also builds a text store
 * and a host record for the media scan. Both depend on entries of the global path table pointing
 * at strings that the test keeps alive. Many outputs are set beforehand to values no correct call
 * would give, so a call that leaves one untouched shows up.
 */
#include <gtest/gtest.h>

#include <math.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "FileAccess.h"
#include "HostBox.h"
#include "Hra7_Ta.h"
#include "OddNodes.h"

using namespace orvanta_test;

namespace {

// Shared by RecordPrint and the test that installs it. The hook takes only a format and arguments,
// so the text has to be gathered in a global, and a test clears it before the call it watches.
std::string gPrinted;
// Stands in for Launch.Print: each call is formatted into a local line and appended, so text
// printed in several calls can be searched as one string.
void RecordPrint(const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(line, sizeof line, format, args);
  va_end(args);
  gPrinted += line;
}

}  // namespace

// The folder services act in the system's folders: the test's folder is one.
class FolderServices : public RecordingEnv {
 protected:
  TempDir Dir;
  // The path table holds a pointer to this string's characters, not a copy, so the string must not
  // be changed or reallocated after SetUp.
  std::string Folder;
  void SetUp() override {
    RecordingEnv::SetUp();
    Folder = Dir.Path + "/";
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = Folder.data();
  }
  std::string Path(const std::string& name) { return Dir / name; }
};

// The expected capacity is the size rounded up to eight plus another eight, so at least eight zero
// bytes follow the data: 5 rounds to 8 and gives 16, 8 also gives 16, and 9 rounds to 16 and gives
// 24.
TEST_F(FolderServices, WholeFileReadPadsWithZerosToAMultipleOfEight) {
  struct Case {
    size_t Size;
    u64 Capacity;
  } const kCases[] = {{1, 16}, {5, 16}, {7, 16}, {8, 16}, {9, 24}, {16, 24}, {1000, 1008}};
  for (const Case& c : kCases) {
    std::string data(c.Size, '\0');
    // Setting the top bit keeps every data byte nonzero, so data can't be mistaken for the zero
    // padding checked below.
    for (size_t i = 0; i < c.Size; ++i) data[i] = (char)(0x80 | i);
    WriteFile(Path("f"), data);
    u64 length = 99, capacity = 99;
    u8* p = (u8*)Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(nullptr, Path("f").c_str(), &length, &capacity);
    ASSERT_NE(p, nullptr) << c.Size;
    EXPECT_EQ(length, c.Size);
    EXPECT_EQ(capacity, c.Capacity);
    EXPECT_EQ(memcmp(p, data.data(), c.Size), 0);
    for (u64 i = c.Size; i < capacity; ++i) EXPECT_EQ(p[i], 0) << c.Size << " byte " << i;
    free(p);
  }
  // Empty and missing files both answer null, but the outputs tell them apart: an empty file sets
  // them to 0, a missing one leaves the 99 put there.
  WriteFile(Path("empty"), "");
  u64 length = 99, capacity = 99;
  EXPECT_EQ(Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(nullptr, Path("empty").c_str(), &length, &capacity), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(capacity, 0u);
  length = capacity = 99;
  EXPECT_EQ(Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(nullptr, Path("missing").c_str(), &length, &capacity),
            nullptr);
  EXPECT_EQ(length, 99u) << "a missing file leaves the outputs";
  EXPECT_EQ(capacity, 99u);
  // The file still holds the 1000 bytes of the last case, so a null answer here could only come
  // from the absent outputs.
  void* p = Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(nullptr, Path("f").c_str(), nullptr, nullptr);
  EXPECT_NE(p, nullptr) << "outputs are optional";
  free(p);
}

// The second argument picks the mode: 0 refreshes only files already in the destination, 1 copies
// the missing ones too. The hidden file and the subfolder are there to be passed over in both
// modes.
TEST_F(FolderServices, FolderCloneCopiesOnlyWhatItShouldAndStaysWhereItIs) {
  const std::string source = Path("src") + "/", destination = Path("dst") + "/";
  ASSERT_EQ(Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(nullptr, source.c_str()), 0);
  WriteFile(source + "one", std::string(5000, '1'));
  WriteFile(source + "two", "second file");
  WriteFile(source + ".hidden", "no");
  mkdir((source + "sub").c_str(), 0700);
  // The working directory belongs to the whole process, so it is noted here and compared after the
  // last clone; a change would alter what relative paths mean to later code.
  char before[4096], after[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);

  // Nothing is in the destination yet, so mode 0 has nothing to refresh: no file is copied and the
  // failure shows only in the log, while the answer is still 0.
  EXPECT_EQ(Hra6_Ku__FuYyCho_ToVoFry_Yz_wq(nullptr, 0, source.c_str(), destination.c_str()), 0u);
  EXPECT_FALSE(FileExists(destination + "one"));
  EXPECT_EQ(Find("Hrx5_Ji: Directory_Clone FAILED to find files @ " + source, 177).size(), 1u) << All();
  EXPECT_EQ(Find("Directory_Cloning Directories " + source + " to " + destination, 177).size(), 1u);

  // With just this one name present, the log must count 2 found and 1 cloned; the hidden file and
  // the subfolder would raise the first number if they were counted.
  WriteFile(destination + "two", "old");
  ClearLog();
  EXPECT_EQ(Hra6_Ku__FuYyCho_ToVoFry_Yz_wq(nullptr, 0, source.c_str(), destination.c_str()), 0u);
  EXPECT_EQ(ReadFile(destination + "two"), "second file") << "present files are refreshed";
  EXPECT_FALSE(FileExists(destination + "one"));
  EXPECT_EQ(Find("found 2 files @ " + source + " and cloned 1 into " + destination, 177).size(), 1u) << All();

  ClearLog();
  EXPECT_EQ(Hra6_Ku__FuYyCho_ToVoFry_Yz_wq(nullptr, 1, source.c_str(), destination.c_str()), 0u);
  EXPECT_EQ(ReadFile(destination + "one"), std::string(5000, '1'));
  EXPECT_EQ(ReadFile(destination + "two"), "second file");
  EXPECT_FALSE(FileExists(destination + ".hidden"));
  EXPECT_FALSE(FileExists(destination + "sub"));
  EXPECT_EQ(Find(" Cloned one ", 177).size() + Find(" Cloned two ", 177).size(), 2u) << All();
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
}

TEST_F(FolderServices, DiskSpaceLinesMatchStat) {
  // The fields come in the order block size, total blocks, available blocks, total file nodes,
  // free file nodes and longest name. The free nodes are read only to reach the value after them.
  RunResult r = orvanta_test::Run({"stat", "-f", "-c", "%s %b %a %c %d %l", "/"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  std::istringstream in(r.Out);
  u64 size, blocks, avail, files, free_files, name_max;
  in >> size >> blocks >> avail >> files >> free_files >> name_max;
  ASSERT_EQ(Hra6_Ku__FrzDryTa__KuTo_Yy(nullptr), 0);
  // Used space is the total less what is available to ordinary users, so blocks reserved for root
  // count as used. The shift by 30 rounds down to whole GiB: 5.9 GiB prints as 5.
  const u64 total = size * blocks, available = size * avail;
  char line[256];
  snprintf(line, sizeof line, "Diskspace: Avail_%lu + Used_%lu GiB = GiB Total_%lu GiB",
           (unsigned long)(available >> 30), (unsigned long)((total - available) >> 30), (unsigned long)(total >> 30));
  EXPECT_EQ(Find(line, 177).size(), 1u) << All();
  snprintf(line, sizeof line, "Total_%lu Mi", (unsigned long)(files >> 20));
  EXPECT_EQ(Find(line, 177).size(), 1u) << All();
  snprintf(line, sizeof line, "Drive: Maxname_%u + Flag_x", (u32)name_max);
  EXPECT_EQ(Find(line, 177).size(), 1u) << All();
  EXPECT_EQ(Find("RO_", 177).size(), 1u);
}

// The numbers from stat are the reference for the record filled from an open stream. Its %f gives
// the mode in hexadecimal, hence the base 16 below, and that mode includes the file type bits as
// well as the permissions.
TEST_F(FolderServices, FileInformationMatchesStatAndShowsNoPassword) {
  WriteFile(Path("info"), std::string(12345, 'i'));
  RunResult r = orvanta_test::Run({"stat", "-c", "%s %i %h %u %g %f %b %o %Y", Path("info")});
  ASSERT_EQ(r.Status, 0) << r.Out;
  std::istringstream in(r.Out);
  u64 size, inode, links, uid, gid, blocks, io, mtime;
  std::string mode;
  in >> size >> inode >> links >> uid >> gid >> mode >> blocks >> io >> mtime;
  Launch.Print = RecordPrint;
  gPrinted.clear();
  FILE* f = fopen(Path("info").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  Hra6_Ku__TaKro_t record;
  // Filling the record with a pattern keeps old zeros from passing as answers, both here and in
  // the failing call, which has to clear the fields itself.
  memset(&record, 0xAB, sizeof record);
  ASSERT_EQ(Hra6_Ku__ToKz__SuKro_My_Yz_wq(f, &record), 0);
  fclose(f);
  EXPECT_EQ(record.End, size);
  EXPECT_EQ(record.Serial, inode);
  EXPECT_EQ(record.HardLinks, links);
  EXPECT_EQ(record.UserId, uid);
  EXPECT_EQ(record.GroupId, gid);
  EXPECT_EQ(record.Mode, std::stoul(mode, nullptr, 16));
  EXPECT_EQ(record.TileCount, blocks);
  EXPECT_EQ(record.TileSize, io);
  EXPECT_EQ((u64)record.Written, mtime);
  EXPECT_EQ(record.Created, record.Written);
  EXPECT_NE(gPrinted.find(" Dev "), std::string::npos) << gPrinted;
  EXPECT_NE(gPrinted.find("KeHrzBu " + std::to_string(uid) + ": "), std::string::npos) << gPrinted;
  EXPECT_NE(gPrinted.find("pwd= x "), std::string::npos) << gPrinted;

  // The descriptor is closed behind the stream's back, so the stream object is still valid to pass
  // while the system call under it fails.
  FILE* closed = tmpfile();
  const int fd = fileno(closed);
  close(fd);  // fstat fails on the stream now
  memset(&record, 0xAB, sizeof record);
  EXPECT_EQ(Hra6_Ku__ToKz__SuKro_My_Yz_wq(closed, &record), 26);
  EXPECT_EQ(record.End, 0u);
  EXPECT_EQ(record.UserId, 0u);
  fclose(closed);
}

TEST_F(FolderServices, SettersKeepFractionsLateDatesAndRefuseNonsense) {
  WriteFile(Path("t"), "0123456789");
  struct Case {
    f64 Seconds;
    i64 Whole;
    // The fractions used, .25 and .5, are exact in binary, so the nanoseconds can be compared for
    // equality: 0.25 s is 250000000. The time 2208988800 is above 2147483647, so it would not
    // survive a signed 32-bit second count.
    long Nanos;
  } const kCases[] = {{1.25, 1, 250000000}, {2208988800.5, 2208988800, 500000000}, {0, 0, 0}};
  for (const Case& c : kCases) {
    ASSERT_EQ(Hra6_Ku__ToKz__ChyGi(nullptr, Path("t").c_str(), c.Seconds), 0) << c.Seconds;
    struct stat st;
    ASSERT_EQ(stat(Path("t").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, c.Whole) << c.Seconds;
    EXPECT_EQ(st.st_mtim.tv_nsec, c.Nanos) << c.Seconds;
    EXPECT_EQ(st.st_atim.tv_sec, c.Whole) << c.Seconds;
  }
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGi(nullptr, Path("t").c_str(), NAN), 26);
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGi(nullptr, Path("t").c_str(), -1.0), 26);
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGi(nullptr, Path("missing").c_str(), 5.0), 26);

  FILE* f = fopen(Path("t").c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  // Starts from a wider mode, so the 0600 found at the end must come from the call that follows.
  chmod(Path("t").c_str(), 0644);
  EXPECT_EQ(Hra6_Ku__ToKzKy__KeChe_ChyYz(f), 0);
  // The file goes from 0123456789 to ab23456789 once the buffer is flushed, to ab23 at length 4,
  // and to ab23 with two zero bytes at length 6. Had the length changed before the flush, the cut
  // would have been made on the old bytes.
  fputs("ab", f);  // buffered bytes land before the length changes
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGy_Yz_wq(f, 4), 0);
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGy_Yz_wq(f, 6), 0);
  fclose(f);
  struct stat st;
  ASSERT_EQ(stat(Path("t").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The explicit length of 6 is needed, as a string built from the bare literal would stop at the
  // first zero byte.
  EXPECT_EQ(ReadFile(Path("t")), std::string("ab23\0\0", 6));
  f = fopen(Path("t").c_str(), "rb");
  EXPECT_EQ(Hra6_Ku__ToKz__ChyGy_Yz_wq(f, 1), 26) << "a stream opened for reading";
  fclose(f);
}

// The media scan over a real folder; with a brain, the folder comes from the
// host record's first folder table.
class MediaScan : public TextStore {
 protected:
  TempDir Dir;
  std::string Pictures, Movies;
  // Stays null until MakeHost runs; scans without a brain use the caller's folder and need no host
  // record.
  JxKo__Ti_t* Hosts = nullptr;

  // Only a.JPG and b.tiff should count as images and only clip.MP4 as a film. The others are near
  // misses: a hidden image, a name with no extension, a text file, and a folder and a symbolic
  // link with image names. Movies holds one file of each kind, so a count there differs from the 2
  // images in Pictures.
  void SetUp() override {
    TextStore::SetUp();
    Pictures = Dir.Path + "/Pictures/";
    Movies = Dir.Path + "/Movies/";
    mkdir(Pictures.c_str(), 0700);
    mkdir(Movies.c_str(), 0700);
    for (const char* name : {"a.JPG", "b.tiff", ".hidden.png", "c", "d.txt", "clip.MP4"})
      WriteFile(Pictures + name, "x");
    mkdir((Pictures + "dir.png").c_str(), 0700);
    symlink((Pictures + "a.JPG").c_str(), (Pictures + "link.png").c_str());
    WriteFile(Movies + "film.mov", "m");
    WriteFile(Movies + "still.png", "p");
  }
  // Builds a single zeroed host record whose two folder entries refer to texts in the store, then
  // writes the paths into those texts. The entries must be set first, since the text writer is
  // given the entry to write through.
  void MakeHost() {
    Hosts = MakeCollection(1, 0x13, 427, sizeof(Hrz4_Bu__Yz_t), 1, 0);
    ASSERT_NE(Hosts, nullptr);
    auto* host = (Hrz4_Bu__Yz_t*)Hosts->JxKz_KuTi.Data;
    memset(host, 0, sizeof *host);
    host->Folders[HOST_FOLDER_PICTURES] = DruVy_Make(kTextId, 0);
    host->Folders[HOST_FOLDER_MOVIES] = DruVy_Make(kTextId, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &host->Folders[HOST_FOLDER_PICTURES], Pictures.c_str(), 4096),
              0u);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &host->Folders[HOST_FOLDER_MOVIES], Movies.c_str(), 4096), 0u);
  }
  struct Scan {
    u32 Found;
    std::string Name, Extension;  // "" and "(null)" when none
  };
  // Runs one scan and copies its results out of the local buffers. The count starts at 77 and the
  // extension at a non-null dummy, so 0 found and a null extension can only be the scan's own
  // answers.
  Scan ScanOf(HriKx_v* ctx, u32 kind, u32 wanted, const std::string& folder_given) {
    Hra6_Ku__SuKo_t unit{};
    unit.KindWord = kind | 0x40;  // bits above the kind are not read
    unit.Wanted = wanted;
    unit.Found = 77;
    char folder[4096], name[256];
    Utf8_ChyNy__Fo_wu(folder, sizeof folder, folder_given.c_str());
    name[0] = 0;
    char* extension = (char*)1;
    EXPECT_EQ(Hra6_Ku__HraSuKo__NiToKz_FyJy__Yz_q(ctx, &unit, folder, name, &extension), 0u);
    if (extension) {
      // Name and extension share one buffer: the extension pointer must lie inside it, after the
      // first character, with the name ended before it, as clip and MP4 are for clip.MP4.
      EXPECT_TRUE(extension > name && extension < name + sizeof name);
    }
    return {unit.Found, extension ? name : "", extension ? extension : "(null)"};
  }
};

// The wanted index counts from 0 within the kind, and the total is reported whatever the index. An
// index equal to the total, such as 2 of 2, gives the count but no name.
TEST_F(MediaScan, CountsByKindAndNamesTheNth) {
  struct Case {
    u32 Kind, Wanted, Found;
    const char* Name;
    const char* Extension;
  } const kCases[] = {
      {4, 0, 2, "a", "JPG"},        {4, 1, 2, "b", "tiff"},      {4, 2, 2, "", "(null)"},
      {20, 0, 1, "clip", "MP4"},    {20, 1, 1, "", "(null)"},
  };
  // Directory order decides which is first: sort the image expectations by it.
  std::vector<std::string> order;
  // The directory may list the two images either way round, so the order is learnt first and the
  // scans below must repeat it; for those two rows the names in the table are not compared.
  for (u32 n = 0; n < 2; ++n) order.push_back(ScanOf(nullptr, 4, n, Pictures).Name);
  ASSERT_TRUE((order == std::vector<std::string>{"a", "b"}) || (order == std::vector<std::string>{"b", "a"}));
  for (const Case& c : kCases) {
    Scan s = ScanOf(nullptr, c.Kind, c.Wanted, Pictures);
    EXPECT_EQ(s.Found, c.Found) << c.Kind << "/" << c.Wanted;
    if (c.Kind == 4 && c.Wanted < 2) {
      EXPECT_EQ(s.Name, order[c.Wanted]);
      EXPECT_EQ(s.Extension, s.Name == "a" ? "JPG" : "tiff");
    } else {
      EXPECT_EQ(s.Name, c.Name) << c.Kind << "/" << c.Wanted;
      EXPECT_EQ(s.Extension, c.Extension) << c.Kind << "/" << c.Wanted;
    }
  }
  Scan missing = ScanOf(nullptr, 4, 0, Dir.Path + "/nothing/");
  EXPECT_EQ(missing.Found, 0u);
  EXPECT_EQ(missing.Extension, "(null)");
}

TEST_F(MediaScan, TheHostRecordNamesTheFolder) {
  MakeHost();
  // The caller passes Pictures, where the film is clip, so the name film proves that the folder
  // came from the host record.
  Scan movies = ScanOf(&Brain, HRA6_MEDIA_MOVIES, 0, Pictures);
  EXPECT_EQ(movies.Found, 1u) << "kind 17 reads the Movies entry";
  EXPECT_EQ(movies.Name, "film");
  Scan stills = ScanOf(&Brain, 4, 0, "/nowhere/");
  EXPECT_EQ(stills.Found, 2u) << "the Pictures entry replaces the caller's text";
  EXPECT_EQ(Brain.GateSlots[YXTO_D2], nullptr);
  auto* host = (Hrz4_Bu__Yz_t*)Hosts->JxKz_KuTi.Data;
  // With the entry at the fallback, the caller's Movies folder is scanned and its one image
  // counted; the Pictures folder would have given 2.
  host->Folders[HOST_FOLDER_PICTURES] = DRUVY_FALLBACK;
  EXPECT_EQ(ScanOf(&Brain, 4, 0, Movies).Found, 1u) << "an empty entry leaves the caller's folder";
}

TEST_F(MediaScan, HostFolderTablesNameTheTreeTheyMake) {
  MakeHost();
  // The editor record reached from the mind names package 5's texts.
  u8 mind[128] = {};
  // The lookup is a chain, each link stored at byte 16: the mind refers to element 0, element 0
  // refers to element 1, and element 1 holds the text table's id. A break in any link would leave
  // the call without a place for its texts.
  const u64 situation = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 3), 0);
  const u64 editor = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 3), 1);
  memcpy(mind + 16, &situation, 8);
  memcpy(Record(5, 3, 0) + 16, &editor, 8);
  const u64 texts = DruVy_Make(kTextId, 0);
  memcpy(Record(5, 3, 1) + 16, &texts, 8);
  Brain.Mind = (JzKo__Ti_t*)mind;
  // Made below a folder of the system's, as the package folders are.
  std::string data = Dir.Path + "/";
  SyKi_l.Paths[SYKI_PATH_DATA_COLD] = data.data();
  const std::string base = Dir.Path + "/tree/";
  // The second argument chooses the table to fill: 0 writes Folders, 1 writes OutFolders. Each
  // call also makes the folders on disk, and the untouched entry checked below shows that the
  // first call kept to its own table.
  ASSERT_EQ(Hra6_Ku__HostFolders__Chz(&Brain, 0, base.c_str()), 0u) << All();
  auto* host = (Hrz4_Bu__Yz_t*)Hosts->JxKz_KuTi.Data;
  EXPECT_EQ(Show(host->Folders[HOST_FOLDER_PACKAGE]), base + "Package/");
  EXPECT_EQ(Show(host->Folders[HOST_FOLDER_PICTURES]), base + "Package/Pictures/");
  EXPECT_EQ(Show(host->Folders[HOST_FOLDER_CORVALINES]), base + "Corvalines/");
  EXPECT_TRUE(FileExists(base + "Package/Datamodel"));
  EXPECT_EQ(host->OutFolders[HOST_FOLDER_PICTURES], 0u) << "the other table stays";
  WriteFile(base + "Package/Pictures/shot.png", "p");
  EXPECT_EQ(ScanOf(&Brain, 4, 0, "/nowhere/").Name, "shot") << "the scan reads the table";
  ASSERT_EQ(Hra6_Ku__HostFolders__Chz(&Brain, 1, base.c_str()), 0u);
  EXPECT_EQ(Show(host->OutFolders[HOST_FOLDER_SLIDESHOWS]), base + "Package/Slideshows/");
  WriteFile(Dir.Path + "/file", "x");
  // A plain file stands where a folder is needed, so the tree can't be made and the call answers
  // 20.
  EXPECT_EQ(Hra6_Ku__HostFolders__Chz(&Brain, 0, (Dir.Path + "/file/").c_str()), 20u);
  // Each folder is noted as made: its text now names that folder only, and
  // one swapped for a link out takes no request.
  TempDir outside;
  const std::string pictures = base + "Package/Pictures";
  // The real folder is moved aside and a link takes its name, so the path text is unchanged and
  // only what it leads to differs.
  ASSERT_EQ(rename(pictures.c_str(), (base + "away").c_str()), 0);
  ASSERT_EQ(symlink(outside.Path.c_str(), pictures.c_str()), 0);
  EXPECT_FALSE(Hra6_Ku__SystemFolderNote((pictures + "/").c_str()));
  EXPECT_EQ(Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(&Brain, (pictures + "/").c_str(), "f", "x", 1), ORV_WRONG_KIND);
  // A make through a link out makes nothing outside.
  const std::string other = Dir.Path + "/other/";
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.Path.c_str(), (other + "Package").c_str()), 0);
  EXPECT_EQ(Hra6_Ku__HostFolders__Chz(&Brain, 0, other.c_str()), 20u);
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path));
  // The mind is an array local to this test while Brain belongs to the fixture, so the pointer is
  // cleared before the array goes out of scope and teardown runs.
  Brain.Mind = nullptr;
}

// The reads that take a file by its path (the whole-file read, a picture a
// PDF embeds) meet a node that is no plain file at that path: each comes back
// at once with nothing read, the node left as it was.
TEST_F(FolderServices, ReadsByPathRefuseANodeThatIsNoPlainFileAtOnce) {
  const struct {
    const char* What;
    std::function<int(const std::string&)> Read;  // 1: something read
  } readers[] = {
      {"the whole-file read",
       [](const std::string& p) {
         u64 length = 99, capacity = 99;
         void* data = Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(nullptr, p.c_str(), &length, &capacity);
         free(data);
         return data ? 1 : 0;
       }},
      {"a PDF's picture",
       [](const std::string& p) {
         pdf_Document* pdf = pdf_create(300, 160, nullptr);
         // Answers 2 so that a document that couldn't be created fails the check for 0 instead of
         // passing as a refused picture.
         if (!pdf) return 2;
         const i32 r = pdf_add_image_file(pdf, nullptr, p.c_str(), 0, 0, 10, 10);
         pdf_destroy(pdf);
         return r >= 0 ? 1 : 0;
       }},
  };
  for (const auto& reader : readers) {
    for (const OddNode& node : OddNodes()) {
      SCOPED_TRACE(std::string(reader.What) + " of " + node.What);
      const std::string path = Path("odd");
      std::filesystem::remove_all(path);
      // The result is a code or a descriptor: -2 skips this kind of node, -3 means laying it
      // failed with errno set, and 0 or more is a descriptor kept open during the read and closed
      // afterwards.
      const int held = node.Lay(path);
      if (held == -2) continue;
      ASSERT_NE(held, -3) << strerror(errno);
      EXPECT_EQ(Bounded([&] { return reader.Read(path); }), 0);
      struct stat st {};
      // Uses lstat so that the node at the path itself is examined; stat would follow a link and
      // report its target's type.
      ASSERT_EQ(lstat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, node.Type);
      if (held >= 0) close(held);
      std::filesystem::remove_all(path);
    }
  }
}
