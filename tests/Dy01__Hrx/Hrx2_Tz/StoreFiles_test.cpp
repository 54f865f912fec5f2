#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>

#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "RecordsGrower.h"
#include "Resolution.h"
#include "StoreFiles.h"
#include "StoreSupport.h"

namespace {

using orvanta_test::ClearLog;
using orvanta_test::Logged;
using orvanta_test::LogLines;
using orvanta_test::RecordsGrower;
using orvanta_test::StorePackage;

class StoreFiles : public StorePackage {
 protected:
  // Saves, then opens into an emptied row.
  void SaveAndReopen() {
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    Unload();
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  }
  void WriteVersion(u32 version) {
    std::vector<u8> f = Bytes(Store);
    memcpy(f.data() + 12, &version, 4);
    Put(Store, f);
  }
  bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
};

// A descriptor stamp in a saved file: the header's own (record 0xFFFFFFFF) or
// one in collection record `record`, whose block's CRC in the header is made
// right again.
void Restamp(std::vector<u8>& f, u32 record, u32 sub, u32 stamp) {
  if (record == 0xFFFFFFFF) {
    memcpy(f.data() + 216 + offsetof(KuTi, Stamp), &stamp, 4);
    return;
  }
  KuTi coll;
  memcpy(&coll, f.data() + 216, sizeof coll);
  memcpy(f.data() + coll.BackingLocation + 608ull * record + 104 + 152 * (sub - 1) + offsetof(KuTi, Stamp), &stamp, 4);
  const u32 crc = Hrx3_Gu__VaTu__HroDe_wu(f.data() + coll.BackingLocation, coll.StoredSize);
  memcpy(f.data() + 216 + offsetof(KuTi, StoredCrc), &crc, 4);
}

bool Contains(const std::vector<u8>& hay, u8 fill, size_t run) {
  size_t n = 0;
  for (u8 b : hay) {
    n = b == fill ? n + 1 : 0;
    if (n >= run) return true;
  }
  return false;
}

TEST_F(StoreFiles, RoundTripKeepsEveryBlockAndWritesNoAddress) {
  const auto before = Blocks();
  ASSERT_GE(before.size(), 20u);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  EXPECT_TRUE(Logged(81, "Dromelith#5 Pre-Save: First Load_All Boxes @ Package Five"));
  EXPECT_FALSE(Exists(Store + ".tmp"));
  const std::vector<u8> first = Bytes(Store), first_companion = Bytes(Companion);
  ASSERT_GE(first.size(), 1920u);
  ASSERT_EQ(first_companion.size(), 80u + 32 * 50) << "the companion holds the class-4 block only";
  // Header: no address, CRCs as the open checks them.
  TxKu__Header h;
  memcpy(&h, first.data(), sizeof h);
  EXPECT_EQ(h.Collections.Data, nullptr);
  EXPECT_EQ(h.Collections.TypeRecord, nullptr);
  EXPECT_EQ(h.KeyCrc, Hrx3_Gu__VaTu__HroDe_wu(h.Key, 8));
  EXPECT_EQ(h.Collections.StoredCrc,
            Hrx3_Gu__VaTu__HroDe_wu(first.data() + h.Collections.BackingLocation, h.Collections.StoredSize));
  EXPECT_EQ(memcmp(first_companion.data(), first.data(), 80), 0);
  // Saved collection records: gates and descriptor pointers zero.
  for (u32 k = 0; k < h.Collections.Most; ++k) {
    const u8* r = first.data() + h.Collections.BackingLocation + 608 * k;
    EXPECT_EQ(memcmp(r, "\0\0\0\0\0\0\0\0", 8), 0) << "gate of record " << k;
    for (u32 sub = 0; sub < 3; ++sub)
      for (u32 at : {56u, 64u, 72u, 120u}) {
        u64 p;
        memcpy(&p, r + 104 + 152 * sub + at, 8);
        EXPECT_EQ(p, 0u) << "record " << k << " descriptor " << sub << " byte " << at;
      }
  }
  // Record 1 describes collection 1's items as the header does, but for the
  // CRC, which would have to cover itself.
  KuTi one;
  memcpy(&one, first.data() + h.Collections.BackingLocation + 608 + 408, sizeof one);
  EXPECT_EQ(one.Stamp, TxVx_Make(kN, 0) | KUTI_STAMP_VERSION);
  EXPECT_EQ(one.ElementSize, 608u);
  EXPECT_EQ(one.Most, h.Collections.Most);
  EXPECT_EQ(one.Fo, h.Collections.Fo);
  EXPECT_EQ(one.HrxKuHi, h.Collections.HrxKuHi);
  EXPECT_EQ(one.BackingLocation, h.Collections.BackingLocation);
  EXPECT_EQ(one.StoredSize, h.Collections.StoredSize);
  EXPECT_TRUE(Contains(first_companion, 0x44, 32 * 50));
  EXPECT_FALSE(Contains(first, 0x44, 32 * 50)) << "class 4 only in the companion";
  EXPECT_FALSE(Contains(first, 0x66, 32 * 50)) << "class 6 never saved";
  EXPECT_FALSE(Contains(first_companion, 0x66, 32 * 50));
  EXPECT_EQ(Key()->Revision, 1u);

  Unload();
  ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_EQ(Package(kN)->Revision, 1u);
  // Only the kept blocks are in memory after the open.
  EXPECT_NE(Collection(kN, 27)->JxKz_KuTi.Data, nullptr) << "value descriptors";
  EXPECT_EQ(Collection(kN, 8)->JxKz_KuTi.Data, nullptr) << "loads on first use";
  const auto after = Blocks();
  for (const auto& [pair, bytes] : before) {
    if (pair.first == TxVx_Make(kN, kClass6)) continue;
    auto it = after.find(pair);
    ASSERT_NE(it, after.end()) << std::hex << pair.first << " " << pair.second;
    EXPECT_EQ(it->second, bytes) << std::hex << pair.first << " " << pair.second;
  }
  // A second save differs from the first in the revision only.
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  std::vector<u8> second = Bytes(Store), second_companion = Bytes(Companion);
  ASSERT_EQ(second.size(), first.size());
  u64 revision;
  memcpy(&revision, second.data() + 40, 8);
  EXPECT_EQ(revision, 2u);
  memcpy(second.data() + 40, first.data() + 40, 8);
  memcpy(second_companion.data() + 40, first_companion.data() + 40, 8);
  EXPECT_TRUE(second == first);
  EXPECT_TRUE(second_companion == first_companion);
}

TEST_F(StoreFiles, RefusedFilesLeaveTheRowAlone) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> good = Bytes(Store);
  struct Case {
    const char* What;
    std::function<void(std::vector<u8>&)> Change;
    u32 Code;
    const char* Line;
    const char* Line81 = nullptr;
  } cases[] = {
      {"1000 bytes", [](std::vector<u8>& f) { f.resize(1000); }, 85, "Dromelith Package Five is too small to be valid"},
      {"byte 3 flipped", [](std::vector<u8>& f) { f[3] ^= 0x10; }, 85, "Hash Verify failed on TxKuKo Open pkg5.dm",
       "FAILED TxKu_x5 Hash "},
      {"version 4.18 r2",
       [](std::vector<u8>& f) {
         const u32 v = 5u << 22 | 4u << 12 | 18u << 6 | 2u;
         memcpy(f.data() + 12, &v, 4);
       },
       85, "Dromelith pkg5.dm Needs Version v4.18_r1 Has v4.18__r2 @ "},
      {"revision 7",
       [](std::vector<u8>& f) {
         const u64 r = 7;
         memcpy(f.data() + 40, &r, 8);
       },
       85, "Dromelith pkg5.dm does not match our expected save-all revision"},
      {"collection CRC",
       [](std::vector<u8>& f) { f[f.size() - 5] ^= 1; },  // collection 1's items are saved last
       85, "Fails Check"},
      {"header names package 7",  // the key CRC covers bytes 0-7 only
       [](std::vector<u8>& f) {
         const u32 word = 7u << 22 | TXKU_VERSION;
         memcpy(f.data() + 12, &word, 4);
       },
       85, "Dromelith pkg5.dm Needs Package #5 Has #7 @ "},
      // Stamps of another package or version: every later walk over the
      // package would stop at them, and a save with it.
      {"header descriptor stamped 7", [](std::vector<u8>& f) { Restamp(f, 0xFFFFFFFF, 3, 7); }, 85,
       "Block TxVx_x1400001 KiTo_x7 Fails Check: stamp of another package or version"},
      {"header descriptor unstamped", [](std::vector<u8>& f) { Restamp(f, 0xFFFFFFFF, 3, 0); }, 85,
       "Block TxVx_x1400001 KiTo_x7 Fails Check: stamp 0 with elements"},
      {"collection 8's items stamped for package 6",
       [](std::vector<u8>& f) { Restamp(f, 8, 3, TxVx_Make(6, 0) | KUTI_STAMP_VERSION); }, 85,
       "Block TxVx_x1400008 KiTo_x7 Fails Check: stamp of another package or version"},
      {"collection 26's groups stamped for version 4.18 r2",
       [](std::vector<u8>& f) { Restamp(f, 26, 2, TxVx_Make(5, 0) | (KUTI_STAMP_VERSION + 1)); }, 85,
       "Block TxVx_x140001A KiTo_x6 Fails Check: stamp of another package or version"},
  };
  Unload();
  for (const Case& c : cases) {
    std::vector<u8> f = good;
    c.Change(f);
    Put(Store, f);
    ClearLog();
    memset(Package(kN), 0xAB, sizeof(TxKu__Header));
    Package(kN)->Collections.Data = nullptr;  // not loaded
    Package(kN)->Saving = 0;                  // and no save, open or close of it under way
    std::vector<u8> row((u8*)Package(kN), (u8*)Package(kN) + sizeof(TxKu__Header));
    const std::vector<u8> key((u8*)Key(), (u8*)Key() + sizeof(TxKu__CheKz_t));
    const u32 used = Pool->ListBytes[0];
    EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 26u) << c.What;
    EXPECT_EQ(Brain.Status, 26) << c.What;
    EXPECT_TRUE(Logged(c.Code, c.Line)) << c.What << "\n" << All();
    if (c.Line81) {
      EXPECT_TRUE(Logged(81, c.Line81)) << c.What << "\n" << All();
    }
    EXPECT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << c.What << ": row changed";
    EXPECT_EQ(memcmp(key.data(), Key(), key.size()), 0) << c.What << ": key record changed";
    EXPECT_EQ(Pool->ListBytes[0], used) << c.What << ": blocks not given back";
    CloseFiles();
  }
  // Revision 0 in the key record opens any revision.
  std::vector<u8> f = good;
  const u64 r = 7;
  memcpy(f.data() + 40, &r, 8);
  Put(Store, f);
  std::vector<u8> c = Bytes(Companion);  // its copy of the header's first bytes too
  memcpy(c.data() + 40, &r, 8);
  Put(Companion, c);
  Key()->Revision = 0;
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
}

