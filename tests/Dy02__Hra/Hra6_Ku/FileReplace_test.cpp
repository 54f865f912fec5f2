// The durable replace on real files, watched through its seam: each writer of
// a kept file syncs the new bytes before the rename and the folder after it;
// a failing step leaves the old file (or none) and no temporary; what is not
// a plain file under the name or the temporary's is left alone.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hrx2_Tz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hrz7_Kru.h"
#include "OrvantaTest.h"
#include "ReplaceRecorder.h"
#include "StoreFixture.h"

using namespace orvanta_test;

namespace {

constexpr char kOld[] = "[s]\nk:old\n";
constexpr u32 kStore = 5;

class FileReplace : public OrvantaEnv {
 protected:
  // The files kept here lie in the system's folders: the home is one.
  std::string HomeFolder;
  void SetUp() override {
    OrvantaEnv::SetUp();
    HomeFolder = Home.Path + "/";
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeFolder.data();
  }
  std::string Folder(const std::string& name) {
    const std::string path = Home.Path + "/" + name + "/";
    mkdir(path.c_str(), 0700);
    return path;
  }
};

TEST_F(FileReplace, EveryKeptFileIsSyncedBeforeItsRenameAndItsFolderAfter) {
  const std::string dir = Folder("kept"), source = Folder("source"), bin = Folder("bin");
  std::string security = Folder("security");
  SyKi_l.Paths[SYKI_PATH_SECURITY] = security.data();
  const std::string put = dir + "put.ini", fresh = dir + "fresh.ini";
  WriteFile(source + "f.bin", std::string(70000, 'c'));
  struct Case {
    const char* What;
    std::string Path;
    bool Old;  // an old file to replace, else a new one
    std::function<bool()> Write;
  };
  const Case cases[] = {
      {"the layout-state file", dir + "DxKo.box.ann.000.dm", true,
       [&] { return Hra7_Ta__INI_TxKu__Chy_y__KoRi(nullptr, dir.c_str(), "DxKo.box.ann.000.dm") == 1; }},
      {"the settings file", security + "Orvanta.settings.ini", true,
       [] { return Hrz4_Bu__SettingStore("mail_token", "v") == 1; }},
      {"an INI put", put, true, [&] { return HraTa__ToJy_INI__TreKeDru_y("s", "k", "new", put.c_str()) == 1; }},
      {"an INI put making its file", fresh, false,
       [&] { return HraTa__ToJy_INI__TreKeDru_y("s", "k", "new", fresh.c_str()) == 1; }},
      {"a file write", dir + "w.bin", true,
       [&] { return Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(nullptr, dir.c_str(), "w.bin", "new bytes", 9) == ORV_OK; }},
      {"a file copy", dir + "f.bin", true,
       [&] { return Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(nullptr, dir.c_str(), source.c_str(), "f.bin") == ORV_OK; }},
      {"a file moved", dir + "m.bin", true,
       [&] {
         WriteFile(source + "m.bin", "moved bytes");
         return Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(nullptr, dir.c_str(), source.c_str(), "m.bin") == ORV_OK;
       }},
      {"the installed program copied", bin + "copied", true,
       [&] {
         return Hrz7_Kru__FileCopyWhole((bin + "copied").c_str(), (source + "f.bin").c_str(), 0755, nullptr) == 0;
       }},
      {"the installed program moved", bin + "moved", true,
       [&] {
         WriteFile(source + "program", "the program");
         int error = 0;
         return Hra6_Ku__FileMoveReplace((source + "program").c_str(), (bin + "moved").c_str(), &error) == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Old) WriteFile(c.Path, kOld);
    ReplaceRecorder recorder;
    ASSERT_TRUE(c.Write());
    const std::string now = ReadFile(c.Path);
    EXPECT_NE(now, kOld);
    EXPECT_TRUE(recorder.Replaced(c.Path, now));
  }
}

// Whatever step fails, the name keeps its old file (or stays free) and no
// temporary is left; the step and its errno come back, and the failure names
// the file (the temporary is gone).
TEST_F(FileReplace, AFailingStepLeavesTheOldFileAndNoTemporary) {
  const std::string dir = Folder("f");
  struct Case {
    const char* What;
    bool Old;
    int Sync, Rename, Exchange, FolderSync;  // the errno each fails with, 0 none
    u32 Step;
    int Error;
  };
  const Case cases[] = {
      {"the file's sync", true, EIO, 0, 0, 0, HRA6_STEP_SYNC, EIO},
      {"the rename", true, 0, ENOSPC, 0, 0, HRA6_STEP_RENAME, ENOSPC},
      {"the folder's sync", true, 0, 0, 0, EIO, HRA6_STEP_FOLDER_SYNC, EIO},
      {"the folder's sync of a new file", false, 0, 0, 0, EIO, HRA6_STEP_FOLDER_SYNC, EIO},
      {"the folder's sync of a new file without the exchange", false, 0, 0, EINVAL, EIO, HRA6_STEP_FOLDER_SYNC, EIO},
      {"nothing, over an old file without the exchange", true, 0, 0, EINVAL, 0, HRA6_STEP_NONE, 0},
      {"nothing, a new file", false, 0, 0, 0, 0, HRA6_STEP_NONE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir + "file";
    unlink(path.c_str());
    if (c.Old) WriteFile(path, kOld);
    ReplaceRecorder recorder;
    recorder.FailSync = c.Sync, recorder.FailRename = c.Rename;
    recorder.FailExchange = c.Exchange, recorder.FailFolderSync = c.FolderSync;
    int error = -1;
    const char* failed = "unset";
    EXPECT_EQ(Hra6_Ku__FileReplace(nullptr, path.c_str(), "new", 3, 0644, &error, &failed), c.Step)
        << recorder.Listed();
    EXPECT_EQ(error, c.Error);
    EXPECT_STREQ(failed, c.Step == HRA6_STEP_NONE ? nullptr : path.c_str());
    if (c.Step == HRA6_STEP_NONE)
      EXPECT_EQ(ReadFile(path), "new");
    else if (c.Old)
      EXPECT_EQ(ReadFile(path), kOld);
    else
      EXPECT_FALSE(FileExists(path));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, c.Step == HRA6_STEP_NONE || c.Old ? std::vector<std::string>{"file"} : std::vector<std::string>{})
        << "no temporary left";
  }
}

// Only a plain file is replaced: a folder, a FIFO or a socket under the
// name is refused at once, never opened, and stays; the refusal names the
// file. A link at the name stays too: the file it names is saved where it
// lies inside the system's folders, and one leading out of them is refused.
TEST_F(FileReplace, WhatIsNotAPlainFileStaysAsItIs) {
  const std::string dir = Folder("r"), outside = Folder("outside"), away = Home.Path + "-away/";
  WriteFile(outside + "victim", "victim");
  ASSERT_EQ(mkdir(away.c_str(), 0700), 0);
  WriteFile(away + "victim", "victim");
  struct Case {
    const char* What;
    std::function<void(const std::string& path)> Lay;
    u32 Step;
    int Error;
  };
  const Case cases[] = {
      {"a pipe under the name", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, HRA6_STEP_CREATE, EINVAL},
      {"a folder under the name", [](const std::string& p) { mkdir(p.c_str(), 0700); }, HRA6_STEP_CREATE, EISDIR},
      {"a socket under the name", [](const std::string& p) { mknod(p.c_str(), S_IFSOCK | 0600, 0); },
       HRA6_STEP_CREATE, EINVAL},
      {"a link to a file in another folder of the home",
       [&](const std::string& p) { symlink((outside + "victim").c_str(), p.c_str()); }, HRA6_STEP_NONE, 0},
      {"a link out of the system's folders",
       [&](const std::string& p) { symlink((away + "victim").c_str(), p.c_str()); }, HRA6_STEP_CREATE, ELOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir + std::to_string(&c - cases);
    c.Lay(path);
    struct stat before {};
    lstat(path.c_str(), &before);
    int error = -1;
    const char* failed = "unset";
    EXPECT_EQ(Hra6_Ku__FileReplace(nullptr, path.c_str(), "new", 3, 0644, &error, &failed), c.Step);
    EXPECT_EQ(error, c.Error);
    EXPECT_STREQ(failed, c.Step ? path.c_str() : nullptr);
    struct stat after {};
    lstat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (c.Step == HRA6_STEP_NONE) EXPECT_EQ(ReadFile(path), "new");
  }
  EXPECT_EQ(ReadFile(outside + "victim"), "new");
  EXPECT_EQ(ReadFile(away + "victim"), "victim");
  std::filesystem::remove_all(away);
  int error = -1;

  // The stores commit a temporary made earlier: a folder that took the name
  // meanwhile is not exchanged with it.
  const int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const int fd = Hra6_Ku__ReplaceCreate(folder, "store.part", 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(mkdir((dir + "store").c_str(), 0700), 0);
  error = -1;
  EXPECT_EQ(Hra6_Ku__ReplaceCommit(folder, "store.part", "store", nullptr, fd, &error), (u32)HRA6_STEP_RENAME);
  EXPECT_EQ(error, EISDIR);
  close(folder);
  struct stat st {};
  EXPECT_TRUE(lstat((dir + "store").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  EXPECT_FALSE(FileExists(dir + "store.part"));
}

// The installed files' writers (a program copied whole, a file written
// whole) go through a temporary of the file layer's own: a file of the
// user's at "<name>.part" stays as it is, and the write succeeds beside it.
TEST_F(FileReplace, InstalledFilesLeaveTheUsersPartFileAlone) {
  const std::string dir = Folder("installed");
  WriteFile(dir + "source", "the program");
  const struct {
    const char* What;
    std::string Path;
    std::function<bool()> Write;
    const char* Bytes;
  } writers[] = {
      {"a program copied whole", dir + "program",
       [&] { return Hrz7_Kru__FileCopyWhole((dir + "program").c_str(), (dir + "source").c_str(), 0755, nullptr) == 0; },
       "the program"},
      {"a file written whole", dir + "entry",
       [&] { return Hra6_Ku__FileWriteNoted(nullptr, (dir + "entry").c_str(), "entry", 5, 0644, nullptr) == 0; }, "entry"},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.What);
    WriteFile(w.Path, "old");
    WriteFile(w.Path + ".part", "the user's");
    ASSERT_TRUE(w.Write());
    EXPECT_EQ(ReadFile(w.Path), w.Bytes);
    EXPECT_EQ(ReadFile(w.Path + ".part"), "the user's");
  }
  // What a killed write left under the form's names for a file goes when its
  // step finds the file current; the user's "<name>.part" and another file's
  // leftover stay, and so does one its writer holds.
  char name[HRA6_TEMP_ROOM];
  const std::string left = dir + Hra6_Ku__TempName("entry", 1, name), later = dir + Hra6_Ku__TempName("entry", 9, name);
  const std::string held = dir + Hra6_Ku__TempName("entry", 2, name), other = dir + Hra6_Ku__TempName("program", 1, name);
  for (const std::string& path : {left, later, held, other}) WriteFile(path, "left by a kill");
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  Hra6_Ku__LeftoversDrop(nullptr, (dir + "entry").c_str());
  close(holder);
  EXPECT_FALSE(FileExists(left));
  EXPECT_FALSE(FileExists(later));
  EXPECT_TRUE(FileExists(held));
  EXPECT_TRUE(FileExists(other));
  EXPECT_EQ(ReadFile(dir + "entry.part"), "the user's");
}

// The settings file holds the accounts' secrets: its new bytes are never in a
// file others may read, nor in one a reader opened before (a temporary left
// by a crash, wider than the owner's).
TEST_F(FileReplace, TheSettingsFileIsTheOwnersOnlyFromItsFirstByte) {
  std::string security = Folder("security");
  SyKi_l.Paths[SYKI_PATH_SECURITY] = security.data();
  const std::string path = security + "Orvanta.settings.ini", mine = path + "~";
  char form[HRA6_TEMP_ROOM];
  const std::string temp = security + Hra6_Ku__TempName("Orvanta.settings.ini", 1, form);
  WriteFile(path, "other: 1\n");
  chmod(path.c_str(), 0600);
  WriteFile(temp, "left by a crash\n");
  chmod(temp.c_str(), 0644);
  WriteFile(mine, "the user's\n");
  const int reader = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const mode_t mask = umask(0);  // a umask that takes nothing away must not widen the file either
  ReplaceRecorder recorder;
  const u32 stored = Hrz4_Bu__SettingStore("mail_token", "secret");
  umask(mask);
  ASSERT_EQ(stored, 1u);
  // The file renamed onto the name, as it was synced: the owner's only.
  u64 renamed = 0;
  for (const ReplaceCall& c : recorder.Calls)
    if (c.What == ReplaceCall::RENAME && c.Path == path) renamed = c.Inode;
  unsigned synced_mode = 0;
  for (const ReplaceCall& c : recorder.Calls)
    if (c.What == ReplaceCall::SYNC && renamed && c.Inode == renamed) synced_mode = c.Mode;
  EXPECT_EQ(synced_mode, 0600u) << recorder.Listed();
  EXPECT_TRUE(recorder.Replaced(path, "other: 1\nmail_token: secret\n"));
  EXPECT_EQ(ReadFile(mine), "the user's\n");
  EXPECT_FALSE(FileExists(temp)) << "the crash's leftover of the form went";
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  char seen[64] = {};
  EXPECT_EQ(pread(reader, seen, sizeof seen - 1, 0), 16);
  EXPECT_STREQ(seen, "left by a crash\n");
  close(reader);
}

// Each writer of a kept file that finds a folder under its name refuses and
// says so once, naming it; the old file stays as it was, and once the way is
// clear the same write succeeds. The writers' temporaries have no name of
// the user's: a file, a folder or a link at the name one had before
// ("<name>.part", "x.in~" for "x.ini", "<name>~") is the user's, and the
// write goes on beside it and leaves it as it is.
class InTheWay : public StoreFixture {};

TEST_F(InTheWay, EachWriterNamesThePathInTheWay) {
  const std::string dir = std::filesystem::canonical(Home.Path).string() + "/kept/";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  WriteFile(dir + "victim", "victim");
  std::string folder = dir;
  char host[] = "box", user[] = "ann";
  SyKi_l.Paths[SYKI_PATH_CUSTOM] = folder.data();
  SyKi_l.Paths[SYKI_PATH_SECURITY] = folder.data();
  SyKi_l.Strings.HostName = host;
  SyKi_l.Strings.UniqueUserName = user;
  SyKi_l.SyKwi = nullptr;
  Hra7_Ta__LayoutDefaults();
  StoreFiles(dir, {kStore});
  ASSERT_FALSE(HasFatalFailure());

  // A value no write stored before: a put of the stored one writes nothing.
  std::string value;
  const auto Fresh = [&value] { return (value += "v").c_str(); };
  using Said = std::string (*)(const std::string& path, const char* step, const char* reason);
  const Said write_failed = [](const std::string& path, const char*, const char* reason) {
    return "WRITE_FAILED: " + path + ": " + reason;
  };
  struct Writer {
    const char* What;
    std::string Path, Temp;       // the name its temporary had before, now the user's
    std::function<bool()> Write;  // whether it succeeded
    Said Line;                    // the one line its failure logs
  };
  const Writer writers[] = {
      {"a store", dir + "store5.dm", dir + "store5.dm.part",
       [&] { return Hrx2_Tz__TxKu__SaveAll(&Brain, kStore) == 0; },
       [](const std::string& path, const char* step, const char* reason) {
         return "Dromelith#5 Save Failed: " + path + ": " + step + ": " + reason;
       }},
      {"the layout state", dir + "DxKo.box.ann.000.dm", dir + "DxKo.box.ann.000.d~",
       [] { return Hrx2_Tz__TxKu__ChyYy__KoRi(nullptr, 5, 0) == 1; }, write_failed},
      {"an INI file", dir + "put.ini", dir + "put.in~",
       [&] { return HraTa__ToJy_INI__TreKeDru_y("s", "k", Fresh(), (dir + "put.ini").c_str()) == 1; }, write_failed},
      {"the settings file", dir + "Orvanta.settings.ini", dir + "Orvanta.settings.ini~",
       [&] { return Hrz4_Bu__SettingStore("mail_token", Fresh()) == 1; }, write_failed},
  };
  enum Kind { FOLDER, LINK, PLAIN };
  struct Obstacle {
    const char* What;
    bool AtTemp;  // at the temporary's old name, else at the file's
    Kind Laid;
  };
  const Obstacle obstacles[] = {
      {"a folder under the name", false, FOLDER},
      {"a folder at the old temporary's name", true, FOLDER},
      {"a link at the old temporary's name", true, LINK},
      {"a file of the user's at the old temporary's name", true, PLAIN},
  };
  for (const Writer& w : writers) {
    for (const Obstacle& o : obstacles) {
      SCOPED_TRACE(std::string(w.What) + ", " + o.What);
      if (o.AtTemp) {
        const std::string& part = w.Temp;
        if (o.Laid == PLAIN) WriteFile(part, "the user's");
        else ASSERT_EQ(o.Laid == LINK ? symlink((dir + "victim").c_str(), part.c_str()) : mkdir(part.c_str(), 0700), 0);
        ClearLog();
        EXPECT_TRUE(w.Write()) << All();
        struct stat left;
        ASSERT_EQ(lstat(part.c_str(), &left), 0);
        EXPECT_EQ(o.Laid == LINK, S_ISLNK(left.st_mode));
        EXPECT_EQ(o.Laid == FOLDER, S_ISDIR(left.st_mode));
        if (o.Laid == PLAIN) {
          EXPECT_EQ(ReadFile(part), "the user's");
        }
        remove(part.c_str());
        continue;
      }
      const std::string& at = w.Path;
      unlink(at.c_str());
      ASSERT_EQ(mkdir(at.c_str(), 0700), 0);
      ClearLog();
      EXPECT_FALSE(w.Write());
      std::vector<std::string> lines;
      for (const std::string part : {"WRITE_FAILED", "Save Failed"})
        for (const LogRecord& r : Find(part)) lines.push_back(r.Text);
      // A store's create refuses what is not a plain file at once; the
      // others' open does too.
      EXPECT_EQ(lines, std::vector<std::string>{w.Line(at, "create", "Is a directory")}) << All();
      struct stat in_the_way;
      EXPECT_EQ(lstat(at.c_str(), &in_the_way), 0) << "what is in the way stays, for the user to move";
      remove(at.c_str());
      EXPECT_TRUE(w.Write()) << All();
    }
  }
  EXPECT_EQ(ReadFile(dir + "victim"), "victim");
  CloseStoreFiles({kStore});
}

}  // namespace
