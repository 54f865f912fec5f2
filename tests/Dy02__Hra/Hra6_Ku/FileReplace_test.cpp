// The durable replace on real files, watched through its seam: each writer of
// a kept file syncs the new bytes before the rename and the folder after it;
// a failing step leaves the old file (or none) and no temporary; what is not
// a plain file under the name or the temporary's is left alone.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hrz7_Kru.h"
#include "OrvantaTest.h"
#include "ReplaceRecorder.h"

using namespace orvanta_test;

namespace {

constexpr char kOld[] = "[s]\nk:old\n";

class FileReplace : public OrvantaEnv {
 protected:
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
       [&] { return Hrz7_Kru__FileCopyWhole((bin + "copied").c_str(), (source + "f.bin").c_str(), 0755) == 0; }},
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
// temporary is left; the step and its errno come back.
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
    const std::string path = dir + "file", temp = dir + "file~";
    unlink(path.c_str());
    if (c.Old) WriteFile(path, kOld);
    ReplaceRecorder recorder;
    recorder.FailSync = c.Sync, recorder.FailRename = c.Rename;
    recorder.FailExchange = c.Exchange, recorder.FailFolderSync = c.FolderSync;
    int error = -1;
    EXPECT_EQ(Hra6_Ku__FileReplace(path.c_str(), temp.c_str(), "new", 3, 0644, &error), c.Step) << recorder.Listed();
    EXPECT_EQ(error, c.Error);
    if (c.Step == HRA6_STEP_NONE)
      EXPECT_EQ(ReadFile(path), "new");
    else if (c.Old)
      EXPECT_EQ(ReadFile(path), kOld);
    else
      EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(temp));
  }
}

// Only a plain file is replaced, and the temporary is never opened through
// what lies at its name: a link there is refused, a plain file left by a
// crash gives way to a fresh one.
TEST_F(FileReplace, WhatIsNotAPlainFileStaysAsItIs) {
  const std::string dir = Folder("r"), outside = Folder("outside");
  WriteFile(outside + "victim", "victim");
  struct Case {
    const char* What;
    std::function<void(const std::string& path, const std::string& temp)> Lay;
    u32 Step;
    int Error;
  };
  const Case cases[] = {
      {"a pipe under the name", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0600); },
       HRA6_STEP_CREATE, EINVAL},
      {"a folder under the name", [](const std::string& p, const std::string&) { mkdir(p.c_str(), 0700); },
       HRA6_STEP_CREATE, EISDIR},
      {"a link at the temporary",
       [&](const std::string&, const std::string& t) { symlink((outside + "victim").c_str(), t.c_str()); },
       HRA6_STEP_CREATE, ELOOP},
      {"a file left at the temporary", [](const std::string&, const std::string& t) { WriteFile(t, "left"); },
       HRA6_STEP_NONE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir + std::to_string(&c - cases), temp = path + ".part";
    c.Lay(path, temp);
    struct stat before {};
    lstat(path.c_str(), &before);
    int error = -1;
    EXPECT_EQ(Hra6_Ku__FileReplace(path.c_str(), temp.c_str(), "new", 3, 0644, &error), c.Step);
    EXPECT_EQ(error, c.Error);
    struct stat after {};
    lstat(path.c_str(), &after);
    if (c.Step == HRA6_STEP_NONE) {
      EXPECT_EQ(ReadFile(path), "new");
      EXPECT_FALSE(FileExists(temp));
    } else {
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
  }
  EXPECT_EQ(ReadFile(outside + "victim"), "victim");
  int error = -1;
  EXPECT_EQ(Hra6_Ku__FileReplace((dir + "x").c_str(), (outside + "x~").c_str(), "new", 3, 0644, &error),
            (u32)HRA6_STEP_CREATE)
      << "a temporary in another folder";
  EXPECT_EQ(error, EINVAL);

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

// The settings file holds the accounts' secrets: its new bytes are never in a
// file others may read, nor in one a reader opened before (a temporary left
// by a crash, wider than the owner's).
TEST_F(FileReplace, TheSettingsFileIsTheOwnersOnlyFromItsFirstByte) {
  std::string security = Folder("security");
  SyKi_l.Paths[SYKI_PATH_SECURITY] = security.data();
  const std::string path = security + "Orvanta.settings.ini", temp = path + "~";
  WriteFile(path, "other: 1\n");
  chmod(path.c_str(), 0600);
  WriteFile(temp, "left by a crash\n");
  chmod(temp.c_str(), 0644);
  const int reader = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const mode_t mask = umask(0);  // a umask that takes nothing away must not widen the file either
  ReplaceRecorder recorder;
  const u32 stored = Hrz4_Bu__SettingStore("mail_token", "secret");
  umask(mask);
  ASSERT_EQ(stored, 1u);
  EXPECT_EQ(recorder.SyncedMode(temp), 0600u);
  EXPECT_TRUE(recorder.Replaced(path, "other: 1\nmail_token: secret\n"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  char seen[64] = {};
  EXPECT_EQ(pread(reader, seen, sizeof seen - 1, 0), 16);
  EXPECT_STREQ(seen, "left by a crash\n");
  close(reader);
}

}  // namespace