TEST_F(StoreFiles, MissingFilesUseTheFallbackFolders) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Unload();
  // The store file in the fallback folder only: found there.
  ASSERT_EQ(rename(Store.c_str(), (Fallback / "pkg5.dm").c_str()), 0);
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  Unload();
  // Nowhere: 25, the folder given back, the row unchanged.
  unlink((Fallback / "pkg5.dm").c_str());
  const u64 folder = Handle_Text(Key()->Handle, 16);
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 25u);
  EXPECT_EQ(Handle_Text(Key()->Handle, 16), folder);
  // The handle kept the folder where the file was last found.
  EXPECT_TRUE(Logged(84, "Dromelith File: 'pkg5.dm' not found in path '" + Fallback.Path + "'")) << All();
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr);
}

TEST_F(StoreFiles, MissingCompanionIsMadeAnewInTheFallbackFolder) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Unload();
  unlink(Companion.c_str());
  ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_TRUE(Logged(84, "Dromelith#5 Autogen Making New"));
  EXPECT_FALSE(Logged(84, "Autogen Incompatible"));
  struct stat st;
  ASSERT_EQ(stat((Fallback / "pkg5.dmc").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  // The class-4 block is gone with its file: forgotten, never read from the
  // new file, and the next save writes it there.
  const KuTi* d = &Collection(kN, kClass4)->JxKz_KuTi;
  EXPECT_EQ(d->BackingLocation, 0u);
  EXPECT_EQ(d->StoredSize, 0u);
  // Opened again before a save, the empty companion is as none.
  Unload();
  ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_TRUE(Logged(84, "Dromelith#5 Autogen Making New")) << All();
  // A companion of another save beside a store file that names blocks in
  // its companion: both kept as they are, the open refused, nothing made.
  Unload();
  std::vector<u8> other(80 + 32 * 50, 0x5A);
  Put(Fallback / "pkg5.dmc", other);
  const std::vector<u8> store = Bytes(Store);
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)HRX2_STORE_KEPT) << All();
  EXPECT_TRUE(Logged(84, "Dromelith#5 Autogen Incompatible"));
  EXPECT_FALSE(Logged(84, "Dromelith#5 Autogen Making New"));
  EXPECT_TRUE(Logged(85, "Dromelith#5 pkg5.dm names blocks in its companion, which holds another save; both files "
                         "are kept")) << All();
  EXPECT_TRUE(Bytes(Fallback / "pkg5.dmc") == other);
  EXPECT_TRUE(Bytes(Store) == store);
  EXPECT_EQ(Package(kN)->Collections.Data, nullptr);
}

