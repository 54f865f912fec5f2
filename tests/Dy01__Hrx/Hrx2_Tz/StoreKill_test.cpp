// A save killed at any moment: the next open (key revision 0) finds the old
// package whole or the new one complete. Children save and are SIGKILLed
// after random delays; two more die exactly after the first file's sync
// (before any rename) and between the two renames (the store file's, then the
// companion's): the two are committed as one, so the next open puts the
// store file back. A rename that fails leaves the old pair.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include "Hra6_Ku.h"
#include "StoreSupport.h"

// While armed (in a child only), the n-th rename of the process ends it.
// While a name is set, a rename onto that name fails as a full disk would.
static std::atomic<int> gKillAtRename{0};
static std::atomic<int> gRenames{0};
static std::atomic<const char*> gFailRenameTo{nullptr};
static int WatchedRename(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  if (gKillAtRename && ++gRenames == gKillAtRename) raise(SIGKILL);
  if (const char* name = gFailRenameTo.load(); name && strcmp(name, to) == 0) {
    errno = ENOSPC;
    return -1;
  }
  return renameat2(from_dir, from, to_dir, to, flags);
}
[[maybe_unused]] static const bool kRenameWatched = (Hra6_Ku__ReplaceSys.Rename = WatchedRename, true);

namespace {

using orvanta_test::StorePackage;
typedef std::map<std::pair<u32, u32>, std::vector<u8>> Snapshot;

class StoreKill : public StorePackage {
 protected:
  // Changes collection 8's first bytes to the round's mark.
  void Change(u32 round) {
    KuTi* d = &Collection(kN, 8)->JxKz_KuTi;
    u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, TxVx_Make(kN, 8), 7, 0, 1);
    ASSERT_NE(e, nullptr);
    memset(e, (int)(round & 0xFF), 8);
  }
  static void Mark(Snapshot& s, u32 n, u32 round) {
    auto it = s.find({TxVx_Make(n, 8), 7});
    ASSERT_NE(it, s.end());
    memset(it->second.data(), (int)(round & 0xFF), 8);
  }
  // Runs one saving child, killed after delay_us (or by its armed rename).
  void Child(u32 round, int kill_at_rename, u32 delay_us) {
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      gKillAtRename = kill_at_rename;
      Change(round);
      Hrx2_Tz__TxKu__SaveAll(&Brain, kN);
      _exit(0);
    }
    if (!kill_at_rename) {
      timespec t{0, (long)delay_us * 1000};
      nanosleep(&t, nullptr);
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  // Class-4 blocks live in the companion, which a kill between the renames
  // leaves newer than the store file: they are compared only when loadable.
  void Compare(const Snapshot& old_one, const Snapshot& new_one, u32 round, bool* was_new) {
    Snapshot now;
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kN, 0);
    while (KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
      const u32 lane = KiTo_KyJy(it.Kind), sub = KiTo_VeJy(it.Kind);
      if (sub == 0 || (lane == 1 && TxVx_Index(it.Id) == 1)) continue;
      if (KuTi_StorageClass(d->Flags) >= 6 || !d->Most) continue;
      // A companion newer than the store file is made anew: its blocks are forgotten.
      if (KuTi_StorageClass(d->Flags) == 4 && !d->BackingLocation) continue;
      u8* e = (u8*)KuTi__TiYy__Frz_p(&Brain, d, it.Id, it.Kind, 0, 0);
      if (!e) {
        ASSERT_EQ(KuTi_StorageClass(d->Flags), 4u) << "round " << round << " block " << std::hex << it.Id;
        continue;
      }
      now[{it.Id, it.Kind}] = std::vector<u8>(e, e + (u64)d->ElementSize * d->Most);
    }
    auto same = [&](const Snapshot& s) {
      for (const auto& [k, v] : now)
        if (s.at(k) != v) return false;
      return now.size() + 1 >= s.size();
    };
    *was_new = same(new_one);
    ASSERT_TRUE(*was_new || same(old_one)) << "round " << round << ": neither the old nor the new package";
  }
};

TEST_F(StoreKill, KilledSavesLeaveOldOrNew) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  // How long a save takes, so the random kills spread over all of it.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const u32 save_us = (u32)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
                          .count() + 200;
  const u32 rounds = getenv("ORVANTA_LONG_TESTS") ? 60 : 14;
  std::mt19937 rng(126);
  u32 news = 0;
  for (u32 round = 1; round <= rounds; ++round) {
    Snapshot old_one = Blocks(), new_one = old_one;
    Mark(new_one, kN, round);
    const int armed = round == 1 ? 1 : round == 2 ? 2 : 0;
    Child(round, armed, (u32)(rng() % (3 * save_us)) + 500);
    Unload();
    Key()->Revision = 0;
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << "round " << round << "\n" << All();
    bool was_new = false;
    Compare(old_one, new_one, round, &was_new);
    if (armed == 1) {
      EXPECT_FALSE(was_new) << "round " << round << ": killed before the store file's rename";
    }
    if (armed == 2) {
      EXPECT_FALSE(was_new) << "round " << round << ": killed between the two renames: the store file is put back";
    }
    news += was_new;
  }
  RecordProperty("new_packages", (int)news);
}

// The store file is committed before the companion, the two as one: a
// failed rename of either leaves both old files (the store file put back
// after the companion's), and this process reads its companion blocks from
// the old companion still; a new one opens the old pair whole.
TEST_F(StoreKill, FailedRenameLeavesTheOldPairOrTheNewStoreFile) {
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  const std::vector<u8> store = Bytes(Store), companion = Bytes(Companion);
  KuTi* class4 = &Collection(kN, kClass4)->JxKz_KuTi;
  const std::vector<u8> class4_saved(class4->Data, class4->Data + 32 * 50);

  Change(1);
  memset(class4->Data, 0x45, 32 * 50);
  gFailRenameTo = "pkg5.dm";
  EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u);
  gFailRenameTo = nullptr;
  EXPECT_TRUE(Bytes(Store) == store);
  EXPECT_TRUE(Bytes(Companion) == companion);
  EXPECT_EQ(Key()->Revision, 1u);
  // Given back, the class-4 block loads from the old companion where its
  // descriptor still says.
  KuTi__HrxChx(&Brain, class4);
  class4->Data = nullptr;
  const u8* e = (const u8*)KuTi__TiYy__Frz_p(&Brain, class4, TxVx_Make(kN, kClass4), Tx_TiJy__JxKz_k, 0, 0);
  ASSERT_NE(e, nullptr) << All();
  EXPECT_TRUE(std::vector<u8>(e, e + 32 * 50) == class4_saved);

  Change(2);
  gFailRenameTo = "pkg5.dmc";
  EXPECT_NE(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u);
  gFailRenameTo = nullptr;
  // The two files are committed as one: the store file is put back.
  EXPECT_TRUE(Bytes(Companion) == companion);
  EXPECT_TRUE(Bytes(Store) == store);
  EXPECT_EQ(Key()->Revision, 1u);
  Unload();
  orvanta_test::ClearLog();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
  EXPECT_FALSE(orvanta_test::Logged(84, "Dromelith#5 Autogen Incompatible")) << All();
  class4 = &Collection(kN, kClass4)->JxKz_KuTi;
  e = (const u8*)KuTi__TiYy__Frz_p(&Brain, class4, TxVx_Make(kN, kClass4), Tx_TiJy__JxKz_k, 0, 0);
  ASSERT_NE(e, nullptr) << All();
  EXPECT_TRUE(std::vector<u8>(e, e + 32 * 50) == class4_saved);
}

}  // namespace