// The companion holds derived blocks only: one whose block fails a check is
// made anew, and the package opens whole; one whose head differs is of
// another save and kept, the open refused.
TEST_F(StoreFiles, DamagedCompanionIsMadeAnewAndThePackageOpens) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const auto before = Blocks();
  Unload();
  const std::vector<u8> store = Bytes(Store), companion = Bytes(Companion);
  ASSERT_EQ(companion.size(), 80u + 32 * 50);
  const u64 dir = Handle_Text(Key()->Handle2, HANDLE_FOLDER);
  const std::string made = Fallback / "pkg5.dmc";
  struct Case {
    const char* What;
    std::function<void(std::vector<u8>&)> Change;
    const char* Line;
  } cases[] = {
      {"a byte of the class-4 block flipped", [](std::vector<u8>& f) { f[80 + 777] ^= 0x20; },
       "Dromelith#5 Autogen Block TxVx_x140001C KiTo_x7 Fails Check: CRC"},
      {"cut to 100 bytes", [](std::vector<u8>& f) { f.resize(100); },
       "Dromelith#5 Autogen Block TxVx_x140001C KiTo_x7 Fails Check: location"},
      {"a byte of the head flipped", [](std::vector<u8>& f) { f[41] ^= 1; }, "Dromelith#5 Autogen Incompatible"},
  };
  for (const Case& c : cases) {
    Put(Store, store);
    Key()->Revision = 1;
    Handle_SetText(Key()->Handle2, HANDLE_FOLDER, dir);
    unlink(made.c_str());
    std::vector<u8> f = companion;
    c.Change(f);
    Put(Companion, f);
    ClearLog();
    // A head that differs is a companion of another save (a save cut short
    // between its two files leaves one): its blocks are not this store
    // file's, and no new one is made over it: both kept, the open refused.
    if (f[41] != companion[41]) {
      EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), (u32)HRX2_STORE_KEPT) << c.What << "\n" << All();
      EXPECT_TRUE(Logged(84, c.Line)) << c.What << "\n" << All();
      EXPECT_TRUE(Bytes(Companion) == f) << c.What;
      EXPECT_TRUE(Bytes(Store) == store) << c.What;
      struct stat st;
      EXPECT_NE(stat(made.c_str(), &st), 0) << c.What << ": nothing made";
      continue;
    }
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << c.What << "\n" << All();
    EXPECT_TRUE(Logged(84, c.Line)) << c.What << "\n" << All();
    EXPECT_TRUE(Logged(84, "Dromelith#5 Autogen Making New")) << c.What;
    EXPECT_EQ(LogLines().size(), 2u) << c.What << "\n" << All();
    struct stat st;
    ASSERT_EQ(stat(made.c_str(), &st), 0) << c.What;
    EXPECT_EQ(st.st_size, 0) << c.What;
    // Nothing of the store file is lost.
    const auto after = Blocks();
    for (const auto& [pair, bytes] : before) {
      if (pair.first == TxVx_Make(kN, kClass4) || pair.first == TxVx_Make(kN, kClass6)) continue;
      auto it = after.find(pair);
      ASSERT_NE(it, after.end()) << c.What << std::hex << " " << pair.first << " " << pair.second;
      EXPECT_EQ(it->second, bytes) << c.What << std::hex << " " << pair.first << " " << pair.second;
    }
    // The package saves again, its class-4 block into the new companion, and
    // the files open without a word about the companion.
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << c.What << "\n" << All();
    EXPECT_EQ(Bytes(made).size(), 80u + 32 * 50) << c.What;
    Unload();
    ClearLog();
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << c.What << "\n" << All();
    EXPECT_FALSE(Logged(84, "Autogen")) << c.What << "\n" << All();
    Unload();
  }
}

// Opening a package that is loaded keeps what it holds in memory: no file is
// read over it, no chunk taken.
TEST_F(StoreFiles, OpeningALoadedPackageChangesNothing) {
  SaveAndReopen();
  u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, &Collection(kN, 8)->JxKz_KuTi, TxVx_Make(kN, 8), 7, 0, 1);
  ASSERT_NE(e, nullptr);
  e[0] ^= 0xFF;  // newer than the file
  const u8 mark = e[0];
  const std::vector<u8> row((u8*)Package(kN), (u8*)Package(kN) + sizeof(TxKu__Header));
  const u32 used = Pool->ListBytes[0];
  ClearLog();
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u);
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_EQ(LogLines().size(), 1u) << All();
  EXPECT_TRUE(Logged(84, "Dromelith#5 Already Loaded @ Package Five")) << All();
  EXPECT_EQ(memcmp(row.data(), Package(kN), row.size()), 0) << "row changed";
  EXPECT_EQ(Pool->ListBytes[0], used) << "a second copy taken";
  EXPECT_EQ(Collection(kN, 8)->JxKz_KuTi.Data, e);
  EXPECT_EQ(e[0], mark);
}

TEST_F(StoreFiles, FirstSaveWritesRevisionZeroOnce) {
  u16 flags = 0x4000;
  memcpy(Key()->Handle + 34, &flags, 2);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  memcpy(&flags, Key()->Handle + 34, 2);
  EXPECT_EQ(flags, 0xC000);
  EXPECT_EQ(Package(kN)->Revision, 0u);
  EXPECT_EQ(Key()->Revision, 0u);
  const std::vector<u8> store = Bytes(Store);
  // The next save leaves the store file alone and rewrites the companion,
  // which still matches the store file's header.
  memset(Collection(kN, kClass4)->JxKz_KuTi.Data, 0x45, 32 * 50);
  Collection(kN, 8)->JxKz_KuTi.Data[0] ^= 1;
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  EXPECT_TRUE(Bytes(Store) == store);
  const std::vector<u8> companion = Bytes(Companion);
  EXPECT_EQ(memcmp(companion.data(), store.data(), 80), 0);
  EXPECT_TRUE(Contains(companion, 0x45, 32 * 50));
}

static std::string ReadLink(const std::string& path) {
  char target[4096];
  const ssize_t n = readlink(path.c_str(), target, sizeof target);
  return n > 0 ? std::string(target, (size_t)n) : std::string();
}

TEST_F(StoreFiles, UnsafeNamesAreRefused) {
  const char* names[] = {"../escape.dm", "a/b.dm", "..", ".", ""};
  for (const char* name : names) {
    SetHandle(Key()->Handle, name, Dir.Path);
    EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << name;
    EXPECT_FALSE(Exists(Dir.Path + "/../escape.dm"));
  }
  // A relative folder is refused as well.
  SetHandle(Key()->Handle, "pkg5.dm", "relative/folder");
  EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u);
  // A link in the file's place is followed only where it leads inside the
  // system's folders, and stays a link.
  SetHandle(Key()->Handle, "pkg5.dm", Dir.Path);
  orvanta_test::TempDir outside;
  ASSERT_EQ(symlink((outside / "away").c_str(), Store.c_str()), 0);
  Hrx2_Tz__TxKu__SaveAll(&Brain, kN);  // refused there (a fallback folder may take it)
  EXPECT_FALSE(Exists(outside / "away")) << "never written through a link that leads away";
  EXPECT_EQ(ReadLink(Store), outside / "away");
  unlink(Store.c_str());
  ASSERT_EQ(symlink((Dir / "elsewhere").c_str(), Store.c_str()), 0);
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  struct stat st;
  EXPECT_EQ(lstat(Store.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the save writes the file the link names";
  EXPECT_TRUE(Exists(Dir / "elsewhere"));
  Unload();
  unlink((Dir / "elsewhere").c_str());
  unlink(Store.c_str());
  ASSERT_EQ(symlink(Companion.c_str(), Store.c_str()), 0);
  // Nor taken for no file: a new store would be saved over it.
  EXPECT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), HRX2_STORE_KEPT) << "a link is not opened";
}

// A walk that stops early or never reaches collection 1's items would leave
// blocks out of the new files: the save answers the status and renames
// nothing, so the files on disk stay whole.
TEST_F(StoreFiles, SaveWhoseWalkEndsEarlyLeavesTheFiles) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> store = Bytes(Store), companion = Bytes(Companion);
  const struct {
    const char* What;
    u32 Collection, Sub, Stamp;
  } cases[] = {
      {"a block of another package", 8, 3, TxVx_Make(6, 0) | KUTI_STAMP_VERSION},
      {"a block of another version", 26, 2, TxVx_Make(kN, 0) | (KUTI_STAMP_VERSION + 1)},
      {"collection 1's items unstamped", 1, 3, 0},
  };
  for (const auto& c : cases) {
    KuTi* d = TxKo_KuTi(Collection(kN, c.Collection), c.Sub);
    const u32 stamp = d->Stamp;
    d->Stamp = c.Stamp;
    ClearLog();
    EXPECT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 26u) << c.What;
    EXPECT_EQ(Brain.Status, 26) << c.What;
    d->Stamp = stamp;
    EXPECT_TRUE(Bytes(Store) == store) << c.What;
    EXPECT_TRUE(Bytes(Companion) == companion) << c.What;
    EXPECT_EQ(Key()->Revision, 1u) << c.What;
    EXPECT_EQ(Package(kN)->Revision, 1u) << c.What;
    EXPECT_FALSE(Exists(Store + ".part")) << c.What;
  }
  // Stamped right again, the package saves and opens whole.
  const auto before = Blocks();
  SaveAndReopen();
  const auto after = Blocks();
  for (const auto& [pair, bytes] : before) {
    if (pair.first == TxVx_Make(kN, kClass6)) continue;
    auto it = after.find(pair);
    ASSERT_NE(it, after.end()) << std::hex << pair.first << " " << pair.second;
    EXPECT_EQ(it->second, bytes) << std::hex << pair.first << " " << pair.second;
  }
}

TEST_F(StoreFiles, FailedSavePutsEverythingBack) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> store = Bytes(Store);
  const KuTi before = Collection(kN, 8)->JxKz_KuTi;
  // The companion's folder vanishes: the save fails before its commit.
  const std::string gone = Dir / "gone";
  SetHandle(Key()->Handle2, "pkg5.dmc", gone);
  EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u);
  EXPECT_EQ(Package(kN)->Revision, 1u);
  EXPECT_EQ(Key()->Revision, 1u);
  EXPECT_EQ(Collection(kN, 8)->JxKz_KuTi.BackingLocation, before.BackingLocation);
  EXPECT_EQ(Collection(kN, 8)->JxKz_KuTi.StoredCrc, before.StoredCrc);
  EXPECT_TRUE(Bytes(Store) == store);
  EXPECT_FALSE(Exists(Store + ".tmp"));
}

// A save-all beside a brain that keeps writing one of the blocks (a plain
// one, no links in it): each block written carries the CRC of the bytes
// written, so the files open again, and the open checks every block's CRC.
TEST_F(StoreFiles, SaveBesideAWriterStillOpens) {
  constexpr u32 kPlain = 15, kRounds = 20;
  const u32 id = TxVx_Make(kN, kPlain);
  for (u32 round = 0; round < kRounds; ++round) {
    KuTi* d = &Collection(kN, kPlain)->JxKz_KuTi;
    ASSERT_EQ(d->TuKz__Ge_su, 0u);
    u8* bytes = (u8*)KuTi__TiYy__Frz_p(&Brain, d, id, Tx_TiJy__JxKz_k, 0, 0);
    ASSERT_NE(bytes, nullptr) << All();
    const u64 n = (u64)d->ElementSize * d->Most;
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      for (u32 v = round << 24; !stop.load(std::memory_order_relaxed); ++v)
        for (u64 at = 0; at + 4 <= n; at += 4) __atomic_store_n((u32*)(bytes + at), v, __ATOMIC_RELAXED);
    });
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    stop = true;
    writer.join();
    ASSERT_EQ(saved, 0u) << All();
    Unload();
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << "round " << round << "\n" << All();
  }
}

// The save's header step, held there by the test: a brain that grows the
// collection records then, as an add to them does (under record 1's gate),
// either moves them before the step writes the header or waits for record 1
// until the header is written. Either way the header names the records where
// they are now, and the saved files open.
RecordsGrower* gGrower = nullptr;

void AtHeaderStep(HriKx_v*, u32) { gGrower->AtStep(); }

TEST_F(StoreFiles, SaveBesideAGrowthOfTheRecordsLeavesTheHeaderNamingThemWhereTheyAreNow) {
  const u8* before = Package(kN)->Collections.Data;
  RecordsGrower grower(kN, 1);
  gGrower = &grower;
  Hrx2_Tz__SaveHeaderStep = AtHeaderStep;
  struct Unhook {
    ~Unhook() { Hrx2_Tz__SaveHeaderStep = nullptr; }
  } unhook;
  const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
  grower.Join();
  const u8* grown = grower.Grown;
  ASSERT_EQ(saved, 0u) << All();
  ASSERT_EQ(grower.Result, 0u) << All();
  ASSERT_NE(grown, before) << "the records did not move";
  EXPECT_EQ(Package(kN)->Collections.Data, grown) << "the header names the memory the records left";
  EXPECT_EQ(Collection(kN, 1)->JxKz_KuTi.Data, grown);
  EXPECT_GT(Package(kN)->Collections.HrxKuHi, 0u);
  EXPECT_EQ(Package(kN)->Collections.HrxKuHi, Collection(kN, 1)->JxKz_KuTi.HrxKuHi);
  Unload();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
}

// The same hold with a save that fails before its header step (the
// companion's folder gone): the grower, never reached, is let go by the
// join, and the test ends with the save's failure.
TEST_F(StoreFiles, ASaveThatFailsBeforeItsHeaderStepLetsTheGrowerGo) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> store = Bytes(Store);
  SetHandle(Key()->Handle2, "pkg5.dmc", Dir / "gone");
  RecordsGrower grower(kN, 1);
  gGrower = &grower;
  Hrx2_Tz__SaveHeaderStep = AtHeaderStep;
  struct Unhook {
    ~Unhook() { Hrx2_Tz__SaveHeaderStep = nullptr; }
  } unhook;
  EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u);
  grower.Join();
  EXPECT_EQ(grower.Result, 0u) << "the grower ran after the failed save";
  EXPECT_TRUE(Bytes(Store) == store);
}

// A save-all while another brain keeps running the pool's expiry with no age
// to spare: the companion blocks of the signal records (the kind the expiry
// frees) may lose their memory at any moment. What the expiry took before
// the save, the save loads again; from its first walk to its commit it takes
// nothing, so every block reaches the new files and the package reopens whole.
TEST_F(StoreFiles, SaveBesideThePoolExpiryKeepsEveryBlock) {
  constexpr u32 kRounds = 8, kElements = 300;
  for (u32 r = 0; r < kLaneRecords; ++r) {
    KuTi* d = TxKo_KuTi(Record(kN, 2, r), 2);
    const KuTi__Pair pair{TxVx_Make(kN, r), Tx_TiJy__JaGwy_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, d, &pair, (u16)((KUTI_FLAGS_PACKAGE & ~0xE0u) | 4u << 5), 24, kElements,
                           kElements, nullptr, 1),
              0u);
    std::mt19937 rng(r);
    for (u32 i = 0; i < 24 * kElements; ++i) d->Data[i] = (u8)rng();
  }
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();  // each block has a place in the old companion
  const auto want = Blocks();
  ASSERT_EQ(want.count({TxVx_Make(kN, 3), Tx_TiJy__JaGwy_k}), 1u);
  HriKx_v upkeep{};
  upkeep.BrainNumber = 3;
  for (u32 round = 0; round < kRounds; ++round) {
    std::atomic<bool> stop{false};
    std::atomic<u32> passes{0};
    std::thread expiry([&] {
      while (!stop.load()) {
        Hrz_YxTo__Ya__Gro_Chy(&upkeep, YXTO_A2, &Pool->Gate);
        Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(&upkeep, Pool, 0xFFFFFFFFu);
        Hrz_YxTo__Yi__Chy(&upkeep, YXTO_A2);
        passes.fetch_add(1);
      }
    });
    // Odd rounds start with every signal block out of memory.
    while (round % 2 && passes.load() < 2) std::this_thread::yield();
    if (round % 2)
      for (u32 r = 0; r < kLaneRecords; ++r)
        ASSERT_EQ(__atomic_load_n(&TxKo_KuTi(Record(kN, 2, r), 2)->Data, __ATOMIC_ACQUIRE), nullptr) << r;
    const u32 saved = Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
    stop = true;
    expiry.join();
    ASSERT_EQ(saved, 0u) << "round " << round << "\n" << All();
    Unload();
    ClearLog();
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << "round " << round << "\n" << All();
    EXPECT_FALSE(Logged(84, "Autogen")) << "round " << round << "\n" << All();
    const auto got = Blocks();
    for (const auto& [pair, bytes] : want) {
      if (pair.first == TxVx_Make(kN, kClass6)) continue;
      auto it = got.find(pair);
      ASSERT_NE(it, got.end()) << "round " << round << std::hex << " " << pair.first << " " << pair.second;
      ASSERT_TRUE(it->second == bytes) << "round " << round << std::hex << " " << pair.first << " " << pair.second;
    }
  }
}

// A block larger than the save's copy piece goes out in several pieces that
// lie one after the other, under one CRC.
TEST_F(StoreFiles, BlockOfSeveralPiecesRoundTrips) {
  constexpr u32 kLarge = 31, kItems = 20000;  // 2.4 MiB of 128-byte items
  JxKo__Ti_t* jx = MakeCollection(kN, kLarge, 731, 128, kItems, 0);
  ASSERT_NE(jx, nullptr);
  std::mt19937 rng(31);
  std::vector<u8> want((u64)128 * kItems);
  for (u8& b : want) b = (u8)rng();
  memcpy(jx->JxKz_KuTi.Data, want.data(), want.size());
  SaveAndReopen();
  const u8* got = (const u8*)KuTi__TiYy__Frz_p(&Brain, &Collection(kN, kLarge)->JxKz_KuTi, TxVx_Make(kN, kLarge),
                                               Tx_TiJy__JxKz_k, 0, 0);
  ASSERT_NE(got, nullptr) << All();
  EXPECT_EQ(memcmp(got, want.data(), want.size()), 0);
}

TEST_F(StoreFiles, LoaderCellHoldsTheOpen) {
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(TXKU_LOADER_ROW, TXKU_LOADER_COLUMN), JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx);
}

}  // namespace

namespace {

// The loader cell as the resolver runs it: the package number in the value of
// the current slot, a slot of type 163.
TEST_F(StoreFiles, LoaderCellOpensTheSlotsPackage) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  Unload();
  JzSpy__Ti_t slots[2] = {};
  JzNz__Ti_t frames[2] = {};
  JyNo__Ti_t type{};
  type.JyNy_wJy = TXKU_LOAD_REQUEST_TYPE;
  u32 package = kN;
  slots[1].Kind = JZSPY_KIND_VALUE;
  slots[1].Data = &package;
  slots[1].TypeRecord = &type;
  frames[1].CurrentSlot = 1;
  frames[1].NextFree = 2;
  JzSpy__Ti_t* old_slots = Brain.Slots;
  JzNz__Ti_t* old_frame = Brain.TopicFrame;
  Brain.Slots = slots;
  Brain.TopicFrame = &frames[1];
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx(&Brain), 0u) << All();
  EXPECT_EQ(Brain.Status, 0);
  EXPECT_NE(Package(kN)->Collections.Data, nullptr);
  Unload();
  unlink(Store.c_str());
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx(&Brain), 25u);
  EXPECT_EQ(Brain.Status, 25);
  type.JyNy_wJy = 167;
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx(&Brain), 28u) << "a slot of another type";
  Brain.Slots = old_slots;
  Brain.TopicFrame = old_frame;
}

}  // namespace

namespace {

// Open and save-all as operations work on the package the brain's working
// state names: mind -> situation item -> editor item, whose u32 at byte 8 is
// an identifier of the package.
TEST_F(StoreFiles, OperationsUseTheWorkingStatesPackage) {
  WorkOn(30, TxVx_Make(kN, 1));

  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__ChyYy(&Brain), 0u) << All();
  EXPECT_TRUE(Exists(Store));
  Unload();
  EXPECT_EQ(JiKwz_Ha__Hrx2_Tz__TxKu__TraYa(&Brain), 0u) << All();
  EXPECT_NE(Package(kN)->Collections.Data, nullptr);
  Brain.Mind = nullptr;
}

}  // namespace
